#pragma once

#include <memory>

namespace Platform {

namespace Input {
class Session;
}

// The desktop's input, for as long as the program runs: the pointing devices the taps read, the
// virtual devices that posts go to, the modifier keys held and the time of the last input. The
// application makes one after its application object and keeps it to the end; the tap,
// posting, event-source and trust roles work through it while it exists and find no input
// without it. The simulated half is the simulated session, which needs nothing made.
class InputSession {
public:
    InputSession();
    ~InputSession();
    InputSession(const InputSession&) = delete;
    InputSession& operator=(const InputSession&) = delete;

private:
    std::unique_ptr<Input::Session> m_session;
};

} // namespace Platform
