#pragma once

#include "Utilities/FileError.h"
#include "Utilities/Result.h"

#include <QByteArray>
#include <QString>

#include <chrono>

// Whole-file writes that a crash, a kill or a full disk never leave half done: the complete
// content goes to a temporary file beside the target, reaches the disk, then takes the
// target's name in one rename. A reader sees the old file or the new one, nothing between.
namespace AtomicFile {

// Writes `bytes` as the whole new content of `path`, creating its folder. An existing file
// keeps its permissions; a link is written through to its target, except where the kernel
// would refuse to follow it: in a world-writable sticky folder, a link owned by neither this
// user nor the folder's owner (so nobody can plant one that redirects the write).
Result<Done, FileError> write(const QString& path, const QByteArray& bytes);

// As write(), for bytes copied out of `original`: a file made new gets the permissions of
// `original` instead of the defaults, so a copy of a private file is as private. An existing
// file keeps its own; without a regular file at `original` the defaults stand.
Result<Done, FileError> writeCopy(const QString& path, const QByteArray& bytes, const QString& original);

// Removes what interrupted writes of `path` left behind: its temporary files ("<name>." and
// six letters, the same names Qt's save file uses) that belong to this user, are at least
// `minimumAge` old and that no write holds at the moment. Returns how many went.
int removeStaleTemporaries(const QString& path, std::chrono::seconds minimumAge);

} // namespace AtomicFile
