#include "Core/Profiles/ProfileManager.h"

#include "support/FileModes.h"
#include "support/ProfileTestSupport.h"
#include "support/LogCapture.h"
#include "support/TempDefaults.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString firstID = QStringLiteral("6F1C2A3B-4D5E-4F60-8A9B-0C1D2E3F4A5B");
const QString secondID = QStringLiteral("11111111-2222-4333-8444-555555555555");

AppSettingsSnapshot sampleSettings()
{
    AppSettingsSnapshot s;
    s.notifyLowBattery = true;
    s.notifyFCLock = true;
    s.privacyShareUsageData = true;
    s.generalThemeRawValue = QStringLiteral("Dark");
    s.generalLanguageRawValue = QStringLiteral("Español");
    s.scrollSpeedVertical = 2.5;
    s.horizontalScrollEnabled = true;
    s.scrollSpeedHorizontal = 0.2;
    s.mouseSpeed = 1.75;
    s.advancedMouseSpeedEnabled = false;
    s.mouseAcceleration = 0.125;
    s.debugMode = true;
    s.launchAtLoginEnabled = true;
    return s;
}

void expectSameSettings(const AppSettingsSnapshot& a, const AppSettingsSnapshot& b)
{
    EXPECT_EQ(a.notifyLowBattery, b.notifyLowBattery);
    EXPECT_EQ(a.notifyCapsLock, b.notifyCapsLock);
    EXPECT_EQ(a.notifyFCLock, b.notifyFCLock);
    EXPECT_EQ(a.notifyMicMuteUnmute, b.notifyMicMuteUnmute);
    EXPECT_EQ(a.privacyStoreLocalOnly, b.privacyStoreLocalOnly);
    EXPECT_EQ(a.privacyShareUsageData, b.privacyShareUsageData);
    EXPECT_EQ(a.generalThemeRawValue, b.generalThemeRawValue);
    EXPECT_EQ(a.generalLanguageRawValue, b.generalLanguageRawValue);
    EXPECT_EQ(a.scrollSpeedVertical, b.scrollSpeedVertical);
    EXPECT_EQ(a.horizontalScrollEnabled, b.horizontalScrollEnabled);
    EXPECT_EQ(a.scrollSpeedHorizontal, b.scrollSpeedHorizontal);
    EXPECT_EQ(a.swapScrollDirection, b.swapScrollDirection);
    EXPECT_EQ(a.mouseSpeed, b.mouseSpeed);
    EXPECT_EQ(a.advancedMouseSpeedEnabled, b.advancedMouseSpeedEnabled);
    EXPECT_EQ(a.mouseAcceleration, b.mouseAcceleration);
    EXPECT_EQ(a.debugMode, b.debugMode);
    EXPECT_EQ(a.launchAtLoginEnabled, b.launchAtLoginEnabled);
}

const char* const settingsObject = R"({"notifyLowBattery": true, "notifyCapsLock": false, "notifyFCLock": false,
    "notifyMicMuteUnmute": false, "privacyStoreLocalOnly": true, "privacyShareUsageData": false,
    "generalThemeRawValue": "System", "generalLanguageRawValue": "English", "scrollSpeedVertical": 1,
    "horizontalScrollEnabled": false, "scrollSpeedHorizontal": 1.5, "swapScrollDirection": true, "mouseSpeed": 1,
    "advancedMouseSpeedEnabled": true, "mouseAcceleration": 0.6, "debugMode": false, "launchAtLoginEnabled": false})";

// A store with two profiles of its own ("Trabajo" active, "Juegos") and a folder for files.
class ProfileBackup : public ::testing::Test {
protected:
    ProfileBackup()
    {
        manager = std::make_unique<ProfileManager>(temp.defaults());
        const TrackballProfile work = manager->createProfile(QStringLiteral("Trabajo"));
        manager->createProfile(QStringLiteral("Juegos"));
        manager->deleteProfile(TrackballProfile::defaultProfile().id);
        manager->setActive(work);
        manager->addScrollMappings();
        manager->addExtraButtonMapping(3);
        counter = std::make_unique<DefaultsWriteCounter>(temp.defaults());
        log.clear();
    }

