#include "UI/FeatureTabs/SystemStatusReaders.h"

#include "Core/Status/SystemStatusRules.h"

SystemStatusReaders::SystemStatusReaders()
    : m_ownAudio(std::make_unique<Platform::AudioInput>())
    , m_audio(m_ownAudio.get())
{
}

SystemStatusReaders::SystemStatusReaders(const Platform::AudioInput& microphone) : m_audio(&microphone) {}

SystemStatusReaders::SystemStatusReaders(Platform::PowerSupplies supplies, Platform::FnLock fnLock)
    : m_supplies(std::move(supplies))
    , m_fnLock(std::move(fnLock))
    , m_ownAudio(std::make_unique<Platform::AudioInput>())
    , m_audio(m_ownAudio.get())
{
}

std::optional<bool> SystemStatusReaders::lowBattery() const
{
    return SystemStatusRules::lowBatteryState(m_supplies.list());
}

bool SystemStatusReaders::fcLock() const { return SystemStatusRules::fcLockState(m_fnLock.attribute()); }

std::optional<bool> SystemStatusReaders::micMuted() const
{
    return SystemStatusRules::micMuteState(m_audio->defaultInput());
}

std::optional<bool> SystemStatusReaders::doNotDisturb() const
{
    const std::optional<bool> bannersShown = m_doNotDisturb.bannersShown();
    if (bannersShown)
        return SystemStatusRules::doNotDisturbState(bannersShown, std::nullopt);
    return SystemStatusRules::doNotDisturbState(std::nullopt, m_doNotDisturb.notificationsInhibited());
}
