#include "Utilities/Logger.h"

#include "support/LogCapture.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <thread>

using Type = SystemLogType;

TEST(LogLevel, RawValuesAndLabels)
{
    struct Case {
        int raw;
        const char* label;
        int labelBytes;
    };
    const Case cases[] = {
        {0, "🔍 DEBUG", 10},
        {1, "ℹ️ INFO ", 12},
        {2, "⚠️ WARN ", 12},
        {3, "❌ ERROR", 9},
    };
    for (const Case& c : cases) {
        const auto level = LogLevels::fromRawValue(c.raw);
        ASSERT_TRUE(level.has_value()) << c.raw;
        EXPECT_STREQ(LogLevels::description(*level), c.label);
        EXPECT_EQ(std::strlen(LogLevels::description(*level)), static_cast<size_t>(c.labelBytes));
    }
    EXPECT_FALSE(LogLevels::fromRawValue(-1).has_value());
    EXPECT_FALSE(LogLevels::fromRawValue(4).has_value());
    EXPECT_LT(LogLevel::debug, LogLevel::error);
}

TEST(Logger, EachLevelWritesOneLineToBothOutputsAtItsSystemType)
{
    LogCapture capture;
    AppLogger.debug(QStringLiteral("d"));
    AppLogger.info(QStringLiteral("i"));
    AppLogger.warning(QStringLiteral("w"));
    AppLogger.error(QStringLiteral("e"));

    ASSERT_EQ(capture.entries().size(), 4u);
    ASSERT_EQ(capture.printedLines().size(), 4);
    const Type types[] = {Type::Debug, Type::Info, Type::Default, Type::Error};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(capture.entries()[i].type, types[i]);
        EXPECT_EQ(capture.entries()[i].line, capture.printedLines()[i]);
    }
    EXPECT_TRUE(capture.entries()[1].line.contains(QStringLiteral("ℹ️ INFO  [LoggerTest.cpp:")));
    EXPECT_TRUE(capture.entries()[0].line.contains(QStringLiteral("🔍 DEBUG [LoggerTest.cpp:")));
}

TEST(Logger, LineFrameKeepsOnlyTheFileNameAndTheMessageVerbatim)
{
    struct Case {
        const char* file;
        int line;
        QString message;
        QString expected;
    };
    const Case cases[] = {
        {"/home/build/src/Core/ProfileManager.cpp", 42, QStringLiteral("Perfil guardado"),
         QStringLiteral("[12:00:00.000] ℹ️ INFO  [ProfileManager.cpp:42] Perfil guardado")},
        {"Bare.cpp", 0, QString(), QStringLiteral("[12:00:00.000] ℹ️ INFO  [Bare.cpp:0] ")},
        {"a/b.mm", 1234567, QStringLiteral("100% %{public}@ %s"),
         QStringLiteral("[12:00:00.000] ℹ️ INFO  [b.mm:1234567] 100% %{public}@ %s")},
        {"x.cpp", 7, QStringLiteral("dos\nlíneas"), QStringLiteral("[12:00:00.000] ℹ️ INFO  [x.cpp:7] dos\nlíneas")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Logger::formatLine(QStringLiteral("12:00:00.000"), LogLevel::info, c.file, c.line, c.message), c.expected);
}

TEST(Logger, TimeHasFixedWidthAndMultiLineMessageIsOneEntry)
{
    LogCapture capture;
    AppLogger.log(LogLevel::error, QStringLiteral("uno\ndos"), "/tmp/f.cpp", 5);
    ASSERT_EQ(capture.entries().size(), 1u);
    const QString line = capture.entries()[0].line;
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\[\\d{2}:\\d{2}:\\d{2}\\.\\d{3}\\] ❌ ERROR \\[f\\.cpp:5\\] uno\ndos$"))
                    .match(line)
                    .hasMatch())
        << line.toStdString();
}

TEST(Logger, LinesFromSeveralThreadsArriveWhole)
{
    LogCapture capture;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < 50; ++i)
                AppLogger.debug(QStringLiteral("hilo %1 línea %2").arg(t).arg(i));
        });
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(capture.entries().size(), 200u);
    for (const auto& entry : capture.entries())
        EXPECT_TRUE(entry.line.contains(QStringLiteral("] hilo "))) << entry.line.toStdString();
}

TEST(Logger, WithoutASystemLogSinkEachLineIsStillPrinted)
{
    LogCapture capture;
    Logger::setSystemLogSink(nullptr); // the capture puts back what was there
    AppLogger.warning(QStringLiteral("sin registro del sistema"));
    EXPECT_TRUE(capture.entries().empty());
    ASSERT_EQ(capture.printedLines().size(), 1);
    EXPECT_TRUE(capture.printedLines()[0].endsWith(QStringLiteral("] sin registro del sistema")));
}

// The input path writes its frame first and its lines after: the lines of a thread wait, in order,
// until the outermost deferral ends; another thread's lines do not wait for it.
TEST(Logger, DeferredLinesWaitInOrderForTheOutermostDeferralAndOnlyOnTheirThread)
{
    LogCapture capture;
    {
        const Logger::Deferral outer;
        AppLogger.debug(QStringLiteral("first"));
        {
            const Logger::Deferral inner;
            AppLogger.warning(QStringLiteral("second"));
        }
        EXPECT_TRUE(capture.entries().empty()) << "the inner deferral's end writes nothing yet";
        std::thread([] { AppLogger.info(QStringLiteral("elsewhere")); }).join();
        ASSERT_EQ(capture.entries().size(), 1u);
        EXPECT_TRUE(capture.entries()[0].line.endsWith(QStringLiteral("elsewhere")));
    }
    ASSERT_EQ(capture.entries().size(), 3u);
    EXPECT_TRUE(capture.entries()[1].line.endsWith(QStringLiteral("first")));
    EXPECT_EQ(capture.entries()[1].type, Type::Debug);
    EXPECT_TRUE(capture.entries()[2].line.endsWith(QStringLiteral("second")));
    EXPECT_EQ(capture.entries()[2].type, Type::Default);
    EXPECT_EQ(capture.printedLines().size(), 3);
    AppLogger.info(QStringLiteral("after"));
    EXPECT_EQ(capture.entries().size(), 4u) << "without a deferral a line goes at once";
}
