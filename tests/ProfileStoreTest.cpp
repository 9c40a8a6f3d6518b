#include "Core/Profiles/ProfileManager.h"

#include "support/FileModes.h"
#include "support/ProfileTestSupport.h"
#include "support/LogCapture.h"
#include "support/TempDefaults.h"

#include <QDir>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <limits>

namespace {

const QString profileID = QStringLiteral("6F1C2A3B-4D5E-4F60-8A9B-0C1D2E3F4A5B");
const QString secondID = QStringLiteral("11111111-2222-4333-8444-555555555555");

class ProfileStore : public ::testing::Test {
protected:
    // Stores raw bytes under the profile key, as an earlier run (or another program) left them.
    void storeList(const char* text)
    {
        temp.defaults().set(ProfileManager::storageKey, DefaultsValue(QByteArray(text)));
    }
    void storeActive(const QString& id) { temp.defaults().set(ProfileManager::activeKey, id); }

    ProfileManager& start()
    {
        manager = std::make_unique<ProfileManager>(temp.reopen());
        counter = std::make_unique<DefaultsWriteCounter>(temp.defaults());
        return *manager;
    }

    QStringList asideFiles() const
    {
        return QDir(temp.directory() + QStringLiteral("/quillmarsh"))
            .entryList({QStringLiteral("trackball_profiles.unreadable-*")}, QDir::Files);
    }

