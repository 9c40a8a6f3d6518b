#include "Core/SyntheticInput/SystemHotKeys.h"
#include "Platform/InputEvent.h"

#include "support/MapperFixture.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

// A GNOME session whose settings hold no key-binding schemas: the gestures take the common
// defaults. A binary of its own because GIO looks its schemas up once per process.

using namespace MapperTesting;
namespace Flags = Platform::EventFlags;

namespace {

class DesktopShortcutsWithoutGnome : public MapperFixture {
protected:
    // Before anything asks GIO for its schemas: no folder it searches holds any.
    static void SetUpTestSuite()
    {
        s_dataDirs = new QTemporaryDir;
        qputenv("XDG_DATA_DIRS", s_dataDirs->path().toLocal8Bit());
        qputenv("XDG_DATA_HOME", s_dataDirs->path().toLocal8Bit());
        qunsetenv("GSETTINGS_SCHEMA_DIR");
        qputenv("GSETTINGS_BACKEND", "memory");
        qputenv("XDG_CURRENT_DESKTOP", "GNOME");
    }
    static void TearDownTestSuite()
    {
        qunsetenv("XDG_CURRENT_DESKTOP");
        delete s_dataDirs;
    }

    static inline QTemporaryDir* s_dataDirs = nullptr;
};

TEST_F(DesktopShortcutsWithoutGnome, TheGesturesTakeTheCommonDefaults)
{
    struct Case {
        int id;
        std::optional<SystemHotKey> expected;
    };
    const Case cases[] = {
        {79, SystemHotKey{123, Flags::command | Flags::option}},
        {81, SystemHotKey{124, Flags::command | Flags::option}},
        {36, SystemHotKey{2, Flags::control}},
        {32, SystemHotKey{59, 0}},
        {160, std::nullopt},
        {80, std::nullopt},
        {82, std::nullopt},
        {33, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(SystemHotKeys::resolveSystemHotKey(c.id), c.expected);
    }
}

TEST_F(DesktopShortcutsWithoutGnome, ADesktopMovePostsOneControlAltArrowAndNoFallback)
{
    for (const auto& [action, arrow] : {std::pair{ButtonAction::moveDesktopLeft, 123}, std::pair{ButtonAction::moveDesktopRight, 124}}) {
        SCOPED_TRACE(arrow);
        resetPlatform();
        mapButton3(action);
        EXPECT_TRUE(press(3));
        EXPECT_EQ(describeAll(posts(), false),
                  keystroke(Flags::command | Flags::option | Flags::numericPad,
                            QStringLiteral("58↓ 61↓ 55↓ 54↓ %1↓ %1↑ 54↑ 55↑ 61↑ 58↑").arg(arrow)));
        EXPECT_TRUE(Platform::ScriptRunner::Simulation::scripts().isEmpty());
    }
}

} // namespace
