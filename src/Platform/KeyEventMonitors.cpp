#include "Platform/KeyEventMonitors.h"

#include "Platform/InputEvent.h"
#include "Platform/KeyCodes.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include <vector>

namespace Platform {

quint64 modifierFlags(Qt::KeyboardModifiers modifiers)
{
    quint64 flags = 0;
    if (modifiers & Qt::ControlModifier)
        flags |= EventFlags::command;
    if (modifiers & Qt::MetaModifier)
        flags |= EventFlags::control;
    if (modifiers & Qt::AltModifier)
        flags |= EventFlags::option;
    if (modifiers & Qt::ShiftModifier)
        flags |= EventFlags::shift;
    return flags;
}

} // namespace Platform

// The local monitors, the same on every desktop: one application event filter, installed
// while any local monitor exists.
namespace Platform {
namespace {

// The lock modifier of X11 and xkb states.
constexpr quint32 kNativeLockMask = 0x2;

bool isModifierKey(int key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_CapsLock:
        return true;
    default:
        return false;
    }
}

// What tells one delivery of a key event from the next. Qt hands the same event to the window,
// then to the focus widget and, while each ignores it, to its parents; the filter sees every
// step and must act once.
struct Sighting {
    const QEvent* event = nullptr;
    QEvent::Type type = QEvent::None;
    int key = 0;
    quint32 nativeScanCode = 0;
    quint32 nativeModifiers = 0;
    Qt::KeyboardModifiers modifiers;
    quint64 timestamp = 0;
    bool autoRepeat = false;

    static Sighting of(const QKeyEvent& event)
    {
        return {&event,
                event.type(),
                event.key(),
                event.nativeScanCode(),
                event.nativeModifiers(),
                event.modifiers(),
                event.timestamp(),
                event.isAutoRepeat()};
    }
    bool operator==(const Sighting&) const = default;
};

// What a key types with no modifier but Shift.
QString charactersIgnoringModifiers(const QKeyEvent& event)
{
    const int key = event.key();
    if (key >= Qt::Key_Space && key <= Qt::Key_ydiaeresis && key != Qt::Key_Space) {
        const QChar character(key);
        const bool shifted = event.modifiers() & Qt::ShiftModifier;
        return QString(shifted ? character.toUpper() : character.toLower());
    }
    if (key == Qt::Key_Space)
        return QStringLiteral(" ");
    const QString text = event.text();
    if (!text.isEmpty() && text.at(0).isPrint())
        return text;
    return QString();
}

} // namespace

class KeyEventMonitors::Filter : public QObject {
public:
    explicit Filter(KeyEventMonitors& owner) : m_owner(owner) { QCoreApplication::instance()->installEventFilter(this); }

    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::ShortcutOverride:
            return takeShortcut(static_cast<QKeyEvent*>(event));
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            return key(static_cast<QKeyEvent*>(event));
        default:
            return false;
        }
    }

private:
    // Accepting the override keeps the key from every shortcut; it then arrives as a key press.
    bool takeShortcut(QKeyEvent* event)
    {
        if (!m_owner.takesShortcuts() || isModifierKey(event->key()) || !KeyCodes::fromKeyEvent(*event))
            return false;
        event->accept();
        return true;
    }

    bool key(QKeyEvent* event)
    {
        const Sighting sighting = Sighting::of(*event);
        if (sighting == m_last)
            return m_lastConsumed;
        m_last = sighting;
        m_lastConsumed = false;

        const quint64 caps = capsLockAfter(*event) ? EventFlags::alphaShift : 0;
        if (isModifierKey(event->key())) {
            quint64 flags = modifierFlags(event->modifiers());
            // Qt folds the key's own change into the modifiers for all but Super.
            if (event->key() == Qt::Key_Super_L || event->key() == Qt::Key_Super_R) {
                if (event->type() == QEvent::KeyPress)
                    flags |= EventFlags::control;
                else
                    flags &= ~EventFlags::control;
            }
            m_owner.deliverLocalFlagsChanged({flags | caps});
            return false;
        }
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto code = KeyCodes::fromKeyEvent(*event);
        if (!code)
            return false;
        const KeyEvent keyEvent{*code, modifierFlags(event->modifiers()) | caps, charactersIgnoringModifiers(*event),
                                event->isAutoRepeat()};
        m_lastConsumed = m_owner.deliverLocalKeyDown(keyEvent) == EventDisposition::consume;
        if (m_lastConsumed)
            event->accept();
        return m_lastConsumed;
    }

    // Caps Lock after the event. A native event carries the lock state from before it; the
    // lock turns on at the press that finds it off, and off with the press that finds it on,
    // so a release keeps what its press decided. Events without native state ask the half.
    bool capsLockAfter(const QKeyEvent& event)
    {
        if (event.nativeScanCode() == 0)
            return m_owner.isCapsLockOn();
        const bool lockedBefore = event.nativeModifiers() & kNativeLockMask;
        if (event.key() != Qt::Key_CapsLock) {
            m_capsAfterPress.reset();
            return lockedBefore;
        }
        if (event.type() == QEvent::KeyPress)
            m_capsAfterPress = !lockedBefore;
        return m_capsAfterPress.value_or(lockedBefore);
    }

    KeyEventMonitors& m_owner;
    Sighting m_last;
    bool m_lastConsumed = false;
    std::optional<bool> m_capsAfterPress;
};

