#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

// The other system's settings panes that the window's buttons ask for by address, and what
// stands in for each on this desktop: the desktop's own panel where it has one, else a page
// of ours, made at configure time in the build folder, that says what to do. Any thread.
namespace Platform::SettingsPanes {

enum class Pane { accessibility, automation, notifications };

// The pane an address names, exactly; none for any other address.
std::optional<Pane> paneAt(const QUrl& address);

// A program that shows one of the desktop's own settings panels.
struct Panel {
    QString program;
    QStringList arguments;

    bool operator==(const Panel&) const = default;
};

// The desktop's own panel for the pane, chosen by the first desktop in `currentDesktops` (the
// colon-separated XDG_CURRENT_DESKTOP) that has one; none where none does. Whether its program
// is installed is the caller's to check.
std::optional<Panel> desktopPanel(Pane pane, const QByteArray& currentDesktops);

// Our page for the pane.
QString page(Pane pane);

// What the pane is about, for the log, in Spanish.
QString subject(Pane pane);

} // namespace Platform::SettingsPanes
