#include "Platform/ProcessSignals.h"

#include "support/LogCapture.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <csignal>
#include <vector>

namespace {

// The action a signal has right now.
void (*handlerOf(int signalNumber))(int)
{
    struct sigaction action = {};
    sigaction(signalNumber, nullptr, &action);
    return action.sa_handler;
}

// Turns of the event loop until the signal has come through; a bound, not a time.
void turnUntil(const std::vector<int>& received, std::size_t count)
{
    for (int i = 0; i < 1000 && received.size() < count; ++i)
        QCoreApplication::processEvents();
}

} // namespace

TEST(ProcessSignals, QuitSignalsArriveThroughTheEventLoopWithOneLogLine)
{
    struct Case {
        int signalNumber;
        const char* line;
    };
    const Case cases[] = {
        {SIGINT, "Recibida SIGINT: Quillmarsh se cierra"},
        {SIGTERM, "Recibida SIGTERM: Quillmarsh se cierra"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        Platform::ProcessSignals signals;
        std::vector<int> received;
        QObject::connect(&signals, &Platform::ProcessSignals::quitRequested, [&](int number) { received.push_back(number); });

        // Without the handler the default action would end this test program here.
        ASSERT_EQ(raise(c.signalNumber), 0);
        EXPECT_TRUE(received.empty()) << "delivered by the event loop, not inside the handler";
        turnUntil(received, 1);

        EXPECT_EQ(received, std::vector<int>{c.signalNumber});
        EXPECT_EQ(log.count(QStringLiteral("Recibida")), 1);
        EXPECT_TRUE(log.contains(QString::fromUtf8(c.line))) << c.line;
    }
}

TEST(ProcessSignals, EachSignalIsAnsweredInOrder)
{
    LogCapture log;
    Platform::ProcessSignals signals;
    std::vector<int> received;
    QObject::connect(&signals, &Platform::ProcessSignals::quitRequested, [&](int number) { received.push_back(number); });
    raise(SIGTERM);
    raise(SIGINT);
    turnUntil(received, 2);
    EXPECT_EQ(received, (std::vector<int>{SIGTERM, SIGINT}));
    EXPECT_EQ(log.count(QStringLiteral("Recibida")), 2);
}

TEST(ProcessSignals, BrokenPipesStayIgnoredAndQuitSignalsGetTheirDefaultsBack)
{
    {
        Platform::ProcessSignals signals;
        EXPECT_EQ(handlerOf(SIGPIPE), SIG_IGN);
        EXPECT_NE(handlerOf(SIGINT), SIG_DFL);
        EXPECT_NE(handlerOf(SIGTERM), SIG_DFL);
    }
    EXPECT_EQ(handlerOf(SIGPIPE), SIG_IGN);
    EXPECT_EQ(handlerOf(SIGINT), SIG_DFL);
    EXPECT_EQ(handlerOf(SIGTERM), SIG_DFL);
}
