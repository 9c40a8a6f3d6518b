#include "Platform/Dispatch.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QThread>
#include <QThreadPool>
#include <QTimer>

#include <algorithm>
#include <mutex>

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

MainQueueTurn::~MainQueueTurn() = default;

void MainQueueTurn::request()
{
    if (m_pending.exchange(true))
        return;
    QCoreApplication::postEvent(this, new TurnEvent);
}

bool MainQueueTurn::event(QEvent* event)
{
    if (event->type() != TurnEvent::eventType())
        return QObject::event(event);
    m_pending = false;
    m_work();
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
