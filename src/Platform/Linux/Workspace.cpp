// GIO first: its headers name struct fields after words Qt may define.
#include <gio/gdesktopappinfo.h>

#include "Platform/Workspace.h"

#include "Platform/Linux/WorkspaceLauncher.h"
#include "Utilities/Logger.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <memory>

namespace Platform::Workspace {
namespace {

struct ObjectUnref {
    void operator()(gpointer object) const { g_object_unref(object); }
};
using DesktopAppInfo = std::unique_ptr<GDesktopAppInfo, ObjectUnref>;

DesktopAppInfo loadEntry(const QString& path)
{
    return DesktopAppInfo(g_desktop_app_info_new_from_filename(QFile::encodeName(path).constData()));
}

// GIO reads the Exec line, expands its field codes and starts the program without a shell.
bool launchEntry(const QString& path)
{
    const DesktopAppInfo entry = loadEntry(path);
    if (!entry) {
        AppLogger.warning(QStringLiteral("No se pudo leer la entrada de escritorio ") + path);
        return false;
    }
    GError* error = nullptr;
    if (!g_app_info_launch(G_APP_INFO(entry.get()), nullptr, nullptr, &error)) {
        AppLogger.error(QStringLiteral("No se pudo abrir ") + path + QStringLiteral(": ") +
                        QString::fromUtf8(error ? error->message : ""));
        g_clear_error(&error);
        return false;
    }
    return true;
}

bool startDetached(const QString& program, const QStringList& arguments)
{
    return QProcess::startDetached(program, arguments);
}

// The trust settings this desktop lacks: in place of the Accessibility pane, the page that
// shows how to install the udev rule giving the program its input.
bool isAccessibilityPane(const QUrl& url)
{
    return url == QUrl(QStringLiteral("x-apple.systempreferences:com.apple.preference.security?Privacy_Accessibility"));
}

bool openInputAccessPage()
{
    const QString page = QStringLiteral(QUILLMARSH_INPUT_HELP_PAGE);
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(page)))
        return true;
    AppLogger.warning(QStringLiteral("No se pudo abrir ") + page
                      + QStringLiteral(". La regla udev de la entrada se instala con: ")
                      + QStringLiteral(QUILLMARSH_INPUT_RULE_COMMAND));
    return false;
}

Launcher& launcher()
{
    static Launcher current = startDetached;
    return current;
}

} // namespace

void setLauncher(Launcher replacement)
{
    launcher() = replacement ? std::move(replacement) : Launcher(startDetached);
}

bool openURL(const QUrl& url)
{
    if (isAccessibilityPane(url))
        return openInputAccessPage();
    return QDesktopServices::openUrl(url);
}

bool openApplication(const QString& path)
{
    if (isDesktopEntry(path))
        return launchEntry(path);
    // The path is the program itself, with no arguments.
    return launcher()(path, QStringList());
}

std::optional<QString> desktopEntryPath(const QString& entryFileName)
{
    if (entryFileName.isEmpty())
        return std::nullopt;
    // GIO searches the application folders in the desktop's order and drops an entry whose
    // TryExec program is missing.
    const DesktopAppInfo entry(g_desktop_app_info_new(entryFileName.toUtf8().constData()));
    if (!entry)
        return std::nullopt;
    const char* found = g_desktop_app_info_get_filename(entry.get());
    if (!found)
        return std::nullopt;
    return QFile::decodeName(found);
}

std::optional<QString> desktopEntryName(const QString& path)
{
    if (!isDesktopEntry(path) || !QFileInfo(path).isFile())
        return std::nullopt;
    const DesktopAppInfo entry = loadEntry(path);
    if (!entry)
        return std::nullopt;
    const char* name = g_app_info_get_name(G_APP_INFO(entry.get()));
    if (!name || !*name)
        return std::nullopt;
    return QString::fromUtf8(name);
}

std::optional<QString> desktopEntryIcon(const QString& path)
{
    if (!isDesktopEntry(path) || !QFileInfo(path).isFile())
        return std::nullopt;
    const DesktopAppInfo entry = loadEntry(path);
    if (!entry)
        return std::nullopt;
    GIcon* icon = g_app_info_get_icon(G_APP_INFO(entry.get()));
    if (G_IS_THEMED_ICON(icon)) {
        const gchar* const* names = g_themed_icon_get_names(G_THEMED_ICON(icon));
        if (names && names[0])
            return QString::fromUtf8(names[0]);
    } else if (G_IS_FILE_ICON(icon)) {
        if (gchar* file = g_file_get_path(g_file_icon_get_file(G_FILE_ICON(icon)))) {
            const QString iconPath = QFile::decodeName(file);
            g_free(file);
            return iconPath;
        }
    }
    return std::nullopt;
}

// This desktop has no bundle identifiers to look applications up by.
std::optional<QString> applicationPath(const QString&)
{
    return std::nullopt;
}

void revealInFileViewer(const QString& folderPath)
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(folderPath));
}

bool fileExists(const QString& path)
{
    return !path.isEmpty() && QFileInfo::exists(path);
}

} // namespace Platform::Workspace
