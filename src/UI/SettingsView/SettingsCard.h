#pragma once

#include <QWidget>

// The window's card: the sidebar and the content column over the translucent pane the backdrop
// draws. Floating, it is rounded (radius 18) with a hairline rim drawn above its content, so
// nothing of the content covers the rim; the content keeps clear of the corners and the card
// clips nothing. Filling a window that the window manager frames, it has neither: the frame
// is the window's edge.
class SettingsCard : public QWidget {
    Q_OBJECT
public:
    explicit SettingsCard(QWidget* parent = nullptr);

    void setLight(bool light);
    bool isLight() const { return m_light; }
    void setFloating(bool floating);
    bool isFloating() const { return m_floating; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void childEvent(QChildEvent* event) override;

private:
    class Rim;
    bool m_light = true;
    bool m_floating = true;
    Rim* m_rim = nullptr;
};

// A frame divider, one point wide, in the divider colour of the glass set.
class FrameDivider : public QWidget {
    Q_OBJECT
public:
    FrameDivider(Qt::Orientation orientation, QWidget* parent = nullptr);
    void setLight(bool light);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_light = true;
};