    ProfileManager& store() { return *manager; }
    QString file(const char* name) const { return files.path() + QLatin1Char('/') + QLatin1String(name); }
    QString writeJson(const char* name, const QByteArray& text)
    {
        const QString path = file(name);
        writeFile(path, text);
        return path;
    }

    // Everything an import may touch, to show that a failure left it as it was.
    struct State {
        QList<TrackballProfile> profiles;
        std::optional<QUuid> active;
        QByteArray storedList;
        std::optional<QString> storedActive;
    };
    State state()
    {
        return {store().profiles(), store().activeProfileID(), temp.defaults().data(ProfileManager::storageKey).value_or(QByteArray()),
                temp.defaults().string(ProfileManager::activeKey)};
    }
    void expectUnchanged(const State& before, const char* what)
    {
        const State now = state();
        EXPECT_EQ(now.profiles, before.profiles) << what;
        EXPECT_EQ(now.active, before.active) << what;
        EXPECT_EQ(now.storedList, before.storedList) << what;
        EXPECT_EQ(now.storedActive, before.storedActive) << what;
        EXPECT_EQ(counter->profileWrites + counter->activeWrites, 0) << what;
    }

    TempDefaults temp;
    QTemporaryDir files;
    LogCapture log;
    std::unique_ptr<ProfileManager> manager;
    std::unique_ptr<DefaultsWriteCounter> counter;
};

TEST_F(ProfileBackup, ExportThenImportGivesBackTheSameProfilesActiveProfileAndSettings)
{
    const QString path = file("copia.json");
    const ExportResult exported = store().exportBackup(path, sampleSettings());
    ASSERT_TRUE(exported) << exported.error().localizedDescription().toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Backup exportado a JSON: copia.json")));
    const State before = state();

    // Change everything, then restore it.
    store().createProfile(QStringLiteral("extra"));
    store().setActive(store().profiles().last());
    store().rename(before.profiles[0].id, QStringLiteral("otro nombre"));

    QSignalSpy changed(&store(), &ProfileManager::profilesChanged);
    log.clear();
    const TransferResult<BackupImportResult> imported = store().importBackup(path);
    ASSERT_TRUE(imported) << imported.error().localizedDescription().toStdString();
    EXPECT_EQ(imported->profileCount, 2);
    ASSERT_TRUE(imported->settings.has_value());
    expectSameSettings(*imported->settings, sampleSettings());
    EXPECT_EQ(store().profiles(), before.profiles);
    EXPECT_EQ(store().activeProfileID(), before.active);
    EXPECT_EQ(temp.defaults().string(ProfileManager::activeKey), JsonCoding::uuidText(*before.active));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(log.contains(QStringLiteral("Backup importado. Perfiles reemplazados: 2")));
}

TEST_F(ProfileBackup, FileIsPrettyPrintedWithSortedKeysAndNormalisedProfiles)
{
    // A profile assigned without normalisation is exported normalised; the store keeps its copy.
    TrackballProfile raw = store().activeProfile();
    raw.mappings[0].action = ButtonAction::copy;
    store().replaceProfile(raw);

    const QString path = file("ordenado.json");
    ASSERT_TRUE(store().exportBackup(path, std::nullopt));
    const QByteArray text = readFile(path);
    EXPECT_TRUE(text.contains("\n    \"formatVersion\": 1"));
    EXPECT_LT(text.indexOf("\"activeProfileID\""), text.indexOf("\"formatVersion\""));
    EXPECT_LT(text.indexOf("\"formatVersion\""), text.indexOf("\"profiles\""));
    EXPECT_FALSE(text.contains("\"settings\""));
    EXPECT_LT(text.indexOf("\"action\""), text.indexOf("\"appPath\""));
    EXPECT_TRUE(text.contains(JsonCoding::uuidText(raw.id).toUtf8()));
    EXPECT_TRUE(text.contains("\"Click Izquierdo\""));
    EXPECT_FALSE(text.contains("\"Copiar\""));
    EXPECT_EQ(store().activeProfile().mappings[0].action, ButtonAction::copy);
}

