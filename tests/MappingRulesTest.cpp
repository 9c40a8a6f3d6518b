// The rules of a mapping card that need no widget: names, lists, the summary, the duplicate
// and muting rules, the slot handlers, the clear and the removals, and the path options.
#include "UI/ButtonsTab/MappingCardLook.h"
#include "UI/ButtonsTab/MappingPathRules.h"
#include "UI/ButtonsTab/MappingSlotRules.h"
#include "UI/ButtonsTab/MappingVocabulary.h"
#include "UI/Controls/Colours.h"

#include "support/ProfileTestSupport.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace MappingSlotRules;
using Trigger = ButtonModifierTrigger;
using Action = ButtonAction;

namespace {

const CustomShortcut kCopyKeys(8, 0x100000, QStringLiteral("\u2318C"));
const CustomShortcut kPasteKeys(9, 0x100000, QStringLiteral("\u2318V"));
const CustomShortcut kUndoKeys(6, 0x100000, QStringLiteral("\u2318Z"));

// Button 3 with the given slots, each as (first trigger, second trigger, action).
ButtonMapping button3(qint64 slots, SlotFields main, SlotFields second = {}, SlotFields third = {}, SlotFields fourth = {})
{
    ButtonMapping m{.buttonNumber = 3, .buttonLabel = QStringLiteral("Botón extra 2")};
    m.functionSlots = slots;
    const SlotFields all[] = {main, second, third, fourth};
    for (int i = 0; i < 4; ++i) {
        setTrigger(m, kSlots[i], 1, all[i].trigger1);
        setTrigger(m, kSlots[i], 2, all[i].trigger2);
        setAction(m, kSlots[i], all[i].action);
    }
    return m;
}

std::array<bool, 4> duplicates(const ButtonMapping& m)
{
    return {hasDuplicateFunction(m, 0), hasDuplicateFunction(m, 1), hasDuplicateFunction(m, 2), hasDuplicateFunction(m, 3)};
}

} // namespace

// --- Names ---------------------------------------------------------------------------------

TEST(MappingVocabulary, TitlesNameButtonsByNumberAndScrollMappingsByTheirTrimmedLabel)
{
    const struct {
        qint64 number;
        const char* label;
        const char* title;
        const char* icon;
    } cases[] = {
        {0, "Left", "B0:", "cursorarrow.click"},
        {1, "", "B1:", "cursorarrow.click.2"},
        {2, "Middle", "B2:", "circle.circle"},
        {3, "", "B3:", "1.circle"},
        {4, "", "B4:", "2.circle"},
        {7, "Botón extra 6", "B7:", "circle"},
        {12, "", "B12:", "circle"},
        {-5, "odd", "B-5:", "circle"},
        {-99, "", "B-99:", "circle"},
        {-100, "  Scroll Up 1 \n", "Scroll Up 1", "arrow.up.arrow.down.circle"},
        {-101, "", "Scroll", "arrow.up.arrow.down.circle"},
        {-102, " \t\n ", "Scroll", "arrow.up.arrow.down.circle"},
        {std::numeric_limits<qint64>::min(), "Rueda", "Rueda", "arrow.up.arrow.down.circle"},
    };
    for (const auto& c : cases) {
        const ButtonMapping m{.buttonNumber = c.number, .buttonLabel = QString::fromUtf8(c.label)};
        EXPECT_EQ(MappingVocabulary::mappingTitle(m), QString::fromUtf8(c.title)) << c.number;
        EXPECT_EQ(MappingVocabulary::buttonIcon(c.number), QString::fromUtf8(c.icon)) << c.number;
    }
}

