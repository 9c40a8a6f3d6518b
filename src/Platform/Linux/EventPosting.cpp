#include "Platform/EventPosting.h"

#include "Platform/Linux/Input/Session.h"

namespace Platform::EventPosting {

// Every level of the stream is the same here: the desktop sees our virtual devices.
bool post(EventTapLocation, const InputEvent& event)
{
    Input::Session* session = Input::Session::active();
    return session && session->post(event);
}

bool postNudge(const InputEvent& move, QPointF from)
{
    Input::Session* session = Input::Session::active();
    return session && session->nudge(move, from);
}

} // namespace Platform::EventPosting
