#include "UI/ButtonsTab/ExtraActionOptions.h"

#include "UI/ButtonsTab/MappingCardLook.h"
#include "UI/ButtonsTab/MappingPathRules.h"
#include "UI/Controls/Colours.h"
#include "UI/Controls/TextStyles.h"
#include "UI/SettingsView/ElidedLabel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QHBoxLayout* rowLayout(QWidget* row)
{
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    return layout;
}

void colour(QLabel* label, UI::NamedColour colour, bool light)
{
    UI::Colours::setTextColour(label, UI::Colours::named(colour, light));
}

// The chosen path's last component in the primary colour, or the placeholder in the secondary.
void showPath(ElidedLabel* label, const QString& path, const QString& placeholder, bool light)
{
    const bool none = path.isEmpty();
    label->setFullText(none ? placeholder : MappingPathRules::lastPathComponent(path));
    colour(label, none ? UI::NamedColour::secondaryLabel : UI::NamedColour::primaryLabel, light);
}

} // namespace

ExtraActionOptions::ExtraActionOptions(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("extraActionOptions"));
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(8);

    m_appRow = new QWidget(this);
    m_appRow->setObjectName(QStringLiteral("applicationRow"));
    QHBoxLayout* app = rowLayout(m_appRow);
    m_appTitle = new QLabel(QStringLiteral("App:"), m_appRow);
    m_appTitle->setObjectName(QStringLiteral("applicationTitle"));
    m_appTitle->setTextFormat(Qt::PlainText);
    m_appTitle->setContentsMargins(20, 0, 0, 0);
    UI::TextStyles::apply(m_appTitle, UI::TextStyle::subheadline);
    m_appPath = new ElidedLabel(m_appRow);
    m_appPath->setObjectName(QStringLiteral("applicationPath"));
    UI::TextStyles::apply(m_appPath, UI::TextStyle::subheadline);
    m_appButton = new QPushButton(m_appRow);
    m_appButton->setObjectName(QStringLiteral("selectApplicationButton"));
    UI::TextStyles::apply(m_appButton, UI::TextStyle::caption2);
    app->addWidget(m_appTitle);
    app->addWidget(m_appPath, 1);
    app->addWidget(m_appButton);
    stack->addWidget(m_appRow);

    m_folderRow = new QWidget(this);
    m_folderRow->setObjectName(QStringLiteral("folderRow"));
    QHBoxLayout* folder = rowLayout(m_folderRow);
    m_folderTitle = new QLabel(m_folderRow);
    m_folderTitle->setObjectName(QStringLiteral("folderTitle"));
    m_folderTitle->setTextFormat(Qt::PlainText);
    m_folderTitle->setFont(UI::TextStyles::font(UI::TextStyle::headline, QFont::Normal));
    m_folderTitle->setFixedWidth(MappingCardLook::functionTitleWidth);
    m_folderPath = new ElidedLabel(m_folderRow);
    m_folderPath->setObjectName(QStringLiteral("folderPath"));
    UI::TextStyles::apply(m_folderPath, UI::TextStyle::subheadline);
    m_folderButton = new QPushButton(m_folderRow);
    m_folderButton->setObjectName(QStringLiteral("selectFolderButton"));
    UI::TextStyles::apply(m_folderButton, UI::TextStyle::caption);
    m_folderButton->setFixedWidth(MappingCardLook::triggerPickerWidth);
    folder->addWidget(m_folderTitle);
    folder->addWidget(m_folderPath, 1);
    folder->addWidget(m_folderButton);
    stack->addWidget(m_folderRow);

    connect(m_appButton, &QPushButton::clicked, this, &ExtraActionOptions::pickAppClicked);
    connect(m_folderButton, &QPushButton::clicked, this, &ExtraActionOptions::pickFolderClicked);
}

void ExtraActionOptions::sync(const ButtonMapping& mapping, bool english, bool light)
{
    const bool app = MappingPathRules::opensApplication(mapping);
    const bool folder = MappingPathRules::opensFolder(mapping);
    m_appRow->setVisible(app);
    m_folderRow->setVisible(folder);
    setVisible(app || folder);
    if (app) {
        colour(m_appTitle, UI::NamedColour::secondaryLabel, light);
        showPath(m_appPath, mapping.appPath, english ? QStringLiteral("None selected") : QStringLiteral("Ninguna seleccionada"), light);
        m_appButton->setText(english ? QStringLiteral("Select\u2026") : QStringLiteral("Seleccionar\u2026"));
    }
    if (folder) {
        m_folderTitle->setText(english ? QStringLiteral("Folder") : QStringLiteral("Carpeta"));
        colour(m_folderTitle, UI::NamedColour::secondaryLabel, light);
        showPath(m_folderPath, mapping.folderPath,
                 english ? QStringLiteral("Folder: None Selected") : QStringLiteral("Carpeta: Ninguna seleccionada"), light);
        m_folderButton->setText(english ? QStringLiteral("Select...") : QStringLiteral("Seleccionar..."));
    }
}
