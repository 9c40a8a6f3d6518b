// The window's status readers and its Caps Lock handler. The poll and the flags monitors call
// them. A reading that changes is kept in the view state, and the first three announce it in a
// notice of the window's own; Focus raises the window's alert instead. Every switch and the
// language are read when the notice is posted, so a change of either applies to the next one.
#include "UI/SettingsView/SettingsView.h"

#include "Core/Background/BackgroundNotification.h"
#include "Platform/Dispatch.h"
#include "UI/FeatureTabs/SystemStatusProbes.h"

namespace {

// The window's notices: one title for both languages, the body in the window's language.
struct Notice {
    QStringView title;
    QStringView english;
    QStringView spanish;
};
constexpr Notice kCapsLockOn{u"Caps Lock", u"Caps Lock enabled", u"Caps Lock activado"};
constexpr Notice kCapsLockOff{u"Caps Lock", u"Caps Lock disabled", u"Caps Lock desactivado"};
constexpr Notice kLowBattery{u"Low Battery", u"Low battery detected", u"Batería baja detectada"};
constexpr Notice kFCLockOn{u"FC Lock", u"FC Lock enabled", u"FC Lock activado"};
constexpr Notice kMicMuted{u"Mic", u"Microphone muted", u"Microfono silenciado"};
constexpr Notice kMicUnmuted{u"Mic", u"Microphone unmuted", u"Microfono activado"};

// The body is chosen now, so a language switched meanwhile applies.
void announce(SettingsView& view, const Notice& notice)
{
    view.postNotification(notice.title.toString(),
                          view.state().text(notice.english.toString(), notice.spanish.toString()));
}

} // namespace

std::optional<bool> SettingsView::currentLowBatteryState() const { return m_services.statusProbes.lowBattery(); }

bool SettingsView::currentFCLockState() const { return m_services.statusProbes.fcLock(); }

std::optional<bool> SettingsView::currentMicMuteState() const { return m_services.statusProbes.micMuted(); }

std::optional<bool> SettingsView::currentDoNotDisturbStatus() const { return m_services.statusProbes.doNotDisturb(); }

void SettingsView::postNotification(const QString& title, const QString& body)
{
    // The same request as the background notifiers': whatever the centre answers is not looked at.
    BackgroundNotification::post(m_services.notificationCenter, title, body);
}

void SettingsView::refreshLowBatteryStatus()
{
    // An unreadable battery keeps what was known.
    const std::optional<bool> low = currentLowBatteryState();
    if (low && *low != m_state->isLowBattery()) {
        m_state->setIsLowBattery(*low);
        // Recovering is not announced.
        if (*low && m_state->notifyLowBattery())
            announce(*this, kLowBattery);
    }
    Q_EMIT systemStatusRead(StatusReader::lowBattery);
}

void SettingsView::refreshFCLockStatus()
{
    const bool on = currentFCLockState();
    if (on != m_state->isFCLockEnabled()) {
        m_state->setIsFCLockEnabled(on);
        if (on && m_state->notifyFCLock())
            announce(*this, kFCLockOn);
    }
    Q_EMIT systemStatusRead(StatusReader::fcLock);
}

void SettingsView::refreshMicMuteStatus()
{
    const std::optional<bool> muted = currentMicMuteState();
    if (muted && *muted != m_state->isMicMuted()) {
        m_state->setIsMicMuted(*muted);
        if (m_state->notifyMicMuteUnmute())
            announce(*this, *muted ? kMicMuted : kMicUnmuted);
    }
    Q_EMIT systemStatusRead(StatusReader::micMute);
}

void SettingsView::refreshDoNotDisturbStatus()
{
    const std::optional<bool> on = currentDoNotDisturbStatus();
    m_state->setCanDetectDoNotDisturb(on.has_value());
    // Unreadable: the last known state stays, and with it the box's state line.
    if (on && *on != m_state->isDoNotDisturbEnabled()) {
        m_state->setIsDoNotDisturbEnabled(*on);
        if (*on)
            m_state->setShowDoNotDisturbAlert(true);
    }
    Q_EMIT systemStatusRead(StatusReader::doNotDisturb);
}

void SettingsView::handleFlagsChanged(const Platform::FlagsChangedEvent& event)
{
    const bool on = (event.modifierFlags & SettingsVocabulary::capsLockFlag) != 0;
    if (on == m_state->capsLockEnabled())
        return;
    // Kept at once, so the next event is judged against it even before the notice goes out:
    // two events before the queue runs announce exactly the two changes, or the one.
    m_state->setCapsLockEnabled(on);
    // The notice on a later turn, after the monitor has handed the event on; it tells the
    // state this event carried, whatever the key did since.
    Platform::Dispatch::mainAsync(this, [this, on] {
        if (m_state->notifyCapsLock())
            announce(*this, on ? kCapsLockOn : kCapsLockOff);
    });
}
