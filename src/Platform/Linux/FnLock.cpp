#include "Platform/FnLock.h"

#include <QDir>
#include <QFile>

namespace Platform {

std::optional<QByteArray> FnLock::attribute() const
{
    const QDir root(m_root);
    const QStringList devices = root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& device : devices) {
        QFile file(root.filePath(device + QStringLiteral("/fn_lock")));
        if (file.open(QIODevice::ReadOnly))
            return file.read(64);
    }
    return std::nullopt;
}

} // namespace Platform
