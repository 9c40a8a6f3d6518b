#include "Utilities/FileError.h"

#include <cerrno>

FileError::FileError(Kind kind, int code, QString path, QString description)
    : m_kind(kind)
    , m_code(code)
    , m_path(std::move(path))
    , m_description(std::move(description))
{
}

FileError FileError::fromErrno(const QString& path, int code)
{
    return FileError(Kind::system, code, path, qt_error_string(code));
}

FileError FileError::notRegularFile(const QString& path)
{
    return FileError(Kind::notRegularFile, EINVAL, path, QStringLiteral("No es un archivo normal (es una tubería, un dispositivo o una carpeta)."));
}

FileError FileError::tooLarge(const QString& path, qint64 limitBytes)
{
    return FileError(Kind::tooLarge, EFBIG, path,
                     QStringLiteral("El archivo es demasiado grande: el máximo es de %1 MiB.").arg(limitBytes / (1024 * 1024)));
}

FileError FileError::keptUnread(const QString& path)
{
    return FileError(Kind::keptUnread, EPERM, path,
                     QStringLiteral("El archivo existente no se pudo leer ni apartar; no se escribe encima para no perderlo."));
}

bool FileError::isMissing() const
{
    return m_kind == Kind::system && (m_code == ENOENT || m_code == ENOTDIR);
}
