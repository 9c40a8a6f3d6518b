#include "Core/Model/ButtonAction.h"
#include "Core/Model/ButtonMapping.h"
#include "Core/Model/CustomShortcut.h"
#include "Core/Model/SmartButtonConfiguration.h"
#include "Core/Model/TrackballProfile.h"
#include "Utilities/JsonCoding.h"

#include "support/ProfileTestSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

#include <gtest/gtest.h>

#include <limits>

namespace {

std::string str(const QString& text) { return text.toStdString(); }
std::string str(const QByteArray& bytes) { return bytes.toStdString(); }

// Every stored text, letter for letter. A typo here or in the code makes stored files unreadable.
class Vocabulary : public ::testing::Test {
protected:
    const std::vector<std::pair<ButtonAction, QString>> actions = {
        {ButtonAction::none, QStringLiteral("Ninguna")},
        {ButtonAction::back, QStringLiteral("Atrás")},
        {ButtonAction::forward, QStringLiteral("Adelante")},
        {ButtonAction::missionControl, QStringLiteral("Mission Control")},
        {ButtonAction::appExpose, QStringLiteral("App Exposé")},
        {ButtonAction::launchpad, QStringLiteral("Launchpad")},
        {ButtonAction::openFolder, QStringLiteral("Abrir carpeta")},
        {ButtonAction::showDesktop, QStringLiteral("Mostrar Escritorio")},
        {ButtonAction::moveDesktopLeft, QStringLiteral("Mover escritorio izquierda")},
        {ButtonAction::moveDesktopRight, QStringLiteral("Mover escritorio derecha")},
        {ButtonAction::copy, QStringLiteral("Copiar")},
        {ButtonAction::paste, QStringLiteral("Pegar")},
        {ButtonAction::cut, QStringLiteral("Cortar")},
        {ButtonAction::undo, QStringLiteral("Deshacer")},
        {ButtonAction::screenshotArea, QStringLiteral("Captura de Área")},
        {ButtonAction::screenshotFull, QStringLiteral("Captura Completa")},
        {ButtonAction::volumeUp, QStringLiteral("Volumen +")},
        {ButtonAction::volumeDown, QStringLiteral("Volumen -")},
        {ButtonAction::mute, QStringLiteral("Silencio")},
        {ButtonAction::playPause, QStringLiteral("Play/Pause")},
        {ButtonAction::openExplorer, QStringLiteral("Open Explorer")},
        {ButtonAction::newNote, QStringLiteral("New Note")},
        {ButtonAction::emojiPanel, QStringLiteral("Emoji")},
        {ButtonAction::dictation, QStringLiteral("Iniciar dictado")},
        {ButtonAction::exploreAI, QStringLiteral("Explore AI")},
        {ButtonAction::screenshotTool, QStringLiteral("Screenshot")},
        {ButtonAction::lockWorkstation, QStringLiteral("Lock Workstation")},
        {ButtonAction::smartButton, QStringLiteral("Smart Button")},
        {ButtonAction::leftClick, QStringLiteral("Click Izquierdo")},
        {ButtonAction::rightClick, QStringLiteral("Click Derecho")},
        {ButtonAction::middleClick, QStringLiteral("Click Medio")},
        {ButtonAction::customShortcut, QStringLiteral("Atajo Personalizado")},
        {ButtonAction::launchApp, QStringLiteral("Abrir Aplicación")},
    };
    const std::vector<std::tuple<ButtonModifierTrigger, QString, QString>> triggers = {
        {ButtonModifierTrigger::none, QStringLiteral("Ninguno"), QStringLiteral("Ninguno")},
        {ButtonModifierTrigger::shift, QStringLiteral("Shift"), QStringLiteral("Shift")},
        {ButtonModifierTrigger::option, QStringLiteral("Option"), QStringLiteral("Alt")},
        {ButtonModifierTrigger::control, QStringLiteral("Control"), QStringLiteral("Control")},
        {ButtonModifierTrigger::command, QStringLiteral("Command"), QStringLiteral("Command")},
        {ButtonModifierTrigger::function, QStringLiteral("Fn"), QStringLiteral("Fn")},
    };

