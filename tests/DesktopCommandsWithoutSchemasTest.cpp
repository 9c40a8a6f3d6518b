#include "Platform/InputEvent.h"

#include "support/MapperFixture.h"
#include "support/PrivateSchemaFolder.h"

#include <gtest/gtest.h>

// A GNOME session whose settings hold neither GNOME's nor the input method's schemas, without
// a system bus: the commands take the common defaults, and the lock its fallback at once. A
// binary of its own because GIO looks its schemas up, and Qt connects to the system bus, once
// per process.

using namespace MapperTesting;
namespace Flags = Platform::EventFlags;

namespace {

class DesktopCommandsWithoutSchemas : public MapperFixture {
protected:
    static void SetUpTestSuite()
    {
        s_schemas = new PrivateSchemaFolder;
        qputenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/quillmarsh-test-system-bus");
        qputenv("XDG_CURRENT_DESKTOP", "GNOME");
    }
    static void TearDownTestSuite()
    {
        qunsetenv("XDG_CURRENT_DESKTOP");
        delete s_schemas;
    }

    static inline PrivateSchemaFolder* s_schemas = nullptr;
};

TEST_F(DesktopCommandsWithoutSchemas, TheCommandsTakeTheCommonDefaults)
{
    struct Case {
        ButtonAction action;
        QStringList expected;
    };
    const Case cases[] = {
        {ButtonAction::screenshotArea, keystroke(0, QStringLiteral("108↓ 108↑"))},
        {ButtonAction::screenshotFull, keystroke(Flags::shift, QStringLiteral("56↓ 60↓ 108↓ 108↑ 60↑ 56↑"))},
        {ButtonAction::screenshotTool, keystroke(Flags::option, QStringLiteral("58↓ 61↓ 108↓ 108↑ 61↑ 58↑"))},
        {ButtonAction::emojiPanel, keystroke(Flags::control, QStringLiteral("59↓ 62↓ 47↓ 47↑ 62↑ 59↑"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.action));
        resetPlatform();
        mapButton3(c.action);
        EXPECT_TRUE(press(3));
        EXPECT_EQ(describeAll(posts(), false), c.expected);
    }
}

TEST_F(DesktopCommandsWithoutSchemas, WithoutASystemBusTheLockPostsItsBindingAtOnceAndSaysWhy)
{
    mapButton3(ButtonAction::lockWorkstation);
    EXPECT_TRUE(press(3));
    EXPECT_EQ(describeAll(posts(), false),
              keystroke(Flags::command | Flags::option, QStringLiteral("58↓ 61↓ 55↓ 54↓ 37↓ 37↑ 54↑ 55↑ 61↑ 58↑")));
    EXPECT_TRUE(log.contains(QStringLiteral("No se pudo bloquear la sesión con logind (sin bus del sistema)")));
}

} // namespace
