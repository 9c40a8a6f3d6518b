#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// Key bindings in the form the desktop's settings store them: modifier tags, then an X key
// name ("<Super>Page_Up", "<Control><Alt>Left").
namespace Platform::KeyAccelerators {

struct Keystroke {
    quint16 keyCode = 0;
    quint64 flags = 0;

    bool operator==(const Keystroke& other) const = default;
};

// The virtual key code of the accelerator's key and the event flags that press its modifiers,
// in the program's convention: Ctrl is the command flag, Super the control flag, Alt the
// option flag. Tags are read without regard to case, key names as X spells them, letters in
// either case. None for "disabled", an empty text, tags without a key, and any tag or key the
// program cannot post (Hyper, Meta, keypad keys, keys that need Shift to type their name).
std::optional<Keystroke> parse(const QString& accelerator);

} // namespace Platform::KeyAccelerators
