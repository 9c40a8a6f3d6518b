#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>
#include <initializer_list>
#include <optional>

// The user's own keyboard shortcuts for the window system's gestures, read from the system's
// symbolic-hot-key settings so that a replayed gesture honours whatever the user configured.
struct SystemHotKey {
    quint16 keyCode = 0;
    // Posted exactly as stored, bits beyond the modifiers included.
    quint64 flags = 0;

    bool operator==(const SystemHotKey& other) const = default;
};

namespace SystemHotKeys {

inline const QString domainName = QStringLiteral("com.apple.symbolichotkeys");
inline const QString hotKeysKey = QStringLiteral("AppleSymbolicHotKeys");

// The hot key stored under `id` when its entry is enabled and well formed; none otherwise.
// Reads the domain afresh at every call. Any thread.
std::optional<SystemHotKey> resolveSystemHotKey(int id);

// The first of `ids` that resolves; the ids after it are not read.
std::optional<SystemHotKey> firstUsable(std::initializer_list<int> ids);

// Replays the first usable hot key of `ids` as a keystroke, queued when `allowAsync`; without
// one runs `fallback` (if any) on the calling thread. True when a hot key was replayed.
bool triggerSystemHotKey(std::initializer_list<int> ids, bool allowAsync, const std::function<void()>& fallback);

} // namespace SystemHotKeys
