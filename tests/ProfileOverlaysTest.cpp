#include "UI/SettingsView/DeleteProfileOverlay.h"
#include "UI/SettingsView/NewProfileOverlay.h"
#include "UI/SettingsView/ProfileMenu.h"
#include "UI/SettingsView/RenameProfileOverlay.h"
#include "UI/SettingsView/SettingsViewState.h"

#include "support/ProfileTestSupport.h"
#include "support/SettingsViewServicesFixture.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

// One settings view's profile menu and overlays over fresh services, the view shown and
// active so keys take the path a user's keys take.
class ProfileOverlaysTest : public ::testing::Test, public SettingsViewServicesFixture {
public:
    ProfileOverlaysTest()
    {
        view.resize(900, 960);
        behind->setObjectName(QStringLiteral("fieldBehind"));
        behind->setGeometry(20, 20, 200, 24);
        // Made out of their stacking order on purpose: the order must not depend on it.
        renameOverlay = new RenameProfileOverlay(state, &view);
        deleteOverlay = new DeleteProfileOverlay(state, &view);
        newOverlay = new NewProfileOverlay(state, &view);
        view.show();
        QApplication::setActiveWindow(&view);
        behind->setFocus();
        QCoreApplication::processEvents();
    }

    // A key as the window system delivers it: to the focused widget, through shortcuts.
    void press(Qt::Key key) { QTest::keyClick(view.windowHandle(), key); }
    void type(const QString& text) { QTest::keyClicks(QApplication::focusWidget(), text); }

    static QPushButton* button(ProfileOverlay* overlay, const char* name)
    {
        return overlay->findChild<QPushButton*>(QString::fromLatin1(name));
    }
    static QLineEdit* field(ProfileNameOverlay* overlay) { return overlay->field(); }
    static void clickBackdrop(ProfileOverlay* overlay) { QTest::mouseClick(overlay, Qt::LeftButton, {}, QPoint(5, 5)); }

    const TrackballProfile& addProfile(const char* name)
    {
        const TrackballProfile made = profiles.createProfile(QString::fromUtf8(name));
        return *std::find_if(profiles.profiles().cbegin(), profiles.profiles().cend(),
                             [&made](const TrackballProfile& p) { return p.id == made.id; });
    }

    // The shown overlays from the bottom up, as the view stacks its children.
    QList<QWidget*> shownOverlaysBottomUp() const
    {
        QList<QWidget*> shown;
        for (QObject* child : view.children()) {
            auto* overlay = qobject_cast<ProfileOverlay*>(child);
            if (overlay && overlay->isVisible())
                shown.append(overlay);
        }
        return shown;
    }

    QAction* profileItem(const QString& name) const
    {
        for (QAction* action : menu.profileActions()) {
            if (action->text() == name)
                return action;
        }
        return nullptr;
    }

    SettingsViewState state{services()};
    QWidget view;
    QLineEdit* behind = new QLineEdit(&view);
    RenameProfileOverlay* renameOverlay = nullptr;
    DeleteProfileOverlay* deleteOverlay = nullptr;
    NewProfileOverlay* newOverlay = nullptr;
    ProfileMenu menu{state};
};

TEST_F(ProfileOverlaysTest, TheViewIsActiveSoKeysTakeTheUsersPath)
{
    ASSERT_EQ(QApplication::activeWindow(), &view);
    ASSERT_EQ(QApplication::focusWidget(), behind);
}

// --- The menu ---------------------------------------------------------------------------------

