#pragma once

#include <QtGlobal>

// The classes of button numbers a mapping may carry: the two native buttons, whose primary
// function is always their own click; the other buttons, 2 (the middle one) and up; and the
// scroll pseudo-buttons, -100 and below, an even magnitude scrolling up and an odd one down.
// The numbers from -99 to -1 belong to no class. Pure functions, shared by the store, the
// event filter and the mapper.
namespace ButtonNumbers {

inline constexpr qint64 nonRemappableLeft = 0;
inline constexpr qint64 nonRemappableRight = 1;
inline constexpr qint64 firstOther = 2;
// What a wheel step up or down comes as; the store numbers further scroll mappings below them.
inline constexpr qint64 scrollUp = -100;
inline constexpr qint64 scrollDown = -101;

constexpr bool isNonRemappable(qint64 buttonNumber)
{
    return buttonNumber == nonRemappableLeft || buttonNumber == nonRemappableRight;
}

constexpr bool isOther(qint64 buttonNumber) { return buttonNumber >= firstOther; }

constexpr bool isScrollVirtual(qint64 buttonNumber) { return buttonNumber <= scrollUp; }

// The parity of n is the parity of its magnitude; testing n itself never negates it, so the
// smallest 64-bit number cannot overflow here.
constexpr bool isScrollUpVirtual(qint64 buttonNumber) { return isScrollVirtual(buttonNumber) && buttonNumber % 2 == 0; }
constexpr bool isScrollDownVirtual(qint64 buttonNumber) { return isScrollVirtual(buttonNumber) && buttonNumber % 2 != 0; }

// The mappings a user may remove: other buttons and scroll pseudo-buttons.
constexpr bool isRemovable(qint64 buttonNumber) { return isOther(buttonNumber) || isScrollVirtual(buttonNumber); }

} // namespace ButtonNumbers
