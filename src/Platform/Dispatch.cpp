#include "Platform/Dispatch.h"

#include "Platform/WorkerPool.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <mutex>
#include <vector>

namespace Platform {
namespace {

WorkerPool& globalPool()
{
    static auto* pool = new WorkerPool(std::max(4, QThread::idealThreadCount()));
    return *pool;
}

// The event that carries a MainQueueTurn. Qt deletes posted events once delivered; their
// blocks go back to a free list instead of the heap, so a turn costs no allocation once a
// few have been made.
class TurnEvent final : public QEvent {
public:
    TurnEvent() : QEvent(eventType()) {}

    static QEvent::Type eventType()
    {
        static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
        return type;
    }

    static void* operator new(std::size_t size);
    static void operator delete(void* block) noexcept;

private:
    struct FreeBlock {
        FreeBlock* next;
    };
    static std::mutex s_poolMutex;
    static FreeBlock* s_freeBlocks;
};

std::mutex TurnEvent::s_poolMutex;
TurnEvent::FreeBlock* TurnEvent::s_freeBlocks = nullptr;

void* TurnEvent::operator new(std::size_t size)
{
    {
        std::lock_guard lock(s_poolMutex);
        if (FreeBlock* block = s_freeBlocks) {
            s_freeBlocks = block->next;
            return block;
        }
    }
    return ::operator new(std::max(size, sizeof(FreeBlock)));
}

void TurnEvent::operator delete(void* block) noexcept
{
    if (!block)
        return;
    std::lock_guard lock(s_poolMutex);
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = s_freeBlocks;
    s_freeBlocks = freed;
}

// Turns requested on the main thread wait here for the loop's next idle point: the event
// dispatcher's awake (after it dispatched, and at the start of a call that does not wait)
// or aboutToBlock (before it waits). The loop passes one of them after every dispatch
// anyway, so such a turn costs no wake-up and no extra poll of its own. Main thread only.
class PendingTurns {
public:
    static PendingTurns& main()
    {
        static auto* turns = new PendingTurns; // outlives every turn, statics included
        return *turns;
    }

    // False when there is no event loop to wait for yet; the caller posts instead.
    bool add(Dispatch::MainQueueTurn* turn)
    {
        if (!m_dispatcher && !watchDispatcher())
            return false;
        m_waiting.push_back(turn);
        return true;
    }

    void remove(Dispatch::MainQueueTurn* turn)
    {
        m_waiting.erase(std::remove(m_waiting.begin(), m_waiting.end(), turn), m_waiting.end());
    }

    // Runs the waiting turns in order, and those they request in turn, so nothing is left
    // behind when the loop goes on to block. A turn that keeps requesting itself is handed
    // to a posted event after a while, as any other thread would hand it over.
    void runAll()
    {
        for (int ran = 0; !m_waiting.empty(); ++ran) {
            Dispatch::MainQueueTurn* turn = m_waiting.front();
            m_waiting.erase(m_waiting.begin());
            if (ran < maxTurnsPerPoint)
                turn->runIfRequested();
            else
                turn->post();
        }
    }

private:
    static constexpr int maxTurnsPerPoint = 64;

    PendingTurns() { m_waiting.reserve(16); }

    bool watchDispatcher()
    {
        const QCoreApplication* app = QCoreApplication::instance();
        QAbstractEventDispatcher* dispatcher = app ? QAbstractEventDispatcher::instance(app->thread()) : nullptr;
        if (!dispatcher)
            return false;
        m_dispatcher = dispatcher;
        QObject::connect(dispatcher, &QAbstractEventDispatcher::awake, [this] { runAll(); });
        QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, [this] { runAll(); });
        return true;
    }

    QPointer<QAbstractEventDispatcher> m_dispatcher;
    std::vector<Dispatch::MainQueueTurn*> m_waiting;
};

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

void globalAsync(std::function<void()> work)
{
    globalPool().start([work = std::move(work)] {
        Sleeper::startWorkItem();
        work();
    });
}

void globalAsyncAfter(double seconds, std::function<void()> work)
{
    globalPool().start([seconds, work = std::move(work)] {
        Sleeper::startWorkItem();
        Sleeper::sleep(seconds);
        work();
    });
}

MainQueueTurn::MainQueueTurn(std::function<void()> work) : m_work(std::move(work)) {}

MainQueueTurn::~MainQueueTurn()
{
    if (isMainThread())
        PendingTurns::main().remove(this);
}

void MainQueueTurn::request()
{
    if (m_pending.exchange(true))
        return;
    // On the main thread the loop is running this very moment and reaches its idle point
    // next; any other thread has to wake it.
    if (!isMainThread() || !PendingTurns::main().add(this))
        post();
}

void MainQueueTurn::post()
{
    QCoreApplication::postEvent(this, new TurnEvent);
}

void MainQueueTurn::runIfRequested()
{
    if (m_pending.exchange(false))
        m_work();
}

bool MainQueueTurn::event(QEvent* event)
{
    if (event->type() != TurnEvent::eventType())
        return QObject::event(event);
    runIfRequested();
    return true;
}

void waitForGlobalQueue()
{
    globalPool().waitForDone();
}

bool waitForGlobalQueue(std::chrono::milliseconds bound)
{
    return globalPool().waitForDone(static_cast<int>(bound.count()));
}

} // namespace Dispatch
} // namespace Platform
