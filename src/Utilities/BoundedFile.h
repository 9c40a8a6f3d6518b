#pragma once

#include "Utilities/FileError.h"
#include "Utilities/Result.h"

#include <QByteArray>
#include <QString>

// Reads files that other people or programs may have put in place, without trusting them:
// only regular files (links to them included), opened without blocking, never more than a
// limit. A FIFO, a device or a folder fails at once instead of hanging or filling memory.
namespace BoundedFile {

// The whole content of the regular file at `path`, or why not. A file longer than
// `maximumBytes` fails as too large, also when it grows while it is read.
Result<QByteArray, FileError> read(const QString& path, qint64 maximumBytes);

} // namespace BoundedFile
