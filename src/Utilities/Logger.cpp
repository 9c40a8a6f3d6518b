#include "Utilities/Logger.h"

#include "Utilities/LineOutput.h"
#include "Utilities/LogTime.h"
#include "Utilities/RawValueTable.h"

#include <QStringEncoder>

#include <atomic>
#include <charconv>
#include <cstring>
#include <string>
#include <vector>
#include <unistd.h>

namespace LogLevels {

namespace {

constexpr auto levels = makeRawValueTable<LogLevel, int>({
    {LogLevel::debug, 0},
    {LogLevel::info, 1},
    {LogLevel::warning, 2},
    {LogLevel::error, 3},
});

} // namespace

std::optional<LogLevel> fromRawValue(int rawValue) { return levels.fromRawValue(rawValue); }

const char* description(LogLevel level)
{
    switch (level) {
    case LogLevel::debug: return "\xF0\x9F\x94\x8D DEBUG";
    case LogLevel::info: return "\xE2\x84\xB9\xEF\xB8\x8F INFO ";
    case LogLevel::warning: return "\xE2\x9A\xA0\xEF\xB8\x8F WARN ";
    case LogLevel::error: return "\xE2\x9D\x8C ERROR";
    }
    return "";
}

} // namespace LogLevels

namespace {

std::atomic<Logger::Sink> systemLog{nullptr};
std::atomic<Logger::Sink> standardOutput{&Logger::printLine};

SystemLogType systemLogType(LogLevel level)
{
    using Type = SystemLogType;
    switch (level) {
    case LogLevel::debug: return Type::Debug;
    case LogLevel::info: return Type::Info;
    case LogLevel::warning: return Type::Default;
    case LogLevel::error: return Type::Error;
    }
    return Type::Default;
}

std::string_view lastPathComponent(const char* path)
{
    if (!path)
        return {};
    const char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

// Appends the whole line to `out`, the message converted to UTF-8 in place, so a line on a
// warm thread costs no heap allocation of its own.
void appendLine(std::string& out, std::string_view time, LogLevel level, const char* file, int line,
                QStringView message)
{
    out.push_back('[');
    out.append(time);
    out.append("] ");
    out.append(LogLevels::description(level));
    out.append(" [");
    out.append(lastPathComponent(file));
    out.push_back(':');
    char number[16];
    out.append(number, std::to_chars(number, number + sizeof number, line).ptr);
    out.append("] ");
    QStringEncoder encoder(QStringEncoder::Utf8);
    const size_t start = out.size();
    out.resize(start + static_cast<size_t>(encoder.requiredSpace(message.size())));
    char* end = encoder.appendToBuffer(out.data() + start, message);
    out.resize(static_cast<size_t>(end - out.data()));
}

} // namespace

Logger& Logger::shared()
{
    static Logger instance; // thread-safe one-time initialisation
    return instance;
}

void Logger::setSystemLogSink(Sink sink) { systemLog.store(sink); }
void Logger::setStandardOutputSink(Sink sink) { standardOutput.store(sink); }
Logger::Sink Logger::systemLogSink() { return systemLog.load(); }
Logger::Sink Logger::standardOutputSink() { return standardOutput.load(); }

void Logger::printLine(SystemLogType, std::string_view line)
{
    // A line that cannot be written is dropped: logging never waits for a reader.
    static const LineOutput output(STDOUT_FILENO);
    output.write(line);
}

QString Logger::formatLine(const QString& time, LogLevel level, const char* file, int line, const QString& message)
{
    std::string text;
    appendLine(text, time.toStdString(), level, file, line, message);
    return QString::fromStdString(text);
}

namespace {

// One text for all the waiting lines, so a warm thread defers a line without an allocation.
struct DeferredLines {
    struct Line {
        SystemLogType type;
        std::size_t begin;
        std::size_t size;
    };
    int depth = 0;
    std::string text;
    std::vector<Line> lines;
};

DeferredLines& deferred()
{
    thread_local DeferredLines lines;
    return lines;
}

void writeLine(SystemLogType type, std::string_view text)
{
    if (Logger::Sink sink = standardOutput.load())
        sink(type, text);
    if (Logger::Sink sink = systemLog.load())
        sink(type, text);
}

} // namespace

Logger::Deferral::Deferral() { ++deferred().depth; }

Logger::Deferral::~Deferral()
{
    DeferredLines& pending = deferred();
    if (--pending.depth > 0)
        return;
    for (const DeferredLines::Line& line : pending.lines)
        writeLine(line.type, std::string_view(pending.text).substr(line.begin, line.size));
    pending.lines.clear();
    pending.text.clear();
}

void Logger::log(LogLevel level, const QString& message, const char* file, int line)
{
    if (static_cast<int>(level) < static_cast<int>(m_minimumLevel))
        return;
    char time[LogTime::textLength];
    LogTime::formatNow(time);

    // One buffer per thread: logging takes no lock and keeps its capacity between lines.
    thread_local std::string text;
    text.clear();
    appendLine(text, std::string_view(time, sizeof time), level, file, line, message);
    const SystemLogType type = systemLogType(level);
    if (DeferredLines& pending = deferred(); pending.depth > 0) {
        pending.lines.push_back({type, pending.text.size(), text.size()});
        pending.text += text;
        return;
    }
    writeLine(type, text);
}
