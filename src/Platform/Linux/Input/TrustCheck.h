#pragma once

#include <QString>

#include <vector>

namespace Platform::Input {

// Access to real input: uinput opens for writing and some pointing device for reading. When
// not, which of the two failed and what grants it, as a line for the log.
namespace TrustCheck {

inline constexpr const char* uinputNode = "/dev/uinput";

// What is known of both, however it was learnt.
struct Facts {
    // 0 when uinput opens for writing, else why not (an errno value).
    int uinputError = 0;
    bool pointingReadable = false;
    // Some input node refuses this user.
    bool anyDenied = false;
};

bool judge(const QString& uinput, const Facts& facts, QString* why);

// Opens uinput for writing and closes it again: 0, or the errno of the failure. Nothing is made.
int uinputError(const QString& uinput);

// The check without a session: every given node is opened to learn what it is.
bool check(const QString& uinput, const std::vector<QString>& eventNodes, QString* why);
// The same over the system's own nodes, as udev lists them.
bool checkSystem(QString* why);

} // namespace TrustCheck
} // namespace Platform::Input