TEST_F(ProfileOverlaysTest, OnlyTheActiveProfileIsCheckedAndTheItemsFollowTheStoreInPlace)
{
    const QUuid work = addProfile("Work").id;
    addProfile("Games");
    ASSERT_EQ(menu.profileActions().size(), 3);
    const QList<QAction*> itemsBefore = menu.profileActions();

    const auto checkedNames = [this] {
        QStringList names;
        for (QAction* action : menu.profileActions()) {
            if (ProfileMenu::isMarkedActive(action))
                names.append(action->text());
        }
        return names;
    };
    EXPECT_EQ(checkedNames(), QStringList{profiles.activeProfile().name});

    // Made active elsewhere (the other window): the check moves without new items.
    profiles.setActive(profiles.profiles().at(2));
    EXPECT_EQ(checkedNames(), QStringList{QStringLiteral("Games")});
    EXPECT_EQ(menu.profileActions(), itemsBefore);

    // Chosen here, including the item already checked, which stays checked.
    profileItem(QStringLiteral("Work"))->trigger();
    EXPECT_EQ(profiles.activeProfileID(), work);
    profileItem(QStringLiteral("Work"))->trigger();
    EXPECT_EQ(checkedNames(), QStringList{QStringLiteral("Work")});

    // An active id that names no profile checks nothing.
    TrackballProfile stranger = TrackballProfile::minimalProfile();
    stranger.id = QUuid::createUuid();
    profiles.setActive(stranger);
    EXPECT_TRUE(checkedNames().isEmpty());

    // Renamed and removed in place, each item still the profile at its place.
    profiles.rename(work, QStringLiteral("Office & Lab"));
    profiles.deleteProfile(profiles.profiles().at(0).id);
    ASSERT_EQ(menu.profileActions().size(), 2);
    EXPECT_EQ(menu.profileActions().at(0), itemsBefore.at(0));
    EXPECT_EQ(menu.profileActions().at(0)->text(), QStringLiteral("Office && Lab")) << "an ampersand is no mnemonic";
    EXPECT_EQ(menu.profileActions().at(0)->data().toUuid(), work);
}

TEST_F(ProfileOverlaysTest, TheCommandsReadTheSameInEitherLanguageAsTheyShould)
{
    const struct {
        const char* language;
        QStringList texts;
    } cases[] = {
        {"English", {QStringLiteral("New profile\u2026"), QStringLiteral("Duplicate profile"),
                     QStringLiteral("Rename profile\u2026"), QStringLiteral("Delete profile")}},
        {"Espa\xc3\xb1ol", {QStringLiteral("Nuevo perfil\u2026"), QStringLiteral("Duplicar perfil"),
                            QStringLiteral("Renombrar perfil\u2026"), QStringLiteral("Eliminar perfil")}},
    };
    for (const auto& c : cases) {
        temp.settings().set(SettingKey::generalLanguage, QString::fromUtf8(c.language));
        const QStringList texts{menu.newProfileAction()->text(), menu.duplicateProfileAction()->text(),
                                menu.renameProfileAction()->text(), menu.deleteProfileAction()->text()};
        EXPECT_EQ(texts, c.texts) << c.language;
    }
    // One divider, between the profiles and the commands.
    int dividers = 0;
    for (QAction* action : menu.actions())
        dividers += action->isSeparator() ? 1 : 0;
    EXPECT_EQ(dividers, 1);
    EXPECT_EQ(menu.actions().indexOf(menu.newProfileAction()), menu.profileActions().size() + 1);
}

TEST_F(ProfileOverlaysTest, DeleteIsOfferedOnlyWithTwoProfilesAndAnActiveIdThatNamesOne)
{
    EXPECT_FALSE(menu.deleteProfileAction()->isEnabled()) << "a single profile";
    const TrackballProfile second = addProfile("Second");
    EXPECT_TRUE(menu.deleteProfileAction()->isEnabled());

    TrackballProfile stranger = TrackballProfile::minimalProfile();
    stranger.id = QUuid::createUuid();
    profiles.setActive(stranger);
    EXPECT_FALSE(menu.deleteProfileAction()->isEnabled()) << "the confirmation would announce a deletion that does not happen";
    menu.deleteProfileAction()->trigger();
    EXPECT_FALSE(state.showDeleteProfileAlert());

    profiles.setActive(second);
    EXPECT_TRUE(menu.deleteProfileAction()->isEnabled());
    profiles.deleteProfile(second.id);
    EXPECT_FALSE(menu.deleteProfileAction()->isEnabled());
}

