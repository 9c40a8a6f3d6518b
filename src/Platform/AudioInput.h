#pragma once

#include <QtGlobal>

#include <map>
#include <optional>

namespace Platform {

// The default input device (the microphone): its mute flag and volume, per element. Element 0
// is the device as a whole, elements 1 and up its channels in order. The desktop half asks the
// sound server (PulseAudio, or PipeWire through its PulseAudio server): the default source's
// mute flag on element 0, its loudest channel volume on element 0 and each channel's volume
// on its own element. It connects for each reading and gives up after a short deadline, so a
// reading never holds the main thread for long. The simulated half answers what tests set
// through Platform/Simulated/SimulatedPlatform.h.
class AudioInput {
public:
    struct Reading {
        // An element missing from a map does not answer that property. Volumes are scalars,
        // 0 silent and 1 the device's normal level.
        std::map<quint32, quint32> mute;
        std::map<quint32, float> volumeScalar;

        bool operator==(const Reading&) const = default;
    };

    // None when there is no default input device, or no sound server answers in time.
    std::optional<Reading> defaultInput() const;
};

} // namespace Platform
