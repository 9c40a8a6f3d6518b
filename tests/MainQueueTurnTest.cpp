#include "Platform/Dispatch.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>

#include <gtest/gtest.h>

#include <memory>
#include <thread>

using Platform::Dispatch::MainQueueTurn;

namespace {

// The point the event loop passes before it waits for more.
void aboutToBlock()
{
    Q_EMIT QAbstractEventDispatcher::instance()->aboutToBlock();
}

} // namespace

TEST(MainQueueTurn, RequestedOnTheMainThreadItRunsAtTheLoopsNextIdlePointWithoutAPostedEvent)
{
    int runs = 0;
    MainQueueTurn turn([&] { ++runs; });
    turn.request();
    turn.request();
    QCoreApplication::sendPostedEvents(&turn);
    EXPECT_EQ(runs, 0) << "a posted event woke the loop";
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 1);

    turn.request();
    aboutToBlock();
    EXPECT_EQ(runs, 2);
}

// A turn asked for by a turn that runs as the loop is about to block runs before it blocks.
TEST(MainQueueTurn, TurnsRequestedByTurnsRunBeforeTheLoopWaits)
{
    std::vector<int> order;
    MainQueueTurn second([&] { order.push_back(2); });
    MainQueueTurn first([&] {
        order.push_back(1);
        second.request();
    });
    first.request();
    aboutToBlock();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST(MainQueueTurn, ATurnThatKeepsAskingForItselfHandsOverToTheNextTurnOfTheLoop)
{
    int runs = 0;
    std::unique_ptr<MainQueueTurn> turn;
    turn = std::make_unique<MainQueueTurn>([&] {
        ++runs;
        turn->request();
    });
    turn->request();
    aboutToBlock();
    const int atFirstPoint = runs;
    EXPECT_GT(atFirstPoint, 1);
    EXPECT_LT(atFirstPoint, 1000);
    QCoreApplication::sendPostedEvents(turn.get());
    EXPECT_GT(runs, atFirstPoint) << "handed to a posted event";
    turn.reset();
    QCoreApplication::processEvents();
}

TEST(MainQueueTurn, RequestedOnAnotherThreadItWakesTheLoop)
{
    int runs = 0;
    MainQueueTurn turn([&] { ++runs; });
    std::thread([&] { turn.request(); }).join();
    QCoreApplication::sendPostedEvents(&turn);
    EXPECT_EQ(runs, 1);
}

TEST(MainQueueTurn, DestroyedWhileRequestedItNeverRuns)
{
    int runs = 0;
    auto turn = std::make_unique<MainQueueTurn>([&] { ++runs; });
    auto other = std::make_unique<MainQueueTurn>([&] { runs += 10; });
    turn->request();
    std::thread([&] { other->request(); }).join();
    turn.reset();
    other.reset();
    QCoreApplication::processEvents();
    aboutToBlock();
    EXPECT_EQ(runs, 0);
}
