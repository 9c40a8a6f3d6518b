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

// Where the pointer is, as far as the event path may know without waiting for the desktop: over
// which of the program's own windows, from their enter and leave events (which every desktop
// sends), and its place on the desktop. In an X11 session the X server is asked for the place in
// the background, at most one question at a time, and its answer collected when it has come: after
// motion, a hundredth of a second apart at most, and at a press when the pointer moved since the
// last question or the last answer is older than a tenth of a second (another device may have
// moved it). The event path never waits, so a press takes the place of the last answer. A Wayland
// desktop tells a client the place only over the client's own windows. Main thread.
class PointerWhereabouts : public QObject {
public:
    explicit PointerWhereabouts(DesktopSession::Kind session);
    ~PointerWhereabouts() override;

    // Over a visible window of the program's with an alpha above 0.01.
    bool isOverOwnWindow() const;
    bool isPlaceKnown() const;
    // The place for an event of a press or a scroll step, in event coordinates (the primary
    // screen's top-left corner at the origin): the newest answer, else what Qt knows.
    QPointF placeForPress();
    // A device of ours moved the pointer.
    void sawMotion();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class XPointerQuery;

    bool m_x11;
    std::unique_ptr<XPointerQuery> m_query;
    std::vector<QPointer<QWindow>> m_entered;
    // Qt's global coordinates.
    std::optional<QPointF> m_place;
    bool m_movedSinceQuestion = false;
};

} // namespace Platform::Input
