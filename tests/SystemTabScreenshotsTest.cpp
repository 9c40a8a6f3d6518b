// Pictures of the System tab for people to look at, written into the build folder
// (tests/screenshots/system-tab-*.png): the top and the bottom of the page, in English and
// Spanish, light and dark, with the tap running and an event seen, and with the tap stopped
// and Accessibility missing. They assert nothing beyond being written.
#include "Core/EventTap/EventMonitor.h"
#include "Core/EventTap/PermissionsManager.h"
#include "Platform/AccessibilityTrust.h"
#include "Platform/InputEvent.h"
#include "Platform/Simulated/SimulatedPlatform.h"

#include "support/SettingsViewFixture.h"
#include "support/ScreenshotLooks.h"

#include <QDir>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>

namespace {

using Platform::AccessibilityTrust::Simulation::setTrusted;

using Screenshots::kLooks;
using Screenshots::Look;

class SystemTabScreenshots : public SettingsViewFixture {
protected:
    // The top of the page as the window opens, then scrolled to its end.
    void writeBothEnds(const QString& name)
    {
        for (const Look& look : kLooks) {
            SettingsView& view = makeView();
            view.state().setSelectedLanguage(look.language);
            view.state().setSelectedTheme(look.theme);
            view.show();
            turn();
            const QString stem = Screenshots::folder() + QStringLiteral("/system-tab-") + name + QLatin1Char('-') + QLatin1String(look.name);
            ASSERT_TRUE(view.grab().save(stem + QStringLiteral("-top.png")));
            QScrollBar* scroll = find<QScrollArea>(view, QStringLiteral("tabBody"))->verticalScrollBar();
            scroll->setValue(scroll->maximum());
            turn();
            ASSERT_TRUE(view.grab().save(stem + QStringLiteral("-bottom.png")));
            view.hide();
        }
    }
};

TEST_F(SystemTabScreenshots, RunningWithAnEventSeen)
{
    setTrusted(true);
    permissions.refresh();
    monitor.start();
    Platform::InputEvent press(Platform::EventType::otherMouseDown, QPointF(400, 300));
    press.setIntegerValueField(Platform::EventField::mouseEventButtonNumber, 2);
    Platform::SimulatedPlatform::session().injectHardwareEvent(press);
    turn();
    loginManager.toggle();
    writeBothEnds(QStringLiteral("running"));
}

TEST_F(SystemTabScreenshots, StoppedWithoutAccessibility)
{
    setTrusted(false);
    permissions.refresh();
    writeBothEnds(QStringLiteral("stopped"));
}

// Start clicked without input access: the box says why nothing started.
TEST_F(SystemTabScreenshots, StartRefusedWithoutAccessibility)
{
    setTrusted(false);
    permissions.refresh();
    monitor.start();
    writeBothEnds(QStringLiteral("start-refused"));
}

// A Wayland session whose keyboards the program may not read.
TEST_F(SystemTabScreenshots, WithoutTheKeyboardRule)
{
    setTrusted(true);
    Platform::AccessibilityTrust::Simulation::setModifierKeysReadable(false);
    permissions.refresh();
    writeBothEnds(QStringLiteral("no-keyboard-rule"));
}

// The window at its narrowest, in Spanish, whose texts run longest.
TEST_F(SystemTabScreenshots, AtTheNarrowestWidthInSpanish)
{
    setTrusted(false);
    Platform::AccessibilityTrust::Simulation::setModifierKeysReadable(false);
    permissions.refresh();
    SettingsView& view = makeView();
    view.state().setSelectedLanguage(SettingsView::AppLanguage::spanish);
    view.show();
    turn();
    view.window()->resize(SettingsVocabulary::minimumWindowWidth, SettingsVocabulary::minimumWindowHeight);
    turn();
    ASSERT_TRUE(view.grab().save(Screenshots::folder() + QStringLiteral("/system-tab-narrowest-es-light.png")));
}

} // namespace
