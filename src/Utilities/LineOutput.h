#pragma once

#include <string_view>

// Writes whole lines to a file descriptor, standard output above all, so that a reader who
// stopped reading or went away costs the lines and nothing else: on a pipe or a socket the
// write never waits for room and never raises SIGPIPE (on a pipe that takes SIGPIPE
// ignored, as the program does from its start), and a line that finds no room is dropped.
// Any thread; each line is one system call, so lines of several threads stay whole.
class LineOutput {
public:
    explicit LineOutput(int fd);
    ~LineOutput();

    LineOutput(const LineOutput&) = delete;
    LineOutput& operator=(const LineOutput&) = delete;

    // The line and a newline; false when it was dropped, or cut short by a full pipe.
    bool write(std::string_view line) const;

private:
    int m_fd;
    bool m_ownsFd = false;
    bool m_isSocket = false;
};
