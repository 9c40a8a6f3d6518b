#pragma once

#include <QtGlobal>

#include <utility>

// The arithmetic of scroll and pointer scaling, apart from the tap so it can be checked
// against worked values.
namespace PointerSpeedCurve {

// d × factor rounded half away from zero; a non-zero delta never rounds to 0 but keeps
// moving by one step in its direction.
qint64 scaledDelta(qint64 delta, double factor);

// Fractions of a point carried from one accelerated motion event to the next, per axis.
struct Residuals {
    double x = 0.0;
    double y = 0.0;
};

// The pointer-speed curve: at speed ≤ 1 both deltas are simply scaled (residuals untouched);
// above 1 the gain grows from 1 for slow movements to `speed` for fast ones, its shape set
// by `acceleration`, and the rounding remainders are carried in `residuals`.
std::pair<qint64, qint64> scaledMouseDeltas(qint64 dx, qint64 dy, double speed, double acceleration,
                                            Residuals& residuals);

} // namespace PointerSpeedCurve