TEST_F(ProfileBackup, ActiveIdOfTheFileIsTakenWhenItNamesOneOfItsProfiles)
{
    const QByteArray profiles = QStringLiteral(R"([{"id": "%1", "name": "a", "mappings": []}, {"id": "%2", "name": "b", "mappings": []}])")
                                    .arg(firstID, secondID)
                                    .toUtf8();
    struct Case {
        QByteArray active;
        QString expected;
    };
    const Case cases[] = {
        {QByteArray(R"("activeProfileID": ")") + secondID.toLower().toUtf8() + "\",", secondID},
        {"", firstID},
        {R"("activeProfileID": null,)", firstID},
        {R"("activeProfileID": "99999999-2222-4333-8444-555555555555",)", firstID},
    };
    for (const Case& c : cases) {
        const QString path = writeJson("activo.json", "{" + c.active + R"("formatVersion": 1, "profiles": )" + profiles + "}");
        const TransferResult<BackupImportResult> imported = store().importBackup(path);
        ASSERT_TRUE(imported) << c.active.constData();
        EXPECT_EQ(imported->profileCount, 2);
        EXPECT_FALSE(imported->settings.has_value());
        EXPECT_EQ(store().activeProfileID(), QUuid::fromString(c.expected)) << c.active.constData();
        EXPECT_EQ(temp.defaults().string(ProfileManager::activeKey), c.expected);
    }
}

TEST_F(ProfileBackup, BackupWithoutProfilesLeavesTheDefaultProfileAlone)
{
    const std::optional<QString> storedActive = temp.defaults().string(ProfileManager::activeKey);
    const TransferResult<BackupImportResult> imported =
        store().importBackup(writeJson("vacio.json", QByteArray(R"({"formatVersion": 1, "profiles": [], "settings": )") + settingsObject + "}"));
    ASSERT_TRUE(imported);
    EXPECT_EQ(imported->profileCount, 1);
    EXPECT_TRUE(imported->settings.has_value());
    ASSERT_EQ(store().profiles().size(), 1);
    EXPECT_EQ(store().profiles().first(), TrackballProfile::defaultProfile());
    EXPECT_EQ(store().activeProfileID(), TrackballProfile::defaultProfile().id);
    EXPECT_EQ(temp.defaults().string(ProfileManager::activeKey), storedActive);
    EXPECT_EQ(counter->profileWrites, 1);
    EXPECT_FALSE(log.contains(QStringLiteral("Backup importado")));
}

TEST_F(ProfileBackup, RepeatedIdsInABackupGetFreshOnesAfterTheFirst)
{
    const QByteArray text = QStringLiteral(R"({"formatVersion": 7, "activeProfileID": "%1", "unknown": [1], "profiles": [
        {"id": "%1", "name": "primero", "mappings": [{"buttonNumber": 1, "buttonLabel": "d", "action": "Pegar"}]},
        {"id": "%1", "name": "", "mappings": []},
        {"name": "sin id", "mappings": [{"buttonNumber": -101, "buttonLabel": ""}]}]})")
                                .arg(firstID.toLower())
                                .toUtf8();
    const TransferResult<BackupImportResult> imported = store().importBackup(writeJson("repetidos.json", text));
    ASSERT_TRUE(imported);
    ASSERT_EQ(store().profiles().size(), 3);
    const QList<TrackballProfile>& profiles = store().profiles();
    EXPECT_EQ(profiles[0].id, QUuid::fromString(firstID));
    EXPECT_NE(profiles[1].id, profiles[0].id);
    EXPECT_NE(profiles[2].id, profiles[1].id);
    EXPECT_EQ(store().activeProfileID(), profiles[0].id);
    EXPECT_TRUE(profiles[1].name.isEmpty()); // a backup keeps blank names
    EXPECT_EQ(profiles[0].mappings[0].action, ButtonAction::rightClick);
    EXPECT_EQ(profiles[2].mappings[0].buttonNumber, -100);
    EXPECT_EQ(profiles[2].mappings[0].buttonLabel, QStringLiteral("Scroll 1"));
}

