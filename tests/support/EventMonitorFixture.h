#pragma once

#include "Core/EventTap/EventMonitor.h"
#include "Core/EventTap/PermissionsManager.h"
#include "Platform/Dispatch.h"
#include "Platform/InputEvent.h"
#include "Platform/Simulated/SimulatedPlatform.h"

#include "support/LogCapture.h"
#include "support/SimulatedPlatformFixture.h"
#include "support/TempSettings.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

// A monitor over fresh defaults, its hook recording every call and answering `consume`.
class EventMonitorFixture : public ::testing::Test, protected FreshPlatform {
protected:
    struct HookCall {
        qint64 button;
        quint64 flags;
        bool operator==(const HookCall& other) const = default;
    };

    EventMonitorFixture()
    {
        monitor.onButtonEvent = [this](qint64 button, quint64 flags) {
            hookCalls.push_back({button, flags});
            return consume(button);
        };
    }

    // One turn of the main queue, where published values and HID posts land.
    static void turn() { QCoreApplication::processEvents(); }

    void startMonitor()
    {
        monitor.start();
        turn();
        ASSERT_TRUE(monitor.isRunning());
    }

    // The system-log type of the first line containing `text`, none when there is none.
    std::optional<SystemLogType> levelOf(const QString& text) const
    {
        for (const LogCapture::Entry& entry : log.entries()) {
            if (entry.line.contains(text))
                return entry.type;
        }
        return std::nullopt;
    }

    std::optional<Platform::InputEvent> inject(const Platform::InputEvent& event)
    {
        return session.injectHardwareEvent(event);
    }

    static Platform::InputEvent button(Platform::EventType type, qint64 number, QPointF at = {400, 300},
                                       quint64 flags = 0)
    {
        Platform::InputEvent event(type, at, flags);
        event.setIntegerValueField(Platform::EventField::mouseEventButtonNumber, number);
        return event;
    }

    static Platform::InputEvent scroll(qint64 vertical, qint64 horizontal, QPointF at = {400, 300})
    {
        Platform::InputEvent event(Platform::EventType::scrollWheel, at);
        event.setIntegerValueField(Platform::EventField::scrollWheelEventDeltaAxis1, vertical);
        event.setIntegerValueField(Platform::EventField::scrollWheelEventDeltaAxis2, horizontal);
        return event;
    }

    static Platform::InputEvent motion(qint64 dx, qint64 dy, QPointF at = {400, 300},
                                       Platform::EventType type = Platform::EventType::mouseMoved)
    {
        Platform::InputEvent event(type, at);
        event.setIntegerValueField(Platform::EventField::mouseEventDeltaX, dx);
        event.setIntegerValueField(Platform::EventField::mouseEventDeltaY, dy);
        return event;
    }

    Platform::SimulatedSession& session = Platform::SimulatedSession::shared();
    LogCapture log;
    TempSettings temp;
    PermissionsManager permissions;
    EventMonitor monitor{temp.settings(), permissions};
    std::vector<HookCall> hookCalls;
    std::function<bool(qint64)> consume = [](qint64) { return false; };
};
