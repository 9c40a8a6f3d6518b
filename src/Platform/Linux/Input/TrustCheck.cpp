#include "Platform/Linux/Input/TrustCheck.h"

#include "Platform/Linux/Input/DeviceMonitor.h"

#include <libudev.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace Platform::Input::TrustCheck {
namespace {

std::vector<QString> systemEventNodes()
{
    udev* context = udev_new();
    if (!context)
        return {};
    std::vector<QString> nodes = listEventNodes(context);
    udev_unref(context);
    return nodes;
}

} // namespace

bool judge(const QString& uinput, const Facts& facts, QString* why)
{
    const QString command = QStringLiteral(QUILLMARSH_INPUT_RULE_COMMAND);
    const QString install = QStringLiteral("Instala la regla udev que da acceso al usuario del puesto: ") + command;
    const auto fail = [why](const QString& text) {
        if (why)
            *why = QStringLiteral("Sin acceso a la entrada real, no se reasigna nada: ") + text;
        return false;
    };
    if (facts.uinputError != 0) {
        const int error = facts.uinputError;
        const QString detail = QStringLiteral(" (%1)").arg(QString::fromLocal8Bit(std::strerror(error)));
        if (error == ENOENT || error == ENODEV || error == ENXIO)
            return fail(QStringLiteral("no existe ") + uinput + detail
                        + QStringLiteral(": el módulo uinput no está cargado. Instala la regla udev, que lo carga ahora "
                                         "y en cada arranque y da acceso al usuario del puesto: ")
                        + command);
        return fail(QStringLiteral("no se puede escribir en ") + uinput + detail + QStringLiteral(". ") + install);
    }
    if (facts.pointingReadable)
        return true;
    if (facts.anyDenied)
        return fail(QStringLiteral("ningún ratón o trackball se puede leer en /dev/input (permiso denegado). ") + install);
    return fail(QStringLiteral("no hay ningún ratón o trackball conectado. Conecta uno: Quillmarsh lo nota en unos segundos."));
}

int uinputError(const QString& uinput)
{
    const int fd = ::open(uinput.toLocal8Bit().constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno;
    ::close(fd);
    return 0;
}

bool check(const QString& uinput, const std::vector<QString>& eventNodes, QString* why)
{
    Facts facts;
    facts.uinputError = uinputError(uinput);
    if (facts.uinputError == 0) {
        for (const QString& node : eventNodes) {
            const NodeKind kind = classifyNode(node);
            facts.pointingReadable = facts.pointingReadable || kind == NodeKind::pointing;
            facts.anyDenied = facts.anyDenied || kind == NodeKind::denied;
            if (facts.pointingReadable)
                break;
        }
    }
    return judge(uinput, facts, why);
}

bool checkSystem(QString* why)
{
    return check(QString::fromLatin1(uinputNode), systemEventNodes(), why);
}

} // namespace Platform::Input::TrustCheck
