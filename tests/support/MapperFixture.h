#pragma once

// A button mapper over a profile the test edits, on the simulated session with a recording
// sleeper, plus readable renderings of what the session saw posted.

#include "Core/Mapping/ButtonMapper.h"
#include "Core/SyntheticInput/KeyPresses.h"
#include "Platform/Dispatch.h"
#include "Platform/Simulated/SimulatedPlatform.h"

#include "support/LogCapture.h"
#include "support/SimulatedPlatformFixture.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <vector>

namespace MapperTesting {

using Platform::EventTapLocation;
using Platform::EventType;
using PostedEvent = Platform::SimulatedSession::PostedEvent;

inline QString locationName(EventTapLocation location)
{
    switch (location) {
    case EventTapLocation::hid: return QStringLiteral("hid");
    case EventTapLocation::session: return QStringLiteral("session");
    case EventTapLocation::annotatedSession: return QStringLiteral("annotated");
    }
    return QString();
}

inline QString hex(quint64 value) { return QStringLiteral("0x") + QString::number(value, 16); }

// "hid 55↓ 0x300000 +2.5ms" for keys; mouse and system-defined events name their payload.
inline QString describe(const PostedEvent& posted, bool withPause = true)
{
    const Platform::InputEvent& event = posted.event;
    QString text = locationName(posted.location) + QLatin1Char(' ');
    switch (event.type()) {
    case EventType::keyDown:
    case EventType::keyUp:
        text += QString::number(event.integerValueField(Platform::EventField::keyboardEventKeycode))
            + (event.type() == EventType::keyDown ? QStringLiteral("↓ ") : QStringLiteral("↑ ")) + hex(event.flags());
        break;
    case EventType::systemDefined:
        text += QStringLiteral("system %1 subtype %2 data1 %3 data2 %4")
                    .arg(hex(event.flags()))
                    .arg(event.subtype())
                    .arg(hex(static_cast<quint64>(event.data1())))
                    .arg(event.data2());
        break;
    default:
        text += QStringLiteral("mouse %1 at (%2, %3) button %4")
                    .arg(static_cast<quint32>(event.type()))
                    .arg(event.location().x())
                    .arg(event.location().y())
                    .arg(event.integerValueField(Platform::EventField::mouseEventButtonNumber));
        break;
    }
    if (withPause && posted.pauseBefore > 0)
        text += QStringLiteral(" +%1ms").arg(std::round(posted.pauseBefore * 10000.0) / 10.0);
    return text;
}

inline QStringList describeAll(const std::vector<PostedEvent>& posts, bool withPause = true)
{
    QStringList lines;
    for (const PostedEvent& posted : posts)
        lines.append(describe(posted, withPause));
    return lines;
}

// One paced keystroke at the HID tap, without pauses: "55↓ 54↓ 8↓ 8↑ 54↑ 55↑". Everything up
// to the key's release carries `flags`, the modifier releases after it carry 0.
inline QStringList keystroke(quint64 flags, const QString& compact)
{
    QStringList lines;
    bool released = false;
    for (const QString& step : compact.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        lines.append(QStringLiteral("hid ") + step + QLatin1Char(' ') + hex(released ? 0 : flags));
        released = released || step.endsWith(QStringLiteral("↑"));
    }
    return lines;
}

// Whether `actual` is some interleaving of the given sequences, each kept in its own order:
// items queued side by side on the pool may overlap.
inline bool isInterleaving(const QStringList& actual, const std::vector<QStringList>& sequences)
{
    std::set<std::vector<qsizetype>> failed;
    std::vector<qsizetype> positions(sequences.size(), 0);
    std::function<bool(qsizetype)> search = [&](qsizetype index) -> bool {
        if (index == actual.size()) {
            for (std::size_t s = 0; s < sequences.size(); ++s) {
                if (positions[s] != sequences[s].size())
                    return false;
            }
            return true;
        }
        if (failed.count(positions))
            return false;
        for (std::size_t s = 0; s < sequences.size(); ++s) {
            if (positions[s] < sequences[s].size() && sequences[s][positions[s]] == actual[index]) {
                ++positions[s];
                if (search(index + 1))
                    return true;
                --positions[s];
            }
        }
        failed.insert(positions);
        return false;
    };
    return search(0);
}

// A fresh platform whose Sleeper records, so sequences run without waiting.
inline void resetPlatform()
{
    Platform::SimulatedPlatform::resetAll();
    Platform::Sleeper::Simulation::setRecording(true);
    SyntheticInput::resetHeldKeys();
}

class MapperFixture : public ::testing::Test, protected FreshPlatform {
protected:
    void SetUp() override
    {
        Platform::Sleeper::Simulation::setRecording(true);
        mapper = ButtonMapper::create([this]() -> const TrackballProfile& { return profile; }, nullptr);
    }

    // Button 3's only mapping, with `action` as its primary action and no triggers.
    ButtonMapping& mapButton3(ButtonAction action)
    {
        profile.mappings = {ButtonMapping{.buttonNumber = 3, .buttonLabel = QStringLiteral("Botón extra 1"), .action = action}};
        return profile.mappings.front();
    }

    // Presses and waits for everything the press queued on the pool.
    bool press(qint64 buttonNumber, quint64 eventFlags = 0)
    {
        const bool consumed = mapper->execute(buttonNumber, eventFlags);
        Platform::Dispatch::waitForGlobalQueue();
        return consumed;
    }

    std::vector<PostedEvent> posts() const { return Platform::SimulatedSession::shared().postedEvents(); }

    TrackballProfile profile;
    std::shared_ptr<ButtonMapper> mapper;
    LogCapture log;
};

} // namespace MapperTesting