    static JsonResult<ButtonMapping> mappingWithAction(const QString& text)
    {
        QJsonObject object{{QStringLiteral("buttonNumber"), 3}, {QStringLiteral("buttonLabel"), QStringLiteral("b")}};
        object.insert(QStringLiteral("action"), text);
        return ButtonMapping::fromJson(object);
    }
    static JsonResult<ButtonMapping> mappingWithTrigger(const QString& text)
    {
        QJsonObject object{{QStringLiteral("buttonNumber"), 3}, {QStringLiteral("buttonLabel"), QStringLiteral("b")}};
        object.insert(QStringLiteral("primaryTrigger1"), text);
        return ButtonMapping::fromJson(object);
    }
};

TEST_F(Vocabulary, AllCasesAreInDeclarationOrderWithTheirStoredTexts)
{
    ASSERT_EQ(ButtonActions::allCases().size(), actions.size());
    for (std::size_t i = 0; i < actions.size(); ++i) {
        EXPECT_EQ(ButtonActions::allCases()[i], actions[i].first) << i;
        EXPECT_EQ(ButtonActions::rawValue(actions[i].first), actions[i].second) << i;
        EXPECT_EQ(ButtonActions::fromRawValue(actions[i].second), actions[i].first) << str(actions[i].second);
        const JsonResult<ButtonMapping> decoded = mappingWithAction(actions[i].second);
        ASSERT_TRUE(decoded) << str(decoded.error().description());
        EXPECT_EQ(decoded->action, actions[i].first);
    }
    ASSERT_EQ(ButtonModifierTriggers::allCases().size(), triggers.size());
    for (std::size_t i = 0; i < triggers.size(); ++i) {
        const auto& [trigger, raw, display] = triggers[i];
        EXPECT_EQ(ButtonModifierTriggers::allCases()[i], trigger) << i;
        EXPECT_EQ(ButtonModifierTriggers::rawValue(trigger), raw);
        EXPECT_EQ(ButtonModifierTriggers::displayName(trigger), display);
        EXPECT_EQ(ButtonModifierTriggers::fromRawValue(raw), trigger);
        const JsonResult<ButtonMapping> decoded = mappingWithTrigger(raw);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->primaryTrigger1, trigger);
    }
}

TEST_F(Vocabulary, EncodedTextsAreTheStoredOnes)
{
    for (const auto& [action, raw] : actions) {
        ButtonMapping mapping{.buttonNumber = 2, .buttonLabel = QStringLiteral("m"), .action = action};
        EXPECT_EQ(mapping.toJson().value(QStringLiteral("action")).toString(), raw);
    }
    for (const auto& [trigger, raw, display] : triggers) {
        ButtonMapping mapping{.buttonNumber = 2, .buttonLabel = QStringLiteral("m"), .primaryTrigger1 = trigger};
        EXPECT_EQ(mapping.toJson().value(QStringLiteral("primaryTrigger1")).toString(), raw);
    }
}

TEST_F(Vocabulary, OnlyExactTextsAreAccepted)
{
    const char* const badActions[] = {"Mission control", "mission control", "MissionControl", "Atras", "ninguna",
                                      "Ninguna ", " Copiar", "Volumen+", "Click izquierdo", ""};
    for (const char* text : badActions) {
        EXPECT_FALSE(ButtonActions::fromRawValue(QString::fromUtf8(text)).has_value()) << text;
        EXPECT_FALSE(mappingWithAction(QString::fromUtf8(text))) << text;
    }
    // "Alt" is only what the picker shows; the stored text is "Option".
    const char* const badTriggers[] = {"Alt", "shift", "Function", "None", ""};
    for (const char* text : badTriggers) {
        EXPECT_FALSE(ButtonModifierTriggers::fromRawValue(QString::fromUtf8(text)).has_value()) << text;
        EXPECT_FALSE(mappingWithTrigger(QString::fromUtf8(text))) << text;
    }
}

TEST_F(Vocabulary, OnlyThePrecomposedAccentsThatTheProgramWritesAreRead)
{
    EXPECT_FALSE(ButtonActions::fromRawValue(QString::fromUtf8("Atra\xCC\x81s")).has_value());
    EXPECT_EQ(ButtonActions::fromRawValue(QString::fromUtf8("Atr\xC3\xA1s")), ButtonAction::back);
}

TEST_F(Vocabulary, ValuesThatAreNotTextsFailTheRecord)
{
    for (const char* text : {R"({"buttonNumber": 3, "buttonLabel": "b", "action": 0})",
                             R"({"buttonNumber": 3, "buttonLabel": "b", "action": true})",
                             R"({"buttonNumber": 3, "buttonLabel": "b", "tertiaryTrigger2": ["Shift"]})"})
        EXPECT_FALSE(ButtonMapping::fromJson(json(text))) << text;
}

TEST(CustomShortcutTest, EmptyOnlyWhenAllThreeFieldsAreEmpty)
{
    EXPECT_TRUE(CustomShortcut().isEmpty());
    EXPECT_FALSE(CustomShortcut(0, 0, QStringLiteral("A")).isEmpty()); // key code 0 is the A key
    EXPECT_FALSE(CustomShortcut(0, 0x100000, QString()).isEmpty());
    EXPECT_FALSE(CustomShortcut(12, 0, QString()).isEmpty());
    EXPECT_NE(CustomShortcut(12, 0x100000, QStringLiteral("⌘Q")), CustomShortcut(12, 0x100000, QStringLiteral("Q")));
    // Bits beyond the modifier flags pass through unchanged.
    EXPECT_EQ(CustomShortcut(1, 0x1'0000'0107ull, QString()).cgModifiers(), 0x1'0000'0107ull);
}

