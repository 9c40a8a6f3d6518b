#include "Core/EventTap/PermissionsManager.h"

#include "Platform/Simulated/SimulatedPlatform.h"

#include "support/LogCapture.h"
#include "support/SimulatedPlatformFixture.h"

#include <QSignalSpy>

#include <optional>

#include <gtest/gtest.h>

namespace Trust = Platform::AccessibilityTrust;
namespace Scripts = Platform::ScriptRunner;
namespace Workspace = Platform::Workspace;

namespace {

const QString granted = QStringLiteral("Accesibilidad: concedida ✅");
const QString denied = QStringLiteral("Accesibilidad: denegada ❌");

class PermissionsManagerTest : public ::testing::Test, protected FreshPlatform {
protected:
    LogCapture log;
};

TEST_F(PermissionsManagerTest, CreationReadsTheTrustAndLogsTheFirstReading)
{
    Trust::Simulation::setTrusted(false);
    PermissionsManager permissions;
    EXPECT_FALSE(permissions.accessibilityGranted());
    EXPECT_EQ(log.count(denied), 1);
    EXPECT_EQ(log.count(granted), 0);
}

TEST_F(PermissionsManagerTest, RefreshLogsOnlyTheFirstReadingAndEachChange)
{
    struct Step {
        bool trusted;
        int grantedLines;
        int deniedLines;
    };
    // The manager reads once on creation (trusted), then refreshes at every step.
    const Step steps[] = {
        {true, 1, 0},
        {true, 1, 0},
        {false, 1, 1},
        {false, 1, 1},
        {true, 2, 1},
    };
    PermissionsManager permissions;
    for (const Step& step : steps) {
        Trust::Simulation::setTrusted(step.trusted);
        permissions.refresh();
        EXPECT_EQ(permissions.accessibilityGranted(), step.trusted);
        EXPECT_EQ(log.count(granted), step.grantedLines);
        EXPECT_EQ(log.count(denied), step.deniedLines);
    }
}

// Where the system says why the process is not trusted, the denial carries that warning once:
// at the first reading, and again only after the trust came and went.
TEST_F(PermissionsManagerTest, ADenialWarnsOnceWithTheSystemsReason)
{
    const QString why = QStringLiteral("Sin acceso a la entrada real, no se reasigna nada: no existe /dev/uinput");
    struct Step {
        bool trusted;
        QString reason;
        int warnings;
    };
    // The first step is the reading at creation.
    const Step steps[] = {
        {false, why, 1},
        {false, why, 1},
        {false, QStringLiteral("otra razón"), 1},
        {true, QString(), 1},
        {false, why, 2},
        {true, QString(), 2},
        {false, QString(), 2},
    };
    std::optional<PermissionsManager> permissions;
    for (const Step& step : steps) {
        Trust::Simulation::setTrusted(step.trusted);
        Trust::Simulation::setUntrustedReason(step.reason);
        if (permissions)
            permissions->refresh();
        else
            permissions.emplace();
        int warnings = 0;
        for (const LogCapture::Entry& entry : log.entries())
            if (entry.type == SystemLogType::Default) {
                EXPECT_TRUE(entry.line.endsWith(why)) << entry.line.toStdString();
                ++warnings;
            }
        EXPECT_EQ(warnings, step.warnings);
    }
}

TEST_F(PermissionsManagerTest, EveryRefreshIsPublishedEvenWithoutAChange)
{
    PermissionsManager permissions;
    QSignalSpy spy(&permissions, &PermissionsManager::accessibilityGrantedChanged);
    permissions.refresh();
    permissions.refresh();
    ASSERT_EQ(spy.count(), 2);
    EXPECT_TRUE(spy.at(1).at(0).toBool());
}

TEST_F(PermissionsManagerTest, RequestWhileTrustedShowsNoPromptAndStoresTrue)
{
    PermissionsManager permissions;
    log.clear();
    permissions.requestIfNeeded();
    EXPECT_TRUE(permissions.accessibilityGranted());
    EXPECT_FALSE(Trust::Simulation::promptShown());
    EXPECT_EQ(log.count(QStringLiteral("Permiso solicitado. Resultado: true")), 1);
}

TEST_F(PermissionsManagerTest, RequestWhileUntrustedPromptsAndTheGrantShowsAtTheNextRefresh)
{
    Trust::Simulation::setTrusted(false);
    PermissionsManager permissions;
    permissions.requestIfNeeded();
    EXPECT_TRUE(Trust::Simulation::promptShown());
    EXPECT_FALSE(permissions.accessibilityGranted());
    EXPECT_EQ(log.count(QStringLiteral("Permiso solicitado. Resultado: false")), 1);

    // The request does not touch what was last logged: the grant logs as a change.
    Trust::Simulation::setTrusted(true);
    permissions.refresh();
    EXPECT_TRUE(permissions.accessibilityGranted());
    EXPECT_EQ(log.count(granted), 1);
    EXPECT_EQ(log.count(denied), 1);
}

TEST_F(PermissionsManagerTest, RequestDoesNotChangeWhatCountsAsLogged)
{
    // Trusted at creation (logged), untrusted at the request: the next untrusted refresh is
    // a change from the logged value and logs.
    PermissionsManager permissions;
    Trust::Simulation::setTrusted(false);
    permissions.requestIfNeeded();
    permissions.refresh();
    EXPECT_EQ(log.count(denied), 1);
}

TEST_F(PermissionsManagerTest, AutomationProbeLogsItsOutcomeAndKeepsNoState)
{
    const QString probe = QStringLiteral("tell application \"System Events\" to get name of first process");
    struct Case {
        const char* name;
        void (*configure)();
        const char* expectedLine; // nullptr: nothing logged
    };
    const Case cases[] = {
        {"consent given", [] { Scripts::Simulation::succeed(); }, "Automatización con System Events disponible ✅"},
        {"consent refused",
         [] { Scripts::Simulation::failWith(QStringLiteral("{NSAppleScriptErrorNumber = -1743}")); },
         "Automatización no concedida todavía: {NSAppleScriptErrorNumber = -1743}"},
        {"script not built", [] { Scripts::Simulation::failToCompile(); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Platform::SimulatedPlatform::resetAll();
        PermissionsManager permissions;
        QSignalSpy spy(&permissions, &PermissionsManager::accessibilityGrantedChanged);
        log.clear();
        c.configure();
        permissions.requestAutomationPermissionIfNeeded();
        EXPECT_EQ(Scripts::Simulation::scripts(), QStringList{probe});
        if (c.expectedLine) {
            ASSERT_EQ(log.entries().size(), 1u);
            EXPECT_TRUE(log.entries()[0].line.endsWith(QString::fromUtf8(c.expectedLine)));
        } else {
            EXPECT_TRUE(log.entries().empty());
        }
        EXPECT_EQ(spy.count(), 0);
    }
    Scripts::Simulation::failWith(QStringLiteral("x"));
    PermissionsManager permissions;
    log.clear();
    permissions.requestAutomationPermissionIfNeeded();
    EXPECT_EQ(log.entries()[0].type, SystemLogType::Default);
}

TEST_F(PermissionsManagerTest, SettingsPanesOpenThroughTheWorkspaceAndLog)
{
    using Request = Workspace::Simulation::Request;
    PermissionsManager permissions;
    log.clear();
    permissions.openAccessibilitySettings();
    permissions.openAutomationSettings();
    const std::vector<Request> expected = {
        {Request::Kind::openURL, QStringLiteral("x-apple.systempreferences:com.apple.preference.security?Privacy_Accessibility")},
        {Request::Kind::openURL, QStringLiteral("x-apple.systempreferences:com.apple.preference.security?Privacy_Automation")},
    };
    EXPECT_EQ(Workspace::Simulation::requests(), expected);
    EXPECT_EQ(log.count(QStringLiteral("Abriendo panel de Accesibilidad en Preferencias del Sistema")), 1);
    EXPECT_EQ(log.count(QStringLiteral("Abriendo panel de Automatización en Preferencias del Sistema")), 1);
}

} // namespace
