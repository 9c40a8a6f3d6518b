#pragma once

#include "Core/Model/TrackballProfile.h"

#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

// The few rules of the profile menu and its overlays, kept out of the widgets so a table can
// check them. Everything else about profiles is the profile manager's to decide.
namespace ProfileCommandRules {

// "Delete profile" is offered only when there is another profile to fall back on and the
// active id names a profile of the list: a deletion the store would then ignore must not be
// confirmed to the user first.
bool canDeleteActiveProfile(const QList<TrackballProfile>& profiles, const std::optional<QUuid>& activeID);

// A typed name as the store keeps it: white space and line ends gone from both ends.
QString trimmedProfileName(const QString& typed);
// Whether Create and Save may be pressed for the typed name.
bool isUsableProfileName(const QString& typed);

// The profile the delete card names: the first one with the pending id, else the active
// profile (the built-in default when the active id names none).
const TrackballProfile& profileNamedForDeletion(const QList<TrackballProfile>& profiles,
                                                const std::optional<QUuid>& pendingID,
                                                const TrackballProfile& activeProfile);

// The delete card's message for a profile called `name`.
QString deleteProfileMessage(const QString& name, bool english);

} // namespace ProfileCommandRules
