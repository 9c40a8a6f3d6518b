#pragma once

#include "Core/Model/ButtonAction.h"
#include "Core/Model/ButtonMapping.h"

#include <QList>
#include <QString>

// What a mapping card calls things: its title and symbol, the names of the actions in the
// card's two languages, the action lists its pickers offer and the collapsed card's summary.
// Pure functions of the mapping and the card's language.
namespace MappingVocabulary {

// "B3:" for a button; a scroll mapping's trimmed label, "Scroll" when nothing is left.
QString mappingTitle(const ButtonMapping& mapping);
// The symbol beside the title.
QString buttonIcon(qint64 buttonNumber);

// The English name when `english`, else the stored raw value.
QString actionDisplayName(ButtonAction action, bool english);

// Every action in case order but dictation, which no picker offers: the main slot's list.
const QList<ButtonAction>& allActions();
// The extra slots' list: `allActions` without the main action, except that the custom
// shortcut always stays.
QList<ButtonAction> secondaryActions(ButtonAction mainAction);

// The actions of all four slots, whatever the slot count, without the empty ones, named and
// joined with " · "; "No actions configured" / "Sin acciones configuradas" when none is left.
QString functionSummary(const ButtonMapping& mapping, bool english);

// The header spacer keeps the title clear of the top-right controls, which are narrower on
// the two native buttons.
int headerSpacerWidth(qint64 buttonNumber);

} // namespace MappingVocabulary
