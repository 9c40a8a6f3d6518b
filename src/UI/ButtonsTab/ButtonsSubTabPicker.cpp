#include "UI/ButtonsTab/ButtonsSubTabPicker.h"

#include "UI/Controls/Colours.h"
#include "UI/SettingsView/SettingsViewState.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

QString rgba(const QColor& colour)
{
    return QString::asprintf("rgba(%d, %d, %d, %.3f)", colour.red(), colour.green(), colour.blue(), colour.alphaF());
}

} // namespace

ButtonsSubTabPicker::ButtonsSubTabPicker(SettingsViewState& state, bool light, QWidget* parent)
    : QWidget(parent)
    , m_state(state)
    , m_group(new QButtonGroup(this))
{
    setObjectName(QStringLiteral("buttonsSubTabPicker"));
    setAttribute(Qt::WA_StyledBackground);
    setFixedWidth(pickerWidth);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(2);
    m_group->setExclusive(true);
    for (SettingsVocabulary::ButtonsSubTab subTab : SettingsVocabulary::allButtonsSubTabs) {
        const QString raw = SettingsVocabulary::rawValue(subTab);
        auto* button = new QPushButton(raw, this);
        button->setObjectName(QStringLiteral("buttonsSubTab.") + raw.toLower());
        button->setCheckable(true);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        m_group->addButton(button, int(subTab));
        row->addWidget(button);
        connect(button, &QPushButton::clicked, this, [this, subTab] { m_state.setButtonsSubTab(subTab); });
    }
    setLight(light);
    showSelection();
    connect(&m_state, &SettingsViewState::buttonsSubTabChanged, this, &ButtonsSubTabPicker::showSelection);
}

QPushButton* ButtonsSubTabPicker::segment(SettingsVocabulary::ButtonsSubTab subTab) const
{
    return static_cast<QPushButton*>(m_group->button(int(subTab)));
}

void ButtonsSubTabPicker::showSelection()
{
    QPushButton* selected = segment(m_state.buttonsSubTab());
    const QSignalBlocker blocker(selected);
    selected->setChecked(true);
}

void ButtonsSubTabPicker::setLight(bool light)
{
    const QColor ink = light ? QColor(Qt::black) : QColor(Qt::white);
    const QColor track = UI::Colours::withOpacity(ink, light ? 0.06 : 0.10);
    const QColor selected = light ? QColor(Qt::white) : UI::Colours::withOpacity(Qt::white, 0.22);
    setStyleSheet(QStringLiteral("#buttonsSubTabPicker { background: %1; border-radius: 7px; }"
                                 "QPushButton { border: none; border-radius: 5px; padding: 3px 8px; background: transparent;"
                                 " color: %2; }"
                                 "QPushButton:checked { background: %3; border: 1px solid %4; }")
                      .arg(rgba(track), rgba(UI::Colours::named(UI::NamedColour::primaryLabel, light)), rgba(selected),
                           rgba(UI::Colours::withOpacity(ink, 0.12))));
}
