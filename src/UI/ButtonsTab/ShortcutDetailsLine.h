#pragma once

#include "Core/Model/CustomShortcut.h"

#include <QWidget>

class QLabel;
class QLineEdit;

namespace Platform {
class KeyEventMonitors;
}
namespace UI {
class KeyRecorderView;
class RecorderGroup;
} // namespace UI

// The line under a slot whose action is the custom shortcut: its title, the recorder of the
// keystroke and an optional name. It reports what the user records and types; `sync` shows
// the stored values and leaves a field that already holds them alone, so typing keeps its
// cursor.
class ShortcutDetailsLine : public QWidget {
    Q_OBJECT
public:
    ShortcutDetailsLine(const QString& title, Platform::KeyEventMonitors& monitors, UI::RecorderGroup& group,
                        const QString& recorderID, QWidget* parent = nullptr);

    void sync(const CustomShortcut& shortcut, const QString& name, bool english, bool light);

    UI::KeyRecorderView* recorder() const { return m_recorder; }
    QLineEdit* nameField() const { return m_name; }

Q_SIGNALS:
    void shortcutRecorded(const CustomShortcut& shortcut);
    void nameEdited(const QString& name);

private:
    QLabel* m_title = nullptr;
    UI::KeyRecorderView* m_recorder = nullptr;
    QLineEdit* m_name = nullptr;
    int m_light = -1;
};
