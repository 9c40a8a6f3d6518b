#include "Platform/AudioInput.h"

#include "Platform/Simulated/SimulatedPlatform.h"

namespace Platform {

std::optional<AudioInput::Reading> AudioInput::defaultInput() const { return SimulatedAudioInput::defaultInput(); }

} // namespace Platform
