#pragma once

#include "UI/SettingsView/ProfileOverlay.h"

class QLabel;
class SettingsViewState;

// Asks to confirm the deletion of the profile the menu chose. Shown while the state's
// showDeleteProfileAlert holds; Delete removes the pending profile, Cancel keeps it, and both
// clear the pending id and the flag.
class DeleteProfileOverlay : public ProfileOverlay {
    Q_OBJECT
public:
    // A child of `view`, which it covers; the state's services supply the profiles.
    DeleteProfileOverlay(SettingsViewState& state, QWidget* view);

protected:
    void cancel() override;
    void accept() override;

private:
    void retranslate();
    void restyle(bool light);
    // The card names the pending profile as it is now, looked up again at every change.
    void updateMessage();

    SettingsViewState& m_state;
    QLabel* m_message = nullptr;
};
