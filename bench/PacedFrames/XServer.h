#pragma once

#include "PacedFrames/Processes.h"

#include <string>

// Xvfb on display `display` (":42"), for the runs with the program's window hidden, with the
// tray host beside it. Inside the tests' virtual machine the host's root is read-only: the
// server gets a mount namespace of its own with fresh /tmp and /var/lib/xkb to write its
// lock, socket and keymaps in; clients reach it through its abstract socket.
class XServer {
public:
    // False, with the reason in `error`, when the server or the tray do not come up.
    bool start(const std::string& display, const std::string& logFolder, std::string* error);
    void stop();
    pid_t pid() const { return m_server.pid(); }

private:
    ChildProcess m_server;
    ChildProcess m_tray;
};
