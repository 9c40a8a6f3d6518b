#include "Platform/AlertPresenter.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>

#include <memory>

#include <map>

// A window-modal QMessageBox, opened with open(): the event loop goes on, and the button's
// action runs once the box has closed.
namespace Platform {
namespace {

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