TEST_F(ProfileOverlaysTest, DuplicateMakesTheCopyActiveAtOnce)
{
    const QString original = profiles.activeProfile().name;
    menu.duplicateProfileAction()->trigger();
    ASSERT_EQ(profiles.profiles().size(), 2);
    EXPECT_EQ(profiles.activeProfileID(), profiles.profiles().at(1).id);
    EXPECT_EQ(profiles.activeProfile().name, original + QStringLiteral(" (copia)"));
    EXPECT_TRUE(ProfileMenu::isMarkedActive(menu.profileActions().at(1)));
}

// --- Opening and leaving the overlays -----------------------------------------------------

TEST_F(ProfileOverlaysTest, TheMenuOpensEachOverlayFromTheStateItSets)
{
    addProfile("Second");
    state.setNewProfileName(QStringLiteral("kept"));
    menu.newProfileAction()->trigger();
    EXPECT_TRUE(newOverlay->isVisible());
    EXPECT_EQ(field(newOverlay)->text(), QStringLiteral("kept")) << "the menu does not clear the field";
    EXPECT_EQ(QApplication::focusWidget(), field(newOverlay));
    press(Qt::Key_Escape);

    menu.renameProfileAction()->trigger();
    EXPECT_TRUE(renameOverlay->isVisible());
    EXPECT_EQ(field(renameOverlay)->text(), profiles.activeProfile().name);
    EXPECT_EQ(state.pendingRenameProfileID(), profiles.activeProfileID());
    press(Qt::Key_Escape);

    menu.deleteProfileAction()->trigger();
    EXPECT_TRUE(deleteOverlay->isVisible());
    EXPECT_EQ(state.pendingDeleteProfileID(), profiles.activeProfileID());
    EXPECT_EQ(deleteOverlay->findChild<QLabel*>(QStringLiteral("deleteProfileMessage"))->text(),
              QStringLiteral("Profile '") + profiles.activeProfile().name
                  + QStringLiteral("' will be deleted. This action cannot be undone."));
    EXPECT_EQ(QApplication::focusWidget(), deleteOverlay);
}

TEST_F(ProfileOverlaysTest, EveryWayOutClosesTheOverlayAndClearsItsState)
{
    addProfile("Second");
    const struct Overlay {
        const char* name;
        std::function<void(ProfileOverlaysTest&)> open;
        std::function<ProfileOverlay*(ProfileOverlaysTest&)> overlay;
        std::function<bool(ProfileOverlaysTest&)> cleared;
    } overlays[] = {
        {"delete", [](ProfileOverlaysTest& t) { t.menu.deleteProfileAction()->trigger(); },
         [](ProfileOverlaysTest& t) -> ProfileOverlay* { return t.deleteOverlay; },
         [](ProfileOverlaysTest& t) { return !t.state.showDeleteProfileAlert() && !t.state.pendingDeleteProfileID(); }},
        {"new",
         [](ProfileOverlaysTest& t) {
             t.menu.newProfileAction()->trigger();
             t.type(QStringLiteral("Fresh"));
         },
         [](ProfileOverlaysTest& t) -> ProfileOverlay* { return t.newOverlay; },
         [](ProfileOverlaysTest& t) { return !t.state.showNewProfile() && t.state.newProfileName().isEmpty(); }},
        {"rename",
         [](ProfileOverlaysTest& t) {
             t.menu.renameProfileAction()->trigger();
             t.type(QStringLiteral(" more"));
         },
         [](ProfileOverlaysTest& t) -> ProfileOverlay* { return t.renameOverlay; },
         [](ProfileOverlaysTest& t) {
             return !t.state.showRenameProfile() && t.state.renameProfileName().isEmpty() && !t.state.pendingRenameProfileID();
         }},
    };
    const struct Way {
        const char* name;
        std::function<void(ProfileOverlaysTest&, ProfileOverlay*)> leave;
    } ways[] = {
        {"Cancel", [](ProfileOverlaysTest&, ProfileOverlay* o) { QTest::mouseClick(button(o, "overlayCancel"), Qt::LeftButton); }},
        {"Escape", [](ProfileOverlaysTest& t, ProfileOverlay*) { t.press(Qt::Key_Escape); }},
        {"backdrop", [](ProfileOverlaysTest&, ProfileOverlay* o) { clickBackdrop(o); }},
        {"primary button", [](ProfileOverlaysTest&, ProfileOverlay* o) { QTest::mouseClick(button(o, "overlayPrimary"), Qt::LeftButton); }},
        {"Return", [](ProfileOverlaysTest& t, ProfileOverlay*) { t.press(Qt::Key_Return); }},
    };
    for (const Overlay& overlay : overlays) {
        for (const Way& way : ways) {
            // Delete needs a second profile each time.
            if (profiles.profiles().size() < 2)
                addProfile("Spare");
            profiles.setActive(profiles.profiles().last());
            overlay.open(*this);
            ProfileOverlay* shown = overlay.overlay(*this);
            ASSERT_TRUE(shown->isVisible()) << overlay.name << " by " << way.name;
            way.leave(*this, shown);
            EXPECT_FALSE(shown->isVisible()) << overlay.name << " by " << way.name;
            EXPECT_TRUE(overlay.cleared(*this)) << overlay.name << " by " << way.name;
            EXPECT_EQ(QApplication::focusWidget(), behind) << overlay.name << " by " << way.name << ": the focus goes back";
        }
    }
}

