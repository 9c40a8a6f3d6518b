#pragma once

#include <QtGlobal>

#include <map>
#include <memory>
#include <optional>

namespace Platform {

// The default input device (the microphone): its mute flag and volume, per element. Element 0
// is the device as a whole, elements 1 and up its channels in order.
//
// The desktop half keeps one connection to the sound server (PulseAudio, or PipeWire through
// its PulseAudio server) for the object's whole life, made as the object is (never starting a
// server), on GLib's default main context, which Qt's event loop runs. The server reports
// every change of its sources and of its defaults, and the object asks again for the default
// source: its mute flag on element 0, its loudest channel volume on element 0 and each
// channel's volume on its own element. A reading answers from what is known by then, with no
// I/O and no wait, except once: the first reading, if the connection has not yet answered,
// runs the main context until it does or for 100 ms at most, so whatever else falls due in
// that time is delivered inside the call. Without a server, or once it goes away, readings
// answer none, and the object connects again on the main loop's timer until a server answers:
// 3 s after the failure, then twice as long each time, up to 48 s. Main thread only.
//
// The simulated half answers what tests set through Platform/Simulated/SimulatedPlatform.h.
class AudioInput {
public:
    struct Reading {
        // An element missing from a map does not answer that property. Volumes are scalars,
        // 0 silent and 1 the device's normal level.
        std::map<quint32, quint32> mute;
        std::map<quint32, float> volumeScalar;

        bool operator==(const Reading&) const = default;
    };

    AudioInput();
    ~AudioInput();
    AudioInput(const AudioInput&) = delete;
    AudioInput& operator=(const AudioInput&) = delete;

    // None when there is no default input device, or no sound server has answered.
    std::optional<Reading> defaultInput() const;

private:
    // The desktop half's connection and what it knows; the simulated half has none.
    struct Connection;
    std::unique_ptr<Connection> m_connection;
};

} // namespace Platform
