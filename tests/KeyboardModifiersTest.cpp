#include "Platform/InputEvent.h"
#include "Platform/Linux/Input/KeyboardWatch.h"

#include <linux/input-event-codes.h>

#include <gtest/gtest.h>

using namespace Platform;
using Platform::Input::keyOfModifierFlag;
using Platform::Input::modifierFlagOfKey;

// The keyboard's modifier keys in the program's flags: Ctrl is command and Super is control,
// so a shortcut recorded with ⌘ is held with Ctrl. Both sides of a key count alike.
TEST(KeyboardModifiers, EachModifierKeyHasItsFlagAndNoOtherKeyHasOne)
{
    struct Case {
        quint16 code;
        quint64 flag;
    };
    const Case cases[] = {
        {KEY_LEFTSHIFT, EventFlags::shift},   {KEY_RIGHTSHIFT, EventFlags::shift},
        {KEY_LEFTCTRL, EventFlags::command},  {KEY_RIGHTCTRL, EventFlags::command},
        {KEY_LEFTMETA, EventFlags::control},  {KEY_RIGHTMETA, EventFlags::control},
        {KEY_LEFTALT, EventFlags::option},    {KEY_RIGHTALT, EventFlags::option},
        {KEY_CAPSLOCK, 0}, {KEY_A, 0}, {KEY_FN, 0}, {KEY_COMPOSE, 0}, {KEY_RESERVED, 0}, {BTN_LEFT, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(modifierFlagOfKey(c.code), c.flag) << c.code;
}

// Posting a flag presses the left key of its modifier; flags without a key post none.
TEST(KeyboardModifiers, EachPostedFlagHasTheLeftKeyOfItsModifier)
{
    struct Case {
        quint64 flag;
        quint16 code;
    };
    const Case cases[] = {
        {EventFlags::shift, KEY_LEFTSHIFT},  {EventFlags::command, KEY_LEFTCTRL},
        {EventFlags::control, KEY_LEFTMETA}, {EventFlags::option, KEY_LEFTALT},
        {EventFlags::alphaShift, 0},         {EventFlags::numericPad, 0},
        {EventFlags::secondaryFn, 0},        {0, 0},
        {EventFlags::shift | EventFlags::command, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(keyOfModifierFlag(c.flag), c.code) << std::hex << c.flag;
        if (c.code != 0) {
            EXPECT_EQ(modifierFlagOfKey(keyOfModifierFlag(c.flag)), c.flag) << "the key posts its own flag back";
        }
    }
}
