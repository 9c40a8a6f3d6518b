#include "QtMessageFilter.h"

#include <QString>
#include <QtGlobal>

#include <algorithm>
#include <array>

namespace {

constexpr std::array kDroppedWarnings{
    QLatin1String("This plugin does not support propagateSizeHints()"),
    QLatin1String("This plugin does not support raise()"),
};

// Qt's handlers are plain functions: the one this filter hands messages on to has to be kept
// here, and is set once before any message.
QtMessageHandler previousHandler = nullptr;

void filterMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && std::find(kDroppedWarnings.begin(), kDroppedWarnings.end(), message) != kDroppedWarnings.end())
        return;
    if (previousHandler)
        previousHandler(type, context, message);
}

} // namespace

void installQtMessageFilter() { previousHandler = qInstallMessageHandler(&filterMessage); }
