#include "support/LogCapture.h"

#include <mutex>

namespace {

std::mutex mutex;
std::vector<LogCapture::Entry> systemEntries;
QStringList printed;

QString text(std::string_view line) { return QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())); }

void recordSystemLog(SystemLogType type, std::string_view line)
{
    std::lock_guard lock(mutex);
    systemEntries.push_back({type, text(line)});
}

void recordStandardOutput(SystemLogType, std::string_view line)
{
    std::lock_guard lock(mutex);
    printed.append(text(line));
}

} // namespace

LogCapture::LogCapture()
    : m_previousSystemLog(Logger::systemLogSink())
    , m_previousStandardOutput(Logger::standardOutputSink())
{
    clear();
    Logger::setSystemLogSink(&recordSystemLog);
    Logger::setStandardOutputSink(&recordStandardOutput);
}

LogCapture::~LogCapture()
{
    Logger::setSystemLogSink(m_previousSystemLog);
    Logger::setStandardOutputSink(m_previousStandardOutput);
}

const std::vector<LogCapture::Entry>& LogCapture::entries() const { return systemEntries; }

const QStringList& LogCapture::printedLines() const { return printed; }

bool LogCapture::contains(const QString& text) const { return count(text) > 0; }

int LogCapture::count(const QString& text) const
{
    std::lock_guard lock(mutex);
    int n = 0;
    for (const auto& entry : systemEntries)
        n += entry.line.contains(text) ? 1 : 0;
    return n;
}

void LogCapture::clear()
{
    std::lock_guard lock(mutex);
    systemEntries.clear();
    printed.clear();
}
