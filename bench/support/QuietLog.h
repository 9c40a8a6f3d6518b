#pragma once

#include "Utilities/Logger.h"

// Silences both of the logger's outputs for the lifetime of the object, so only the code under
// measurement is timed; they get back what they had.
class QuietLog {
public:
    QuietLog()
    {
        Logger::setSystemLogSink(&discard);
        Logger::setStandardOutputSink(&discard);
    }
    ~QuietLog()
    {
        Logger::setSystemLogSink(m_systemLog);
        Logger::setStandardOutputSink(m_standardOutput);
    }
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;

private:
    static void discard(SystemLogType, std::string_view) {}

    Logger::Sink m_systemLog = Logger::systemLogSink();
    Logger::Sink m_standardOutput = Logger::standardOutputSink();
};
