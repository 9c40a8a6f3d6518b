#include "Platform/AlertPresenter.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>
#include <map>
#include <memory>

// A window-modal QMessageBox, opened with open(): the event loop goes on, and the button's
// action runs once the box has closed.
namespace Platform {
namespace {

// The widest a message runs before it wraps, about the width of the desktop's own dialogs.
constexpr int kMessageWidth = 400;

QMessageBox::ButtonRole roleOf(AlertButton::Role role)
{
    switch (role) {
    case AlertButton::Role::cancel:
        return QMessageBox::RejectRole;
    case AlertButton::Role::destructive:
        return QMessageBox::DestructiveRole;
    case AlertButton::Role::normal:
        break;
    }
    return QMessageBox::AcceptRole;
}

// QMessageBox makes a box only as wide as the longest word of a wrapped message, so every
// message wrapped each few words and the title bar cut the title. The message and the title
// take one line each up to a desktop dialog's width; longer messages wrap there.
void giveRoom(QMessageBox& box, const Alert& alert)
{
    for (QLabel* label : box.findChildren<QLabel*>()) {
        if (label->text() != alert.message || alert.message.isEmpty())
            continue;
        const QFontMetrics metrics(label->font());
        const int oneLine = std::max(metrics.horizontalAdvance(alert.message), metrics.horizontalAdvance(alert.title));
        label->setMinimumWidth(std::min(oneLine + 1, kMessageWidth));
    }
}

} // namespace

void AlertPresenter::present(const Alert& request, QWidget* parent)
{
    const Alert alert = completed(request);
    auto* box = new QMessageBox(parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowTitle(alert.title);
    box->setText(alert.title);
    box->setInformativeText(alert.message);
    box->setTextFormat(Qt::PlainText);
    giveRoom(*box, alert);
    auto actions = std::make_shared<std::map<QAbstractButton*, std::function<void()>>>();
    for (const AlertButton& button : alert.buttons) {
        QPushButton* added = box->addButton(button.text, roleOf(button.role));
        (*actions)[added] = button.action;
        if (button.role == AlertButton::Role::cancel)
            box->setEscapeButton(added);
    }
    QObject::connect(box, &QMessageBox::finished, box, [box, actions] {
        const auto found = actions->find(box->clickedButton());
        if (found != actions->end() && found->second)
            found->second();
    });
    box->open();
}

} // namespace Platform
