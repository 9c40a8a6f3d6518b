#include "Platform/Dispatch.h"

#include "Platform/SimulatedSession.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>
#include <QThreadPool>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <cmath>
#include <mutex>
#include <thread>

namespace Platform {
namespace {

QThreadPool& globalPool()
{
    static QThreadPool* pool = [] {
        auto* made = new QThreadPool;
        made->setMaxThreadCount(std::max(4, QThread::idealThreadCount()));
        made->setThreadPriority(QThread::HighestPriority);
        return made;
    }();
    return *pool;
}

struct DelayedItem {
    double deadline;
    unsigned long long order;
    std::function<void()> work;
};

struct ManualClock {
    std::mutex mutex;
    bool manual = false;
    double now = 0.0;
    unsigned long long nextOrder = 0;
    std::vector<DelayedItem> items;
};

ManualClock& manualClock()
{
    static ManualClock clock;
    return clock;
}

std::atomic<bool> sleeperRecording{false};
std::mutex pausesMutex;
std::vector<double> pauses;

} // namespace

namespace Dispatch {

bool isMainThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

void mainAsync(std::function<void()> work)
{
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(work), Qt::QueuedConnection);
}

void mainAsync(QObject* context, std::function<void()> work)
{
    QMetaObject::invokeMethod(context, std::move(work), Qt::QueuedConnection);
}

void mainAsyncAfter(double seconds, std::function<void()> work)
{
    ManualClock& clock = manualClock();
    {
        std::lock_guard lock(clock.mutex);
        if (clock.manual) {
            clock.items.push_back({clock.now + std::max(0.0, seconds), clock.nextOrder++, std::move(work)});
            return;
        }
    }
    const int milliseconds = static_cast<int>(std::lround(std::max(0.0, seconds) * 1000.0));
    mainAsync([milliseconds, work = std::move(work)]() mutable {
        QTimer::singleShot(milliseconds, Qt::PreciseTimer, QCoreApplication::instance(), std::move(work));
    });
}

void globalAsync(std::function<void()> work)
{
    globalPool().start([work = std::move(work)] {
        SimulatedSession::shared().startWorkItem();
        work();
    });
}

void globalAsyncAfter(double seconds, std::function<void()> work)
{
    globalPool().start([seconds, work = std::move(work)] {
        SimulatedSession::shared().startWorkItem();
        Sleeper::sleep(seconds);
        work();
    });
}

void waitForGlobalQueue()
{
    globalPool().waitForDone();
}

void setManualClock(bool manual)
{
    ManualClock& clock = manualClock();
    std::lock_guard lock(clock.mutex);
    clock.manual = manual;
    clock.now = 0.0;
    clock.items.clear();
}

void advanceClock(double seconds)
{
    ManualClock& clock = manualClock();
    std::unique_lock lock(clock.mutex);
    const double target = clock.now + std::max(0.0, seconds);
    for (;;) {
        auto next = clock.items.end();
        for (auto it = clock.items.begin(); it != clock.items.end(); ++it) {
            if (it->deadline <= target
                && (next == clock.items.end() || it->deadline < next->deadline
                    || (it->deadline == next->deadline && it->order < next->order)))
                next = it;
        }
        if (next == clock.items.end())
            break;
        clock.now = next->deadline;
        std::function<void()> work = std::move(next->work);
        clock.items.erase(next);
        // Items may queue further delayed work, measured from their own deadline.
        lock.unlock();
        work();
        lock.lock();
    }
    clock.now = target;
}

} // namespace Dispatch

namespace Sleeper {

void sleep(double seconds)
{
    SimulatedSession::shared().notePause(seconds);
    if (sleeperRecording) {
        std::lock_guard lock(pausesMutex);
        pauses.push_back(seconds);
        return;
    }
    if (seconds > 0)
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

void setRecording(bool recording)
{
    sleeperRecording = recording;
}

bool isRecording()
{
    return sleeperRecording;
}

std::vector<double> recordedPauses()
{
    std::lock_guard lock(pausesMutex);
    return pauses;
}

void clearRecordedPauses()
{
    std::lock_guard lock(pausesMutex);
    pauses.clear();
}

} // namespace Sleeper
} // namespace Platform
