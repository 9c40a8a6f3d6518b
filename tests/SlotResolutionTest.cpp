#include "Core/Mapping/SlotResolution.h"

#include "Platform/InputEvent.h"
#include "support/MapperFixture.h"

#include <gtest/gtest.h>

using namespace SlotResolution;
using Action = ButtonAction;
using Trigger = ButtonModifierTrigger;
using Slot = FunctionSlot;

namespace {

using namespace Platform::EventFlags;
constexpr quint64 fn = secondaryFn;

TEST(SlotResolution, EachTriggerStandsForOneFlag)
{
    const std::pair<Trigger, quint64> cases[] = {
        {Trigger::none, 0},          {Trigger::shift, shift},     {Trigger::option, option},
        {Trigger::control, control}, {Trigger::command, command}, {Trigger::function, fn},
    };
    for (const auto& [trigger, bit] : cases) {
        EXPECT_EQ(flag(trigger), bit) << ButtonModifierTriggers::rawValue(trigger).toStdString();
        if (trigger == Trigger::none) {
            EXPECT_TRUE(isModifier(trigger, 0, true));
            EXPECT_FALSE(isModifier(trigger, ~quint64(0), false));
            continue;
        }
        EXPECT_TRUE(isModifier(trigger, bit | 0x10000, false));
        EXPECT_FALSE(isModifier(trigger, ~bit, true));
    }
}

struct ResolutionCase {
    const char* name;
    ButtonMapping mapping;
    quint64 held;
    ResolvedFunction expected;
    std::optional<ResolvedFunction> expectedAlternate;
};

TEST(SlotResolution, MappingAndHeldFlagsGiveTheSlot)
{
    const ButtonMapping shiftBackElseForward{.primaryTrigger1 = Trigger::shift, .action = Action::back, .functionSlots = 2,
                                             .secondaryAction = Action::forward};
    const ButtonMapping ungatedPrimary{.action = Action::back, .functionSlots = 2, .secondaryAction = Action::forward};
    const ButtonMapping gatedLadder{.functionSlots = 3,
                                    .secondaryTrigger1 = Trigger::command,
                                    .secondaryAction = Action::copy,
                                    .tertiaryTrigger1 = Trigger::command,
                                    .tertiaryTrigger2 = Trigger::shift,
                                    .tertiaryAction = Action::paste};
    const ButtonMapping onlyThirdTrigger{.primaryTrigger1 = Trigger::command, .action = Action::back, .functionSlots = 2,
                                         .secondaryTrigger3 = Trigger::shift, .secondaryAction = Action::copy};
    const ButtonMapping slotsBeyondCount{.primaryTrigger1 = Trigger::command, .action = Action::back, .functionSlots = 1,
                                         .secondaryTrigger1 = Trigger::shift, .secondaryAction = Action::copy,
                                         .tertiaryAction = Action::paste};
    const ButtonMapping fnPrimaryNone{.primaryTrigger1 = Trigger::function, .functionSlots = 4,
                                      .quaternaryAction = Action::undo};
    const ButtonMapping twoPrimaryTriggers{.primaryTrigger1 = Trigger::shift, .primaryTrigger2 = Trigger::option,
                                           .action = Action::back};
    const ButtonMapping gatedWithoutAction{.primaryTrigger1 = Trigger::shift, .action = Action::back, .functionSlots = 2,
                                           .secondaryTrigger1 = Trigger::shift};
    const ButtonMapping doubledTrigger{.action = Action::back, .functionSlots = 2, .secondaryTrigger1 = Trigger::control,
                                       .secondaryTrigger2 = Trigger::control, .secondaryAction = Action::undo};
    const ButtonMapping fourGated{.functionSlots = 4,
                                  .tertiaryTrigger1 = Trigger::option,
                                  .tertiaryAction = Action::paste,
                                  .quaternaryTrigger2 = Trigger::option,
                                  .quaternaryAction = Action::cut};
    const ButtonMapping ungatedLadder{.primaryTrigger1 = Trigger::control, .action = Action::back, .functionSlots = 4,
                                      .tertiaryAction = Action::paste, .quaternaryAction = Action::cut};

    const ResolutionCase cases[] = {
        {"held primary trigger", shiftBackElseForward, shift, {Action::back, Slot::primary}, std::nullopt},
        {"ungated secondary stands in", shiftBackElseForward, 0, {Action::forward, Slot::secondary}, std::nullopt},
        {"other modifiers do not matter", shiftBackElseForward, command, {Action::forward, Slot::secondary}, std::nullopt},
        {"ungated primary wins over ungated secondary", ungatedPrimary, 0, {Action::back, Slot::primary}, std::nullopt},
        {"ungated primary with modifiers held", ungatedPrimary, shift, {Action::back, Slot::primary}, std::nullopt},
        {"highest gated slot first", gatedLadder, command | shift, {Action::paste, Slot::tertiary},
         ResolvedFunction{Action::paste, Slot::tertiary}},
        {"lower gated slot", gatedLadder, command, {Action::copy, Slot::secondary}, ResolvedFunction{Action::copy, Slot::secondary}},
        {"nothing held answers the empty primary", gatedLadder, 0, {Action::none, Slot::primary}, std::nullopt},
        {"third trigger is never consulted", onlyThirdTrigger, shift, {Action::copy, Slot::secondary}, std::nullopt},
        {"third trigger slot counts as ungated", onlyThirdTrigger, 0, {Action::copy, Slot::secondary}, std::nullopt},
        {"primary trigger over ungated", onlyThirdTrigger, command, {Action::back, Slot::primary}, std::nullopt},
        {"slots beyond the count never gate", slotsBeyondCount, shift, {Action::none, Slot::primary}, std::nullopt},
        {"slots beyond the count never stand in", slotsBeyondCount, 0, {Action::none, Slot::primary}, std::nullopt},
        {"held primary answers even without an action", fnPrimaryNone, fn, {Action::none, Slot::primary}, std::nullopt},
        {"ungated quaternary stands in", fnPrimaryNone, 0, {Action::undo, Slot::quaternary}, std::nullopt},
        {"every primary trigger must be held", twoPrimaryTriggers, shift, {Action::none, Slot::primary}, std::nullopt},
        {"both primary triggers held", twoPrimaryTriggers, shift | option | command, {Action::back, Slot::primary},
         std::nullopt},
        {"gated slot without an action is skipped", gatedWithoutAction, shift, {Action::back, Slot::primary}, std::nullopt},
        {"two equal triggers need that one modifier", doubledTrigger, control, {Action::undo, Slot::secondary},
         ResolvedFunction{Action::undo, Slot::secondary}},
        {"quaternary before tertiary, second trigger only", fourGated, option, {Action::cut, Slot::quaternary},
         ResolvedFunction{Action::cut, Slot::quaternary}},
        {"ungated slots lowest first", ungatedLadder, 0, {Action::paste, Slot::tertiary}, std::nullopt},
    };
    for (const ResolutionCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(resolvedAction(c.mapping, c.held), c.expected);
        EXPECT_EQ(resolvedAlternateAction(c.mapping, c.held), c.expectedAlternate);
    }
}

TEST(SlotResolution, ScrollCandidatesGoByDirectionParity)
{
    struct Case {
        qint64 mappingNumber;
        qint64 pressed;
        bool candidate;
    };
    const Case cases[] = {
        {-100, -100, true}, {-102, -100, true},  {-104, -100, true},  {-101, -100, false},
        {-101, -101, true}, {-103, -101, true},  {-100, -101, false}, {-102, -103, false},
        {-100, -104, true}, {3, 3, true},        {3, 4, false},       {-99, -100, false},
        {-100, -99, false}, {-99, -99, true},
    };
    for (const Case& c : cases) {
        const ButtonMapping mapping{.buttonNumber = c.mappingNumber};
        EXPECT_EQ(isCandidate(mapping, c.pressed), c.candidate) << c.mappingNumber << " for " << c.pressed;
    }
}

// The profile every press below goes through.
TrackballProfile pressProfile()
{
    TrackballProfile profile;
    profile.mappings = {
        ButtonMapping{.buttonNumber = 0, .buttonLabel = QStringLiteral("Izquierdo"), .action = Action::leftClick,
                      .functionSlots = 2, .secondaryTrigger1 = Trigger::command, .secondaryAction = Action::copy},
        ButtonMapping{.buttonNumber = 1, .buttonLabel = QStringLiteral("Derecho"), .action = Action::rightClick,
                      .secondaryTrigger1 = Trigger::command, .secondaryAction = Action::paste},
        ButtonMapping{.buttonNumber = 2, .buttonLabel = QStringLiteral("Medio"), .primaryTrigger1 = Trigger::shift,
                      .action = Action::back, .functionSlots = 2, .secondaryAction = Action::forward},
        ButtonMapping{.buttonNumber = 3, .buttonLabel = QStringLiteral("Extra 1")},
        ButtonMapping{.buttonNumber = 3, .buttonLabel = QStringLiteral("Extra 1 bis"), .action = Action::copy},
        ButtonMapping{.buttonNumber = 4, .buttonLabel = QStringLiteral("Extra 2"), .action = Action::back,
                      .functionSlots = 2, .secondaryAction = Action::forward},
        ButtonMapping{.buttonNumber = 5, .buttonLabel = QStringLiteral("Extra 3"), .primaryTrigger1 = Trigger::shift,
                      .action = Action::undo, .functionSlots = 2, .secondaryAction = Action::undo},
        ButtonMapping{.buttonNumber = 6, .buttonLabel = QStringLiteral("Extra 4"), .action = Action::undo,
                      .functionSlots = 2, .secondaryTrigger1 = Trigger::option, .secondaryAction = Action::cut},
        ButtonMapping{.buttonNumber = 0, .buttonLabel = QStringLiteral("Izquierdo bis"), .action = Action::undo},
        ButtonMapping{.buttonNumber = -100, .buttonLabel = QStringLiteral("Scroll arriba")},
        ButtonMapping{.buttonNumber = -102, .buttonLabel = QStringLiteral("Scroll arriba 2"), .action = Action::volumeUp},
        ButtonMapping{.buttonNumber = -103, .buttonLabel = QStringLiteral("Scroll abajo"),
                      .primaryTrigger1 = Trigger::control, .action = Action::volumeDown},
    };
    return profile;
}

struct PressCase {
    qint64 button;
    quint64 held;
    Press::Outcome outcome;
    ResolvedFunction function; // the action performed and the slot it came from
    bool consumed;
    const char* expectedLog; // nullptr: the press is silent
    bool debugLevel = false;
};

using Outcome = Press::Outcome;
constexpr ResolvedFunction nothing{};

const PressCase pressCases[] = {
    {7, 0, Outcome::noMapping, nothing, false, "Botón 7 sin mapeo registrado", true},
    {0, command, Outcome::additional, {Action::copy, Slot::secondary}, true, "Ejecutando 'Copiar' (adicional) para botón 0"},
    {0, 0, Outcome::passThrough, nothing, false, nullptr},
    {0, shift, Outcome::passThrough, nothing, false, nullptr},
    {1, command, Outcome::passThrough, nothing, false, nullptr}, // one slot: the native click always stays
    {2, shift, Outcome::primary, {Action::back, Slot::primary}, true, "Ejecutando 'Atrás' para botón 2"},
    {2, 0, Outcome::alternate, {Action::forward, Slot::secondary}, true, "Ejecutando 'Adelante' (alterna) para botón 2"},
    // The second mapping numbered 3 is ignored although it has an action.
    {3, 0, Outcome::primary, nothing, false, "Ejecutando 'Ninguna' para botón 3"},
    {4, 0, Outcome::primary, {Action::back, Slot::primary}, true, "Ejecutando 'Atrás' para botón 4"},
    {4, shift, Outcome::primary, {Action::back, Slot::primary}, true, "Ejecutando 'Atrás' para botón 4"},
    // The same action from another slot still reads as the primary one.
    {5, 0, Outcome::primary, {Action::undo, Slot::secondary}, true, "Ejecutando 'Deshacer' para botón 5"},
    {6, option, Outcome::alternate, {Action::cut, Slot::secondary}, true, "Ejecutando 'Cortar' (alterna) para botón 6"},
    {-100, 0, Outcome::scroll, {Action::volumeUp, Slot::primary}, true, "Ejecutando 'Volumen +' para scroll 'Scroll arriba 2'"},
    {-104, 0, Outcome::scroll, {Action::volumeUp, Slot::primary}, true, "Ejecutando 'Volumen +' para scroll 'Scroll arriba 2'"},
    {-101, control, Outcome::scroll, {Action::volumeDown, Slot::primary}, true,
     "Ejecutando 'Volumen -' para scroll 'Scroll abajo'"},
    {-101, 0, Outcome::passThrough, nothing, false, nullptr}, // every candidate resolves to none
    {-99, 0, Outcome::noMapping, nothing, false, "Botón -99 sin mapeo registrado", true},
};

void expectPress(const Press& press, qint64 button, const PressCase& c)
{
    EXPECT_EQ(press.outcome, c.outcome);
    EXPECT_EQ(press.function, c.function);
    EXPECT_EQ(press.consumed(), c.consumed);
    const auto line = logLine(press, button);
    ASSERT_EQ(line.has_value(), c.expectedLog != nullptr);
    if (line) {
        EXPECT_EQ(line->text, QString::fromUtf8(c.expectedLog));
        EXPECT_EQ(line->isDebug, c.debugLevel);
    }
}

TEST(SlotResolution, PressGivesOutcomeSlotResultAndLogLine)
{
    const TrackballProfile profile = pressProfile();
    for (const PressCase& c : pressCases) {
        SCOPED_TRACE(testing::Message() << "button " << c.button << " held " << std::hex << c.held);
        expectPress(resolvePress(profile, c.button, c.held), c.button, c);
    }
}

TEST(SlotResolution, OnlyAGatedSlotTakesANativeClickOver)
{
    struct Case {
        const char* name;
        ButtonMapping mapping;
        quint64 held;
        PressCase expected;
    };
    const Case cases[] = {
        {"left click, gated secondary held",
         {.buttonNumber = 0, .action = Action::leftClick, .functionSlots = 2, .secondaryTrigger1 = Trigger::command,
          .secondaryAction = Action::copy},
         command,
         {0, 0, Outcome::additional, {Action::copy, Slot::secondary}, true, "Ejecutando 'Copiar' (adicional) para botón 0"}},
        {"left click, gated secondary beyond the slot count",
         {.buttonNumber = 0, .action = Action::leftClick, .functionSlots = 1, .secondaryTrigger1 = Trigger::command,
          .secondaryAction = Action::copy},
         command, {0, 0, Outcome::passThrough, nothing, false, nullptr}},
        {"left click, ungated secondary never stands in",
         {.buttonNumber = 0, .primaryTrigger1 = Trigger::shift, .action = Action::leftClick, .functionSlots = 2,
          .secondaryAction = Action::copy},
         0, {0, 0, Outcome::passThrough, nothing, false, nullptr}},
        {"right click, highest gated slot",
         {.buttonNumber = 1, .action = Action::rightClick, .functionSlots = 4, .tertiaryTrigger1 = Trigger::option,
          .tertiaryAction = Action::paste, .quaternaryTrigger1 = Trigger::option,
          .quaternaryTrigger2 = Trigger::command, .quaternaryAction = Action::cut},
         option | command,
         {1, 0, Outcome::additional, {Action::cut, Slot::quaternary}, true, "Ejecutando 'Cortar' (adicional) para botón 1"}},
        {"right click, nothing held",
         {.buttonNumber = 1, .action = Action::rightClick, .functionSlots = 4, .tertiaryTrigger1 = Trigger::option,
          .tertiaryAction = Action::paste},
         0, {1, 0, Outcome::passThrough, nothing, false, nullptr}},
        // A click on the other button is no native click: it is performed as the button's action.
        {"button 1 set to a left click",
         {.buttonNumber = 1, .action = Action::leftClick},
         0, {1, 0, Outcome::primary, {Action::leftClick, Slot::primary}, true, "Ejecutando 'Click Izquierdo' para botón 1"}},
        {"button 0 set to a right click",
         {.buttonNumber = 0, .action = Action::rightClick},
         0, {0, 0, Outcome::primary, {Action::rightClick, Slot::primary}, true, "Ejecutando 'Click Derecho' para botón 0"}},
        {"button 0 set to back, ungated secondary stands in",
         {.buttonNumber = 0, .primaryTrigger1 = Trigger::shift, .action = Action::back, .functionSlots = 2,
          .secondaryAction = Action::copy},
         0, {0, 0, Outcome::alternate, {Action::copy, Slot::secondary}, true, "Ejecutando 'Copiar' (alterna) para botón 0"}},
        {"the middle button has no native click",
         {.buttonNumber = 2, .action = Action::leftClick},
         0, {2, 0, Outcome::primary, {Action::leftClick, Slot::primary}, true, "Ejecutando 'Click Izquierdo' para botón 2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TrackballProfile profile;
        profile.mappings = {c.mapping};
        expectPress(resolvePress(profile, c.mapping.buttonNumber, c.held), c.mapping.buttonNumber, c.expected);
    }
}

TEST(SlotResolution, FirstMappingOfANumberIsTheOneUsed)
{
    const TrackballProfile profile = pressProfile();
    EXPECT_EQ(resolvePress(profile, 3, 0).mapping, &profile.mappings[3]);
    EXPECT_EQ(resolvePress(profile, 0, command).mapping, &profile.mappings[0]);
    EXPECT_EQ(resolvePress(profile, -100, 0).mapping, &profile.mappings[10]);
}

TEST(SlotResolution, CandidatesAreTheProfilesOwnMappingsInOrder)
{
    const TrackballProfile profile = pressProfile();
    std::vector<const ButtonMapping*> scrollUp;
    for (const ButtonMapping& mapping : mappings(profile, -100))
        scrollUp.push_back(&mapping);
    EXPECT_EQ(scrollUp, (std::vector<const ButtonMapping*>{&profile.mappings[9], &profile.mappings[10]}));
    EXPECT_TRUE(mappings(profile, 7).empty());
}

// The same table through the mapper itself, with the session's modifier state in play.
class ButtonMapperExecute : public MapperTesting::MapperFixture {};

TEST_F(ButtonMapperExecute, AnswersAndLogsAsResolved)
{
    profile = pressProfile();
    for (const PressCase& c : pressCases) {
        SCOPED_TRACE(testing::Message() << "button " << c.button << " held " << std::hex << c.held);
        log.clear();
        EXPECT_EQ(press(c.button, c.held), c.consumed);
        if (!c.expectedLog) {
            EXPECT_TRUE(log.entries().empty());
            continue;
        }
        ASSERT_EQ(log.entries().size(), 1u);
        EXPECT_TRUE(log.entries()[0].line.endsWith(QString::fromUtf8(c.expectedLog)));
        EXPECT_EQ(log.entries()[0].type,
                  c.debugLevel ? SystemLogType::Debug : SystemLogType::Info);
    }
}

TEST_F(ButtonMapperExecute, ModifierHeldOnlyInTheSessionCounts)
{
    profile = pressProfile();
    Platform::SimulatedSession::shared().setModifierFlags(Platform::EventSourceState::combinedSession, command);
    EXPECT_TRUE(press(0, 0));
    EXPECT_TRUE(log.contains(QStringLiteral("Ejecutando 'Copiar' (adicional) para botón 0")));

    // The hardware table alone is not what the mapper reads.
    Platform::SimulatedSession::shared().setModifierFlags(Platform::EventSourceState::combinedSession, 0);
    Platform::SimulatedSession::shared().setModifierFlags(Platform::EventSourceState::hidSystem, command);
    EXPECT_FALSE(press(0, 0));
}

TEST_F(ButtonMapperExecute, AsksForTheProfileOncePerPress)
{
    profile = pressProfile();
    int asked = 0;
    mapper = ButtonMapper::create(
        [&]() -> const TrackballProfile& {
            ++asked;
            return profile;
        },
        nullptr);
    for (const qint64 button : {7, 0, 2, -100, -101}) {
        asked = 0;
        mapper->execute(button, 0);
        EXPECT_EQ(asked, 1) << button;
    }
}

TEST_F(ButtonMapperExecute, EditsTakeEffectOnTheNextPress)
{
    mapButton3(Action::none);
    EXPECT_FALSE(press(3));
    profile.mappings[0].action = Action::copy;
    EXPECT_TRUE(press(3));
}

} // namespace
