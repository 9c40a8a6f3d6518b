#include "UI/FeatureTabs/DebugTab.h"

#include "Core/EventTap/EventMonitor.h"
#include "Platform/InputEvent.h"
#include "UI/Controls/Colours.h"
#include "UI/Controls/GlassGroupBox.h"
#include "UI/FeatureTabs/DebugHistoryList.h"

#include "support/SettingsViewFixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

using Platform::EventField;
using Platform::EventType;
using Platform::InputEvent;

class DebugTabTest : public SettingsViewFixture {
protected:
    SettingsView& openTab(SettingsView::AppLanguage language = SettingsView::AppLanguage::english)
    {
        monitor.setDebugMode(true);
        SettingsView& view = makeView();
        view.state().setSelectedLanguage(language);
        view.state().setSelectedTab(SettingsView::Tab::debug);
        view.show();
        turn();
        return view;
    }

    // Far from the settings window, so the tap records the scroll as it would elsewhere.
    void press(qint64 button)
    {
        InputEvent event(button == 0 ? EventType::leftMouseDown : EventType::otherMouseDown, {3000, 2000});
        event.setIntegerValueField(EventField::mouseEventButtonNumber, button);
        monitor.handle(event.type(), event);
    }
    void scroll(qint64 dx, qint64 dy)
    {
        InputEvent event(EventType::scrollWheel, {3000, 2000});
        event.setIntegerValueField(EventField::scrollWheelEventDeltaAxis2, dx);
        event.setIntegerValueField(EventField::scrollWheelEventDeltaAxis1, dy);
        monitor.handle(EventType::scrollWheel, event);
    }

    static bool shown(const SettingsView& view, const QString& name)
    {
        QWidget* widget = find(view, name);
        return widget && widget->isVisibleTo(view.currentPage());
    }
    static QString text(const SettingsView& view, const QString& name)
    {
        auto* label = find<QLabel>(view, name);
        return label ? label->text() : QStringLiteral("<missing %1>").arg(name);
    }

    // The history as drawn: type and value of each row, top to bottom.
    static QStringList history(const SettingsView& view)
    {
        auto* list = find<DebugHistoryList>(view, QStringLiteral("historyList"));
        QStringList rows;
        for (int i = 0; list && i < list->rowCount(); ++i)
            rows << list->rowType(i) + QLatin1Char(' ') + list->rowValue(i);
        return rows;
    }
};

struct BoxesCase {
    const char* label;
    bool eventPublished;
    bool debugModeWhenItCame;
    bool lastEventBox;
    bool historyBox;
};

TEST_F(DebugTabTest, TheBoxesShowWhatTheEngineHasRecorded)
{
    // In this order: the engine keeps its last event.
    const BoxesCase cases[] = {
        {"nothing yet", false, true, false, false},
        {"an event while debug mode was off", true, false, true, false},
        {"an event in the history", true, true, true, true},
    };
    for (const BoxesCase& c : cases) {
        SCOPED_TRACE(c.label);
        monitor.setDebugMode(c.debugModeWhenItCame);
        if (c.eventPublished)
            press(3);
        turn();
        SettingsView& view = openTab();
        EXPECT_TRUE(shown(view, QStringLiteral("configurationBox")));
        EXPECT_EQ(shown(view, QStringLiteral("lastEventBox")), c.lastEventBox);
        EXPECT_EQ(shown(view, QStringLiteral("historyBox")), c.historyBox);
        views.clear();
        monitor.setDebugLog({});
    }
}

struct LastEventCase {
    const char* label;
    bool isScroll;
    qint64 button;
    qint64 dx;
    qint64 dy;
    const char* type;
    const char* number;
    const char* deltaX;
    const char* deltaY;
    const char* historyRow;
};

TEST_F(DebugTabTest, TheLastEventAndItsHistoryRow)
{
    const LastEventCase cases[] = {
        {"other button", false, 3, 0, 0, "otherMouseDown", "3", "0", "0", "otherMouseDown btn=3"},
        {"left button", false, 0, 0, 0, "leftMouseDown", "0", "0", "0", "leftMouseDown btn=0"},
        {"scroll down", true, 0, 0, -3, "scrollWheel", "—", "0", "-3", "scrollWheel dx=0 dy=-3"},
        {"horizontal scroll", true, 0, 2, 0, "scrollWheel", "—", "2", "0", "scrollWheel dx=2 dy=0"},
    };
    SettingsView& view = openTab();
    int lastHeight = 0;
    for (const LastEventCase& c : cases) {
        SCOPED_TRACE(c.label);
        if (c.isScroll)
            scroll(c.dx, c.dy);
        else
            press(c.button);
        turn();
        EXPECT_EQ(text(view, QStringLiteral("lastEventTypeValue")), QString::fromUtf8(c.type));
        EXPECT_EQ(text(view, QStringLiteral("lastEventButtonValue")), QString::fromUtf8(c.number));
        EXPECT_EQ(text(view, QStringLiteral("lastEventDeltaXValue")), QString::fromUtf8(c.deltaX));
        EXPECT_EQ(text(view, QStringLiteral("lastEventDeltaYValue")), QString::fromUtf8(c.deltaY));
        ASSERT_FALSE(history(view).isEmpty());
        EXPECT_EQ(history(view).front(), QString::fromUtf8(c.historyRow));
        // Each new row makes the list taller.
        const int height = find(view, QStringLiteral("historyList"))->height();
        EXPECT_GT(height, lastHeight);
        lastHeight = height;
    }
    EXPECT_EQ(find<DebugHistoryList>(view, QStringLiteral("historyList"))->valueColour(),
              UI::Colours::named(UI::NamedColour::blue, true));
}

