// The program as a user starts it: a child process, offscreen, over a temporary home.

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

class QuillmarshProgram : public ::testing::Test {
protected:
    QuillmarshProgram()
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/config"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process.setProcessEnvironment(environment);
        process.setProgram(QStringLiteral(QUILLMARSH_PROGRAM));
    }
    ~QuillmarshProgram() override
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(-1);
        }
    }

    // Standard output up to and including the first line that contains `text`, or all of it
    // when the program ends first.
    QString readUntil(const QString& text)
    {
        while (!output.contains(text) && process.state() != QProcess::NotRunning) {
            if (!process.waitForReadyRead(-1))
                break;
            output += QString::fromUtf8(process.readAllStandardOutput());
        }
        return output;
    }

    QString finish()
    {
        process.waitForFinished(-1);
        output += QString::fromUtf8(process.readAllStandardOutput());
        return output;
    }

    QTemporaryDir home;
    QProcess process;
    QString output;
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
    QProcessEnvironment environment = process.processEnvironment();
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    process.setProcessEnvironment(environment);
    for (const Case& c : cases) {
        output.clear();
        process.setArguments({QString::fromLatin1(c.argument)});
        process.start();
        ASSERT_TRUE(process.waitForStarted(-1));
        const QString printed = finish();
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << c.argument;
        EXPECT_EQ(process.exitCode(), 0) << c.argument;
        EXPECT_TRUE(printed.startsWith(QString::fromLatin1(c.printed))) << c.argument << ": " << printed.toStdString();
    }
}

TEST_F(QuillmarshProgram, AnUnknownOptionIsRefused)
{
    process.setArguments({QStringLiteral("--no-such-option")});
    process.start();
    ASSERT_TRUE(process.waitForStarted(-1));
    finish();
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 1);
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
        output.clear();
        process.start();
        ASSERT_TRUE(process.waitForStarted(-1));
        const QString started = readUntil(QStringLiteral("en marcha"));
        EXPECT_TRUE(started.contains(QStringLiteral("Quillmarsh 1.0 en marcha sin pantalla (offscreen): no hay icono "
                                                    "ni ventana; Ctrl-C lo detiene")))
            << started.toStdString();

        kill(static_cast<pid_t>(process.processId()), c.signalNumber);
        const QString all = finish();
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << c.line;
        EXPECT_EQ(process.exitCode(), 0) << c.line;
        EXPECT_EQ(all.count(QString::fromUtf8(c.line)), 1) << all.toStdString();
    }
}

// Its standard output a pipe whose reader goes away: the lines are lost, the program is not.
TEST_F(QuillmarshProgram, OutlivesTheReaderOfItsOutput)
{
    int fds[2];
    ASSERT_EQ(pipe2(fds, O_CLOEXEC), 0);
    const int writeEnd = fds[1];
    process.setChildProcessModifier([writeEnd] { dup2(writeEnd, STDOUT_FILENO); });
    process.start();
    ASSERT_TRUE(process.waitForStarted(-1));
    close(fds[1]);

    std::string started;
    char buffer[512];
    ssize_t n;
    while (started.find("en marcha") == std::string::npos && (n = read(fds[0], buffer, sizeof buffer)) > 0)
        started.append(buffer, static_cast<size_t>(n));
    ASSERT_NE(started.find("en marcha"), std::string::npos) << started;
    close(fds[0]);

    process.terminate(); // its log line meets the closed pipe before the program quits
    process.waitForFinished(-1);
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << "ended by signal " << process.exitCode();
    EXPECT_EQ(process.exitCode(), 0);
}
