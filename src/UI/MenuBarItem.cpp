#include "UI/MenuBarItem.h"

#include "Platform/Dispatch.h"
#include "Platform/Symbols.h"
#include "UI/WindowPlacement.h"
#include "Utilities/Logger.h"

#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QPalette>
#include <QPixmap>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QVBoxLayout>
#include <QWidget>

namespace {

QIcon symbolIcon(const QString& name)
{
    const QColor color = QGuiApplication::palette().color(QPalette::WindowText);
    return Platform::Symbols::icon(name, color);
}

QScreen* screenUnderPointer()
{
    QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    return screen ? screen : QGuiApplication::primaryScreen();
}

} // namespace

MenuBarItem::MenuBarItem(QWidget* content, const QString& versionText, QObject* parent)
    : QObject(parent)
    , m_versionText(versionText)
    , m_symbolName(QStringLiteral("computermouse"))
    , m_content(content)
{
    m_window = new QWidget(nullptr, Qt::Window);
    m_window->setWindowTitle(QStringLiteral("Quillmarsh"));
    // The item decides what closing means: see the close handling below.
    m_window->setAttribute(Qt::WA_QuitOnClose, false);
    m_window->installEventFilter(this);
    auto* layout = new QVBoxLayout(m_window);
    layout->setContentsMargins(0, 0, 0, 0);
    content->setParent(m_window);
    layout->addWidget(content);
    m_window->resize(content->sizeHint());
}

MenuBarItem::~MenuBarItem()
{
    delete m_window.data();
}

void MenuBarItem::show()
{
    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        AppLogger.warning(QStringLiteral("No hay área de notificación en el escritorio: se abre la ventana al inicio"));
        showWindow();
        Q_EMIT appeared();
        return;
    }
    m_trayIcon = new QSystemTrayIcon(symbolIcon(m_symbolName), this);
    m_trayIcon->setToolTip(toolTip());
    connect(m_trayIcon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
            toggleWindow();
    });
    m_trayIcon->show();
    Q_EMIT appeared();
}

void MenuBarItem::setTapRunning(bool running)
{
    m_symbolName = running ? QStringLiteral("computermouse.fill") : QStringLiteral("computermouse");
    if (m_trayIcon)
        m_trayIcon->setIcon(symbolIcon(m_symbolName));
}

QString MenuBarItem::toolTip() const { return QStringLiteral("Quillmarsh ") + m_versionText; }

void MenuBarItem::toggleWindow()
{
    if (m_window->isVisible()) {
        m_window->hide();
        return;
    }
    presentWindow();
}

void MenuBarItem::presentWindow()
{
    // A shown window stays where the user put it.
    if (!m_window->isVisible())
        showWindow();
    m_window->raise();
    m_window->activateWindow();
}

void MenuBarItem::showWindow()
{
    placeWindow();
    m_window->show();
    // The window manager's frame is known only once the window is up: fit again with it.
    Platform::Dispatch::mainAsync(m_window, [this] { placeWindow(); });
}

void MenuBarItem::placeWindow()
{
    const QRect iconArea = m_trayIcon ? m_trayIcon->geometry() : QRect();
    QScreen* screen = iconArea.isValid() ? QGuiApplication::screenAt(iconArea.center()) : nullptr;
    if (!screen)
        screen = screenUnderPointer();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    const QSize frameExtra = m_window->frameGeometry().size() - m_window->size();
    const QSize wanted = m_content ? m_content->sizeHint() : m_window->size();
    const QSize minimum = m_content ? m_content->minimumSize() : m_window->minimumSize();
    const WindowPlacement::Fit fit = WindowPlacement::fit(QSizeF(wanted), minimum, available.size() - frameExtra);
    if (m_content)
        m_content->setMinimumSize(fit.minimum);
    m_window->setMinimumSize(fit.minimum);
    m_window->resize(fit.size);

    const QSize frameSize = fit.size + frameExtra;
    const QRect frame = iconArea.isValid() ? WindowPlacement::besideTrayIcon(frameSize, iconArea, available)
                                           : WindowPlacement::centred(frameSize, available);
    m_window->move(frame.topLeft());
}

bool MenuBarItem::eventFilter(QObject* watched, QEvent* event)
{
    // Without a status area nothing could bring the window back.
    if (watched == m_window && event->type() == QEvent::Close && !m_trayIcon)
        Q_EMIT quitRequested();
    return QObject::eventFilter(watched, event);
}