    TempDefaults temp;
    LogCapture log;
    std::unique_ptr<ProfileManager> manager;
    std::unique_ptr<DefaultsWriteCounter> counter;
};

TEST_F(ProfileStore, FirstStartRunsWithTheDefaultProfileAndWritesNothing)
{
    ProfileManager& store = start();
    ASSERT_EQ(store.profiles().size(), 1);
    EXPECT_EQ(store.profiles().first(), TrackballProfile::defaultProfile());
    EXPECT_EQ(store.activeProfileID(), TrackballProfile::defaultProfile().id);
    EXPECT_EQ(&store.activeProfile(), &store.profiles().first());
    EXPECT_TRUE(log.contains(QStringLiteral("Perfiles cargados: 1. Activo: 'Default'")));
    EXPECT_FALSE(temp.defaults().contains(ProfileManager::storageKey));
    EXPECT_FALSE(temp.defaults().contains(ProfileManager::activeKey));
    EXPECT_FALSE(QFileInfo::exists(temp.filePath()));
}

TEST_F(ProfileStore, UnusableStoredListsFallBackToTheDefaultProfileWithoutWriting)
{
    const char* const lists[] = {
        "[]",
        R"([{"name": "a", "mappings": [{"buttonNumber": 2, "buttonLabel": "m", "action": "Volar"}]}])",
        R"([{"name": "a", "mappings": []}, {"mappings": []}])",
        R"({"name": "a", "mappings": []})",
        "not json",
    };
    for (const char* text : lists) {
        storeList(text);
        const QByteArray before = readFile(temp.filePath());
        ProfileManager& store = start();
        ASSERT_EQ(store.profiles().size(), 1) << text;
        EXPECT_EQ(store.profiles().first(), TrackballProfile::defaultProfile()) << text;
        EXPECT_EQ(readFile(temp.filePath()), before) << text;
        EXPECT_EQ(counter->profileWrites + counter->activeWrites, 0) << text;
    }
}

TEST_F(ProfileStore, StoredActiveIdIsTakenInEitherCaseElseTheFirstProfile)
{
    const QByteArray list = QStringLiteral(R"([{"id": "%1", "name": "uno", "mappings": []}, {"id": "%2", "name": "dos", "mappings": []}])")
                                .arg(profileID, secondID)
                                .toUtf8();
    struct Case {
        std::optional<QString> stored;
        QString expected;
    };
    const Case cases[] = {
        {secondID.toLower(), secondID},
        {secondID, secondID},
        {std::nullopt, profileID},
        {QStringLiteral("{") + secondID + QStringLiteral("}"), profileID},
        {QStringLiteral("99999999-2222-4333-8444-555555555555"), profileID},
        {QStringLiteral("nada"), profileID},
    };
    for (const Case& c : cases) {
        temp.defaults().set(ProfileManager::storageKey, DefaultsValue(list));
        if (c.stored)
            storeActive(*c.stored);
        else
            temp.defaults().remove(ProfileManager::activeKey);
        ProfileManager& store = start();
        EXPECT_EQ(store.activeProfileID(), QUuid::fromString(c.expected)) << c.stored.value_or(QStringLiteral("-")).toStdString();
        EXPECT_EQ(JsonCoding::uuidText(store.activeProfile().id), c.expected);
        // The load never corrects the stored key.
        EXPECT_EQ(temp.defaults().string(ProfileManager::activeKey), c.stored);
    }
}

TEST_F(ProfileStore, LoadLocksTheLeftButtonsPrimaryFunctionButKeepsWhatTheOtherSlotsUse)
{
    storeList(R"([{"name": "p", "mappings": [{
        "buttonNumber": 0, "buttonLabel": "Izq", "action": "Copiar", "primaryTrigger1": "Shift", "primaryTrigger2": "Fn",
        "shortcut": {"keyCode": 8, "modifiersRawValue": 1048576, "displayString": "⌘C"}, "shortcutName": "copiar",
        "functionSlots": 3, "secondaryTrigger1": "Command", "secondaryAction": "Atajo Personalizado",
        "secondaryShortcut": {"keyCode": 9, "modifiersRawValue": 1048576, "displayString": "⌘V"}, "secondaryShortcutName": "pegar",
        "tertiaryTrigger1": "Option", "tertiaryAction": "Abrir Aplicación",
        "quaternaryShortcut": {"keyCode": 1, "modifiersRawValue": 0, "displayString": "S"}, "quaternaryShortcutName": "q",
        "tertiaryShortcut": {"keyCode": 2, "modifiersRawValue": 0, "displayString": "D"}, "tertiaryShortcutName": "t",
        "dictationShortcut": {"keyCode": 3, "modifiersRawValue": 0, "displayString": "F"},
        "appPath": "/usr/bin/editor", "folderPath": "/home"
    }]}])");
    ProfileManager& store = start();
    ASSERT_EQ(store.profiles().size(), 1);
    const ButtonMapping& m = store.profiles().first().mappings.first();
    EXPECT_EQ(m.action, ButtonAction::leftClick);
    EXPECT_EQ(m.primaryTrigger1, ButtonModifierTrigger::none);
    EXPECT_EQ(m.primaryTrigger2, ButtonModifierTrigger::none);
    EXPECT_TRUE(m.shortcut.isEmpty());
    EXPECT_TRUE(m.shortcutName.isEmpty());
    // The extra slots keep their recordings and the application path they launch.
    EXPECT_EQ(m.functionSlots, 3);
    EXPECT_EQ(m.secondaryTrigger1, ButtonModifierTrigger::command);
    EXPECT_EQ(m.secondaryAction, ButtonAction::customShortcut);
    EXPECT_EQ(m.secondaryShortcut, CustomShortcut(9, 1048576, QStringLiteral("⌘V")));
    EXPECT_EQ(m.secondaryShortcutName, QStringLiteral("pegar"));
    EXPECT_EQ(m.tertiaryShortcut.displayString, QStringLiteral("D"));
    EXPECT_EQ(m.tertiaryShortcutName, QStringLiteral("t"));
    EXPECT_EQ(m.quaternaryShortcut.displayString, QStringLiteral("S"));
    EXPECT_EQ(m.quaternaryShortcutName, QStringLiteral("q"));
    EXPECT_EQ(m.dictationShortcut.displayString, QStringLiteral("F"));
    EXPECT_EQ(m.appPath, QStringLiteral("/usr/bin/editor"));
    EXPECT_EQ(m.folderPath, QStringLiteral("/home"));
    EXPECT_EQ(m.buttonLabel, QStringLiteral("Izq"));
    EXPECT_EQ(counter->profileWrites, 0);
}

