#pragma once

#include "UI/Controls/Colours.h"
#include "UI/SettingsView/TabPage.h"

#include <QString>

#include <utility>
#include <vector>

class KeepAwakeManager;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class SettingsView;
class SettingsViewState;

namespace UI {
class GlassGroupBox;
class SymbolLabel;
class ValueStepper;
} // namespace UI

// The Keep Awake page: the switch, the two idle timings, the automatic stop and the live
// status of the keep-awake manager, with a button that stops it at once. It keeps nothing
// of its own: every control writes the manager on a user action only, and every read-out
// follows the manager's signals in place, so the countdown ticks along with the manager's
// one-second poll and the page is never rebuilt.
class KeepAwakeTab : public TabPage {
    Q_OBJECT
public:
    explicit KeepAwakeTab(SettingsView& view, QWidget* parent = nullptr);

    // "Off", "Away detected" or "Waiting for inactivity", in the window's language.
    static QString statusText(const SettingsViewState& state, bool isEnabled, bool isCurrentlyAway);
    // The whole minutes of a stepper's value (truncated toward zero) and its unit.
    static QString minutesLabel(double minutes, const QString& unit);

private:
    void buildSwitchBox();
    void buildTimingBox();
    void buildAutoStopBox();
    void buildStatusBox();
    QLabel* makeLabel(const QString& objectName, UI::NamedColour colour);
    void retranslate();
    void refresh();
    void restyle(bool light);

    SettingsView& m_view;
    SettingsViewState& m_state;
    KeepAwakeManager& m_manager;

    UI::GlassGroupBox* m_switchBox = nullptr;
    QCheckBox* m_enabledToggle = nullptr;
    QLabel* m_explanation = nullptr;
    QWidget* m_warningRow = nullptr;
    UI::SymbolLabel* m_warningSymbol = nullptr;
    QLabel* m_warningText = nullptr;

    UI::GlassGroupBox* m_timingBox = nullptr;
    QLabel* m_idleThresholdTitle = nullptr;
    UI::ValueStepper* m_idleThresholdStepper = nullptr;
    QLabel* m_moveEveryTitle = nullptr;
    UI::ValueStepper* m_moveEveryStepper = nullptr;

    UI::GlassGroupBox* m_autoStopBox = nullptr;
    QLabel* m_autoStopTitle = nullptr;
    QComboBox* m_autoStopPicker = nullptr;
    QLabel* m_autoStopExample = nullptr;
    QLabel* m_autoStopLine = nullptr;

    UI::GlassGroupBox* m_statusBox = nullptr;
    QLabel* m_statusTitle = nullptr;
    QLabel* m_statusValue = nullptr;
    QLabel* m_nextMoveTitle = nullptr;
    QLabel* m_nextMoveValue = nullptr;
    QLabel* m_lastMoveTitle = nullptr;
    QLabel* m_lastMoveValue = nullptr;
    QPushButton* m_stopNow = nullptr;

    // Labels drawn in a named colour, restyled when the glass flips.
    std::vector<std::pair<QLabel*, UI::NamedColour>> m_tinted;
};