TEST(CustomShortcutTest, JsonRoundTripsAndRejectsIncompleteOrOutOfRangeObjects)
{
    for (const CustomShortcut& shortcut : {CustomShortcut(), CustomShortcut(65535, 0x180000, QStringLiteral("⌥⌘→")),
                                           CustomShortcut(7, std::numeric_limits<quint64>::max(), QStringLiteral("x")),
                                           CustomShortcut(7, 0x8000'0000'0000'0000ull, QStringLiteral("y"))}) {
        const JsonResult<CustomShortcut> decoded = CustomShortcut::fromJson(json(JsonCoding::compact(shortcut.toJson()).constData()));
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded.value(), shortcut);
    }
    EXPECT_EQ(CustomShortcut().toJson().keys(),
              (QStringList{QStringLiteral("displayString"), QStringLiteral("keyCode"), QStringLiteral("modifiersRawValue")}));

    const char* const bad[] = {
        R"({"keyCode": 1, "modifiersRawValue": 0})",
        R"({"keyCode": 70000, "modifiersRawValue": 0, "displayString": ""})",
        R"({"keyCode": -1, "modifiersRawValue": 0, "displayString": ""})",
        R"({"keyCode": 1, "modifiersRawValue": -1, "displayString": ""})",
        R"({"keyCode": 1.5, "modifiersRawValue": 0, "displayString": ""})",
        R"({"keyCode": "1", "modifiersRawValue": 0, "displayString": ""})",
        R"({"keyCode": 1, "modifiersRawValue": false, "displayString": ""})",
        R"({"keyCode": 1, "modifiersRawValue": 0, "displayString": 5})",
        R"({"keyCode": null, "modifiersRawValue": 0, "displayString": ""})",
        R"([1, 0, ""])",
    };
    for (const char* text : bad)
        EXPECT_FALSE(CustomShortcut::fromJson(json(text))) << text;
    EXPECT_TRUE(CustomShortcut::fromJson(json(R"({"keyCode": 1.0, "modifiersRawValue": 0, "displayString": "", "x": 1})")));
}

TEST(JsonCodingTest, UuidsAreWrittenUpperCaseAndReadInEitherCaseOnly)
{
    const QUuid uuid = QUuid::fromString(QStringLiteral("6f1c2a3b-4d5e-4f60-8a9b-0c1d2e3f4a5b"));
    EXPECT_EQ(JsonCoding::uuidText(uuid), QStringLiteral("6F1C2A3B-4D5E-4F60-8A9B-0C1D2E3F4A5B"));
    EXPECT_EQ(JsonCoding::parseUuid(QStringLiteral("6f1c2a3b-4d5e-4f60-8a9b-0c1d2e3f4a5b")), uuid);
    EXPECT_EQ(JsonCoding::parseUuid(QStringLiteral("6F1C2A3B-4D5E-4F60-8A9B-0C1D2E3F4A5B")), uuid);
    for (const char* text : {"{6F1C2A3B-4D5E-4F60-8A9B-0C1D2E3F4A5B}", "urn:uuid:6F1C2A3B-4D5E-4F60-8A9B-0C1D2E3F4A5B",
                             "6F1C2A3B4D5E4F608A9B0C1D2E3F4A5B", "6F1C2A3B-4D5E4-F60-8A9B-0C1D2E3F4A5B",
                             "6G1C2A3B-4D5E-4F60-8A9B-0C1D2E3F4A5B", " 6F1C2A3B-4D5E-4F60-8A9B-0C1D2E3F4A5B", ""})
        EXPECT_FALSE(JsonCoding::parseUuid(QString::fromLatin1(text)).has_value()) << text;
}

TEST(JsonCodingTest, IntegersComeOnlyFromWholeNumbers)
{
    struct Case {
        const char* value;
        std::optional<qint64> expected;
    };
    const Case cases[] = {
        {"3", 3},
        {"-101", -101},
        {"3.0", 3},
        {"-9223372036854775808", std::numeric_limits<qint64>::min()},
        {"9223372036854775807", std::numeric_limits<qint64>::max()},
        {"2.5", std::nullopt},
        {"1e19", std::nullopt},
        {"\"3\"", std::nullopt},
        {"true", std::nullopt},
        {"[3]", std::nullopt},
    };
    for (const Case& c : cases) {
        const QByteArray text = QByteArray(R"({"buttonLabel": "b", "buttonNumber": )") + c.value + "}";
        const JsonResult<ButtonMapping> decoded = ButtonMapping::fromJson(json(text.constData()));
        ASSERT_EQ(decoded.ok(), c.expected.has_value()) << c.value;
        if (c.expected) {
            EXPECT_EQ(decoded->buttonNumber, *c.expected) << c.value;
        }
    }
}

TEST(JsonCodingTest, ErrorsNameWhereTheBadValueIs)
{
    const JsonResult<QList<TrackballProfile>> decoded = TrackballProfile::fromJsonArray(json(R"([
        {"name": "a", "mappings": []},
        {"name": "b", "mappings": [{"buttonNumber": 0, "buttonLabel": "l"}, {"buttonNumber": 2, "buttonLabel": "m", "action": "Nada"}]}
    ])"));
    ASSERT_FALSE(decoded);
    EXPECT_EQ(decoded.error().path(), QStringLiteral("[1].mappings[1].action"));
    EXPECT_TRUE(decoded.error().description().contains(QStringLiteral("Nada")));
}

TEST(JsonCodingTest, NonFiniteNumbersCannotBeWritten)
{
    EXPECT_THROW(JsonCoding::finiteNumber(std::numeric_limits<double>::quiet_NaN(), QStringLiteral("k")), JsonError);
    EXPECT_THROW(JsonCoding::finiteNumber(std::numeric_limits<double>::infinity(), QStringLiteral("k")), JsonError);
    EXPECT_EQ(JsonCoding::finiteNumber(0.25, QStringLiteral("k")).toDouble(), 0.25);
}

// One text written alone, as the element of an array so that Qt's writer can be asked too.
QByteArray writtenText(const QString& text)
{
    JsonWriter writer;
    writer.beginArray();
    writer.value(text);
    writer.endArray();
    return writer.take();
}

QByteArray qtWrittenText(const QString& text)
{
    return QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
}

std::string codeUnits(const QString& text)
{
    std::string units;
    for (const QChar c : text)
        units += QStringLiteral("%1 ").arg(c.unicode(), 4, 16, QLatin1Char('0')).toStdString();
    return units;
}

// One sample of each kind of UTF-16 unit the writer treats on its own: plain, the two that
// JSON escapes by name, every control character, the rest of Latin-1 and the BMP, a pair
// that makes one non-BMP character, and surrogates that belong to no pair.
QStringList characterClassSamples()
{
    QStringList samples = {
        QStringLiteral("a"), QStringLiteral(" "), QStringLiteral("/"), QStringLiteral("\""), QStringLiteral("\\"),
        QString(QChar(0x7f)), QStringLiteral("é"), QStringLiteral("⌘"), QString(QChar(0xfffd)), QString(QChar(0xffff)),
        QStringLiteral("🖱"), QString(QChar(0xd800)), QString(QChar(0xdbff)), QString(QChar(0xdc00)), QString(QChar(0xdfff)),
    };
    for (char16_t c = 0; c < 0x20; ++c)
        samples.append(QString(QChar(c)));
    return samples;
}

TEST(JsonWriterStrings, EachKindOfCharacterIsWrittenAsQtWritesIt)
{
    struct Case {
        QString text;
        QByteArray written;
    };
    const std::vector<Case> cases = {
        {QStringLiteral("Perfil 1"), R"(["Perfil 1"])"},
        // A quote alone takes the escaping path as surely as a backslash does.
        {QStringLiteral("Say \"hi\""), R"(["Say \"hi\""])"},
        {QStringLiteral("\""), R"(["\""])"},
        {QStringLiteral("\\"), R"(["\\"])"},
        {QStringLiteral("línea\n"), "[\"l\xc3\xadnea\\n\"]"},
        {QStringLiteral("\b\f\r\t"), R"(["\b\f\r\t"])"},
        {QString(QChar(0)) + QStringLiteral("\x1f"), R"(["\u0000\u001f"])"},
        {QStringLiteral("Atrás 🖱"), "[\"Atr\xc3\xa1s \xf0\x9f\x96\xb1\"]"},
        // A surrogate without its partner cannot be UTF-8; it stays an escape, not a "?".
        {QStringLiteral("a") + QChar(0xd800) + QStringLiteral("b"), R"(["a\ud800b"])"},
        {QString(QChar(0xdc00)) + QChar(0xd83d), R"(["\udc00\ud83d"])"},
        {QStringLiteral("🖱").left(1), R"(["\ud83d"])"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(str(writtenText(c.text)), str(c.written)) << codeUnits(c.text);
        EXPECT_EQ(str(writtenText(c.text)), str(qtWrittenText(c.text))) << codeUnits(c.text);
    }
}

