#include "Platform/AudioInput.h"

#include "Platform/Simulated/SimulatedPlatform.h"

namespace Platform {

struct AudioInput::Connection {};

AudioInput::AudioInput() = default;
AudioInput::~AudioInput() = default;

std::optional<AudioInput::Reading> AudioInput::defaultInput() const { return SimulatedAudioInput::defaultInput(); }

} // namespace Platform
