#pragma once

#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

// The processes a run is made of, each started by this one and ended by it.
class ChildProcess {
public:
    ChildProcess() = default;
    // `arguments` in a child whose environment is this one's with `environment` applied (an
    // empty value unsets), its output appended to `logPath`. `inChild` runs before the exec.
    static ChildProcess start(const std::vector<std::string>& arguments,
                              const std::vector<std::pair<std::string, std::string>>& environment,
                              const std::string& logPath, void (*inChild)() = nullptr);
    ~ChildProcess() { stop(); }
    ChildProcess(ChildProcess&& other) noexcept : m_pid(std::exchange(other.m_pid, -1)) {}
    ChildProcess& operator=(ChildProcess&& other) noexcept;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return m_pid; }
    bool running() const;
    // A termination request, then a kill after `graceMs`.
    void stop(int graceMs = 5000);

private:
    explicit ChildProcess(pid_t pid) : m_pid(pid) {}
    mutable pid_t m_pid = -1;
};

// The user and system CPU time the process has used, all its threads, from /proc/<pid>/stat;
// negative when it cannot be read.
double cpuSeconds(pid_t pid);

// This program's own file, to start it again in another role.
std::string ownExecutable();
