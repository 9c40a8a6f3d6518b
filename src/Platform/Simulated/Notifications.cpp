#include "Platform/Notifications.h"

#include "Platform/Simulated/SimulatedPlatform.h"

#include <QPointer>
#include <QTimer>

#include <utility>

namespace Platform {

namespace Recorded = Notifications::Simulation;

namespace {

// The status a test set since the centre last asked replaces the centre's own.
void takeStatusSet(const NotificationCenter& center, AuthorizationStatus& status)
{
    Recorded::Record& record = Recorded::record(center);
    if (record.statusSet)
        status = *std::exchange(record.statusSet, std::nullopt);
}

} // namespace

NotificationCenter::NotificationCenter(QObject* parent) : QObject(parent) {}

NotificationCenter::~NotificationCenter()
{
    Recorded::forget(*this);
}

// The simulated system grants the first question and keeps the answer: a refusal stands.
void NotificationCenter::requestAuthorization(AuthorizationOptions options, std::function<void(bool)> completion)
{
    Recorded::Record& record = Recorded::record(*this);
    ++record.authorizationRequests;
    record.lastRequestedOptions = options;
    QTimer::singleShot(0, this, [this, completion] {
        takeStatusSet(*this, m_status);
        if (m_status == AuthorizationStatus::notDetermined)
            m_status = AuthorizationStatus::authorized;
        if (completion)
            completion(m_status == AuthorizationStatus::authorized);
    });
}

void NotificationCenter::getAuthorizationStatus(std::function<void(AuthorizationStatus)> completion)
{
    QTimer::singleShot(0, this, [this, completion] {
        takeStatusSet(*this, m_status);
        if (completion)
            completion(m_status);
    });
}

void NotificationCenter::noteAdded(const NotificationRequest& request)
{
    Recorded::record(*this).delivered.push_back({request, QDateTime::currentDateTime(), std::nullopt});
}

bool NotificationCenter::isApplicationFrontmost() const
{
    return Recorded::isApplicationFrontmost();
}

// Shows nothing; keeps what the delegate answered on the newest entry with this identifier
// (identifiers are unique in practice).
void NotificationCenter::present(const NotificationRequest& request, std::optional<PresentationOptions> options)
{
    if (!options)
        return;
    std::vector<Recorded::Delivered>& delivered = Recorded::record(*this).delivered;
    for (auto it = delivered.rbegin(); it != delivered.rend(); ++it) {
        if (it->request.identifier == request.identifier) {
            it->presentedWith = options;
            break;
        }
    }
}

} // namespace Platform