// Every text of one or two samples, alone and inside plain text, is written exactly as Qt
// writes it, and Qt's parser reads it back unit for unit, lone surrogates included (it reads
// a \ud800 escape as that one unit).
TEST(JsonWriterStrings, EveryMixOfCharacterKindsRoundTripsThroughQtsParser)
{
    const QStringList samples = characterClassSamples();
    QStringList texts;
    for (const QString& first : samples) {
        texts.append(first);
        texts.append(QStringLiteral("texto ") + first + QStringLiteral(" llano"));
        for (const QString& second : samples)
            texts.append(first + second);
    }
    for (const QString& text : std::as_const(texts)) {
        const QByteArray bytes = writtenText(text);
        ASSERT_EQ(str(bytes), str(qtWrittenText(text))) << codeUnits(text);
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
        ASSERT_EQ(error.error, QJsonParseError::NoError) << codeUnits(text) << str(bytes);
        ASSERT_EQ(document.array().at(0).toString(), text) << codeUnits(text);
    }
}

ButtonMapping fullyFilledMapping()
{
    return ButtonMapping{
        .buttonNumber = 5,
        .buttonLabel = QStringLiteral("Botón extra 4"),
        .primaryTrigger1 = ButtonModifierTrigger::shift,
        .primaryTrigger2 = ButtonModifierTrigger::control,
        .action = ButtonAction::customShortcut,
        .functionSlots = 4,
        .secondaryTrigger1 = ButtonModifierTrigger::option,
        .secondaryTrigger2 = ButtonModifierTrigger::command,
        .secondaryTrigger3 = ButtonModifierTrigger::function,
        .secondaryAction = ButtonAction::launchApp,
        .tertiaryTrigger1 = ButtonModifierTrigger::command,
        .tertiaryTrigger2 = ButtonModifierTrigger::shift,
        .tertiaryAction = ButtonAction::dictation,
        .quaternaryTrigger1 = ButtonModifierTrigger::function,
        .quaternaryTrigger2 = ButtonModifierTrigger::option,
        .quaternaryAction = ButtonAction::openFolder,
        .secondaryShortcut = CustomShortcut(1, 2, QStringLiteral("s")),
        .tertiaryShortcut = CustomShortcut(3, 4, QStringLiteral("t")),
        .quaternaryShortcut = CustomShortcut(5, 6, QStringLiteral("q")),
        .shortcut = CustomShortcut(0, 0x100000, QStringLiteral("⌘A")),
        .shortcutName = QStringLiteral("Seleccionar"),
        .secondaryShortcutName = QStringLiteral("dos"),
        .tertiaryShortcutName = QStringLiteral("tres"),
        .quaternaryShortcutName = QStringLiteral("cuatro"),
        .dictationShortcut = CustomShortcut(9, 0x800000, QStringLiteral("fn")),
        .appPath = QStringLiteral("/usr/share/applications/editor.desktop"),
        .folderPath = QStringLiteral("/home/ana/Documentos"),
    };
}

