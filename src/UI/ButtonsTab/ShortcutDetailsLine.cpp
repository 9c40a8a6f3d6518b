#include "UI/ButtonsTab/ShortcutDetailsLine.h"

#include "UI/ButtonsTab/MappingCardLook.h"
#include "UI/Controls/Colours.h"
#include "UI/Controls/KeyRecorderView.h"
#include "UI/Controls/TextStyles.h"
#include "UI/SettingsView/ButtonLooks.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

ShortcutDetailsLine::ShortcutDetailsLine(const QString& title, Platform::KeyEventMonitors& monitors,
                                         UI::RecorderGroup& group, const QString& recorderID, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("shortcutDetails"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);

    m_title = new QLabel(title, this);
    m_title->setObjectName(QStringLiteral("shortcutTitle"));
    m_title->setTextFormat(Qt::PlainText);
    UI::TextStyles::apply(m_title, UI::TextStyle::subheadline);
    m_title->setFixedWidth(MappingCardLook::functionTitleWidth);
    row->addWidget(m_title);

    m_recorder = new UI::KeyRecorderView(monitors, group, recorderID, this);
    m_recorder->setObjectName(QStringLiteral("shortcutRecorder"));
    row->addWidget(m_recorder);

    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("shortcutNameField"));
    m_name->setFixedWidth(MappingCardLook::nameFieldWidth);
    row->addWidget(m_name);
    row->addStretch(1);

    connect(m_recorder, &UI::KeyRecorderView::shortcutRecorded, this, &ShortcutDetailsLine::shortcutRecorded);
    connect(m_name, &QLineEdit::textEdited, this, &ShortcutDetailsLine::nameEdited);
}

void ShortcutDetailsLine::sync(const CustomShortcut& shortcut, const QString& name, bool english, bool light)
{
    if (m_light != int(light)) {
        m_light = int(light);
        UI::Colours::setTextColour(m_title, UI::Colours::named(UI::NamedColour::secondaryLabel, light));
        ButtonLooks::roundedField(m_name, light);
    }
    m_name->setPlaceholderText(english ? QStringLiteral("Optional name") : QStringLiteral("Nombre opcional"));
    if (m_recorder->shortcut() != shortcut)
        m_recorder->setShortcut(shortcut);
    // setText moves the cursor to the end: only a change made elsewhere is shown.
    if (m_name->text() != name)
        m_name->setText(name);
}
