#include "UI/Controls/ReadoutLine.h"

#include <QPainter>

ReadoutLine::ReadoutLine(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void ReadoutLine::setText(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    update();
}

QSize ReadoutLine::sizeHint() const
{
    return {fontMetrics().averageCharWidth() * 40, fontMetrics().height()};
}

QSize ReadoutLine::minimumSizeHint() const
{
    return {0, fontMetrics().height()};
}

void ReadoutLine::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    const QRect line = contentsRect();
    painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     fontMetrics().elidedText(m_text, Qt::ElideRight, line.width()));
}
