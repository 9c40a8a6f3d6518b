#include "Core/SmartButton/SmartButtonItemEdits.h"

#include "support/SmartButtonItems.h"

#include <gtest/gtest.h>

#include <QMap>

#include <functional>

namespace Edits = SmartButtonItemEdits;
using Outcome = SmartButtonItemEdits::WebAppsOutcome;

namespace {

using SmartButtonItems::itemsOf;
using SmartButtonItems::webApps;

// Every basic application installed, under its usual entry name.
std::optional<QString> everyEntryInstalled(const QString& entryFileName)
{
    return QStringLiteral("/usr/share/applications/") + entryFileName;
}

struct CountCase {
    int count;
    bool canAdd;
    qsizetype freeSlots;
    // What each add action leaves the list at.
    qsizetype afterFiveWebApps;
    Outcome webAppsOutcome;
    qsizetype afterBasicApps;
    qsizetype afterShortcut;
};

// The limit is one number, eight, seen through every add action. A list of nine (an import)
// has no room at all and is never trimmed.
const CountCase kCountCases[] = {
    {0, true, 8, 5, {Outcome::Kind::added, 5}, 5, 1},
    {6, true, 2, 8, {Outcome::Kind::added, 2}, 8, 7},
    {7, true, 1, 8, {Outcome::Kind::added, 1}, 8, 8},
    {8, false, 0, 8, {Outcome::Kind::menuFull, 0}, 8, 8},
    {9, false, 0, 9, {Outcome::Kind::menuFull, 0}, 9, 9},
};

} // namespace

TEST(SmartButtonItemEdits, EveryAddActionKeepsTheListAtEightOrFewer)
{
    for (const CountCase& c : kCountCases) {
        SCOPED_TRACE(c.count);
        const QList<SmartButtonApp> start = itemsOf(c.count);
        EXPECT_EQ(Edits::canAdd(start), c.canAdd);
        EXPECT_EQ(Edits::freeSlots(start), c.freeSlots);

        QList<SmartButtonApp> apps = start;
        EXPECT_EQ(Edits::addWebApps(apps, webApps(5)), c.webAppsOutcome);
        EXPECT_EQ(apps.size(), c.afterFiveWebApps);
        EXPECT_EQ(apps.mid(0, start.size()), start);

        apps = start;
        Edits::addBasicApps(apps, everyEntryInstalled);
        EXPECT_EQ(apps.size(), c.afterBasicApps);

        apps = start;
        EXPECT_EQ(Edits::addShortcut(apps), c.count < 8);
        EXPECT_EQ(apps.size(), c.afterShortcut);
    }
}

TEST(SmartButtonItemEdits, WebAppsAreAddedInThePickersOrderUpToTheFreeSlots)
{
    QList<SmartButtonApp> apps = itemsOf(6);
    const QStringList chosen = webApps(5);
    EXPECT_EQ(Edits::addWebApps(apps, chosen), (Outcome{Outcome::Kind::added, 2}));
    ASSERT_EQ(apps.size(), 8);
    EXPECT_EQ(apps[6].path, chosen[0]);
    EXPECT_EQ(apps[6].name, QStringLiteral("chrome-app0-Default"));
    EXPECT_EQ(apps[6].kind, SmartButtonItemKind::application);
    EXPECT_EQ(apps[6].shortcut, CustomShortcut());
    EXPECT_EQ(apps[6].iconPath, QString());
    EXPECT_EQ(apps[7].path, chosen[1]);
}

