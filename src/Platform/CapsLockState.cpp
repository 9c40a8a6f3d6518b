#include "Platform/CapsLockState.h"

#include "Platform/EventSource.h"

#include <QDir>
#include <QFile>

#include <vector>

namespace Platform {

CapsLockState::CapsLockState(Source source, const QString& ledsRoot)
    : m_source(source)
    , m_ledsRoot(ledsRoot)
{
}

bool CapsLockState::isOn() const
{
    if (m_source == Source::leds)
        return ledIsLit();
    return (EventSource::flagsState(EventSourceState::hidSystem) & EventFlags::alphaShift) != 0;
}

bool CapsLockState::ledIsLit() const
{
    // One LED per keyboard (input3::capslock, ...); any lit one means Caps Lock is on.
    const QDir root(m_ledsRoot);
    const QStringList names = root.entryList({QStringLiteral("*capslock*")}, QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        QFile brightness(root.filePath(name + QStringLiteral("/brightness")));
        if (!brightness.open(QIODevice::ReadOnly))
            continue;
        bool ok = false;
        const int value = QString::fromLatin1(brightness.read(32)).trimmed().toInt(&ok);
        if (ok && value > 0)
            return true;
    }
    return false;
}

CapsLockState::MonitorToken CapsLockState::addLocalFlagsChangedMonitor(Handler handler)
{
    const MonitorToken token = m_nextToken++;
    m_local.emplace(token, std::move(handler));
    return token;
}

CapsLockState::MonitorToken CapsLockState::addGlobalFlagsChangedMonitor(Handler handler)
{
    const MonitorToken token = m_nextToken++;
    m_global.emplace(token, std::move(handler));
    return token;
}

void CapsLockState::removeMonitor(MonitorToken token)
{
    m_local.erase(token);
    m_global.erase(token);
}

void CapsLockState::deliverFlagsChanged(const FlagsChangedEvent& event, Target target)
{
    // A handler may add or remove monitors, so call a snapshot of them.
    const auto& monitors = target == Target::thisApplication ? m_local : m_global;
    std::vector<Handler> handlers;
    handlers.reserve(monitors.size());
    for (const auto& [token, handler] : monitors)
        handlers.push_back(handler);
    for (const Handler& handler : handlers)
        handler(event);
}

} // namespace Platform