TEST(ButtonMappingJson, MinimalObjectTakesEveryDefaultAndAFreshId)
{
    const QJsonValue minimal = json(R"({"buttonNumber": 3, "buttonLabel": "Botón extra 1"})");
    const JsonResult<ButtonMapping> first = ButtonMapping::fromJson(minimal);
    const JsonResult<ButtonMapping> second = ButtonMapping::fromJson(minimal);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first->id, second->id);
    ButtonMapping expected{.id = first->id, .buttonNumber = 3, .buttonLabel = QStringLiteral("Botón extra 1")};
    EXPECT_EQ(first.value(), expected);
    EXPECT_EQ(first->functionSlots, 1);
}

TEST(ButtonMappingJson, RequiredKeysAndBadValuesFailTheRecord)
{
    const char* const bad[] = {
        R"({"buttonNumber": 3})",
        R"({"buttonNumber": 3, "buttonLabel": null})",
        R"({"buttonLabel": "x"})",
        R"({"buttonNumber": null, "buttonLabel": "x"})",
        R"({"buttonNumber": 3, "buttonLabel": 4})",
        R"({"buttonNumber": 3, "buttonLabel": "x", "id": "not-a-uuid"})",
        R"({"buttonNumber": 3, "buttonLabel": "x", "id": 7})",
        R"({"buttonNumber": 3, "buttonLabel": "x", "functionSlots": 2.5})",
        R"({"buttonNumber": 3, "buttonLabel": "x", "functionSlots": "2"})",
        R"({"buttonNumber": 3, "buttonLabel": "x", "quaternaryAction": "Volar"})",
        R"({"buttonNumber": 3, "buttonLabel": "x", "shortcut": {"keyCode": 1}})",
        R"({"buttonNumber": 3, "buttonLabel": "x", "appPath": false})",
        R"([])",
        R"({"buttonNumber": 3, "buttonLabel": "x", "secondaryTrigger": "Alt", "secondaryTrigger1": "Shift"})",
    };
    for (const char* text : bad)
        EXPECT_FALSE(ButtonMapping::fromJson(json(text))) << text;
}

TEST(ButtonMappingJson, OlderSecondaryTriggerKeyIsTheFallbackOfTheNewerOne)
{
    struct Case {
        const char* extra;
        ButtonModifierTrigger expected;
    };
    const Case cases[] = {
        {R"("secondaryTrigger": "Shift")", ButtonModifierTrigger::shift},
        {R"("secondaryTrigger": "Shift", "secondaryTrigger1": "Command")", ButtonModifierTrigger::command},
        {R"("secondaryTrigger": "Shift", "secondaryTrigger1": null)", ButtonModifierTrigger::shift},
        {R"("secondaryTrigger": null)", ButtonModifierTrigger::none},
    };
    for (const Case& c : cases) {
        const QByteArray text = QByteArray(R"({"buttonNumber": 2, "buttonLabel": "m", )") + c.extra + "}";
        const JsonResult<ButtonMapping> decoded = ButtonMapping::fromJson(json(text.constData()));
        ASSERT_TRUE(decoded) << c.extra;
        EXPECT_EQ(decoded->secondaryTrigger1, c.expected) << c.extra;
    }
}

TEST(ButtonMappingJson, MissingSlotCountIsWorkedOutAndAnyCountIsClamped)
{
    struct Case {
        const char* extra;
        qint64 expected;
    };
    const Case cases[] = {
        {R"("tertiaryAction": "Copiar", "quaternaryAction": "Ninguna")", 3},
        {R"("quaternaryAction": "Pegar")", 4},
        {R"("secondaryAction": "Copiar", "tertiaryAction": "Ninguna")", 2},
        {R"("action": "Ninguna")", 1},
        {R"("action": "Copiar")", 1},
        {R"("functionSlots": null, "secondaryAction": "Copiar")", 2},
        {R"("functionSlots": 0)", 1},
        {R"("functionSlots": -3)", 1},
        {R"("functionSlots": 9)", 4},
        {R"("functionSlots": 1, "quaternaryAction": "Pegar")", 1},
        {R"("functionSlots": -9223372036854775808)", 1},
    };
    for (const Case& c : cases) {
        const QByteArray text = QByteArray(R"({"buttonNumber": 2, "buttonLabel": "m", )") + c.extra + "}";
        const JsonResult<ButtonMapping> decoded = ButtonMapping::fromJson(json(text.constData()));
        ASSERT_TRUE(decoded) << c.extra;
        EXPECT_EQ(decoded->functionSlots, c.expected) << c.extra;
    }
}

