// The per-event decision of EventMonitor: own-window bypass, buttons, scroll and motion.

#include "Core/EventTap/EventMonitor.h"

#include "Core/Model/ButtonNumbers.h"
#include "Platform/Dispatch.h"
#include "Platform/EventPosting.h"
#include "Platform/FrontmostApplication.h"
#include "Platform/Screens.h"
#include "Utilities/Logger.h"

#include <algorithm>
#include <limits>

using Platform::EventField;
using Platform::EventType;
using Platform::InputEvent;
namespace Screens = Platform::Screens;

namespace {

// Negation that stays defined for the one 64-bit value without a positive counterpart.
qint64 negated(qint64 delta)
{
    return delta == std::numeric_limits<qint64>::min() ? std::numeric_limits<qint64>::max() : -delta;
}

qint32 recordedDelta(qint64 delta)
{
    return static_cast<qint32>(std::clamp<qint64>(delta, std::numeric_limits<qint32>::min(),
                                                  std::numeric_limits<qint32>::max()));
}

// Band along the bottom edge of each screen where other buttons keep their system meaning.
constexpr double bypassBandHeight = 56.0;

} // namespace

std::optional<InputEvent> EventMonitor::handle(EventType type, const InputEvent& event)
{
    switch (type) {
    case EventType::mouseMoved:
    case EventType::leftMouseDragged:
    case EventType::rightMouseDragged:
    case EventType::otherMouseDragged:
        if (isPointerInsideAppWindow(event))
            return event;
        return handleMotion(event);
    case EventType::scrollWheel:
        if (isPointerInsideAppWindow(event))
            return event;
        return handleScroll(event);
    case EventType::leftMouseDown:
    case EventType::rightMouseDown:
    case EventType::otherMouseDown:
    case EventType::otherMouseUp:
        return handleButton(type, event);
    default:
        return event;
    }
}

std::optional<InputEvent> EventMonitor::handleButton(EventType type, const InputEvent& event)
{
    QString typeName;
    switch (type) {
    case EventType::leftMouseDown: typeName = QStringLiteral("leftMouseDown"); break;
    case EventType::rightMouseDown: typeName = QStringLiteral("rightMouseDown"); break;
    case EventType::otherMouseDown: typeName = QStringLiteral("otherMouseDown"); break;
    default: typeName = QStringLiteral("otherMouseUp"); break;
    }
    const qint64 button = event.integerValueField(EventField::mouseEventButtonNumber);
    publishEvent(MouseEventInfo{typeName, button, 0, 0, QDateTime::currentDateTimeUtc()});

    // The release bookkeeping comes before the bypass: a press swallowed outside the band must
    // not leave its button behind when the release arrives inside it.
    const bool releaseOfHandledPress = type == EventType::otherMouseUp && removeHandledOtherButton(button);

    if (shouldBypassMapping(type, event))
        return event;

    switch (type) {
    case EventType::leftMouseDown:
    case EventType::rightMouseDown:
        if (onButtonEvent && onButtonEvent(button, event.flags()))
            return std::nullopt;
        return event;
    case EventType::otherMouseDown:
        if (onButtonEvent && onButtonEvent(button, event.flags())) {
            if (std::find(m_handledOtherButtonsOnDown.begin(), m_handledOtherButtonsOnDown.end(), button)
                == m_handledOtherButtonsOnDown.end())
                m_handledOtherButtonsOnDown.push_back(button);
            AppLogger.debug(QStringLiteral("Evento botón %1 consumido en down (swallowed)").arg(button));
            return std::nullopt;
        }
        removeHandledOtherButton(button);
        return event;
    default: // otherMouseUp
        // A release follows its press. Only the release of a swallowed press is swallowed;
        // every other one passes without asking the hook, since its press may have reached
        // the system: passed on or bypassed here, or made while no tap ran, which the monitor
        // cannot tell from a release without a press. Swallowing it would leave the button
        // held down at the system.
        if (releaseOfHandledPress) {
            AppLogger.debug(QStringLiteral("Evento botón %1 ya manejado en down; no se repite en up").arg(button));
            return std::nullopt;
        }
        return event;
    }
}

std::optional<InputEvent> EventMonitor::handleScroll(const InputEvent& event)
{
    const qint64 h = event.integerValueField(EventField::scrollWheelEventDeltaAxis2);
    const qint64 v = event.integerValueField(EventField::scrollWheelEventDeltaAxis1);

    const qint64 step = v != 0 ? v : h;
    if (step != 0) {
        const qint64 pseudoButton = step >= 1 ? ButtonNumbers::scrollUp : ButtonNumbers::scrollDown;
        if (onButtonEvent && onButtonEvent(pseudoButton, event.flags())) {
            AppLogger.debug(QStringLiteral("Evento scroll virtual %1 consumido (swallowed)").arg(pseudoButton));
            return std::nullopt;
        }
    }

    InputEvent passed = event;
    if (m_swapScrollDirection || m_horizontalScrollEnabled || m_scrollSpeedVertical != 1.0) {
        // The point deltas take the same integers as the line deltas.
        const auto [vertical, horizontal] = rewrittenScroll(v, h);
        passed.setIntegerValueField(EventField::scrollWheelEventDeltaAxis2, horizontal);
        passed.setIntegerValueField(EventField::scrollWheelEventDeltaAxis1, vertical);
        passed.setIntegerValueField(EventField::scrollWheelEventPointDeltaAxis2, horizontal);
        passed.setIntegerValueField(EventField::scrollWheelEventPointDeltaAxis1, vertical);
    }

    publishEvent(MouseEventInfo{QStringLiteral("scrollWheel"), -1, recordedDelta(h), recordedDelta(v),
                                QDateTime::currentDateTimeUtc()});
    return passed;
}

