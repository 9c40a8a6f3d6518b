#pragma once

#include "Platform/SystemLog.h"

#include <QString>
#include <QStringList>

#include <string_view>
#include <vector>

// Records every log line for the lifetime of the object instead of printing it.
// Only one may exist at a time; tests use it on the main thread.
class LogCapture {
public:
    struct Entry {
        Platform::SystemLog::Type type;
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
};
