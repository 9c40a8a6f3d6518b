// Pictures of the notifications tab for people to look at, written into the build folder
// (tests/screenshots/window-notifications-*.png): with Focus on, and with Focus unreadable.
// They assert nothing beyond being written.
#include "Platform/AccessibilityTrust.h"
#include "Platform/Simulated/SimulatedPlatform.h"

#include "support/SettingsViewFixture.h"
#include "support/ScreenshotLooks.h"

#include <QDir>
#include <QPixmap>

namespace {

using Screenshots::kLooks;
using Screenshots::Look;

struct Focus {
    const char* name;
    std::optional<bool> reading;
};
const Focus kFocus[] = {{"focus-on", true}, {"focus-unknown", std::nullopt}};

class NotificationsTabScreenshots : public SettingsViewFixture {};

TEST_F(NotificationsTabScreenshots, WithTheFocusBox)
{
    Platform::AccessibilityTrust::Simulation::setTrusted(true);
    permissions.refresh();
    const QString folder = Screenshots::folder();
    for (const Focus& focus : kFocus) {
        for (const Look& look : kLooks) {
            statusProbes.focus = focus.reading;
            SettingsView& view = makeView();
            view.state().setSelectedLanguage(look.language);
            view.state().setSelectedTheme(look.theme);
            view.state().setSelectedTab(SettingsView::Tab::notifications);
            view.show();
            turn();
            // The alert Focus raised is a window of its own, not part of the picture.
            while (Platform::SimulatedAlerts::answer(QStringLiteral("OK"))) {
            }
            turn();
            const QString path = folder + QStringLiteral("/window-notifications-") + QLatin1String(focus.name) +
                                 QLatin1Char('-') + QLatin1String(look.name) + QStringLiteral(".png");
            EXPECT_TRUE(view.grab().save(path)) << path.toStdString();
            view.hide();
        }
    }
}

} // namespace
