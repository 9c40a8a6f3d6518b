#include "Platform/InputEvent.h"

#include "Platform/EventSource.h"



// The value and its factories; whether the session makes an event at all (`made`) is each
// half's.
namespace Platform {

int InputEvent::slot(EventField field)
{
    switch (field) {
    case EventField::mouseEventButtonNumber: return 0;
    case EventField::mouseEventDeltaX: return 1;
    case EventField::mouseEventDeltaY: return 2;
    case EventField::keyboardEventKeycode: return 3;
    case EventField::scrollWheelEventDeltaAxis1: return 4;
    case EventField::scrollWheelEventDeltaAxis2: return 5;
    case EventField::eventSourceUserData: return 6;
    case EventField::scrollWheelEventPointDeltaAxis1: return 7;
    case EventField::scrollWheelEventPointDeltaAxis2: return 8;
    }
    return -1;
}

qint64 InputEvent::integerValueField(EventField field) const
{
    const int index = slot(field);
    return index < 0 ? 0 : m_fields[index];
}

void InputEvent::setIntegerValueField(EventField field, qint64 value)
{
    const int index = slot(field);
    if (index >= 0)
        m_fields[index] = value;
}

bool InputEvent::operator==(const InputEvent& other) const
{
    return m_type == other.m_type && m_location == other.m_location && m_flags == other.m_flags
        && m_fields == other.m_fields && m_sourceState == other.m_sourceState && m_subtype == other.m_subtype
        && m_data1 == other.m_data1 && m_data2 == other.m_data2 && m_timestamp == other.m_timestamp
        && m_windowNumber == other.m_windowNumber;
}

std::optional<InputEvent> InputEvent::createCopy(const InputEvent& event)
{
    return made(event);
}

std::optional<InputEvent> InputEvent::createKeyboardEvent(const EventSource* source, quint16 keyCode, bool keyDown)
{
    InputEvent event(keyDown ? EventType::keyDown : EventType::keyUp);
    event.setIntegerValueField(EventField::keyboardEventKeycode, keyCode);
    if (source)
        event.m_sourceState = source->state();
    return made(event);
}

std::optional<InputEvent> InputEvent::createMouseEvent(const EventSource* source, EventType type, QPointF location,
                                                       MouseButton button)
{
    InputEvent event(type, location);
    event.setIntegerValueField(EventField::mouseEventButtonNumber, static_cast<qint64>(button));
    if (source)
        event.m_sourceState = source->state();
    return made(event);
}

std::optional<InputEvent> InputEvent::createSystemDefinedEvent(QPointF location, quint64 modifierFlags,
                                                               double timestamp, int windowNumber, qint16 subtype,
                                                               qint64 data1, qint64 data2)
{
    InputEvent event(EventType::systemDefined, location, modifierFlags);
    event.m_timestamp = timestamp;
    event.m_windowNumber = windowNumber;
    event.m_subtype = subtype;
    event.m_data1 = data1;
    event.m_data2 = data2;
    return made(event);
}

} // namespace Platform