TEST_F(ProfileOverlaysTest, ABlankNameKeepsThePrimaryButtonAndReturnDisabled)
{
    const QString before = profiles.activeProfile().name;
    // Typed: a Tab would move the focus, and a line break cannot be typed.
    const char* blanks[] = {"", " ", "   "};
    for (ProfileNameOverlay* overlay : {static_cast<ProfileNameOverlay*>(newOverlay), static_cast<ProfileNameOverlay*>(renameOverlay)}) {
        if (overlay == newOverlay)
            menu.newProfileAction()->trigger();
        else
            menu.renameProfileAction()->trigger();
        for (const char* blank : blanks) {
            field(overlay)->selectAll();
            press(Qt::Key_Backspace);
            type(QString::fromUtf8(blank));
            EXPECT_FALSE(button(overlay, "overlayPrimary")->isEnabled()) << overlay->objectName().toStdString() << " '" << blank << "'";
            press(Qt::Key_Return);
            EXPECT_TRUE(overlay->isVisible()) << overlay->objectName().toStdString() << " '" << blank << "'";
        }
        type(QStringLiteral("x"));
        EXPECT_TRUE(button(overlay, "overlayPrimary")->isEnabled());
        press(Qt::Key_Escape);
    }
    // Tabs and line breaks come in as a paste would bring them, through the state.
    for (const char* blank : {"\t", "\n \r\n", " \t\u00a0"}) {
        menu.newProfileAction()->trigger();
        state.setNewProfileName(QString::fromUtf8(blank));
        EXPECT_FALSE(button(newOverlay, "overlayPrimary")->isEnabled());
        press(Qt::Key_Return);
        EXPECT_TRUE(newOverlay->isVisible());
        press(Qt::Key_Escape);
    }

    EXPECT_EQ(profiles.profiles().size(), 1);
    EXPECT_EQ(profiles.activeProfile().name, before);
}

TEST_F(ProfileOverlaysTest, CreateStoresTheTrimmedNameAndMakesTheProfileActive)
{
    menu.newProfileAction()->trigger();
    type(QStringLiteral("  Travel  "));
    EXPECT_EQ(state.newProfileName(), QStringLiteral("  Travel  "));
    press(Qt::Key_Return);
    ASSERT_EQ(profiles.profiles().size(), 2);
    EXPECT_EQ(profiles.profiles().at(1).name, QStringLiteral("Travel"));
    EXPECT_EQ(profiles.activeProfileID(), profiles.profiles().at(1).id);

    menu.newProfileAction()->trigger();
    EXPECT_TRUE(field(newOverlay)->text().isEmpty()) << "the field starts empty after a creation";
    type(QStringLiteral("Travel"));
    press(Qt::Key_Return);
    EXPECT_EQ(profiles.profiles().size(), 3) << "names need not be unique";
}

