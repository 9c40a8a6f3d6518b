#include "UI/FeatureTabs/SmartButtonTab.h"

#include "Core/Profiles/ProfileManager.h"
#include "Core/SmartButton/SmartButtonItemEdits.h"
#include "Platform/Simulated/SimulatedPlatform.h"
#include "UI/Controls/KeyRecorderView.h"
#include "UI/FeatureTabs/SmartButtonAppRow.h"
#include "UI/SettingsView/ElidedLabel.h"

#include "support/SettingsViewFixture.h"
#include "support/SmartButtonItems.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

using Request = Platform::Workspace::Simulation::Request;
namespace Files = Platform::SimulatedFiles;

using SmartButtonItems::itemsOf;
using SmartButtonItems::webApps;

// Sets an environment variable for as long as it lives.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const QString& value) : m_name(name), m_old(qgetenv(name)), m_had(qEnvironmentVariableIsSet(name))
    {
        qputenv(name, QFile::encodeName(value));
    }
    ~ScopedEnvironment()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const char* m_name;
    QByteArray m_old;
    bool m_had;
};

class SmartButtonTabTest : public SettingsViewFixture {
protected:
    void setItems(const QList<SmartButtonApp>& apps)
    {
        TrackballProfile profile = profiles.activeProfile();
        profile.smartButton.apps = apps;
        profiles.replaceProfile(profile);
    }
    QList<SmartButtonApp> items() const { return profiles.activeProfile().smartButton.apps; }

    SmartButtonTab& openTab(SettingsView::AppLanguage language = SettingsView::AppLanguage::english)
    {
        SettingsView& view = makeView();
        view.state().setSelectedLanguage(language);
        view.state().setSelectedTab(SettingsView::Tab::smartButton);
        view.show();
        QApplication::setActiveWindow(&view);
        turn();
        auto* tab = qobject_cast<SmartButtonTab*>(view.currentPage());
        EXPECT_NE(tab, nullptr);
        return *tab;
    }

    template <typename T = QWidget>
    static T* child(const QWidget& root, const char* name)
    {
        T* found = root.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    static QString labelText(const QWidget& root, const char* name) { return child<QLabel>(root, name)->text(); }
    static void click(const QWidget& root, const char* name) { QTest::mouseClick(child<QPushButton>(root, name), Qt::LeftButton); }
    static QStringList rowNames(const SmartButtonTab& tab)
    {
        QStringList names;
        for (const SmartButtonAppRow* row : tab.rows())
            names << child<QLineEdit>(*row, "itemName")->text();
        return names;
    }
};

struct CountCase {
    int count;
    bool addButtonsEnabled;
    // Where each add action, started from `count` items, leaves the list.
    int afterShortcut;
    int afterFiveWebApps;
    const char* webAppsStatus;
    int afterBasicApps;
    int afterAddApp;
};

// Five basic applications are installed; the web-app picker is answered with five new ones.
const CountCase kCountCases[] = {
    {0, true, 1, 5, "Added 5 Chrome web app(s).", 5, 1},
    {6, true, 7, 8, "Added 2 Chrome web app(s).", 8, 7},
    {7, true, 8, 8, "Added 1 Chrome web app(s).", 8, 8},
    {8, false, 8, 8, "The menu already has 8 shortcuts.", 8, 8},
    {9, false, 9, 9, "The menu already has 8 shortcuts.", 9, 9},
};

} // namespace

