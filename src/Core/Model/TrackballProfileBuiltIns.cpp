#include "Core/Model/TrackballProfile.h"

namespace {

ButtonMapping builtInMapping(qint64 buttonNumber, const char* label, ButtonAction action)
{
    return ButtonMapping{.buttonNumber = buttonNumber, .buttonLabel = QString::fromUtf8(label), .action = action};
}

} // namespace

const TrackballProfile& TrackballProfile::defaultProfile()
{
    // Built on first use; its ids stay the same for the whole run.
    static const TrackballProfile profile{
        .name = QStringLiteral("Default"),
        .mappings = {
            builtInMapping(0, "Click izquierdo", ButtonAction::leftClick),
            builtInMapping(1, "Click derecho", ButtonAction::rightClick),
            // The middle button passes through until the user gives it an action.
            builtInMapping(2, "Click medio", ButtonAction::none),
            builtInMapping(3, "Botón extra 1", ButtonAction::none),
            builtInMapping(4, "Botón extra 2", ButtonAction::none),
        },
    };
    return profile;
}

const TrackballProfile& TrackballProfile::minimalProfile()
{
    static const TrackballProfile profile{
        .name = QStringLiteral("Default"),
        .mappings = {
            builtInMapping(0, "Click izquierdo", ButtonAction::leftClick),
            builtInMapping(1, "Click derecho", ButtonAction::rightClick),
        },
    };
    return profile;
}
