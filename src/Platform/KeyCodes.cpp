#include "Platform/KeyCodes.h"

#include <QKeyEvent>

#include <array>

namespace Platform::KeyCodes {
namespace {

// One row per key: its virtual code, its evdev code and its Qt key on a US layout (0 where
// Qt names it by position alone, as for the modifiers' right-hand keys).
struct Key {
    quint16 virtualCode;
    quint16 evdev;
    int qt;
};

constexpr std::array kKeys{
    // Letters.
    Key{0, 30, Qt::Key_A}, Key{1, 31, Qt::Key_S}, Key{2, 32, Qt::Key_D}, Key{3, 33, Qt::Key_F},
    Key{4, 35, Qt::Key_H}, Key{5, 34, Qt::Key_G}, Key{6, 44, Qt::Key_Z}, Key{7, 45, Qt::Key_X},
    Key{8, 46, Qt::Key_C}, Key{9, 47, Qt::Key_V}, Key{11, 48, Qt::Key_B}, Key{12, 16, Qt::Key_Q},
    Key{13, 17, Qt::Key_W}, Key{14, 18, Qt::Key_E}, Key{15, 19, Qt::Key_R}, Key{16, 21, Qt::Key_Y},
    Key{17, 20, Qt::Key_T}, Key{31, 24, Qt::Key_O}, Key{32, 22, Qt::Key_U}, Key{34, 23, Qt::Key_I},
    Key{35, 25, Qt::Key_P}, Key{37, 38, Qt::Key_L}, Key{38, 36, Qt::Key_J}, Key{40, 37, Qt::Key_K},
    Key{45, 49, Qt::Key_N}, Key{46, 50, Qt::Key_M},
    // Digits.
    Key{18, 2, Qt::Key_1}, Key{19, 3, Qt::Key_2}, Key{20, 4, Qt::Key_3}, Key{21, 5, Qt::Key_4},
    Key{23, 6, Qt::Key_5}, Key{22, 7, Qt::Key_6}, Key{26, 8, Qt::Key_7}, Key{28, 9, Qt::Key_8},
    Key{25, 10, Qt::Key_9}, Key{29, 11, Qt::Key_0},
    // Punctuation.
    Key{24, 13, Qt::Key_Equal}, Key{27, 12, Qt::Key_Minus}, Key{30, 27, Qt::Key_BracketRight},
    Key{33, 26, Qt::Key_BracketLeft}, Key{39, 40, Qt::Key_Apostrophe}, Key{41, 39, Qt::Key_Semicolon},
    Key{42, 43, Qt::Key_Backslash}, Key{43, 51, Qt::Key_Comma}, Key{44, 53, Qt::Key_Slash},
    Key{47, 52, Qt::Key_Period}, Key{50, 41, Qt::Key_QuoteLeft}, Key{10, 86, Qt::Key_section},
    // Editing and whitespace.
    Key{36, 28, Qt::Key_Return}, Key{48, 15, Qt::Key_Tab}, Key{49, 57, Qt::Key_Space},
    Key{51, 14, Qt::Key_Backspace}, Key{53, 1, Qt::Key_Escape}, Key{117, 111, Qt::Key_Delete},
    Key{114, 110, Qt::Key_Insert}, Key{115, 102, Qt::Key_Home}, Key{119, 107, Qt::Key_End},
    Key{116, 104, Qt::Key_PageUp}, Key{121, 109, Qt::Key_PageDown}, Key{110, 127, Qt::Key_Menu},
    // Arrows.
    Key{123, 105, Qt::Key_Left}, Key{124, 106, Qt::Key_Right}, Key{125, 108, Qt::Key_Down},
    Key{126, 103, Qt::Key_Up},
    // Modifiers: Ctrl is command, Super control, Alt option.
    Key{55, 29, Qt::Key_Control}, Key{54, 97, 0}, Key{56, 42, Qt::Key_Shift}, Key{60, 54, 0},
    Key{58, 56, Qt::Key_Alt}, Key{61, 100, Qt::Key_AltGr}, Key{59, 125, Qt::Key_Super_L},
    Key{62, 126, Qt::Key_Super_R}, Key{57, 58, Qt::Key_CapsLock},
    // Function keys.
    Key{122, 59, Qt::Key_F1}, Key{120, 60, Qt::Key_F2}, Key{99, 61, Qt::Key_F3}, Key{118, 62, Qt::Key_F4},
    Key{96, 63, Qt::Key_F5}, Key{97, 64, Qt::Key_F6}, Key{98, 65, Qt::Key_F7}, Key{100, 66, Qt::Key_F8},
    Key{101, 67, Qt::Key_F9}, Key{109, 68, Qt::Key_F10}, Key{103, 87, Qt::Key_F11}, Key{111, 88, Qt::Key_F12},
    Key{105, 183, Qt::Key_F13}, Key{107, 184, Qt::Key_F14}, Key{113, 185, Qt::Key_F15},
    Key{106, 186, Qt::Key_F16}, Key{64, 187, Qt::Key_F17}, Key{79, 188, Qt::Key_F18},
    Key{80, 189, Qt::Key_F19}, Key{90, 190, Qt::Key_F20}, Key{108, 99, Qt::Key_Print},
    // Keypad: Qt tells its keys apart by the keypad modifier only, so they map by evdev code.
    Key{65, 83, 0}, Key{67, 55, 0}, Key{69, 78, 0}, Key{71, 69, Qt::Key_NumLock}, Key{75, 98, 0},
    Key{76, 96, Qt::Key_Enter}, Key{78, 74, 0}, Key{81, 117, 0}, Key{82, 82, 0}, Key{83, 79, 0},
    Key{84, 80, 0}, Key{85, 81, 0}, Key{86, 75, 0}, Key{87, 76, 0}, Key{88, 77, 0}, Key{89, 71, 0},
    Key{91, 72, 0}, Key{92, 73, 0},
    // Media and Japanese keys.
    Key{72, 115, Qt::Key_VolumeUp}, Key{73, 114, Qt::Key_VolumeDown}, Key{74, 113, Qt::Key_VolumeMute},
    Key{93, 124, Qt::Key_yen}, Key{94, 89, 0}, Key{95, 95, 0}, Key{102, 94, Qt::Key_Muhenkan},
    Key{104, 92, Qt::Key_Henkan}, Key{114, 138, Qt::Key_Help},
};

// Qt names some keys by what they type with Shift held; on a US layout each sits on a key
// of the table.
struct Alias {
    int qt;
    int sameKeyAs;
};

constexpr std::array kShiftedAliases{
    Alias{Qt::Key_Exclam, Qt::Key_1}, Alias{Qt::Key_At, Qt::Key_2}, Alias{Qt::Key_NumberSign, Qt::Key_3},
    Alias{Qt::Key_Dollar, Qt::Key_4}, Alias{Qt::Key_Percent, Qt::Key_5}, Alias{Qt::Key_AsciiCircum, Qt::Key_6},
    Alias{Qt::Key_Ampersand, Qt::Key_7}, Alias{Qt::Key_Asterisk, Qt::Key_8}, Alias{Qt::Key_ParenLeft, Qt::Key_9},
    Alias{Qt::Key_ParenRight, Qt::Key_0}, Alias{Qt::Key_Underscore, Qt::Key_Minus}, Alias{Qt::Key_Plus, Qt::Key_Equal},
    Alias{Qt::Key_BraceLeft, Qt::Key_BracketLeft}, Alias{Qt::Key_BraceRight, Qt::Key_BracketRight},
    Alias{Qt::Key_Bar, Qt::Key_Backslash}, Alias{Qt::Key_Colon, Qt::Key_Semicolon},
    Alias{Qt::Key_QuoteDbl, Qt::Key_Apostrophe}, Alias{Qt::Key_Less, Qt::Key_Comma},
    Alias{Qt::Key_Greater, Qt::Key_Period}, Alias{Qt::Key_Question, Qt::Key_Slash},
    Alias{Qt::Key_AsciiTilde, Qt::Key_QuoteLeft}, Alias{Qt::Key_Backtab, Qt::Key_Tab},
    Alias{Qt::Key_Meta, Qt::Key_Super_L},
};

// X11 and Wayland key codes are evdev codes shifted by 8.
constexpr quint32 kNativeScanCodeOffset = 8;

} // namespace

std::optional<quint16> fromEvdev(quint16 evdevCode)
{
    for (const Key& key : kKeys)
        if (key.evdev == evdevCode)
            return key.virtualCode;
    return std::nullopt;
}

std::optional<quint16> toEvdev(quint16 virtualKeyCode)
{
    for (const Key& key : kKeys)
        if (key.virtualCode == virtualKeyCode)
            return key.evdev;
    return std::nullopt;
}

std::optional<quint16> fromQtKey(int qtKey)
{
    if (qtKey == 0)
        return std::nullopt;
    for (const Alias& alias : kShiftedAliases)
        if (alias.qt == qtKey) {
            qtKey = alias.sameKeyAs;
            break;
        }
    for (const Key& key : kKeys)
        if (key.qt == qtKey)
            return key.virtualCode;
    return std::nullopt;
}

std::optional<quint16> fromKeyEvent(const QKeyEvent& event)
{
    const quint32 native = event.nativeScanCode();
    if (native > kNativeScanCodeOffset && native - kNativeScanCodeOffset <= 0xFFFF)
        if (const auto code = fromEvdev(static_cast<quint16>(native - kNativeScanCodeOffset)))
            return code;
    return fromQtKey(event.key());
}

} // namespace Platform::KeyCodes
