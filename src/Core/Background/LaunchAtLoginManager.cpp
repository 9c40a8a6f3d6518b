#include "Core/Background/LaunchAtLoginManager.h"

#include "Utilities/Logger.h"

LaunchAtLoginManager::LaunchAtLoginManager(Platform::LoginItem& loginItem, QObject* parent)
    : QObject(parent)
    , m_loginItem(loginItem)
{
    refresh();
}

void LaunchAtLoginManager::refresh()
{
    setEnabled(m_loginItem.status() == Platform::LoginItem::Status::enabled);
}

void LaunchAtLoginManager::toggle()
{
    const auto error = m_isEnabled ? m_loginItem.unregisterItem() : m_loginItem.registerItem();
    if (error)
        AppLogger.error(QStringLiteral("LaunchAtLogin: ") + error->localizedDescription);
    refresh();
}

void LaunchAtLoginManager::setEnabled(bool enabled)
{
    m_isEnabled = enabled;
    Q_EMIT isEnabledChanged(enabled);
}
