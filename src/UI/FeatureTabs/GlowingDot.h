#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

// A small filled circle with a soft glow of its own colour around it: the System tab's
// event-tap light. The glow is drawn once per colour into an image and kept, never at each
// repaint. The widget is the dot plus room for the glow on every side, so layouts place the
// dot itself `glowRadius` points in from the widget's edges.
class GlowingDot : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QColor colour READ colour WRITE setColour)
public:
    static constexpr int diameter = 10;
    static constexpr int glowRadius = 4;

    explicit GlowingDot(QWidget* parent = nullptr);

    QColor colour() const { return m_colour; }
    void setColour(const QColor& colour);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void render();

    QColor m_colour = Qt::gray;
    QImage m_image;
};
