#pragma once

#include <QWidget>

class EventMonitor;
class QLabel;

// Stands in for the settings window until it exists: shows whether the event tap runs and
// offers the quit button, which is the only way the program ends.
class PlaceholderSettingsView : public QWidget {
    Q_OBJECT
public:
    explicit PlaceholderSettingsView(EventMonitor& monitor, QWidget* parent = nullptr);

private:
    void updateStatus();

    EventMonitor& m_monitor;
    QLabel* m_status = nullptr;
};
