#include "Platform/Linux/SettingsPanes.h"

#include <QByteArrayList>

namespace Platform::SettingsPanes {
namespace {

struct Address {
    Pane pane;
    const char* url;
};

constexpr Address kAddresses[] = {
    {Pane::accessibility, "x-apple.systempreferences:com.apple.preference.security?Privacy_Accessibility"},
    {Pane::automation, "x-apple.systempreferences:com.apple.preference.security?Privacy_Automation"},
    {Pane::notifications, "x-apple.systempreferences:com.apple.Notifications-Settings.extension"},
};

// The desktops with a notifications panel of their own, by the name XDG_CURRENT_DESKTOP gives
// them. Nothing here stands in for the other two panes: input access is a udev rule, and no
// script host drives other applications.
struct NotificationsPanel {
    const char* desktop;
    const char* program;
    const char* argument;
};

constexpr NotificationsPanel kNotificationsPanels[] = {
    {"GNOME", "gnome-control-center", "notifications"},
    {"KDE", "systemsettings", "kcm_notifications"},
};

} // namespace

std::optional<Pane> paneAt(const QUrl& address)
{
    for (const Address& known : kAddresses)
        if (address == QUrl(QString::fromLatin1(known.url)))
            return known.pane;
    return std::nullopt;
}

std::optional<Panel> desktopPanel(Pane pane, const QByteArray& currentDesktops)
{
    if (pane != Pane::notifications)
        return std::nullopt;
    for (const QByteArray& desktop : currentDesktops.split(':'))
        for (const NotificationsPanel& panel : kNotificationsPanels)
            if (desktop.compare(panel.desktop, Qt::CaseInsensitive) == 0)
                return Panel{QString::fromLatin1(panel.program), {QString::fromLatin1(panel.argument)}};
    return std::nullopt;
}

QString page(Pane pane)
{
    switch (pane) {
    case Pane::accessibility: return QStringLiteral(QUILLMARSH_INPUT_HELP_PAGE);
    case Pane::automation: return QStringLiteral(QUILLMARSH_AUTOMATION_HELP_PAGE);
    case Pane::notifications: return QStringLiteral(QUILLMARSH_NOTIFICATIONS_HELP_PAGE);
    }
    return QString();
}

QString subject(Pane pane)
{
    switch (pane) {
    case Pane::accessibility: return QStringLiteral("el acceso a la entrada");
    case Pane::automation: return QStringLiteral("la automatización");
    case Pane::notifications: return QStringLiteral("las notificaciones");
    }
    return QString();
}

} // namespace Platform::SettingsPanes
