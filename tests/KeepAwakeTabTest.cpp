#include "UI/FeatureTabs/KeepAwakeTab.h"

#include "Core/Settings/Settings.h"
#include "Platform/Simulated/SimulatedPlatform.h"
#include "UI/Controls/Colours.h"
#include "UI/Controls/GlassGroupBox.h"
#include "UI/Controls/ValueStepper.h"
#include "UI/FeatureTabs/DurationTexts.h"

#include "support/SettingsViewFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

namespace {

using Platform::EventType;
using Platform::SimulatedSession;
using Preset = KeepAwakeManager::AutoStopPreset;

class KeepAwakeTabTest : public SettingsViewFixture {
protected:
    SettingsView& openTab(SettingsView::AppLanguage language = SettingsView::AppLanguage::english)
    {
        SettingsView& view = makeView();
        view.state().setSelectedLanguage(language);
        view.state().setSelectedTab(SettingsView::Tab::keepAwake);
        view.show();
        turn();
        return view;
    }

    static QString text(const SettingsView& view, const QString& name)
    {
        auto* label = find<QLabel>(view, name);
        return label ? label->text() : QStringLiteral("<missing %1>").arg(name);
    }

    static bool shown(const SettingsView& view, const QString& name)
    {
        QWidget* widget = find(view, name);
        return widget && widget->isVisibleTo(view.currentPage());
    }

    static UI::ValueStepper* stepper(const SettingsView& view, const QString& name)
    {
        return find<UI::ValueStepper>(view, name);
    }

    // The session has seen no movement, click or key for `seconds`.
    static void idleFor(double seconds)
    {
        for (EventType type : {EventType::mouseMoved, EventType::leftMouseDown, EventType::rightMouseDown,
                               EventType::keyDown})
            SimulatedSession::shared().setSecondsSinceLastEvent(type, seconds);
    }

    // Where a user clicks a switch: on its box, not on the empty room beside its text.
    static void clickToggle(QCheckBox* toggle)
    {
        QTest::mouseClick(toggle, Qt::LeftButton, {}, QPoint(8, toggle->height() / 2));
    }

