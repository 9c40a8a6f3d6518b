#pragma once

#include <string>
#include <string_view>

// The system log and standard output, the two places every log line goes.
namespace Platform::SystemLog {

enum class Type { Debug, Info, Default, Error };

// Writes one entry under the application's subsystem name and the category "App".
// The line goes as it is: it is never read as a format.
void write(Type type, const std::string& line);

// Prints the line and a newline to standard output as one write, so lines from
// several threads never interleave. A line that finds no room or no reader is dropped.
void printLine(std::string_view line);

// Tests observe what reaches both outputs. Set before any logging threads start.
using Recorder = void (*)(Type type, std::string_view line, bool toSystemLog);
void setRecorderForTesting(Recorder recorder);

} // namespace Platform::SystemLog