TEST_F(ProfileStore, LoneScrollDownMappingTakesOverScrollingUp)
{
    struct Case {
        const char* mappings;
        std::vector<qint64> numbers;
        std::vector<QString> labels;
    };
    const Case cases[] = {
        {R"([{"buttonNumber": -101, "buttonLabel": "  \n"}, {"buttonNumber": -103, "buttonLabel": "b"}, {"buttonNumber": -101, "buttonLabel": "c"}])",
         {-100, -103, -101},
         {QStringLiteral("Scroll 1"), QStringLiteral("b"), QStringLiteral("c")}},
        {R"([{"buttonNumber": -101, "buttonLabel": " Abajo "}])", {-100}, {QStringLiteral(" Abajo ")}},
        {R"([{"buttonNumber": -101, "buttonLabel": ""}, {"buttonNumber": -100, "buttonLabel": ""}])", {-101, -100}, {QString(), QString()}},
        {R"([{"buttonNumber": -103, "buttonLabel": ""}])", {-103}, {QString()}},
    };
    for (const Case& c : cases) {
        storeList((QByteArray(R"([{"name": "p", "mappings": )") + c.mappings + "}]").constData());
        const QList<ButtonMapping>& mappings = start().profiles().first().mappings;
        ASSERT_EQ(mappings.size(), static_cast<qsizetype>(c.numbers.size())) << c.mappings;
        for (std::size_t i = 0; i < c.numbers.size(); ++i) {
            EXPECT_EQ(mappings[i].buttonNumber, c.numbers[i]) << c.mappings << " #" << i;
            EXPECT_EQ(mappings[i].buttonLabel, c.labels[i]) << c.mappings << " #" << i;
        }
    }
}

TEST_F(ProfileStore, ScrollPseudoButtonClasses)
{
    struct Case {
        qint64 number;
        bool scroll, up, down;
    };
    const Case cases[] = {
        {-100, true, true, false},
        {-101, true, false, true},
        {-102, true, true, false},
        {-99, false, false, false},
        {-1, false, false, false},
        {0, false, false, false},
        {5, false, false, false},
        {std::numeric_limits<qint64>::min(), true, true, false},
        {std::numeric_limits<qint64>::min() + 1, true, false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ProfileManager::isScrollVirtualButtonNumber(c.number), c.scroll) << c.number;
        EXPECT_EQ(ProfileManager::isScrollUpVirtualButtonNumber(c.number), c.up) << c.number;
        EXPECT_EQ(ProfileManager::isScrollDownVirtualButtonNumber(c.number), c.down) << c.number;
    }
}

TEST_F(ProfileStore, SavedListLoadsBackEqualAndTheActiveIdIsStoredOnlyByActivation)
{
    ProfileManager& store = start();
    const TrackballProfile created = store.createProfile(QStringLiteral("Juegos"));
    store.setActive(created);
    EXPECT_EQ(counter->activeWrites, 1);
    EXPECT_TRUE(log.contains(QStringLiteral("Perfil activo: 'Juegos'")));
    const QList<TrackballProfile> saved = store.profiles();

    ProfileManager& again = start();
    EXPECT_EQ(again.profiles(), saved);
    EXPECT_EQ(again.activeProfileID(), created.id);
    EXPECT_EQ(temp.defaults().string(ProfileManager::activeKey), JsonCoding::uuidText(created.id));
    // Stored compact, ids upper case.
    const QByteArray bytes = *temp.defaults().data(ProfileManager::storageKey);
    EXPECT_FALSE(bytes.contains('\n'));
    EXPECT_TRUE(bytes.contains(JsonCoding::uuidText(created.id).toUtf8()));
}

TEST_F(ProfileStore, ReplacingAProfileReplacesTheOneWithItsIdActiveOrNot)
{
    ProfileManager& store = start();
    const TrackballProfile other = store.createProfile(QStringLiteral("Otro"));
    counter->reset();
    QSignalSpy changed(&store, &ProfileManager::profilesChanged);

    TrackballProfile edited = other;
    edited.smartButton.apps.append(SmartButtonApp{.name = QStringLiteral("Notas")});
    store.replaceProfile(edited);
    EXPECT_EQ(store.profiles()[1], edited);
    EXPECT_EQ(store.activeProfile().id, TrackballProfile::defaultProfile().id);
    EXPECT_EQ(counter->profileWrites, 1);
    EXPECT_EQ(changed.count(), 1);

    TrackballProfile stranger = edited;
    stranger.id = QUuid::createUuid();
    store.replaceProfile(stranger);
    EXPECT_EQ(counter->profileWrites, 1);
    EXPECT_EQ(store.profiles().size(), 2);
}

