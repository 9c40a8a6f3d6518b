#include "Platform/InputSession.h"

#include "Platform/Linux/Input/Session.h"

namespace Platform {

InputSession::InputSession() : m_session(std::make_unique<Input::Session>()) {}

InputSession::~InputSession() = default;

} // namespace Platform
