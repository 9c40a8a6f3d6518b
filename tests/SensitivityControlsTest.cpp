#include "Core/Settings/Settings.h"
#include "UI/ButtonsTab/ButtonsTabRules.h"

#include "support/SettingsViewFixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QVBoxLayout>

#include <functional>

namespace {

const SettingKey kSpeedKeys[] = {
    SettingKey::trackballScrollSpeedVertical,  SettingKey::trackballScrollSpeedHorizontal,
    SettingKey::trackballHorizontalScrollEnabled, SettingKey::trackballSwapScrollDirection,
    SettingKey::trackballMouseSpeed,           SettingKey::trackballAdvancedMouseSpeedEnabled,
    SettingKey::trackballMouseAcceleration,
};

class SensitivityControlsTest : public SettingsViewFixture {
protected:
    SettingsView& openScroll()
    {
        SettingsView& view = makeView();
        view.state().setSelectedTab(SettingsView::Tab::buttons);
        view.state().setButtonsSubTab(SettingsView::ButtonsSubTab::scroll);
        view.show();
        turn();
        return view;
    }

    static QSlider* slider(const SettingsView& view, const char* name)
    {
        return view.findChild<QSlider*>(QLatin1String(name) + QStringLiteral("Slider"));
    }
    static QLabel* valueText(const SettingsView& view, const char* name)
    {
        return view.findChild<QLabel*>(QLatin1String(name) + QStringLiteral("Value"));
    }
    static QWidget* block(const SettingsView& view, const char* name)
    {
        return view.findChild<QWidget*>(QLatin1String(name) + QStringLiteral("Block"));
    }
    static QCheckBox* toggle(const SettingsView& view, const char* name)
    {
        return view.findChild<QCheckBox*>(QLatin1String(name));
    }

    // As a drag leaves it.
    static void drag(QSlider* slider, double value)
    {
        ASSERT_NE(slider, nullptr);
        slider->setSliderDown(true);
        slider->setSliderPosition(qRound(value * 1000));
        slider->setSliderDown(false);
    }

    static void click(QAbstractButton* button)
    {
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
        turn();
    }

    // The blocks shown, in layout order.
    static QStringList shownBlocks(const SettingsView& view)
    {
        QStringList names;
        QLayout* stack = view.findChild<QWidget*>(QStringLiteral("sensitivityControls"))->layout();
        for (int i = 0; i < stack->count(); ++i) {
            QWidget* widget = stack->itemAt(i)->widget();
            if (widget && !widget->isHidden())
                names << widget->objectName();
        }
        return names;
    }

    bool anySpeedSettingStored()
    {
        for (SettingKey key : kSpeedKeys) {
            if (temp.contains(key))
                return true;
        }
        return false;
    }

    void advance(double seconds)
    {
        clock.advance(seconds);
        turn();
    }
};

} // namespace

TEST_F(SensitivityControlsTest, SwitchesShowAndHideTheirSliders)
{
    SettingsView& view = openScroll();
    const QStringList toggles{QStringLiteral("horizontalScrollToggle"), QStringLiteral("swapScrollToggle"),
                              QStringLiteral("advancedSpeedToggle")};
    EXPECT_EQ(shownBlocks(view), toggles + QStringList({QStringLiteral("verticalScrollBlock"), QStringLiteral("mouseSpeedBlock"),
                                                        QStringLiteral("accelerationBlock")}));
    click(toggle(view, "horizontalScrollToggle"));
    EXPECT_TRUE(monitor.horizontalScrollEnabled());
    EXPECT_EQ(shownBlocks(view), toggles + QStringList({QStringLiteral("verticalScrollBlock"), QStringLiteral("horizontalScrollBlock"),
                                                        QStringLiteral("mouseSpeedBlock"), QStringLiteral("accelerationBlock")}));
    click(toggle(view, "advancedSpeedToggle"));
    EXPECT_FALSE(monitor.advancedMouseSpeedEnabled());
    EXPECT_EQ(shownBlocks(view), toggles + QStringList({QStringLiteral("verticalScrollBlock"), QStringLiteral("horizontalScrollBlock")}));
    click(toggle(view, "swapScrollToggle"));
    EXPECT_TRUE(monitor.swapScrollDirection());
    EXPECT_FALSE(anySpeedSettingStored()) << "only the footer's Save stores them";
    EXPECT_FALSE(view.state().hasPendingMouseSpeedRevert());
}

