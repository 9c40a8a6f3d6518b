#pragma once

#include <QString>

#include <optional>

namespace Platform {

// The main application's login item: an XDG autostart entry, `quillmarsh.desktop` under
// `<config root>/autostart/`, that the desktop session starts at login. The entry names the
// program's icon by its absolute path when the icon file is there.
class LoginItem {
public:
    enum class Status {
        notRegistered,    // no entry
        enabled,          // an entry that starts an existing program
        requiresApproval, // an entry the desktop's own settings switched off (Hidden, Autostart-enabled=false)
        notFound,         // an entry whose program does not exist (moved or removed)
    };

    struct Error {
        QString localizedDescription;
    };

    // `configRoot` empty: $XDG_CONFIG_HOME when absolute, else ~/.config.
    // `programPath` empty: this process's own executable.
    // `iconPath` empty: `iconFileName` beside the program, where the build draws it.
    explicit LoginItem(const QString& configRoot = {}, const QString& programPath = {}, const QString& iconPath = {});

    static QString standardConfigRoot();
    static constexpr const char* entryFileName = "quillmarsh.desktop";
    static constexpr const char* iconFileName = "quillmarsh.png";

    QString entryPath() const;
    QString programPath() const { return m_programPath; }
    QString iconPath() const { return m_iconPath; }

    Status status() const;

    // Writes the entry. An entry the desktop switched off is left as it is, so the user's own
    // choice there stands (the status stays requiresApproval). A path that no entry can start
    // under every launcher (see unwritableReason) is refused.
    std::optional<Error> registerItem();
    // Removes the entry; an absent entry is an error, as there is nothing to unregister.
    std::optional<Error> unregisterItem();

    // The Exec value for `program`: one argument, always quoted and escaped so that blanks,
    // quotes, `$` and backslashes reach the launcher literally. Launchers look for the program
    // under the first argument as written, where a `%` has to be doubled, and systemd takes no
    // quote or control character in a program's name; so such a path is handed as an argument
    // (where `%%` is read back as `%`) to /usr/bin/env, which launchers find.
    static QString execValue(const QString& program);
    // The program an Exec value starts, as launchers look for it: the first argument taken
    // literally, or for /usr/bin/env the argument after it with `%%` read as `%`. An entry of
    // an older version that doubled a `%` in its first argument so names no existing program.
    static QString programFromExec(const QString& value);
    // Why no entry starts `program` under both GLib and systemd's autostart generator (a
    // backslash, `$` or `` ` ``, a control character, or `=` in a path that needs env), or none.
    static std::optional<QString> unwritableReason(const QString& program);

private:
    QString m_configRoot;
    QString m_programPath;
    QString m_iconPath;
};

} // namespace Platform
