#pragma once

#include "Utilities/Logger.h"

#include <string_view>

// The system log, where every log line goes besides standard output. The program hands
// `write` to the logger at start (Logger::setSystemLogSink).
namespace Platform::SystemLog {

// Writes one entry under the application's subsystem name and the category "App".
// The line goes as it is: it is never read as a format. An entry the log cannot take at
// once is dropped; the caller never waits.
void write(SystemLogType type, std::string_view line);

} // namespace Platform::SystemLog
