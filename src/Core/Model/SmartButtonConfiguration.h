#pragma once

#include "Core/Model/ButtonAction.h"
#include "Core/Model/CustomShortcut.h"
#include "Utilities/JsonCoding.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QUuid>

#include <array>
#include <optional>

// What a launcher item does: open its application, or post its shortcut.
enum class SmartButtonItemKind {
    application,
    shortcut,
};

namespace SmartButtonItemKinds {
const std::array<SmartButtonItemKind, 2>& allCases();
// "application" or "shortcut"; also the kind's id.
QString rawValue(SmartButtonItemKind kind);
std::optional<SmartButtonItemKind> fromRawValue(const QString& text);
} // namespace SmartButtonItemKinds

// One item of the radial launcher.
struct SmartButtonApp {
    QUuid id = QUuid::createUuid();
    QString name{};
    // The application bundle to open; also where the icon comes from without a custom one.
    QString path{};
    SmartButtonItemKind kind = SmartButtonItemKind::application;
    CustomShortcut shortcut{};
    // A custom icon image; empty for none.
    QString iconPath{};

    bool operator==(const SmartButtonApp& other) const = default;

    void writeJson(JsonWriter& writer) const;
    QJsonObject toJson() const { return JsonCoding::writtenObject(*this); }
    // Every key is optional; a missing name reads as "Shortcut".
    static JsonResult<SmartButtonApp> fromJson(const QJsonValue& value);
};

// A profile's launcher. Only `apps` has behaviour: the launcher opens through any slot whose
// action is the Smart Button. The other three fields are kept so files round-trip unchanged.
struct SmartButtonConfiguration {
    bool isEnabled = false;
    std::optional<qint64> triggerButtonNumber{};
    ButtonModifierTrigger triggerModifier = ButtonModifierTrigger::none;
    // In display order; the radial view shows the first eight.
    QList<SmartButtonApp> apps{};

    bool operator==(const SmartButtonConfiguration& other) const = default;

    // "triggerButtonNumber" is left out while it has no value.
    void writeJson(JsonWriter& writer) const;
    QJsonObject toJson() const { return JsonCoding::writtenObject(*this); }
    static JsonResult<SmartButtonConfiguration> fromJson(const QJsonValue& value);
};
