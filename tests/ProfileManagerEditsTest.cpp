#include "Core/Profiles/ProfileManager.h"

#include "support/ProfileTestSupport.h"
#include "support/LogCapture.h"
#include "support/TempDefaults.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <limits>

namespace {

// A store holding three profiles ("uno" active, "dos", "tres"), each with the minimal mappings.
class ProfileManagerEdits : public ::testing::Test {
protected:
    ProfileManagerEdits()
    {
        manager = std::make_unique<ProfileManager>(temp.defaults());
        // Start from a list of our own instead of the built-in default profile.
        TrackballProfile first = manager->createProfile(QStringLiteral("uno"));
        manager->createProfile(QStringLiteral("dos"));
        manager->createProfile(QStringLiteral("tres"));
        manager->deleteProfile(TrackballProfile::defaultProfile().id);
        manager->setActive(first);
        counter = std::make_unique<DefaultsWriteCounter>(temp.defaults());
        log.clear();
    }

    ProfileManager& store() { return *manager; }
    const TrackballProfile& profile(int index) { return store().profiles()[index]; }
    QUuid activeID() { return *store().activeProfileID(); }
    QList<qint64> numbers(int index)
    {
        QList<qint64> result;
        for (const ButtonMapping& m : profile(index).mappings)
            result.append(m.buttonNumber);
        return result;
    }
    QStringList labels(int index)
    {
        QStringList result;
        for (const ButtonMapping& m : profile(index).mappings)
            result.append(m.buttonLabel);
        return result;
    }
    // Replaces the active profile's mappings directly, through the assign path.
    void giveActiveMappings(QList<ButtonMapping> mappings)
    {
        TrackballProfile p = store().activeProfile();
        p.mappings = std::move(mappings);
        store().replaceProfile(p);
        counter->reset();
    }

