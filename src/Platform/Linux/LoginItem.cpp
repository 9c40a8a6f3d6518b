#include "Platform/LoginItem.h"

#include "Utilities/AtomicFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <map>

namespace Platform {

namespace {

// The keys of the [Desktop Entry] group, values still in their escaped form.
std::optional<std::map<QString, QString>> readDesktopEntry(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    std::map<QString, QString> keys;
    bool inEntryGroup = false;
    bool sawEntryGroup = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            inEntryGroup = line == QLatin1String("[Desktop Entry]");
            sawEntryGroup = sawEntryGroup || inEntryGroup;
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (!inEntryGroup || equals <= 0)
            continue;
        keys.emplace(line.left(equals).trimmed(), line.mid(equals + 1).trimmed());
    }
    if (!sawEntryGroup)
        return std::nullopt;
    return keys;
}

QString unescapeString(const QString& value)
{
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c != QLatin1Char('\\') || i + 1 == value.size()) {
            out.append(c);
            continue;
        }
        const QChar next = value.at(++i);
        switch (next.unicode()) {
        case 's': out.append(QLatin1Char(' ')); break;
        case 'n': out.append(QLatin1Char('\n')); break;
        case 't': out.append(QLatin1Char('\t')); break;
        case 'r': out.append(QLatin1Char('\r')); break;
        case '\\': out.append(QLatin1Char('\\')); break;
        default: out.append(c).append(next); break;
        }
    }
    return out;
}

QString escapeString(const QString& value)
{
    QString out;
    out.reserve(value.size() + 8);
    for (const QChar c : value) {
        switch (c.unicode()) {
        case '\\': out.append(QLatin1String("\\\\")); break;
        case '\n': out.append(QLatin1String("\\n")); break;
        case '\t': out.append(QLatin1String("\\t")); break;
        case '\r': out.append(QLatin1String("\\r")); break;
        default: out.append(c); break;
        }
    }
    return out;
}

bool isFalse(const std::map<QString, QString>& keys, const QString& key)
{
    auto it = keys.find(key);
    return it != keys.end() && it->second == QLatin1String("false");
}

bool isTrue(const std::map<QString, QString>& keys, const QString& key)
{
    auto it = keys.find(key);
    return it != keys.end() && it->second == QLatin1String("true");
}

bool programExists(const QString& program)
{
    if (program.isEmpty())
        return false;
    if (!QDir::isAbsolutePath(program))
        return !QStandardPaths::findExecutable(program).isEmpty();
    const QFileInfo info(program);
    return info.isFile() && info.isExecutable();
}

// Launchers start some programs only through this one, as an argument (see execValue).
constexpr QLatin1String envProgram("/usr/bin/env");

// Whether `program` has to go through env: launchers look for a first argument with `%` under
// its escaped name, and systemd takes no quote or control character in a program's name.
bool needsEnv(const QString& program)
{
    return std::any_of(program.cbegin(), program.cend(), [](QChar c) {
        return QStringView(u"%\"'\t\n\r").contains(c);
    });
}

// One argument of an Exec line: inside double quotes `"`, `` ` ``, `$` and `\` take a
// backslash, and `%` is doubled.
QString quotedArgument(const QString& argument)
{
    QString quoted = QStringLiteral("\"");
    for (const QChar c : argument) {
        switch (c.unicode()) {
        case '"':
        case '`':
        case '$':
        case '\\':
            quoted.append(QLatin1Char('\\')).append(c);
            break;
        case '%':
            quoted.append(QLatin1String("%%"));
            break;
        default:
            quoted.append(c);
            break;
        }
    }
    quoted.append(QLatin1Char('"'));
    return quoted;
}

// The arguments of an Exec value, its string escapes and quoting undone; `%%` is left as it is.
QStringList execArguments(const QString& value)
{
    const QString exec = unescapeString(value);
    const qsizetype size = exec.size();
    QStringList arguments;
    qsizetype i = 0;
    for (;;) {
        while (i < size && exec.at(i).isSpace())
            ++i;
        if (i >= size)
            break;
        QString argument;
        if (exec.at(i) == QLatin1Char('"')) {
            for (++i; i < size && exec.at(i) != QLatin1Char('"'); ++i) {
                if (exec.at(i) == QLatin1Char('\\') && i + 1 < size)
                    ++i;
                argument.append(exec.at(i));
            }
            ++i; // past the closing quote
        } else {
            for (; i < size && !exec.at(i).isSpace(); ++i)
                argument.append(exec.at(i));
        }
        arguments.append(argument);
    }
    return arguments;
}

} // namespace

LoginItem::LoginItem(const QString& configRoot, const QString& programPath, const QString& iconPath)
    : m_configRoot(configRoot.isEmpty() ? standardConfigRoot() : configRoot)
    , m_programPath(programPath.isEmpty() ? QCoreApplication::applicationFilePath() : programPath)
    , m_iconPath(iconPath.isEmpty() ? QFileInfo(m_programPath).absolutePath() + QLatin1Char('/') + QLatin1String(iconFileName)
                                    : iconPath)
{
}