// A hand-edited list may hold two profiles with one id: only the first is replaced.
TEST_F(ProfileStore, ReplacingAProfileReplacesOnlyTheFirstWithItsId)
{
    storeList(QStringLiteral(R"([{"id": "%1", "name": "uno", "mappings": []}, {"id": "%1", "name": "dos", "mappings": []}])")
                  .arg(profileID)
                  .toUtf8()
                  .constData());
    ProfileManager& store = start();
    ASSERT_EQ(store.profiles().size(), 2);
    TrackballProfile edited = store.profiles()[1];
    edited.name = QStringLiteral("cambiado");

    store.replaceProfile(edited);

    EXPECT_EQ(store.profiles()[0], edited);
    EXPECT_EQ(store.profiles()[1].name, QStringLiteral("dos"));
    EXPECT_EQ(counter->profileWrites, 1);
}

TEST_F(ProfileStore, ActivatingAProfileOutsideTheListFallsBackToTheBuiltInDefault)
{
    storeList(QStringLiteral(R"([{"id": "%1", "name": "uno", "mappings": []}])").arg(profileID).toUtf8().constData());
    ProfileManager& store = start();
    const TrackballProfile outside{.name = QStringLiteral("Fuera"), .mappings = {}};
    store.setActive(outside);
    EXPECT_EQ(store.activeProfileID(), outside.id);
    EXPECT_EQ(store.activeProfile(), TrackballProfile::defaultProfile());
    EXPECT_EQ(temp.defaults().string(ProfileManager::activeKey), JsonCoding::uuidText(outside.id));

    // The fallback is not in the list, so changes assigned back to it are dropped.
    TrackballProfile fallback = store.activeProfile();
    fallback.name = QStringLiteral("cambiado");
    store.replaceProfile(fallback);
    EXPECT_EQ(store.profiles().size(), 1);
    EXPECT_EQ(store.profiles().first().name, QStringLiteral("uno"));
    EXPECT_EQ(counter->profileWrites, 0);

    // At the next start the first profile becomes active.
    EXPECT_EQ(start().activeProfileID(), QUuid::fromString(profileID));
}

TEST_F(ProfileStore, ActiveProfileIsAReferenceIntoTheList)
{
    storeList(QStringLiteral(R"([{"id": "%1", "name": "uno", "mappings": []}, {"id": "%2", "name": "dos", "mappings": []}])")
                  .arg(profileID, secondID)
                  .toUtf8()
                  .constData());
    storeActive(secondID);
    ProfileManager& store = start();
    EXPECT_EQ(&store.activeProfile(), &store.profiles()[1]);
    EXPECT_EQ(&store.activeProfile(), &store.activeProfile());
}

// An undecodable stored list belongs to the user: it is copied aside before the first save
// replaces it, and a warning says where it went.
TEST_F(ProfileStore, UndecodableStoredListIsKeptAsideBeforeTheFirstSave)
{
    const QByteArray unreadable = R"([{"name": "Mío", "mappings": [{"buttonNumber": 2, "buttonLabel": "m", "action": "Acción futura"}]}])";
    temp.defaults().set(ProfileManager::storageKey, DefaultsValue(unreadable));
    ProfileManager& store = start();
    EXPECT_TRUE(asideFiles().isEmpty());
    // The load already says so, naming the file that the first save will write.
    const QString folder = temp.directory() + QStringLiteral("/quillmarsh/");
    QString announced;
    for (const LogCapture::Entry& entry : log.entries()) {
        const qsizetype at = entry.line.indexOf(folder + QStringLiteral("trackball_profiles.unreadable-"));
        if (at >= 0)
            announced = entry.line.mid(at).section(QLatin1Char(' '), 0, 0);
    }
    ASSERT_FALSE(announced.isEmpty());

    store.createProfile(QStringLiteral("Nuevo"));
    const QStringList aside = asideFiles();
    ASSERT_EQ(aside.size(), 1);
    const QString path = folder + aside.first();
    EXPECT_EQ(path, announced);
    EXPECT_EQ(readFile(path), unreadable);
    EXPECT_EQ(log.count(path), 1);
    EXPECT_EQ(counter->profileWrites, 1);
    EXPECT_NE(*temp.defaults().data(ProfileManager::storageKey), unreadable);

    // Only once: later saves write the current list only.
    store.createProfile(QStringLiteral("Otro"));
    EXPECT_EQ(asideFiles().size(), 1);
}

