#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace UI {

class GlassLook;
class SymbolLabel;

// The window's one group box: a translucent rounded card (radius 12) with a hairline border,
// its label in the headline style at semibold weight above the content, 10 points apart, 12
// points inside the card. Its colours follow the light or dark glass set: `setLight` is the
// seam, and `follow` keeps it on a GlassLook, restyling the box whenever that flips.
class GlassGroupBox : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString title READ title WRITE setTitle)
    Q_PROPERTY(bool light READ isLight WRITE setLight)
public:
    explicit GlassGroupBox(const QString& title = QString(), QWidget* parent = nullptr);
    ~GlassGroupBox() override;

    QString title() const;
    void setTitle(const QString& title);
    // The symbol shown before the title; an empty name shows none.
    QString symbolName() const;
    void setSymbolName(const QString& name);

    // Where the content goes, under the label.
    QVBoxLayout* contentLayout() const { return m_content; }

    bool isLight() const { return m_light; }
    void setLight(bool light);
    // Takes the look's flag now and whenever it changes, for as long as both exist.
    void follow(const GlassLook& look);

    // The set's colours.
    static QColor labelColour(bool light);
    static QColor fillColour(bool light);
    static QColor borderColour(bool light);

    static constexpr int spacing = 10;
    static constexpr int padding = 12;
    static constexpr double cornerRadius = 12;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void restyle();

    bool m_light = true;
    QWidget* m_labelRow = nullptr;
    SymbolLabel* m_symbol = nullptr;
    QLabel* m_title = nullptr;
    QVBoxLayout* m_content = nullptr;
};

} // namespace UI