TEST_F(SmartButtonTabTest, TheCountAndEveryAddActionFollowTheLimitOfEight)
{
    for (const char* entry : {"google-chrome.desktop", "code.desktop", "slack.desktop", "discord.desktop", "spotify.desktop"})
        Platform::Workspace::Simulation::installApplication(QStringLiteral("/usr/share/applications/") + QLatin1String(entry));
    for (const CountCase& c : kCountCases) {
        SCOPED_TRACE(c.count);
        const QList<SmartButtonApp> start = itemsOf(c.count);
        setItems(start);
        SmartButtonTab& tab = openTab();

        EXPECT_EQ(labelText(tab, "itemCount"), QString::asprintf("%d/8", c.count));
        EXPECT_EQ(tab.rows().size(), c.count);
        EXPECT_EQ(child(tab, "smartButtonEmptyState")->isVisible(), c.count == 0);
        EXPECT_TRUE(child(tab, "findWebApps")->isEnabled());
        for (const char* name : {"addBasicApps", "addShortcut", "addApp"})
            EXPECT_EQ(child(tab, name)->isEnabled(), c.addButtonsEnabled) << name;

        click(tab, "addShortcut");
        EXPECT_EQ(items().size(), c.afterShortcut);
        setItems(start);

        click(tab, "findWebApps");
        ASSERT_EQ(Files::waiting().size(), 1u);
        ASSERT_TRUE(Files::answerFiles(webApps(5)));
        EXPECT_EQ(items().size(), c.afterFiveWebApps);
        EXPECT_EQ(labelText(tab, "webAppsStatus"), QString::fromUtf8(c.webAppsStatus));
        EXPECT_EQ(tab.rows().size(), c.afterFiveWebApps);
        setItems(start);

        click(tab, "addBasicApps");
        EXPECT_EQ(items().size(), c.afterBasicApps);
        setItems(start);

        // A disabled button opens no picker at all.
        click(tab, "addApp");
        if (c.addButtonsEnabled) {
            ASSERT_TRUE(Files::answer(QStringLiteral("/usr/share/applications/org.gnome.Nautilus.desktop")));
        }
        EXPECT_TRUE(Files::waiting().empty());
        EXPECT_EQ(items().size(), c.afterAddApp);
        setItems(start);
        views.clear();
    }
}

TEST_F(SmartButtonTabTest, RemovingItemsFromAListOfNineReenablesTheAddButtonsBelowEight)
{
    setItems(itemsOf(9));
    SmartButtonTab& tab = openTab();
    click(*tab.rows().at(0), "removeItem");
    EXPECT_EQ(labelText(tab, "itemCount"), QStringLiteral("8/8"));
    EXPECT_FALSE(child(tab, "addShortcut")->isEnabled());
    click(*tab.rows().at(0), "removeItem");
    EXPECT_EQ(labelText(tab, "itemCount"), QStringLiteral("7/8"));
    for (const char* name : {"addBasicApps", "addShortcut", "addApp"})
        EXPECT_TRUE(child(tab, name)->isEnabled()) << name;
}

TEST_F(SmartButtonTabTest, RowsKeyedByIdSurviveAReorderAndARemovalAndEditTheirOwnItem)
{
    QList<SmartButtonApp> apps = itemsOf(3);
    apps[0].name = QStringLiteral("A");
    apps[1].name = QStringLiteral("B");
    apps[2].name = QStringLiteral("C");
    setItems(apps);
    SmartButtonTab& tab = openTab();
    const QList<SmartButtonAppRow*> before = tab.rows();
    ASSERT_EQ(rowNames(tab), (QStringList{"A", "B", "C"}));

    // The other window (or an import) reorders the list.
    setItems({apps[2], apps[0], apps[1]});
    EXPECT_EQ(tab.rows(), (QList<SmartButtonAppRow*>{before[2], before[0], before[1]}));
    EXPECT_EQ(rowNames(tab), (QStringList{"C", "A", "B"}));

    // The first row now is C's: typing there renames C, not the item first in the list before.
    QLineEdit* field = child<QLineEdit>(*tab.rows().at(0), "itemName");
    field->setFocus();
    field->end(false);
    QTest::keyClicks(field, QStringLiteral("2"));
    EXPECT_EQ(items().at(0).id, apps[2].id);
    EXPECT_EQ(items().at(0).name, QStringLiteral("C2"));
    EXPECT_EQ(items().at(1).name, QStringLiteral("A"));

    click(*tab.rows().at(1), "removeItem");
    EXPECT_EQ(tab.rows(), (QList<SmartButtonAppRow*>{before[2], before[1]}));
    EXPECT_EQ(rowNames(tab), (QStringList{"C2", "B"}));
    EXPECT_EQ(items().size(), 2);

    // An id held twice (a hand-edited import) gets a row per copy and breaks nothing.
    setItems({apps[1], apps[1]});
    EXPECT_EQ(tab.rows().size(), 2);
    EXPECT_EQ(tab.rows().at(0), before[1]);
}

