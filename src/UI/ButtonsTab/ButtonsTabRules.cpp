#include "UI/ButtonsTab/ButtonsTabRules.h"

#include "Core/Model/ButtonNumbers.h"

#include <QtMath>

#include <array>
#include <limits>

namespace ButtonsTabRules {

namespace {
constexpr qint64 firstAutoNumber = 2;
constexpr qint64 lastAutoNumber = 32;
} // namespace

bool isMappingActive(qint64 mappingButtonNumber, const std::optional<MouseEventInfo>& lastEvent)
{
    if (!lastEvent)
        return false;
    const qint64 event = lastEvent->buttonNumber;
    if (!ButtonNumbers::isScrollVirtual(mappingButtonNumber))
        return event == mappingButtonNumber;
    if (ButtonNumbers::isScrollUpVirtual(mappingButtonNumber))
        return ButtonNumbers::isScrollUpVirtual(event);
    return ButtonNumbers::isScrollDownVirtual(event);
}

bool showsPill(qint64 buttonNumber) { return buttonNumber >= 0 || ButtonNumbers::isScrollVirtual(buttonNumber); }

QString activityLabel(const ButtonMapping& mapping)
{
    if (ButtonNumbers::isScrollVirtual(mapping.buttonNumber))
        return mapping.buttonLabel;
    return QStringLiteral("B") + QString::number(mapping.buttonNumber);
}

std::optional<qint64> nextAutoButtonNumber(const QList<ButtonMapping>& mappings)
{
    std::array<bool, lastAutoNumber - firstAutoNumber + 1> taken{};
    std::optional<qint64> largest;
    for (const ButtonMapping& mapping : mappings) {
        const qint64 number = mapping.buttonNumber;
        if (number >= firstAutoNumber && number <= lastAutoNumber)
            taken[number - firstAutoNumber] = true;
        if (!largest || number > *largest)
            largest = number;
    }
    for (qint64 number = firstAutoNumber; number <= lastAutoNumber; ++number) {
        if (!taken[number - firstAutoNumber])
            return number;
    }
    // Every number up to 32 is taken, so the largest is 32 or more.
    if (*largest == std::numeric_limits<qint64>::max())
        return std::nullopt;
    return std::max(*largest + 1, firstAutoNumber);
}

QString speedText(double speed) { return QString::asprintf("%.1fx", speed); }

QString percentText(double fraction) { return QString::asprintf("%.0f%%", fraction * 100.0); }

int sliderPosition(double value) { return qRound(value * sliderPositionsPerUnit); }

double sliderValue(int position) { return double(position) / sliderPositionsPerUnit; }

} // namespace ButtonsTabRules
