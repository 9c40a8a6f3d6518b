#include "UI/MenuBarItem.h"

#include "Platform/Symbols.h"
#include "Utilities/Logger.h"

#include <QGuiApplication>
#include <QIcon>
#include <QPalette>
#include <QPixmap>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QVBoxLayout>
#include <QWidget>

namespace {

const QSize kWindowSize(900, 960);

QIcon symbolIcon(const QString& name)
{
    const QColor color = QGuiApplication::palette().color(QPalette::WindowText);
    return Platform::Symbols::icon(name, color);
}

} // namespace

MenuBarItem::MenuBarItem(QWidget* content, const QString& versionText, QObject* parent)
    : QObject(parent)
    , m_versionText(versionText)
    , m_symbolName(QStringLiteral("computermouse"))
{
    m_window = new QWidget(nullptr, Qt::Window);
    m_window->setWindowTitle(QStringLiteral("Quillmarsh"));
    // Closing the window hides it; only the quit button ends the program.
    m_window->setAttribute(Qt::WA_QuitOnClose, false);
    auto* layout = new QVBoxLayout(m_window);
    layout->setContentsMargins(0, 0, 0, 0);
    content->setParent(m_window);
    layout->addWidget(content);
    m_window->resize(kWindowSize);
}

MenuBarItem::~MenuBarItem()
{
    delete m_window.data();
}

void MenuBarItem::show()
{
    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        AppLogger.warning(QStringLiteral("No hay área de notificación en el escritorio: se abre la ventana al inicio"));
        m_window->show();
        Q_EMIT appeared();
        return;
    }
    m_trayIcon = new QSystemTrayIcon(symbolIcon(m_symbolName), this);
    m_trayIcon->setToolTip(m_versionText);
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

void MenuBarItem::toggleWindow()
{
    if (m_window->isVisible()) {
        m_window->hide();
        return;
    }
    // Beside the item when the desktop tells where it is, else centred on the screen.
    const QRect iconArea = m_trayIcon ? m_trayIcon->geometry() : QRect();
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect available = screen->availableGeometry();
        QPoint topLeft = iconArea.isValid() ? QPoint(iconArea.center().x() - m_window->width() / 2, iconArea.bottom())
                                            : available.center() - QPoint(m_window->width() / 2, m_window->height() / 2);
        topLeft.setX(std::clamp(topLeft.x(), available.left(), std::max(available.left(), available.right() - m_window->width())));
        topLeft.setY(std::clamp(topLeft.y(), available.top(), std::max(available.top(), available.bottom() - m_window->height())));
        m_window->move(topLeft);
    }
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}
