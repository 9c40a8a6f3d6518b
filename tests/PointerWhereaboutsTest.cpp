#include "Platform/Linux/Input/PointerWhereabouts.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QEvent>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using Platform::DesktopSession::Kind;
using Platform::Input::PointerWhereabouts;

namespace {

void enter(QWindow& window)
{
    QEnterEvent event(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(&window, &event);
}

void leave(QWindow& window)
{
    QEvent event(QEvent::Leave);
    QCoreApplication::sendEvent(&window, &event);
}

} // namespace

// Whether the pointer is over one of the program's windows comes from the windows' own enter and
// leave events, so it holds where the desktop tells nothing of the pointer's place.
TEST(PointerWhereabouts, ThePointerIsOverAWindowBetweenItsEnterAndItsLeave)
{
    struct Case {
        const char* what;
        std::function<void(QWindow& first, QWindow& second)> steps;
        bool over;
    };
    const Case cases[] = {
        {"nothing heard", [](QWindow&, QWindow&) {}, false},
        {"entered", [](QWindow& first, QWindow&) { enter(first); }, true},
        {"entered and left", [](QWindow& first, QWindow&) { enter(first); leave(first); }, false},
        {"left the first for the second",
         [](QWindow& first, QWindow& second) {
             enter(first);
             enter(second);
             leave(first);
         },
         true},
        {"entered, then the window hidden", [](QWindow& first, QWindow&) { enter(first); first.hide(); }, false},
        {"entered a window all but transparent",
         [](QWindow& first, QWindow&) {
             first.setOpacity(0.01);
             enter(first);
         },
         false},
        {"entered a window just visible",
         [](QWindow& first, QWindow&) {
             first.setOpacity(0.02);
             enter(first);
         },
         true},
        {"the second left twice", [](QWindow& first, QWindow& second) { enter(first); leave(second); leave(second); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PointerWhereabouts whereabouts(Kind::wayland);
        QWindow first;
        QWindow second;
        first.show();
        second.show();
        c.steps(first, second);
        EXPECT_EQ(whereabouts.isOverOwnWindow(), c.over);
        // A Wayland desktop tells the place only over the program's own windows.
        EXPECT_EQ(whereabouts.isPlaceKnown(), c.over);
    }
}

TEST(PointerWhereabouts, AWindowThatGoesWhileEnteredHoldsThePointerNoLonger)
{
    PointerWhereabouts whereabouts(Kind::wayland);
    auto window = std::make_unique<QWindow>();
    window->show();
    enter(*window);
    ASSERT_TRUE(whereabouts.isOverOwnWindow());
    window.reset();
    EXPECT_FALSE(whereabouts.isOverOwnWindow());
}

// An X server tells every client where the pointer is.
TEST(PointerWhereabouts, InAnX11SessionThePlaceIsAlwaysKnown)
{
    PointerWhereabouts whereabouts(Kind::x11);
    EXPECT_TRUE(whereabouts.isPlaceKnown());
}