TEST_F(ProfileBackup, SettingsNullOrAbsentReplacesProfilesWithoutSettings)
{
    for (const char* text : {R"({"formatVersion": 1, "profiles": [{"name": "a", "mappings": []}], "settings": null})",
                             R"({"formatVersion": 1, "profiles": [{"name": "a", "mappings": []}]})"}) {
        const TransferResult<BackupImportResult> imported = store().importBackup(writeJson("s.json", text));
        ASSERT_TRUE(imported) << text;
        EXPECT_FALSE(imported->settings.has_value());
        EXPECT_EQ(store().profiles().size(), 1);
        EXPECT_EQ(store().profiles().first().name, QStringLiteral("a"));
    }
    const QByteArray withExtra = QByteArray(settingsObject).replace("{", R"({"futureSetting": 3, )");
    const TransferResult<BackupImportResult> imported =
        store().importBackup(writeJson("s.json", R"({"formatVersion": 1, "profiles": [], "settings": )" + withExtra + "}"));
    ASSERT_TRUE(imported);
    ASSERT_TRUE(imported->settings.has_value());
    EXPECT_EQ(imported->settings->scrollSpeedHorizontal, 1.5);
    EXPECT_TRUE(imported->settings->privacyStoreLocalOnly);
}

TEST_F(ProfileBackup, FileThatIsNeitherBackupNorProfileFileChangesNothing)
{
    struct Case {
        const char* what;
        QByteArray text;
        ProfileTransferError expected;
    };
    const Case cases[] = {
        {"no formatVersion", R"({"profiles": [{"name": "a", "mappings": []}]})", ProfileTransferError::invalidJSON},
        {"formatVersion not an integer", R"({"formatVersion": "1", "profiles": []})", ProfileTransferError::invalidJSON},
        {"settings without debugMode", QByteArray(R"({"formatVersion": 1, "profiles": [], "settings": )")
                                           + QByteArray(settingsObject).replace(R"("debugMode": false,)", "") + "}",
         ProfileTransferError::invalidJSON},
        {"settings with a string speed", QByteArray(R"({"formatVersion": 1, "profiles": [], "settings": )")
                                             + QByteArray(settingsObject).replace(R"("mouseSpeed": 1,)", R"("mouseSpeed": "1",)") + "}",
         ProfileTransferError::invalidJSON},
        {"bad active id", R"({"formatVersion": 1, "profiles": [], "activeProfileID": "x"})", ProfileTransferError::invalidJSON},
        {"not JSON", "perfiles: todos", ProfileTransferError::invalidJSON},
        {"a number", "42", ProfileTransferError::invalidJSON},
        {"a string", "\"Default\"", ProfileTransferError::invalidJSON},
        {"an invalid profile in a list",
         R"([{"name": "a", "mappings": []}, {"name": "b", "mappings": [{"buttonNumber": 2, "buttonLabel": "m", "action": "Volar"}]}])",
         ProfileTransferError::invalidJSON},
        {"an empty list", "[]", ProfileTransferError::emptyImport},
    };
    for (const Case& c : cases) {
        const State before = state();
        log.clear();
        const TransferResult<BackupImportResult> imported = store().importBackup(writeJson("malo.json", c.text));
        ASSERT_FALSE(imported) << c.what;
        EXPECT_EQ(imported.error().transferError(), c.expected) << c.what;
        EXPECT_EQ(imported.error().source(), ProfileTransferFailure::Source::transfer) << c.what;
        expectUnchanged(before, c.what);
        EXPECT_EQ(log.entries().size(), 0u) << c.what;
    }
    EXPECT_EQ(errorDescription(ProfileTransferError::invalidJSON), QStringLiteral("El archivo JSON no tiene un formato de perfil válido."));
    EXPECT_EQ(errorDescription(ProfileTransferError::emptyImport), QStringLiteral("No hay perfiles para importar."));
    EXPECT_EQ(ProfileTransferFailure(ProfileTransferError::emptyImport).localizedDescription(), QStringLiteral("No hay perfiles para importar."));
}

