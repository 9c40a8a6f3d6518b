#pragma once

#include <QString>
#include <QWidget>

// One line of plain text that follows a value changing as often as every input event: a new text
// only repaints the line, elided to the width the layout gives it, and never asks its page to be
// laid out again, as a label would (its size does not depend on its text). The window's text
// colour (WindowText) and font apply as to a label.
class ReadoutLine : public QWidget {
    Q_OBJECT
public:
    explicit ReadoutLine(QWidget* parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString& text);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
};
