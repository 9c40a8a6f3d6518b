#include "Core/EventTap/PermissionsManager.h"
#include "Core/SyntheticInput/DesktopMover.h"

#include "support/DesktopMoveTrace.h"
#include "support/MapperFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

// The program's script runner: this desktop has no script host, so every script fails with a
// description and callers take their fallbacks. This binary links the runner's Linux half
// instead of the simulated one.

using namespace MapperTesting;
using Action = ButtonAction;

namespace {

class NoScriptHostTest : public MapperFixture {};

TEST_F(NoScriptHostTest, TheProbeReportsAutomationAsNotGranted)
{
    PermissionsManager permissions;
    log.clear();
    permissions.requestAutomationPermissionIfNeeded();
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].type, SystemLogType::Default);
    EXPECT_TRUE(log.entries()[0].line.endsWith(
        QStringLiteral("Automatización no concedida todavía: No hay ningún intérprete de scripts en este sistema")));
}

TEST_F(NoScriptHostTest, TheDesktopMoveWarnsWithTheRunnersDescription)
{
    mapButton3(Action::moveDesktopLeft);
    EXPECT_TRUE(press(3));
    EXPECT_EQ(log.count(QStringLiteral("AppleScript mover escritorio falló: No hay ningún intérprete de scripts en este sistema")), 1);
    EXPECT_TRUE(Platform::ScriptRunner::Simulation::scripts().isEmpty());
}

TEST_F(NoScriptHostTest, TheDesktopMoveWithoutHotKeyRunsTheWholeCascade)
{
    mapButton3(Action::moveDesktopRight);
    EXPECT_TRUE(press(3));

    const QStringList posted = describeAll(posts());
    EXPECT_TRUE(isInterleaving(posted, {workerPosts(true), controlKeystroke, controlOptionKeystroke}))
        << posted.join(QStringLiteral("\n")).toStdString();
    EXPECT_EQ(log.count(QStringLiteral("Intentando mover escritorio keyCode=124")), 1);
    EXPECT_EQ(log.count(QStringLiteral("AppleScript mover escritorio falló: {NSAppleScriptErrorNumber = -1743}")), 0);
    const std::vector<double> slept = Platform::Sleeper::Simulation::recordedPauses();
    EXPECT_NE(std::find(slept.begin(), slept.end(), 0.090), slept.end());
}

} // namespace
