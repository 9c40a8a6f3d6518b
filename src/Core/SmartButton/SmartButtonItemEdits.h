#pragma once

#include "Core/Model/SmartButtonConfiguration.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <functional>
#include <optional>
#include <vector>

// The edits the settings window makes to a launcher's item list, as pure rules over the list.
// Every way of adding keeps the list at `itemLimit` or fewer; a longer list (an import can
// bring one) is kept whole and never trimmed. New items always go at the end.
namespace SmartButtonItemEdits {

// The launcher shows the first eight items.
constexpr qsizetype itemLimit = 8;

// Whether the add buttons take another item: the list holds fewer than `itemLimit`.
bool canAdd(const QList<SmartButtonApp>& apps);
// How many more items fit, never negative: a list over the limit has no room at all.
qsizetype freeSlots(const QList<SmartButtonApp>& apps);

// An application item for the entry or program at `path`, named as the desktop names the
// entry, else after its file name without its extension.
SmartButtonApp applicationItem(const QString& path);
SmartButtonApp applicationItem(const QString& name, const QString& path);
// A shortcut item named "Shortcut", with no shortcut yet.
SmartButtonApp shortcutItem();

// What an add from the web-app picker did.
struct WebAppsOutcome {
    enum class Kind { added, noneAdded, menuFull };
    Kind kind;
    qsizetype added = 0;
    bool operator==(const WebAppsOutcome&) const = default;
};
// Appends, in the order chosen, the chosen desktop entries not already in the list (by path),
// as many as there are free slots. Without any, says why: the list is full, or nothing new.
WebAppsOutcome addWebApps(QList<SmartButtonApp>& apps, const QStringList& chosenPaths);

// A row of the basic applications: the name it is added under and the file names its desktop
// entry is known by, in the order they are looked for: the vendor's or the distribution's
// package, then the Flatpak (its reverse-DNS id) and the Snap ("name_name.desktop"). Empty
// where the application has none on this desktop.
struct BasicApplication {
    QString name;
    QStringList entryFileNames;
};
const std::vector<BasicApplication>& basicApplications();
// The full path of an installed desktop entry by its file name, or none.
using EntryLookup = std::function<std::optional<QString>(const QString& entryFileName)>;
// Appends, in table order, each basic application that is installed and not yet in the list
// (same path), while the list holds fewer than `itemLimit`; one with no entry is skipped. An
// application is the first of its file names that is installed; the others are not looked up.
void addBasicApps(QList<SmartButtonApp>& apps, const EntryLookup& lookup);

// Appends a shortcut item unless the list is full; whether it did.
bool addShortcut(QList<SmartButtonApp>& apps);
// Appends an application item for a chosen desktop entry; a path that is no desktop entry, or
// is already an item's, adds nothing. The add button is disabled for a full list.
bool addChosenApp(QList<SmartButtonApp>& apps, const QString& path);

// Replaces the item with the same id; false when no item has it.
bool replaceItem(QList<SmartButtonApp>& apps, const SmartButtonApp& item);
// Sets the custom icon of the item with that id; false when none has it.
bool setIconPath(QList<SmartButtonApp>& apps, const QUuid& id, const QString& iconPath);
// Removes every item with that id, keeping the others in order.
void removeItem(QList<SmartButtonApp>& apps, const QUuid& id);

} // namespace SmartButtonItemEdits