std::pair<qint64, qint64> EventMonitor::rewrittenScroll(qint64 vertical, qint64 horizontal) const
{
    const qint64 swappedH = m_swapScrollDirection ? negated(horizontal) : horizontal;
    const qint64 swappedV = m_swapScrollDirection ? negated(vertical) : vertical;
    if (!m_horizontalScrollEnabled && m_scrollSpeedVertical == 1.0)
        return {swappedV, swappedH};
    const double horizontalFactor = m_horizontalScrollEnabled ? m_scrollSpeedHorizontal : 1.0;
    return {PointerSpeedCurve::scaledDelta(swappedV, m_scrollSpeedVertical),
            PointerSpeedCurve::scaledDelta(swappedH, horizontalFactor)};
}

std::optional<InputEvent> EventMonitor::handleMotion(const InputEvent& event)
{
    if (event.integerValueField(EventField::eventSourceUserData) == scaledMotionMarker)
        return event;
    if (m_mouseSpeed == 1.0)
        return event;

    const qint64 dx = event.integerValueField(EventField::mouseEventDeltaX);
    const qint64 dy = event.integerValueField(EventField::mouseEventDeltaY);
    const auto [sx, sy] = scaledMouseDeltas(dx, dy);
    if (sx == dx && sy == dy)
        return event;

    if (!m_advancedMouseSpeedEnabled) {
        InputEvent edited = event;
        edited.setIntegerValueField(EventField::mouseEventDeltaX, sx);
        edited.setIntegerValueField(EventField::mouseEventDeltaY, sy);
        return edited;
    }

    std::optional<InputEvent> copy = InputEvent::createCopy(event);
    if (!copy)
        return event;
    copy->setIntegerValueField(EventField::eventSourceUserData, scaledMotionMarker);
    copy->setIntegerValueField(EventField::mouseEventDeltaX, sx);
    copy->setIntegerValueField(EventField::mouseEventDeltaY, sy);
    copy->setLocation(event.location() + QPointF(static_cast<double>(sx - dx), static_cast<double>(sy - dy)));
    Platform::EventPosting::post(Platform::EventTapLocation::hid, *copy);
    return std::nullopt;
}

std::pair<qint64, qint64> EventMonitor::scaledMouseDeltas(qint64 dx, qint64 dy)
{
    return PointerSpeedCurve::scaledMouseDeltas(dx, dy, m_mouseSpeed, m_mouseAcceleration, m_residuals);
}

// The platform decides it from what it knows best: the windows' frames against the event's
// location, or the windows' own enter and leave events where the location cannot be trusted.
bool EventMonitor::isPointerInsideAppWindow(const InputEvent& event) const
{
    return Screens::isPointerOverAppWindow(event.location());
}

bool EventMonitor::shouldBypassMapping(EventType type, const InputEvent& event) const
{
    if (type != EventType::otherMouseDown && type != EventType::otherMouseUp)
        return false;
    const std::optional<Platform::RunningApplication> frontmost = Platform::FrontmostApplication::current();
    if (frontmost && frontmost->bundleIdentifier == QLatin1String("com.apple.systemuiserver"))
        return true;
    // Screen frames come bottom-left up; they are brought into the event's top-left coordinates
    // before comparing, so the band lies along the bottom edge on screen. A place the desktop
    // does not tell is in no band.
    if (!Screens::isPointerLocationKnown())
        return false;
    const QPointF location = event.location();
    for (const Platform::Screen& screen : Screens::screens()) {
        const QRectF frame = Screens::toEventCoordinates(screen.frame);
        if (Screens::frameContains(frame, location, Screens::OwnedEdge::minimumY)
            && location.y() >= frame.y() + frame.height() - bypassBandHeight)
            return true;
    }
    return false;
}

bool EventMonitor::removeHandledOtherButton(qint64 button)
{
    const auto it = std::find(m_handledOtherButtonsOnDown.begin(), m_handledOtherButtonsOnDown.end(), button);
    if (it == m_handledOtherButtonsOnDown.end())
        return false;
    m_handledOtherButtonsOnDown.erase(it);
    return true;
}

// --- Recording ---

void EventMonitor::publishEvent(const MouseEventInfo& info)
{
    if (m_debugMode)
        logEvent(info);
    m_pendingEvents.push_back(info);
    m_publishTurn->request();
}

// Each event as its own queued block would: the newest value, then the debug log as
// debugMode reads now, not when the event was recorded.
void EventMonitor::flushPublishedEvents()
{
    m_publishingEvents.swap(m_pendingEvents);
    for (const MouseEventInfo& info : m_publishingEvents) {
        m_lastEvent = info;
        Q_EMIT lastEventChanged();
        if (m_debugMode) {
            m_debugLog.prepend(info);
            if (m_debugLog.size() > debugLogLimit)
                m_debugLog.removeLast();
            Q_EMIT debugLogChanged();
        }
    }
    m_publishingEvents.clear();
}

void EventMonitor::logEvent(const MouseEventInfo& info) const
{
    if (info.type == QLatin1String("scrollWheel"))
        AppLogger.debug(QStringLiteral("[%1] dx=%2 dy=%3").arg(info.type).arg(info.scrollDeltaX).arg(info.scrollDeltaY));
    else
        AppLogger.debug(QStringLiteral("[%1] button=%2").arg(info.type).arg(info.buttonNumber));
}