TEST(SmartButtonItemEdits, OnlyNewDesktopEntriesCountAsWebApps)
{
    struct Case {
        const char* name;
        QStringList chosen;
        Outcome outcome;
    };
    const QString held = QStringLiteral("/opt/apps/held-0.desktop");
    const Case cases[] = {
        {"already in the list", {held}, {Outcome::Kind::noneAdded, 0}},
        {"folders and programs", {QStringLiteral("/home/u/Web Apps"), QStringLiteral("/usr/bin/code")}, {Outcome::Kind::noneAdded, 0}},
        {"an upper-case extension", {QStringLiteral("/x/chrome-a.DESKTOP")}, {Outcome::Kind::added, 1}},
        {"nothing chosen", {}, {Outcome::Kind::noneAdded, 0}},
        {"a mix", {held, QStringLiteral("/x/notes.txt"), QStringLiteral("/x/chrome-b.desktop")}, {Outcome::Kind::added, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QList<SmartButtonApp> apps = itemsOf(1);
        EXPECT_EQ(Edits::addWebApps(apps, c.chosen), c.outcome);
        EXPECT_EQ(apps.size(), 1 + c.outcome.added);
    }
}

TEST(SmartButtonItemEdits, BasicAppsTakeTheTablesNamesInOrderAndSkipWhatIsMissingOrHeld)
{
    const QMap<QString, QString> installed = {
        {QStringLiteral("code.desktop"), QStringLiteral("/usr/share/applications/code.desktop")},
        {QStringLiteral("slack.desktop"), QStringLiteral("/home/u/.local/share/applications/slack.desktop")},
        {QStringLiteral("spotify.desktop"), QStringLiteral("/usr/share/applications/spotify.desktop")},
    };
    QStringList asked;
    const Edits::EntryLookup lookup = [&](const QString& name) -> std::optional<QString> {
        asked << name;
        const auto found = installed.constFind(name);
        return found == installed.constEnd() ? std::nullopt : std::optional<QString>(*found);
    };
    QList<SmartButtonApp> apps;
    // Same name, another path: does not block the row. Same path: does.
    apps.append(Edits::applicationItem(QStringLiteral("Visual Studio Code"), QStringLiteral("/opt/code/code.desktop")));
    apps.append(Edits::applicationItem(QStringLiteral("Mi Slack"), installed[QStringLiteral("slack.desktop")]));

    Edits::addBasicApps(apps, lookup);

    QStringList names;
    for (const SmartButtonApp& item : apps)
        names << item.name;
    EXPECT_EQ(names, (QStringList{QStringLiteral("Visual Studio Code"), QStringLiteral("Mi Slack"),
                                  QStringLiteral("Visual Studio Code"), QStringLiteral("Spotify")}));
    EXPECT_EQ(apps[2].path, installed[QStringLiteral("code.desktop")]);
    EXPECT_EQ(apps[3].path, installed[QStringLiteral("spotify.desktop")]);
    // Safari, ChatGPT and Claude have no entry to look for; an application found by one id is
    // not looked for by the next.
    EXPECT_EQ(asked, (QStringList{QStringLiteral("google-chrome.desktop"), QStringLiteral("com.google.Chrome.desktop"),
                                  QStringLiteral("code.desktop"), QStringLiteral("slack.desktop"),
                                  QStringLiteral("discord.desktop"), QStringLiteral("com.discordapp.Discord.desktop"),
                                  QStringLiteral("discord_discord.desktop"), QStringLiteral("spotify.desktop")}));
}

// The same applications installed as Flatpak or Snap packages carry other ids; the package's
// own comes first.
TEST(SmartButtonItemEdits, BasicAppsAreFoundByTheirFlatpakAndSnapIdsToo)
{
    struct Case {
        const char* name;
        std::vector<const char*> installed;
        QStringList paths;
    };
    const Case cases[] = {
        {"Flatpaks", {"com.google.Chrome.desktop", "com.spotify.Client.desktop"},
         {QStringLiteral("/apps/com.google.Chrome.desktop"), QStringLiteral("/apps/com.spotify.Client.desktop")}},
        {"Snaps", {"code_code.desktop", "slack_slack.desktop", "discord_discord.desktop", "spotify_spotify.desktop"},
         {QStringLiteral("/apps/code_code.desktop"), QStringLiteral("/apps/slack_slack.desktop"),
          QStringLiteral("/apps/discord_discord.desktop"), QStringLiteral("/apps/spotify_spotify.desktop")}},
        {"the package before its Flatpak and Snap",
         {"code_code.desktop", "com.visualstudio.code.desktop", "code.desktop", "com.slack.Slack.desktop",
          "slack_slack.desktop", "com.discordapp.Discord.desktop"},
         {QStringLiteral("/apps/code.desktop"), QStringLiteral("/apps/com.slack.Slack.desktop"),
          QStringLiteral("/apps/com.discordapp.Discord.desktop")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Edits::EntryLookup lookup = [&c](const QString& name) -> std::optional<QString> {
            for (const char* installed : c.installed)
                if (name == QLatin1String(installed))
                    return QStringLiteral("/apps/") + name;
            return std::nullopt;
        };
        QList<SmartButtonApp> apps;
        Edits::addBasicApps(apps, lookup);
        QStringList paths;
        for (const SmartButtonApp& item : apps)
            paths << item.path;
        EXPECT_EQ(paths, c.paths);
    }
}

TEST(SmartButtonItemEdits, BasicAppsStopOnceTheListHoldsEight)
{
    QList<SmartButtonApp> apps = itemsOf(5);
    Edits::addBasicApps(apps, everyEntryInstalled);
    ASSERT_EQ(apps.size(), 8);
    EXPECT_EQ(apps[5].name, QStringLiteral("Google Chrome"));
    EXPECT_EQ(apps[6].name, QStringLiteral("Visual Studio Code"));
    EXPECT_EQ(apps[7].name, QStringLiteral("Slack"));
}

TEST(SmartButtonItemEdits, AChosenAppMustBeANewDesktopEntry)
{
    struct Case {
        const char* path;
        bool added;
    };
    const Case cases[] = {
        {"/usr/share/applications/org.gnome.Nautilus.desktop", true},
        {"/usr/share/applications/Editor.Desktop", true},
        {"/opt/apps/held-0.desktop", false},
        {"/usr/bin/nautilus", false},
        {"/usr/share/applications", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        QList<SmartButtonApp> apps = itemsOf(1);
        EXPECT_EQ(Edits::addChosenApp(apps, QString::fromUtf8(c.path)), c.added);
        EXPECT_EQ(apps.size(), c.added ? 2 : 1);
    }
    QList<SmartButtonApp> apps;
    ASSERT_TRUE(Edits::addChosenApp(apps, QStringLiteral("/usr/share/applications/org.gnome.Nautilus.desktop")));
    EXPECT_EQ(apps[0].name, QStringLiteral("org.gnome.Nautilus"));
}

TEST(SmartButtonItemEdits, AShortcutItemIsNamedShortcutAndHoldsNothingElse)
{
    QList<SmartButtonApp> apps;
    ASSERT_TRUE(Edits::addShortcut(apps));
    EXPECT_EQ(apps[0].name, QStringLiteral("Shortcut"));
    EXPECT_EQ(apps[0].kind, SmartButtonItemKind::shortcut);
    EXPECT_EQ(apps[0].path, QString());
    EXPECT_EQ(apps[0].shortcut, CustomShortcut());
    EXPECT_EQ(apps[0].iconPath, QString());
}

TEST(SmartButtonItemEdits, EditsByIdTouchOnlyThatItem)
{
    const QList<SmartButtonApp> start = itemsOf(4);
    const QUuid second = start[1].id;

    QList<SmartButtonApp> apps = start;
    SmartButtonApp renamed = start[1];
    renamed.name = QStringLiteral("Otro");
    EXPECT_TRUE(Edits::replaceItem(apps, renamed));
    EXPECT_EQ(apps[1].name, QStringLiteral("Otro"));
    EXPECT_EQ(apps[0], start[0]);
    EXPECT_EQ(apps[2], start[2]);

    SmartButtonApp gone = Edits::shortcutItem();
    EXPECT_FALSE(Edits::replaceItem(apps, gone));
    EXPECT_FALSE(Edits::setIconPath(apps, gone.id, QStringLiteral("/x.png")));
    EXPECT_TRUE(Edits::setIconPath(apps, second, QStringLiteral("/x.png")));
    EXPECT_EQ(apps[1].iconPath, QStringLiteral("/x.png"));

    apps = start;
    Edits::removeItem(apps, second);
    EXPECT_EQ(apps, (QList<SmartButtonApp>{start[0], start[2], start[3]}));
    Edits::removeItem(apps, gone.id);
    EXPECT_EQ(apps.size(), 3);
}
