#pragma once

#include <QPointF>

namespace Platform::Input {

class Posting;

// Keep-awake's nudge and its way back: each a move from one place to another, posted as the
// step between them on the virtual keyboard's relative axes, so the way back is exactly the way
// there reversed, whatever the desktop says of the pointer meanwhile (a Wayland desktop says
// nothing of it outside the program's windows). Any thread.
class PointerNudge {
public:
    explicit PointerNudge(Posting& posting) : m_posting(posting) {}

    // False when it could not be posted.
    bool move(QPointF from, QPointF to);

private:
    Posting& m_posting;
};

} // namespace Platform::Input
