#include "Utilities/Logger.h"

#include "Platform/SystemLog.h"

#include <QTime>

#include <cstring>

namespace LogLevels {

std::optional<LogLevel> fromRawValue(int rawValue)
{
    if (rawValue < 0 || rawValue > 3)
        return std::nullopt;
    return static_cast<LogLevel>(rawValue);
}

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

Platform::SystemLog::Type systemLogType(LogLevel level)
{
    using Platform::SystemLog::Type;
    switch (level) {
    case LogLevel::debug: return Type::Debug;
    case LogLevel::info: return Type::Info;
    case LogLevel::warning: return Type::Default;
    case LogLevel::error: return Type::Error;
    }
    return Type::Default;
}

const char* lastPathComponent(const char* path)
{
    if (!path)
        return "";
    const char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

} // namespace

Logger& Logger::shared()
{
    static Logger instance; // thread-safe one-time initialisation
    return instance;
}

QString Logger::formatLine(const QString& time, LogLevel level, const char* file, int line, const QString& message)
{
    return QLatin1Char('[') + time + QLatin1String("] ") + QString::fromUtf8(LogLevels::description(level))
        + QLatin1String(" [") + QString::fromUtf8(lastPathComponent(file)) + QLatin1Char(':')
        + QString::number(line) + QLatin1String("] ") + message;
}

void Logger::log(LogLevel level, const QString& message, const char* file, int line)
{
    if (static_cast<int>(level) < static_cast<int>(m_minimumLevel))
        return;
    const QString time = QTime::currentTime().toString(QStringLiteral("HH:mm:ss.zzz"));
    const QByteArray utf8 = formatLine(time, level, file, line, message).toUtf8();
    const std::string_view text(utf8.constData(), static_cast<size_t>(utf8.size()));
    Platform::SystemLog::printLine(text);
    Platform::SystemLog::write(systemLogType(level), text);
}
