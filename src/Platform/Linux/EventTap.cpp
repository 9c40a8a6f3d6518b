#include "Platform/EventTap.h"

#include "Platform/Linux/Input/Session.h"

namespace Platform {

std::unique_ptr<EventTap> EventTap::create(quint64 eventMask, Callback callback)
{
    Input::Session* session = Input::Session::active();
    if (!session || !callback)
        return nullptr;
    std::unique_ptr<EventTap> tap(new EventTap(eventMask, std::move(callback)));
    session->capture().addTap(tap.get());
    return tap;
}

EventTap::EventTap(quint64 eventMask, Callback callback) : m_eventMask(eventMask), m_callback(std::move(callback)) {}

EventTap::~EventTap()
{
    if (Input::Session* session = Input::Session::active())
        session->capture().removeTap(this);
}

void EventTap::setEnabled(bool enabled)
{
    m_enabled = enabled;
    if (Input::Session* session = Input::Session::active())
        session->capture().tapsChanged();
}

} // namespace Platform
