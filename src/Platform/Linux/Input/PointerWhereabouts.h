#pragma once

#include "Platform/Linux/DesktopSession.h"

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QWindow>

#include <memory>
#include <vector>

namespace Platform::Input {

// Where the pointer is, as far as the program may know, without waiting for the desktop on the
// event path: over which of the program's own windows, from their enter and leave events (which
// every desktop sends), and its place on the desktop. In an X11 session the X server is asked for
// the place after motion, in the background, and its answer collected when it has come; a
// Wayland desktop tells a client the place only over the client's own windows. Main thread.
class PointerWhereabouts : public QObject {
public:
    explicit PointerWhereabouts(DesktopSession::Kind session);
    ~PointerWhereabouts() override;

    // Over a visible window of the program's with an alpha above 0.01.
    bool isOverOwnWindow() const;
    bool isPlaceKnown() const;
    // Qt's global coordinates: the newest answer, or the last place known. In an X11 session an
    // answer older than a moment is not trusted: after a quiet spell (the pointer may have been
    // moved by a device the program does not read) the server is asked and waited for, once.
    QPointF place();
    // A device of ours sent a frame: the place is asked for again, in the background, once the
    // last question has its answer.
    void sawInput();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class XPointerQuery;

    bool m_x11;
    std::unique_ptr<XPointerQuery> m_query;
    std::vector<QPointer<QWindow>> m_entered;
    QPointF m_place;
};

} // namespace Platform::Input
