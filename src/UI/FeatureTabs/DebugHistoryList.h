#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

class EventMonitor;
struct MouseEventInfo;

// The Debug page's history: one row per entry of the engine's debug log, newest first, each
// the event's type in the secondary colour and its button number ("btn=3") or scroll deltas
// ("dx=0 dy=-3") in blue. It draws the rows straight from the log, so an event costs one
// repaint: no text is copied, no label resized and the page is laid out again only when the
// number of rows changes.
class DebugHistoryList : public QWidget {
    Q_OBJECT
public:
    explicit DebugHistoryList(const EventMonitor& monitor, QWidget* parent = nullptr);

    // The log changed: repaint, and take a new height when the count did.
    void logChanged();
    void setLight(bool light);

    // A row's value: "btn=3" for a button, "dx=0 dy=-3" for a scroll event.
    static QString valueText(const MouseEventInfo& info);

    // What row `index` shows, as it is drawn.
    int rowCount() const;
    QString rowType(int index) const;
    QString rowValue(int index) const;
    QColor typeColour() const;
    QColor valueColour() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    static constexpr int rowSpacing = 3;
    static constexpr int columnSpacing = 6;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const EventMonitor& m_monitor;
    QFont m_font;
    int m_lineHeight;
    int m_shownRows = 0;
    bool m_light = true;
};