TEST_F(DebugTabTest, TheRowTitlesAreTheSameInBothLanguages)
{
    for (auto language : {SettingsView::AppLanguage::english, SettingsView::AppLanguage::spanish}) {
        SettingsView& view = openTab(language);
        press(2);
        turn();
        EXPECT_EQ(text(view, QStringLiteral("lastEventTypeTitle")), QStringLiteral("Tipo:"));
        EXPECT_EQ(text(view, QStringLiteral("lastEventButtonTitle")), QStringLiteral("Botón #:"));
        EXPECT_EQ(text(view, QStringLiteral("lastEventDeltaXTitle")), QStringLiteral("Delta X:"));
        EXPECT_EQ(text(view, QStringLiteral("lastEventDeltaYTitle")), QStringLiteral("Delta Y:"));
        views.clear();
    }
}

TEST_F(DebugTabTest, SwitchingTheLanguageRetitlesTheBoxesInPlace)
{
    SettingsView& view = openTab();
    press(3);
    turn();
    QWidget* page = view.currentPage();
    view.state().setSelectedLanguage(SettingsView::AppLanguage::spanish);
    EXPECT_EQ(find<UI::GlassGroupBox>(view, QStringLiteral("configurationBox"))->title(), QStringLiteral("Configuración"));
    EXPECT_EQ(find<UI::GlassGroupBox>(view, QStringLiteral("lastEventBox"))->title(), QStringLiteral("Último evento"));
    EXPECT_EQ(text(view, QStringLiteral("historyTitle")), QStringLiteral("Historial (últimos 50)"));
    EXPECT_EQ(find<QPushButton>(view, QStringLiteral("clearHistoryButton"))->text(), QStringLiteral("Limpiar"));
    EXPECT_EQ(find<QCheckBox>(view, QStringLiteral("debugModeToggle"))->text(), QStringLiteral("Modo Debug"));
    EXPECT_EQ(view.currentPage(), page);
}

// A burst of events lands in one update; the page shows what the engine keeps, newest first.
TEST_F(DebugTabTest, ABurstShowsTheNewestFiftyNewestFirst)
{
    SettingsView& view = openTab();
    for (int i = 0; i < 51; ++i)
        scroll(0, i + 1);
    turn();
    const QStringList rows = history(view);
    ASSERT_EQ(rows.size(), 50);
    EXPECT_EQ(rows.front(), QStringLiteral("scrollWheel dx=0 dy=51"));
    EXPECT_EQ(rows.back(), QStringLiteral("scrollWheel dx=0 dy=2"));

    press(4);
    turn();
    EXPECT_EQ(history(view).size(), 50);
    EXPECT_EQ(history(view).front(), QStringLiteral("otherMouseDown btn=4"));
    EXPECT_EQ(history(view).back(), QStringLiteral("scrollWheel dx=0 dy=3"));
}

TEST_F(DebugTabTest, ClearEmptiesTheHistoryAndKeepsTheLastEvent)
{
    SettingsView& view = openTab();
    press(3);
    scroll(0, -3);
    turn();
    ASSERT_TRUE(shown(view, QStringLiteral("historyBox")));

    QTest::mouseClick(find<QPushButton>(view, QStringLiteral("clearHistoryButton")), Qt::LeftButton);
    turn();
    EXPECT_TRUE(monitor.debugLog().isEmpty());
    EXPECT_FALSE(shown(view, QStringLiteral("historyBox")));
    EXPECT_TRUE(shown(view, QStringLiteral("lastEventBox")));
    EXPECT_EQ(text(view, QStringLiteral("lastEventTypeValue")), QStringLiteral("scrollWheel"));

    // The next event brings the box back with that one row.
    press(5);
    turn();
    EXPECT_EQ(history(view), QStringList{QStringLiteral("otherMouseDown btn=5")});
}

TEST_F(DebugTabTest, TheSwitchWritesDebugModeAndTheWindowLeavesTheTabWhenItGoesOff)
{
    SettingsView& view = openTab();
    auto* toggle = find<QCheckBox>(view, QStringLiteral("debugModeToggle"));
    EXPECT_TRUE(toggle->isChecked());
    press(3);
    turn();

    QTest::mouseClick(toggle, Qt::LeftButton, {}, QPoint(8, toggle->height() / 2));
    turn();
    EXPECT_FALSE(monitor.debugMode());
    EXPECT_EQ(view.state().selectedTab(), SettingsView::Tab::settings);
    EXPECT_EQ(monitor.debugLog().size(), 1) << "switching off keeps the history";
}


TEST_F(DebugTabTest, AThemeFlipRestylesTheHistoryAndTheHint)
{
    SettingsView& view = openTab();
    scroll(0, 1);
    turn();
    auto* list = find<DebugHistoryList>(view, QStringLiteral("historyList"));
    for (bool light : {false, true}) {
        view.state().setSelectedTheme(light ? SettingsView::AppTheme::light : SettingsView::AppTheme::dark);
        EXPECT_EQ(list->valueColour(), UI::Colours::named(UI::NamedColour::blue, light));
        EXPECT_EQ(list->typeColour(), UI::Colours::named(UI::NamedColour::secondaryLabel, light));
        EXPECT_EQ(find<QLabel>(view, QStringLiteral("debugModeHint"))->palette().color(QPalette::WindowText),
                  UI::Colours::named(UI::NamedColour::secondaryLabel, light));
    }
}

} // namespace
