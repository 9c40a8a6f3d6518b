#pragma once

#include <QtGlobal>

#include <map>
#include <optional>

namespace Platform {

// The audio hardware's property reads for input devices: the default input device, and its
// mute flag and volume per element of the input scope. Each read answers none where the
// property does not answer, as a failed property read does.
//
// There is no cheap unprivileged reading of a Linux sound server's microphone state, so this
// stays simulated: the program starts without an input device and tests set what they need.
class AudioInput {
public:
    using DeviceID = quint32;

    AudioInput() = default;

    std::optional<DeviceID> defaultInputDevice() const { return m_device; }
    std::optional<quint32> mute(DeviceID device, quint32 element) const;
    std::optional<float> volumeScalar(DeviceID device, quint32 element) const;

    // Simulation. Replacing the device (or removing it) forgets its properties.
    void setDefaultInputDevice(std::optional<DeviceID> device);
    // None makes the element's property unreadable.
    void setMute(quint32 element, std::optional<quint32> value);
    void setVolumeScalar(quint32 element, std::optional<float> value);

private:
    std::optional<DeviceID> m_device;
    std::map<quint32, quint32> m_mute;
    std::map<quint32, float> m_volume;
};

} // namespace Platform
