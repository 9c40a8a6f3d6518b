#pragma once

#include <QWidget>

// The window's floating card: the sidebar and the content column over the translucent pane
// the backdrop draws (rounded, radius 18), with a hairline rim drawn above its content, so
// nothing of the content covers the rim. The content keeps clear of the corners; the card
// clips nothing.
class SettingsCard : public QWidget {
    Q_OBJECT
public:
    explicit SettingsCard(QWidget* parent = nullptr);

    void setLight(bool light);
    bool isLight() const { return m_light; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void childEvent(QChildEvent* event) override;

private:
    class Rim;
    bool m_light = true;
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
