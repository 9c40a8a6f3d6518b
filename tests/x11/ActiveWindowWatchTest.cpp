// The active window as the window manager announces it, against a private X server: another
// client stands for the window manager and for the program in front.
#include "Platform/Linux/Input/ActiveWindowWatch.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>

#include <xcb/xcb.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

using Platform::RunningApplication;
using Platform::Input::ActiveWindowWatch;

namespace {

class WindowManager {
public:
    WindowManager() : m_connection(xcb_connect(nullptr, nullptr))
    {
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        const char* name = "_NET_ACTIVE_WINDOW";
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            m_connection, xcb_intern_atom(m_connection, 0, std::strlen(name), name), nullptr);
        m_activeWindow = reply->atom;
        std::free(reply);
    }
    ~WindowManager() { xcb_disconnect(m_connection); }

    // A window of another program, with its instance and class names.
    xcb_window_t window(const char* classes, int length)
    {
        const xcb_window_t window = xcb_generate_id(m_connection);
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, window, m_root, 0, 0, 10, 10, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
        setClass(window, classes, length);
        return window;
    }
    void setClass(xcb_window_t window, const char* classes, int length)
    {
        xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8, length,
                            classes);
        sync();
    }
    void activate(xcb_window_t window)
    {
        xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, m_root, m_activeWindow, XCB_ATOM_WINDOW, 32, 1, &window);
        sync();
    }

private:
    void sync() { std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr)); }

    xcb_connection_t* m_connection;
    xcb_window_t m_root = 0;
    xcb_atom_t m_activeWindow = 0;
};

// The root's property change reaches the program through its own connection's event queue.
void settle()
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 200)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

} // namespace

TEST(ActiveWindowWatch, EachNewActiveWindowIsLookedUpOnceAfterItsChange)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    WindowManager manager;
    const xcb_window_t editor = manager.window("gedit\0Gedit", 12);
    const xcb_window_t terminal = manager.window("xterm\0XTerm", 12);
    ActiveWindowWatch watch;
    EXPECT_EQ(watch.current(), std::nullopt) << "nothing is active yet";

    manager.activate(editor);
    settle();
    EXPECT_EQ(watch.current(), (RunningApplication{QString(), QStringLiteral("Gedit")}));

    // A change of the window's own class is no change of the active window: the answer stands
    // until the window manager names another.
    manager.setClass(editor, "gedit\0Renamed", 14);
    settle();
    EXPECT_EQ(watch.current(), (RunningApplication{QString(), QStringLiteral("Gedit")}));

    manager.activate(terminal);
    settle();
    EXPECT_EQ(watch.current(), (RunningApplication{QString(), QStringLiteral("XTerm")}));
    manager.activate(editor);
    settle();
    EXPECT_EQ(watch.current(), (RunningApplication{QString(), QStringLiteral("Renamed")}));
}
