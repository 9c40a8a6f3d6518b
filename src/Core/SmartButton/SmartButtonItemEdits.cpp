#include "Core/SmartButton/SmartButtonItemEdits.h"

#include "Platform/Workspace.h"

#include <QFileInfo>
#include <QSet>

#include <algorithm>

namespace SmartButtonItemEdits {

namespace {

bool containsPath(const QList<SmartButtonApp>& apps, const QString& path)
{
    return std::any_of(apps.cbegin(), apps.cend(), [&path](const SmartButtonApp& item) { return item.path == path; });
}

} // namespace

bool canAdd(const QList<SmartButtonApp>& apps) { return apps.size() < itemLimit; }

// Signed: an unsigned limit minus a longer list would wrap round to room for everything.
qsizetype freeSlots(const QList<SmartButtonApp>& apps) { return std::max<qsizetype>(0, itemLimit - apps.size()); }

SmartButtonApp applicationItem(const QString& name, const QString& path)
{
    SmartButtonApp item;
    item.name = name;
    item.path = path;
    item.kind = SmartButtonItemKind::application;
    return item;
}

SmartButtonApp applicationItem(const QString& path)
{
    return applicationItem(Platform::Workspace::desktopEntryName(path).value_or(QFileInfo(path).completeBaseName()), path);
}

SmartButtonApp shortcutItem()
{
    SmartButtonApp item;
    item.name = QStringLiteral("Shortcut");
    item.kind = SmartButtonItemKind::shortcut;
    return item;
}

WebAppsOutcome addWebApps(QList<SmartButtonApp>& apps, const QStringList& chosenPaths)
{
    // Filtered against the list as it was before this add; the picker hands each file once.
    QSet<QString> existing;
    for (const SmartButtonApp& item : apps)
        existing.insert(item.path);
    QStringList fresh;
    for (const QString& path : chosenPaths) {
        if (Platform::Workspace::isDesktopEntry(path) && !existing.contains(path))
            fresh << path;
    }
    fresh = fresh.mid(0, freeSlots(apps));
    if (fresh.isEmpty())
        return {apps.size() < itemLimit ? WebAppsOutcome::Kind::noneAdded : WebAppsOutcome::Kind::menuFull, 0};
    for (const QString& path : fresh)
        apps.append(applicationItem(path));
    return {WebAppsOutcome::Kind::added, fresh.size()};
}

const std::vector<BasicApplication>& basicApplications()
{
    // Safari, ChatGPT and Claude have no desktop entry of their own on Linux; Chrome has no Snap.
    static const std::vector<BasicApplication> table = {
        {QStringLiteral("Safari"), {}},
        {QStringLiteral("Google Chrome"), {QStringLiteral("google-chrome.desktop"), QStringLiteral("com.google.Chrome.desktop")}},
        {QStringLiteral("Visual Studio Code"),
         {QStringLiteral("code.desktop"), QStringLiteral("com.visualstudio.code.desktop"), QStringLiteral("code_code.desktop")}},
        {QStringLiteral("ChatGPT"), {}},
        {QStringLiteral("Claude"), {}},
        {QStringLiteral("Slack"),
         {QStringLiteral("slack.desktop"), QStringLiteral("com.slack.Slack.desktop"), QStringLiteral("slack_slack.desktop")}},
        {QStringLiteral("Discord"),
         {QStringLiteral("discord.desktop"), QStringLiteral("com.discordapp.Discord.desktop"),
          QStringLiteral("discord_discord.desktop")}},
        {QStringLiteral("Spotify"),
         {QStringLiteral("spotify.desktop"), QStringLiteral("com.spotify.Client.desktop"),
          QStringLiteral("spotify_spotify.desktop")}},
    };
    return table;
}

void addBasicApps(QList<SmartButtonApp>& apps, const EntryLookup& lookup)
{
    for (const BasicApplication& row : basicApplications()) {
        if (!canAdd(apps))
            continue;
        std::optional<QString> path;
        for (qsizetype i = 0; i < row.entryFileNames.size() && !path; ++i)
            path = lookup(row.entryFileNames[i]);
        if (!path || containsPath(apps, *path))
            continue;
        apps.append(applicationItem(row.name, *path));
    }
}

bool addShortcut(QList<SmartButtonApp>& apps)
{
    if (!canAdd(apps))
        return false;
    apps.append(shortcutItem());
    return true;
}

bool addChosenApp(QList<SmartButtonApp>& apps, const QString& path)
{
    if (!Platform::Workspace::isDesktopEntry(path) || containsPath(apps, path))
        return false;
    apps.append(applicationItem(path));
    return true;
}

bool replaceItem(QList<SmartButtonApp>& apps, const SmartButtonApp& item)
{
    for (SmartButtonApp& existing : apps) {
        if (existing.id == item.id) {
            existing = item;
            return true;
        }
    }
    return false;
}

bool setIconPath(QList<SmartButtonApp>& apps, const QUuid& id, const QString& iconPath)
{
    for (SmartButtonApp& existing : apps) {
        if (existing.id == id) {
            existing.iconPath = iconPath;
            return true;
        }
    }
    return false;
}

void removeItem(QList<SmartButtonApp>& apps, const QUuid& id)
{
    apps.removeIf([&id](const SmartButtonApp& item) { return item.id == id; });
}

} // namespace SmartButtonItemEdits
