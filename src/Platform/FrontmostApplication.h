#pragma once

#include <QString>

#include <optional>

namespace Platform {

struct RunningApplication {
    QString bundleIdentifier; // empty when the application has none
    QString localizedName;
    bool operator==(const RunningApplication& other) const = default;
};

namespace FrontmostApplication {

// The application that receives key events, none when there is none. Main thread only.
std::optional<RunningApplication> current();

} // namespace FrontmostApplication
} // namespace Platform