    double stored(SettingKey key) { return temp.settings().number(key); }
};

TEST_F(KeepAwakeTabTest, OffShowsNoCountdownNoWarningAndStopNowDisabled)
{
    SettingsView& view = openTab();
    EXPECT_FALSE(find<QCheckBox>(view, QStringLiteral("keepAwakeToggle"))->isChecked());
    EXPECT_EQ(text(view, QStringLiteral("statusValue")), QStringLiteral("Off"));
    EXPECT_EQ(text(view, QStringLiteral("nextMoveValue")), QStringLiteral("—"));
    EXPECT_EQ(text(view, QStringLiteral("lastMoveValue")), QStringLiteral("—"));
    EXPECT_FALSE(shown(view, QStringLiteral("autoStopLine")));
    EXPECT_FALSE(shown(view, QStringLiteral("keepAwakeWarning")));
    EXPECT_FALSE(find<QPushButton>(view, QStringLiteral("stopNowButton"))->isEnabled());
}

// The countdowns tick in the labels that were built, with no rebuild of the page.
TEST_F(KeepAwakeTabTest, TheLiveStateFollowsTheManagerInPlace)
{
    SettingsView& view = openTab();
    QWidget* page = view.currentPage();
    auto* next = find<QLabel>(view, QStringLiteral("nextMoveValue"));
    auto* toggle = find<QCheckBox>(view, QStringLiteral("keepAwakeToggle"));

    keepAwake.setAutoStopPreset(Preset::oneHour);
    clickToggle(toggle);
    EXPECT_TRUE(keepAwake.isEnabled());
    EXPECT_TRUE(toggle->isChecked());
    EXPECT_EQ(text(view, QStringLiteral("statusValue")), QStringLiteral("Waiting for inactivity"));
    EXPECT_EQ(next->text(), DurationTexts::formattedDuration(180));
    EXPECT_TRUE(shown(view, QStringLiteral("autoStopLine")));
    EXPECT_EQ(text(view, QStringLiteral("autoStopLine")),
              QStringLiteral("Turns off in ") + DurationTexts::formattedDuration(3600) + QStringLiteral("."));
    EXPECT_TRUE(find<QPushButton>(view, QStringLiteral("stopNowButton"))->isEnabled());

    clock.advance(1);
    EXPECT_EQ(next->text(), DurationTexts::formattedDuration(180));
    EXPECT_EQ(text(view, QStringLiteral("autoStopLine")),
              QStringLiteral("Turns off in ") + DurationTexts::formattedDuration(3599) + QStringLiteral("."));

    idleFor(200);
    clock.advance(1);
    EXPECT_EQ(text(view, QStringLiteral("statusValue")), QStringLiteral("Away detected"));
    EXPECT_EQ(next->text(), DurationTexts::formattedDuration(*keepAwake.nextMoveInSeconds()));

    idleFor(240);
    clock.advance(1);
    ASSERT_TRUE(keepAwake.lastMoveDate().has_value());
    EXPECT_EQ(text(view, QStringLiteral("lastMoveValue")),
              DurationTexts::relativeTimestamp(*keepAwake.lastMoveDate(), clock.now()));
    clock.advance(1);
    EXPECT_EQ(text(view, QStringLiteral("lastMoveValue")),
              DurationTexts::relativeTimestamp(clock.now().addSecs(-1), clock.now()));

    EXPECT_EQ(view.currentPage(), page);
    EXPECT_EQ(find<QLabel>(view, QStringLiteral("nextMoveValue")), next);
}

TEST_F(KeepAwakeTabTest, AStatusThatHasRoomStaysOnOneLine)
{
    keepAwake.setEnabled(true);
    for (SettingsView::AppLanguage language : {SettingsView::AppLanguage::english, SettingsView::AppLanguage::spanish}) {
        SettingsView& view = openTab(language);
        auto* value = find<QLabel>(view, QStringLiteral("statusValue"));
        ASSERT_NE(value, nullptr);
        ASSERT_EQ(value->text(), language == SettingsView::AppLanguage::english ? QStringLiteral("Waiting for inactivity")
                                                                                 : QStringLiteral("Esperando inactividad"));
        EXPECT_GE(value->contentsRect().width(), value->fontMetrics().horizontalAdvance(value->text()))
            << "wrapped at " << value->width() << " wide";
        EXPECT_LT(value->height(), 2 * value->fontMetrics().lineSpacing());
        view.hide();
    }
}

TEST_F(KeepAwakeTabTest, StopNowSwitchesOffAndKeepsTheLastMovement)
{
    keepAwake.setEnabled(true);
    idleFor(240);
    clock.advance(1);
    ASSERT_TRUE(keepAwake.lastMoveDate().has_value());
    SettingsView& view = openTab();

    QTest::mouseClick(find<QPushButton>(view, QStringLiteral("stopNowButton")), Qt::LeftButton);
    EXPECT_FALSE(keepAwake.isEnabled());
    EXPECT_FALSE(stored(SettingKey::keepAwakeEnabled));
    EXPECT_FALSE(find<QCheckBox>(view, QStringLiteral("keepAwakeToggle"))->isChecked());
    EXPECT_EQ(text(view, QStringLiteral("statusValue")), QStringLiteral("Off"));
    EXPECT_EQ(text(view, QStringLiteral("nextMoveValue")), QStringLiteral("—"));
    EXPECT_NE(text(view, QStringLiteral("lastMoveValue")), QStringLiteral("—"));
    EXPECT_FALSE(find<QPushButton>(view, QStringLiteral("stopNowButton"))->isEnabled());
}

TEST_F(KeepAwakeTabTest, TheManagersErrorShowsOnlyWhileOn)
{
    SimulatedSession::shared().setScreens({});
    SettingsView& view = openTab();
    keepAwake.setEnabled(true);
    idleFor(240);
    clock.advance(1);
    ASSERT_EQ(keepAwake.lastErrorMessage(), QString::fromLatin1(KeepAwakeManager::noScreenMessage));
    EXPECT_TRUE(shown(view, QStringLiteral("keepAwakeWarning")));
    EXPECT_EQ(text(view, QStringLiteral("keepAwakeWarningText")), QStringLiteral("No active screen available."));
    EXPECT_EQ(find(view, QStringLiteral("keepAwakeWarningSymbol"))->property("symbolName").toString(),
              QStringLiteral("exclamationmark.triangle.fill"));

    keepAwake.setEnabled(false);
    EXPECT_FALSE(shown(view, QStringLiteral("keepAwakeWarning")));
}

TEST_F(KeepAwakeTabTest, WithNeverAndOnThereIsNoAutoStopLine)
{
    SettingsView& view = openTab();
    keepAwake.setEnabled(true);
    EXPECT_FALSE(shown(view, QStringLiteral("autoStopLine")));
    keepAwake.setAutoStopPreset(Preset::twoHours);
    EXPECT_TRUE(shown(view, QStringLiteral("autoStopLine")));
    keepAwake.setAutoStopPreset(Preset::never);
    EXPECT_FALSE(shown(view, QStringLiteral("autoStopLine")));
}

// A stored fraction is shown by its whole part and stepped from where it is; showing it
// writes nothing, where a spin box would have written a rounded value back.
TEST_F(KeepAwakeTabTest, SteppersHoldTheStoredFractionAndWriteOnlyOnClicks)
{
    keepAwake.setMoveEveryMinutes(2.5);
    keepAwake.setIdleThresholdMinutes(119.5);
    QSignalSpy moveWrites(&keepAwake, &KeepAwakeManager::moveEveryMinutesChanged);
    QSignalSpy idleWrites(&keepAwake, &KeepAwakeManager::idleThresholdMinutesChanged);
    SettingsView& view = openTab();
    keepAwake.setEnabled(true);
    clock.advance(3);
    EXPECT_EQ(moveWrites.count(), 0);
    EXPECT_EQ(idleWrites.count(), 0);
    EXPECT_EQ(stored(SettingKey::keepAwakeMoveEveryMinutes), 2.5);

    UI::ValueStepper* move = stepper(view, QStringLiteral("moveEveryStepper"));
    UI::ValueStepper* idle = stepper(view, QStringLiteral("idleThresholdStepper"));
    EXPECT_EQ(move->labelText(), QStringLiteral("2 min"));
    EXPECT_EQ(idle->labelText(), QStringLiteral("119 min idle"));

    QTest::mouseClick(move->incrementButton(), Qt::LeftButton);
    EXPECT_EQ(keepAwake.moveEveryMinutes(), 3.5);
    EXPECT_EQ(stored(SettingKey::keepAwakeMoveEveryMinutes), 3.5);
    EXPECT_EQ(move->labelText(), QStringLiteral("3 min"));

    QTest::mouseClick(idle->incrementButton(), Qt::LeftButton);
    EXPECT_EQ(keepAwake.idleThresholdMinutes(), 120);
    EXPECT_EQ(idle->labelText(), QStringLiteral("120 min idle"));
    EXPECT_FALSE(idle->incrementButton()->isEnabled());

    view.state().setSelectedLanguage(SettingsView::AppLanguage::spanish);
    EXPECT_EQ(idle->labelText(), QStringLiteral("120 min sin uso"));
    EXPECT_EQ(move->labelText(), QStringLiteral("3 min"));
}

TEST_F(KeepAwakeTabTest, ThePickerWritesOnlyWhatTheUserChooses)
{
    SettingsView& view = openTab(SettingsView::AppLanguage::spanish);
    auto* picker = find<QComboBox>(view, QStringLiteral("autoStopPicker"));
    QStringList items;
    for (int i = 0; i < picker->count(); ++i)
        items << picker->itemText(i);
    EXPECT_EQ(items, (QStringList{"Nunca", "1 hora", "2 horas", "4 horas", "8 horas", "1 dia"}));
    EXPECT_EQ(picker->currentIndex(), 0);

    QSignalSpy writes(&keepAwake, &KeepAwakeManager::autoStopPresetChanged);
    keepAwake.setAutoStopPreset(Preset::eightHours);
    EXPECT_EQ(picker->currentIndex(), 4);
    EXPECT_EQ(writes.count(), 1) << "following the manager writes nothing back";

    keepAwake.setEnabled(true);
    clock.advance(10);
    picker->setCurrentIndex(1);
    Q_EMIT picker->activated(1);
    EXPECT_EQ(keepAwake.autoStopPreset(), Preset::oneHour);
    EXPECT_EQ(temp.settings().string(SettingKey::keepAwakeAutoStopPreset), QStringLiteral("oneHour"));
    EXPECT_EQ(text(view, QStringLiteral("autoStopLine")),
              QStringLiteral("Se apaga en ") + DurationTexts::formattedDuration(3600) + QStringLiteral("."));
}

struct LanguageCase {
    SettingsView::AppLanguage language;
    const char* toggle;
    const char* status;
    const char* stop;
    const char* timingBox;
};

TEST_F(KeepAwakeTabTest, SwitchingTheLanguageRetitlesThePageInPlace)
{
    const LanguageCase cases[] = {
        {SettingsView::AppLanguage::spanish, "Activar Keep Awake solo cuando estoy ausente", "Esperando inactividad",
         "Detener ahora", "Tiempo de inactividad"},
        {SettingsView::AppLanguage::english, "Enable Keep Awake only when I am away", "Waiting for inactivity",
         "Stop now", "Idle timing"},
    };
    keepAwake.setEnabled(true);
    SettingsView& view = openTab();
    QWidget* page = view.currentPage();
    const QString countdown = text(view, QStringLiteral("nextMoveValue"));
    for (const LanguageCase& c : cases) {
        view.state().setSelectedLanguage(c.language);
        EXPECT_EQ(find<QCheckBox>(view, QStringLiteral("keepAwakeToggle"))->text(), QString::fromUtf8(c.toggle));
        EXPECT_EQ(text(view, QStringLiteral("statusValue")), QString::fromUtf8(c.status));
        EXPECT_EQ(find<QPushButton>(view, QStringLiteral("stopNowButton"))->text(), QString::fromUtf8(c.stop));
        EXPECT_EQ(find<UI::GlassGroupBox>(view, QStringLiteral("idleTimingBox"))->title(),
                  QString::fromUtf8(c.timingBox));
        // Durations follow the system's locale, not the window's language.
        EXPECT_EQ(text(view, QStringLiteral("nextMoveValue")), countdown);
    }
    EXPECT_EQ(view.currentPage(), page);
}

// A second window shows the same manager and follows a click made in the first.
TEST_F(KeepAwakeTabTest, TwoWindowsFollowOneManager)
{
    SettingsView& first = openTab();
    SettingsView& second = openTab();
    clickToggle(find<QCheckBox>(first, QStringLiteral("keepAwakeToggle")));
    EXPECT_TRUE(find<QCheckBox>(second, QStringLiteral("keepAwakeToggle"))->isChecked());
    EXPECT_EQ(text(second, QStringLiteral("statusValue")), QStringLiteral("Waiting for inactivity"));
}


// A theme flip restyles the built page: the secondary texts and the warning take the dark set.
TEST_F(KeepAwakeTabTest, AThemeFlipRestylesTheColouredTexts)
{
    SimulatedSession::shared().setScreens({});
    SettingsView& view = openTab();
    keepAwake.setEnabled(true);
    idleFor(240);
    clock.advance(1);
    view.state().setSelectedTheme(SettingsView::AppTheme::light);
    auto colour = [&](const QString& name) {
        return find<QLabel>(view, name)->palette().color(QPalette::WindowText);
    };
    for (bool light : {false, true}) {
        view.state().setSelectedTheme(light ? SettingsView::AppTheme::light : SettingsView::AppTheme::dark);
        EXPECT_EQ(colour(QStringLiteral("keepAwakeExplanation")),
                  UI::Colours::named(UI::NamedColour::secondaryLabel, light));
        EXPECT_EQ(colour(QStringLiteral("statusValue")), UI::Colours::named(UI::NamedColour::secondaryLabel, light));
        EXPECT_EQ(colour(QStringLiteral("keepAwakeWarningText")), UI::Colours::named(UI::NamedColour::orange, light));
    }
}

} // namespace
