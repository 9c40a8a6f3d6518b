#include "Platform/WorkerPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <latch>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

using Platform::WorkerPool;

// Each item waits until all have started: it only ends if they really run side by side.
TEST(WorkerPool, ItemsRunConcurrentlyUpToThePoolSize)
{
    for (int size : {1, 3, 6}) {
        WorkerPool pool(size);
        std::latch allStarted(size);
        std::atomic<int> active{0};
        std::atomic<int> mostActive{0};
        for (int i = 0; i < size; ++i)
            pool.start([&] { allStarted.arrive_and_wait(); });
        ASSERT_TRUE(pool.waitForDone());

        for (int i = 0; i < 60; ++i) {
            pool.start([&] {
                const int now = ++active;
                int seen = mostActive;
                while (now > seen && !mostActive.compare_exchange_weak(seen, now)) {}
                std::this_thread::yield();
                --active;
            });
        }
        ASSERT_TRUE(pool.waitForDone());
        EXPECT_LE(mostActive.load(), size);
    }
}

TEST(WorkerPool, ItemsBeyondThePoolSizeRunInTheOrderStarted)
{
    WorkerPool pool(1);
    std::vector<int> order;
    for (int i = 0; i < 20; ++i)
        pool.start([&order, i] { order.push_back(i); });
    ASSERT_TRUE(pool.waitForDone());
    std::vector<int> expected(20);
    for (int i = 0; i < 20; ++i)
        expected[static_cast<size_t>(i)] = i;
    EXPECT_EQ(order, expected);
}

TEST(WorkerPool, WaitingCoversWhatItemsStartInTurnAndWhatTheyHold)
{
    WorkerPool pool(2);
    std::atomic<int> ran{0};
    auto held = std::make_shared<int>(0);
    pool.start([&, held] {
        ++ran;
        pool.start([&, held] {
            ++ran;
            pool.start([&ran, held] { ++ran; });
        });
    });
    ASSERT_TRUE(pool.waitForDone());
    EXPECT_EQ(ran.load(), 3);
    EXPECT_EQ(held.use_count(), 1) << "an item's captures outlived the wait";
}

TEST(WorkerPool, ABoundedWaitTellsWhetherEverythingFinished)
{
    WorkerPool pool(2);
    std::latch release(1);
    pool.start([&] { release.wait(); });
    EXPECT_FALSE(pool.waitForDone(0));
    release.count_down();
    EXPECT_TRUE(pool.waitForDone());
    EXPECT_TRUE(pool.waitForDone(0));
}

// The workers stay after a wait, so the pool keeps serving.
TEST(WorkerPool, KeepsServingAfterAWaitAndRunsWhatIsQueuedWhenDestroyed)
{
    std::atomic<int> ran{0};
    {
        // Before the pool: its destructor waits for the item that waits on the latch.
        std::latch release(1);
        WorkerPool pool(1);
        pool.start([&] { ++ran; });
        ASSERT_TRUE(pool.waitForDone());
        pool.start([&] {
            release.wait();
            ++ran;
        });
        pool.start([&] { ++ran; });
        release.count_down();
    }
    EXPECT_EQ(ran.load(), 3);
}
