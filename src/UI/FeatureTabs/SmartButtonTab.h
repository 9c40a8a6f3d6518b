#pragma once

#include "Core/Model/SmartButtonConfiguration.h"
#include "UI/Controls/RecorderGroup.h"
#include "UI/SettingsView/TabPage.h"
#include "UI/SmartButton/CustomIconCache.h"

#include <QList>
#include <QUuid>

#include <functional>

class ProfileManager;
class QLabel;
class QPushButton;
class QVBoxLayout;
class SettingsView;
class SmartButtonAppRow;

namespace UI {
class GlassGroupBox;
class SymbolLabel;
} // namespace UI

// The Smart Button tab: the editor of the active profile's launcher items. Every edit reads
// the active profile, changes its item list and assigns the whole profile back, which stores
// it at once; the page caches no list of its own. The rows are keyed by item id and updated in
// place whenever the profiles change, so typing a name keeps focus and cursor. Its recorders
// share the view's Smart Button recorder id, so one records at a time.
class SmartButtonTab : public TabPage {
    Q_OBJECT
public:
    explicit SmartButtonTab(SettingsView& view, QWidget* parent = nullptr);
    ~SmartButtonTab() override;

    // The read-modify-write of the active profile's items: `edit` changes the list and says
    // whether to assign the profile back. The store ignores a profile it does not hold.
    static void editItems(ProfileManager& profiles, const std::function<bool(QList<SmartButtonApp>&)>& edit);

    // The header's four buttons and the rows' two.
    void findChromeWebApps();
    void addBasicSmartButtonApps();
    void addSmartButtonShortcut();
    void chooseSmartButtonApp();
    void chooseSmartButtonIcon(const QUuid& itemID);
    void removeSmartButtonApp(const QUuid& itemID);

    // Where Find web apps opens: the user's applications folder where it exists, else home.
    static QString webAppsFolder();
    // Where Add app… opens.
    static QString systemApplicationsFolder();

    // The rows in list order.
    QList<SmartButtonAppRow*> rows() const { return m_rows; }

private:
    QWidget* makeIntroSection();
    QWidget* makeShortcutsSection();
    QWidget* makeEmptyState();
    void refresh();
    void syncRows(const QList<SmartButtonApp>& apps);
    void retranslate();
    void restyle(bool light);
    void bringWindowToFront();

    SettingsView& m_view;
    UI::RecorderGroup m_recorders;
    CustomIconCache m_icons;
    QList<SmartButtonAppRow*> m_rows;

    UI::GlassGroupBox* m_introBox = nullptr;
    QLabel* m_intro = nullptr;
    UI::GlassGroupBox* m_shortcutsBox = nullptr;
    QLabel* m_menuAppsTitle = nullptr;
    QLabel* m_count = nullptr;
    QPushButton* m_findWebApps = nullptr;
    QPushButton* m_basicApps = nullptr;
    QPushButton* m_addShortcut = nullptr;
    QPushButton* m_addApp = nullptr;
    QWidget* m_emptyState = nullptr;
    UI::SymbolLabel* m_emptySymbol = nullptr;
    QLabel* m_emptyTitle = nullptr;
    QLabel* m_emptyDetail = nullptr;
    QWidget* m_rowsHolder = nullptr;
    QVBoxLayout* m_rowsLayout = nullptr;
    QLabel* m_status = nullptr;
};
