#pragma once

#include "Platform/EventPosting.h"

#include <QtGlobal>

#include <array>
#include <cstddef>

namespace Platform {
class EventSource;
}

namespace SyntheticInput {

// The keys one paced sequence holds down at one tap location. A key goes down only once its
// release has been made as well, so whatever is pressed can always come up; a press that
// cannot be made posts nothing, and the sequence then takes back what it holds, newest first.
// Each held key is also on the process-wide list that releaseHeldKeys() empties at quit.
// Used by one thread; whatever is still held when it goes is released at once.
class KeyPresses {
public:
    KeyPresses(const Platform::EventSource& source, Platform::EventTapLocation location);
    ~KeyPresses();
    KeyPresses(const KeyPresses&) = delete;
    KeyPresses& operator=(const KeyPresses&) = delete;

    // Makes the key's down, with `downFlags`, and its up, with `upFlags`, then posts the down.
    // False, with nothing posted, when either cannot be made or the program is quitting.
    bool press(quint16 keyCode, quint64 downFlags, quint64 upFlags);
    // Presses the key, both its events carrying `flags`, and releases it `pause` seconds later.
    // False, with nothing posted, when the press cannot be made.
    bool tap(quint16 keyCode, quint64 flags, double pause);
    // Sleeps `pause` seconds, then posts the release of the newest held key.
    void releaseNewest(double pause);
    // Releases every held key, newest first, each after a pause of `pause` seconds.
    void releaseAll(double pause);

private:
    const Platform::EventSource& m_source;
    Platform::EventTapLocation m_location;
    // Each modifier's two keys and the key itself fit with room to spare.
    std::array<quint64, 16> m_held{};
    std::size_t m_heldCount = 0;
};

// For the quit path, once the workers had their chance: posts the release of every key a
// sequence still holds down, newest first, and lets no key go down from then on. Answers how
// many were released. Any thread.
int releaseHeldKeys();

// For tests: keys may go down again, and none counts as held.
void resetHeldKeys();

} // namespace SyntheticInput
