#include "UI/SettingsView/FrameColors.h"

namespace {

QColor rgb(double r, double g, double b) { return QColor::fromRgbF(float(r), float(g), float(b)); }

QColor withOpacity(QColor color, double opacity)
{
    color.setAlphaF(float(opacity));
    return color;
}

// The desktop's named colours.
const QColor kBlue(0, 122, 255);
const QColor kCyan(50, 173, 230);
const QColor kOrange(255, 149, 0);

FrameColors makeLight()
{
    return {
        rgb(0.93, 0.96, 0.99),
        rgb(0.86, 0.91, 0.97),
        withOpacity(Qt::white, 0.42),
        withOpacity(kBlue, 0.12),
        withOpacity(Qt::white, 0.45),
        withOpacity(Qt::black, 0.18),
        withOpacity(Qt::black, 0.12),
        withOpacity(Qt::black, 0.72),
        Qt::black,
        withOpacity(Qt::black, 0.72),
        withOpacity(Qt::white, 0.7),
        withOpacity(Qt::black, 0.05),
        withOpacity(Qt::black, 0.35),
        withOpacity(kOrange, 0.12),
    };
}

FrameColors makeDark()
{
    return {
        rgb(0.03, 0.08, 0.16),
        rgb(0.01, 0.04, 0.10),
        withOpacity(kCyan, 0.2),
        withOpacity(kBlue, 0.18),
        withOpacity(QColor(28, 32, 40), 0.55),
        withOpacity(Qt::white, 0.18),
        withOpacity(Qt::white, 0.12),
        withOpacity(Qt::white, 0.84),
        Qt::white,
        withOpacity(Qt::white, 0.82),
        withOpacity(kBlue, 0.3),
        withOpacity(Qt::white, 0.06),
        withOpacity(Qt::black, 0.35),
        withOpacity(kOrange, 0.12),
    };
}

} // namespace

const FrameColors& FrameColors::forGlass(bool light)
{
    // Built once: a repaint must not allocate.
    static const FrameColors lightSet = makeLight();
    static const FrameColors darkSet = makeDark();
    return light ? lightSet : darkSet;
}
