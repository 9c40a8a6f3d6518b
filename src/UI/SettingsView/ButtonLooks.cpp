#include "UI/SettingsView/ButtonLooks.h"

#include "UI/Controls/Colours.h"
#include "UI/Controls/TextStyles.h"

#include <QLineEdit>
#include <QPushButton>

namespace ButtonLooks {

namespace {

QString rgba(const QColor& colour)
{
    return QString::asprintf("rgba(%d, %d, %d, %.3f)", colour.red(), colour.green(), colour.blue(), colour.alphaF());
}

} // namespace

void prominent(QPushButton* button, bool light) { prominent(button, light, UI::NamedColour::blue); }

void prominent(QPushButton* button, bool light, UI::NamedColour tint)
{
    const QColor accent = UI::Colours::named(tint, light);
    button->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: 6px;"
                                         " padding: 4px 12px; }"
                                         "QPushButton:pressed { background: %2; }"
                                         "QPushButton:disabled { background: %3; color: rgba(255, 255, 255, 0.45); }")
                              .arg(rgba(accent), rgba(accent.darker(115)), rgba(UI::Colours::withOpacity(accent, 0.35))));
}

void bordered(QPushButton* button, bool light)
{
    const QColor ink = light ? Qt::black : Qt::white;
    button->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid %3; border-radius: 6px;"
                                         " padding: 3px 11px; }"
                                         "QPushButton:pressed { background: %4; }"
                                         "QPushButton:disabled { color: %5; }")
                              .arg(rgba(light ? QColor(255, 255, 255) : UI::Colours::withOpacity(Qt::white, 0.1)),
                                   rgba(UI::Colours::named(UI::NamedColour::primaryLabel, light)),
                                   rgba(UI::Colours::withOpacity(ink, 0.2)), rgba(UI::Colours::withOpacity(ink, 0.12)),
                                   rgba(UI::Colours::named(UI::NamedColour::primaryLabel, light, 0.4))));
}

void small(QPushButton* button)
{
    UI::TextStyles::apply(button, UI::TextStyle::caption);
    button->setStyleSheet(QStringLiteral("QPushButton { padding: 3px 9px; }"));
}

void mini(QPushButton* button)
{
    UI::TextStyles::apply(button, UI::TextStyle::caption);
    button->setStyleSheet(QStringLiteral("QPushButton { padding: 1px 8px; }"));
}

void destructive(QPushButton* button, bool light)
{
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText, UI::Colours::named(UI::NamedColour::red, light));
    button->setPalette(palette);
}

void roundedField(QLineEdit* field, bool light)
{
    const QColor ink = light ? Qt::black : Qt::white;
    field->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid %1; border-radius: 6px; padding: 4px 7px; background: %2; }"
                                        "QLineEdit:focus { border: 1px solid %3; }")
                             .arg(rgba(UI::Colours::withOpacity(ink, 0.2)),
                                  rgba(light ? QColor(255, 255, 255) : UI::Colours::withOpacity(Qt::white, 0.08)),
                                  rgba(UI::Colours::named(UI::NamedColour::blue, light))));
}

} // namespace ButtonLooks
