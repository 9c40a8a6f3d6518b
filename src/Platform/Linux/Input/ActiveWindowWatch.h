#pragma once

#include "Platform/FrontmostApplication.h"

#include <QAbstractNativeEventFilter>

#include <optional>

namespace Platform::Input {

// The X server's active window and its class, as the desktop's window manager announces it on
// the root window: looked up once after each change, not at every question, since the event path
// asks at every press of an extra button. None without an X server (a Wayland desktop tells a
// client nothing of other programs' windows). Main thread.
class ActiveWindowWatch : public QAbstractNativeEventFilter {
public:
    ActiveWindowWatch();
    ~ActiveWindowWatch() override;
    ActiveWindowWatch(const ActiveWindowWatch&) = delete;
    ActiveWindowWatch& operator=(const ActiveWindowWatch&) = delete;

    std::optional<RunningApplication> current();

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    struct X11;
    X11* m_x11 = nullptr;
    bool m_known = false;
    std::optional<RunningApplication> m_current;
};

// The active window's class, asked of the server now.
std::optional<RunningApplication> lookUpActiveWindow();

} // namespace Platform::Input