TEST_F(ProfileBackup, MissingFileFailsWithTheFileSystemsErrorAndChangesNothing)
{
    const State before = state();
    const TransferResult<BackupImportResult> imported = store().importBackup(file("no-existe.json"));
    ASSERT_FALSE(imported);
    EXPECT_EQ(imported.error().source(), ProfileTransferFailure::Source::fileRead);
    EXPECT_FALSE(imported.error().transferError().has_value());
    EXPECT_FALSE(imported.error().localizedDescription().isEmpty());
    expectUnchanged(before, "missing file");
    EXPECT_FALSE(store().importProfiles(file("no-existe.json")));
}

TEST_F(ProfileBackup, ProfileFileIsAppendedWithFreshIdsAndNamesForBlankOnes)
{
    const State before = state();
    const QString clashing = JsonCoding::uuidText(before.profiles[1].id);
    const QByteArray text = QStringLiteral(R"([
        {"id": "%1", "name": "  \n ", "mappings": [{"buttonNumber": 0, "buttonLabel": "i", "action": "Copiar"}]},
        {"id": "%1", "name": "  con espacios  ", "mappings": []}])")
                                .arg(clashing)
                                .toUtf8();
    const TransferResult<BackupImportResult> imported = store().importBackup(writeJson("perfiles.json", text));
    ASSERT_TRUE(imported);
    EXPECT_EQ(imported->profileCount, 2);
    EXPECT_FALSE(imported->settings.has_value());
    const QList<TrackballProfile>& profiles = store().profiles();
    ASSERT_EQ(profiles.size(), 4);
    EXPECT_EQ(profiles.mid(0, 2), before.profiles);
    EXPECT_EQ(profiles[2].name, QStringLiteral("Imported Profile"));
    EXPECT_EQ(profiles[3].name, QStringLiteral("  con espacios  "));
    EXPECT_EQ(profiles[2].mappings[0].action, ButtonAction::leftClick);
    QSet<QUuid> ids;
    for (const TrackballProfile& p : profiles)
        ids.insert(p.id);
    EXPECT_EQ(ids.size(), 4);
    EXPECT_EQ(store().activeProfileID(), before.active);
    EXPECT_EQ(counter->profileWrites, 1);
    EXPECT_EQ(counter->activeWrites, 0);
    EXPECT_TRUE(log.contains(QStringLiteral("Perfiles importados desde JSON: 2")));

    const TransferResult<qint64> single = store().importProfiles(writeJson("uno.json", R"({"name": "solo", "mappings": []})"));
    ASSERT_TRUE(single);
    EXPECT_EQ(single.value(), 1);
    EXPECT_EQ(store().profiles().last().name, QStringLiteral("solo"));
    EXPECT_EQ(store().activeProfileID(), before.active);
}

