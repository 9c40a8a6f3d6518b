#pragma once

#include <sys/fsuid.h>
#include <unistd.h>

// Root reads and writes every file whatever its mode; while one lives, this thread meets the
// file modes as an ordinary user does: a write-only file is unreadable, a read-only folder
// takes no new file.
class OrdinaryUserFiles {
public:
    OrdinaryUserFiles()
    {
        if (::geteuid() == 0) {
            ::setfsuid(65534);
            m_switched = true;
        }
    }
    ~OrdinaryUserFiles()
    {
        if (m_switched)
            ::setfsuid(0);
    }
    OrdinaryUserFiles(const OrdinaryUserFiles&) = delete;
    OrdinaryUserFiles& operator=(const OrdinaryUserFiles&) = delete;

private:
    bool m_switched = false;
};
