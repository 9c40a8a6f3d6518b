#include "Platform/Linux/Input/Session.h"

#include "Platform/Linux/DesktopSession.h"
#include "Platform/Linux/Input/TrustCheck.h"
#include "Platform/Screens.h"
#include "Utilities/Logger.h"

#include <QThread>

#include <unistd.h>

namespace Platform::Input {
namespace {

Session* g_active = nullptr;

} // namespace

Session::Session()
    : m_desktop(DesktopSession::current())
    , m_modifiers(m_desktop)
    , m_whereabouts(m_desktop)
{
    connect(&m_monitor, &DeviceMonitor::nodeChanged, this, &Session::nodeChanged);
    connect(&m_monitor, &DeviceMonitor::nodeRemoved, this, &Session::nodeRemoved);
    m_monitor.start();
    if (!modifierKeysReadable())
        AppLogger.warning(QStringLiteral("Sesión Wayland sin acceso a los teclados: las funciones elegidas con "
                                         "modificadores no se activan. La regla que lo permite se instala con: ")
                          + QStringLiteral(QUILLMARSH_KEYBOARD_RULE_COMMAND));
    g_active = this;
}

Session::~Session()
{
    if (g_active == this)
        g_active = nullptr;
}

Session* Session::active()
{
    return g_active;
}

void Session::nodeChanged(const QString& devnode, NodeKind kind)
{
    switch (kind) {
    case NodeKind::pointing: m_capture.deviceAvailable(devnode); return;
    case NodeKind::keyboard: m_modifiers.keyboardAvailable(devnode); return;
    default:
        m_capture.deviceGone(devnode);
        m_modifiers.keyboardGone(devnode);
        return;
    }
}

void Session::nodeRemoved(const QString& devnode)
{
    m_capture.deviceGone(devnode);
    m_modifiers.keyboardGone(devnode);
}

bool Session::post(const InputEvent& event)
{
    if (!isPointerMotion(event.type()))
        return m_posting.postKeyOrButton(event);
    const qint64 dx = event.integerValueField(EventField::mouseEventDeltaX);
    const qint64 dy = event.integerValueField(EventField::mouseEventDeltaY);
    const bool onMain = QThread::currentThread() == thread();
    if (event.integerValueField(EventField::eventSourceUserData) != 0) {
        // The program's scaled copy of the motion being handled.
        if (onMain && m_capture.addToFrame(dx, dy))
            return true;
        return m_posting.postMotion(dx, dy);
    }
    // A move to a place becomes the step there from where the pointer is now, as far as the
    // desktop says; off the main thread that is not known, and nothing moves.
    const QPointF from = onMain ? Screens::toEventCoordinates(Screens::pointerLocation()) : event.location();
    return m_nudge.move(from, event.location());
}

bool Session::nudge(const InputEvent& move, QPointF from)
{
    return m_nudge.move(from, move.location());
}

quint64 Session::modifierFlags(EventSourceState state) const
{
    const quint64 flags = m_modifiers.flags();
    if (state == EventSourceState::hidSystem)
        return flags;
    return flags | m_posting.heldModifierFlags();
}

bool Session::modifierKeysReadable() const
{
    return m_desktop != DesktopSession::Kind::wayland || !m_modifiers.keyboardsUnreadable();
}

bool Session::isTrusted(QString* why)
{
    const QString uinput = QString::fromLatin1(TrustCheck::uinputNode);
    TrustCheck::Facts facts;
    // Devices of ours exist only where uinput works, and a clone only beside a device that reads.
    if (!m_posting.hasKeyboard() && !m_capture.holdsDevices())
        facts.uinputError = TrustCheck::uinputError(uinput);
    facts.pointingReadable = m_capture.holdsDevices();
    if (!facts.pointingReadable)
        for (const QString& node : m_monitor.nodes(NodeKind::pointing))
            if (::access(node.toLocal8Bit().constData(), R_OK) == 0) {
                facts.pointingReadable = true;
                break;
            }
    facts.anyDenied = m_monitor.any(NodeKind::denied);
    return TrustCheck::judge(uinput, facts, why);
}

} // namespace Platform::Input
