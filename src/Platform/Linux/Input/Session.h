#pragma once

#include "Platform/EventPosting.h"
#include "Platform/InputEvent.h"
#include "Platform/Linux/Input/ActiveWindowWatch.h"
#include "Platform/Linux/Input/Capture.h"
#include "Platform/Linux/Input/DeviceMonitor.h"
#include "Platform/Linux/Input/LastInput.h"
#include "Platform/Linux/Input/ModifierSource.h"
#include "Platform/Linux/Input/PointerNudge.h"
#include "Platform/Linux/Input/PointerWhereabouts.h"
#include "Platform/Linux/Input/Posting.h"

#include <QObject>
#include <QPointF>
#include <QString>

namespace Platform::Input {

// The real input session behind the Linux halves of the tap, posting, event-source and trust
// roles, made by the application (Platform/InputSession.h) and found by those halves while it
// exists. It owns each job and wires them: the device monitor tells the capture and the
// modifier source what comes and goes, and the trust check is judged from what they hold.
class Session : public QObject {
    Q_OBJECT
public:
    Session();
    ~Session() override;

    // The session the application made; none before or after it.
    static Session* active();

    Capture& capture() { return m_capture; }
    PointerWhereabouts& whereabouts() { return m_whereabouts; }
    ActiveWindowWatch& activeWindow() { return m_activeWindow; }
    const PointerWhereabouts& whereabouts() const { return m_whereabouts; }

    // Posts at any level go to the same virtual devices; any thread. False when nothing could be
    // posted.
    bool post(const InputEvent& event);
    bool nudge(const InputEvent& move, QPointF from);

    // Any thread.
    quint64 modifierFlags(EventSourceState state) const;
    std::optional<bool> capsLock() const { return m_modifiers.capsLock(); }
    double secondsSinceLastInput() const { return m_lastInput.secondsSince(); }

    // From what the session holds and knows, opening nothing while it holds devices. Main thread.
    bool isTrusted(QString* why);
    // Not in a Wayland session that can read no keyboard.
    bool modifierKeysReadable() const;

private:
    void nodeChanged(const QString& devnode, NodeKind kind);
    void nodeRemoved(const QString& devnode);

    LastInput m_lastInput;
    DeviceMonitor m_monitor;
    Posting m_posting;
    PointerNudge m_nudge{m_posting};
    DesktopSession::Kind m_desktop;
    ModifierSource m_modifiers;
    PointerWhereabouts m_whereabouts;
    ActiveWindowWatch m_activeWindow;
    Capture m_capture{m_monitor, m_modifiers, m_posting, m_lastInput, m_whereabouts};
};

} // namespace Platform::Input