TEST(ButtonMappingJson, WritesExactlyTheTwentyEightCurrentKeysAndRoundTrips)
{
    const ButtonMapping mapping = fullyFilledMapping();
    const QJsonObject written = mapping.toJson();
    EXPECT_EQ(written.size(), 28);
    EXPECT_FALSE(written.contains(QStringLiteral("secondaryTrigger")));
    EXPECT_EQ(written.value(QStringLiteral("id")).toString(), JsonCoding::uuidText(mapping.id));
    const JsonResult<ButtonMapping> decoded = ButtonMapping::fromJson(json(JsonCoding::compact(written).constData()));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded.value(), mapping);

    const ButtonMapping blank{.buttonNumber = 0, .buttonLabel = QString()};
    EXPECT_EQ(blank.toJson().size(), 28);
}

TEST(ButtonMappingJson, OlderRecordIsWrittenBackInTheCurrentForm)
{
    const JsonResult<ButtonMapping> old = ButtonMapping::fromJson(
        json(R"({"buttonNumber": 2, "buttonLabel": "m", "secondaryTrigger": "Control", "secondaryAction": "Copiar", "legacy": 1})"));
    ASSERT_TRUE(old);
    const QJsonObject written = old->toJson();
    EXPECT_FALSE(written.contains(QStringLiteral("secondaryTrigger")));
    EXPECT_FALSE(written.contains(QStringLiteral("legacy")));
    EXPECT_EQ(written.value(QStringLiteral("secondaryTrigger1")).toString(), QStringLiteral("Control"));
    EXPECT_EQ(written.value(QStringLiteral("functionSlots")).toInteger(), 2);
    const JsonResult<ButtonMapping> again = ButtonMapping::fromJson(written);
    ASSERT_TRUE(again);
    EXPECT_EQ(again.value(), old.value());
}

TEST(ButtonMappingJson, EqualityComparesEveryField)
{
    const ButtonMapping mapping = fullyFilledMapping();
    ButtonMapping other = mapping;
    EXPECT_EQ(other, mapping);
    other.secondaryTrigger3 = ButtonModifierTrigger::none;
    EXPECT_NE(other, mapping);
    other = mapping;
    other.tertiaryShortcut.displayString = QStringLiteral("T");
    EXPECT_NE(other, mapping);
    other = mapping;
    other.id = QUuid::createUuid();
    EXPECT_NE(other, mapping);
}

TEST(ProfileJson, MinimalProfileGetsAFreshIdAndTheDefaultLauncher)
{
    const JsonResult<TrackballProfile> decoded = TrackballProfile::fromJson(json(R"({"name": "Trabajo", "mappings": []})"));
    ASSERT_TRUE(decoded);
    EXPECT_FALSE(decoded->id.isNull());
    EXPECT_EQ(decoded->name, QStringLiteral("Trabajo"));
    EXPECT_TRUE(decoded->mappings.isEmpty());
    EXPECT_EQ(decoded->smartButton, SmartButtonConfiguration());
    EXPECT_FALSE(decoded->smartButton.isEnabled);
    EXPECT_FALSE(decoded->smartButton.triggerButtonNumber.has_value());

    for (const char* text : {R"({"name": "a", "mappings": [], "smartButton": {}})", R"({"name": "a", "mappings": [], "smartButton": null})"}) {
        const JsonResult<TrackballProfile> withEmpty = TrackballProfile::fromJson(json(text));
        ASSERT_TRUE(withEmpty) << text;
        EXPECT_EQ(withEmpty->smartButton, SmartButtonConfiguration()) << text;
    }
}

TEST(ProfileJson, AnyBadPartFailsTheProfileAndTheListAroundIt)
{
    const char* const bad[] = {
        R"({"name": "a"})",
        R"({"name": "a", "mappings": null})",
        R"({"mappings": []})",
        R"({"name": 1, "mappings": []})",
        R"({"name": "a", "mappings": {}})",
        R"({"name": "a", "mappings": [], "id": "{6F1C2A3B-4D5E-4F60-8A9B-0C1D2E3F4A5B}"})",
        R"({"name": "a", "mappings": [{"buttonNumber": 0, "buttonLabel": "l"}, {"buttonNumber": 2, "buttonLabel": "m", "action": "Volar"}]})",
        R"({"name": "a", "mappings": [], "smartButton": {"isEnabled": 1}})",
        R"({"name": "a", "mappings": [], "smartButton": {"triggerButtonNumber": 2.5}})",
        R"({"name": "a", "mappings": [], "smartButton": {"triggerModifier": "Alt"}})",
        R"({"name": "a", "mappings": [], "smartButton": {"apps": {}}})",
        R"({"name": "a", "mappings": [], "smartButton": {"apps": [{"kind": "Application"}]}})",
        R"({"name": "a", "mappings": [], "smartButton": {"apps": [{"shortcut": {"keyCode": 1, "modifiersRawValue": 0}}]}})",
        R"({"name": "a", "mappings": [], "smartButton": {"apps": [{"iconPath": 3}]}})",
        R"({"name": "a", "mappings": [], "smartButton": []})",
    };
    for (const char* text : bad) {
        EXPECT_FALSE(TrackballProfile::fromJson(json(text))) << text;
        const QByteArray list = QByteArray(R"([{"name": "fine", "mappings": []}, )") + text + "]";
        EXPECT_FALSE(TrackballProfile::fromJsonArray(json(list.constData()))) << text;
    }
    EXPECT_FALSE(TrackballProfile::fromJsonArray(json(R"({"name": "a", "mappings": []})")));
}

