#include "UI/SettingsView/PermissionsBanner.h"

#include "Core/EventTap/PermissionsManager.h"
#include "UI/Controls/Colours.h"
#include "UI/Controls/SymbolLabel.h"
#include "UI/Controls/TextStyles.h"
#include "UI/SettingsView/ButtonLooks.h"
#include "UI/SettingsView/SettingsViewState.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

PermissionsBanner::PermissionsBanner(SettingsViewState& state, QWidget* parent)
    : QWidget(parent)
    , m_state(state)
{
    setObjectName(QStringLiteral("permissionsBanner"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_row = new QWidget(this);
    auto* row = new QHBoxLayout(m_row);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(10);
    auto* shield = new UI::SymbolLabel(QStringLiteral("exclamationmark.shield.fill"),
                                       UI::TextStyles::metrics(UI::TextStyle::title3).pixelSize,
                                       UI::Colours::named(UI::NamedColour::orange, true), m_row);
    row->addWidget(shield, 0, Qt::AlignVCenter);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    m_title = new QLabel(m_row);
    m_title->setObjectName(QStringLiteral("permissionsBannerTitle"));
    m_title->setTextFormat(Qt::PlainText);
    UI::TextStyles::apply(m_title, UI::TextStyle::subheadline, QFont::Medium);
    m_detail = new QLabel(m_row);
    m_detail->setObjectName(QStringLiteral("permissionsBannerDetail"));
    m_detail->setTextFormat(Qt::PlainText);
    UI::TextStyles::apply(m_detail, UI::TextStyle::caption);
    texts->addWidget(m_title);
    texts->addWidget(m_detail);
    row->addLayout(texts);
    row->addStretch();

    m_open = new QPushButton(m_row);
    m_open->setObjectName(QStringLiteral("openAccessibilitySettings"));
    UI::TextStyles::apply(m_open, UI::TextStyle::caption);
    row->addWidget(m_open, 0, Qt::AlignVCenter);
    column->addWidget(m_row);

    m_divider = new QWidget(this);
    m_divider->setFixedHeight(1);
    column->addWidget(m_divider);

    PermissionsManager& permissions = m_state.services().permissions;
    connect(m_open, &QPushButton::clicked, &permissions, &PermissionsManager::openAccessibilitySettings);
    connect(&permissions, &PermissionsManager::accessibilityGrantedChanged, this,
            [this](bool granted) { setVisible(!granted); });
    connect(&m_state, &SettingsViewState::languageChanged, this, &PermissionsBanner::retranslate);
    connect(&m_state, &SettingsViewState::useLightGlassChanged, this, &PermissionsBanner::restyle);

    retranslate();
    restyle(m_state.useLightGlass());
    setVisible(!permissions.accessibilityGranted());
}

void PermissionsBanner::retranslate()
{
    m_title->setText(m_state.text(QStringLiteral("Accessibility permission is missing"),
                                  QStringLiteral("Falta permiso de Accesibilidad")));
    m_detail->setText(m_state.text(QStringLiteral("Open settings or README \u2192 Input access \u2192 install the udev rule"),
                                   QStringLiteral("Abrir ajustes o README \u2192 Acceso a la entrada \u2192 instala la regla udev")));
    m_open->setText(m_state.text(QStringLiteral("Open settings"), QStringLiteral("Abrir ajustes")));
}

void PermissionsBanner::restyle(bool light)
{
    m_light = light;
    UI::Colours::setTextColour(m_detail, UI::Colours::named(UI::NamedColour::secondaryLabel, light));
    ButtonLooks::prominent(m_open, light);
    update();
}

void PermissionsBanner::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Orange at the same strength in both colour sets; the divider as the frame's others.
    painter.fillRect(m_row->geometry(), UI::Colours::named(UI::NamedColour::orange, m_light, 0.12));
    painter.fillRect(m_divider->geometry(), UI::Colours::withOpacity(m_light ? Qt::black : Qt::white, 0.12));
}
