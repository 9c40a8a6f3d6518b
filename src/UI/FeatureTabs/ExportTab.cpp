#include "UI/FeatureTabs/ExportTab.h"

#include "UI/Controls/Colours.h"
#include "UI/Controls/GlassGroupBox.h"
#include "UI/Controls/GlassLook.h"
#include "UI/Controls/TextStyles.h"
#include "UI/FeatureTabs/BackupTransfer.h"
#include "UI/SettingsView/ButtonLooks.h"
#include "UI/SettingsView/SettingsView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

ExportTab::ExportTab(SettingsView& view, QWidget* parent)
    : TabPage(SettingsVocabulary::Tab::backup, parent)
    , m_state(view.state())
{
    m_box = new UI::GlassGroupBox;
    m_box->setObjectName(QStringLiteral("exportProfilesBox"));
    m_box->setSymbolName(QStringLiteral("square.and.arrow.up"));
    m_box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    m_box->follow(view.glassLook());

    auto* content = new QVBoxLayout;
    content->setContentsMargins(4, 4, 4, 4);
    content->setSpacing(10);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    m_export = new QPushButton;
    m_export->setObjectName(QStringLiteral("exportActiveProfile"));
    m_import = new QPushButton;
    m_import->setObjectName(QStringLiteral("importProfiles"));
    buttons->addWidget(m_export);
    buttons->addWidget(m_import);
    buttons->addStretch(1);
    content->addLayout(buttons);
    m_hint = new QLabel;
    m_hint->setObjectName(QStringLiteral("exportHint"));
    m_hint->setTextFormat(Qt::PlainText);
    m_hint->setWordWrap(true);
    UI::TextStyles::apply(m_hint, UI::TextStyle::caption);
    content->addWidget(m_hint);
    m_box->contentLayout()->addLayout(content);
    addSection(m_box);

    connect(m_export, &QPushButton::clicked, this, [&view] { exportActiveProfileBackup(view); });
    connect(m_import, &QPushButton::clicked, this, [&view] { importProfilesBackup(view); });
    connect(&m_state, &SettingsViewState::languageChanged, this, &ExportTab::retranslate);
    connect(&view.glassLook(), &UI::GlassLook::lightChanged, this, &ExportTab::restyle);
    retranslate();
    restyle(view.glassLook().isLight());
}

void ExportTab::retranslate()
{
    m_box->setTitle(m_state.text(QStringLiteral("Export profiles"), QStringLiteral("Exportar perfiles")));
    m_export->setText(m_state.text(QStringLiteral("Export active profile"), QStringLiteral("Exportar perfil activo")));
    m_import->setText(m_state.text(QStringLiteral("Import JSON profiles"), QStringLiteral("Importar perfiles JSON")));
    m_hint->setText(m_state.text(
        QStringLiteral("Export the active profile to JSON or import one or multiple profiles from a JSON file."),
        QStringLiteral("Exporta el perfil activo a JSON o importa uno o varios perfiles desde un archivo JSON.")));
}

void ExportTab::restyle(bool light)
{
    ButtonLooks::prominent(m_export, light);
    ButtonLooks::bordered(m_import, light);
    UI::Colours::setTextColour(m_hint, UI::Colours::named(UI::NamedColour::secondaryLabel, light));
}