TEST_F(SmartButtonTabTest, TypingANameStoresEachKeystrokeAndKeepsFocusAndCursor)
{
    QList<SmartButtonApp> apps = itemsOf(2);
    apps[0].name = QStringLiteral("Editor");
    setItems(apps);
    SmartButtonTab& tab = openTab();
    SmartButtonAppRow* row = tab.rows().at(0);
    QLineEdit* field = child<QLineEdit>(*row, "itemName");
    field->setFocus();
    field->setCursorPosition(3);
    const QString typed = QStringLiteral("xyz");
    for (int i = 0; i < typed.size(); ++i) {
        QTest::keyClick(field, typed.at(i).toLatin1());
        const QString expected = QStringLiteral("Edi") + typed.left(i + 1) + QStringLiteral("tor");
        EXPECT_EQ(items().at(0).name, expected);
        EXPECT_EQ(field->text(), expected);
        EXPECT_TRUE(field->hasFocus());
        EXPECT_EQ(field->cursorPosition(), 4 + i);
        EXPECT_EQ(tab.rows().at(0), row);
    }
    // Stored at once, without the footer's save: a new store reads it back.
    ProfileManager reloaded(temp.defaults());
    EXPECT_EQ(reloaded.activeProfile().smartButton.apps.at(0).name, QStringLiteral("Edixyztor"));
    EXPECT_EQ(reloaded.activeProfile().smartButton.apps.at(1), apps[1]);
}

TEST_F(SmartButtonTabTest, AShortcutItemShowsItsRecorderAndOneRecorderRecordsAtATime)
{
    SmartButtonTab& tab = openTab();
    click(tab, "addShortcut");
    click(tab, "addShortcut");
    ASSERT_EQ(items().size(), 2);
    const SmartButtonApp first = items().at(0);
    EXPECT_EQ(first.name, QStringLiteral("Shortcut"));
    EXPECT_EQ(first.kind, SmartButtonItemKind::shortcut);

    auto* one = child<UI::KeyRecorderView>(*tab.rows().at(0), "itemShortcut");
    auto* two = child<UI::KeyRecorderView>(*tab.rows().at(1), "itemShortcut");
    EXPECT_EQ(one->recorderId(), QStringLiteral("smart-") + first.id.toString(QUuid::WithoutBraces).toUpper());
    EXPECT_TRUE(one->isVisible());
    EXPECT_FALSE(child(*tab.rows().at(0), "itemPath")->isVisible());

    QTest::mouseClick(one->findChild<QPushButton*>(QStringLiteral("keyRecorderButton")), Qt::LeftButton);
    EXPECT_TRUE(one->isRecording());
    SettingsView& view = *views.back();
    EXPECT_EQ(view.state().smartButtonShortcutRecorderID(), one->recorderId());
    QTest::mouseClick(two->findChild<QPushButton*>(QStringLiteral("keyRecorderButton")), Qt::LeftButton);
    EXPECT_FALSE(two->isRecording());
    EXPECT_TRUE(two->isBlockedByAnotherRecorder());

    // Leaving the tab while one records frees the view's recorder id for the next page.
    view.state().setSelectedTab(SettingsView::Tab::keepAwake);
    EXPECT_EQ(view.state().smartButtonShortcutRecorderID(), std::nullopt);
}

TEST_F(SmartButtonTabTest, SwitchingTheKindKeepsThePathAndShowsItAgainOnTheWayBack)
{
    setItems(itemsOf(1));
    SmartButtonTab& tab = openTab();
    SmartButtonAppRow* row = tab.rows().at(0);
    auto* kind = child<QComboBox>(*row, "itemKind");
    ASSERT_EQ(kind->currentText(), QStringLiteral("App"));
    EXPECT_EQ(child<ElidedLabel>(*row, "itemPath")->fullText(), QStringLiteral("/opt/apps/held-0.desktop"));

    kind->setCurrentIndex(1);
    Q_EMIT kind->activated(1);
    EXPECT_EQ(items().at(0).kind, SmartButtonItemKind::shortcut);
    EXPECT_EQ(items().at(0).path, QStringLiteral("/opt/apps/held-0.desktop"));
    EXPECT_TRUE(child(*row, "itemShortcut")->isVisible());
    EXPECT_FALSE(child(*row, "itemPath")->isVisible());

    kind->setCurrentIndex(0);
    Q_EMIT kind->activated(0);
    EXPECT_EQ(items().at(0).kind, SmartButtonItemKind::application);
    EXPECT_TRUE(child(*row, "itemPath")->isVisible());
    EXPECT_EQ(child<ElidedLabel>(*row, "itemPath")->fullText(), QStringLiteral("/opt/apps/held-0.desktop"));
}

