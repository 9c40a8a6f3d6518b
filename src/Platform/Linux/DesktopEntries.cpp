#include "Platform/Linux/DesktopEntries.h"

#include <QFile>

namespace Platform::DesktopEntries {
namespace {

struct KeyFileFree {
    void operator()(GKeyFile* file) const { g_key_file_free(file); }
};
struct Free {
    void operator()(gpointer memory) const { g_free(memory); }
};
using Text = std::unique_ptr<gchar, Free>;

Text entryText(GKeyFile* file, const char* key)
{
    return Text(g_key_file_get_string(file, G_KEY_FILE_DESKTOP_GROUP, key, nullptr));
}

bool isInstalled(const char* program) { return Text(g_find_program_in_path(program)) != nullptr; }

// The program an Exec line starts, split as GIO splits it; empty when the line does not split.
QString execProgram(const char* exec)
{
    gchar** argv = nullptr;
    if (!g_shell_parse_argv(exec, nullptr, &argv, nullptr))
        return QString();
    const QString program = argv[0] ? QString::fromUtf8(argv[0]) : QString();
    g_strfreev(argv);
    return program;
}

QString missing(const QString& program)
{
    return QStringLiteral("su programa ") + program + QStringLiteral(" no está instalado");
}

} // namespace

Entry load(const QString& path)
{
    Entry entry(g_desktop_app_info_new_from_filename(QFile::encodeName(path).constData()));
    if (entry && g_desktop_app_info_get_is_hidden(entry.get()))
        return nullptr;
    return entry;
}

QString whyItDoesNotLoad(const QString& path)
{
    const std::unique_ptr<GKeyFile, KeyFileFree> file(g_key_file_new());
    GError* error = nullptr;
    if (!g_key_file_load_from_file(file.get(), QFile::encodeName(path).constData(), G_KEY_FILE_NONE, &error)) {
        const QString reason = QStringLiteral("no se pudo leer (") + QString::fromUtf8(error->message) + QLatin1Char(')');
        g_clear_error(&error);
        return reason;
    }
    if (g_key_file_get_boolean(file.get(), G_KEY_FILE_DESKTOP_GROUP, G_KEY_FILE_DESKTOP_KEY_HIDDEN, nullptr))
        return QStringLiteral("está marcada como oculta (Hidden=true)");
    // GIO drops an entry whose TryExec program, or the program its Exec line starts, is not
    // on the path.
    if (const Text tryExec = entryText(file.get(), G_KEY_FILE_DESKTOP_KEY_TRY_EXEC); tryExec && *tryExec) {
        if (!isInstalled(tryExec.get()))
            return missing(QString::fromUtf8(tryExec.get()));
    }
    if (const Text exec = entryText(file.get(), G_KEY_FILE_DESKTOP_KEY_EXEC); exec && *exec) {
        const QString program = execProgram(exec.get());
        if (!program.isEmpty() && !isInstalled(program.toUtf8().constData()))
            return missing(program);
    }
    return QStringLiteral("no se pudo leer como entrada de aplicación");
}

std::optional<QString> listedPath(const QString& id)
{
    if (id.isEmpty())
        return std::nullopt;
    // Cheap first: what no folder has, the listing does not have either. The listing loads
    // every entry there is.
    const QByteArray wanted = id.toUtf8();
    if (!Entry(g_desktop_app_info_new(wanted.constData())))
        return std::nullopt;
    // By its id GIO finds the first entry that loads, past a hidden one that does not; only
    // its listing leaves out an id that a folder before hides.
    std::optional<QString> found;
    GList* all = g_app_info_get_all();
    for (GList* item = all; item && !found; item = item->next) {
        if (!G_IS_DESKTOP_APP_INFO(item->data))
            continue;
        GDesktopAppInfo* entry = G_DESKTOP_APP_INFO(item->data);
        const char* listedId = g_app_info_get_id(G_APP_INFO(entry));
        const char* file = g_desktop_app_info_get_filename(entry);
        if (listedId && file && wanted == listedId)
            found = QFile::decodeName(file);
    }
    g_list_free_full(all, g_object_unref);
    return found;
}

} // namespace Platform::DesktopEntries
