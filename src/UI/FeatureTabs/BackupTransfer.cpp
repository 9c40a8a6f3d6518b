#include "UI/FeatureTabs/BackupTransfer.h"

#include "Core/Profiles/ProfileManager.h"
#include "Platform/FilePresenter.h"
#include "UI/FeatureTabs/BackupFileName.h"
#include "UI/FeatureTabs/SettingsSnapshot.h"
#include "UI/SettingsView/SettingsView.h"

namespace {

const QStringList jsonFilter{QStringLiteral("JSON (*.json)")};

} // namespace

void exportActiveProfileBackup(SettingsView& view)
{
    Platform::FileRequest request;
    request.kind = Platform::FileRequest::Kind::saveFile;
    // The active profile only names the file; every profile goes into it.
    request.suggestedName = suggestedExportName(view.services().profiles.activeProfile().name);
    request.nameFilters = jsonFilter;
    request.defaultSuffix = QStringLiteral("json");
    // A picker whose view is gone never completes, so the view is still there here.
    view.services().files.present(request, &view, [&view](std::optional<QString> path) {
        if (path)
            exportBackupTo(view.state(), *path);
    });
}

void importProfilesBackup(SettingsView& view)
{
    Platform::FileRequest request;
    request.kind = Platform::FileRequest::Kind::openFile;
    request.nameFilters = jsonFilter;
    view.services().files.present(request, &view, [&view](std::optional<QString> path) {
        if (path)
            importBackupFrom(view.state(), *path);
    });
}

void exportBackupTo(SettingsViewState& state, const QString& filePath)
{
    const ExportResult written = state.services().profiles.exportBackup(filePath, buildSettingsSnapshot(state));
    if (!written) {
        state.showProfilesTransferResult(state.text(QStringLiteral("Export failed"), QStringLiteral("Error al exportar")),
                                         written.error().localizedDescription());
        return;
    }
    state.showProfilesTransferResult(
        state.text(QStringLiteral("Export created"), QStringLiteral("Exportación creada")),
        state.text(QStringLiteral("Configuration exported successfully to JSON."),
                   QStringLiteral("Configuración exportada correctamente a JSON.")));
}

void importBackupFrom(SettingsViewState& state, const QString& filePath)
{
    // The store decodes the whole file, settings included, before it changes anything.
    const TransferResult<BackupImportResult> imported = state.services().profiles.importBackup(filePath);
    if (!imported) {
        state.showProfilesTransferResult(state.text(QStringLiteral("Load failed"), QStringLiteral("Error al cargar")),
                                         imported.error().localizedDescription());
        return;
    }
    if (imported->settings)
        applySettingsSnapshot(state, *imported->settings);
    // Chosen only now, so the texts follow an imported language. A file without settings
    // gets the same words.
    const QString count = QString::number(imported->profileCount);
    state.showProfilesTransferResult(
        state.text(QStringLiteral("Profiles loaded"), QStringLiteral("Perfiles cargados")),
        state.text(QStringLiteral("Loaded export with ") + count + QStringLiteral(" profiles and settings."),
                   QStringLiteral("Se cargó la exportación con ") + count + QStringLiteral(" perfiles y configuración.")));
}
