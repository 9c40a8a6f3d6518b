#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

// One pill of the activity bar: a capsule with the button's short name, filled with the accent
// colour while lit and outlined otherwise. It paints itself, so lighting it up or down at
// pointer rate only repaints it: no style sheet, no relayout.
class ActivityPill : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString label READ label)
    Q_PROPERTY(bool active READ isActive)
public:
    // sRGB 0.23, 0.66, 0.98: the pills' accent, and the cards'.
    static QColor accentColour() { return QColor::fromRgbF(0.23f, 0.66f, 0.98f); }

    explicit ActivityPill(const QString& label, QWidget* parent = nullptr);

    QString label() const { return m_label; }
    void setLabel(const QString& label);
    bool isActive() const { return m_active; }
    void setActive(bool active);
    bool isLight() const { return m_light; }
    void setLight(bool light);

    QSize sizeHint() const override { return m_size; }
    QSize minimumSizeHint() const override { return m_size; }

    // The look's colours, for the pills and their tests.
    static QColor textColour(bool active, bool light);
    static QColor fillColour(bool active);
    static QColor outlineColour(bool active, bool light);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void measure();

    QString m_label;
    bool m_active = false;
    bool m_light = true;
    QSize m_size;
};
