#pragma once

// What the system is left holding down after a stream of events: every down has to be
// followed by its up, per key and per mouse button.

#include "Platform/InputEvent.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <map>
#include <string>

namespace HeldInput {

// "left", "right", "button 3" or "key 55"; empty for events that press nothing.
inline QString pressable(const Platform::InputEvent& event, bool& down)
{
    using Platform::EventType;
    switch (event.type()) {
    case EventType::leftMouseDown:
    case EventType::leftMouseUp:
        down = event.type() == EventType::leftMouseDown;
        return QStringLiteral("left");
    case EventType::rightMouseDown:
    case EventType::rightMouseUp:
        down = event.type() == EventType::rightMouseDown;
        return QStringLiteral("right");
    case EventType::otherMouseDown:
    case EventType::otherMouseUp:
        down = event.type() == EventType::otherMouseDown;
        return QStringLiteral("button %1").arg(event.integerValueField(Platform::EventField::mouseEventButtonNumber));
    case EventType::keyDown:
    case EventType::keyUp:
        down = event.type() == EventType::keyDown;
        return QStringLiteral("key %1").arg(event.integerValueField(Platform::EventField::keyboardEventKeycode));
    default:
        return QString();
    }
}

// The keys and buttons that went down more often than they came up, in name order: "key 54,
// key 55", empty when nothing is left down. An up with no down before it releases nothing and
// cannot make up for a later down. `records` are the session's deliveries or posts: anything
// with an `event`.
template <typename Records>
std::string stillHeld(const Records& records)
{
    std::map<QString, int> downs;
    for (const auto& record : records) {
        bool down = false;
        const QString name = pressable(record.event, down);
        if (name.isEmpty())
            continue;
        int& count = downs[name];
        count = down ? count + 1 : std::max(0, count - 1);
    }
    QStringList held;
    for (const auto& [name, count] : downs) {
        if (count > 0)
            held.append(name);
    }
    return held.join(QStringLiteral(", ")).toStdString();
}

} // namespace HeldInput
