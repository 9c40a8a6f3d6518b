#pragma once

#include "Platform/Linux/DesktopSession.h"

#include <QString>
#include <QtGlobal>

#include <atomic>
#include <memory>
#include <optional>

namespace Platform::Input {

class KeyboardWatch;

// The modifier keys and Caps Lock held at the desktop, in the program's flags, followed as they
// change and never asked for per event: in an X11 session from the X server's keyboard
// extension, whose state changes reach every client whatever window has the focus; elsewhere
// (Wayland, where a client hears keys only over its own surfaces, or no desktop at all) from
// the keyboards themselves, read for their modifier keys only. Main thread; the flags may be
// read from any thread.
class ModifierSource {
public:
    explicit ModifierSource(DesktopSession::Kind session);
    ~ModifierSource();
    ModifierSource(const ModifierSource&) = delete;
    ModifierSource& operator=(const ModifierSource&) = delete;

    quint64 flags() const;
    // Caps Lock as the desktop or a keyboard says, where either is read; none otherwise.
    std::optional<bool> capsLock() const;

    bool readsKeyboards() const { return m_keyboards != nullptr; }
    void keyboardAvailable(const QString& devnode);
    void keyboardGone(const QString& devnode);
    // The modifiers are read from keyboards and none can be read: whatever is held shows as nothing.
    bool keyboardsUnreadable() const;

private:
    class XkbState;

    std::unique_ptr<XkbState> m_xkb;
    std::unique_ptr<KeyboardWatch> m_keyboards;
    int m_readableKeyboards = 0;
};

} // namespace Platform::Input
