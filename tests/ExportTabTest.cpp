#include "Core/EventTap/EventMonitor.h"
#include "Core/Profiles/BackupPackage.h"
#include "Core/Settings/Settings.h"
#include "Platform/Simulated/SimulatedPlatform.h"
#include "UI/Controls/GlassGroupBox.h"
#include "UI/Controls/GlassLook.h"
#include "UI/FeatureTabs/ExportTab.h"

#include "support/ProfileTestSupport.h"
#include "support/SettingsViewFixture.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <optional>

namespace {

using Tab = SettingsView::Tab;
using Platform::SimulatedAlerts::answer;
using Platform::SimulatedAlerts::waiting;

// A full backup's settings: Fn lock notices on, the pointer at 1.5, in the language given.
QByteArray settingsObject(const char* language = "English", const char* mouseSpeed = "1.5")
{
    return QByteArray(R"({"notifyLowBattery": true, "notifyCapsLock": true, "notifyFCLock": true,
        "notifyMicMuteUnmute": true, "privacyStoreLocalOnly": true, "privacyShareUsageData": false,
        "generalThemeRawValue": "System", "generalLanguageRawValue": ")")
           + language + R"(", "scrollSpeedVertical": 1, "horizontalScrollEnabled": false,
        "scrollSpeedHorizontal": 1, "swapScrollDirection": false, "mouseSpeed": )" + mouseSpeed + R"(,
        "advancedMouseSpeedEnabled": true, "mouseAcceleration": 0.6, "debugMode": false,
        "launchAtLoginEnabled": false})";
}

QByteArray backup(const QByteArray& profiles, const QByteArray& settingsMember)
{
    return R"({"formatVersion": 1, "profiles": )" + profiles + settingsMember + "}";
}

const QByteArray homeAndOffice = R"([{"name": "Casa", "mappings": []}, {"name": "Oficina", "mappings": []}])";

class ExportTabTest : public SettingsViewFixture {
protected:
    ExportTabTest()
    {
        // Two profiles of the user's, "Trabajo" active.
        profiles.createProfile(QStringLiteral("Trabajo"));
    }

    SettingsView& openExportTab()
    {
        SettingsView& view = makeView();
        view.show();
        view.state().setSelectedTab(Tab::backup);
        turn();
        return view;
    }

    static void click(const SettingsView& view, const char* button)
    {
        auto* found = find<QPushButton>(view, QString::fromLatin1(button));
        ASSERT_NE(found, nullptr) << button;
        QTest::mouseClick(found, Qt::LeftButton);
    }

    QString writeFixture(const char* name, const QByteArray& bytes)
    {
        const QString path = folder.filePath(QString::fromLatin1(name));
        writeFile(path, bytes);
        return path;
    }

    // Picks the file in the waiting picker, which must belong to `view`.
    static void pick(const SettingsView& view, const std::optional<QString>& path)
    {
        const auto pickers = Platform::SimulatedFiles::waiting();
        ASSERT_EQ(pickers.size(), 1u);
        EXPECT_EQ(pickers[0].parent, &view);
        ASSERT_TRUE(Platform::SimulatedFiles::answer(path));
    }

    // The one alert shown, answered.
    static Platform::Alert takeAlert()
    {
        const auto alerts = waiting();
        if (alerts.size() != 1u) {
            ADD_FAILURE() << alerts.size() << " alerts waiting";
            return {};
        }
        const Platform::Alert alert = alerts[0].alert;
        EXPECT_TRUE(answer(QStringLiteral("OK")));
        return alert;
    }

    QStringList profileNames() const
    {
        QStringList names;
        for (const TrackballProfile& profile : profiles.profiles())
            names << profile.name;
        return names;
    }

    QTemporaryDir folder;
};

// --- The page ---------------------------------------------------------------------------------------

