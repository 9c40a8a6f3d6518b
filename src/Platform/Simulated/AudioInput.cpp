#include "Platform/AudioInput.h"

namespace Platform {

std::optional<quint32> AudioInput::mute(DeviceID device, quint32 element) const
{
    if (m_device != device)
        return std::nullopt;
    auto it = m_mute.find(element);
    return it == m_mute.end() ? std::nullopt : std::optional<quint32>(it->second);
}

std::optional<float> AudioInput::volumeScalar(DeviceID device, quint32 element) const
{
    if (m_device != device)
        return std::nullopt;
    auto it = m_volume.find(element);
    return it == m_volume.end() ? std::nullopt : std::optional<float>(it->second);
}

void AudioInput::setDefaultInputDevice(std::optional<DeviceID> device)
{
    if (device == m_device)
        return;
    m_device = device;
    m_mute.clear();
    m_volume.clear();
}

void AudioInput::setMute(quint32 element, std::optional<quint32> value)
{
    if (value)
        m_mute[element] = *value;
    else
        m_mute.erase(element);
}

void AudioInput::setVolumeScalar(quint32 element, std::optional<float> value)
{
    if (value)
        m_volume[element] = *value;
    else
        m_volume.erase(element);
}

} // namespace Platform
