#include "UI/ButtonsTab/MappingCardControls.h"

#include "UI/ButtonsTab/MappingCardLook.h"
#include "UI/Controls/Colours.h"
#include "UI/Controls/SymbolLabel.h"
#include "UI/Controls/TextStyles.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>

namespace {

// A plain button on a filled capsule (a circle when square), painted here rather than by a
// style sheet, which would restyle every card of a long list.
class FilledButton : public QToolButton {
public:
    using QToolButton::QToolButton;

    void setFill(const QColor& fill)
    {
        m_fill = fill;
        update();
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        {
            QPainter painter(this);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(Qt::NoPen);
            painter.setBrush(m_fill);
            const QRectF shape = QRectF(rect());
            const double radius = shape.height() / 2;
            painter.drawRoundedRect(shape, radius, radius);
        }
        QToolButton::paintEvent(event);
    }

private:
    QColor m_fill = Qt::transparent;
};

QToolButton* plainButton(const QString& name, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QString text(bool english, const char* en, const char* es)
{
    return english ? QString::fromUtf8(en) : QString::fromUtf8(es);
}

} // namespace

MappingCardControls::MappingCardControls(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("topRightControls"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);

    m_expand = plainButton(QStringLiteral("expandButton"), this);
    m_expand->setFixedSize(20, 20);
    row->addWidget(m_expand, 0, Qt::AlignVCenter);

    m_moves = new QWidget(this);
    m_moves->setObjectName(QStringLiteral("moveButtons"));
    auto* moves = new QHBoxLayout(m_moves);
    moves->setContentsMargins(0, 0, 0, 0);
    moves->setSpacing(4);
    m_moveUp = plainButton(QStringLiteral("moveUpButton"), m_moves);
    m_moveDown = plainButton(QStringLiteral("moveDownButton"), m_moves);
    moves->addWidget(m_moveUp);
    moves->addWidget(m_moveDown);
    row->addWidget(m_moves, 0, Qt::AlignVCenter);

    m_addChip = new FilledButton(this);
    m_addChip->setAutoRaise(true);
    m_addChip->setObjectName(QStringLiteral("addFunctionChip"));
    m_addChip->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_addChip->setCursor(Qt::PointingHandCursor);
    m_addChip->setFont(UI::TextStyles::font(UI::TextStyle::subheadline, QFont::DemiBold));
    row->addWidget(m_addChip, 0, Qt::AlignVCenter);

    m_remove = new FilledButton(this);
    m_remove->setObjectName(QStringLiteral("removeButton"));
    m_remove->setAutoRaise(true);
    m_remove->setCursor(Qt::PointingHandCursor);
    m_remove->setFixedSize(20, 20);
    row->addWidget(m_remove, 0, Qt::AlignVCenter);

    m_locked = new QWidget(this);
    m_locked->setObjectName(QStringLiteral("lockedLabel"));
    auto* locked = new QHBoxLayout(m_locked);
    locked->setContentsMargins(0, 0, 0, 0);
    locked->setSpacing(4);
    const int subheadline = UI::TextStyles::metrics(UI::TextStyle::subheadline).pixelSize;
    m_lockSymbol = new UI::SymbolLabel(QStringLiteral("lock.fill"), subheadline, Qt::gray, m_locked);
    m_lockText = new QLabel(m_locked);
    m_lockText->setObjectName(QStringLiteral("lockedText"));
    m_lockText->setTextFormat(Qt::PlainText);
    UI::TextStyles::apply(m_lockText, UI::TextStyle::subheadline);
    locked->addWidget(m_lockSymbol);
    locked->addWidget(m_lockText);
    row->addWidget(m_locked, 0, Qt::AlignVCenter);

    connect(m_expand, &QToolButton::clicked, this, &MappingCardControls::toggleExpandedClicked);
    connect(m_moveUp, &QToolButton::clicked, this, &MappingCardControls::moveUpClicked);
    connect(m_moveDown, &QToolButton::clicked, this, &MappingCardControls::moveDownClicked);
    connect(m_addChip, &QToolButton::clicked, this, &MappingCardControls::addFunctionClicked);
    connect(m_remove, &QToolButton::clicked, this, &MappingCardControls::removeClicked);
}

void MappingCardControls::sync(const Shown& shown)
{
    if (m_synced && shown == m_shown)
        return;
    const bool restyle = !m_synced || shown.light != m_shown.light;
    m_synced = true;
    m_shown = shown;
    const bool english = shown.english;
    const bool light = shown.light;
    const QColor primary = UI::Colours::named(UI::NamedColour::primaryLabel, light);
    const QColor secondary = UI::Colours::named(UI::NamedColour::secondaryLabel, light);
    const int caption = UI::TextStyles::metrics(UI::TextStyle::caption).pixelSize;
    const QSize chevron(caption + 2, caption + 2);

    UI::setButtonSymbol(m_expand, shown.expanded ? QStringLiteral("chevron.up") : QStringLiteral("chevron.down"), primary, chevron);
    m_expand->setToolTip(shown.expanded ? text(english, "Collapse button", "Contraer botón")
                                        : text(english, "Expand button", "Expandir botón"));

    m_moves->setVisible(!shown.locked);
    if (restyle) {
        UI::setButtonSymbol(m_moveUp, QStringLiteral("chevron.up"), secondary, chevron);
        UI::setButtonSymbol(m_moveDown, QStringLiteral("chevron.down"), secondary, chevron);
        UI::setButtonSymbol(m_addChip, QStringLiteral("plus"), primary, QSize(12, 12));
        static_cast<FilledButton*>(m_addChip)->setFill(MappingCardLook::addChipColor(light));
        QPalette chip = m_addChip->palette();
        chip.setColor(QPalette::ButtonText, primary);
        m_addChip->setPalette(chip);
        UI::setButtonSymbol(m_remove, QStringLiteral("xmark"), MappingCardLook::removeSymbolColor(), chevron);
        static_cast<FilledButton*>(m_remove)->setFill(MappingCardLook::removeDiscColor(light));
        m_lockSymbol->setColour(secondary);
        UI::Colours::setTextColour(m_lockText, secondary);
    }
    m_moveUp->setEnabled(shown.canMoveUp);
    m_moveDown->setEnabled(shown.canMoveDown);
    m_moveUp->setToolTip(text(english, "Move up", "Mover arriba"));
    m_moveDown->setToolTip(text(english, "Move down", "Mover abajo"));

    m_addChip->setVisible(shown.canAddFunction);
    m_addChip->setText(text(english, "Add Action", "Agregar acción"));
    m_addChip->setToolTip(text(english, "Add extra function", "Agregar función adicional"));

    m_remove->setVisible(!shown.locked);
    m_remove->setToolTip(text(english, "Remove this button from profile", "Eliminar este botón del perfil"));
    m_locked->setVisible(shown.locked);
    m_lockText->setText(text(english, "Locked", "Fijo"));
    adjustSize();
}
