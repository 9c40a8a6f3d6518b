#pragma once

#include <QDateTime>
#include <QObject>
#include <QPointer>

#include <functional>
#include <map>
#include <memory>

class QTimer;

namespace Platform {

class Clock;

// A scheduled timer. Move-only; destroying or invalidating it cancels it, so a service whose
// timers are members never hears from them after it is gone. A one-shot timer is invalid once
// it has fired.
class Timer {
public:
    Timer() = default;
    Timer(Timer&& other) noexcept;
    Timer& operator=(Timer&& other) noexcept;
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;
    ~Timer() { invalidate(); }

    bool isValid() const;
    void invalidate();

private:
    friend class Clock;
    Timer(Clock* clock, quint64 id) : m_clock(clock), m_id(id) {}

    QPointer<Clock> m_clock;
    quint64 m_id = 0;
};

// Wall-clock time and main-thread timers as the services see them. The system clock uses the
// real time and Qt timers; a manual clock stands still until a test advances it, firing the
// timers that come due in between in deadline order, each at its own deadline.
class Clock : public QObject {
    Q_OBJECT
public:
    enum class Mode { system, manual };

    explicit Clock(Mode mode = Mode::system, QObject* parent = nullptr);
    ~Clock() override;

    Mode mode() const { return m_mode; }
    QDateTime now() const;

    // `action` runs on the main thread after `seconds`, and again every `seconds` when it
    // repeats, until the timer is invalidated.
    [[nodiscard]] Timer schedule(double seconds, bool repeats, std::function<void()> action);

    // Manual clock only.
    void advance(double seconds);
    int activeTimerCount() const { return static_cast<int>(m_entries.size()); }

private:
    friend class Timer;

    struct Entry {
        double interval = 0.0;
        bool repeats = false;
        double deadline = 0.0; // manual clock: seconds since the start
        std::function<void()> action;
        std::unique_ptr<QTimer> timer; // system clock
    };

    bool isActive(quint64 id) const { return m_entries.count(id) != 0; }
    void cancel(quint64 id);
    void fire(quint64 id);

    Mode m_mode;
    QDateTime m_start;
    double m_elapsed = 0.0;
    quint64 m_nextID = 1;
    std::map<quint64, Entry> m_entries;
};

} // namespace Platform
