#include "Core/Background/BackgroundNotification.h"

#include "Platform/Notifications.h"

#include <QUuid>

namespace BackgroundNotification {

BundleInfo BundleInfo::main()
{
    BundleInfo info;
    info.name = QStringLiteral("Quillmarsh");
#ifdef QUILLMARSH_VERSION
    if (const QString version = QString::fromUtf8(QUILLMARSH_VERSION); !version.isEmpty())
        info.shortVersion = version;
#endif
    return info;
}

QString BundleInfo::versionText() const
{
    return QStringLiteral("v") + shortVersion.value_or(QStringLiteral("1.0"));
}

QString title(const BundleInfo& info)
{
    const QString name = info.displayName.value_or(info.name.value_or(QStringLiteral("Quillmarsh")));
    return name + QLatin1Char(' ') + info.versionText();
}

void requestPermission(Platform::NotificationCenter& center)
{
    center.requestAuthorization(Platform::AuthorizationOption::alert | Platform::AuthorizationOption::sound);
}

void post(Platform::NotificationCenter& center, const QString& title, const QString& body)
{
    Platform::NotificationRequest request;
    request.identifier = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    request.content.title = title;
    request.content.body = body;
    request.content.defaultSound = true;
    request.content.interruptionLevel = Platform::InterruptionLevel::timeSensitive;
    center.add(request);
}

} // namespace BackgroundNotification
