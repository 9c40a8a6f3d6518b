#pragma once

#include "Core/Model/CustomShortcut.h"
#include "Platform/KeyEventMonitors.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

class QLabel;
class QPushButton;

namespace UI {

class RecorderGroup;
class SymbolLabel;

// Records one keystroke, a key with the modifiers held, into a shortcut. A click starts
// recording (unless another member of its group records) and claims the group; the next key
// pressed in this application or another one is recorded and ends it. Escape in the
// application cancels, Backspace alone clears the shortcut, modifiers alone keep it recording.
// Its monitors are installed exactly while it records, and every way back to idle (a click,
// a key, another member claiming the group, the recorder hidden or destroyed) releases its
// claim and removes them.
//
// The recorder writes only through `shortcutRecorded`; its user keeps the value and hands it
// back with `setShortcut`. Its texts are Spanish in both languages.
class KeyRecorderView : public QWidget {
    Q_OBJECT
public:
    // The monitors and the group must outlive the recorder.
    KeyRecorderView(Platform::KeyEventMonitors& monitors, RecorderGroup& group, const QString& recorderId,
                    QWidget* parent = nullptr);
    ~KeyRecorderView() override;

    CustomShortcut shortcut() const { return m_shortcut; }
    // The user's value, shown as it is; never emits.
    void setShortcut(const CustomShortcut& shortcut);

    QString recorderId() const { return m_recorderId; }
    bool isRecording() const { return m_isRecording; }
    bool isBlockedByAnotherRecorder() const;

    // The display string of a keystroke: the glyphs of its modifiers in the order ⌃⌥⇧⌘fn,
    // then the key's name (the table's, else its characters in upper case, else "?").
    static QString displayString(quint16 keyCode, quint64 modifierFlags, const QString& characters);
    // The flags reduced to the five modifiers a shortcut can hold.
    static quint64 normalizedFlags(quint64 flags);

Q_SIGNALS:
    // A capture or a clear: the shortcut the user's binding should now hold.
    void shortcutRecorded(const CustomShortcut& shortcut);
    void recordingChanged(bool recording);

protected:
    void hideEvent(QHideEvent* event) override;
    // A theme flip changes the palette: the texts take the new set's colours.
    void changeEvent(QEvent* event) override;

private:
    void toggleRecording();
    void startRecording();
    void stopRecording();
    void capture(const Platform::KeyEvent& event);
    void captureModifierFlags(const Platform::FlagsChangedEvent& event);
    void writeShortcut(const CustomShortcut& shortcut);
    void groupChanged();
    void refresh();

    Platform::KeyEventMonitors& m_monitors;
    QPointer<RecorderGroup> m_group;
    const QString m_recorderId;
    CustomShortcut m_shortcut;
    bool m_isRecording = false;
    // Counts recordings, so work queued in one never lands in the next.
    quint64 m_session = 0;
    quint64 m_pendingModifierFlags = 0;
    std::optional<Platform::KeyEventMonitors::MonitorToken> m_localKeyDownMonitor;
    std::optional<Platform::KeyEventMonitors::MonitorToken> m_localFlagsMonitor;
    std::optional<Platform::KeyEventMonitors::MonitorToken> m_globalKeyDownMonitor;
    std::optional<Platform::KeyEventMonitors::MonitorToken> m_globalFlagsMonitor;

    QPushButton* m_button = nullptr;
    SymbolLabel* m_keyboard = nullptr;
    QLabel* m_text = nullptr;
    QWidget* m_spinner = nullptr;
};

} // namespace UI
