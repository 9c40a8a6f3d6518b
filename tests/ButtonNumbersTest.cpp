#include "Core/Model/ButtonNumbers.h"

#include <gtest/gtest.h>

#include <limits>

TEST(ButtonNumbers, TheClassesOfEachNumber)
{
    constexpr qint64 lowest = std::numeric_limits<qint64>::min();
    constexpr qint64 highest = std::numeric_limits<qint64>::max();
    struct Case {
        qint64 number;
        bool nonRemappable, other, scroll, up, down, removable;
    };
    const Case cases[] = {
        {0, true, false, false, false, false, false},
        {1, true, false, false, false, false, false},
        {2, false, true, false, false, false, true},
        {7, false, true, false, false, false, true},
        {highest, false, true, false, false, false, true},
        {-1, false, false, false, false, false, false},
        {-99, false, false, false, false, false, false},
        {ButtonNumbers::scrollUp, false, false, true, true, false, true},
        {ButtonNumbers::scrollDown, false, false, true, false, true, true},
        {-102, false, false, true, true, false, true},
        {lowest, false, false, true, true, false, true},
        {lowest + 1, false, false, true, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(ButtonNumbers::isNonRemappable(c.number), c.nonRemappable);
        EXPECT_EQ(ButtonNumbers::isOther(c.number), c.other);
        EXPECT_EQ(ButtonNumbers::isScrollVirtual(c.number), c.scroll);
        EXPECT_EQ(ButtonNumbers::isScrollUpVirtual(c.number), c.up);
        EXPECT_EQ(ButtonNumbers::isScrollDownVirtual(c.number), c.down);
        EXPECT_EQ(ButtonNumbers::isRemovable(c.number), c.removable);
    }
    EXPECT_EQ(ButtonNumbers::scrollUp, -100);
    EXPECT_EQ(ButtonNumbers::scrollDown, -101);
}
