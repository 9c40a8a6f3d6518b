#include "UI/ButtonsTab/MappingSlotRow.h"

#include "Core/Model/ButtonNumbers.h"
#include "UI/ButtonsTab/MappingCardLook.h"
#include "UI/ButtonsTab/MappingSlotRules.h"
#include "UI/ButtonsTab/MappingVocabulary.h"
#include "UI/Controls/Colours.h"
#include "UI/Controls/SymbolLabel.h"
#include "UI/Controls/TextStyles.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QToolButton>

namespace {

struct SlotTexts {
    const char16_t* name;
    const char16_t* titleEnglish;
    const char16_t* titleSpanish;
    const char16_t* tipEnglish;
    const char16_t* tipSpanish;
};

constexpr SlotTexts kTexts[] = {
    {u"main", u"Main Function", u"Función principal", u"Clear main action", u"Limpiar acción principal"},
    {u"second", u"Second Function", u"Función secundaria", u"Remove second function", u"Quitar función secundaria"},
    {u"third", u"Third Function", u"Función tercera", u"Remove third function", u"Quitar función tercera"},
    {u"fourth", u"Fourth Function", u"Función cuarta", u"Remove fourth function", u"Quitar función cuarta"},
};

QString text(const char16_t* chars) { return QString::fromUtf16(chars); }

QComboBox* makeTriggerPicker(const QString& name, QWidget* parent)
{
    auto* picker = new QComboBox(parent);
    picker->setObjectName(name);
    picker->setFixedWidth(MappingCardLook::triggerPickerWidth);
    for (ButtonModifierTrigger trigger : ButtonModifierTriggers::allCases())
        picker->addItem(ButtonModifierTriggers::displayName(trigger), ButtonModifierTriggers::rawValue(trigger));
    return picker;
}

void select(QComboBox* picker, const QString& raw)
{
    const QSignalBlocker blocker(picker);
    picker->setCurrentIndex(picker->findData(raw));
}

} // namespace

MappingSlotRow::MappingSlotRow(FunctionSlot slot, QWidget* parent)
    : QWidget(parent)
    , m_slot(slot)
{
    const QString name = text(kTexts[int(slot)].name);
    setObjectName(name + QStringLiteral("FunctionRow"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);

    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("slotTitle"));
    m_title->setTextFormat(Qt::PlainText);
    m_title->setFont(UI::TextStyles::font(UI::TextStyle::headline, QFont::Normal));
    m_title->setFixedWidth(MappingCardLook::functionTitleWidth);
    row->addWidget(m_title);

    m_trigger1 = makeTriggerPicker(QStringLiteral("firstTriggerPicker"), this);
    m_trigger2 = makeTriggerPicker(QStringLiteral("secondTriggerPicker"), this);
    row->addWidget(m_trigger1);
    row->addWidget(m_trigger2);

    m_action = new QComboBox(this);
    m_action->setObjectName(QStringLiteral("actionPicker"));
    m_action->setFixedWidth(MappingCardLook::actionPickerWidth);
    row->addWidget(m_action);

    m_trash = new QToolButton(this);
    m_trash->setObjectName(QStringLiteral("slotTrashButton"));
    m_trash->setAutoRaise(true);
    m_trash->setCursor(Qt::PointingHandCursor);
    row->addWidget(m_trash);
    row->addStretch(1);

    const auto trigger = [](QComboBox* picker, int index) {
        return ButtonModifierTriggers::fromRawValue(picker->itemData(index).toString());
    };
    connect(m_trigger1, &QComboBox::activated, this, [this, trigger](int index) {
        if (const auto picked = trigger(m_trigger1, index))
            Q_EMIT triggerPicked(1, *picked);
    });
    connect(m_trigger2, &QComboBox::activated, this, [this, trigger](int index) {
        if (const auto picked = trigger(m_trigger2, index))
            Q_EMIT triggerPicked(2, *picked);
    });
    connect(m_action, &QComboBox::activated, this, [this](int index) {
        if (const auto picked = ButtonActions::fromRawValue(m_action->itemData(index).toString()))
            Q_EMIT actionPicked(*picked);
    });
    connect(m_trash, &QToolButton::clicked, this, &MappingSlotRow::trashClicked);
}

void MappingSlotRow::showTexts(bool english)
{
    if (m_textsShown && m_textsEnglish == english)
        return;
    m_textsShown = true;
    m_textsEnglish = english;
    const SlotTexts& texts = kTexts[int(m_slot)];
    m_title->setText(text(english ? texts.titleEnglish : texts.titleSpanish));
    m_trash->setToolTip(text(english ? texts.tipEnglish : texts.tipSpanish));
}

void MappingSlotRow::sync(const ButtonMapping& mapping, bool english, bool light)
{
    showTexts(english);
    const bool main = m_slot == FunctionSlot::primary;

    if (m_light != int(light)) {
        m_light = int(light);
        UI::setButtonSymbol(m_trash, QStringLiteral("trash"), UI::Colours::named(UI::NamedColour::secondaryLabel, light), QSize(14, 14));
        if (main) {
            QPalette palette = m_action->palette();
            palette.setColor(QPalette::ButtonText, MappingCardLook::interactionAccentColor());
            m_action->setPalette(palette);
        }
    }
    QPalette titlePalette = m_title->palette();
    const bool red = MappingSlotRules::hasDuplicateFunction(mapping, int(m_slot));
    titlePalette.setColor(QPalette::WindowText,
                          UI::Colours::named(red ? UI::NamedColour::red : UI::NamedColour::primaryLabel, light));
    m_title->setPalette(titlePalette);
    m_title->setProperty("duplicate", red);

    const MappingSlotRules::SlotFields fields = MappingSlotRules::slotFields(mapping, m_slot);
    select(m_trigger1, ButtonModifierTriggers::rawValue(fields.trigger1));
    select(m_trigger2, ButtonModifierTriggers::rawValue(fields.trigger2));

    // Rebuilding the list never writes: the picker is blocked and reports only `activated`.
    const QList<ButtonAction> listed = main ? MappingVocabulary::allActions() : MappingVocabulary::secondaryActions(mapping.action);
    if (listed != m_listed || english != m_listedEnglish || m_action->count() != listed.size()) {
        const QSignalBlocker blocker(m_action);
        m_action->clear();
        for (ButtonAction action : listed)
            m_action->addItem(MappingVocabulary::actionDisplayName(action, english), ButtonActions::rawValue(action));
        m_listed = listed;
        m_listedEnglish = english;
    }
    select(m_action, ButtonActions::rawValue(fields.action));

    // The native buttons' main function is their click: shown, not changed here.
    const bool locked = main && ButtonNumbers::isNonRemappable(mapping.buttonNumber);
    m_trigger1->setEnabled(!locked);
    m_trigger2->setEnabled(!locked);
    m_action->setEnabled(!locked);
}
