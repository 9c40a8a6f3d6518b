// The three alerts the view's state raises: each is presented when its flag turns on, and any
// of its buttons turns the flag off again.
#include "UI/SettingsView/SettingsView.h"

#include "Platform/AlertPresenter.h"

void SettingsView::connectAlerts()
{
    connect(m_state.get(), &SettingsViewState::showProfilesTransferAlertChanged, this, [this](bool show) {
        if (show)
            presentProfilesTransferAlert();
    });
    connect(m_state.get(), &SettingsViewState::showDoNotDisturbAlertChanged, this, [this](bool show) {
        if (show)
            presentDoNotDisturbAlert();
    });
    connect(m_state.get(), &SettingsViewState::showShareUnavailableAlertChanged, this, [this](bool show) {
        if (show)
            presentShareUnavailableAlert();
    });
}

void SettingsView::presentProfilesTransferAlert()
{
    auto close = [this] { m_state->setShowProfilesTransferAlert(false); };
    m_services.alerts.present({m_state->profilesTransferAlertTitle(),
                               m_state->profilesTransferAlertMessage(),
                               {{QStringLiteral("OK"), Platform::AlertButton::Role::cancel, close}}},
                              this);
}

void SettingsView::presentDoNotDisturbAlert()
{
    auto close = [this] { m_state->setShowDoNotDisturbAlert(false); };
    const SettingsViewState& s = *m_state;
    m_services.alerts.present(
        {s.text(QStringLiteral("Focus is active"), QStringLiteral("Focus activo")),
         s.text(QStringLiteral("Notifications may go only to Notification Center and not appear as popups."),
                QStringLiteral("Las notificaciones pueden ir solo al Centro de notificaciones y no mostrarse como popup.")),
         {{s.text(QStringLiteral("Open settings"), QStringLiteral("Abrir ajustes")), Platform::AlertButton::Role::normal,
           [this, close] {
               close();
               openNotificationSettings();
           }},
          {QStringLiteral("OK"), Platform::AlertButton::Role::cancel, close}}},
        this);
}

void SettingsView::presentShareUnavailableAlert()
{
    auto close = [this] { m_state->setShowShareUnavailableAlert(false); };
    m_services.alerts.present(
        {QStringLiteral("Share"),
         QStringLiteral("No sharing services are available right now. You can still use Open Website."),
         {{QStringLiteral("OK"), Platform::AlertButton::Role::cancel, close}}},
        this);
}
