// What the Smart Button tab's buttons do: the three ways of adding applications, the shortcut
// item, the custom icon and the removal. The pickers run over the window and answer later;
// the profile is read when they answer, never before they open.
#include "UI/FeatureTabs/SmartButtonTab.h"

#include "Core/Profiles/ProfileManager.h"
#include "Core/SmartButton/SmartButtonItemEdits.h"
#include "Platform/FilePresenter.h"
#include "Platform/Workspace.h"
#include "UI/SettingsView/SettingsView.h"

#include <QDir>
#include <QImageReader>
#include <QPointer>
#include <QStandardPaths>

namespace {

using SmartButtonItemEdits::WebAppsOutcome;

// Every image format this build reads, as one picker filter.
QStringList imageNameFilters()
{
    QStringList patterns;
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(format);
    return {patterns.join(QLatin1Char(' '))};
}

} // namespace

void SmartButtonTab::editItems(ProfileManager& profiles, const std::function<bool(QList<SmartButtonApp>&)>& edit)
{
    TrackballProfile profile = profiles.activeProfile();
    if (edit(profile.smartButton.apps))
        profiles.replaceProfile(profile);
}

QString SmartButtonTab::webAppsFolder()
{
    // The browser writes its web apps' entries among the user's own.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
    return Platform::Workspace::fileExists(folder) ? folder : QDir::homePath();
}

QString SmartButtonTab::systemApplicationsFolder() { return QStringLiteral("/usr/share/applications"); }

void SmartButtonTab::bringWindowToFront()
{
    QWidget* top = window();
    top->raise();
    top->activateWindow();
}

void SmartButtonTab::findChromeWebApps()
{
    Platform::FileRequest request;
    request.kind = Platform::FileRequest::Kind::openFiles;
    request.directory = webAppsFolder();
    request.nameFilters = {QStringLiteral("chrome-*.desktop")};
    request.prompt = m_view.state().text(QStringLiteral("Add selected"), QStringLiteral("Añadir seleccionadas"));
    bringWindowToFront();
    QPointer<SmartButtonTab> self(this);
    m_view.services().files.presentFiles(request, this, [self](std::optional<QStringList> paths) {
        if (!self || !paths)
            return;
        SettingsView& view = self->m_view;
        WebAppsOutcome outcome{WebAppsOutcome::Kind::noneAdded};
        editItems(view.services().profiles, [&](QList<SmartButtonApp>& apps) {
            outcome = SmartButtonItemEdits::addWebApps(apps, *paths);
            return outcome.kind == WebAppsOutcome::Kind::added;
        });
        SettingsViewState& state = view.state();
        switch (outcome.kind) {
        case WebAppsOutcome::Kind::added: {
            const QString n = QString::asprintf("%lld", static_cast<long long>(outcome.added));
            state.setSmartButtonWebAppsStatus(state.text(QStringLiteral("Added ") + n + QStringLiteral(" Chrome web app(s)."),
                                                         QStringLiteral("Se añadieron ") + n +
                                                             QStringLiteral(" web app(s) de Chrome.")));
            break;
        }
        case WebAppsOutcome::Kind::noneAdded:
            state.setSmartButtonWebAppsStatus(
                state.text(QStringLiteral("No new app was added."), QStringLiteral("No se añadió ninguna app nueva.")));
            break;
        case WebAppsOutcome::Kind::menuFull:
            state.setSmartButtonWebAppsStatus(
                state.text(QStringLiteral("The menu already has 8 shortcuts."), QStringLiteral("El menú ya tiene 8 accesos.")));
            break;
        }
    });
}

void SmartButtonTab::addBasicSmartButtonApps()
{
    // Written back also when nothing was added.
    editItems(m_view.services().profiles, [](QList<SmartButtonApp>& apps) {
        SmartButtonItemEdits::addBasicApps(apps, &Platform::Workspace::desktopEntryPath);
        return true;
    });
}

void SmartButtonTab::addSmartButtonShortcut()
{
    editItems(m_view.services().profiles, &SmartButtonItemEdits::addShortcut);
}

void SmartButtonTab::chooseSmartButtonApp()
{
    Platform::FileRequest request;
    request.kind = Platform::FileRequest::Kind::openFile;
    request.directory = systemApplicationsFolder();
    request.nameFilters = {QStringLiteral("*.desktop")};
    request.prompt = m_view.state().text(QStringLiteral("Add"), QStringLiteral("Añadir"));
    bringWindowToFront();
    QPointer<SmartButtonTab> self(this);
    m_view.services().files.present(request, this, [self](std::optional<QString> path) {
        if (!self || !path || path->isEmpty())
            return;
        editItems(self->m_view.services().profiles,
                  [&path](QList<SmartButtonApp>& apps) { return SmartButtonItemEdits::addChosenApp(apps, *path); });
    });
}

void SmartButtonTab::chooseSmartButtonIcon(const QUuid& itemID)
{
    Platform::FileRequest request;
    request.kind = Platform::FileRequest::Kind::openFile;
    request.nameFilters = imageNameFilters();
    QPointer<SmartButtonTab> self(this);
    m_view.services().files.present(request, this, [self, itemID](std::optional<QString> path) {
        if (!self || !path || path->isEmpty())
            return;
        // Only the path is kept; the image stays where it is.
        editItems(self->m_view.services().profiles, [&](QList<SmartButtonApp>& apps) {
            return SmartButtonItemEdits::setIconPath(apps, itemID, *path);
        });
    });
}

void SmartButtonTab::removeSmartButtonApp(const QUuid& itemID)
{
    editItems(m_view.services().profiles, [&itemID](QList<SmartButtonApp>& apps) {
        SmartButtonItemEdits::removeItem(apps, itemID);
        return true;
    });
}
