// Pictures of the Keep Awake and Debug pages for people to look at, written into the build
// folder (tests/screenshots/window-keep-awake-*.png, window-debug-*.png). They assert nothing
// beyond being written.
#include "Core/EventTap/EventMonitor.h"
#include "Platform/InputEvent.h"
#include "Platform/Simulated/SimulatedPlatform.h"

#include "support/SettingsViewFixture.h"
#include "support/ScreenshotLooks.h"

#include <QDir>
#include <QPixmap>

namespace {

using Platform::EventField;
using Platform::EventType;
using Platform::SimulatedSession;

using Screenshots::kLooks;
using Screenshots::Look;

class KeepAwakeDebugScreenshots : public SettingsViewFixture {
protected:
    SettingsView& openView(const Look& look, SettingsView::Tab tab)
    {
        SettingsView& view = makeView();
        view.state().setSelectedLanguage(look.language);
        view.state().setSelectedTheme(look.theme);
        view.state().setSelectedTab(tab);
        view.show();
        turn();
        return view;
    }

    static void write(QWidget& window, const QString& name)
    {
        const QString path = Screenshots::folder() + QStringLiteral("/window-") + name + QStringLiteral(".png");
        ASSERT_TRUE(window.grab().save(path)) << path.toStdString();
    }
};

TEST_F(KeepAwakeDebugScreenshots, KeepAwakeOnWithACountdown)
{
    keepAwake.setAutoStopPreset(KeepAwakeManager::AutoStopPreset::twoHours);
    keepAwake.setMoveEveryMinutes(2.5);
    keepAwake.setEnabled(true);
    // Away for a while, nudged once, and the countdown well under way.
    for (EventType type : {EventType::mouseMoved, EventType::leftMouseDown, EventType::rightMouseDown, EventType::keyDown})
        SimulatedSession::shared().setSecondsSinceLastEvent(type, 400);
    clock.advance(1);
    clock.advance(1261);
    for (const Look& look : kLooks) {
        SettingsView& view = openView(look, SettingsView::Tab::keepAwake);
        write(view, QStringLiteral("keep-awake-") + QLatin1String(look.name));
        view.hide();
    }
}

TEST_F(KeepAwakeDebugScreenshots, KeepAwakeOnAndWaitingForInactivity)
{
    keepAwake.setEnabled(true);
    for (const Look& look : kLooks) {
        SettingsView& view = openView(look, SettingsView::Tab::keepAwake);
        write(view, QStringLiteral("keep-awake-waiting-") + QLatin1String(look.name));
        view.hide();
    }
}

TEST_F(KeepAwakeDebugScreenshots, DebugWithHistory)
{
    monitor.setDebugMode(true);
    auto record = [this](EventType type, qint64 button, qint64 dx, qint64 dy) {
        Platform::InputEvent event(type, {3000, 2000});
        event.setIntegerValueField(EventField::mouseEventButtonNumber, button);
        event.setIntegerValueField(EventField::scrollWheelEventDeltaAxis2, dx);
        event.setIntegerValueField(EventField::scrollWheelEventDeltaAxis1, dy);
        monitor.handle(type, event);
    };
    record(EventType::leftMouseDown, 0, 0, 0);
    record(EventType::otherMouseDown, 3, 0, 0);
    record(EventType::otherMouseUp, 3, 0, 0);
    record(EventType::scrollWheel, 0, 0, 2);
    record(EventType::scrollWheel, 0, 0, -3);
    record(EventType::rightMouseDown, 1, 0, 0);
    record(EventType::scrollWheel, 0, 1, 0);
    record(EventType::otherMouseDown, 4, 0, 0);
    record(EventType::scrollWheel, 0, 0, -3);
    turn();
    for (const Look& look : kLooks) {
        SettingsView& view = openView(look, SettingsView::Tab::debug);
        write(view, QStringLiteral("debug-") + QLatin1String(look.name));
        view.hide();
    }
}

} // namespace
