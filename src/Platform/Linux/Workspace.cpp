// GIO first: its headers name struct fields after words Qt may define.
#include "Platform/Linux/DesktopEntries.h"

#include "Platform/Workspace.h"

#include "Platform/EventPosting.h"
#include "Platform/EventSource.h"
#include "Platform/Linux/KeyBindingSettings.h"
#include "Platform/Linux/SettingsPanes.h"
#include "Platform/Linux/WorkspaceLauncher.h"
#include "Utilities/Logger.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace Platform::Workspace {
namespace {

using DesktopEntries::Entry;
using SettingsPanes::Pane;

// Where the system's packages put their applications' entries.
constexpr const char* kApplicationsFolder = "/usr/share/applications";

// GIO reads the Exec line, expands its field codes and starts the program without a shell.
bool launchEntry(const QString& path)
{
    const Entry entry = DesktopEntries::load(path);
    if (!entry) {
        AppLogger.warning(QStringLiteral("No se puede abrir la entrada de escritorio ") + path + QStringLiteral(": ") +
                          DesktopEntries::whyItDoesNotLoad(path));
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

// The desktop's default handler of the address's scheme, or of the file's type, as GIO knows
// it from the desktop's own settings (mimeapps.list); `failure` says why none took it.
bool openWithDefaultHandler(const QUrl& url, QString& failure)
{
    GError* error = nullptr;
    if (g_app_info_launch_default_for_uri(url.toEncoded().constData(), nullptr, &error))
        return true;
    failure = QString::fromUtf8(error ? error->message : "");
    g_clear_error(&error);
    return false;
}

bool openLogged(const QUrl& url)
{
    QString failure;
    if (openWithDefaultHandler(url, failure))
        return true;
    AppLogger.error(QStringLiteral("No se pudo abrir ") + url.toDisplayString(QUrl::PreferLocalFile) +
                    QStringLiteral(": ") + failure);
    return false;
}

bool startDetached(const QString& program, const QStringList& arguments)
{
    return QProcess::startDetached(program, arguments);
}

Launcher& launcher()
{
    static Launcher current = startDetached;
    return current;
}

// The desktop's own panel, when the session's desktop has one and its program is installed.
bool openDesktopPanel(Pane pane)
{
    const std::optional<SettingsPanes::Panel> panel = SettingsPanes::desktopPanel(pane, qgetenv("XDG_CURRENT_DESKTOP"));
    if (!panel || QStandardPaths::findExecutable(panel->program).isEmpty())
        return false;
    const QString command = (QStringList{panel->program} + panel->arguments).join(QLatin1Char(' '));
    if (!launcher()(panel->program, panel->arguments)) {
        AppLogger.warning(QStringLiteral("No se pudo iniciar ") + command);
        return false;
    }
    AppLogger.info(QStringLiteral("Abriendo los ajustes del escritorio para ") + SettingsPanes::subject(pane) +
                   QStringLiteral(": ") + command);
    return true;
}

// Else our page on what to do; for input access, a page that does not open leaves its command
// in the log.
bool openPage(Pane pane)
{
    const QString page = SettingsPanes::page(pane);
    QString failure;
    if (openWithDefaultHandler(QUrl::fromLocalFile(page), failure)) {
        AppLogger.info(QStringLiteral("Abriendo la página sobre ") + SettingsPanes::subject(pane) + QStringLiteral(": ") + page);
        return true;
    }
    QString message = QStringLiteral("No se pudo abrir ") + page + QStringLiteral(": ") + failure;
    if (pane == Pane::accessibility)
        message += QStringLiteral(". La regla udev de la entrada se instala con: ") + QStringLiteral(QUILLMARSH_INPUT_RULE_COMMAND);
    AppLogger.warning(message);
    return false;
}

// GNOME's application grid, by the key GNOME binds to it, as the Launchpad gesture replays it.
// Posted through our virtual keyboard, which adds the modifiers of its flags; false without one.
bool postApplicationViewKey()
{
    const std::optional<KeyAccelerators::Keystroke> keystroke =
        KeyBindingSettings::sessionKeystroke(KeyBindingSettings::shellKeys, KeyBindingSettings::applicationViewKey, nullptr);
    if (!keystroke)
        return false;
    const EventSource source(EventSourceState::hidSystem);
    std::optional<InputEvent> down = InputEvent::createKeyboardEvent(&source, keystroke->keyCode, true);
    std::optional<InputEvent> up = InputEvent::createKeyboardEvent(&source, keystroke->keyCode, false);
    if (!down || !up)
        return false;
    down->setFlags(keystroke->flags);
    up->setFlags(keystroke->flags);
    if (!EventPosting::post(EventTapLocation::hid, *down))
        return false;
    EventPosting::post(EventTapLocation::hid, *up);
    return true;
}

} // namespace

void setLauncher(Launcher replacement)
{
    launcher() = replacement ? std::move(replacement) : Launcher(startDetached);
}

bool openURL(const QUrl& url)
{
    if (const std::optional<Pane> pane = SettingsPanes::paneAt(url))
        return openDesktopPanel(*pane) || openPage(*pane);
    return openLogged(url);
}

bool openApplications()
{
    return postApplicationViewKey() || openLogged(QUrl::fromLocalFile(QString::fromLatin1(kApplicationsFolder)));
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
    // GIO searches the application folders in the desktop's order, drops an entry whose
    // program is missing, and leaves out an id the user hid.
    return DesktopEntries::listedPath(entryFileName);
}

std::optional<QString> desktopEntryName(const QString& path)
{
    if (!isDesktopEntry(path) || !QFileInfo(path).isFile())
        return std::nullopt;
    const Entry entry = DesktopEntries::load(path);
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
    const Entry entry = DesktopEntries::load(path);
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
    openLogged(QUrl::fromLocalFile(folderPath));
}

bool fileExists(const QString& path)
{
    return !path.isEmpty() && QFileInfo::exists(path);
}

} // namespace Platform::Workspace
