#pragma once

#include <QString>

#include <optional>

namespace Platform {
class NotificationCenter;
}

// What the background notifiers share: the application's name and version for the title and
// the one way they post. Their switches and language come from the settings.
namespace BackgroundNotification {

// The application's identity as its bundle describes it; each value may be missing.
struct BundleInfo {
    std::optional<QString> displayName;
    std::optional<QString> name;
    std::optional<QString> shortVersion;

    // This program's: named Quillmarsh, versioned by the build.
    static BundleInfo main();

    // "v" and the version, else "1.0": the menu-bar label's text and every title's end.
    QString versionText() const;
};

// Display name, else name, else "Quillmarsh"; then a blank and the version text.
QString title(const BundleInfo& info);

// Asks for alerts and sound; the answer is not looked at.
void requestPermission(Platform::NotificationCenter& center);

// An immediate, time-sensitive notification with the default sound, under a fresh identifier
// so it never replaces an earlier one.
void post(Platform::NotificationCenter& center, const QString& title, const QString& body);

} // namespace BackgroundNotification