TEST(ProfileJson, LowerCaseIdsAreReadAndWrittenBackUpperCase)
{
    const JsonResult<TrackballProfile> decoded =
        TrackballProfile::fromJson(json(R"({"id": "6f1c2a3b-4d5e-4f60-8a9b-0c1d2e3f4a5b", "name": "a", "mappings": []})"));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->toJson().value(QStringLiteral("id")).toString(), QStringLiteral("6F1C2A3B-4D5E-4F60-8A9B-0C1D2E3F4A5B"));
}

TEST(SmartButtonJson, TriggerButtonNumberIsWrittenOnlyWhenItHasAValue)
{
    SmartButtonConfiguration configuration;
    EXPECT_FALSE(configuration.toJson().contains(QStringLiteral("triggerButtonNumber")));
    EXPECT_EQ(configuration.toJson().size(), 3);
    configuration.triggerButtonNumber = 5;
    EXPECT_EQ(configuration.toJson().value(QStringLiteral("triggerButtonNumber")).toInteger(), 5);
    const JsonResult<SmartButtonConfiguration> decoded = SmartButtonConfiguration::fromJson(configuration.toJson());
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->triggerButtonNumber, 5);
    const JsonResult<SmartButtonConfiguration> nullNumber = SmartButtonConfiguration::fromJson(json(R"({"triggerButtonNumber": null})"));
    ASSERT_TRUE(nullNumber);
    EXPECT_FALSE(nullNumber->triggerButtonNumber.has_value());
}

TEST(SmartButtonJson, EmptyItemIsAnApplicationNamedShortcut)
{
    const JsonResult<SmartButtonApp> item = SmartButtonApp::fromJson(json("{}"));
    ASSERT_TRUE(item);
    EXPECT_FALSE(item->id.isNull());
    EXPECT_EQ(item->name, QStringLiteral("Shortcut"));
    EXPECT_EQ(item->kind, SmartButtonItemKind::application);
    EXPECT_TRUE(item->path.isEmpty());
    EXPECT_TRUE(item->shortcut.isEmpty());
    EXPECT_TRUE(item->iconPath.isEmpty());
    EXPECT_EQ(item->toJson().size(), 6);
    EXPECT_EQ(SmartButtonItemKinds::fromRawValue(QStringLiteral("shortcut")), SmartButtonItemKind::shortcut);
    EXPECT_FALSE(SmartButtonItemKinds::fromRawValue(QStringLiteral("Shortcut")).has_value());
}

TEST(SmartButtonJson, ProfileWithTwelveItemsRoundTripsInOrder)
{
    TrackballProfile profile{.name = QStringLiteral("Lanzador"), .mappings = {fullyFilledMapping()}};
    profile.smartButton.isEnabled = true;
    profile.smartButton.triggerModifier = ButtonModifierTrigger::command;
    for (int i = 0; i < 12; ++i) {
        profile.smartButton.apps.append(SmartButtonApp{
            .name = QStringLiteral("Item %1").arg(i),
            .path = QStringLiteral("/opt/app%1").arg(i),
            .kind = i % 2 ? SmartButtonItemKind::shortcut : SmartButtonItemKind::application,
            .shortcut = CustomShortcut(static_cast<quint16>(i), 0, QStringLiteral("k%1").arg(i)),
            .iconPath = i == 3 ? QStringLiteral("/tmp/icon.png") : QString(),
        });
    }
    const QJsonObject written = profile.toJson();
    EXPECT_EQ(written.keys(), (QStringList{QStringLiteral("id"), QStringLiteral("mappings"), QStringLiteral("name"), QStringLiteral("smartButton")}));
    const JsonResult<TrackballProfile> decoded = TrackballProfile::fromJson(json(JsonCoding::compact(written).constData()));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded.value(), profile);
    ASSERT_EQ(decoded->smartButton.apps.size(), 12);
    EXPECT_EQ(decoded->smartButton.apps[11].name, QStringLiteral("Item 11"));

    TrackballProfile other = profile;
    other.smartButton.apps[3].iconPath.clear();
    EXPECT_NE(other, profile);
    other = profile;
    other.smartButton.isEnabled = false;
    EXPECT_NE(other, profile);
}

