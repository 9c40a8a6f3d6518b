#include "UI/ButtonsTab/MappingRow.h"

#include "Core/Profiles/ProfileManager.h"
#include "UI/SettingsView/SettingsView.h"

#include <QLabel>
#include <QVBoxLayout>

MappingRow::MappingRow(SettingsView& view, const QUuid& profileID, const QUuid& mappingID, QWidget* parent)
    : QWidget(parent)
    , m_view(view)
    , m_profileID(profileID)
    , m_mappingID(mappingID)
    , m_label(new QLabel)
{
    setObjectName(QStringLiteral("mappingRow"));
    m_label->setTextFormat(Qt::PlainText);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_label);
    refresh();
}

void MappingRow::setActive(bool active)
{
    m_active = active;
}

void MappingRow::refresh()
{
    for (const ButtonMapping& mapping : m_view.services().profiles.activeProfile().mappings) {
        if (mapping.id == m_mappingID) {
            m_label->setText(mapping.buttonLabel);
            return;
        }
    }
}
