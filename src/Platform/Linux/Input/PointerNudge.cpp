#include "Platform/Linux/Input/PointerNudge.h"

#include "Platform/Linux/Input/Posting.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Platform::Input {
namespace {

// A step of whole points, within what one relative event can carry.
qint64 wholeStep(double delta)
{
    constexpr double limit = std::numeric_limits<qint32>::max();
    return std::isfinite(delta) ? std::llround(std::clamp(delta, -limit, limit)) : 0;
}

} // namespace

bool PointerNudge::move(QPointF from, QPointF to)
{
    return m_posting.postMotion(wholeStep(to.x() - from.x()), wholeStep(to.y() - from.y()));
}

} // namespace Platform::Input
