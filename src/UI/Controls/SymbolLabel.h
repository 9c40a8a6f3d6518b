#pragma once

#include <QColor>
#include <QLabel>
#include <QString>

class QAbstractButton;

namespace UI {

// A symbol (Platform/Symbols.h) shown as a label, square, sized like text of the given pixel
// size and drawn in one colour. The name stays on the widget as the `symbolName` property.
class SymbolLabel : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QString symbolName READ symbolName WRITE setSymbolName)
public:
    explicit SymbolLabel(const QString& name = QString(), int pixelSize = 13, const QColor& colour = Qt::black,
                         QWidget* parent = nullptr);

    QString symbolName() const { return m_name; }
    void setSymbolName(const QString& name);
    int symbolPixelSize() const { return m_pixelSize; }
    void setSymbolPixelSize(int pixelSize);
    QColor colour() const { return m_colour; }
    void setColour(const QColor& colour);

private:
    void redraw();

    QString m_name;
    int m_pixelSize;
    QColor m_colour;
};

// Gives the button the symbol as its icon at `iconSize`, in `colour`, and keeps the name on
// the button as its `symbolName` property.
void setButtonSymbol(QAbstractButton* button, const QString& name, const QColor& colour, const QSize& iconSize);

} // namespace UI
