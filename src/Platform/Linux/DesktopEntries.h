#pragma once

// GIO first: its headers name struct fields after words Qt may define.
#include <gio/gdesktopappinfo.h>

#include <QString>

#include <memory>
#include <optional>

// Desktop entries as the Desktop Entry rules have the desktop read them, through GIO. An entry
// marked Hidden is as if its file did not exist: by its path it does not load, and by its id it
// deletes the application for the user, also where a folder further down has an entry by that
// id. Main thread.
namespace Platform::DesktopEntries {

struct ObjectUnref {
    void operator()(gpointer object) const { g_object_unref(object); }
};
using Entry = std::unique_ptr<GDesktopAppInfo, ObjectUnref>;

// The entry at `path`; none when it does not load or is hidden.
Entry load(const QString& path);

// Why the entry at `path` does not load, as a phrase for the log, in Spanish: the program its
// TryExec or Exec line names is not installed, it is hidden, or it cannot be read as an entry.
QString whyItDoesNotLoad(const QString& path);

// The path of the entry the desktop lists under this id ("code.desktop", "kde-dolphin.desktop"
// for applications/kde/dolphin.desktop); none when no folder has one that loads, or the first
// folder that has the id hides it.
std::optional<QString> listedPath(const QString& id);

} // namespace Platform::DesktopEntries
