#include "Platform/CapsLockState.h"

#include <QDir>
#include <QFile>

namespace Platform {

bool CapsLockState::isOn() const
{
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
