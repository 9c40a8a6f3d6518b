#pragma once

#include "UI/SettingsView/TabPage.h"

#include <QString>

#include <memory>
#include <vector>

class DebugHistoryList;
class EventMonitor;
class QCheckBox;
class QLabel;
class QPushButton;
class SettingsView;
class SettingsViewState;

namespace Platform::Dispatch {
class MainQueueTurn;
}

namespace UI {
class GlassGroupBox;
class SymbolLabel;
} // namespace UI

// The Debug page: the engine's debug-mode switch, the last event the tap recorded and the
// history of recorded events, live, with a Clear button. Events arrive at pointer rate, in
// bursts of many per turn of the main queue; the page updates its widgets in place once per
// turn, so a burst costs one update, and an event resizes nothing: the last event's values
// have room for any value and the history draws its rows itself.
class DebugTab : public TabPage {
    Q_OBJECT
public:
    explicit DebugTab(SettingsView& view, QWidget* parent = nullptr);
    ~DebugTab() override;

    // The last-event box's value of "Botón #:": "—" for a scroll event, else the number.
    static QString buttonNumberText(qint64 buttonNumber);

private:
    void buildConfigurationBox();
    void buildLastEventBox();
    void buildHistoryBox();
    void retranslate();
    void requestRefresh();
    void refresh();
    void refreshLastEvent();
    void refreshHistory();
    void restyle(bool light);

    SettingsViewState& m_state;
    EventMonitor& m_monitor;
    bool m_light = true;
    std::unique_ptr<Platform::Dispatch::MainQueueTurn> m_refreshTurn;

    UI::GlassGroupBox* m_configurationBox = nullptr;
    QCheckBox* m_debugToggle = nullptr;
    QLabel* m_hint = nullptr;

    UI::GlassGroupBox* m_lastEventBox = nullptr;
    std::vector<QLabel*> m_lastEventTitles;
    QLabel* m_typeValue = nullptr;
    QLabel* m_buttonValue = nullptr;
    QLabel* m_deltaXValue = nullptr;
    QLabel* m_deltaYValue = nullptr;

    UI::GlassGroupBox* m_historyBox = nullptr;
    UI::SymbolLabel* m_historySymbol = nullptr;
    QLabel* m_historyTitle = nullptr;
    QPushButton* m_clear = nullptr;
    DebugHistoryList* m_historyList = nullptr;
};
