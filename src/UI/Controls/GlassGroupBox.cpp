#include "UI/Controls/Colours.h"
#include "UI/Controls/GlassGroupBox.h"

#include "UI/Controls/GlassLook.h"
#include "UI/Controls/SymbolLabel.h"
#include "UI/Controls/TextStyles.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace UI {

GlassGroupBox::GlassGroupBox(const QString& title, QWidget* parent) : QWidget(parent)
{
    // A card is as tall as what it holds; a tab whose box should fill its column says so.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(padding, padding, padding, padding);
    layout->setSpacing(spacing);

    m_labelRow = new QWidget(this);
    auto* row = new QHBoxLayout(m_labelRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    const int titlePixels = TextStyles::metrics(TextStyle::headline).pixelSize;
    m_symbol = new SymbolLabel(QString(), titlePixels, labelColour(m_light), m_labelRow);
    m_symbol->setObjectName(QStringLiteral("groupBoxSymbol"));
    m_symbol->hide();
    m_title = new QLabel(title, m_labelRow);
    m_title->setObjectName(QStringLiteral("groupBoxTitle"));
    m_title->setTextFormat(Qt::PlainText);
    m_title->setFont(TextStyles::font(TextStyle::headline, QFont::DemiBold));
    row->addWidget(m_symbol);
    row->addWidget(m_title);
    row->addStretch(1);
    layout->addWidget(m_labelRow);
    m_labelRow->setVisible(!title.isEmpty());

    m_content = new QVBoxLayout;
    m_content->setContentsMargins(0, 0, 0, 0);
    m_content->setSpacing(spacing);
    layout->addLayout(m_content);

    restyle();
}

GlassGroupBox::~GlassGroupBox() = default;

QString GlassGroupBox::title() const { return m_title->text(); }

void GlassGroupBox::setTitle(const QString& title)
{
    m_title->setText(title);
    m_labelRow->setVisible(!title.isEmpty() || !m_symbol->symbolName().isEmpty());
}

QString GlassGroupBox::symbolName() const { return m_symbol->symbolName(); }

void GlassGroupBox::setSymbolName(const QString& name)
{
    m_symbol->setSymbolName(name);
    m_symbol->setVisible(!name.isEmpty());
    m_labelRow->setVisible(!title().isEmpty() || !name.isEmpty());
}

void GlassGroupBox::setLight(bool light)
{
    if (light == m_light)
        return;
    m_light = light;
    restyle();
}

void GlassGroupBox::follow(const GlassLook& look)
{
    setLight(look.isLight());
    connect(&look, &GlassLook::lightChanged, this, &GlassGroupBox::setLight);
}

QColor GlassGroupBox::labelColour(bool light) { return light ? QColor(0, 0, 0, 224) : QColor(255, 255, 255, 242); }

QColor GlassGroupBox::fillColour(bool light) { return light ? QColor(255, 255, 255, 153) : QColor(255, 255, 255, 18); }

QColor GlassGroupBox::borderColour(bool light) { return light ? QColor(0, 0, 0, 20) : QColor(255, 255, 255, 36); }

void GlassGroupBox::restyle()
{
    UI::Colours::setTextColour(m_title, labelColour(m_light));
    m_symbol->setColour(labelColour(m_light));
    update();
}

void GlassGroupBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The hairline sits on the pixel grid half a pixel inside the edge.
    const QRectF card = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    path.addRoundedRect(card, cornerRadius, cornerRadius);
    painter.fillPath(path, fillColour(m_light));
    QPen border(borderColour(m_light), 1);
    border.setCapStyle(Qt::FlatCap);
    border.setJoinStyle(Qt::MiterJoin);
    painter.setPen(border);
    painter.drawPath(path);
}

} // namespace UI
