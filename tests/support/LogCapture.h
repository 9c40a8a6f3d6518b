#pragma once

#include "Utilities/Logger.h"

#include <QString>
#include <QStringList>

#include <string_view>
#include <vector>

// Records every log line for the lifetime of the object instead of printing it: both of the
// logger's sinks point here meanwhile, and get back what they had. Only one may exist at a
// time; tests use it on the main thread.
class LogCapture {
public:
    struct Entry {
        SystemLogType type;
        QString line;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // System-log entries in order; each is also one printed line.
    const std::vector<Entry>& entries() const;
    const QStringList& printedLines() const;
    // True when some entry's line contains `text`.
    bool contains(const QString& text) const;
    int count(const QString& text) const;
    void clear();

private:
    Logger::Sink m_previousSystemLog;
    Logger::Sink m_previousStandardOutput;
};
