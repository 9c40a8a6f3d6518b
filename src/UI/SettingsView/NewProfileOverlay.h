#pragma once

#include "UI/SettingsView/ProfileNameOverlay.h"

// Asks for the name of a new profile. Shown while the state's showNewProfile holds; its field
// is the state's newProfileName. Create makes a profile of the trimmed name and activates it.
// Every way out closes it and empties the name.
class NewProfileOverlay : public ProfileNameOverlay {
    Q_OBJECT
public:
    // A child of `view`, which it covers; the state's services supply the profiles.
    NewProfileOverlay(SettingsViewState& state, QWidget* view);

protected:
    void cancel() override;
    void accept() override;
    QString boundName() const override;
    void setBoundName(const QString& name) override;
    void retranslateCard() override;
};