TEST_F(SmartButtonTabTest, FindWebAppsOpensInTheUsersApplicationsFolderElseAtHome)
{
    QTemporaryDir root;
    const ScopedEnvironment home("HOME", root.filePath(QStringLiteral("home")));
    const ScopedEnvironment data("XDG_DATA_HOME", root.filePath(QStringLiteral("home/.local/share")));
    ASSERT_TRUE(QDir().mkpath(root.filePath(QStringLiteral("home"))));
    SmartButtonTab& tab = openTab(SettingsView::AppLanguage::spanish);

    click(tab, "findWebApps");
    ASSERT_EQ(Files::waiting().size(), 1u);
    Platform::FileRequest request = Files::waiting().front().request;
    EXPECT_EQ(request.directory, root.filePath(QStringLiteral("home")));
    EXPECT_EQ(request.kind, Platform::FileRequest::Kind::openFiles);
    EXPECT_EQ(request.nameFilters, QStringList{QStringLiteral("chrome-*.desktop")});
    EXPECT_EQ(request.prompt, QStringLiteral("Añadir seleccionadas"));
    // Cancelled: nothing written, no status.
    ASSERT_TRUE(Files::answerFiles(std::nullopt));
    EXPECT_FALSE(child(tab, "webAppsStatus")->isVisible());

    ASSERT_TRUE(QDir().mkpath(root.filePath(QStringLiteral("home/.local/share/applications"))));
    click(tab, "findWebApps");
    ASSERT_EQ(Files::waiting().size(), 1u);
    EXPECT_EQ(Files::waiting().front().request.directory, root.filePath(QStringLiteral("home/.local/share/applications")));
    ASSERT_TRUE(Files::answerFiles(QStringList{QStringLiteral("/x/chrome-a.DESKTOP"), QStringLiteral("/x/Carpeta")}));
    EXPECT_EQ(labelText(tab, "webAppsStatus"), QStringLiteral("Se añadieron 1 web app(s) de Chrome."));
    ASSERT_TRUE(child(tab, "webAppsStatus")->isVisible());

    click(tab, "findWebApps");
    ASSERT_TRUE(Files::answerFiles(QStringList{QStringLiteral("/x/chrome-a.DESKTOP")}));
    EXPECT_EQ(labelText(tab, "webAppsStatus"), QStringLiteral("No se añadió ninguna app nueva."));

    // The status belongs to the view: it is there again when the tab is built anew.
    SettingsView& view = *views.back();
    view.state().setSelectedTab(SettingsView::Tab::keepAwake);
    view.state().setSelectedTab(SettingsView::Tab::smartButton);
    EXPECT_EQ(labelText(*view.currentPage(), "webAppsStatus"), QStringLiteral("No se añadió ninguna app nueva."));
}

TEST_F(SmartButtonTabTest, BasicAppsLookEachNameUpByItsDesktopEntryAndWriteBackEvenWhenNoneIsFound)
{
    SmartButtonTab& tab = openTab();
    int writes = 0;
    QObject::connect(&profiles, &ProfileManager::profilesChanged, &tab, [&writes] { ++writes; });
    Platform::Workspace::Simulation::clearRequests();
    click(tab, "addBasicApps");
    EXPECT_EQ(writes, 1);
    EXPECT_TRUE(items().isEmpty());
    std::vector<Request> expected;
    for (const SmartButtonItemEdits::BasicApplication& row : SmartButtonItemEdits::basicApplications())
        for (const QString& entry : row.entryFileNames)
            expected.push_back({Request::Kind::desktopEntryLookup, entry});
    EXPECT_EQ(expected.size(), 14u);
    EXPECT_EQ(Platform::Workspace::Simulation::requests(), expected);

    // A Flatpak is known by its own id.
    const QString flatpak = QStringLiteral("/var/lib/flatpak/exports/share/applications/com.visualstudio.code.desktop");
    Platform::Workspace::Simulation::installApplication(flatpak);
    click(tab, "addBasicApps");
    click(tab, "addBasicApps");
    ASSERT_EQ(items().size(), 1);
    EXPECT_EQ(items().at(0).name, QStringLiteral("Visual Studio Code"));
    EXPECT_EQ(items().at(0).path, flatpak);
}

