#include "UI/ButtonsTab/ButtonsTabRules.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <limits>

using namespace ButtonsTabRules;

namespace {

constexpr qint64 lowest = std::numeric_limits<qint64>::min();
constexpr qint64 highest = std::numeric_limits<qint64>::max();

MouseEventInfo eventOf(qint64 button) { return MouseEventInfo{QStringLiteral("otherMouseDown"), button}; }

QList<ButtonMapping> mappingsOf(std::initializer_list<qint64> numbers)
{
    QList<ButtonMapping> mappings;
    for (qint64 number : numbers)
        mappings.append(ButtonMapping{.buttonNumber = number});
    return mappings;
}

} // namespace

TEST(ButtonsTabRules, NothingIsLitBeforeTheFirstEvent)
{
    for (qint64 number : {qint64(0), qint64(1), qint64(3), qint64(-1), qint64(-100), qint64(-101), lowest})
        EXPECT_FALSE(isMappingActive(number, std::nullopt)) << number;
}

TEST(ButtonsTabRules, ActivityRule)
{
    struct Case {
        qint64 mapping;
        qint64 event;
        bool lit;
    };
    const Case cases[] = {
        {0, 0, true},
        {0, 2, false},
        {2, 2, true},
        {3, 4, false},
        // A scroll step passed on is recorded as -1: no scroll pill lights, a stray -1 does.
        {-100, -1, false},
        {-101, -1, false},
        {-1, -1, true},
        {-5, -1, false},
        {-5, -5, true},
        {-99, -99, true},
        // Scroll mappings light for their direction, whatever the magnitude.
        {-100, -100, true},
        {-100, -102, true},
        {-102, -100, true},
        {-100, -101, false},
        {-101, -101, true},
        {-101, -103, true},
        {-103, -100, false},
        {lowest, -100, true},
        {lowest + 1, -101, true},
        {lowest, lowest + 1, false},
        // A number above -100 never matches a scroll event of another number.
        {-99, -100, false},
        {0, -100, false},
        {highest, highest, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isMappingActive(c.mapping, eventOf(c.event)), c.lit) << c.mapping << " after " << c.event;
}

TEST(ButtonsTabRules, PillsForButtonsAndScrollMappingsOnly)
{
    const std::pair<qint64, bool> cases[] = {{0, true},     {1, true},     {2, true},      {highest, true},
                                             {-1, false},   {-5, false},   {-99, false},   {-100, true},
                                             {-101, true},  {lowest, true}};
    for (const auto& [number, shown] : cases)
        EXPECT_EQ(showsPill(number), shown) << number;
}

TEST(ButtonsTabRules, PillTexts)
{
    struct Case {
        qint64 number;
        const char* label;
        const char* text;
    };
    const Case cases[] = {
        {0, "Click Izquierdo", "B0"},
        {3, "Botón extra 2", "B3"},
        {-5, "Viejo", "B-5"},
        {-100, "Scroll Up 1", "Scroll Up 1"},
        {-101, "Scroll Down 1", "Scroll Down 1"},
        // Scroll labels as stored, even when they are blank or hold markup.
        {-102, "", ""},
        {-103, "<b>x</b>", "<b>x</b>"},
    };
    for (const Case& c : cases) {
        const ButtonMapping mapping{.buttonNumber = c.number, .buttonLabel = QString::fromUtf8(c.label)};
        EXPECT_EQ(activityLabel(mapping), QString::fromUtf8(c.text)) << c.number;
    }
}

TEST(ButtonsTabRules, NextExtraButtonNumber)
{
    QList<ButtonMapping> full;
    for (qint64 number = 2; number <= 32; ++number)
        full.append(ButtonMapping{.buttonNumber = number});
    auto plus = [&full](std::initializer_list<qint64> numbers) { return full + mappingsOf(numbers); };

    struct Case {
        const char* what;
        QList<ButtonMapping> mappings;
        std::optional<qint64> next;
    };
    const Case cases[] = {
        {"no mappings", {}, 2},
        {"left and right only", mappingsOf({0, 1}), 2},
        {"lowest free from 2 up", mappingsOf({0, 1, 2, 3, 5}), 4},
        {"scroll numbers take nothing", mappingsOf({-100, -101, 2}), 3},
        {"a number twice", mappingsOf({2, 2, 3}), 4},
        {"2 to 32 taken", full, 33},
        {"2 to 32 taken, largest 40", plus({40}), 41},
        {"2 to 32 taken, scroll below", plus({-100, lowest}), 33},
        {"largest one below the end", plus({highest - 1}), highest},
        {"largest at the end: refused", plus({highest}), std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(nextAutoButtonNumber(c.mappings), c.next) << c.what;
}

TEST(ButtonsTabRules, ValueTextsUseAPointInEveryLanguage)
{
    // A locale that writes a decimal comma changes nothing.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    const std::pair<double, const char*> speeds[] = {
        {1.0, "1.0x"}, {1.5, "1.5x"}, {0.2, "0.2x"}, {3.0, "3.0x"}, {1.04, "1.0x"}, {1.06, "1.1x"}, {2.0, "2.0x"},
    };
    for (const auto& [value, text] : speeds)
        EXPECT_EQ(speedText(value), QString::fromLatin1(text)) << value;

    const std::pair<double, const char*> fractions[] = {
        {0.6, "60%"}, {0.0, "0%"}, {1.0, "100%"}, {0.126, "13%"}, {0.574, "57%"},
    };
    for (const auto& [value, text] : fractions)
        EXPECT_EQ(percentText(value), QString::fromLatin1(text)) << value;
    QLocale::setDefault(before);
}

TEST(ButtonsTabRules, SliderPositionsMapToValuesOneToOne)
{
    const std::pair<double, int> cases[] = {
        {0.0, 0}, {0.2, 200}, {0.5, 500}, {0.6, 600}, {1.0, 1000}, {1.6, 1600}, {2.0, 2000}, {3.0, 3000}, {1.2345, 1235},
    };
    for (const auto& [value, position] : cases)
        EXPECT_EQ(sliderPosition(value), position) << value;
    // A position read back is the value a user sees and the revert compares.
    for (int position : {0, 200, 500, 600, 1000, 1600, 2000, 3000})
        EXPECT_EQ(sliderPosition(sliderValue(position)), position);
    EXPECT_DOUBLE_EQ(sliderValue(1600), 1.6);
    EXPECT_DOUBLE_EQ(sliderValue(1000), 1.0);
}
