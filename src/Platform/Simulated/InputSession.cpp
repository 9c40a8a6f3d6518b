#include "Platform/InputSession.h"

namespace Platform {

namespace Input {
class Session {};
} // namespace Input

// The simulated session is always there: tests reset it instead.
InputSession::InputSession() = default;
InputSession::~InputSession() = default;

} // namespace Platform
