#pragma once

#include <QIcon>
#include <QMenu>
#include <QUuid>

class SettingsViewState;

// The profile menu of the header: one item per profile, the active one checked, then the
// commands New, Duplicate, Rename and Delete. The items follow the profile manager's list and
// active id in place; New, Rename and Delete only open their overlays through the view state.
class ProfileMenu : public QMenu {
    Q_OBJECT
public:
    // The state's services supply the profiles.
    explicit ProfileMenu(SettingsViewState& state, QWidget* parent = nullptr);

    // One per profile, in list order; each carries its profile's id as its data, and the
    // active one the "checkmark" symbol (its `symbolName` property).
    const QList<QAction*>& profileActions() const { return m_profileActions; }
    QAction* newProfileAction() const { return m_new; }
    QAction* duplicateProfileAction() const { return m_duplicate; }
    QAction* renameProfileAction() const { return m_rename; }
    QAction* deleteProfileAction() const { return m_delete; }

    // A profile name as a menu item shows it: an ampersand is no mnemonic and a tab no
    // shortcut column.
    static QString itemText(const QString& profileName);
    static bool isMarkedActive(const QAction* action);

private:
    void syncProfiles();
    void syncChecks();
    void syncDeleteEnabled();
    void retranslate();

    void chooseProfile(QAction* action);
    void newProfile();
    void duplicateActiveProfile();
    void renameActiveProfile();
    void deleteActiveProfile();

    SettingsViewState& m_state;
    QList<QAction*> m_profileActions;
    QAction* m_divider = nullptr;
    QAction* m_new = nullptr;
    QAction* m_duplicate = nullptr;
    QAction* m_rename = nullptr;
    QAction* m_delete = nullptr;
    QIcon m_checkmark;
};
