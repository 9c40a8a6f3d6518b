#include "PacedFrames/ProgramUnderTest.h"

#include "PacedFrames/Arrivals.h"
#include "Platform/Linux/Input/VirtualDevice.h"

#include <sys/stat.h>
#include <time.h>

bool ProgramUnderTest::start(WindowState window, const std::string& display, const std::string& trackball,
                             const std::string& folder, const std::vector<std::string>& command,
                             std::string* error)
{
    const std::string state = window == WindowState::open ? "open" : "hidden";
    const std::string config = folder + "/config-" + state;
    mkdir(config.c_str(), 0700);
    m_log = folder + "/quillmarsh-" + state + ".log";
    const bool open = window == WindowState::open;
    m_process = ChildProcess::start(command,
                                    {{"XDG_CONFIG_HOME", config},
                                     {"QT_QPA_PLATFORM", open ? "offscreen" : "xcb"},
                                     {"DISPLAY", open ? "" : display},
                                     {"XDG_SESSION_TYPE", open ? "" : "x11"}},
                                    m_log);
    // Under emulation the start takes seconds (minutes under a profiler), and the trust watch
    // looks again every two.
    for (int waited = 0; (m_clone = findOurDevice(trackball)).empty(); waited += 100) {
        if (waited > 300000 || !m_process.running()) {
            *error = "the program did not capture the trackball (see " + m_log + ")";
            return false;
        }
        const timespec pause{0, 100'000'000};
        nanosleep(&pause, nullptr);
    }
    return true;
}
