#include "FailureNotices.h"

#include "Core/EventTap/EventMonitor.h"
#include "Core/Settings/Language.h"
#include "Platform/UserDefaults.h"

FailureNotices::FailureNotices(UserDefaults& defaults, EventMonitor& monitor, Settings& settings,
                               Platform::NotificationCenter& center, BackgroundNotification::BundleInfo bundle,
                               QObject* parent)
    : QObject(parent)
    , m_defaults(defaults)
    , m_settings(settings)
    , m_center(center)
    , m_bundle(std::move(bundle))
{
    connect(&defaults, &UserDefaults::writesFailing, this, &FailureNotices::announceFailingWrites);
    connect(&monitor, &EventMonitor::startRefusedChanged, this, [this](bool refused) {
        if (refused)
            announceStartRefused();
    });
    announceUnusableFile();
    // A store that could not even start writing has failed before anyone listened.
    if (!defaults.lastWriteSucceeded())
        announceFailingWrites();
}

void FailureNotices::announceUnusableFile()
{
    const std::optional<UserDefaults::UnusableFile>& file = m_defaults.unusableFile();
    if (!file)
        return;
    if (file->asidePath) {
        announce(QStringLiteral("set aside"),
                 QStringLiteral("Your settings file could not be read (%1), so Quillmarsh started with its defaults and "
                                "the profiles in it are not shown. The file was set aside as %2.")
                     .arg(file->reason, *file->asidePath),
                 QStringLiteral("No se pudo leer el archivo de ajustes (%1): Quillmarsh empezó con los valores por "
                                "defecto y no muestra sus perfiles. El archivo se apartó como %2.")
                     .arg(file->reason, *file->asidePath));
        return;
    }
    announce(QStringLiteral("kept unread"),
             QStringLiteral("Your settings file %1 could not be read (%2) nor set aside, so Quillmarsh started with its "
                            "defaults. It leaves the file as it is, and changes last only until it quits.")
                 .arg(file->path, file->reason),
             QStringLiteral("No se pudo leer ni apartar el archivo de ajustes %1 (%2): Quillmarsh empezó con los valores "
                            "por defecto. Deja el archivo como está, y los cambios duran solo hasta cerrarlo.")
                 .arg(file->path, file->reason));
}

void FailureNotices::announceFailingWrites()
{
    const std::optional<FileError>& error = m_defaults.lastWriteError();
    // A file that could be neither read nor moved was announced as such.
    if (!error || error->kind() == FileError::Kind::keptUnread)
        return;
    announce(QStringLiteral("write %1 %2").arg(error->code()).arg(error->path()),
             QStringLiteral("Settings and profiles could not be saved to %1 (%2). Changes last only until Quillmarsh "
                            "quits.")
                 .arg(m_defaults.filePath(), error->description()),
             QStringLiteral("No se pudieron guardar los ajustes ni los perfiles en %1 (%2). Los cambios duran solo hasta "
                            "cerrar Quillmarsh.")
                 .arg(m_defaults.filePath(), error->description()));
}

void FailureNotices::announceStartRefused()
{
    announce(QStringLiteral("start refused"),
             QStringLiteral("Quillmarsh cannot start: it has no access to mice and trackballs, so nothing is remapped. "
                            "Install the udev rule: Open settings or README \u2192 Input access."),
             QStringLiteral("Quillmarsh no puede activarse: no tiene acceso a los mouse y trackballs, as\u00ed que no "
                            "reasigna nada. Instala la regla udev: Abrir ajustes o README \u2192 Acceso a la entrada."));
}

void FailureNotices::announce(const QString& cause, const QString& english, const QString& spanish)
{
    if (!m_announced.insert(cause).second)
        return;
    BackgroundNotification::post(m_center, BackgroundNotification::title(m_bundle),
                                 Language::cardIsEnglish(m_settings) ? english : spanish);
}
