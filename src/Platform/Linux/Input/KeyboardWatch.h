#pragma once

#include <QString>
#include <QtGlobal>

#include <atomic>
#include <memory>
#include <vector>

class QSocketNotifier;
struct libevdev;

namespace Platform::Input {

// The modifier keys and Caps Lock of every readable keyboard, for a desktop whose compositor
// tells a client nothing of the keys held (Wayland). Keyboards are read, never grabbed, and
// the kernel is asked to send the modifier keys and the Caps Lock LED only, so no other key
// ever reaches the program. Main thread; the flags may be read from any thread.
class KeyboardWatch {
public:
    KeyboardWatch();
    ~KeyboardWatch();

    // Opens a keyboard at `devnode`, in place of one read there before; false when it is none or
    // cannot be read.
    bool add(const QString& devnode);
    // False when none was read there.
    bool remove(const QString& devnode);
    quint64 flags() const { return m_flags.load(std::memory_order_relaxed); }

private:
    struct Keyboard;
    void readAvailable(Keyboard& keyboard);
    void recompute();

    std::vector<std::unique_ptr<Keyboard>> m_keyboards;
    std::atomic<quint64> m_flags{0};
};

// The program's flag of a modifier key's evdev code (Ctrl is command, Super is control), 0
// for other keys.
quint64 modifierFlagOfKey(quint16 code);
// The evdev key that posts a modifier flag, 0 for flags no key posts.
quint16 keyOfModifierFlag(quint64 flag);

} // namespace Platform::Input