TEST_F(SensitivityControlsTest, TextsInBothLanguages)
{
    SettingsView& view = openScroll();
    struct Case {
        const char* label;
        const char* english;
        const char* spanish;
    };
    const Case cases[] = {
        {"verticalScrollTitle", "Vertical scroll", "Scroll vertical"},
        {"horizontalScrollTitle", "Horizontal scroll", "Scroll horizontal"},
        {"mouseSpeedTitle", "Mouse speed", "Velocidad de mouse"},
        {"accelerationTitle", "Smoothness / Acceleration", "Suavidad / Aceleración"},
    };
    const Case toggles[] = {
        {"horizontalScrollToggle", "Enable horizontal scroll", "Activar scroll horizontal"},
        {"swapScrollToggle", "Swap scroll direction", "Invertir dirección de scroll"},
        {"advancedSpeedToggle", "Advanced speed engine", "Motor avanzado de velocidad"},
    };
    for (bool spanish : {false, true}) {
        view.state().setSelectedLanguage(spanish ? SettingsView::AppLanguage::spanish : SettingsView::AppLanguage::english);
        for (const Case& c : cases)
            EXPECT_EQ(view.findChild<QLabel*>(QLatin1String(c.label))->text(), QString::fromUtf8(spanish ? c.spanish : c.english));
        for (const Case& c : toggles)
            EXPECT_EQ(toggle(view, c.label)->text(), QString::fromUtf8(spanish ? c.spanish : c.english));
    }
}

TEST_F(SensitivityControlsTest, SlidersShowTheEngineValuesAndStopAtTheirRangeEnds)
{
    monitor.setHorizontalScrollEnabled(true, false);
    SettingsView& view = openScroll();
    struct Case {
        const char* name;
        double min;
        double max;
        const char* shown;
    };
    const Case cases[] = {
        {"verticalScroll", 0.2, 3.0, "1.0x"},
        {"horizontalScroll", 0.2, 3.0, "1.0x"},
        {"mouseSpeed", 0.5, 2.0, "1.0x"},
        {"acceleration", 0.0, 1.0, "60%"},
    };
    for (const Case& c : cases) {
        QSlider* s = slider(view, c.name);
        ASSERT_NE(s, nullptr) << c.name;
        EXPECT_EQ(valueText(view, c.name)->text(), QLatin1String(c.shown)) << c.name;
        EXPECT_EQ(s->minimum(), qRound(c.min * 1000)) << c.name;
        EXPECT_EQ(s->maximum(), qRound(c.max * 1000)) << c.name;
        drag(s, c.max + 1);
        EXPECT_EQ(s->value(), s->maximum()) << c.name;
        drag(s, c.min - 1);
        EXPECT_EQ(s->value(), s->minimum()) << c.name;
    }
    EXPECT_DOUBLE_EQ(monitor.scrollSpeedVertical(), 0.2);
    EXPECT_DOUBLE_EQ(monitor.scrollSpeedHorizontal(), 0.2);
    EXPECT_DOUBLE_EQ(monitor.mouseSpeed(), 0.5);
    EXPECT_DOUBLE_EQ(monitor.mouseAcceleration(), 0.0);
    EXPECT_EQ(valueText(view, "acceleration")->text(), QStringLiteral("0%"));
    EXPECT_EQ(valueText(view, "verticalScroll")->text(), QStringLiteral("0.2x"));
    EXPECT_FALSE(anySpeedSettingStored());
}

TEST_F(SensitivityControlsTest, KeysMoveTheSliderAsAUserAction)
{
    SettingsView& view = openScroll();
    QSlider* s = slider(view, "verticalScroll");
    QTest::keyClick(s, Qt::Key_Right);
    EXPECT_GT(monitor.scrollSpeedVertical(), 1.0);
    EXPECT_EQ(valueText(view, "verticalScroll")->text(), ButtonsTabRules::speedText(monitor.scrollSpeedVertical()));
}

// What reaches the engine from elsewhere is shown, never written back, never reverted.
TEST_F(SensitivityControlsTest, AProgrammaticChangeCallsNoSetterAndSchedulesNoRevert)
{
    SettingsView& view = openScroll();
    QSignalSpy speedChanges(&monitor, &EventMonitor::mouseSpeedChanged);
    QSignalSpy verticalChanges(&monitor, &EventMonitor::scrollSpeedVerticalChanged);
    QSignalSpy swapChanges(&monitor, &EventMonitor::swapScrollDirectionChanged);
    // Values between two slider positions: a write back would round them.
    monitor.setMouseSpeed(1.2345, false);
    monitor.setScrollSpeedVertical(2.2222, false);
    monitor.setSwapScrollDirection(true, false);
    turn();
    EXPECT_EQ(speedChanges.count(), 1);
    EXPECT_EQ(verticalChanges.count(), 1);
    EXPECT_EQ(swapChanges.count(), 1);
    EXPECT_EQ(monitor.mouseSpeed(), 1.2345);
    EXPECT_EQ(monitor.scrollSpeedVertical(), 2.2222);
    EXPECT_EQ(slider(view, "mouseSpeed")->value(), 1235);
    EXPECT_EQ(valueText(view, "mouseSpeed")->text(), QStringLiteral("1.2x"));
    EXPECT_EQ(valueText(view, "verticalScroll")->text(), QStringLiteral("2.2x"));
    EXPECT_TRUE(toggle(view, "swapScrollToggle")->isChecked());
    EXPECT_FALSE(view.state().hasPendingMouseSpeedRevert());
}