// The fixture's active profile is the first one; here it is the second, and appending a
// profile file through either import leaves it active, in memory and stored.
TEST_F(ProfileBackup, ProfileFileLeavesAnActiveProfileThatIsNotTheFirst)
{
    const std::pair<const char*, std::function<bool(ProfileManager&, const QString&)>> imports[] = {
        {"importBackup", [](ProfileManager& s, const QString& path) { return s.importBackup(path).ok(); }},
        {"importProfiles", [](ProfileManager& s, const QString& path) { return s.importProfiles(path).ok(); }},
    };
    const QString path = writeJson("uno.json", R"({"name": "nuevo", "mappings": []})");
    for (const auto& [what, import] : imports) {
        const TrackballProfile games = store().profiles()[1];
        store().setActive(games);
        const std::optional<QString> storedActive = temp.defaults().string(ProfileManager::activeKey);
        ASSERT_TRUE(import(store(), path)) << what;
        EXPECT_EQ(store().activeProfileID(), games.id) << what;
        EXPECT_EQ(store().activeProfile().name, QStringLiteral("Juegos")) << what;
        EXPECT_EQ(temp.defaults().string(ProfileManager::activeKey), storedActive) << what;
    }
}

TEST_F(ProfileBackup, ProfileFileKeepsTheActiveProfileLeftByADeletionOfASharedId)
{
    // A stored list may hold two profiles with one id; deleting that id removes only the first,
    // so the store is never left without profiles or an active one.
    temp.defaults().set(ProfileManager::storageKey,
                        DefaultsValue(QStringLiteral(R"([{"id": "%1", "name": "a", "mappings": []}, {"id": "%1", "name": "b", "mappings": []}])")
                                          .arg(firstID)
                                          .toUtf8()));
    manager = std::make_unique<ProfileManager>(temp.defaults());
    store().deleteProfile(QUuid::fromString(firstID));
    ASSERT_EQ(store().profiles().size(), 1);
    EXPECT_EQ(store().activeProfile().name, QStringLiteral("b"));

    ASSERT_TRUE(store().importBackup(writeJson("uno.json", R"({"name": "nuevo", "mappings": []})")));
    ASSERT_EQ(store().profiles().size(), 2);
    EXPECT_EQ(store().activeProfileID(), store().profiles().first().id);
}

TEST_F(ProfileBackup, NonFiniteSettingFailsTheExportAndWritesNothing)
{
    const QString path = writeJson("anterior.json", "anterior");
    AppSettingsSnapshot settings = sampleSettings();
    settings.mouseSpeed = std::numeric_limits<double>::infinity();
    const ExportResult exported = store().exportBackup(path, settings);
    ASSERT_FALSE(exported);
    EXPECT_EQ(exported.error().source(), ProfileTransferFailure::Source::encoding);
    EXPECT_TRUE(exported.error().localizedDescription().contains(QStringLiteral("mouseSpeed")));
    EXPECT_EQ(readFile(path), QByteArray("anterior"));
    EXPECT_FALSE(log.contains(QStringLiteral("Backup exportado")));
}

TEST_F(ProfileBackup, ExportIntoAReadOnlyFolderFailsAndKeepsTheOldFile)
{
    QDir(files.path()).mkdir(QStringLiteral("solo-lectura"));
    const QString folder = files.path() + QStringLiteral("/solo-lectura");
    const QString path = folder + QStringLiteral("/copia.json");
    writeFile(path, "copia anterior");
    ExportResult exported = Done{};
    {
        ReadOnlyFolder readOnly(folder, files.path());
        exported = store().exportBackup(path, sampleSettings());
    }
    ASSERT_FALSE(exported);
    EXPECT_EQ(exported.error().source(), ProfileTransferFailure::Source::fileWrite);
    EXPECT_FALSE(exported.error().localizedDescription().isEmpty());
    EXPECT_EQ(readFile(path), QByteArray("copia anterior"));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("copia.json")});
    EXPECT_FALSE(log.contains(QStringLiteral("Backup exportado")));
}

TEST_F(ProfileBackup, ExportReplacesAnExistingFileWhole)
{
    const QString path = writeJson("copia.json", QByteArray(100000, 'x'));
    ASSERT_TRUE(store().exportBackup(path, std::nullopt));
    const JsonResult<QJsonValue> parsed = JsonCoding::parse(readFile(path));
    ASSERT_TRUE(parsed);
    const JsonResult<BackupPackage> package = BackupPackage::fromJson(parsed.value());
    ASSERT_TRUE(package);
    EXPECT_EQ(package->formatVersion, 1);
    EXPECT_EQ(package->profiles, store().profiles());
    EXPECT_FALSE(package->settings.has_value());
}

