#include "UI/SettingsView/ProfileOverlay.h"

#include "UI/Controls/TextStyles.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr qreal cardRadius = 14;
constexpr int cardPadding = 16;

// The card: the material in a rounded rectangle with its rim. Presses on it stay on it, so
// only the backdrop cancels.
class OverlayCard : public QWidget {
public:
    explicit OverlayCard(QWidget* parent) : QWidget(parent)
    {
        setAttribute(Qt::WA_NoMousePropagation);
        setAutoFillBackground(false);
    }

    void setLight(bool light)
    {
        m_light = light;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF outline = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QPainterPath path;
        path.addRoundedRect(outline, cardRadius, cardRadius);
        // Nothing behind the card is blurred: the material is kept nearly opaque instead, so
        // the card reads clearly over the dimmed window.
        painter.fillPath(path, m_light ? QColor(246, 248, 251, 240) : QColor(34, 38, 46, 240));
        QColor rim = m_light ? Qt::black : Qt::white;
        rim.setAlphaF(0.16);
        painter.setPen(QPen(rim, 1));
        painter.drawPath(path);
    }

private:
    bool m_light = true;
};

bool isOverlayKey(const QKeyEvent* key)
{
    return key->key() == Qt::Key_Escape || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

} // namespace

ProfileOverlay::ProfileOverlay(Layer layer, int cardWidth, Qt::Alignment alignment, int spacing, QWidget* view)
    : QWidget(view)
    , m_layer(layer)
    , m_shadow(cardRadius, 20, QPoint(0, 12), QColor(0, 0, 0, qRound(0.28 * 255)))
{
    setFocusPolicy(Qt::StrongFocus);
    // The backdrop takes every press, so nothing under it can be reached.
    setAttribute(Qt::WA_NoMousePropagation);

    auto* card = new OverlayCard(this);
    m_card = card;
    m_card->setObjectName(QStringLiteral("overlayCard"));
    m_card->setFixedWidth(cardWidth);
    m_card->setFocusPolicy(Qt::NoFocus);
    m_cardLayout = new QVBoxLayout(m_card);
    m_cardLayout->setContentsMargins(cardPadding, cardPadding, cardPadding, cardPadding);
    m_cardLayout->setSpacing(spacing);

    m_title = new QLabel(m_card);
    m_title->setObjectName(QStringLiteral("overlayTitle"));
    m_title->setTextFormat(Qt::PlainText);
    UI::TextStyles::apply(m_title, UI::TextStyle::headline);
    m_cardLayout->addWidget(m_title, 0, alignment);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_cancel = new QPushButton(m_card);
    m_cancel->setObjectName(QStringLiteral("overlayCancel"));
    m_primary = new QPushButton(m_card);
    m_primary->setObjectName(QStringLiteral("overlayPrimary"));
    // Return is handled by the overlay itself, whichever of its widgets holds the focus.
    m_cancel->setAutoDefault(false);
    m_primary->setAutoDefault(false);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_primary);
    m_cardLayout->addLayout(buttons);
    connect(m_cancel, &QPushButton::clicked, this, [this] { cancel(); });
    connect(m_primary, &QPushButton::clicked, this, [this] { pressPrimary(); });

    auto* centring = new QVBoxLayout(this);
    centring->setContentsMargins(0, 0, 0, 0);
    centring->addWidget(m_card, 0, Qt::AlignCenter);

    view->installEventFilter(this);
    setGeometry(view->rect());
    hide();
}

void ProfileOverlay::setBody(QWidget* body)
{
    // Below the title, above the button row.
    m_cardLayout->insertWidget(1, body);
}

void ProfileOverlay::setLight(bool light)
{
    static_cast<OverlayCard*>(m_card)->setLight(light);
}

