#include "PacedFrames/XServer.h"

#include <xcb/xcb.h>

#include <fstream>
#include <iterator>
#include <sched.h>
#include <sys/mount.h>
#include <time.h>
#include <unistd.h>

namespace {

void privateTemporaryFolders()
{
    // Where it cannot (no privilege), the server writes where it always does.
    if (unshare(CLONE_NEWNS) != 0)
        return;
    mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr);
    mount("tmpfs", "/tmp", "tmpfs", 0, "mode=1777");
    if (access("/var/lib/xkb", F_OK) == 0)
        mount("tmpfs", "/var/lib/xkb", "tmpfs", 0, "mode=755");
}

void pause(long milliseconds)
{
    const timespec time{milliseconds / 1000, (milliseconds % 1000) * 1'000'000};
    nanosleep(&time, nullptr);
}

bool serverAnswers(const std::string& display)
{
    xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
    const bool answers = !xcb_connection_has_error(connection);
    xcb_disconnect(connection);
    return answers;
}

bool fileHolds(const std::string& path, const std::string& text)
{
    std::ifstream file(path);
    const std::string content((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return content.find(text) != std::string::npos;
}

} // namespace

bool XServer::start(const std::string& display, const std::string& logFolder, std::string* error)
{
    m_server = ChildProcess::start({"Xvfb", display, "-nolisten", "tcp", "-screen", "0", "1920x1080x24"}, {},
                                   logFolder + "/xvfb.log", &privateTemporaryFolders);
    for (int waited = 0; !serverAnswers(display); waited += 100) {
        if (waited > 30000 || !m_server.running()) {
            *error = "Xvfb did not start (see " + logFolder + "/xvfb.log)";
            return false;
        }
        pause(100);
    }
    const std::string trayLog = logFolder + "/tray.log";
    m_tray = ChildProcess::start({ownExecutable(), "--tray-host"}, {{"DISPLAY", display}}, trayLog);
    for (int waited = 0; !fileHolds(trayLog, "ready"); waited += 50) {
        if (waited > 10000 || !m_tray.running()) {
            *error = "the tray host did not start (see " + trayLog + ")";
            return false;
        }
        pause(50);
    }
    return true;
}

void XServer::stop()
{
    m_tray.stop();
    m_server.stop();
}