TEST_F(ProfileOverlaysTest, RenameChangesTheProfileItWasOpenedForEvenIfTheActiveOneChangedMeanwhile)
{
    const TrackballProfile other = addProfile("Other");
    const QUuid opened = profiles.activeProfileID().value();
    menu.renameProfileAction()->trigger();
    field(renameOverlay)->selectAll();
    type(QStringLiteral("  Renamed  "));

    // The other window makes another profile active while the card is open.
    profiles.setActive(other);
    press(Qt::Key_Return);

    EXPECT_EQ(profiles.profiles().at(0).id, opened);
    EXPECT_EQ(profiles.profiles().at(0).name, QStringLiteral("Renamed")) << "stored trimmed";
    EXPECT_EQ(profiles.profiles().at(1).name, QStringLiteral("Other"));
}

TEST_F(ProfileOverlaysTest, RenameWithoutAProfileClosesAndRenamesNothing)
{
    const QString before = profiles.activeProfile().name;
    state.setRenameProfileName(QStringLiteral("Name"));
    state.setShowRenameProfile(true);
    press(Qt::Key_Return);
    EXPECT_FALSE(renameOverlay->isVisible());
    EXPECT_EQ(profiles.activeProfile().name, before);

    // Cancelling leaves the name as it was.
    menu.renameProfileAction()->trigger();
    type(QStringLiteral(" changed"));
    press(Qt::Key_Escape);
    EXPECT_EQ(profiles.activeProfile().name, before);
}

TEST_F(ProfileOverlaysTest, DeleteRemovesThePendingProfileAndTheCardFollowsItsName)
{
    const TrackballProfile second = addProfile("Second");
    profiles.setActive(second);
    menu.deleteProfileAction()->trigger();
    auto* message = deleteOverlay->findChild<QLabel*>(QStringLiteral("deleteProfileMessage"));
    EXPECT_TRUE(message->text().contains(QStringLiteral("'Second'")));
    profiles.rename(second.id, QStringLiteral("Renamed elsewhere"));
    EXPECT_TRUE(message->text().contains(QStringLiteral("'Renamed elsewhere'")));
    temp.settings().set(SettingKey::generalLanguage, QStringLiteral("Español"));
    EXPECT_EQ(message->text(), QStringLiteral("Se eliminará el perfil 'Renamed elsewhere'. Esta acción no se puede deshacer."));

    press(Qt::Key_Return);
    ASSERT_EQ(profiles.profiles().size(), 1);
    EXPECT_NE(profiles.profiles().at(0).id, second.id);
    EXPECT_EQ(profiles.activeProfileID(), profiles.profiles().at(0).id) << "the first remaining profile is active";
}

TEST_F(ProfileOverlaysTest, WithoutAPendingIdTheCardNamesTheActiveProfileAndDeletesNothing)
{
    addProfile("Second");
    state.setShowDeleteProfileAlert(true);
    EXPECT_TRUE(deleteOverlay->findChild<QLabel*>(QStringLiteral("deleteProfileMessage"))->text().contains(
        QLatin1Char('\'') + profiles.activeProfile().name + QLatin1Char('\'')));
    press(Qt::Key_Return);
    EXPECT_FALSE(deleteOverlay->isVisible());
    EXPECT_EQ(profiles.profiles().size(), 2);
}

// --- Stacking and the keyboard ----------------------------------------------------------------

