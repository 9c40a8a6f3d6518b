// Pictures of the whole settings window for people to look at, written into the build folder
// (tests/screenshots/window-*.png). They assert nothing beyond being written.
#include "Platform/AccessibilityTrust.h"
#include "Platform/Simulated/SimulatedPlatform.h"

#include "UI/SettingsView/HeaderBar.h"
#include "UI/SettingsView/ProfileMenu.h"

#include "support/SettingsViewFixture.h"
#include "support/ScreenshotLooks.h"

#include <QDir>
#include <QPainter>
#include <QPixmap>

namespace {

using Platform::AccessibilityTrust::Simulation::setTrusted;

using Screenshots::kLooks;
using Screenshots::Look;

class SettingsViewScreenshots : public SettingsViewFixture {
protected:
    SettingsView& openView(const Look& look)
    {
        SettingsView& view = makeView();
        view.state().setSelectedLanguage(look.language);
        view.state().setSelectedTheme(look.theme);
        view.show();
        turn();
        return view;
    }

    // The window and any popup of it, where they stand on the screen.
    static void write(QWidget& window, const QString& name, QWidget* popup = nullptr)
    {
        QPixmap picture = window.grab();
        if (popup) {
            QPainter painter(&picture);
            painter.drawPixmap(window.mapFromGlobal(popup->mapToGlobal(QPoint(0, 0))), popup->grab());
        }
        const QString path = Screenshots::folder() + QStringLiteral("/window-") + name + QStringLiteral(".png");
        ASSERT_TRUE(picture.save(path)) << path.toStdString();
    }
};

TEST_F(SettingsViewScreenshots, SystemTabWithTheAccessibilityBanner)
{
    setTrusted(false);
    permissions.refresh();
    for (const Look& look : kLooks) {
        SettingsView& view = openView(look);
        write(view, QStringLiteral("system-banner-") + QLatin1String(look.name));
        view.hide();
    }
}

TEST_F(SettingsViewScreenshots, TheProfileMenuOpen)
{
    profiles.createProfile(QStringLiteral("Trabajo"));
    for (const Look& look : kLooks) {
        SettingsView& view = openView(look);
        auto* header = find<HeaderBar>(view, QStringLiteral("headerBar"));
        ASSERT_NE(header, nullptr);
        QWidget* button = header->profileMenuButton();
        ProfileMenu* menu = header->profileMenu();
        menu->popup(button->mapToGlobal(QPoint(0, button->height())));
        turn();
        write(view, QStringLiteral("profile-menu-") + QLatin1String(look.name), menu);
        menu->hide();
        view.hide();
    }
}

TEST_F(SettingsViewScreenshots, EachOfTheThreeProfileOverlays)
{
    profiles.createProfile(QStringLiteral("Trabajo"));
    const QUuid active = profiles.activeProfileID().value();
    for (const Look& look : kLooks) {
        const QString suffix = QLatin1String(look.name);
        SettingsView& view = openView(look);
        SettingsViewState& state = view.state();

        state.setPendingDeleteProfileID(active);
        state.setShowDeleteProfileAlert(true);
        turn();
        write(view, QStringLiteral("overlay-delete-") + suffix);
        state.setShowDeleteProfileAlert(false);

        state.setNewProfileName(QStringLiteral("Juegos"));
        state.setShowNewProfile(true);
        turn();
        write(view, QStringLiteral("overlay-new-") + suffix);
        state.setShowNewProfile(false);

        state.setPendingRenameProfileID(active);
        state.setRenameProfileName(profiles.activeProfile().name);
        state.setShowRenameProfile(true);
        turn();
        write(view, QStringLiteral("overlay-rename-") + suffix);
        state.setShowRenameProfile(false);
        view.hide();
    }
}

} // namespace