TEST(MappingVocabulary, ActionsAreNamedInEnglishOrByTheirStoredText)
{
    const struct {
        Action action;
        const char* english;
        const char* spanish;
    } cases[] = {
        {Action::none, "None", "Ninguna"},
        {Action::back, "Back", "Atrás"},
        {Action::appExpose, "App Expose", "App Exposé"},
        {Action::openFolder, "Open Folder", "Abrir carpeta"},
        {Action::screenshotArea, "Area Screenshot", "Captura de Área"},
        {Action::volumeDown, "Volume -", "Volumen -"},
        {Action::playPause, "Play/Pause", "Play/Pause"},
        {Action::dictation, "Start Dictation", "Iniciar dictado"},
        {Action::exploreAI, "Explore AI", "Explore AI"},
        {Action::leftClick, "Left Click", "Click Izquierdo"},
        {Action::customShortcut, "Custom Shortcut", "Atajo Personalizado"},
        {Action::launchApp, "Open App", "Abrir Aplicación"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MappingVocabulary::actionDisplayName(c.action, true), QString::fromUtf8(c.english));
        EXPECT_EQ(MappingVocabulary::actionDisplayName(c.action, false), QString::fromUtf8(c.spanish));
    }
    // Every action has its own English name, and its Spanish one is what is stored.
    QSet<QString> english;
    for (Action action : ButtonActions::allCases()) {
        english.insert(MappingVocabulary::actionDisplayName(action, true));
        EXPECT_EQ(MappingVocabulary::actionDisplayName(action, false), ButtonActions::rawValue(action));
    }
    EXPECT_EQ(english.size(), qsizetype(ButtonActions::caseCount));
}

TEST(MappingVocabulary, TheMainListIsEveryActionButDictationInCaseOrder)
{
    const QList<Action>& all = MappingVocabulary::allActions();
    ASSERT_EQ(all.size(), 32);
    EXPECT_EQ(all.first(), Action::none);
    EXPECT_EQ(all.last(), Action::launchApp);
    EXPECT_FALSE(all.contains(Action::dictation));
    for (qsizetype i = 1; i < all.size(); ++i)
        EXPECT_LT(int(all[i - 1]), int(all[i]));
}

TEST(MappingVocabulary, TheExtraSlotsListDropsTheMainActionButNeverTheCustomShortcut)
{
    const struct {
        Action main;
        qsizetype size;
        std::optional<Action> missing;
    } cases[] = {
        {Action::none, 31, Action::none},
        {Action::copy, 31, Action::copy},
        {Action::launchApp, 31, Action::launchApp},
        {Action::customShortcut, 32, std::nullopt},
        {Action::dictation, 32, std::nullopt},
    };
    for (const auto& c : cases) {
        const QList<Action> list = MappingVocabulary::secondaryActions(c.main);
        EXPECT_EQ(list.size(), c.size) << ButtonActions::rawValue(c.main).toStdString();
        EXPECT_TRUE(list.contains(Action::customShortcut));
        EXPECT_FALSE(list.contains(Action::dictation));
        if (c.missing) {
            EXPECT_FALSE(list.contains(*c.missing));
        }
    }
}