TEST_F(ProfileOverlaysTest, OverlaysStackInTheirFixedOrderAndEscapeGoesToTheTopmost)
{
    addProfile("Second");
    const QUuid active = profiles.activeProfileID().value();
    // Shown top first, so each later one opens under those already up.
    state.setRenameProfileName(QStringLiteral("Top"));
    state.setPendingRenameProfileID(active);
    state.setShowRenameProfile(true);
    state.setShowNewProfile(true);
    state.setPendingDeleteProfileID(active);
    state.setShowDeleteProfileAlert(true);
    EXPECT_EQ(shownOverlaysBottomUp(), (QList<QWidget*>{deleteOverlay, newOverlay, renameOverlay}));
    EXPECT_EQ(QApplication::focusWidget(), field(renameOverlay)) << "the topmost holds the focus";

    press(Qt::Key_Escape);
    EXPECT_FALSE(state.showRenameProfile());
    EXPECT_TRUE(state.showNewProfile());
    EXPECT_TRUE(state.showDeleteProfileAlert());
    EXPECT_EQ(QApplication::focusWidget(), field(newOverlay));

    press(Qt::Key_Escape);
    EXPECT_FALSE(state.showNewProfile());
    EXPECT_TRUE(state.showDeleteProfileAlert());
    EXPECT_EQ(state.pendingDeleteProfileID(), active);
    EXPECT_EQ(QApplication::focusWidget(), deleteOverlay);

    // Return at the delete card deletes.
    press(Qt::Key_Return);
    EXPECT_FALSE(state.showDeleteProfileAlert());
    EXPECT_EQ(profiles.profiles().size(), 1);
    EXPECT_EQ(QApplication::focusWidget(), behind);

    // Shown bottom first: the same order.
    state.setShowDeleteProfileAlert(true);
    state.setShowNewProfile(true);
    EXPECT_EQ(shownOverlaysBottomUp(), (QList<QWidget*>{deleteOverlay, newOverlay}));
    // Raised by another sibling, they go back into order at the next opening.
    deleteOverlay->raise();
    state.setShowNewProfile(false);
    state.setShowNewProfile(true);
    EXPECT_EQ(shownOverlaysBottomUp(), (QList<QWidget*>{deleteOverlay, newOverlay}));
}

TEST_F(ProfileOverlaysTest, NothingUnderTheBackdropCanBeReached)
{
    int clicks = 0;
    auto* under = new QPushButton(QStringLiteral("under"), &view);
    under->setGeometry(700, 10, 120, 30);
    under->show();
    QObject::connect(under, &QPushButton::clicked, [&clicks] { ++clicks; });
    state.setShowNewProfile(true);

    // Typing goes into the card's field, and Tab stays on the card.
    type(QStringLiteral("abc"));
    EXPECT_TRUE(behind->text().isEmpty());
    EXPECT_EQ(state.newProfileName(), QStringLiteral("abc"));
    for (int i = 0; i < 4; ++i) {
        press(Qt::Key_Tab);
        EXPECT_TRUE(newOverlay->isAncestorOf(QApplication::focusWidget())) << "tab " << i;
    }
    for (int i = 0; i < 4; ++i) {
        press(Qt::Key_Backtab);
        EXPECT_TRUE(newOverlay->isAncestorOf(QApplication::focusWidget())) << "backtab " << i;
    }

    // A click where the button is closes the overlay instead.
    QTest::mouseClick(newOverlay, Qt::LeftButton, {}, under->geometry().center());
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(state.showNewProfile());

    // A click on the card itself leaves it open.
    state.setShowNewProfile(true);
    QTest::mouseClick(newOverlay->card(), Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_TRUE(state.showNewProfile());
}

TEST_F(ProfileOverlaysTest, CardsKeepTheirWidthsAndCoverTheViewAsItResizes)
{
    const struct {
        ProfileOverlay* overlay;
        int width;
        int order;
    } cases[] = {{deleteOverlay, 380, 10}, {newOverlay, 320, 11}, {renameOverlay, 340, 11}};
    view.resize(1000, 1000);
    state.setShowDeleteProfileAlert(true);
    state.setShowNewProfile(true);
    state.setShowRenameProfile(true);
    QCoreApplication::processEvents();
    for (const auto& c : cases) {
        EXPECT_EQ(c.overlay->card()->width(), c.width) << c.overlay->objectName().toStdString();
        EXPECT_EQ(c.overlay->stackingOrder(), c.order);
        EXPECT_EQ(c.overlay->geometry(), view.rect());
        EXPECT_EQ(c.overlay->card()->geometry().center().x(), view.rect().center().x()) << "centred";
    }
}

} // namespace
