#include "UI/Controls/ValueStepper.h"

#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <optional>

namespace {

UI::ValueStepper makeStepper()
{
    return UI::ValueStepper(1, 120, 1, [](double v) { return QString::asprintf("%lld min", static_cast<long long>(v)); });
}

enum class Press { minus, plus };

struct StepCase {
    double shown;
    Press press;
    // What the click asks for; none when the button is disabled there.
    std::optional<double> asked;
};

// A value keeps its fraction through a step, and no step leaves the range.
const StepCase kSteps[] = {
    {2.5, Press::plus, 3.5},   {2.5, Press::minus, 1.5}, {3, Press::plus, 4},      {1.5, Press::minus, 1},
    {119.5, Press::plus, 120}, {1, Press::minus, {}},    {120, Press::plus, {}},   {1, Press::plus, 2},
    {120, Press::minus, 119},  {0.5, Press::minus, {}},  {150, Press::plus, {}},   {150, Press::minus, 120},
};

TEST(ValueStepper, AStepAsksForTheValueOneStepAwayInsideTheRange)
{
    for (const StepCase& c : kSteps) {
        SCOPED_TRACE(testing::Message() << c.shown << (c.press == Press::plus ? " +" : " -"));
        UI::ValueStepper stepper = makeStepper();
        stepper.setValue(c.shown);
        QSignalSpy stepped(&stepper, &UI::ValueStepper::stepped);
        QToolButton* button = c.press == Press::plus ? stepper.incrementButton() : stepper.decrementButton();
        EXPECT_EQ(button->isEnabled(), c.asked.has_value());
        QTest::mouseClick(button, Qt::LeftButton);
        if (c.asked) {
            ASSERT_EQ(stepped.count(), 1);
            EXPECT_DOUBLE_EQ(stepped.at(0).at(0).toDouble(), *c.asked);
        } else {
            EXPECT_EQ(stepped.count(), 0);
        }
        // The stepper shows what it is given, not what it asked for.
        EXPECT_DOUBLE_EQ(stepper.value(), c.shown);
    }
}

TEST(ValueStepper, ShowingAValueNeverAsksForOne)
{
    UI::ValueStepper stepper = makeStepper();
    QSignalSpy stepped(&stepper, &UI::ValueStepper::stepped);
    stepper.setValue(2.5);
    stepper.setValue(200);
    stepper.refreshLabel();
    EXPECT_EQ(stepped.count(), 0);
    EXPECT_DOUBLE_EQ(stepper.value(), 200);
}

TEST(ValueStepper, TheLabelComesFromTheFormatterWithTheValueAsItIs)
{
    UI::ValueStepper stepper(1, 60, 1, [](double v) { return QString::number(v); });
    stepper.setValue(2.5);
    EXPECT_EQ(stepper.labelText(), QStringLiteral("2.5"));
}

} // namespace