// --- The revert of an unsaved pointer speed ---

TEST_F(SensitivityControlsTest, RevertStateMachine)
{
    struct Case {
        const char* what;
        // After the speed was dragged from the confirmed 1.0 to 1.6.
        std::function<void(SettingsView&)> then;
        bool pendingAfter;
        double speedAtTheEnd;
        bool stored;
    };
    const Case cases[] = {
        {"left alone, it fires", [](SettingsView&) {}, true, 1.0, false},
        {"Save keeps it",
         [this](SettingsView& view) { click(view.findChild<QPushButton*>(QStringLiteral("saveButton"))); },
         false, 1.6, true},
        {"hiding the window cancels it", [](SettingsView& view) { view.hide(); }, false, 1.6, false},
        {"back within 0.0001 cancels it", [](SettingsView& view) { drag(slider(view, "mouseSpeed"), 1.0); }, false, 1.0,
         false},
        {"a later change restarts it",
         [this](SettingsView& view) {
             advance(4.0);
             drag(slider(view, "mouseSpeed"), 1.3);
             advance(4.0);
             EXPECT_DOUBLE_EQ(monitor.mouseSpeed(), 1.3) << "five seconds after the last change, not the first";
         },
         true, 1.0, false},
        {"switching the advanced engine off does not cancel it",
         [this](SettingsView& view) { click(toggle(view, "advancedSpeedToggle")); }, true, 1.0, false},
        {"other controls leave it alone",
         [this](SettingsView& view) {
             drag(slider(view, "verticalScroll"), 2.0);
             drag(slider(view, "acceleration"), 0.3);
             click(toggle(view, "swapScrollToggle"));
         },
         true, 1.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        monitor.setMouseSpeed(1.0, false);
        monitor.setAdvancedMouseSpeedEnabled(true, false);
        temp.defaults().remove(SettingsTable::storedName(SettingKey::trackballMouseSpeed));
        SettingsView& view = openScroll();
        drag(slider(view, "mouseSpeed"), 1.6);
        EXPECT_DOUBLE_EQ(monitor.mouseSpeed(), 1.6);
        EXPECT_TRUE(view.state().hasPendingMouseSpeedRevert());
        c.then(view);
        EXPECT_EQ(view.state().hasPendingMouseSpeedRevert(), c.pendingAfter);
        advance(5.0);
        EXPECT_DOUBLE_EQ(monitor.mouseSpeed(), c.speedAtTheEnd);
        EXPECT_FALSE(view.state().hasPendingMouseSpeedRevert());
        EXPECT_EQ(temp.contains(SettingKey::trackballMouseSpeed), c.stored);
        if (view.isVisible()) {
            EXPECT_EQ(slider(view, "mouseSpeed")->value(), qRound(c.speedAtTheEnd * 1000)) << "the slider follows";
        }
        view.hide();
        views.clear();
        turn();
    }
}

TEST_F(SensitivityControlsTest, ASpeedChangeInOneWindowSchedulesNoRevertInTheOther)
{
    SettingsView& first = openScroll();
    SettingsView& second = openScroll();
    drag(slider(first, "mouseSpeed"), 1.6);
    turn();
    EXPECT_TRUE(first.state().hasPendingMouseSpeedRevert());
    EXPECT_FALSE(second.state().hasPendingMouseSpeedRevert());
    EXPECT_EQ(slider(second, "mouseSpeed")->value(), 1600) << "the other window shows it";
    EXPECT_EQ(valueText(second, "mouseSpeed")->text(), QStringLiteral("1.6x"));

    // The revert firing in one window is a change from elsewhere for the other.
    advance(5.0);
    EXPECT_DOUBLE_EQ(monitor.mouseSpeed(), 1.0);
    EXPECT_FALSE(first.state().hasPendingMouseSpeedRevert());
    EXPECT_FALSE(second.state().hasPendingMouseSpeedRevert());
    EXPECT_EQ(slider(second, "mouseSpeed")->value(), 1000);
}
