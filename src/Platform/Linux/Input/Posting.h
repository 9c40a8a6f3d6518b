#pragma once

#include "Platform/InputEvent.h"
#include "Platform/Linux/Input/PointerFrames.h"
#include "Platform/Linux/Input/VirtualDevice.h"

#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace Platform::Input {

// What the program posts of its own: keystrokes with the modifiers they carry, clicks, media
// keys and relative moves, on one virtual keyboard made when first needed. A key posted with
// modifiers that are not held takes them down with it and up with it. Any thread.
class Posting {
public:
    Posting() = default;
    ~Posting();
    Posting(const Posting&) = delete;
    Posting& operator=(const Posting&) = delete;

    // Makes the virtual keyboard now, so the desktop knows it before the first keystroke.
    void prepare();
    // A key, button or media key; false when it could not be posted (no virtual keyboard).
    // Events of other kinds are not this object's.
    bool postKeyOrButton(const InputEvent& event);
    // Relative motion, as one frame.
    bool postMotion(qint64 dx, qint64 dy);
    // Every key and button the virtual keyboard holds goes up.
    void releaseAll();

    bool hasKeyboard() const;
    // The modifiers whose keys the virtual keyboard holds down.
    quint64 heldModifierFlags() const;

private:
    VirtualDevice* keyboardLocked();
    bool postKeyLocked(quint16 code, quint64 flags, bool down);

    mutable std::mutex m_mutex;
    std::unique_ptr<VirtualDevice> m_keyboard;
    bool m_keyboardFailed = false;
    // The modifiers each held key took down with it, released with it.
    std::map<quint16, std::vector<quint16>> m_keyModifiers;
};

} // namespace Platform::Input