TEST(MappingVocabulary, TheSummaryNamesEveryActionOfAllFourSlotsInOrder)
{
    const struct {
        const char* what;
        ButtonMapping mapping;
        bool english;
        const char* summary;
    } cases[] = {
        {"repeats kept, none dropped", button3(4, {.action = Action::back}, {.action = Action::none}, {.action = Action::copy}, {.action = Action::back}), true,
         "Back · Copy · Back"},
        {"nothing", button3(4, {}), true, "No actions configured"},
        {"nothing, Spanish", button3(4, {}), false, "Sin acciones configuradas"},
        {"a second action beyond the slot count", button3(1, {.action = Action::none}, {.action = Action::paste}), true, "Paste"},
        {"dictation, which no picker offers", button3(1, {.action = Action::dictation}), false, "Iniciar dictado"},
        {"Spanish names", button3(2, {.action = Action::launchApp}, {.action = Action::screenshotArea}), false,
         "Abrir Aplicación · Captura de Área"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MappingVocabulary::functionSummary(c.mapping, c.english), QString::fromUtf8(c.summary)) << c.what;
}

TEST(MappingVocabulary, TheHeaderSpacerIsNarrowerOnTheTwoNativeButtons)
{
    const std::pair<qint64, int> cases[] = {{0, 120}, {1, 120}, {2, 170}, {-1, 170}, {-100, 170}};
    for (const auto& [number, width] : cases)
        EXPECT_EQ(MappingVocabulary::headerSpacerWidth(number), width) << number;
}

// --- The duplicate and muting rules ---------------------------------------------------------

TEST(MappingSlotRules, SlotsWithActionsAndTheSameUnorderedTriggersAreBothDuplicates)
{
    const struct {
        const char* what;
        ButtonMapping mapping;
        std::array<bool, 4> red;
    } cases[] = {
        {"two slots without triggers", button3(2, {.action = Action::back}, {.action = Action::copy}), {true, true, false, false}},
        {"a trigger set on the second", button3(2, {.action = Action::back}, {Trigger::shift, Trigger::none, Action::copy}),
         {false, false, false, false}},
        {"order does not count", button3(3, {.action = Action::back}, {Trigger::shift, Trigger::option, Action::copy}, {Trigger::option, Trigger::shift, Action::paste}),
         {false, true, true, false}},
        {"(shift, none) is not (shift, shift)", button3(3, {.action = Action::back}, {Trigger::shift, Trigger::none, Action::copy}, {Trigger::shift, Trigger::shift, Action::paste}),
         {false, false, false, false}},
        {"an empty action is never red and reddens nothing", button3(3, {.action = Action::none}, {.action = Action::none}, {.action = Action::paste}),
         {false, false, false, false}},
        {"the same action twice counts like any pair", button3(2, {Trigger::command, Trigger::none, Action::copy}, {Trigger::none, Trigger::command, Action::copy}),
         {true, true, false, false}},
        {"a hidden slot with an action takes part", button3(2, {Trigger::control, Trigger::none, Action::back}, {Trigger::shift, Trigger::none, Action::copy}, {}, {Trigger::none, Trigger::shift, Action::undo}),
         {false, true, false, true}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(duplicates(c.mapping), c.red) << c.what;
}

TEST(MappingSlotRules, SlotNumbersOutsideTheFourAreNeverDuplicates)
{
    const ButtonMapping m = button3(2, {.action = Action::back}, {.action = Action::copy});
    for (int slot : {-1, 4, 100})
        EXPECT_FALSE(hasDuplicateFunction(m, slot)) << slot;
}

TEST(MappingSlotRules, AnExtraSlotIsMutedWithBothTriggersNoneAndTheMainSlotNever)
{
    const ButtonMapping m = button3(4, {}, {Trigger::none, Trigger::none, Action::copy}, {Trigger::none, Trigger::function, Action::copy});
    EXPECT_FALSE(isMuted(m, FunctionSlot::primary));
    EXPECT_TRUE(isMuted(m, FunctionSlot::secondary));
    EXPECT_FALSE(isMuted(m, FunctionSlot::tertiary));
    EXPECT_TRUE(isMuted(m, FunctionSlot::quaternary));
}

// --- The slot handlers ----------------------------------------------------------------------

namespace {

using Step = std::function<void(ButtonMapping&)>;

struct HandlerCase {
    const char* what;
    ButtonMapping start;
    // What the user's action wrote.
    Step userStep;
    // What the handlers are to change after it.
    Step handlersDo;
    bool expanded = true;
};

void nothing(ButtonMapping&) {}

ButtonMapping withTrigger3(ButtonMapping m)
{
    m.secondaryTrigger3 = Trigger::command;
    return m;
}

void expectHandlers(const HandlerCase& c)
{
    ShownRows shown = shownRows(c.start, c.expanded);
    ButtonMapping edited = c.start;
    c.userStep(edited);
    EXPECT_TRUE(runSlotHandlers(edited, c.expanded, shown)) << c.what;
    ButtonMapping expected = c.start;
    c.userStep(expected);
    c.handlersDo(expected);
    EXPECT_EQ(edited, expected) << c.what;
    EXPECT_EQ(shown, shownRows(edited, c.expanded)) << c.what << ": the rows now show what they hold";
}

} // namespace

TEST(MappingSlotRules, HandlersRunForTheFieldsAShownRowSeesChange)
{
    const HandlerCase cases[] = {
        {"a trigger on an unmuted second slot keeps its action and resets the third trigger",
         withTrigger3(button3(2, {.action = Action::back}, {.action = Action::copy})),
         [](ButtonMapping& m) { m.secondaryTrigger1 = Trigger::shift; },
         [](ButtonMapping& m) { m.secondaryTrigger3 = Trigger::none; }},
        {"both second triggers back to none empty its action",
         withTrigger3(button3(2, {}, {Trigger::shift, Trigger::none, Action::copy})),
         [](ButtonMapping& m) { m.secondaryTrigger1 = Trigger::none; },
         [](ButtonMapping& m) {
             m.secondaryTrigger3 = Trigger::none;
             m.secondaryAction = Action::none;
         }},
        {"an action picked with both triggers already none stays",
         button3(2, {}, {Trigger::none, Trigger::none, Action::none}),
         [](ButtonMapping& m) { m.secondaryAction = Action::copy; }, nothing},
        {"the third slot mutes without touching the third trigger",
         withTrigger3(button3(3, {}, {Trigger::shift, Trigger::none, Action::copy}, {Trigger::option, Trigger::none, Action::paste})),
         [](ButtonMapping& m) { m.tertiaryTrigger1 = Trigger::none; },
         [](ButtonMapping& m) { m.tertiaryAction = Action::none; }},
        {"the fourth slot mutes",
         button3(4, {}, {}, {}, {Trigger::none, Trigger::control, Action::undo}),
         [](ButtonMapping& m) { m.quaternaryTrigger2 = Trigger::none; },
         [](ButtonMapping& m) { m.quaternaryAction = Action::none; }},
        {"the main action taking the second's empties the second, not the third",
         button3(3, {.action = Action::copy}, {Trigger::shift, Trigger::none, Action::paste}, {Trigger::option, Trigger::none, Action::paste}),
         [](ButtonMapping& m) { m.action = Action::paste; },
         [](ButtonMapping& m) { m.secondaryAction = Action::none; }},
        {"a second custom shortcut beside a main one stays",
         button3(2, {.action = Action::copy}, {Trigger::shift, Trigger::none, Action::customShortcut}),
         [](ButtonMapping& m) { m.action = Action::customShortcut; }, nothing},
        {"the second slot picking the main action loses it",
         button3(2, {.action = Action::copy}, {Trigger::shift, Trigger::none, Action::none}),
         [](ButtonMapping& m) { m.secondaryAction = Action::copy; },
         [](ButtonMapping& m) { m.secondaryAction = Action::none; }},
        {"the main triggers run nothing",
         button3(2, {.action = Action::copy}, {.action = Action::paste}),
         [](ButtonMapping& m) { m.primaryTrigger1 = Trigger::command; }, nothing},
        {"a collapsed card runs nothing",
         withTrigger3(button3(2, {.action = Action::copy}, {Trigger::shift, Trigger::none, Action::paste})),
         [](ButtonMapping& m) {
             m.secondaryTrigger1 = Trigger::none;
             m.action = Action::paste;
         },
         nothing, false},
        {"a row beyond the slot count runs nothing",
         button3(2, {}, {}, {Trigger::shift, Trigger::none, Action::paste}),
         [](ButtonMapping& m) { m.tertiaryTrigger1 = Trigger::none; }, nothing},
        {"a row shown for the first time runs nothing",
         button3(1, {.action = Action::copy}, {Trigger::shift, Trigger::none, Action::copy}),
         [](ButtonMapping& m) { m.functionSlots = 2; }, nothing},
        {"a row hidden by the count forgets what it showed",
         button3(2, {.action = Action::back}, {Trigger::shift, Trigger::none, Action::copy}),
         [](ButtonMapping& m) {
             m.functionSlots = 1;
             m.secondaryTrigger1 = Trigger::none;
         },
         nothing},
    };
    for (const HandlerCase& c : cases)
        expectHandlers(c);
}

TEST(MappingSlotRules, HandlersSeeWhatOtherHandlersChanged)
{
    // The trigger empties the second action; the row then sees its action change too, and a
    // second run finds nothing left to do.
    const ButtonMapping start = button3(2, {.action = Action::none}, {Trigger::shift, Trigger::none, Action::copy});
    ShownRows shown = shownRows(start, true);
    ButtonMapping m = start;
    m.secondaryTrigger1 = Trigger::none;
    ASSERT_TRUE(runSlotHandlers(m, true, shown));
    EXPECT_EQ(m.secondaryAction, Action::none);
    const ButtonMapping settled = m;
    EXPECT_TRUE(runSlotHandlers(m, true, shown));
    EXPECT_EQ(m, settled);
}

// --- Clear and removals ----------------------------------------------------------------------

TEST(MappingSlotRules, ClearMainActionKeepsTheApplicationWhileAnotherSlotOpensOne)
{
    const struct {
        const char* what;
        Action other;
        bool appKept;
    } cases[] = {
        {"no other slot opens one", Action::copy, false},
        {"the fourth slot opens one", Action::launchApp, true},
    };
    for (const auto& c : cases) {
        ButtonMapping m = button3(2, {Trigger::shift, Trigger::option, Action::launchApp}, {Trigger::command, Trigger::none, Action::copy}, {}, {.action = c.other});
        m.shortcut = kCopyKeys;
        m.shortcutName = QStringLiteral("Copiar");
        m.appPath = QStringLiteral("/usr/bin/gedit");
        m.folderPath = QStringLiteral("/home/ana");
        ButtonMapping expected = m;
        clearMainAction(m);
        expected.action = Action::none;
        expected.shortcut = CustomShortcut();
        if (!c.appKept)
            expected.appPath.clear();
        EXPECT_EQ(m, expected) << c.what;
    }
}

TEST(MappingSlotRules, RemovalsMoveLaterSlotsUpAndLeaveTheNamesWhereTheyAre)
{
    // Each slot i has triggers, an action and a shortcut of its own, and a name "name i".
    auto four = [](qint64 slots) {
        ButtonMapping m = button3(slots, {Trigger::none, Trigger::none, Action::back}, {Trigger::shift, Trigger::none, Action::copy},
                                  {Trigger::none, Trigger::none, Action::paste}, {Trigger::control, Trigger::option, Action::undo});
        m.secondaryShortcut = kCopyKeys;
        m.tertiaryShortcut = kPasteKeys;
        m.quaternaryShortcut = kUndoKeys;
        for (FunctionSlot slot : kSlots)
            shortcutName(m, slot) = QStringLiteral("name %1").arg(int(slot));
        m.secondaryTrigger3 = Trigger::function;
        return m;
    };
    const SlotFields cleared{};
    const SlotFields second{Trigger::shift, Trigger::none, Action::copy};
    const SlotFields third{Trigger::none, Trigger::none, Action::paste};
    const SlotFields fourth{Trigger::control, Trigger::option, Action::undo};
    const struct {
        const char* what;
        qint64 slots;
        FunctionSlot removed;
        qint64 slotsAfter;
        std::array<SlotFields, 3> extra;
        std::array<CustomShortcut, 3> shortcuts;
    } cases[] = {
        {"second of four", 4, FunctionSlot::secondary, 3, {third, fourth, cleared}, {{kPasteKeys, kUndoKeys, CustomShortcut()}}},
        {"second of three", 3, FunctionSlot::secondary, 2, {third, cleared, fourth}, {{kPasteKeys, CustomShortcut(), kUndoKeys}}},
        {"second of two", 2, FunctionSlot::secondary, 1, {cleared, third, fourth}, {{CustomShortcut(), kPasteKeys, kUndoKeys}}},
        {"third of four", 4, FunctionSlot::tertiary, 3, {second, fourth, cleared}, {{kCopyKeys, kUndoKeys, CustomShortcut()}}},
        {"third of three", 3, FunctionSlot::tertiary, 2, {second, cleared, fourth}, {{kCopyKeys, CustomShortcut(), kUndoKeys}}},
        {"fourth of four", 4, FunctionSlot::quaternary, 3, {second, third, cleared}, {{kCopyKeys, kPasteKeys, CustomShortcut()}}},
    };
    for (const auto& c : cases) {
        ButtonMapping m = four(c.slots);
        removeFunction(m, c.removed);
        EXPECT_EQ(m.functionSlots, c.slotsAfter) << c.what;
        EXPECT_EQ(slotFields(m, FunctionSlot::primary), (SlotFields{Trigger::none, Trigger::none, Action::back})) << c.what;
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(slotFields(m, kSlots[i + 1]), c.extra[i]) << c.what << ", slot " << i + 1;
            EXPECT_EQ(shortcut(m, kSlots[i + 1]), c.shortcuts[i]) << c.what << ", slot " << i + 1;
        }
        for (FunctionSlot slot : kSlots)
            EXPECT_EQ(shortcutName(m, slot), QStringLiteral("name %1").arg(int(slot))) << c.what;
        EXPECT_EQ(m.secondaryTrigger3, Trigger::function) << c.what;
    }
}

TEST(MappingSlotRules, ASlotMovedUpByARemovalKeepsItsActionWithoutTriggers)
{
    // The removed second slot had a trigger, the third that takes its place has none: the
    // move is no change the user made in the row, so nothing mutes it.
    const ButtonMapping start = button3(3, {.action = Action::back}, {Trigger::shift, Trigger::none, Action::copy},
                                        {Trigger::none, Trigger::none, Action::paste});
    ShownRows shown = shownRows(start, true);
    ButtonMapping m = start;
    removeFunction(m, FunctionSlot::secondary);
    acknowledgeTriggers(m, shown);
    ASSERT_TRUE(runSlotHandlers(m, true, shown));
    EXPECT_EQ(slotFields(m, FunctionSlot::secondary), (SlotFields{Trigger::none, Trigger::none, Action::paste}));
    EXPECT_EQ(m.functionSlots, 2);
}

TEST(MappingSlotRules, AnActionMovedIntoTheSecondSlotStillYieldsToTheMainAction)
{
    const ButtonMapping start = button3(3, {.action = Action::paste}, {Trigger::shift, Trigger::none, Action::copy},
                                        {Trigger::option, Trigger::none, Action::paste});
    ShownRows shown = shownRows(start, true);
    ButtonMapping m = start;
    removeFunction(m, FunctionSlot::secondary);
    acknowledgeTriggers(m, shown);
    ASSERT_TRUE(runSlotHandlers(m, true, shown));
    EXPECT_EQ(slotFields(m, FunctionSlot::secondary), (SlotFields{Trigger::option, Trigger::none, Action::none}));
}

TEST(MappingSlotRules, TheRepairOnAppearEmptiesOnlyASecondActionEqualToTheMainOne)
{
    const struct {
        const char* what;
        ButtonMapping mapping;
        bool repaired;
    } cases[] = {
        {"both copy; the third copy stays", button3(3, {.action = Action::copy}, {.action = Action::copy}, {.action = Action::copy}), true},
        {"both custom shortcuts", button3(2, {.action = Action::customShortcut}, {.action = Action::customShortcut}), false},
        {"both none", button3(2, {}), false},
        {"different", button3(2, {.action = Action::copy}, {.action = Action::paste}), false},
        {"only the third equal", button3(3, {.action = Action::copy}, {}, {.action = Action::copy}), false},
    };
    for (const auto& c : cases) {
        ButtonMapping m = c.mapping;
        EXPECT_EQ(repairOnAppear(m), c.repaired) << c.what;
        ButtonMapping expected = c.mapping;
        if (c.repaired)
            expected.secondaryAction = Action::none;
        EXPECT_EQ(m, expected) << c.what;
    }
}

// --- Paths -------------------------------------------------------------------------------------

TEST(MappingPathRules, TheRowsShowWhileAnyOfTheFourSlotsOpensAnApplicationOrAFolder)
{
    const struct {
        ButtonMapping mapping;
        bool app;
        bool folder;
    } cases[] = {
        {button3(1, {}), false, false},
        {button3(1, {.action = Action::launchApp}), true, false},
        {button3(1, {}, {}, {}, {.action = Action::openFolder}), false, true},
        {button3(2, {.action = Action::customShortcut}, {.action = Action::launchApp}, {.action = Action::launchApp}), true, false},
        {button3(4, {.action = Action::openFolder}, {.action = Action::launchApp}), true, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MappingPathRules::opensApplication(c.mapping), c.app);
        EXPECT_EQ(MappingPathRules::opensFolder(c.mapping), c.folder);
    }
}

TEST(MappingPathRules, TheLastPathComponentIgnoresTrailingSlashes)
{
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"/Applications/Safari.app", "Safari.app"},
        {"/Applications/Safari.app/", "Safari.app"},
        {"/usr/share/applications/org.gnome.Nautilus.desktop", "org.gnome.Nautilus.desktop"},
        {"/home/ana/Mis documentos", "Mis documentos"},
        {"//a//b//", "b"},
        {"/", "/"},
        {"///", "/"},
        {"relative", "relative"},
        {"/home/ana/<b>Proyectos", "<b>Proyectos"},
    };
    for (const auto& [path, last] : cases)
        EXPECT_EQ(MappingPathRules::lastPathComponent(QString::fromUtf8(path)), QString::fromUtf8(last)) << path;
}

