#include "Core/EventTap/PointerSpeedCurve.h"

#include <cmath>
#include <limits>

namespace PointerSpeedCurve {
namespace {

// std::round already rounds halves away from zero; the clamp keeps absurd values defined.
qint64 roundedToInteger(double value)
{
    const double rounded = std::round(value);
    constexpr double lowest = static_cast<double>(std::numeric_limits<qint64>::min());
    constexpr double highest = static_cast<double>(std::numeric_limits<qint64>::max());
    if (!(rounded > lowest))
        return std::numeric_limits<qint64>::min();
    if (rounded >= highest)
        return std::numeric_limits<qint64>::max();
    return static_cast<qint64>(rounded);
}

qint64 signOf(qint64 value)
{
    return value > 0 ? 1 : -1;
}

} // namespace

qint64 scaledDelta(qint64 delta, double factor)
{
    qint64 result = roundedToInteger(static_cast<double>(delta) * factor);
    if (delta != 0 && result == 0)
        result = signOf(delta);
    return result;
}

std::pair<qint64, qint64> scaledMouseDeltas(qint64 dx, qint64 dy, double speed, double acceleration,
                                            Residuals& residuals)
{
    if (speed <= 1.0)
        return {scaledDelta(dx, speed), scaledDelta(dy, speed)};

    // Squares summed in 64-bit integers (unsigned, so giant deltas wrap instead of misbehaving).
    const quint64 squares = static_cast<quint64>(dx) * static_cast<quint64>(dx)
        + static_cast<quint64>(dy) * static_cast<quint64>(dy);
    const double magnitude = std::sqrt(static_cast<double>(squares));

    double t = magnitude / ((1.0 - acceleration) * 20.0 + 8.0);
    if (t <= 0.0)
        t = 0.0;
    if (t > 1.0)
        t = 1.0;
    const double p = std::pow(t, (1.0 - acceleration) * 2.5 + 1.0);
    const double gain = p * (speed - 1.0) + 1.0;

    const double fx = residuals.x + gain * static_cast<double>(dx);
    const double fy = gain * static_cast<double>(dy) + residuals.y;
    qint64 rx = roundedToInteger(fx);
    qint64 ry = roundedToInteger(fy);
    residuals.x = fx - static_cast<double>(rx);
    residuals.y = fy - static_cast<double>(ry);

    if (dx != 0 && rx == 0)
        rx = signOf(dx);
    if (dy != 0 && ry == 0)
        ry = signOf(dy);
    return {rx, ry};
}

} // namespace PointerSpeedCurve
