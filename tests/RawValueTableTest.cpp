#include "Utilities/RawValueTable.h"

#include <gtest/gtest.h>

namespace {

enum class Shade { plain, accented, spaced };

constexpr auto shades = makeRawValueTable<Shade>({
    {Shade::plain, u"Plain"},
    {Shade::accented, u"Acentuación"},
    {Shade::spaced, u"Volumen +"},
});

enum class Level { low, high };
constexpr auto levels = makeRawValueTable<Level, int>({{Level::low, 10}, {Level::high, 20}});

// Made at compile time, and readable there.
static_assert(shades.size() == 3);
static_assert(shades.fromRawValue(u"Volumen +") == Shade::spaced);
static_assert(!shades.fromRawValue(u"Volumen+"));
static_assert(levels.rawValue(Level::high) == 20);

} // namespace

TEST(RawValueTable, EveryCaseRoundTripsThroughItsRawValue)
{
    EXPECT_EQ(shades.allCases(), (std::array{Shade::plain, Shade::accented, Shade::spaced}));
    for (Shade shade : shades.allCases()) {
        EXPECT_EQ(shades.fromRawValue(shades.text(shade)), shade);
        EXPECT_EQ(shades.fromRawValue(shades.rawValue(shade)), shade);
    }
    EXPECT_EQ(shades.text(Shade::accented), QString::fromUtf8("Acentuación"));
    EXPECT_EQ(levels.fromRawValue(10), Level::low);
    EXPECT_EQ(levels.fromRawValue(20), Level::high);
}

TEST(RawValueTable, OnlyTheExactRawValueIsRead)
{
    struct Case {
        const char* text; // UTF-8
        std::optional<Shade> expected;
    };
    const Case cases[] = {
        {"Plain", Shade::plain},
        {"plain", std::nullopt},
        {" Plain", std::nullopt},
        {"Plain ", std::nullopt},
        {"Plai", std::nullopt},
        {"Plains", std::nullopt},
        {"", std::nullopt},
        {"Acentuación", Shade::accented},
        {"Acentuacio\xCC\x81n", std::nullopt}, // the accent as a combining mark
        {"Volumen +", Shade::spaced},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shades.fromRawValue(QString::fromUtf8(c.text)), c.expected) << c.text;
    EXPECT_EQ(levels.fromRawValue(15), std::nullopt);
}

// A text handed out is the literal itself: reading a raw value costs no copy.
TEST(RawValueTable, TextsShareTheirLiteral)
{
    const QString text = shades.text(Shade::plain);
    EXPECT_EQ(text.constData(), reinterpret_cast<const QChar*>(shades.rawValue(Shade::plain).utf16()));
}
