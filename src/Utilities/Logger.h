#pragma once

#include <QString>

#include <optional>
#include <string_view>

enum class LogLevel : int { debug = 0, info = 1, warning = 2, error = 3 };

namespace LogLevels {
// The level for an integer, or none outside 0 to 3.
std::optional<LogLevel> fromRawValue(int rawValue);
// "🔍 DEBUG", "ℹ️ INFO ", "⚠️ WARN ", "❌ ERROR" (the trailing blanks belong to the labels).
const char* description(LogLevel level);
} // namespace LogLevels

// The system log's own types; a warning goes in at its default type.
enum class SystemLogType : int { Debug, Info, Default, Error };

// The one log of the application: each entry is one line on standard output and in the
// system log. Callable from any thread; it never blocks on a lock of its own.
//
// Both outputs are sinks, plain functions handed each whole line without its newline. Standard
// output starts at `printLine`; the system log belongs to the platform, so it starts at none
// and the program hands its writer in at start. Tests swap both to read what was logged. Set
// them before any logging thread starts.
class Logger {
public:
    using Sink = void (*)(SystemLogType type, std::string_view line);

    static Logger& shared();

    static void setSystemLogSink(Sink sink);
    static void setStandardOutputSink(Sink sink);
    static Sink systemLogSink();
    static Sink standardOutputSink();
    // Prints the line and a newline to standard output as one write, so lines from several
    // threads never interleave. A line that finds no room or no reader is dropped.
    static void printLine(SystemLogType type, std::string_view line);

    Logger(const Logger&) = delete;
    Logger& operator=(const Logger&) = delete;

    // While one lives on a thread, that thread's lines wait, in order, and go out when the
    // outermost one ends, times as logged: the input path writes a frame before the lines its
    // handling logged, so no reader of the log holds input up.
    class Deferral {
    public:
        Deferral();
        ~Deferral();
        Deferral(const Deferral&) = delete;
        Deferral& operator=(const Deferral&) = delete;
    };

    LogLevel minimumLevel() const { return m_minimumLevel; }

    void log(LogLevel level, const QString& message, const char* file, int line);

    void debug(const QString& message, const char* file = __builtin_FILE(), int line = __builtin_LINE())
    {
        log(LogLevel::debug, message, file, line);
    }
    void info(const QString& message, const char* file = __builtin_FILE(), int line = __builtin_LINE())
    {
        log(LogLevel::info, message, file, line);
    }
    void warning(const QString& message, const char* file = __builtin_FILE(), int line = __builtin_LINE())
    {
        log(LogLevel::warning, message, file, line);
    }
    void error(const QString& message, const char* file = __builtin_FILE(), int line = __builtin_LINE())
    {
        log(LogLevel::error, message, file, line);
    }

    // The whole line as it is printed, without the newline; exposed for tests.
    static QString formatLine(const QString& time, LogLevel level, const char* file, int line, const QString& message);

private:
    Logger() = default;
    const LogLevel m_minimumLevel = LogLevel::debug;
};

// The name every component logs through.
#define AppLogger (Logger::shared())
