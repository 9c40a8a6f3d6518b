#pragma once

#include "Platform/Linux/DesktopSession.h"

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QWindow>

#include <memory>
#include <optional>
#include <vector>

namespace Platform::Input {

// Where the pointer is, as far as the event path may know without making the desktop work at
// every frame: over which of the program's own windows, from their enter and leave events (which
// every desktop sends), and its place on the desktop, which only a press of an extra button needs
// (the band along the bottom of a screen). In an X11 session the place is asked of the X server
// at such a press: waited for when one of our devices moved the pointer since the last answer, so
// the press has the place it was made at; else the last answer stands, and one older than a
// tenth of a second is asked again in the background (another device may have moved the pointer).
// Motion itself costs the desktop nothing. A Wayland desktop tells a client the place only over
// the client's own windows. Main thread.
class PointerWhereabouts : public QObject {
public:
    explicit PointerWhereabouts(DesktopSession::Kind session);
    ~PointerWhereabouts() override;

    // Over a visible window of the program's with an alpha above 0.01.
    bool isOverOwnWindow() const;
    bool isPlaceKnown() const;
    // The place for a press, in event coordinates (the primary screen's top-left corner at the
    // origin).
    QPointF placeForPress();
    // A device of ours moved the pointer.
    void sawMotion() { m_movedSinceAnswer = true; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class XPointerQuery;

    bool m_x11;
    std::unique_ptr<XPointerQuery> m_query;
    std::vector<QPointer<QWindow>> m_entered;
    // Qt's global coordinates.
    std::optional<QPointF> m_place;
    bool m_movedSinceAnswer = true;
};

} // namespace Platform::Input
