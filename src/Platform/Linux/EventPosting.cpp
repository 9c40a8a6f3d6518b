#include "Platform/EventPosting.h"

#include "Platform/Linux/Input/InputSession.h"

namespace Platform::EventPosting {

void post(EventTapLocation location, const InputEvent& event)
{
    if (Input::InputSession* session = Input::InputSession::current())
        session->post(location, event);
}

} // namespace Platform::EventPosting
