#pragma once

#include <QFile>
#include <QString>

#include <sys/stat.h>

// The permission bits of the file at `path` (links followed); 0 when there is none.
inline mode_t modeOf(const QString& path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return 0;
    return info.st_mode & 07777;
}

// The usual umask 022 for the lifetime of the object, so a new file made with the defaults is
// 0644 and tells apart from one that was given the permissions of another.
class UsualUmask {
public:
    UsualUmask() : m_saved(::umask(022)) {}
    ~UsualUmask() { ::umask(m_saved); }
    UsualUmask(const UsualUmask&) = delete;
    UsualUmask& operator=(const UsualUmask&) = delete;

private:
    mode_t m_saved;
};
