#include "Platform/Linux/Input/PointerWhereabouts.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>

#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>

namespace Platform::Input {
namespace {

// How long an answer of the X server stands for the pointer's place before a press asks again.
constexpr std::chrono::milliseconds answerLifetime{100};

// A place in the X server's pixels, in Qt's coordinates: each screen keeps its own scale.
QPointF fromNativePixels(QPoint native)
{
    for (const QScreen* screen : QGuiApplication::screens()) {
        const qreal ratio = screen->devicePixelRatio();
        const QRect nativeGeometry(screen->geometry().topLeft() * ratio, screen->geometry().size() * ratio);
        if (nativeGeometry.contains(native))
            return QPointF(screen->geometry().topLeft()) + QPointF(native - nativeGeometry.topLeft()) / ratio;
    }
    return QPointF(native);
}

} // namespace

// One question to the X server at a time, on Qt's own connection: its reader thread takes the
// answer in, and it is picked up here when there, never waited for.
class PointerWhereabouts::XPointerQuery {
public:
    static std::unique_ptr<XPointerQuery> make()
    {
        auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
        if (!connection)
            return nullptr;
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        if (!screen)
            return nullptr;
        return std::unique_ptr<XPointerQuery>(new XPointerQuery(connection, screen->root));
    }

    ~XPointerQuery()
    {
        if (m_pending)
            xcb_discard_reply(m_connection, m_pending->sequence);
    }

    // The answer to the question in flight: when it has come, or, when `wait`, once it comes.
    std::optional<QPoint> collect(bool wait)
    {
        if (!m_pending)
            return std::nullopt;
        void* reply = nullptr;
        xcb_generic_error_t* error = nullptr;
        if (wait)
            reply = xcb_query_pointer_reply(m_connection, *m_pending, &error);
        else if (!xcb_poll_for_reply(m_connection, m_pending->sequence, &reply, &error))
            return std::nullopt;
        m_pending.reset();
        std::free(error);
        if (!reply)
            return std::nullopt;
        const auto* pointer = static_cast<const xcb_query_pointer_reply_t*>(reply);
        const QPoint place(pointer->root_x, pointer->root_y);
        std::free(reply);
        m_answeredAt = std::chrono::steady_clock::now();
        return place;
    }

    // A question asked before the pointer last moved answers nothing worth waiting for.
    void forget()
    {
        if (m_pending)
            xcb_discard_reply(m_connection, m_pending->sequence);
        m_pending.reset();
    }

    bool answerIsOlderThan(std::chrono::milliseconds age) const
    {
        return !m_answeredAt || std::chrono::steady_clock::now() - *m_answeredAt >= age;
    }

    void ask()
    {
        if (m_pending)
            return;
        m_pending = xcb_query_pointer(m_connection, m_root);
        xcb_flush(m_connection);
    }

private:
    XPointerQuery(xcb_connection_t* connection, xcb_window_t root) : m_connection(connection), m_root(root) {}

    xcb_connection_t* m_connection;
    xcb_window_t m_root;
    std::optional<xcb_query_pointer_cookie_t> m_pending;
    std::optional<std::chrono::steady_clock::time_point> m_answeredAt;
};

PointerWhereabouts::PointerWhereabouts(DesktopSession::Kind session) : m_x11(session == DesktopSession::Kind::x11)
{
    if (m_x11)
        m_query = XPointerQuery::make();
    if (QCoreApplication* application = QCoreApplication::instance())
        application->installEventFilter(this);
}

PointerWhereabouts::~PointerWhereabouts()
{
    if (QCoreApplication* application = QCoreApplication::instance())
        application->removeEventFilter(this);
}

bool PointerWhereabouts::eventFilter(QObject* watched, QEvent* event)
{
    // The windows themselves hear the pointer come and go; their widgets hear it again after.
    if ((event->type() == QEvent::Enter || event->type() == QEvent::Leave) && watched->isWindowType()) {
        auto* window = static_cast<QWindow*>(watched);
        std::erase_if(m_entered, [window](const QPointer<QWindow>& entered) { return !entered || entered == window; });
        if (event->type() == QEvent::Enter)
            m_entered.emplace_back(window);
    }
    return false;
}

bool PointerWhereabouts::isOverOwnWindow() const
{
    return std::any_of(m_entered.begin(), m_entered.end(), [](const QPointer<QWindow>& window) {
        return window && window->isVisible() && window->opacity() > 0.01;
    });
}

bool PointerWhereabouts::isPlaceKnown() const
{
    return m_x11 || isOverOwnWindow();
}

QPointF PointerWhereabouts::placeForPress()
{
    if (m_query) {
        std::optional<QPoint> answer;
        if (m_movedSinceAnswer) {
            m_query->forget();
            m_query->ask();
            answer = m_query->collect(true);
        } else {
            answer = m_query->collect(false);
            if (!answer && m_query->answerIsOlderThan(answerLifetime))
                m_query->ask();
        }
        if (answer) {
            m_place = fromNativePixels(*answer);
            m_movedSinceAnswer = false;
        }
    }
    // Without an answer, and wherever the desktop is not X11, Qt's own idea of it, which holds
    // only over one of the program's windows; elsewhere the last place known stands.
    if (!m_place || (!m_x11 && isOverOwnWindow()))
        m_place = QPointF(QCursor::pos());
    const QPointF place = *m_place;
    const QScreen* primary = QGuiApplication::primaryScreen();
    return primary ? place - QPointF(primary->geometry().topLeft()) : place;
}

} // namespace Platform::Input
