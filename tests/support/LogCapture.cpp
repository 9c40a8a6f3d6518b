#include "support/LogCapture.h"

#include <mutex>

namespace {

std::mutex mutex;
std::vector<LogCapture::Entry> systemEntries;
QStringList printed;

void record(Platform::SystemLog::Type type, std::string_view line, bool toSystemLog)
{
    std::lock_guard lock(mutex);
    const QString text = QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
    if (toSystemLog)
        systemEntries.push_back({type, text});
    else
        printed.append(text);
}

} // namespace

LogCapture::LogCapture()
{
    clear();
    Platform::SystemLog::setRecorderForTesting(&record);
}

LogCapture::~LogCapture() { Platform::SystemLog::setRecorderForTesting(nullptr); }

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
