#pragma once

#include "PacedFrames/Modes.h"
#include "PacedFrames/Processes.h"

#include <string>
#include <vector>

// The real program, `quillmarsh` started by `command` (its path, after a profiler's command
// line if any), with a fresh settings folder: on Qt's offscreen platform, where there is no
// tray and it opens its settings window at start, or on the X server with a tray, where its
// window stays hidden. Ready once it has captured the trackball named `trackball` and made
// its clone.
class ProgramUnderTest {
public:
    bool start(WindowState window, const std::string& display, const std::string& trackball, const std::string& folder,
               const std::vector<std::string>& command, std::string* error);
    void stop() { m_process.stop(); }
    pid_t pid() const { return m_process.pid(); }
    bool running() const { return m_process.running(); }
    const std::string& cloneNode() const { return m_clone; }
    const std::string& logPath() const { return m_log; }

private:
    ChildProcess m_process;
    std::string m_clone;
    std::string m_log;
};
