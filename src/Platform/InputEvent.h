#pragma once

#include <QPointF>
#include <QtGlobal>

#include <array>
#include <optional>

namespace Platform {

class EventSource;

// Event types by the session's own numbers; the two tap-disabled notices sit at the top of
// the 32-bit range and reach only tap callbacks.
enum class EventType : quint32 {
    null = 0,
    leftMouseDown = 1,
    leftMouseUp = 2,
    rightMouseDown = 3,
    rightMouseUp = 4,
    mouseMoved = 5,
    leftMouseDragged = 6,
    rightMouseDragged = 7,
    keyDown = 10,
    keyUp = 11,
    flagsChanged = 12,
    systemDefined = 14,
    scrollWheel = 22,
    otherMouseDown = 25,
    otherMouseUp = 26,
    otherMouseDragged = 27,
    tapDisabledByTimeout = 0xFFFFFFFE,
    tapDisabledByUserInput = 0xFFFFFFFF,
};

// The bit of a type in a tap's event mask (types below 64 only).
constexpr quint64 eventMaskBit(EventType type)
{
    return static_cast<quint32>(type) < 64 ? quint64(1) << static_cast<quint32>(type) : 0;
}

// The four kinds of pointer motion: a move, and a drag with each kind of button held.
constexpr bool isPointerMotion(EventType type)
{
    return type == EventType::mouseMoved || type == EventType::leftMouseDragged || type == EventType::rightMouseDragged
        || type == EventType::otherMouseDragged;
}

// Integer fields by their numbers.
enum class EventField : int {
    mouseEventButtonNumber = 3,
    mouseEventDeltaX = 4,
    mouseEventDeltaY = 5,
    keyboardEventKeycode = 9,
    scrollWheelEventDeltaAxis1 = 11, // vertical lines
    scrollWheelEventDeltaAxis2 = 12, // horizontal lines
    eventSourceUserData = 42,
    scrollWheelEventPointDeltaAxis1 = 96,
    scrollWheelEventPointDeltaAxis2 = 97,
};

// Modifier bits of an event's 64-bit flags.
namespace EventFlags {
inline constexpr quint64 alphaShift = 0x10000; // Caps Lock
inline constexpr quint64 shift = 0x20000;
inline constexpr quint64 control = 0x40000;
inline constexpr quint64 option = 0x80000;
inline constexpr quint64 command = 0x100000;
inline constexpr quint64 numericPad = 0x200000;
inline constexpr quint64 secondaryFn = 0x800000;
} // namespace EventFlags

enum class MouseButton : quint32 { left = 0, right = 1, center = 2 };

enum class EventSourceState : int { combinedSession = 0, hidSystem = 1 };

// One input event as a plain value: copying it never touches the heap, so the tap can pass,
// edit and re-post events at pointer rate. The location is in global display coordinates:
// origin at the top-left corner of the main display, y growing downwards.
class InputEvent {
public:
    explicit InputEvent(EventType type = EventType::null, QPointF location = {}, quint64 flags = 0)
        : m_type(type), m_location(location), m_flags(flags)
    {
    }

    // Factories in the manner of the session: each fails (none) when the session refuses to
    // make the event (the simulated half refuses as SimulatedSession::setEventCreationRule says).
    static std::optional<InputEvent> createCopy(const InputEvent& event);
    static std::optional<InputEvent> createKeyboardEvent(const EventSource* source, quint16 keyCode, bool keyDown);
    // A mouse event of `type` at `location` (event coordinates) for `button`.
    static std::optional<InputEvent> createMouseEvent(const EventSource* source, EventType type, QPointF location,
                                                      MouseButton button);
    // A system-defined event (media keys and the like). `modifierFlags` are the event's flags.
    static std::optional<InputEvent> createSystemDefinedEvent(QPointF location, quint64 modifierFlags,
                                                              double timestamp, int windowNumber, qint16 subtype,
                                                              qint64 data1, qint64 data2);

    EventType type() const { return m_type; }

    // Fields never written read 0.
    qint64 integerValueField(EventField field) const;
    void setIntegerValueField(EventField field, qint64 value);

    quint64 flags() const { return m_flags; }
    void setFlags(quint64 flags) { m_flags = flags; }

    QPointF location() const { return m_location; }
    void setLocation(QPointF location) { m_location = location; }

    // The source the event was made from, none for hardware events and source-less events.
    std::optional<EventSourceState> sourceState() const { return m_sourceState; }

    // System-defined payload; 0 for other events.
    qint16 subtype() const { return m_subtype; }
    qint64 data1() const { return m_data1; }
    qint64 data2() const { return m_data2; }
    double timestamp() const { return m_timestamp; }
    int windowNumber() const { return m_windowNumber; }

    bool operator==(const InputEvent& other) const;

private:
    static constexpr int fieldCount = 9;
    static int slot(EventField field);
    // The event as the session made it, none when it refuses; every factory ends here.
    static std::optional<InputEvent> made(const InputEvent& wouldBe);

    EventType m_type;
    QPointF m_location;
    quint64 m_flags;
    std::array<qint64, fieldCount> m_fields{};
    std::optional<EventSourceState> m_sourceState;
    qint16 m_subtype = 0;
    qint64 m_data1 = 0;
    qint64 m_data2 = 0;
    double m_timestamp = 0.0;
    int m_windowNumber = 0;
};

} // namespace Platform
