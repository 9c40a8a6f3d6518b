#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QToolButton;

namespace UI {

// A stepper over a value it never rounds: a label and a pair of − and + buttons. A click
// asks for the value one step down or up, kept inside the range, through `stepped`; the
// stepper itself keeps showing what it was last given, so its user stores the value and hands
// it back with `setValue`. A value with a fraction therefore stays one: 2.5 steps to 3.5.
// A button is disabled where its step would leave the range.
class ValueStepper : public QWidget {
    Q_OBJECT
public:
    // The label's text for a value.
    using Formatter = std::function<QString(double value)>;

    ValueStepper(double minimum, double maximum, double step, Formatter formatter, QWidget* parent = nullptr);

    double value() const { return m_value; }
    // Shows the value as it is; never emits.
    void setValue(double value);
    // Builds the label again, as after a change of language.
    void refreshLabel();

    QString labelText() const;
    QToolButton* decrementButton() const { return m_decrement; }
    QToolButton* incrementButton() const { return m_increment; }

Q_SIGNALS:
    // A click: the value the user's binding should now hold.
    void stepped(double value);

private:
    void stepBy(double delta);

    const double m_minimum;
    const double m_maximum;
    const double m_step;
    Formatter m_formatter;
    double m_value;
    QLabel* m_label = nullptr;
    QToolButton* m_decrement = nullptr;
    QToolButton* m_increment = nullptr;
};

} // namespace UI