QString LoginItem::standardConfigRoot()
{
    const QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!base.isEmpty() && QDir::isAbsolutePath(base))
        return base;
    return QDir::homePath() + QStringLiteral("/.config");
}

QString LoginItem::entryPath() const
{
    return m_configRoot + QStringLiteral("/autostart/") + QLatin1String(entryFileName);
}

LoginItem::Status LoginItem::status() const
{
    const QFileInfo info(entryPath());
    if (!info.exists() && !info.isSymLink())
        return Status::notRegistered;
    const auto keys = readDesktopEntry(entryPath());
    if (!keys)
        return Status::notFound;
    if (isTrue(*keys, QStringLiteral("Hidden")) || isFalse(*keys, QStringLiteral("X-GNOME-Autostart-enabled")))
        return Status::requiresApproval;
    auto exec = keys->find(QStringLiteral("Exec"));
    if (exec == keys->end() || !programExists(programFromExec(exec->second)))
        return Status::notFound;
    return Status::enabled;
}

std::optional<LoginItem::Error> LoginItem::registerItem()
{
    if (!QDir::isAbsolutePath(m_programPath) || !QFileInfo(m_programPath).isFile())
        return Error{QStringLiteral("No se encontró el ejecutable del programa (%1)").arg(m_programPath)};
    if (status() == Status::requiresApproval)
        return std::nullopt;
    if (const std::optional<QString> reason = unwritableReason(m_programPath))
        return Error{QStringLiteral("No se puede arrancar %1 al iniciar la sesión: %2").arg(m_programPath, *reason)};

    const QString folder = QFileInfo(entryPath()).absolutePath();
    if (!QDir().mkpath(folder))
        return Error{QStringLiteral("No se pudo crear la carpeta de inicio automático %1").arg(folder)};

    QString contents = QStringLiteral("[Desktop Entry]\n"
                                      "Type=Application\n"
                                      "Name=Quillmarsh\n"
                                      "Exec=%1\n")
                           .arg(execValue(m_programPath));
    // A missing icon file would only show as a broken picture.
    if (QDir::isAbsolutePath(m_iconPath) && QFileInfo(m_iconPath).isFile())
        contents += QStringLiteral("Icon=%1\n").arg(escapeString(m_iconPath));
    contents += QStringLiteral("X-GNOME-Autostart-enabled=true\n");
    if (const Result<Done, FileError> written = AtomicFile::write(entryPath(), contents.toUtf8()); !written)
        return Error{QStringLiteral("No se pudo escribir %1: %2").arg(entryPath(), written.error().description())};
    return std::nullopt;
}

std::optional<LoginItem::Error> LoginItem::unregisterItem()
{
    const QFileInfo info(entryPath());
    if (!info.exists() && !info.isSymLink())
        return Error{QStringLiteral("No hay entrada de inicio automático en %1").arg(entryPath())};
    QFile file(entryPath());
    if (!file.remove())
        return Error{QStringLiteral("No se pudo eliminar %1: %2").arg(entryPath(), file.errorString())};
    return std::nullopt;
}

QString LoginItem::execValue(const QString& program)
{
    const QString quoted = quotedArgument(program);
    return escapeString(needsEnv(program) ? envProgram + QLatin1Char(' ') + quoted : quoted);
}

QString LoginItem::programFromExec(const QString& value)
{
    const QStringList arguments = execArguments(value);
    if (arguments.isEmpty())
        return {};
    if (arguments.first() == envProgram && arguments.size() > 1)
        return QString(arguments.at(1)).replace(QLatin1String("%%"), QLatin1String("%"));
    return arguments.first();
}

std::optional<QString> LoginItem::unwritableReason(const QString& program)
{
    // systemd's generator reads a backslash as the start of a C escape, GLib as itself.
    if (program.contains(QLatin1Char('\\')))
        return QStringLiteral("GLib y systemd no leen igual la barra invertida (\\)");
    // The generator hands these on escaped as for a shell, which systemd does not undo.
    if (program.contains(QLatin1Char('$')) || program.contains(QLatin1Char('`')))
        return QStringLiteral("«$» y «`» no llegan intactos a systemd a través de su generador de inicio automático");
    // The file's own escapes cover line breaks and tabs; other control characters may not
    // appear in an entry at all.
    for (const QChar c : program) {
        const char16_t u = c.unicode();
        if ((u < 0x20 && u != u'\n' && u != u'\t' && u != u'\r') || u == 0x7f)
            return QStringLiteral("la ruta contiene caracteres de control");
    }
    if (needsEnv(program) && program.contains(QLatin1Char('=')))
        return QStringLiteral("la ruta se arranca a través de /usr/bin/env, que tomaría un argumento con «=» por una variable");
    return std::nullopt;
}

} // namespace Platform