KeyEventMonitors::KeyEventMonitors(QObject* parent) : QObject(parent)
{
    startGlobal();
}

KeyEventMonitors::~KeyEventMonitors()
{
    stopGlobal();
    delete m_filter;
}

KeyEventMonitors::MonitorToken KeyEventMonitors::addLocalKeyDownMonitor(KeyDownHandler handler, Shortcuts shortcuts)
{
    const MonitorToken token = m_nextToken++;
    m_localKeyDown.emplace(token, LocalKeyDown{std::move(handler), shortcuts});
    updateFilter();
    return token;
}

KeyEventMonitors::MonitorToken KeyEventMonitors::addLocalFlagsChangedMonitor(FlagsChangedHandler handler)
{
    const MonitorToken token = m_nextToken++;
    m_localFlags.emplace(token, std::move(handler));
    updateFilter();
    return token;
}

std::optional<KeyEventMonitors::MonitorToken> KeyEventMonitors::addGlobalKeyDownMonitor(
    std::function<void(const KeyEvent&)> handler)
{
    if (!globalMonitorsAvailable())
        return std::nullopt;
    const MonitorToken token = m_nextToken++;
    m_globalKeyDown.emplace(token, std::move(handler));
    return token;
}

std::optional<KeyEventMonitors::MonitorToken> KeyEventMonitors::addGlobalFlagsChangedMonitor(FlagsChangedHandler handler)
{
    if (!globalMonitorsAvailable())
        return std::nullopt;
    const MonitorToken token = m_nextToken++;
    m_globalFlags.emplace(token, std::move(handler));
    return token;
}

void KeyEventMonitors::removeMonitor(MonitorToken token)
{
    m_localKeyDown.erase(token);
    m_localFlags.erase(token);
    m_globalKeyDown.erase(token);
    m_globalFlags.erase(token);
    updateFilter();
}

int KeyEventMonitors::localMonitorCount() const
{
    return static_cast<int>(m_localKeyDown.size() + m_localFlags.size());
}

int KeyEventMonitors::globalMonitorCount() const
{
    return static_cast<int>(m_globalKeyDown.size() + m_globalFlags.size());
}

bool KeyEventMonitors::takesShortcuts() const
{
    for (const auto& [token, monitor] : m_localKeyDown)
        if (monitor.shortcuts == Shortcuts::take)
            return true;
    return false;
}

void KeyEventMonitors::updateFilter()
{
    const bool wanted = !m_localKeyDown.empty() || !m_localFlags.empty();
    if (wanted && !m_filter) {
        m_filter = new Filter(*this);
    } else if (!wanted && m_filter) {
        QCoreApplication::instance()->removeEventFilter(m_filter);
        m_filter->deleteLater();
        m_filter = nullptr;
    }
}

// Handlers may add or remove monitors, so each delivery calls a snapshot of them; a monitor
// removed by an earlier handler of the same delivery is skipped.
namespace {

template <typename Map, typename Call>
void callEach(const Map& monitors, Call call)
{
    std::vector<typename Map::key_type> tokens;
    tokens.reserve(monitors.size());
    for (const auto& entry : monitors)
        tokens.push_back(entry.first);
    for (const auto token : tokens) {
        const auto found = monitors.find(token);
        if (found != monitors.end())
            if (!call(found->second))
                return;
    }
}

} // namespace

EventDisposition KeyEventMonitors::deliverLocalKeyDown(const KeyEvent& event)
{
    EventDisposition result = EventDisposition::pass;
    callEach(m_localKeyDown, [&](const LocalKeyDown& monitor) {
        // A copy: the handler may remove its own monitor.
        const KeyDownHandler handler = monitor.handler;
        if (handler(event) == EventDisposition::consume)
            result = EventDisposition::consume;
        return result == EventDisposition::pass;
    });
    return result;
}

void KeyEventMonitors::deliverLocalFlagsChanged(const FlagsChangedEvent& event)
{
    callEach(m_localFlags, [&](const FlagsChangedHandler& monitor) {
        const FlagsChangedHandler handler = monitor;
        handler(event);
        return true;
    });
}

void KeyEventMonitors::deliverGlobalKeyDown(const KeyEvent& event)
{
    callEach(m_globalKeyDown, [&](const std::function<void(const KeyEvent&)>& monitor) {
        const auto handler = monitor;
        handler(event);
        return true;
    });
}

void KeyEventMonitors::deliverGlobalFlagsChanged(const FlagsChangedEvent& event)
{
    callEach(m_globalFlags, [&](const FlagsChangedHandler& monitor) {
        const FlagsChangedHandler handler = monitor;
        handler(event);
        return true;
    });
}

} // namespace Platform