void ProfileOverlay::setPresent(bool present)
{
    if (present == !isHidden())
        return;
    if (present) {
        // Where the focus goes back to once no overlay is left: the widget under the overlays.
        QWidget* focused = QApplication::focusWidget();
        m_focusBefore = focused && window()->isAncestorOf(focused) ? focused : nullptr;
        for (ProfileOverlay* other : siblingOverlays()) {
            if (other != this && focused && (other == focused || other->isAncestorOf(focused)))
                m_focusBefore = other->m_focusBefore;
        }
        setGeometry(parentWidget()->rect());
        show();
        restackOverlays();
        // The topmost overlay holds the focus; one opened under it leaves the focus there.
        bool coveredByAnother = false;
        for (ProfileOverlay* other : siblingOverlays()) {
            if (other != this && !other->isHidden() && other->m_layer > m_layer)
                coveredByAnother = true;
        }
        if (!coveredByAnother)
            (m_initialFocus ? m_initialFocus.data() : this)->setFocus(Qt::OtherFocusReason);
        return;
    }
    const QWidget* focused = QApplication::focusWidget();
    const bool heldFocus = focused && (focused == this || isAncestorOf(focused));
    hide();
    m_pressedOnBackdrop = false;
    if (!heldFocus)
        return;
    // The next overlay down, else whatever had the focus before this one opened.
    ProfileOverlay* below = nullptr;
    for (ProfileOverlay* other : siblingOverlays()) {
        if (other != this && !other->isHidden() && (!below || other->m_layer > below->m_layer))
            below = other;
    }
    if (below)
        (below->m_initialFocus ? below->m_initialFocus.data() : below)->setFocus(Qt::OtherFocusReason);
    else if (m_focusBefore)
        m_focusBefore->setFocus(Qt::OtherFocusReason);
}

QList<ProfileOverlay*> ProfileOverlay::siblingOverlays() const
{
    return parentWidget()->findChildren<ProfileOverlay*>(Qt::FindDirectChildrenOnly);
}

void ProfileOverlay::restackOverlays()
{
    QList<ProfileOverlay*> overlays = siblingOverlays();
    std::stable_sort(overlays.begin(), overlays.end(),
                     [](const ProfileOverlay* a, const ProfileOverlay* b) { return a->m_layer < b->m_layer; });
    for (ProfileOverlay* overlay : overlays)
        overlay->raise();
}

void ProfileOverlay::pressPrimary()
{
    if (m_primary->isEnabled())
        accept();
}

bool ProfileOverlay::event(QEvent* event)
{
    // Escape and Return belong to the overlay even where the window binds them to a shortcut.
    if (event->type() == QEvent::ShortcutOverride && isOverlayKey(static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

bool ProfileOverlay::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

void ProfileOverlay::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, qRound(0.35 * 255)));
    m_shadow.paint(painter, m_card->geometry());
}

void ProfileOverlay::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        cancel();
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        pressPrimary();
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void ProfileOverlay::mousePressEvent(QMouseEvent* event)
{
    m_pressedOnBackdrop = event->button() == Qt::LeftButton;
    event->accept();
}

void ProfileOverlay::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click = m_pressedOnBackdrop && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())
        && !m_card->geometry().contains(event->position().toPoint());
    m_pressedOnBackdrop = false;
    event->accept();
    if (click)
        cancel();
}

bool ProfileOverlay::focusNextPrevChild(bool next)
{
    // Tab goes round the card's own controls.
    QList<QWidget*> chain;
    for (QWidget* widget : findChildren<QWidget*>()) {
        if (widget->isVisibleTo(this) && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus))
            chain.append(widget);
    }
    if (chain.isEmpty())
        return true;
    // In focus-chain order, starting after the overlay itself.
    QList<QWidget*> ordered;
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
        if (chain.contains(w))
            ordered.append(w);
    }
    if (ordered.isEmpty())
        ordered = chain;
    const qsizetype at = ordered.indexOf(QApplication::focusWidget());
    const qsizetype count = ordered.size();
    const qsizetype target = at < 0 ? (next ? 0 : count - 1) : (at + (next ? 1 : count - 1)) % count;
    ordered.at(target)->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}
