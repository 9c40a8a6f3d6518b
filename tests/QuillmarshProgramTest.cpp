// The program as a user starts it: a child process, offscreen, over a temporary home.

#include "support/ProgramCopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <map>
#include <string>
#include <unistd.h>

namespace {

// The line of a copy that runs; one that hands over says "ya está en marcha" instead.
const QString kStarted = QStringLiteral("Quillmarsh 1.0 en marcha");
const QString kSettingsFolder = QStringLiteral("/config/quillmarsh");

class QuillmarshProgram : public ::testing::Test {
protected:
    QuillmarshProgram()
    {
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/config"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    }

    // A start of the program over the fixture's home and environment as they are now.
    std::unique_ptr<ProgramCopy> newCopy()
    {
        return std::make_unique<ProgramCopy>(QStringLiteral(QUILLMARSH_PROGRAM), environment);
    }

    void withoutADisplay()
    {
        for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
            environment.remove(QString::fromLatin1(name));
    }

    QString settingsFolder() const { return home.path() + kSettingsFolder; }
    QString defaultsFile() const { return settingsFolder() + QStringLiteral("/defaults.json"); }
    QString lockFile() const { return settingsFolder() + QStringLiteral("/quillmarsh.lock"); }

    // Every file of the settings folder with its bytes.
    std::map<QString, QByteArray> settingsFiles() const
    {
        std::map<QString, QByteArray> files;
        for (const QFileInfo& info : QDir(settingsFolder()).entryInfoList(QDir::Files | QDir::Hidden)) {
            QFile file(info.filePath());
            files[info.fileName()] = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("unreadable");
        }
        return files;
    }

    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
};

} // namespace

TEST_F(QuillmarshProgram, InformationOptionsAnswerWithoutADisplay)
{
    struct Case {
        const char* argument;
        const char* printed;
    };
    const Case cases[] = {
        {"--version", "Quillmarsh 1.0\n"},
        {"-v", "Quillmarsh 1.0\n"},
        {"--help", "Usage: "},
        {"-h", "Usage: "},
    };
    withoutADisplay();
    for (const Case& c : cases) {
        const auto copy = newCopy();
        ASSERT_TRUE(copy->start({QString::fromLatin1(c.argument)}));
        const QString printed = copy->finish();
        EXPECT_TRUE(copy->endedWithStatus(0)) << c.argument;
        // Nothing before the answer: no notice about the missing display.
        EXPECT_TRUE(printed.startsWith(QString::fromLatin1(c.printed))) << c.argument << ": " << printed.toStdString();
        EXPECT_EQ(copy->readErrors(), QString()) << c.argument;
    }
    EXPECT_FALSE(QFileInfo::exists(settingsFolder())) << "an answer touches no settings";
}

// Unknown options and stray arguments are refused with the reason and the usage text; the
// program does not start.
TEST_F(QuillmarshProgram, AnUnknownArgumentGetsTheUsageText)
{
    struct Case {
        QStringList arguments;
        const char* reason;
    };
    const Case cases[] = {
        {{QStringLiteral("--no-such-option")}, "Unknown option 'no-such-option'."},
        {{QStringLiteral("-x")}, "Unknown option 'x'."},
        {{QStringLiteral("stray")}, "Unexpected argument 'stray'."},
        {{QStringLiteral("--version"), QStringLiteral("stray")}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        const auto copy = newCopy();
        ASSERT_TRUE(copy->start(c.arguments));
        const QString printed = copy->finish();
        if (!c.reason) {
            // An information option answers first, whatever follows it.
            EXPECT_TRUE(copy->endedWithStatus(0));
            continue;
        }
        EXPECT_TRUE(copy->endedWithStatus(1));
        const QString errors = copy->readErrors();
        EXPECT_TRUE(errors.contains(QString::fromLatin1(c.reason) + QStringLiteral("\n\nUsage: "))) << errors.toStdString();
        EXPECT_FALSE(printed.contains(kStarted)) << printed.toStdString();
    }
}

TEST_F(QuillmarshProgram, StartsNamingItsVersionAndEndsCleanlyOnAQuitSignal)
{
    struct Case {
        int signalNumber;
        const char* line;
    };
    const Case cases[] = {{SIGINT, "Recibida SIGINT: Quillmarsh se cierra"},
                          {SIGTERM, "Recibida SIGTERM: Quillmarsh se cierra"}};
    for (const Case& c : cases) {
        const auto copy = newCopy();
        ASSERT_TRUE(copy->start());
        const QString started = copy->readUntil(kStarted);
        EXPECT_TRUE(started.contains(QStringLiteral("Quillmarsh 1.0 en marcha sin pantalla (offscreen): no hay icono "
                                                    "ni ventana; Ctrl-C lo detiene")))
            << started.toStdString();

        kill(static_cast<pid_t>(copy->pid()), c.signalNumber);
        const QString all = copy->finish();
        EXPECT_TRUE(copy->endedWithStatus(0)) << c.line;
        EXPECT_EQ(all.count(QString::fromUtf8(c.line)), 1) << all.toStdString();
        // The offscreen platform's notices about window-manager features it lacks are no news.
        EXPECT_FALSE(copy->readErrors().contains(QStringLiteral("does not support"))) << copy->errors.toStdString();
    }
}

// Started straight from a terminal with no display: it says so and runs offscreen, where Qt's
// default platform would abort it.
TEST_F(QuillmarshProgram, WithoutADisplayItSaysSoAndRunsOffscreen)
{
    withoutADisplay();
    const auto copy = newCopy();
    ASSERT_TRUE(copy->start());
    const QString started = copy->readUntil(kStarted);
    EXPECT_TRUE(started.contains(QStringLiteral("No hay pantalla (ni DISPLAY, ni WAYLAND_DISPLAY, ni QT_QPA_PLATFORM): se "
                                                "usa la plataforma offscreen de Qt")))
        << started.toStdString();
    EXPECT_TRUE(started.contains(QStringLiteral("en marcha sin pantalla (offscreen)"))) << started.toStdString();
    copy->process.terminate();
    copy->finish();
    EXPECT_TRUE(copy->endedWithStatus(0)) << "ended by signal " << copy->process.exitCode();
}

// Its standard output a pipe whose reader goes away: the lines are lost, the program is not.
TEST_F(QuillmarshProgram, OutlivesTheReaderOfItsOutput)
{
    int fds[2];
    ASSERT_EQ(pipe2(fds, O_CLOEXEC), 0);
    const int writeEnd = fds[1];
    const auto copy = newCopy();
    copy->process.setChildProcessModifier([writeEnd] { dup2(writeEnd, STDOUT_FILENO); });
    ASSERT_TRUE(copy->start());
    close(fds[1]);

    std::string started;
    char buffer[512];
    ssize_t n;
    while (started.find("en marcha") == std::string::npos && (n = read(fds[0], buffer, sizeof buffer)) > 0)
        started.append(buffer, static_cast<size_t>(n));
    ASSERT_NE(started.find("en marcha"), std::string::npos) << started;
    close(fds[0]);

    copy->process.terminate(); // its log line meets the closed pipe before the program quits
    copy->process.waitForFinished(-1);
    EXPECT_TRUE(copy->endedWithStatus(0)) << "ended by signal " << copy->process.exitCode();
}

// Its standard error a pipe nobody reads from, and no runtime folder, which Qt warns about
// while the application is being built: that first warning must not end the program.
TEST_F(QuillmarshProgram, OutlivesAnErrorOutputNobodyReads)
{
    int fds[2];
    ASSERT_EQ(pipe2(fds, O_CLOEXEC), 0);
    close(fds[0]);
    const int writeEnd = fds[1];
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    const auto copy = newCopy();
    copy->process.setChildProcessModifier([writeEnd] { dup2(writeEnd, STDERR_FILENO); });
    ASSERT_TRUE(copy->start());
    close(fds[1]);

    const QString started = copy->readUntil(kStarted);
    ASSERT_TRUE(started.contains(kStarted)) << "ended by signal " << copy->process.exitCode() << ": " << started.toStdString();
    copy->process.terminate();
    copy->finish();
    EXPECT_TRUE(copy->endedWithStatus(0)) << "ended by signal " << copy->process.exitCode();
}

// The login item and a start by hand over one settings folder: the second start shows the
// first copy's window and ends, without reading or writing the settings the first one owns.
TEST_F(QuillmarshProgram, ASecondStartHandsOverToTheRunningCopyAndTouchesNothing)
{
    ASSERT_TRUE(QDir().mkpath(settingsFolder()));
    QFile defaults(defaultsFile());
    ASSERT_TRUE(defaults.open(QIODevice::WriteOnly));
    defaults.write(R"({"notify_caps_lock": false})");
    defaults.close();

    const auto first = newCopy();
    ASSERT_TRUE(first->start());
    ASSERT_TRUE(first->readUntil(kStarted).contains(kStarted));
    const std::map<QString, QByteArray> before = settingsFiles();
    ASSERT_EQ(before.count(QStringLiteral("quillmarsh.lock")), 1u);

    const auto second = newCopy();
    ASSERT_TRUE(second->start());
    const QString secondOutput = second->finish();
    EXPECT_TRUE(second->endedWithStatus(0)) << secondOutput.toStdString();
    EXPECT_TRUE(secondOutput.contains(QStringLiteral("Quillmarsh ya está en marcha con la carpeta de ajustes ")))
        << secondOutput.toStdString();
    EXPECT_TRUE(secondOutput.contains(QStringLiteral("La copia en marcha muestra su ventana"))) << secondOutput.toStdString();
    EXPECT_FALSE(secondOutput.contains(QStringLiteral("Perfiles cargados"))) << "the second copy loaded the profiles";
    EXPECT_FALSE(secondOutput.contains(kStarted));
    EXPECT_EQ(settingsFiles(), before);

    const QString firstOutput = first->readUntil(QStringLiteral("se muestra la ventana"));
    EXPECT_TRUE(firstOutput.contains(QStringLiteral("Otra copia de Quillmarsh ha arrancado con esta carpeta de ajustes: "
                                                    "se muestra la ventana")))
        << firstOutput.toStdString();
    EXPECT_EQ(first->process.state(), QProcess::Running);
    EXPECT_FALSE(first->readErrors().contains(QStringLiteral("does not support"))) << first->errors.toStdString();

    // It still owns the folder: a third start hands over to it as well.
    const auto third = newCopy();
    ASSERT_TRUE(third->start());
    third->finish();
    EXPECT_TRUE(third->endedWithStatus(0));
    first->process.terminate();
    first->finish();
    EXPECT_TRUE(first->endedWithStatus(0));
    EXPECT_FALSE(QFileInfo::exists(lockFile())) << "a clean end releases the lock";
}

// A copy that was killed leaves its lock behind; the next start sees that its owner is gone,
// takes the folder over and runs, and later starts hand over to it.
TEST_F(QuillmarshProgram, ALockLeftByAKilledCopyDoesNotBlockTheNextStart)
{
    const auto killed = newCopy();
    ASSERT_TRUE(killed->start());
    ASSERT_TRUE(killed->readUntil(kStarted).contains(kStarted));
    const qint64 killedPid = killed->pid();
    killed->process.kill();
    killed->finish();
    ASSERT_TRUE(QFileInfo::exists(lockFile())) << "a killed copy cleans nothing up";

    const auto next = newCopy();
    ASSERT_TRUE(next->start());
    const QString started = next->readUntil(QStringLiteral("Perfiles cargados"));
    EXPECT_TRUE(started.contains(QStringLiteral("Se retira el bloqueo que dejó una copia de Quillmarsh que ya no está en "
                                                "marcha (pid %1)").arg(killedPid)))
        << started.toStdString();
    EXPECT_TRUE(started.contains(QStringLiteral("Perfiles cargados"))) << started.toStdString();

    const auto later = newCopy();
    ASSERT_TRUE(later->start());
    const QString laterOutput = later->finish();
    EXPECT_TRUE(later->endedWithStatus(0));
    EXPECT_TRUE(laterOutput.contains(QStringLiteral("La copia en marcha muestra su ventana"))) << laterOutput.toStdString();
    EXPECT_EQ(next->process.state(), QProcess::Running);
}
