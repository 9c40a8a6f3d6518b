#pragma once

#include <QString>

#include <optional>

namespace Platform {

// The main application's login item: an XDG autostart entry, `quillmarsh.desktop` under
// `<config root>/autostart/`, that the desktop session starts at login.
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
    explicit LoginItem(const QString& configRoot = {}, const QString& programPath = {});

    static QString standardConfigRoot();
    static constexpr const char* entryFileName = "quillmarsh.desktop";

    QString entryPath() const;
    QString programPath() const { return m_programPath; }

    Status status() const;

    // Writes the entry. An entry the desktop switched off is left as it is, so the user's own
    // choice there stands (the status stays requiresApproval).
    std::optional<Error> registerItem();
    // Removes the entry; an absent entry is an error, as there is nothing to unregister.
    std::optional<Error> unregisterItem();

    // The Exec value for `program`: one argument, always quoted and escaped so that blanks,
    // quotes, `$`, backslashes and `%` in the path reach the launcher literally.
    static QString execValue(const QString& program);
    // The program named by an Exec value (its first argument), undoing execValue's escaping.
    static QString programFromExec(const QString& value);

private:
    QString m_configRoot;
    QString m_programPath;
};

} // namespace Platform
