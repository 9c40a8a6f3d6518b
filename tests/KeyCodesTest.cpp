#include "Platform/KeyCodes.h"

#include <QKeyEvent>

#include <gtest/gtest.h>

#include <set>

using namespace Platform;

TEST(KeyCodes, EvdevCodesGiveThePositionalVirtualCodesAndBack)
{
    struct Case {
        quint16 evdev;
        quint16 virtualCode;
    };
    const Case cases[] = {
        {30, 0},    // A
        {31, 1},    // S
        {44, 6},    // Z
        {16, 12},   // Q
        {2, 18},    // 1
        {11, 29},   // 0
        {28, 36},   // Return
        {15, 48},   // Tab
        {57, 49},   // Space
        {14, 51},   // Backspace
        {1, 53},    // Escape
        {105, 123}, // left
        {106, 124}, // right
        {108, 125}, // down
        {103, 126}, // up
        {29, 55},   // left Ctrl: the command key
        {97, 54},   // right Ctrl
        {125, 59},  // left Super: the control key
        {56, 58},   // left Alt: the option key
        {42, 56},   // left Shift
        {58, 57},   // Caps Lock
        {59, 122},  // F1
        {88, 111},  // F12
        {183, 105}, // F13
        {99, 108},  // Print, which keeps F13's code free
        {111, 117}, // Delete
        {96, 76},   // keypad Enter
        {82, 82},   // keypad 0
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KeyCodes::fromEvdev(c.evdev), c.virtualCode) << c.evdev;
        EXPECT_EQ(KeyCodes::toEvdev(c.virtualCode), c.evdev) << c.virtualCode;
    }
    EXPECT_EQ(KeyCodes::fromEvdev(0), std::nullopt);
    EXPECT_EQ(KeyCodes::fromEvdev(0x2ff), std::nullopt);
    EXPECT_EQ(KeyCodes::toEvdev(0xffff), std::nullopt);
}

TEST(KeyCodes, EveryVirtualCodeWithAnEvdevCodeComesBackFromIt)
{
    std::set<quint16> evdevSeen;
    for (int code = 0; code < 256; ++code) {
        const auto evdev = KeyCodes::toEvdev(static_cast<quint16>(code));
        if (!evdev)
            continue;
        EXPECT_TRUE(evdevSeen.insert(*evdev).second) << "evdev " << *evdev << " named twice";
        EXPECT_EQ(KeyCodes::fromEvdev(*evdev), code) << code;
    }
    EXPECT_GT(evdevSeen.size(), 100u);
}

TEST(KeyCodes, QtKeysGiveTheKeyTheyAreTypedWithOnAUsLayout)
{
    struct Case {
        int qtKey;
        std::optional<quint16> virtualCode;
    };
    const Case cases[] = {
        {Qt::Key_A, 0},          {Qt::Key_K, 40},         {Qt::Key_C, 8},         {Qt::Key_1, 18},
        {Qt::Key_Exclam, 18},    {Qt::Key_Question, 44},  {Qt::Key_Return, 36},   {Qt::Key_Enter, 76},
        {Qt::Key_Backspace, 51}, {Qt::Key_Escape, 53},    {Qt::Key_Space, 49},    {Qt::Key_Tab, 48},
        {Qt::Key_Backtab, 48},   {Qt::Key_Left, 123},     {Qt::Key_Up, 126},      {Qt::Key_F5, 96},
        {Qt::Key_Control, 55},   {Qt::Key_Meta, 59},      {Qt::Key_Super_L, 59},  {Qt::Key_Alt, 58},
        {Qt::Key_Print, 108},    {Qt::Key_unknown, std::nullopt}, {0, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KeyCodes::fromQtKey(c.qtKey), c.virtualCode) << std::hex << c.qtKey;
}

TEST(KeyCodes, AKeyEventIsReadByItsPositionWhenItHasANativeScanCode)
{
    // On a French layout the key at the place of A types Q: the code names the place.
    const QKeyEvent french(QEvent::KeyPress, Qt::Key_Q, Qt::NoModifier, 30 + 8, 0, 0, QStringLiteral("q"));
    EXPECT_EQ(KeyCodes::fromKeyEvent(french), 0);
    // No native code (offscreen, synthetic): the Qt key decides.
    const QKeyEvent synthetic(QEvent::KeyPress, Qt::Key_Q, Qt::NoModifier, QStringLiteral("q"));
    EXPECT_EQ(KeyCodes::fromKeyEvent(synthetic), 12);
    // A native code the table lacks falls back to the Qt key as well.
    const QKeyEvent unknownNative(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, 0x2f0, 0, 0);
    EXPECT_EQ(KeyCodes::fromKeyEvent(unknownNative), 53);
}
