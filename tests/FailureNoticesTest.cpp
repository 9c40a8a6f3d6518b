// The failures the services absorb, told to the user by the program once per cause: a
// settings folder it may not write to, a settings file it could not read, and a Start of the
// event tap without input access.
#include "QuillmarshApp.h"

#include "Core/EventTap/EventMonitor.h"
#include "Core/EventTap/PermissionsManager.h"
#include "Core/Profiles/ProfileManager.h"
#include "Platform/AccessibilityTrust.h"
#include "Platform/Simulated/SimulatedPlatform.h"

#include "support/OrdinaryUserFiles.h"
#include "support/SimulatedPlatformFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using Platform::AccessibilityTrust::Simulation::setTrusted;

class FailureNoticesTest : public ::testing::Test, protected FreshPlatform {
protected:
    ~FailureNoticesTest() override
    {
        app.reset();
        QCoreApplication::processEvents();
        ::chmod(QFile::encodeName(folder()).constData(), 0755);
    }

    QString folder() const { return dir.filePath(QStringLiteral("quillmarsh")); }
    QString defaultsPath() const { return folder() + QStringLiteral("/defaults.json"); }

    void makeApp()
    {
        QuillmarshEnvironment environment;
        environment.defaultsFilePath = defaultsPath();
        environment.autostartConfigRoot = dir.path();
        environment.clockMode = Platform::Clock::Mode::manual;
        environment.showMenuBarItem = false;
        app = std::make_unique<QuillmarshApp>(environment);
    }

    void writeDefaults(const QByteArray& bytes)
    {
        ASSERT_TRUE(QDir().mkpath(folder()));
        QFile file(defaultsPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // The bodies of the notices posted so far.
    QStringList notices() const
    {
        QStringList bodies;
        for (const auto& delivered : Platform::Notifications::Simulation::delivered(app->notificationCenter())) {
            EXPECT_EQ(delivered.request.content.title, QStringLiteral("Quillmarsh v1.0"));
            bodies << delivered.request.content.body;
        }
        return bodies;
    }

    QTemporaryDir dir;
    std::unique_ptr<QuillmarshApp> app;
};

} // namespace

TEST_F(FailureNoticesTest, ASettingsFolderThatTakesNoWritesIsToldOnceWhileTheProfileStaysInTheWindow)
{
    ASSERT_TRUE(QDir().mkpath(folder()));
    // The folder on the way is the user's own and open; the settings folder takes no file.
    ::chmod(QFile::encodeName(dir.path()).constData(), 0755);
    ::chmod(QFile::encodeName(folder()).constData(), 0555);
    OrdinaryUserFiles identity;
    makeApp();
    EXPECT_TRUE(notices().isEmpty()) << "nothing written yet, nothing failed";

    const TrackballProfile created = app->profileManager().createProfile(QStringLiteral("Trabajo"));
    app->profileManager().setActive(created);
    app->profileManager().createProfile(QStringLiteral("Juegos"));
    const QStringList told = notices();
    ASSERT_EQ(told.size(), 1) << told.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(told[0].startsWith(QStringLiteral("Settings and profiles could not be saved to ") + defaultsPath()))
        << told[0].toStdString();
    EXPECT_TRUE(told[0].contains(QStringLiteral("Changes last only until Quillmarsh quits.")));
    // Absorbed as before: the profiles live on in memory.
    EXPECT_EQ(app->profileManager().profiles().size(), 3);
    EXPECT_EQ(app->profileManager().activeProfile().name, QStringLiteral("Trabajo"));
}

TEST_F(FailureNoticesTest, ACorruptSettingsFileIsToldOnceWithWhereItWasSetAside)
{
    writeDefaults(R"({"general_language": "Español", "trackball_profiles": )");
    makeApp();
    const QStringList told = notices();
    ASSERT_EQ(told.size(), 1);
    const QStringList aside = QDir(folder()).entryList({QStringLiteral("defaults.json.corrupt-*")});
    ASSERT_EQ(aside.size(), 1);
    // The language stood in the file that could not be read: the notice is in the default one.
    EXPECT_TRUE(told[0].startsWith(QStringLiteral("Your settings file could not be read (")));
    EXPECT_TRUE(told[0].endsWith(QStringLiteral("The file was set aside as ") + folder() + QLatin1Char('/') + aside[0]
                                 + QLatin1Char('.')))
        << told[0].toStdString();
    // The store goes on from its defaults, and writes again.
    app->profileManager().createProfile(QStringLiteral("Trabajo"));
    EXPECT_EQ(notices().size(), 1);
}

TEST_F(FailureNoticesTest, StartWithoutInputAccessIsToldOnceInTheNotifiersLanguage)
{
    writeDefaults(R"({"general_language": "Español"})");
    setTrusted(false);
    makeApp();
    app->permissions().refresh();
    // The System tab's Start, twice.
    app->eventMonitor().start();
    app->eventMonitor().start();
    QCoreApplication::processEvents();
    EXPECT_FALSE(app->eventMonitor().isRunning());
    EXPECT_TRUE(app->eventMonitor().startRefused());
    EXPECT_EQ(notices(),
              QStringList{QStringLiteral("Quillmarsh no puede activarse: no tiene acceso a los mouse y trackballs, as\u00ed "
                                         "que no reasigna nada. Instala la regla udev: Abrir ajustes o README \u2192 "
                                         "Acceso a la entrada.")});

    // Once access is there the tap runs, and the refusal is over.
    setTrusted(true);
    app->permissions().refresh();
    app->eventMonitor().start();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_TRUE(app->eventMonitor().isRunning());
    EXPECT_FALSE(app->eventMonitor().startRefused());
    EXPECT_EQ(notices().size(), 1);
}
