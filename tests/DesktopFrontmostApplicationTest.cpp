#include "Platform/FrontmostApplication.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

// The desktop half asks the X server for its active window. Without one (here Qt's offscreen
// platform, as under Wayland) nothing tells it another program's window: it answers none, and
// asks nothing it cannot reach.
TEST(DesktopFrontmostApplication, WithoutAnXServerThereIsNone)
{
    ASSERT_NE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Platform::FrontmostApplication::current(), std::nullopt) << i;
}
