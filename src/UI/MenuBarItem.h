#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

class QScreen;
class QSystemTrayIcon;

// The program's item in the desktop's status area: the mouse symbol (filled while the event
// tap runs) with the program's name and version in its tool-tip; a click opens the window
// beside it. Where the desktop has no status area the window opens at once, centred on the
// screen under the pointer, and closing it ends the program, which is then never left running
// unreachable. With a status area closing only hides the window. The window always fits its
// screen.
class MenuBarItem : public QObject {
    Q_OBJECT
public:
    // `content` becomes the window's content and is owned by the item; the window takes the
    // content's preferred size.
    MenuBarItem(QWidget* content, const QString& versionText, QObject* parent = nullptr);
    ~MenuBarItem() override;

    // Shows the item; emits `appeared` once it is visible (or the window stands in for it).
    void show();
    void setTapRunning(bool running);
    // Brings the window to the front: shown where a click on the icon would show it when it
    // was hidden, raised and activated where it stands otherwise.
    void presentWindow();

    QString symbolName() const { return m_symbolName; }
    QString versionText() const { return m_versionText; }
    // "Quillmarsh v1.0": the version alone would not say whose icon it is.
    QString toolTip() const;
    QWidget* window() const { return m_window; }
    bool hasTrayIcon() const { return m_trayIcon != nullptr; }

Q_SIGNALS:
    void appeared();
    // The window was closed while there is no status area to bring it back from.
    void quitRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void toggleWindow();
    void showWindow();
    // Sized to fit the screen, beside the tray icon when it is known, else centred on the
    // screen under the pointer.
    void placeWindow();

    QString m_versionText;
    QString m_symbolName;
    QPointer<QWidget> m_window;
    QPointer<QWidget> m_content;
    QSystemTrayIcon* m_trayIcon = nullptr;
};
