#include "Platform/FrontmostApplication.h"

#include "Platform/Linux/Input/ActiveWindowWatch.h"
#include "Platform/Linux/Input/Session.h"

// The X server's active window and its class; none without an X server (a Wayland desktop tells
// a client nothing of other programs' windows). The input session follows its changes; a
// process without one asks at every call.
namespace Platform::FrontmostApplication {

std::optional<RunningApplication> current()
{
    if (Input::Session* session = Input::Session::active())
        return session->activeWindow().current();
    return Input::lookUpActiveWindow();
}

} // namespace Platform::FrontmostApplication
