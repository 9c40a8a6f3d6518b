#pragma once

#include "UI/SettingsView/ProfileOverlay.h"

class QLineEdit;
class SettingsViewState;

// A profile overlay that asks for a name: its field is bound to one text of the view state, and
// its primary button is enabled only while that text holds more than white space.
class ProfileNameOverlay : public ProfileOverlay {
    Q_OBJECT
public:
    QLineEdit* field() const { return m_field; }

protected:
    ProfileNameOverlay(Layer layer, int cardWidth, SettingsViewState& state, QWidget* view);

    // The state's text the field is bound to.
    virtual QString boundName() const = 0;
    virtual void setBoundName(const QString& name) = 0;
    // The title and primary button in the current language.
    virtual void retranslateCard() = 0;

    // Shows the bound text, from the state's change signal.
    void showBoundName();
    // Binds the overlay to its flag's value once the subclass is made.
    void finishSetUp(bool present);

    SettingsViewState& m_state;

private:
    void retranslate();
    void restyle(bool light);

    QLineEdit* m_field = nullptr;
};
