#include "Platform/CapsLockState.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

// The desktop half of the Caps Lock state, over LED folders made for each case; this binary
// links it instead of the simulated one.
TEST(CapsLockLed, OnWhenAnyKeyboardsCapsLockLedIsLit)
{
    struct Case {
        const char* name;
        std::vector<std::pair<QString, QByteArray>> leds; // folder, brightness
        bool on;
    };
    const std::vector<Case> cases = {
        {"no LEDs", {}, false},
        {"lit", {{"input3::capslock", "1\n"}}, true},
        {"dark", {{"input3::capslock", "0\n"}}, false},
        {"only Num Lock lit", {{"input3::numlock", "1\n"}, {"input3::capslock", "0\n"}}, false},
        {"second keyboard lit", {{"input3::capslock", "0\n"}, {"input9::capslock", "255\n"}}, true},
        {"unreadable value", {{"input3::capslock", "x\n"}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir root;
        for (const auto& [folder, brightness] : c.leds) {
            ASSERT_TRUE(QDir(root.path()).mkpath(folder));
            QFile file(root.filePath(folder + QStringLiteral("/brightness")));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(brightness);
        }
        EXPECT_EQ(Platform::CapsLockState(root.path()).isOn(), c.on);
    }
    EXPECT_FALSE(Platform::CapsLockState(QStringLiteral("/nonexistent")).isOn());
}