    TempDefaults temp;
    LogCapture log;
    std::unique_ptr<ProfileManager> manager;
    std::unique_ptr<DefaultsWriteCounter> counter;
};

TEST_F(ProfileManagerEdits, CreateAppendsACopyOfTheTemplateUnderTheNameAsGiven)
{
    const TrackballProfile created = store().createProfile(QString());
    EXPECT_EQ(store().profiles().size(), 4);
    EXPECT_EQ(store().profiles().last(), created);
    EXPECT_TRUE(created.name.isEmpty());
    EXPECT_NE(created.id, TrackballProfile::minimalProfile().id);
    EXPECT_EQ(created.mappings, TrackballProfile::minimalProfile().mappings); // same mapping ids
    EXPECT_EQ(store().activeProfile().name, QStringLiteral("uno"));
    EXPECT_EQ(counter->profileWrites, 1);
    EXPECT_EQ(counter->activeWrites, 0);
    EXPECT_TRUE(log.contains(QStringLiteral("Perfil creado: ''")));
}

TEST_F(ProfileManagerEdits, DuplicateAppendsANormalisedCopyNamedCopia)
{
    TrackballProfile source = profile(0);
    source.mappings[1].action = ButtonAction::copy; // not yet normalised
    const TrackballProfile first = store().duplicate(source);
    const TrackballProfile second = store().duplicate(source);
    EXPECT_EQ(first.name, QStringLiteral("uno (copia)"));
    EXPECT_EQ(second.name, QStringLiteral("uno (copia)"));
    EXPECT_NE(first.id, source.id);
    EXPECT_NE(first.id, second.id);
    EXPECT_EQ(first.mappings[1].id, source.mappings[1].id);
    EXPECT_EQ(first.mappings[1].action, ButtonAction::rightClick);
    EXPECT_EQ(store().profiles().size(), 5);
    EXPECT_EQ(store().profiles().last(), second);
    EXPECT_EQ(counter->profileWrites, 2);
    EXPECT_EQ(log.entries().size(), 0u);
}

TEST_F(ProfileManagerEdits, RenameTrimsTheName)
{
    store().rename(profile(1).id, QStringLiteral("  Diseño \t\n"));
    EXPECT_EQ(profile(1).name, QStringLiteral("Diseño"));
    EXPECT_EQ(counter->profileWrites, 1);
    EXPECT_TRUE(log.contains(QStringLiteral("Perfil renombrado: 'Diseño'")));
}

TEST_F(ProfileManagerEdits, DeletingTheActiveProfileMovesTheActiveIdInMemoryOnly)
{
    const QUuid deleted = activeID();
    const std::optional<QString> storedActive = temp.defaults().string(ProfileManager::activeKey);
    store().deleteProfile(deleted);
    EXPECT_EQ(store().profiles().size(), 2);
    EXPECT_EQ(activeID(), profile(0).id);
    EXPECT_EQ(profile(0).name, QStringLiteral("dos"));
    EXPECT_EQ(temp.defaults().string(ProfileManager::activeKey), storedActive);
    EXPECT_EQ(counter->profileWrites, 1);
    EXPECT_TRUE(log.contains(QStringLiteral("Perfil eliminado: 'uno'")));

    // Deleting one that is not active leaves the active id alone.
    const QUuid active = activeID();
    store().deleteProfile(profile(1).id);
    EXPECT_EQ(activeID(), active);

    // The last one stays, with a warning.
    log.clear();
    store().deleteProfile(active);
    EXPECT_EQ(store().profiles().size(), 1);
    EXPECT_TRUE(log.contains(QStringLiteral("No se puede eliminar el único perfil")));
    EXPECT_EQ(log.entries().front().type, SystemLogType::Default);
    EXPECT_EQ(counter->profileWrites, 2);
}

// A stored list whose profiles share ids, as a hand edit or another version may leave it.
// Deleting takes away the first profile with the id, the one the active id names, and only
// that one; the active id moves only when no profile carries it any more.
TEST(ProfileDeleteWithSharedIds, RemovesOnlyTheFirstProfileWithTheId)
{
    struct Case {
        const char* name;
        QList<int> ids; // an id number per profile, named "p0", "p1", ... in order
        int activeID;
        int deletedID;
        QStringList left;
        QString activeAfter;
    };
    const std::vector<Case> cases = {
        {"two with one id", {0, 0}, 0, 0, {"p1"}, "p1"},
        {"the active one shares its id with a later one", {0, 1, 0}, 0, 0, {"p1", "p2"}, "p2"},
        {"a pair that is not active", {0, 1, 1}, 0, 1, {"p0", "p2"}, "p0"},
        {"the active one is the only one with its id", {1, 0, 0}, 1, 1, {"p1", "p2"}, "p1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDefaults temp;
        std::map<int, QUuid> uuids;
        QList<TrackballProfile> stored;
        for (qsizetype i = 0; i < c.ids.size(); ++i) {
            if (!uuids.count(c.ids[i]))
                uuids[c.ids[i]] = QUuid::createUuid();
            TrackballProfile profile = TrackballProfile::minimalProfile();
            profile.id = uuids[c.ids[i]];
            profile.name = QStringLiteral("p%1").arg(i);
            stored.append(profile);
        }
        temp.defaults().set(ProfileManager::storageKey, DefaultsValue(TrackballProfile::encodeArray(stored)));
        temp.defaults().set(ProfileManager::activeKey, JsonCoding::uuidText(uuids[c.activeID]));

        ProfileManager store(temp.defaults());
        ASSERT_EQ(store.profiles().size(), c.ids.size());
        DefaultsWriteCounter counter(temp.defaults());
        LogCapture log;
        const QString firstWithID = store.profiles()[c.ids.indexOf(c.deletedID)].name;
        store.deleteProfile(uuids[c.deletedID]);

        QStringList left;
        for (const TrackballProfile& profile : store.profiles())
            left.append(profile.name);
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(store.activeProfile().name, c.activeAfter);
        EXPECT_EQ(counter.profileWrites, 1);
        EXPECT_EQ(counter.activeWrites, 0);
        EXPECT_TRUE(log.contains(QStringLiteral("Perfil eliminado: '") + firstWithID + QLatin1Char('\'')));

        // The next start settles on the same active profile.
        UserDefaults storedAgain(temp.filePath());
        ProfileManager reloaded(storedAgain);
        EXPECT_EQ(reloaded.activeProfile().name, c.activeAfter);

        // However often it is asked, the last profile stays.
        for (int i = 0; i < 3; ++i)
            store.deleteProfile(uuids[c.deletedID]);
        EXPECT_FALSE(store.profiles().isEmpty());
        EXPECT_TRUE(store.activeProfileID() && store.activeProfile().id == *store.activeProfileID());
    }
}

// The window hands in ids and mappings that live inside the list being changed.
TEST_F(ProfileManagerEdits, ArgumentsTakenFromTheListItselfAreSafe)
{
    store().deleteProfile(store().profiles()[0].id);
    EXPECT_EQ(store().profiles().size(), 2);
    EXPECT_EQ(profile(0).name, QStringLiteral("dos"));
    EXPECT_EQ(activeID(), profile(0).id);

    store().updateMapping(store().profiles()[0].mappings[1], store().profiles()[0].id);
    store().rename(store().profiles()[1].id, store().profiles()[0].name);
    EXPECT_EQ(profile(1).name, QStringLiteral("dos"));
    const TrackballProfile copy = store().duplicate(store().profiles()[0]);
    EXPECT_EQ(store().profiles().last(), copy);
}

TEST_F(ProfileManagerEdits, ScrollMappingsAlternateDirectionsWithTheirOwnCounts)
{
    for (int i = 0; i < 4; ++i)
        store().addScrollMappings();
    EXPECT_EQ(numbers(0), (QList<qint64>{0, 1, -100, -101, -102, -103}));
    EXPECT_EQ(labels(0).mid(2), (QStringList{QStringLiteral("Scroll Up 1"), QStringLiteral("Scroll Down 1"), QStringLiteral("Scroll Up 2"),
                                             QStringLiteral("Scroll Down 2")}));
    EXPECT_EQ(counter->profileWrites, 4);
    const ButtonMapping& added = profile(0).mappings[2];
    const ButtonMapping expected{.id = added.id, .buttonNumber = -100, .buttonLabel = QStringLiteral("Scroll Up 1")};
    EXPECT_EQ(added, expected);
    EXPECT_EQ(numbers(1), (QList<qint64>{0, 1}));
}

TEST_F(ProfileManagerEdits, ScrollNumbersAreNeverReused)
{
    giveActiveMappings({ButtonMapping{.buttonNumber = -101, .buttonLabel = QStringLiteral("abajo")}});
    store().addScrollMappings();
    EXPECT_EQ(numbers(0), (QList<qint64>{-101, -102}));
    EXPECT_EQ(labels(0).last(), QStringLiteral("Scroll Up 1"));
}

TEST_F(ProfileManagerEdits, ExtraButtonIsLabelledWithTheNumberMinusOne)
{
    store().addExtraButtonMapping(2);
    store().addExtraButtonMapping(5);
    EXPECT_EQ(numbers(0), (QList<qint64>{0, 1, 2, 5}));
    EXPECT_EQ(labels(0).mid(2), (QStringList{QStringLiteral("Botón extra 1"), QStringLiteral("Botón extra 4")}));
    EXPECT_EQ(profile(0).mappings.last().functionSlots, 1);
    EXPECT_EQ(counter->profileWrites, 2);
}

TEST_F(ProfileManagerEdits, RemoveTakesOnlyExtraAndScrollMappings)
{
    giveActiveMappings({
        ButtonMapping{.buttonNumber = 0, .buttonLabel = QStringLiteral("a")},
        ButtonMapping{.buttonNumber = 1, .buttonLabel = QStringLiteral("b")},
        ButtonMapping{.buttonNumber = -99, .buttonLabel = QStringLiteral("c")},
        ButtonMapping{.buttonNumber = -1, .buttonLabel = QStringLiteral("d")},
        ButtonMapping{.buttonNumber = 2, .buttonLabel = QStringLiteral("e")},
        ButtonMapping{.buttonNumber = -100, .buttonLabel = QStringLiteral("f")},
        ButtonMapping{.buttonNumber = 7, .buttonLabel = QStringLiteral("g")},
    });
    const QList<ButtonMapping> before = profile(0).mappings;
    for (const ButtonMapping& m : before)
        store().removeExtraButtonMapping(m.id, activeID());
    EXPECT_EQ(numbers(0), (QList<qint64>{0, 1, -99, -1}));
    EXPECT_EQ(counter->profileWrites, 3);
}

TEST_F(ProfileManagerEdits, MovingUpAndDownRestoresTheOrderWithTwoSaves)
{
    store().addExtraButtonMapping(2);
    counter->reset();
    const QList<ButtonMapping> before = profile(0).mappings;
    store().moveMapping(before[2].id, activeID(), ProfileManager::MappingMoveDirection::up);
    EXPECT_EQ(numbers(0), (QList<qint64>{0, 2, 1}));
    store().moveMapping(before[2].id, activeID(), ProfileManager::MappingMoveDirection::down);
    EXPECT_EQ(profile(0).mappings, before);
    EXPECT_EQ(counter->profileWrites, 2);
    EXPECT_EQ(log.entries().size(), 0u);
}

TEST_F(ProfileManagerEdits, UpdateOfTheRightButtonLocksOnlyItsPrimaryFunction)
{
    ButtonMapping edited = profile(1).mappings[1];
    edited.action = ButtonAction::copy;
    edited.primaryTrigger1 = ButtonModifierTrigger::shift;
    edited.shortcut = CustomShortcut(8, 0x100000, QStringLiteral("⌘C"));
    edited.shortcutName = QStringLiteral("copiar");
    edited.functionSlots = 2;
    edited.secondaryTrigger1 = ButtonModifierTrigger::command;
    edited.secondaryAction = ButtonAction::launchApp;
    edited.appPath = QStringLiteral("/usr/share/applications/terminal.desktop");
    edited.tertiaryShortcut = CustomShortcut(3, 0, QStringLiteral("D"));
    edited.quaternaryShortcutName = QStringLiteral("cuatro");
    edited.dictationShortcut = CustomShortcut(4, 0, QStringLiteral("F"));
    edited.secondaryShortcut = CustomShortcut(9, 0x100000, QStringLiteral("⌘V"));
    edited.secondaryShortcutName = QStringLiteral("pegar");
    edited.buttonLabel = QStringLiteral("Derecho");
    store().updateMapping(edited, profile(1).id);

    ButtonMapping expected = edited;
    expected.action = ButtonAction::rightClick;
    expected.primaryTrigger1 = ButtonModifierTrigger::none;
    expected.shortcut = CustomShortcut();
    expected.shortcutName.clear();
    // Each edit of a mapping card goes through here, so the extra slots' recordings and the
    // application path they launch must survive it.
    EXPECT_EQ(profile(1).mappings[1], expected);
    EXPECT_EQ(counter->profileWrites, 1);
    EXPECT_EQ(profile(0).mappings[1].action, ButtonAction::rightClick);
}

TEST_F(ProfileManagerEdits, UpdateOfAnotherButtonStoresItUnchanged)
{
    store().addExtraButtonMapping(3);
    ButtonMapping edited = profile(0).mappings.last();
    edited.buttonNumber = 1000;
    edited.action = ButtonAction::copy;
    edited.shortcut = CustomShortcut(8, 0x100000, QStringLiteral("⌘C"));
    edited.primaryTrigger2 = ButtonModifierTrigger::function;
    store().updateMapping(edited, activeID());
    EXPECT_EQ(profile(0).mappings.last(), edited);
}

// Every refusal is silent and saves nothing.
TEST_F(ProfileManagerEdits, RefusalsChangeAndSaveNothing)
{
    store().addExtraButtonMapping(2);
    const QUuid unknown = QUuid::createUuid();
    const QUuid leftButton = profile(0).mappings[0].id;
    const QUuid rightButton = profile(0).mappings[1].id;
    const QUuid lastButton = profile(0).mappings[2].id;
    const std::vector<std::pair<const char*, std::function<void(ProfileManager&)>>> refusals = {
        {"rename to blanks", [&](ProfileManager& s) { s.rename(activeID(), QStringLiteral(" \n\t")); }},
        {"rename unknown", [&](ProfileManager& s) { s.rename(unknown, QStringLiteral("x")); }},
        {"delete unknown", [&](ProfileManager& s) { s.deleteProfile(unknown); }},
        {"extra button 1", [&](ProfileManager& s) { s.addExtraButtonMapping(1); }},
        {"extra button -5", [&](ProfileManager& s) { s.addExtraButtonMapping(-5); }},
        {"extra button already mapped", [&](ProfileManager& s) { s.addExtraButtonMapping(2); }},
        {"remove left button", [&](ProfileManager& s) { s.removeExtraButtonMapping(leftButton, activeID()); }},
        {"remove unknown mapping", [&](ProfileManager& s) { s.removeExtraButtonMapping(unknown, activeID()); }},
        {"remove in unknown profile", [&](ProfileManager& s) { s.removeExtraButtonMapping(rightButton, unknown); }},
        {"move first up", [&](ProfileManager& s) { s.moveMapping(leftButton, activeID(), ProfileManager::MappingMoveDirection::up); }},
        {"move last down", [&](ProfileManager& s) { s.moveMapping(lastButton, activeID(), ProfileManager::MappingMoveDirection::down); }},
        {"move unknown", [&](ProfileManager& s) { s.moveMapping(unknown, activeID(), ProfileManager::MappingMoveDirection::up); }},
        {"update unknown mapping", [&](ProfileManager& s) {
             ButtonMapping stranger{.buttonNumber = 4, .buttonLabel = QStringLiteral("x")};
             s.updateMapping(stranger, activeID());
         }},
        {"update in unknown profile", [&](ProfileManager& s) { s.updateMapping(s.activeProfile().mappings[0], unknown); }},
    };
    for (const auto& [name, refusal] : refusals) {
        const QList<TrackballProfile> before = store().profiles();
        const std::optional<QUuid> activeBefore = store().activeProfileID();
        counter->reset();
        log.clear();
        refusal(store());
        EXPECT_EQ(store().profiles(), before) << name;
        EXPECT_EQ(store().activeProfileID(), activeBefore) << name;
        EXPECT_EQ(counter->profileWrites, 0) << name;
        EXPECT_EQ(log.entries().size(), 0u) << name;
    }
}

TEST_F(ProfileManagerEdits, AddingNeedsAStoredActiveProfile)
{
    const TrackballProfile outside{.name = QStringLiteral("fuera"), .mappings = {}};
    store().setActive(outside);
    counter->reset();
    const QList<TrackballProfile> before = store().profiles();
    store().addScrollMappings();
    store().addExtraButtonMapping(4);
    EXPECT_EQ(store().profiles(), before);
    EXPECT_EQ(counter->profileWrites, 0);
}

// Button numbers come from files, so the lowest one may be the smallest 64-bit number.
TEST_F(ProfileManagerEdits, ScrollMappingBelowTheSmallestNumberIsRefused)
{
    const qint64 smallest = std::numeric_limits<qint64>::min();
    giveActiveMappings({ButtonMapping{.buttonNumber = smallest, .buttonLabel = QStringLiteral("fondo")}});
    store().addScrollMappings();
    EXPECT_EQ(numbers(0), (QList<qint64>{smallest}));
    EXPECT_EQ(counter->profileWrites, 0);

    giveActiveMappings({ButtonMapping{.buttonNumber = smallest + 1, .buttonLabel = QStringLiteral("casi")}});
    store().addScrollMappings();
    EXPECT_EQ(numbers(0), (QList<qint64>{smallest + 1, smallest}));
    EXPECT_EQ(labels(0).last(), QStringLiteral("Scroll Up 1"));

    store().addExtraButtonMapping(std::numeric_limits<qint64>::max());
    EXPECT_EQ(labels(0).last(), QStringLiteral("Botón extra 9223372036854775806"));
}

TEST_F(ProfileManagerEdits, ObserversSeeEachChange)
{
    QSignalSpy profilesChanged(&store(), &ProfileManager::profilesChanged);
    QSignalSpy activeChanged(&store(), &ProfileManager::activeProfileIDChanged);
    store().addExtraButtonMapping(2);
    store().rename(profile(2).id, QStringLiteral("otro"));
    store().deleteProfile(activeID());
    EXPECT_EQ(profilesChanged.count(), 3);
    EXPECT_EQ(activeChanged.count(), 1);
}

} // namespace
