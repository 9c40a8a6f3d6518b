#pragma once

#include "Core/Model/ButtonAction.h"
#include "Core/Model/CustomShortcut.h"
#include "Utilities/JsonCoding.h"

#include <QJsonObject>
#include <QString>
#include <QUuid>

// What one button (or one scroll direction) does: up to four function slots, each with an
// action, modifier triggers, a recorded shortcut and its name, plus the values all slots share.
// Field order is the stored order and the order of designated initialisers:
//   ButtonMapping{.buttonNumber = 3, .buttonLabel = QStringLiteral("Botón extra 2")}
struct ButtonMapping {
    QUuid id = QUuid::createUuid();
    // 0 left, 1 right, 2 middle, 3 and up extra buttons; -100 and below scroll pseudo-buttons.
    qint64 buttonNumber = 0;
    QString buttonLabel{};
    ButtonModifierTrigger primaryTrigger1 = ButtonModifierTrigger::none;
    ButtonModifierTrigger primaryTrigger2 = ButtonModifierTrigger::none;
    ButtonAction action = ButtonAction::none;
    // Slots in use, 1 to 4; slots beyond it keep their values but never fire.
    qint64 functionSlots = 1;
    ButtonModifierTrigger secondaryTrigger1 = ButtonModifierTrigger::none;
    ButtonModifierTrigger secondaryTrigger2 = ButtonModifierTrigger::none;
    // Stored and compared, never consulted when a slot is chosen.
    ButtonModifierTrigger secondaryTrigger3 = ButtonModifierTrigger::none;
    ButtonAction secondaryAction = ButtonAction::none;
    ButtonModifierTrigger tertiaryTrigger1 = ButtonModifierTrigger::none;
    ButtonModifierTrigger tertiaryTrigger2 = ButtonModifierTrigger::none;
    ButtonAction tertiaryAction = ButtonAction::none;
    ButtonModifierTrigger quaternaryTrigger1 = ButtonModifierTrigger::none;
    ButtonModifierTrigger quaternaryTrigger2 = ButtonModifierTrigger::none;
    ButtonAction quaternaryAction = ButtonAction::none;
    CustomShortcut secondaryShortcut{};
    CustomShortcut tertiaryShortcut{};
    CustomShortcut quaternaryShortcut{};
    CustomShortcut shortcut{};
    QString shortcutName{};
    QString secondaryShortcutName{};
    QString tertiaryShortcutName{};
    QString quaternaryShortcutName{};
    // Replayed by the dictation action, whichever slot holds it.
    CustomShortcut dictationShortcut{};
    // Opened by the launch-application action, whichever slot holds it.
    QString appPath{};
    // Opened by the open-folder action, whichever slot holds it.
    QString folderPath{};

    bool operator==(const ButtonMapping& other) const = default;

    // All 28 fields under their own names, in field order, defaults included.
    void writeJson(JsonWriter& writer) const;
    QJsonObject toJson() const { return JsonCoding::writtenObject(*this); }
    // Only "buttonNumber" and "buttonLabel" are required; the older "secondaryTrigger" is read
    // as the fallback of "secondaryTrigger1", and a missing "functionSlots" is worked out from
    // the highest slot with an action.
    static JsonResult<ButtonMapping> fromJson(const QJsonValue& value);
};
