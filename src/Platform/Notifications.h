#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace Platform {

// Option bits keep the values the notification centre's own option sets use, so a stored
// or logged raw value means the same thing (banner | list | sound is 26).
using AuthorizationOptions = unsigned;
namespace AuthorizationOption {
inline constexpr AuthorizationOptions badge = 1u << 0;
inline constexpr AuthorizationOptions sound = 1u << 1;
inline constexpr AuthorizationOptions alert = 1u << 2;
} // namespace AuthorizationOption

using PresentationOptions = unsigned;
namespace PresentationOption {
inline constexpr PresentationOptions badge = 1u << 0;
inline constexpr PresentationOptions sound = 1u << 1;
inline constexpr PresentationOptions alert = 1u << 2;
inline constexpr PresentationOptions list = 1u << 3;
inline constexpr PresentationOptions banner = 1u << 4;
} // namespace PresentationOption

enum class AuthorizationStatus { notDetermined, denied, authorized };

enum class InterruptionLevel { passive, active, timeSensitive, critical };

struct NotificationContent {
    QString title;
    QString body;
    bool defaultSound = false;
    InterruptionLevel interruptionLevel = InterruptionLevel::active;

    bool operator==(const NotificationContent&) const = default;
};

// A request without a trigger: it is delivered at once.
struct NotificationRequest {
    QString identifier;
    NotificationContent content;

    bool operator==(const NotificationRequest&) const = default;
};

// Decides how a notification shows while the application is frontmost. The answer may come
// later, through the completion handler.
class NotificationCenterDelegate {
public:
    virtual void willPresent(const NotificationRequest& request,
                             std::function<void(PresentationOptions)> completionHandler) = 0;

protected:
    ~NotificationCenterDelegate() = default;
};

// Local notifications. The desktop half hands them to the freedesktop notification service on
// the session bus and logs each one at info level where no service answers; the simulated half
// keeps them for tests to read (SimulatedPlatform.h) and shows nothing.
class NotificationCenter : public QObject {
    Q_OBJECT
public:
    explicit NotificationCenter(QObject* parent = nullptr);
    ~NotificationCenter() override;

    // Not owned: the delegate must outlive the centre or be cleared first.
    void setDelegate(NotificationCenterDelegate* delegate) { m_delegate = delegate; }
    NotificationCenterDelegate* delegate() const { return m_delegate; }

    // The desktop service has no permission of its own: the request is granted when the
    // service answers. The completion runs later on the main thread.
    void requestAuthorization(AuthorizationOptions options, std::function<void(bool granted)> completion = {});
    // Answers the current authorisation status later on the main thread.
    void getAuthorizationStatus(std::function<void(AuthorizationStatus)> completion);
    void add(const NotificationRequest& request);

private:
    // Each half's own part of add(): the simulated half records the request.
    void noteAdded(const NotificationRequest& request);
    bool isApplicationFrontmost() const;
    void present(const NotificationRequest& request, std::optional<PresentationOptions> options);

    NotificationCenterDelegate* m_delegate = nullptr;
    AuthorizationStatus m_status = AuthorizationStatus::notDetermined;
};

} // namespace Platform
