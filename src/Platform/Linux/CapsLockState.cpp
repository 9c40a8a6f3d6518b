#include "Platform/CapsLockState.h"

#include "Platform/Linux/Input/Session.h"

#include <QDir>
#include <QFile>

namespace Platform {

bool CapsLockState::isOn() const
{
    // The input session follows it as it changes, where it reads the desktop's keyboard state or
    // a keyboard; the LEDs are looked at only where it does not (it is asked several times a
    // second, and each look lists and reads a folder).
    if (const Input::Session* session = Input::Session::active())
        if (const std::optional<bool> on = session->capsLock())
            return *on;
    // One LED per keyboard (input3::capslock, ...); any lit one means Caps Lock is on.
    const QDir root(m_ledsRoot);
    const QStringList names = root.entryList({QStringLiteral("*capslock*")}, QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        QFile brightness(root.filePath(name + QStringLiteral("/brightness")));
        if (!brightness.open(QIODevice::ReadOnly))
            continue;
        bool ok = false;
        const int value = QString::fromLatin1(brightness.read(32)).trimmed().toInt(&ok);
        if (ok && value > 0)
            return true;
    }
    return false;
}

} // namespace Platform