// A backup holds what the store holds: a new one is as private as the store. One the user
// already has keeps what the user gave it.
TEST_F(ProfileBackup, NewExportIsAsPrivateAsTheStoreAndAnExistingOneKeepsItsPermissions)
{
    const UsualUmask umask;
    ::chmod(QFile::encodeName(temp.filePath()).constData(), 0600);
    const QString fresh = file("nueva.json");
    ASSERT_TRUE(store().exportBackup(fresh, sampleSettings()));
    EXPECT_EQ(modeOf(fresh), 0600u);

    const QString existing = writeJson("compartida.json", "anterior");
    ::chmod(QFile::encodeName(existing).constData(), 0644);
    ASSERT_TRUE(store().exportBackup(existing, sampleSettings()));
    EXPECT_EQ(modeOf(existing), 0644u);
    EXPECT_NE(readFile(existing), QByteArray("anterior"));
}

TEST_F(ProfileBackup, ImportWhoseStoreWriteFailsFailsWithTheFileSystemsErrorAndChangesNothing)
{
    const QString backup = file("copia.json");
    ASSERT_TRUE(store().exportBackup(backup, sampleSettings()));
    store().createProfile(QStringLiteral("solo en esta sesión"));
    const QString profileFile = writeJson("perfil.json", R"({"name": "importado", "mappings": []})");
    const QString folder = temp.directory() + QStringLiteral("/quillmarsh");
    // The files to import stay readable to the ordinary user the read-only case runs as.
    ::chmod(QFile::encodeName(files.path()).constData(), 0755);

    std::optional<ReadOnlyFolder> readOnly;
    struct Case {
        const char* what;
        std::function<void()> breakFolder;
        std::function<void()> repairFolder;
    };
    const Case cases[] = {
        {"folder is a file",
         [&] {
             QDir(folder).removeRecursively();
             writeFile(folder, "no soy una carpeta");
         },
         [&] {
             QFile::remove(folder);
             QDir().mkpath(folder);
         }},
        {"read-only folder", [&] { readOnly.emplace(folder, temp.directory()); }, [&] { readOnly.reset(); }},
    };
    for (const Case& c : cases) {
        for (const QString& path : {backup, profileFile}) {
            const QList<TrackballProfile> profiles = store().profiles();
            const std::optional<QUuid> active = store().activeProfileID();
            QSignalSpy changed(&store(), &ProfileManager::profilesChanged);
            log.clear();
            c.breakFolder();
            const TransferResult<BackupImportResult> imported = store().importBackup(path);
            c.repairFolder();
            ASSERT_FALSE(imported) << c.what;
            EXPECT_EQ(imported.error().source(), ProfileTransferFailure::Source::fileWrite) << c.what;
            EXPECT_FALSE(imported.error().localizedDescription().isEmpty()) << c.what;
            EXPECT_EQ(store().profiles(), profiles) << c.what;
            EXPECT_EQ(store().activeProfileID(), active) << c.what;
            EXPECT_EQ(changed.count(), 0) << c.what;
            EXPECT_FALSE(log.contains(QStringLiteral("importado"))) << c.what;
        }
    }
}

// A restart at any moment of a backup import finds the list and the active id of one side of
// it: both old or both new, never the new active id over the old list.
TEST_F(ProfileBackup, BackupImportStoresTheListAndTheActiveIdInOneWrite)
{
    const QString path = file("copia.json");
    ASSERT_TRUE(store().exportBackup(path, std::nullopt));
    const TrackballProfile extra = store().createProfile(QStringLiteral("extra"));
    store().setActive(extra);
    const auto onDisk = [this] {
        UserDefaults restarted(temp.filePath());
        return std::make_pair(restarted.data(ProfileManager::storageKey), restarted.string(ProfileManager::activeKey));
    };
    const auto before = onDisk();
    std::vector<std::pair<std::optional<QByteArray>, std::optional<QString>>> seen;
    QObject::connect(&temp.defaults(), &UserDefaults::valueChanged, [&] { seen.push_back(onDisk()); });

    ASSERT_TRUE(store().importBackup(path));
    const auto after = onDisk();
    ASSERT_NE(after.first, before.first);
    ASSERT_NE(after.second, before.second);
    ASSERT_FALSE(seen.empty());
    for (const auto& state : seen)
        EXPECT_TRUE(state == before || state == after) << (state.second ? state.second->toStdString() : "-");
}

