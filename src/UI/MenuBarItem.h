#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

class QSystemTrayIcon;

// The program's item in the desktop's status area: the mouse symbol (filled while the event
// tap runs) with the version in its tool-tip; a click opens the window beside it. Where the
// desktop has no status area the window opens at once, so the program is never unreachable.
class MenuBarItem : public QObject {
    Q_OBJECT
public:
    // `content` becomes the window's content and is owned by the item.
    MenuBarItem(QWidget* content, const QString& versionText, QObject* parent = nullptr);
    ~MenuBarItem() override;

    // Shows the item; emits `appeared` once it is visible (or the window stands in for it).
    void show();
    void setTapRunning(bool running);

    QString symbolName() const { return m_symbolName; }
    QString versionText() const { return m_versionText; }
    QWidget* window() const { return m_window; }

Q_SIGNALS:
    void appeared();

private:
    void toggleWindow();

    QString m_versionText;
    QString m_symbolName;
    QPointer<QWidget> m_window;
    QSystemTrayIcon* m_trayIcon = nullptr;
};