TEST_F(SmartButtonTabTest, AChosenIconReplacesTheRowsImageUntilItsFileIsGone)
{
    QTemporaryDir dir;
    const QString iconPath = dir.filePath(QStringLiteral("icono.png"));
    QImage picture(16, 16, QImage::Format_ARGB32);
    picture.fill(QColor(12, 200, 34));
    ASSERT_TRUE(picture.save(iconPath));
    setItems(itemsOf(2));
    SmartButtonTab& tab = openTab();
    const QImage plain = tab.rows().at(1)->iconImage();

    click(*tab.rows().at(1), "chooseItemIcon");
    ASSERT_EQ(Files::waiting().size(), 1u);
    EXPECT_TRUE(Files::waiting().front().request.nameFilters.join(QLatin1Char(' ')).contains(QStringLiteral("*.png")));
    ASSERT_TRUE(Files::answer(iconPath));
    EXPECT_EQ(items().at(1).iconPath, iconPath);
    EXPECT_EQ(items().at(0).iconPath, QString());
    EXPECT_EQ(tab.rows().at(1)->iconImage().pixelColor(0, 0), QColor(12, 200, 34));

    // The next redraw after the file went shows the application's own image again.
    ASSERT_TRUE(QFile::remove(iconPath));
    SmartButtonApp renamed = items().at(0);
    renamed.name = QStringLiteral("otro");
    setItems({renamed, items().at(1)});
    EXPECT_EQ(tab.rows().at(1)->iconImage(), plain);
}

TEST_F(SmartButtonTabTest, TheEmptyStateAndTheButtonsSpeakTheWindowsLanguage)
{
    SmartButtonTab& tab = openTab(SettingsView::AppLanguage::spanish);
    EXPECT_EQ(labelText(tab, "emptyStateTitle"), QStringLiteral("Todavía no hay accesos"));
    EXPECT_EQ(child<QPushButton>(tab, "addApp")->text(), QStringLiteral("Añadir app…"));
    views.back()->state().setSelectedLanguage(SettingsView::AppLanguage::english);
    EXPECT_EQ(labelText(tab, "emptyStateTitle"), QStringLiteral("No shortcuts yet"));
    EXPECT_EQ(child<QPushButton>(tab, "addApp")->text(), QStringLiteral("Add app…"));
    EXPECT_EQ(labelText(tab, "itemCount"), QStringLiteral("0/8"));
}

// Pages are built once and live through a theme flip: what they already show takes the new
// colours.
TEST_F(SmartButtonTabTest, AThemeFlipRestylesTheRowsAlreadyBuilt)
{
    QList<SmartButtonApp> apps = itemsOf(1);
    apps << SmartButtonItemEdits::shortcutItem();
    setItems(apps);
    SettingsView& view = makeView();
    view.state().setSelectedTheme(SettingsView::AppTheme::light);
    view.state().setSelectedTab(SettingsView::Tab::smartButton);
    auto* tab = qobject_cast<SmartButtonTab*>(view.currentPage());
    ASSERT_NE(tab, nullptr);
    SmartButtonAppRow* shortcutRow = tab->rows().at(1);
    auto* path = child<QLabel>(*tab->rows().at(0), "itemPath");
    const QImage lightKeyboard = shortcutRow->iconImage();
    const QColor lightPath = path->palette().color(QPalette::WindowText);

    view.state().setSelectedTheme(SettingsView::AppTheme::dark);
    EXPECT_EQ(tab->rows().at(1), shortcutRow);
    EXPECT_NE(shortcutRow->iconImage(), lightKeyboard);
    EXPECT_NE(path->palette().color(QPalette::WindowText), lightPath);
}

// The menu-bar window and the Smart Button editor each show the tab: an edit in one is in the
// other at once, and each keeps its own status line.
TEST_F(SmartButtonTabTest, AnEditInOneWindowShowsInTheOtherAtOnce)
{
    SmartButtonTab& first = openTab();
    SmartButtonTab& second = openTab();
    click(first, "addShortcut");
    ASSERT_EQ(second.rows().size(), 1);
    EXPECT_EQ(labelText(second, "itemCount"), QStringLiteral("1/8"));

    QLineEdit* field = child<QLineEdit>(*first.rows().at(0), "itemName");
    field->setFocus();
    field->end(false);
    QTest::keyClicks(field, QStringLiteral("!"));
    EXPECT_EQ(child<QLineEdit>(*second.rows().at(0), "itemName")->text(), QStringLiteral("Shortcut!"));

    click(first, "findWebApps");
    ASSERT_TRUE(Files::answerFiles(QStringList{QStringLiteral("/x/notas.txt")}));
    EXPECT_EQ(labelText(first, "webAppsStatus"), QStringLiteral("No new app was added."));
    EXPECT_FALSE(child(second, "webAppsStatus")->isVisible());
}