TEST_F(ProfileStore, ListKeptAsideIsAsPrivateAsTheStore)
{
    const UsualUmask umask;
    storeList("{roto");
    ::chmod(QFile::encodeName(temp.filePath()).constData(), 0600);
    start().save();
    ASSERT_EQ(asideFiles().size(), 1);
    EXPECT_EQ(modeOf(temp.directory() + QStringLiteral("/quillmarsh/") + asideFiles().first()), 0600u);
    EXPECT_EQ(modeOf(temp.filePath()), 0600u);
}

TEST_F(ProfileStore, StoredValueOfAnotherTypeIsAlsoKeptAside)
{
    temp.defaults().set(ProfileManager::storageKey, QStringLiteral("[texto]"));
    ProfileManager& store = start();
    EXPECT_EQ(store.profiles().size(), 1);
    store.save();
    ASSERT_EQ(asideFiles().size(), 1);
    EXPECT_EQ(readFile(temp.directory() + QStringLiteral("/quillmarsh/") + asideFiles().first()), QByteArray("[texto]"));
}

TEST_F(ProfileStore, SaveIsRefusedWhileTheUnreadableListCannotBeKeptAside)
{
    const QByteArray unreadable = "{roto";
    temp.defaults().set(ProfileManager::storageKey, DefaultsValue(unreadable));
    ProfileManager& store = start();
    {
        ReadOnlyFolder readOnly(temp.directory() + QStringLiteral("/quillmarsh"), temp.directory());
        store.createProfile(QStringLiteral("Nuevo"));
    }
    EXPECT_EQ(counter->profileWrites, 0);
    EXPECT_EQ(*temp.defaults().data(ProfileManager::storageKey), unreadable);
    EXPECT_TRUE(log.contains(QStringLiteral("No se pudieron apartar")));

    // Once the folder is writable again the next save keeps it aside and goes ahead.
    store.save();
    EXPECT_EQ(asideFiles().size(), 1);
    EXPECT_EQ(counter->profileWrites, 1);
    EXPECT_EQ(start().profiles().size(), 2);
}

// Saves reuse the encoding of profiles that did not change; whatever the edits, the stored
// bytes must be those of encoding the whole current list afresh.
TEST_F(ProfileStore, StoredListIsAlwaysTheEncodingOfTheWholeCurrentList)
{
    storeList(QStringLiteral(R"([{"id": "%1", "name": "uno", "mappings": []}, {"id": "%2", "name": "dos", "mappings": []},
        {"id": "%1", "name": "uno otra vez", "mappings": []}])")
                  .arg(profileID, secondID)
                  .toUtf8()
                  .constData());
    ProfileManager& store = start();
    const auto expectStoredIsCurrent = [&](const char* after) {
        EXPECT_EQ(temp.defaults().data(ProfileManager::storageKey), TrackballProfile::encodeArray(store.profiles())) << after;
    };
    store.save();
    expectStoredIsCurrent("a plain save");
    const TrackballProfile created = store.createProfile(QStringLiteral("nuevo"));
    expectStoredIsCurrent("a creation");
    store.rename(created.id, QStringLiteral("renombrado"));
    expectStoredIsCurrent("a rename");
    ButtonMapping mapping = store.profiles().last().mappings.first();
    mapping.buttonLabel = QStringLiteral("otra etiqueta");
    store.updateMapping(mapping, created.id);
    expectStoredIsCurrent("a mapping edit");
    store.duplicate(store.profiles().last());
    expectStoredIsCurrent("a duplicate");
    TrackballProfile edited = store.profiles()[1];
    edited.smartButton.apps.append(SmartButtonApp{.name = QStringLiteral("Notas")});
    store.replaceProfile(edited);
    expectStoredIsCurrent("an assignment");
    store.deleteProfile(QUuid::fromString(profileID));
    expectStoredIsCurrent("a deletion");
}

} // namespace