TEST(MappingPathRules, TheApplicationPickerStartsInTheFirstApplicationsFolderThatExists)
{
    const QString home = QStringLiteral("/home/ana");
    const QString system = QStringLiteral("/usr/share/applications");
    const QString user = QStringLiteral("/home/ana/.local/share/applications");
    const struct {
        QSet<QString> existing;
        QString start;
    } cases[] = {
        {{system, user, home}, system},
        {{user, home}, user},
        {{home}, home},
        {{}, home},
    };
    for (const auto& c : cases) {
        const auto exists = [&c](const QString& path) { return c.existing.contains(path); };
        EXPECT_EQ(MappingPathRules::applicationPickerDirectory(home, exists), c.start);
    }
}

// --- Look ------------------------------------------------------------------------------------------

TEST(MappingCardLook, OnlyLightAndDarkOverrideThePlatformsAppearance)
{
    const struct {
        const char* theme;
        bool platformLight;
        bool light;
    } cases[] = {
        {"Light", false, true}, {"Dark", true, false}, {"System", false, false},
        {"System", true, true}, {"Sepia", false, false}, {"light", true, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MappingCardLook::useLightGlass(QString::fromUtf8(c.theme), c.platformLight), c.light) << c.theme;
}

TEST(MappingCardLook, ALitCardTakesTheAccentInBothLooks)
{
    const QColor accent = MappingCardLook::interactionAccentColor();
    EXPECT_EQ(accent, QColor::fromRgbF(0.23f, 0.66f, 0.98f));
    const struct {
        bool active;
        bool light;
        QColor fill;
        QColor stroke;
    } cases[] = {
        {true, true, UI::Colours::withOpacity(accent, 0.26), UI::Colours::withOpacity(accent, 0.82)},
        {true, false, UI::Colours::withOpacity(accent, 0.26), UI::Colours::withOpacity(accent, 0.82)},
        {false, true, UI::Colours::withOpacity(Qt::white, 0.32), UI::Colours::withOpacity(Qt::black, 0.08)},
        {false, false, UI::Colours::withOpacity(Qt::white, 0.04), UI::Colours::withOpacity(Qt::white, 0.14)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MappingCardLook::outerFillColor(c.active, c.light), c.fill) << c.active << c.light;
        EXPECT_EQ(MappingCardLook::outerStrokeColor(c.active, c.light), c.stroke) << c.active << c.light;
    }
}
