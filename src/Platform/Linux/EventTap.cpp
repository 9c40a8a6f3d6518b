#include "Platform/EventTap.h"

#include "Platform/Linux/Input/InputSession.h"

namespace Platform {

std::unique_ptr<EventTap> EventTap::create(quint64 eventMask, Callback callback)
{
    Input::InputSession* session = Input::InputSession::current();
    if (!session || !callback)
        return nullptr;
    std::unique_ptr<EventTap> tap(new EventTap(eventMask, std::move(callback)));
    session->addTap(tap.get());
    return tap;
}

EventTap::EventTap(quint64 eventMask, Callback callback) : m_eventMask(eventMask), m_callback(std::move(callback)) {}

EventTap::~EventTap()
{
    if (Input::InputSession* session = Input::InputSession::current())
        session->removeTap(this);
}

void EventTap::setEnabled(bool enabled)
{
    m_enabled = enabled;
    if (Input::InputSession* session = Input::InputSession::current())
        session->tapsChanged();
}

} // namespace Platform
