#include "Platform/AlertPresenter.h"

namespace Platform {

Alert AlertPresenter::completed(const Alert& alert)
{
    Alert shown = alert;
    if (shown.buttons.empty())
        shown.buttons.push_back({QStringLiteral("OK"), AlertButton::Role::cancel, {}});
    return shown;
}

} // namespace Platform