TEST_F(ExportTabTest, OneBoxWithBothButtonsAndTheHintFollowsTheLanguageInPlace)
{
    SettingsView& view = openExportTab();
    auto* box = find<UI::GlassGroupBox>(view, QStringLiteral("exportProfilesBox"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(view.currentPage()->findChildren<UI::GlassGroupBox*>().size(), 1);
    EXPECT_EQ(box->symbolName(), QStringLiteral("square.and.arrow.up"));
    auto* exportButton = find<QPushButton>(view, QStringLiteral("exportActiveProfile"));
    auto* importButton = find<QPushButton>(view, QStringLiteral("importProfiles"));
    auto* hint = find<QLabel>(view, QStringLiteral("exportHint"));
    ASSERT_TRUE(exportButton && importButton && hint);
    EXPECT_TRUE(exportButton->isEnabled());
    EXPECT_TRUE(importButton->isEnabled());
    EXPECT_LT(exportButton->x(), importButton->x()) << "export first, side by side";
    EXPECT_EQ(hint->textFormat(), Qt::PlainText);
    EXPECT_GE(box->width(), view.currentPage()->width() - 1) << "the box spans the column";

    struct Texts {
        SettingsView::AppLanguage language;
        const char* title;
        const char* exportText;
        const char* importText;
        const char* hint;
    };
    const Texts rows[] = {
        {SettingsView::AppLanguage::spanish, "Exportar perfiles", "Exportar perfil activo", "Importar perfiles JSON",
         "Exporta el perfil activo a JSON o importa uno o varios perfiles desde un archivo JSON."},
        {SettingsView::AppLanguage::english, "Export profiles", "Export active profile", "Import JSON profiles",
         "Export the active profile to JSON or import one or multiple profiles from a JSON file."},
    };
    for (const Texts& row : rows) {
        SCOPED_TRACE(row.title);
        view.state().setSelectedLanguage(row.language);
        EXPECT_EQ(box->title(), QString::fromUtf8(row.title));
        EXPECT_EQ(exportButton->text(), QString::fromUtf8(row.exportText));
        EXPECT_EQ(importButton->text(), QString::fromUtf8(row.importText));
        EXPECT_EQ(hint->text(), QString::fromUtf8(row.hint));
        EXPECT_EQ(find<QPushButton>(view, QStringLiteral("exportActiveProfile")), exportButton) << "not rebuilt";
    }
}

// --- Export -----------------------------------------------------------------------------------------

TEST_F(ExportTabTest, ExportProposesTheActiveProfilesNameAndWritesEveryProfileWithTheLiveSettings)
{
    profiles.rename(*profiles.activeProfileID(), QStringLiteral("Mi perfil: Trabajo/Casa"));
    // Moved but not saved in the footer.
    monitor.setMouseSpeed(1.7, false);
    SettingsView& view = openExportTab();
    click(view, "exportActiveProfile");

    const auto pickers = Platform::SimulatedFiles::waiting();
    ASSERT_EQ(pickers.size(), 1u);
    const Platform::FileRequest& request = pickers[0].request;
    EXPECT_EQ(request.kind, Platform::FileRequest::Kind::saveFile);
    EXPECT_EQ(request.suggestedName, QStringLiteral("quillmarsh_export_Mi_perfil__Trabajo_Casa.json"));
    EXPECT_EQ(request.nameFilters, QStringList{QStringLiteral("JSON (*.json)")});
    EXPECT_EQ(request.defaultSuffix, QStringLiteral("json"));
    EXPECT_TRUE(request.title.isEmpty());
    EXPECT_TRUE(waiting().empty()) << "nothing is said before the file is chosen";

    // A name typed without the suffix gets it.
    pick(view, folder.filePath(QStringLiteral("copia")));
    const Platform::Alert alert = takeAlert();
    EXPECT_EQ(alert.title, QStringLiteral("Export created"));
    EXPECT_EQ(alert.message, QStringLiteral("Configuration exported successfully to JSON."));

    const JsonResult<BackupPackage> written = BackupPackage::fromJson(json(readFile(folder.filePath(QStringLiteral("copia.json")))));
    ASSERT_TRUE(written);
    EXPECT_EQ(written->profiles.size(), profiles.profiles().size());
    EXPECT_EQ(written->activeProfileID, profiles.activeProfileID());
    ASSERT_TRUE(written->settings);
    EXPECT_DOUBLE_EQ(written->settings->mouseSpeed, 1.7) << "the live speed, not the stored one";
}

TEST_F(ExportTabTest, ACancelledPickerChangesNothingAndSaysNothing)
{
    for (const char* button : {"exportActiveProfile", "importProfiles"}) {
        SCOPED_TRACE(button);
        SettingsView& view = openExportTab();
        const QList<TrackballProfile> before = profiles.profiles();
        click(view, button);
        pick(view, std::nullopt);
        turn();
        EXPECT_TRUE(waiting().empty());
        EXPECT_FALSE(view.state().showProfilesTransferAlert());
        EXPECT_EQ(profiles.profiles(), before);
        EXPECT_TRUE(folder.isValid());
        EXPECT_TRUE(QDir(folder.path()).isEmpty());
    }
}

TEST_F(ExportTabTest, TheResultTextsAreChosenInTheWindowsLanguageWhenTheActionEnds)
{
    struct Row {
        const char* name;
        SettingsView::AppLanguage language;
        const char* button;
        // The file picked, in the temporary folder.
        const char* file;
        const char* title;
        // None: the file system's own description.
        std::optional<const char*> message;
    };
    const QByteArray oneProfile = R"({"name": "Casa", "mappings": []})";
    const Row rows[] = {
        {"export, English", SettingsView::AppLanguage::english, "exportActiveProfile", "a.json", "Export created",
         "Configuration exported successfully to JSON."},
        {"export, Spanish", SettingsView::AppLanguage::spanish, "exportActiveProfile", "b.json", "Exportación creada",
         "Configuración exportada correctamente a JSON."},
        {"export under a file, English", SettingsView::AppLanguage::english, "exportActiveProfile",
         "blocker/c.json", "Export failed", std::nullopt},
        {"export under a file, Spanish", SettingsView::AppLanguage::spanish, "exportActiveProfile",
         "blocker/c.json", "Error al exportar", std::nullopt},
        {"import, English", SettingsView::AppLanguage::english, "importProfiles", "one.json", "Profiles loaded",
         "Loaded export with 1 profiles and settings."},
        {"import, Spanish", SettingsView::AppLanguage::spanish, "importProfiles", "one.json", "Perfiles cargados",
         "Se cargó la exportación con 1 perfiles y configuración."},
        {"import of a missing file, English", SettingsView::AppLanguage::english, "importProfiles", "missing.json",
         "Load failed", std::nullopt},
        {"import of a missing file, Spanish", SettingsView::AppLanguage::spanish, "importProfiles", "missing.json",
         "Error al cargar", std::nullopt},
    };
    writeFixture("one.json", oneProfile);
    // A file where the folder of the export would have to be.
    writeFixture("blocker", "x");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SettingsView& view = openExportTab();
        view.state().setSelectedLanguage(row.language);
        click(view, row.button);
        pick(view, folder.filePath(QString::fromLatin1(row.file)));
        const Platform::Alert alert = takeAlert();
        EXPECT_EQ(alert.title, QString::fromUtf8(row.title));
        if (row.message) {
            EXPECT_EQ(alert.message, QString::fromUtf8(*row.message));
        } else {
            EXPECT_FALSE(alert.message.isEmpty());
            EXPECT_NE(alert.message, errorDescription(ProfileTransferError::invalidJSON));
        }
        ASSERT_EQ(alert.buttons.size(), 1u);
        EXPECT_EQ(alert.buttons[0].text, QStringLiteral("OK"));
        EXPECT_FALSE(view.state().showProfilesTransferAlert()) << "OK closes it";
    }
}

// --- Import: what kind of file, and what changes ------------------------------------------------------

struct ImportRow {
    const char* name;
    // None: no file at all.
    std::optional<QByteArray> file;
    const char* title;
    // None: the file system's own description.
    std::optional<QString> message;
    // The profiles afterwards; none: as before.
    std::optional<QStringList> profilesAfter;
    bool settingsApplied;
};

void PrintTo(const ImportRow& row, std::ostream* out) { *out << row.name; }

const QString invalid = QStringLiteral("El archivo JSON no tiene un formato de perfil válido.");
const QString empty = QStringLiteral("No hay perfiles para importar.");
const QString loaded1 = QStringLiteral("Loaded export with 1 profiles and settings.");
const QString loaded2 = QStringLiteral("Loaded export with 2 profiles and settings.");

const ImportRow importRows[] = {
    {"a full backup", backup(homeAndOffice, ", \"settings\": " + settingsObject()), "Profiles loaded", loaded2,
     QStringList{"Casa", "Oficina"}, true},
    {"a backup without settings", backup(homeAndOffice, ""), "Profiles loaded", loaded2, QStringList{"Casa", "Oficina"}, false},
    {"a backup with null settings", backup(R"([{"name": "Casa", "mappings": []}])", R"(, "settings": null)"),
     "Profiles loaded", loaded1, QStringList{"Casa"}, false},
    {"a backup of no profiles keeps the default one", backup("[]", ", \"settings\": " + settingsObject()),
     "Profiles loaded", loaded1, QStringList{"Default"}, true},
    {"settings lacking a field", backup(homeAndOffice, ", \"settings\": " + settingsObject().replace(R"("debugMode": false,)", "")),
     "Load failed", invalid, std::nullopt, false},
    {"settings with a text where a number belongs", backup(homeAndOffice, ", \"settings\": " + settingsObject("English", "\"1.5\"")),
     "Load failed", invalid, std::nullopt, false},
    {"settings with a null field", backup(homeAndOffice, ", \"settings\": " + settingsObject().replace(R"("debugMode": false)", R"("debugMode": null)")),
     "Load failed", invalid, std::nullopt, false},
    {"settings with a number where a switch belongs", backup(homeAndOffice, ", \"settings\": " + settingsObject().replace(R"("notifyFCLock": true)", R"("notifyFCLock": 1)")),
     "Load failed", invalid, std::nullopt, false},
    {"settings that are no object", backup(homeAndOffice, R"(, "settings": [])"), "Load failed", invalid, std::nullopt, false},
    {"good settings beside a bad profile",
     backup(R"([{"name": "a", "mappings": [{"buttonNumber": 2, "buttonLabel": "m", "action": "Volar"}]}])",
            ", \"settings\": " + settingsObject()),
     "Load failed", invalid, std::nullopt, false},
    {"a backup without a format version", R"({"profiles": [{"name": "Casa", "mappings": []}]})", "Load failed", invalid,
     std::nullopt, false},
    {"one profile is added", QByteArray(R"({"name": "Casa", "mappings": []})"), "Profiles loaded", loaded1,
     QStringList{"Default", "Trabajo", "Casa"}, false},
    {"a list of profiles is added", homeAndOffice, "Profiles loaded", loaded2,
     QStringList{"Default", "Trabajo", "Casa", "Oficina"}, false},
    {"an empty list", QByteArray("[]"), "Load failed", empty, std::nullopt, false},
    {"not JSON", QByteArray("{\"formatVersion\": 1,"), "Load failed", invalid, std::nullopt, false},
    {"a JSON number", QByteArray("42"), "Load failed", invalid, std::nullopt, false},
    {"no file", std::nullopt, "Load failed", std::nullopt, std::nullopt, false},
};

class ExportTabImport : public ExportTabTest, public ::testing::WithParamInterface<ImportRow> {};

TEST_P(ExportTabImport, TheFileDecidesBetweenReplacingAddingAndFailingWithNothingChanged)
{
    const ImportRow& row = GetParam();
    const QString path = row.file ? writeFixture("import.json", *row.file) : folder.filePath(QStringLiteral("none.json"));
    const QList<TrackballProfile> before = profiles.profiles();
    const std::optional<QUuid> activeBefore = profiles.activeProfileID();

    SettingsView& view = openExportTab();
    click(view, "importProfiles");
    EXPECT_EQ(Platform::SimulatedFiles::waiting().at(0).request.kind, Platform::FileRequest::Kind::openFile);
    EXPECT_EQ(Platform::SimulatedFiles::waiting().at(0).request.nameFilters, QStringList{QStringLiteral("JSON (*.json)")});
    QSet<QString> written;
    const QMetaObject::Connection spy = QObject::connect(&temp.defaults(), &UserDefaults::valueChanged,
                                                         [&written](const QString& key) { written.insert(key); });
    pick(view, path);
    QObject::disconnect(spy);

    const Platform::Alert alert = takeAlert();
    EXPECT_EQ(alert.title, QString::fromLatin1(row.title));
    if (row.message) {
        EXPECT_EQ(alert.message, *row.message);
    } else {
        EXPECT_FALSE(alert.message.isEmpty());
    }

    if (row.profilesAfter) {
        EXPECT_EQ(profileNames(), *row.profilesAfter);
    } else {
        EXPECT_EQ(profiles.profiles(), before);
        EXPECT_EQ(profiles.activeProfileID(), activeBefore);
    }
    // A failure writes nothing at all; a file without settings writes the profiles only.
    const bool profileKeysOnly = std::all_of(written.begin(), written.end(), [](const QString& key) {
        return key == ProfileManager::storageKey || key == ProfileManager::activeKey;
    });
    if (!row.profilesAfter)
        EXPECT_TRUE(written.isEmpty());
    else if (!row.settingsApplied)
        EXPECT_TRUE(profileKeysOnly && written.contains(ProfileManager::storageKey));
    else
        EXPECT_TRUE(written.contains(SettingsTable::storedName(SettingKey::trackballMouseSpeed)));
    EXPECT_EQ(monitor.mouseSpeed(), row.settingsApplied ? 1.5 : 1.0);
    EXPECT_EQ(temp.settings().boolValue(SettingKey::notifyFCLock), row.settingsApplied);
    EXPECT_EQ(view.state().savedMouseSpeedValue(), row.settingsApplied ? 1.5 : 1.0);
}

INSTANTIATE_TEST_SUITE_P(Files, ExportTabImport, ::testing::ValuesIn(importRows));

TEST_F(ExportTabTest, AnImportedLanguageChoosesTheTextsOfItsOwnResult)
{
    writeFixture("es.json", backup(homeAndOffice, ", \"settings\": " + settingsObject("Español")));
    SettingsView& view = openExportTab();
    ASSERT_TRUE(view.state().isEnglish());
    click(view, "importProfiles");
    pick(view, folder.filePath(QStringLiteral("es.json")));
    const Platform::Alert alert = takeAlert();
    EXPECT_EQ(alert.title, QStringLiteral("Perfiles cargados"));
    EXPECT_EQ(alert.message, QStringLiteral("Se cargó la exportación con 2 perfiles y configuración."));
    EXPECT_EQ(find<QPushButton>(view, QStringLiteral("exportActiveProfile"))->text(), QStringLiteral("Exportar perfil activo"));
}

TEST_F(ExportTabTest, AnImportedDebugModeBringsTheDebugTabIntoTheSidebar)
{
    writeFixture("debug.json", backup(homeAndOffice, ", \"settings\": " + settingsObject().replace(R"("debugMode": false)", R"("debugMode": true)")));
    SettingsView& view = openExportTab();
    ASSERT_FALSE(sidebarRowNames(view).contains(QStringLiteral("sidebarRow.debug")));
    click(view, "importProfiles");
    pick(view, folder.filePath(QStringLiteral("debug.json")));
    takeAlert();
    EXPECT_TRUE(monitor.debugMode());
    EXPECT_TRUE(sidebarRowNames(view).contains(QStringLiteral("sidebarRow.debug")));
    EXPECT_EQ(view.state().selectedTab(), Tab::backup);
}

TEST_F(ExportTabTest, AnExportedFileImportsBackToTheSameProfilesAndSettings)
{
    monitor.setScrollSpeedVertical(2.25, true);
    temp.settings().set(SettingKey::notifyFCLock, true);
    const QList<TrackballProfile> exported = profiles.profiles();
    const std::optional<QUuid> active = profiles.activeProfileID();
    SettingsView& view = openExportTab();
    click(view, "exportActiveProfile");
    pick(view, folder.filePath(QStringLiteral("ida.json")));
    takeAlert();

    profiles.createProfile(QStringLiteral("Después"));
    monitor.setScrollSpeedVertical(0.5, true);
    temp.settings().set(SettingKey::notifyFCLock, false);
    click(view, "importProfiles");
    pick(view, folder.filePath(QStringLiteral("ida.json")));
    EXPECT_EQ(takeAlert().message, QStringLiteral("Loaded export with 2 profiles and settings."));
    EXPECT_EQ(profiles.profiles(), exported);
    EXPECT_EQ(profiles.activeProfileID(), active);
    EXPECT_DOUBLE_EQ(monitor.scrollSpeedVertical(), 2.25);
    EXPECT_TRUE(temp.settings().boolValue(SettingKey::notifyFCLock));
}

// --- Two windows ---------------------------------------------------------------------------------------

TEST_F(ExportTabTest, AnImportInOneWindowUpdatesTheOtherAndStartsNoRevertThere)
{
    SettingsView& menuWindow = openExportTab();
    SettingsView& editor = openExportTab();
    auto* editorButton = find<QPushButton>(editor, QStringLiteral("exportActiveProfile"));
    auto* editorBox = find<UI::GlassGroupBox>(editor, QStringLiteral("exportProfilesBox"));
    ASSERT_TRUE(editorButton && editorBox);
    ASSERT_TRUE(editor.glassLook().isLight());
    writeFixture("full.json", backup(homeAndOffice, ", \"settings\": "
                                                        + settingsObject("Español")
                                                              .replace(R"("System")", R"("Dark")")
                                                              .replace(R"("debugMode": false)", R"("debugMode": true)")));

    click(menuWindow, "importProfiles");
    pick(menuWindow, folder.filePath(QStringLiteral("full.json")));
    const auto alerts = waiting();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].parent, &menuWindow) << "the result is told where the import ran";
    ASSERT_TRUE(answer(QStringLiteral("OK")));

    // The other window's controls follow at once, in place.
    EXPECT_EQ(find<QPushButton>(editor, QStringLiteral("exportActiveProfile")), editorButton);
    EXPECT_EQ(editorButton->text(), QStringLiteral("Exportar perfil activo"));
    EXPECT_EQ(editorBox->title(), QStringLiteral("Exportar perfiles"));
    EXPECT_FALSE(editor.glassLook().isLight());
    EXPECT_FALSE(editorBox->isLight());
    EXPECT_TRUE(sidebarRowNames(editor).contains(QStringLiteral("sidebarRow.debug")));

    // The speed is confirmed where the import ran; the other window neither confirms it nor
    // schedules a revert of it.
    EXPECT_DOUBLE_EQ(menuWindow.state().savedMouseSpeedValue(), 1.5);
    EXPECT_DOUBLE_EQ(editor.state().savedMouseSpeedValue(), 1.0);
    EXPECT_FALSE(menuWindow.state().hasPendingMouseSpeedRevert());
    EXPECT_FALSE(editor.state().hasPendingMouseSpeedRevert());
    clock.advance(10.0);
    EXPECT_DOUBLE_EQ(monitor.mouseSpeed(), 1.5);
}

} // namespace
