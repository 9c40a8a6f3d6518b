#include "QtMessageFilter.h"

#include <QString>
#include <QtGlobal>

#include <algorithm>
#include <array>
#include <cstdio>

namespace {

constexpr std::array kDroppedWarnings{
    QLatin1String("This plugin does not support propagateSizeHints()"),
    QLatin1String("This plugin does not support raise()"),
};

// Every other message goes to the error output as Qt's own handler writes it (Qt ends the
// process itself after a fatal one).
void filterMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && std::find(kDroppedWarnings.begin(), kDroppedWarnings.end(), message) != kDroppedWarnings.end())
        return;
    const QByteArray line = qFormatLogMessage(type, context, message).toLocal8Bit() + '\n';
    std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), stderr);
    std::fflush(stderr);
}

} // namespace

void installQtMessageFilter() { qInstallMessageHandler(&filterMessage); }