// The stored list is written straight to bytes, so every text the user can type must come
// back exactly, and the members keep the order of the fields.
TEST(StoredProfileList, EveryTextRoundTripsAndMembersKeepTheFieldOrder)
{
    const QString awkward[] = {
        QStringLiteral("comillas \"dobles\" y \\barra\\"),
        QStringLiteral("Say \"hi\""),
        QStringLiteral("sin pareja ") + QChar(0xd800) + QStringLiteral(" ni ") + QChar(0xdc00),
        QStringLiteral("línea\nnueva\ttab\r\b\f"),
        QStringLiteral("control \x01\x1f y nulo ") + QChar(0) + QStringLiteral(" fin"),
        QStringLiteral("Atrás 🖱️ ⌘⇧"),
        QString(),
    };
    QList<TrackballProfile> profiles;
    for (const QString& text : awkward) {
        ButtonMapping mapping = fullyFilledMapping();
        mapping.buttonLabel = text;
        mapping.appPath = text;
        mapping.shortcut.displayString = text;
        TrackballProfile profile{.name = text, .mappings = {mapping}};
        profile.smartButton.apps.append(SmartButtonApp{.name = text, .iconPath = text});
        profiles.append(profile);
    }
    const QByteArray bytes = TrackballProfile::encodeArray(profiles);
    const JsonResult<QJsonValue> parsed = JsonCoding::parse(bytes);
    ASSERT_TRUE(parsed) << str(parsed.error().description());
    const JsonResult<QList<TrackballProfile>> decoded = TrackballProfile::fromJsonArray(parsed.value());
    ASSERT_TRUE(decoded) << decoded.error().description().toStdString();
    EXPECT_EQ(decoded.value(), profiles);
    EXPECT_EQ(TrackballProfile::encodeArray({}), QByteArray("[]"));

    const QByteArray one = TrackballProfile::encodeArray({TrackballProfile{.name = QStringLiteral("p"), .mappings = {fullyFilledMapping()}}});
    const char* const order[] = {
        "\"id\"", "\"name\"", "\"mappings\"",
        "\"buttonNumber\"", "\"buttonLabel\"", "\"primaryTrigger1\"", "\"primaryTrigger2\"", "\"action\"",
        "\"functionSlots\"", "\"secondaryTrigger1\"", "\"secondaryTrigger2\"", "\"secondaryTrigger3\"",
        "\"secondaryAction\"", "\"tertiaryTrigger1\"", "\"tertiaryTrigger2\"", "\"tertiaryAction\"",
        "\"quaternaryTrigger1\"", "\"quaternaryTrigger2\"", "\"quaternaryAction\"", "\"secondaryShortcut\"",
        "\"tertiaryShortcut\"", "\"quaternaryShortcut\"", "\"shortcut\"", "\"shortcutName\"",
        "\"secondaryShortcutName\"", "\"tertiaryShortcutName\"", "\"quaternaryShortcutName\"",
        "\"dictationShortcut\"", "\"appPath\"", "\"folderPath\"", "\"smartButton\"",
    };
    qsizetype previous = -1;
    for (const char* key : order) {
        const qsizetype at = one.indexOf(key, previous + 1);
        EXPECT_GT(at, previous) << key;
        previous = at;
    }
}

TEST(BuiltInProfiles, DefaultProfileIsStableWithinARunAndHasItsFiveButtons)
{
    const TrackballProfile& first = TrackballProfile::defaultProfile();
    const TrackballProfile copy = TrackballProfile::defaultProfile();
    EXPECT_EQ(copy, first);
    EXPECT_EQ(first.name, QStringLiteral("Default"));
    EXPECT_EQ(first.smartButton, SmartButtonConfiguration());

    struct Row {
        qint64 number;
        QString label;
        ButtonAction action;
    };
    const Row rows[] = {
        {0, QStringLiteral("Click izquierdo"), ButtonAction::leftClick},
        {1, QStringLiteral("Click derecho"), ButtonAction::rightClick},
        {2, QStringLiteral("Click medio"), ButtonAction::none},
        {3, QStringLiteral("Botón extra 1"), ButtonAction::none},
        {4, QStringLiteral("Botón extra 2"), ButtonAction::none},
    };
    ASSERT_EQ(first.mappings.size(), 5);
    for (int i = 0; i < 5; ++i) {
        const ButtonMapping& m = first.mappings[i];
        ButtonMapping expected{.id = m.id, .buttonNumber = rows[i].number, .buttonLabel = rows[i].label, .action = rows[i].action};
        EXPECT_EQ(m, expected) << i;
    }

    const TrackballProfile& minimal = TrackballProfile::minimalProfile();
    ASSERT_EQ(minimal.mappings.size(), 2);
    EXPECT_EQ(minimal.mappings[0].buttonNumber, 0);
    EXPECT_EQ(minimal.mappings[0].action, ButtonAction::leftClick);
    EXPECT_EQ(minimal.mappings[1].buttonNumber, 1);
    EXPECT_EQ(minimal.mappings[1].action, ButtonAction::rightClick);
    EXPECT_EQ(minimal.mappings[1].functionSlots, 1);
    EXPECT_NE(minimal.id, first.id);
}

} // namespace
