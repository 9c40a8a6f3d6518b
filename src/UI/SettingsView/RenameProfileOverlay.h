#pragma once

#include "UI/SettingsView/ProfileNameOverlay.h"

// Asks for a new name of the profile the menu opened it for. Shown while the state's
// showRenameProfile holds; its field is the state's renameProfileName. Save renames the
// profile of the state's pendingRenameProfileID, the one whose name the field was filled with,
// even when the active profile changed since (the other window can change it). Every way out
// closes it and clears the name and the pending id.
class RenameProfileOverlay : public ProfileNameOverlay {
    Q_OBJECT
public:
    // A child of `view`, which it covers; the state's services supply the profiles.
    RenameProfileOverlay(SettingsViewState& state, QWidget* view);

protected:
    void cancel() override;
    void accept() override;
    QString boundName() const override;
    void setBoundName(const QString& name) override;
    void retranslateCard() override;

private:
    // Closes the card and forgets its name and profile.
    void leave();
};
