#include "UI/Controls/ValueStepper.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

#include <algorithm>

namespace UI {

ValueStepper::ValueStepper(double minimum, double maximum, double step, Formatter formatter, QWidget* parent)
    : QWidget(parent)
    , m_minimum(minimum)
    , m_maximum(maximum)
    , m_step(step)
    , m_formatter(std::move(formatter))
    , m_value(minimum)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("stepperLabel"));
    m_label->setTextFormat(Qt::PlainText);
    // The interface font's digits are of one width already, so the buttons stay put while
    // the number changes.

    auto makeButton = [this](const QString& text, const QString& name) {
        auto* button = new QToolButton(this);
        button->setObjectName(name);
        button->setText(text);
        button->setAutoRaise(false);
        button->setFixedSize(22, 22);
        button->setFocusPolicy(Qt::TabFocus);
        return button;
    };
    m_decrement = makeButton(QStringLiteral("\u2212"), QStringLiteral("stepperDecrement"));
    m_increment = makeButton(QStringLiteral("+"), QStringLiteral("stepperIncrement"));

    // Given more room than it needs, it stands at the trailing edge.
    row->addStretch(1);
    row->addWidget(m_label);
    row->addWidget(m_decrement);
    row->addWidget(m_increment);

    connect(m_decrement, &QToolButton::clicked, this, [this] { stepBy(-m_step); });
    connect(m_increment, &QToolButton::clicked, this, [this] { stepBy(m_step); });
    setValue(minimum);
}

void ValueStepper::setValue(double value)
{
    m_value = value;
    m_decrement->setEnabled(value > m_minimum);
    m_increment->setEnabled(value < m_maximum);
    refreshLabel();
}

void ValueStepper::refreshLabel() { m_label->setText(m_formatter ? m_formatter(m_value) : QString()); }

QString ValueStepper::labelText() const { return m_label->text(); }

void ValueStepper::stepBy(double delta)
{
    const double next = std::clamp(m_value + delta, m_minimum, m_maximum);
    if (next == m_value)
        return;
    Q_EMIT stepped(next);
}

} // namespace UI
