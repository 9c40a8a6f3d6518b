#pragma once

#include "Core/SmartButton/SmartButtonController.h"

#include <QImage>
#include <QWidget>

class QAbstractButton;

// The launcher's overlay content: a light dimming of the whole screen, a dark ring near the
// pointer, the item tiles on a circle inside it, and three round buttons (open the
// Applications folder in the centre, close and edit at the ring's upper right). It keeps no
// state of its own: it lays out what it was built with and reports clicks through the
// content's callbacks.
class SmartButtonRadialView : public QWidget {
    Q_OBJECT
public:
    static constexpr double centerButtonDiameter = 96;
    static constexpr double smallButtonDiameter = 40;
    static constexpr QSize tileSize{132, 136};

    explicit SmartButtonRadialView(SmartButtonRadialContent content, QWidget* parent = nullptr);

    const SmartButtonRadialContent& content() const { return m_content; }
    // The ring's centre for the view's current size.
    QPointF ringCenter() const;

    // The item's image: its icon file when that loads, else the keyboard symbol for a
    // shortcut (an empty image without one), else the workspace's icon of the application.
    static QImage icon(const SmartButtonApp& item);

    QAbstractButton* centerButton() const { return m_centerButton; }
    QAbstractButton* closeButton() const { return m_closeButton; }
    QAbstractButton* editButton() const { return m_editButton; }
    // The tiles of the shown items, in item order.
    const QList<QAbstractButton*>& tiles() const { return m_tiles; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void layoutChildren();
    bool isOnBackground(const QPointF& point) const;

    SmartButtonRadialContent m_content;
    QAbstractButton* m_centerButton = nullptr;
    QAbstractButton* m_closeButton = nullptr;
    QAbstractButton* m_editButton = nullptr;
    QList<QAbstractButton*> m_tiles;
    bool m_pressedOnBackground = false;
};
