#include "Platform/Clock.h"

#include <QTimer>

#include <algorithm>
#include <cmath>

namespace Platform {

Timer::Timer(Timer&& other) noexcept
    : m_clock(other.m_clock)
    , m_id(other.m_id)
{
    other.m_clock = nullptr;
    other.m_id = 0;
}

Timer& Timer::operator=(Timer&& other) noexcept
{
    if (this != &other) {
        invalidate();
        m_clock = other.m_clock;
        m_id = other.m_id;
        other.m_clock = nullptr;
        other.m_id = 0;
    }
    return *this;
}

bool Timer::isValid() const { return m_clock && m_clock->isActive(m_id); }

void Timer::invalidate()
{
    if (m_clock)
        m_clock->cancel(m_id);
    m_clock = nullptr;
    m_id = 0;
}

Clock::Clock(Mode mode, QObject* parent)
    : QObject(parent)
    , m_mode(mode)
    , m_start(QDateTime::currentDateTimeUtc())
{
}

Clock::~Clock() = default;

QDateTime Clock::now() const
{
    if (m_mode == Mode::system)
        return QDateTime::currentDateTimeUtc();
    return m_start.addMSecs(static_cast<qint64>(std::llround(m_elapsed * 1000.0)));
}

Timer Clock::schedule(double seconds, bool repeats, std::function<void()> action)
{
    const quint64 id = m_nextID++;
    Entry entry;
    // As with run-loop timers, a repeating interval never drops to zero, so time moves on.
    entry.interval = repeats ? std::max(0.0001, seconds) : std::max(0.0, seconds);
    entry.repeats = repeats;
    entry.deadline = m_elapsed + entry.interval;
    entry.action = std::move(action);
    if (m_mode == Mode::system) {
        entry.timer = std::make_unique<QTimer>();
        entry.timer->setTimerType(Qt::PreciseTimer);
        entry.timer->setSingleShot(!repeats);
        entry.timer->setInterval(static_cast<int>(std::llround(entry.interval * 1000.0)));
        connect(entry.timer.get(), &QTimer::timeout, this, [this, id] { fire(id); });
        entry.timer->start();
    }
    m_entries.emplace(id, std::move(entry));
    return Timer(this, id);
}

void Clock::cancel(quint64 id)
{
    auto it = m_entries.find(id);
    if (it == m_entries.end())
        return;
    // The entry may be cancelled from inside its own action; its QTimer must not be deleted
    // while it emits, so hand it to the event loop.
    if (it->second.timer)
        it->second.timer.release()->deleteLater();
    m_entries.erase(it);
}

void Clock::fire(quint64 id)
{
    auto it = m_entries.find(id);
    if (it == m_entries.end())
        return;
    // Copy the action: it may cancel its own timer (and so destroy the entry) while it runs.
    std::function<void()> action = it->second.action;
    if (it->second.repeats)
        it->second.deadline += it->second.interval;
    else
        cancel(id);
    action();
}

void Clock::advance(double seconds)
{
    Q_ASSERT(m_mode == Mode::manual);
    const double target = m_elapsed + std::max(0.0, seconds);
    // Small tolerance so sums of decimal intervals (0.4 + 0.4 + ...) land on their deadlines.
    constexpr double epsilon = 1e-9;
    while (true) {
        auto due = m_entries.end();
        for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
            if (it->second.deadline <= target + epsilon && (due == m_entries.end() || it->second.deadline < due->second.deadline))
                due = it;
        }
        if (due == m_entries.end())
            break;
        m_elapsed = std::max(m_elapsed, due->second.deadline);
        fire(due->first);
    }
    m_elapsed = target;
}

} // namespace Platform