// Opening a FIFO waits for a writer and a device has no end; neither may stop the window.
TEST_F(ProfileBackup, SpecialFilesAreRefusedWithoutBlocking)
{
    const QString fifo = file("tuberia.json");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString link = file("enlace.json");
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), link));
    for (const QString& path : {fifo, QStringLiteral("/dev/zero"), link, files.path()}) {
        const State before = state();
        const TransferResult<BackupImportResult> imported = store().importBackup(path);
        ASSERT_FALSE(imported) << path.toStdString();
        EXPECT_EQ(imported.error().source(), ProfileTransferFailure::Source::fileRead) << path.toStdString();
        EXPECT_FALSE(imported.error().localizedDescription().isEmpty());
        expectUnchanged(before, "special file");
        EXPECT_FALSE(store().importProfiles(path)) << path.toStdString();
    }
}

TEST_F(ProfileBackup, ImportFilesOver16MiBAreRefused)
{
    const qint64 limit = 16 * 1024 * 1024;
    const QByteArray backup = R"({"formatVersion": 1, "profiles": [{"name": "grande", "mappings": []}]})";
    struct Case {
        qint64 size;
        bool accepted;
    };
    for (const Case& c : {Case{limit, true}, Case{limit + 1, false}}) {
        counter->reset();
        const State before = state();
        const QString path = writeJson("grande.json", backup + QByteArray(c.size - backup.size(), ' '));
        const TransferResult<BackupImportResult> imported = store().importBackup(path);
        ASSERT_EQ(imported.ok(), c.accepted) << c.size;
        if (c.accepted) {
            EXPECT_EQ(store().profiles().size(), 1);
            continue;
        }
        EXPECT_EQ(imported.error().source(), ProfileTransferFailure::Source::fileRead);
        EXPECT_TRUE(imported.error().localizedDescription().contains(QStringLiteral("16 MiB")))
            << imported.error().localizedDescription().toStdString();
        expectUnchanged(before, "too large");
    }
}

// In a shared sticky folder the kernel does not follow another user's link for a plain
// write; the export must not either, or it writes wherever the link's owner points it.
TEST_F(ProfileBackup, ExportDoesNotFollowAnotherUsersLinkInASharedStickyFolder)
{
    const QString shared = file("compartida");
    ASSERT_TRUE(QDir().mkpath(shared));
    ::chmod(QFile::encodeName(files.path()).constData(), 0755);
    ::chmod(QFile::encodeName(shared).constData(), 01777);
    const QString victim = file("victima.json");
    writeFile(victim, "mío");
    const QString link = shared + QStringLiteral("/copia.json");
    ASSERT_TRUE(QFile::link(victim, link));
    const uid_t stranger = ::geteuid() == 65534 ? 65533 : 65534;
    ASSERT_EQ(::lchown(QFile::encodeName(link).constData(), stranger, stranger), 0);

    const ExportResult exported = store().exportBackup(link, std::nullopt);
    ASSERT_FALSE(exported);
    EXPECT_EQ(exported.error().source(), ProfileTransferFailure::Source::fileWrite);
    EXPECT_FALSE(exported.error().localizedDescription().isEmpty());
    EXPECT_EQ(readFile(victim), QByteArray("mío"));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_FALSE(log.contains(QStringLiteral("Backup exportado")));
}


} // namespace
