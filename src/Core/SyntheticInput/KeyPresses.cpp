#include "Core/SyntheticInput/KeyPresses.h"

#include "Platform/Dispatch.h"
#include "Platform/EventSource.h"
#include "Platform/InputEvent.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace SyntheticInput {
namespace {

using Platform::EventTapLocation;
using Platform::InputEvent;

// Every key the workers have posted down and not yet up, with its release made in advance.
// A down is posted and entered under the one lock, so the quit path never misses a key that
// is going down; a release is posted only while its key is still listed, so nothing comes up
// twice. The keystroke workers of the whole process share it.
class HeldKeyList {
public:
    HeldKeyList() { m_keys.reserve(64); } // no allocation while keys go up and down

    // The ticket of the held key, 0 when no key may go down any more.
    quint64 press(EventTapLocation location, const InputEvent& down, const InputEvent& up)
    {
        std::lock_guard lock(m_mutex);
        if (m_closed)
            return 0;
        Platform::EventPosting::post(location, down);
        m_keys.push_back({m_nextTicket, location, up});
        return m_nextTicket++;
    }

    void release(quint64 ticket)
    {
        std::lock_guard lock(m_mutex);
        const auto it = std::find_if(m_keys.begin(), m_keys.end(),
                                     [ticket](const HeldKey& key) { return key.ticket == ticket; });
        if (it == m_keys.end())
            return;
        Platform::EventPosting::post(it->location, it->release);
        m_keys.erase(it);
    }

    int releaseAllAndClose()
    {
        std::lock_guard lock(m_mutex);
        m_closed = true;
        const int count = static_cast<int>(m_keys.size());
        for (auto key = m_keys.rbegin(); key != m_keys.rend(); ++key)
            Platform::EventPosting::post(key->location, key->release);
        m_keys.clear();
        return count;
    }

    void reset()
    {
        std::lock_guard lock(m_mutex);
        m_closed = false;
        m_keys.clear();
    }

private:
    struct HeldKey {
        quint64 ticket;
        EventTapLocation location;
        InputEvent release;
    };

    std::mutex m_mutex;
    std::vector<HeldKey> m_keys;
    quint64 m_nextTicket = 1;
    bool m_closed = false;
};

HeldKeyList& heldKeys()
{
    static HeldKeyList list;
    return list;
}

} // namespace

KeyPresses::KeyPresses(const Platform::EventSource& source, EventTapLocation location)
    : m_source(source)
    , m_location(location)
{
}

KeyPresses::~KeyPresses()
{
    releaseAll(0.0);
}

bool KeyPresses::press(quint16 keyCode, quint64 downFlags, quint64 upFlags)
{
    if (m_heldCount == m_held.size())
        return false;
    auto down = InputEvent::createKeyboardEvent(&m_source, keyCode, true);
    auto up = InputEvent::createKeyboardEvent(&m_source, keyCode, false);
    if (!down || !up)
        return false;
    down->setFlags(downFlags);
    up->setFlags(upFlags);
    const quint64 ticket = heldKeys().press(m_location, *down, *up);
    if (ticket == 0)
        return false;
    m_held[m_heldCount++] = ticket;
    return true;
}

bool KeyPresses::tap(quint16 keyCode, quint64 flags, double pause)
{
    if (!press(keyCode, flags, flags))
        return false;
    releaseNewest(pause);
    return true;
}

void KeyPresses::releaseNewest(double pause)
{
    if (m_heldCount == 0)
        return;
    if (pause > 0)
        Platform::Sleeper::sleep(pause);
    heldKeys().release(m_held[--m_heldCount]);
}

void KeyPresses::releaseAll(double pause)
{
    while (m_heldCount > 0)
        releaseNewest(pause);
}

int releaseHeldKeys()
{
    return heldKeys().releaseAllAndClose();
}

void resetHeldKeys()
{
    heldKeys().reset();
}

} // namespace SyntheticInput
