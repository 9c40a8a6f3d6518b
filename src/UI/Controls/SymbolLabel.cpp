#include "UI/Controls/SymbolLabel.h"

#include "Platform/Symbols.h"

#include <QAbstractButton>
#include <QWindow>

namespace UI {

SymbolLabel::SymbolLabel(const QString& name, int pixelSize, const QColor& colour, QWidget* parent)
    : QLabel(parent)
    , m_name(name)
    , m_pixelSize(pixelSize)
    , m_colour(colour)
{
    setAlignment(Qt::AlignCenter);
    redraw();
}

void SymbolLabel::setSymbolName(const QString& name)
{
    if (name == m_name)
        return;
    m_name = name;
    redraw();
}

void SymbolLabel::setSymbolPixelSize(int pixelSize)
{
    if (pixelSize == m_pixelSize)
        return;
    m_pixelSize = pixelSize;
    redraw();
}

void SymbolLabel::setColour(const QColor& colour)
{
    if (colour == m_colour)
        return;
    m_colour = colour;
    redraw();
}

void SymbolLabel::redraw()
{
    // A symbol stands as tall as a capital of text of the same size, a little more than the size.
    const int side = static_cast<int>(m_pixelSize * 1.2 + 0.5);
    setFixedSize(side, side);
    const QIcon icon = Platform::Symbols::icon(m_name, m_colour);
    if (icon.isNull()) {
        clear();
        return;
    }
    setPixmap(icon.pixmap(QSize(side, side), devicePixelRatioF()));
}

void setButtonSymbol(QAbstractButton* button, const QString& name, const QColor& colour, const QSize& iconSize)
{
    button->setProperty("symbolName", name);
    button->setIcon(Platform::Symbols::icon(name, colour));
    button->setIconSize(iconSize);
}

} // namespace UI
