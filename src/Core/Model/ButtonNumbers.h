#pragma once

#include <QtGlobal>

// The classes of button numbers a mapping may carry: the two native buttons, whose primary
// function is always their own click, and the scroll pseudo-buttons, -100 and below, an even
// magnitude scrolling up and an odd one down. Pure functions, shared by the store and the mapper.
namespace ButtonNumbers {

inline constexpr qint64 nonRemappableLeft = 0;
inline constexpr qint64 nonRemappableRight = 1;

constexpr bool isNonRemappable(qint64 buttonNumber)
{
    return buttonNumber == nonRemappableLeft || buttonNumber == nonRemappableRight;
}

constexpr bool isScrollVirtual(qint64 buttonNumber) { return buttonNumber <= -100; }

// The parity of n is the parity of its magnitude; testing n itself never negates it, so the
// smallest 64-bit number cannot overflow here.
constexpr bool isScrollUpVirtual(qint64 buttonNumber) { return isScrollVirtual(buttonNumber) && buttonNumber % 2 == 0; }
constexpr bool isScrollDownVirtual(qint64 buttonNumber) { return isScrollVirtual(buttonNumber) && buttonNumber % 2 != 0; }

} // namespace ButtonNumbers
