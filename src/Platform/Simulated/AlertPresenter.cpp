#include "Platform/AlertPresenter.h"

#include "Platform/Simulated/SimulatedPlatform.h"

namespace Platform {

void AlertPresenter::present(const Alert& alert, QWidget* parent)
{
    SimulatedAlerts::record(completed(alert), parent);
}

} // namespace Platform
