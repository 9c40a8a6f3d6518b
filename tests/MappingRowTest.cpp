// The mapping card over a real store: what it shows, how each user action reaches the stored
// profile, and what it must leave alone.
#include "Platform/InputEvent.h"
#include "Platform/Simulated/SimulatedPlatform.h"
#include "UI/ButtonsTab/MappingCardLook.h"
#include "UI/ButtonsTab/MappingPathRules.h"
#include "UI/ButtonsTab/MappingRow.h"
#include "UI/Controls/Colours.h"
#include "UI/Controls/KeyRecorderView.h"
#include "UI/SettingsView/ElidedLabel.h"

#include "support/KeyInput.h"
#include "support/ProfileTestSupport.h"
#include "support/SettingsViewFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

using Trigger = ButtonModifierTrigger;
using Action = ButtonAction;
using Platform::SimulatedFiles::answer;
using Platform::SimulatedFiles::waiting;

namespace {

const CustomShortcut kCommandK(40, Platform::EventFlags::command, QStringLiteral("\u2318K"));

class MappingRowTest : public SettingsViewFixture {
protected:
    MappingRowTest()
    {
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(16, 16, 16, 16);
        window.resize(720, 400);
        view = &makeView();
        profileID = profiles.activeProfileID().value();
    }
    ~MappingRowTest() override
    {
        cards.clear();
        turn();
    }

    // Appends the mapping to the active profile, as a stored profile may carry it.
    QUuid add(const ButtonMapping& mapping)
    {
        TrackballProfile profile = profiles.activeProfile();
        profile.mappings.append(mapping);
        profiles.replaceProfile(profile);
        return mapping.id;
    }

    MappingRow& card(const QUuid& mappingID, bool expanded = false, QUuid inProfile = QUuid())
    {
        auto made = std::make_unique<MappingRow>(*view, inProfile.isNull() ? profileID : inProfile, mappingID, &window);
        MappingRow& row = *made;
        window.layout()->addWidget(made.get());
        cards.push_back(std::move(made));
        window.show();
        QApplication::setActiveWindow(&window);
        row.setExpanded(expanded);
        turn();
        return row;
    }

    // As the tab does: every card follows every change of the store.
    void followTheStore()
    {
        QObject::connect(&profiles, &ProfileManager::profilesChanged, &window, [this] {
            for (const auto& row : cards)
                row->refresh();
        });
    }

    ButtonMapping stored(const QUuid& mappingID, QUuid inProfile = QUuid()) const
    {
        for (const TrackballProfile& profile : profiles.profiles()) {
            if (profile.id != (inProfile.isNull() ? profileID : inProfile))
                continue;
            for (const ButtonMapping& mapping : profile.mappings)
                if (mapping.id == mappingID)
                    return mapping;
        }
        ADD_FAILURE() << "no such mapping";
        return {};
    }

    // What another window or an import does: the stored mapping changes under the card.
    void changeElsewhere(const QUuid& mappingID, const std::function<void(ButtonMapping&)>& change)
    {
        ButtonMapping mapping = stored(mappingID);
        change(mapping);
        profiles.updateMapping(mapping, profileID);
    }

    template <typename T = QWidget>
    static T* child(const QWidget* root, const QString& name)
    {
        T* found = root->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    static QWidget* slotRow(const MappingRow& row, const char* name)
    {
        return child<QWidget>(&row, QString::fromLatin1(name) + QStringLiteral("FunctionRow"));
    }
    static QComboBox* picker(const MappingRow& row, const char* slot, const char* which)
    {
        return child<QComboBox>(slotRow(row, slot), QString::fromLatin1(which));
    }
    // A pick as the user makes it: the entry becomes current, then `activated`.
    static void pick(QComboBox* combo, const QString& raw)
    {
        const int index = combo->findData(raw);
        ASSERT_GE(index, 0) << raw.toStdString();
        combo->setCurrentIndex(index);
        Q_EMIT combo->activated(index);
    }
    static void pickAction(const MappingRow& row, const char* slot, Action action)
    {
        pick(picker(row, slot, "actionPicker"), ButtonActions::rawValue(action));
    }
    static void pickTrigger(const MappingRow& row, const char* slot, const char* which, Trigger trigger)
    {
        pick(picker(row, slot, which), ButtonModifierTriggers::rawValue(trigger));
    }
    static QString currentRaw(QComboBox* combo) { return combo->currentIndex() < 0 ? QString() : combo->currentData().toString(); }
    static QString summary(const MappingRow& row) { return child<ElidedLabel>(&row, QStringLiteral("functionSummary"))->fullText(); }

    static void clickRecorder(QWidget* line)
    {
        QTest::mouseClick(child<QPushButton>(line, QStringLiteral("keyRecorderButton")), Qt::LeftButton);
    }
    // A keystroke as the window system hands it to the application: through its filters.
    void typeKey(const KeyInput& key)
    {
        key.sendTo(&window);
        turn();
    }

    QWidget window;
    SettingsView* view = nullptr;
    QUuid profileID;
    std::vector<std::unique_ptr<MappingRow>> cards;
};

ButtonMapping mapping(qint64 number, qint64 slots = 1)
{
    ButtonMapping m{.buttonNumber = number, .buttonLabel = QStringLiteral("Botón")};
    m.functionSlots = slots;
    return m;
}

} // namespace

// --- What the card shows ---------------------------------------------------------------------

TEST_F(MappingRowTest, TheCardSpeaksSpanishForAnyLanguageButExactlyEnglishWhileTheWindowStaysEnglish)
{
    ButtonMapping m = mapping(3);
    m.action = Action::back;
    const QUuid id = add(m);
    MappingRow& row = card(id);
    const struct {
        const char* stored;
        bool windowEnglish;
        const char* summary;
    } cases[] = {
        {"English", true, "Back"},
        {"Español", false, "Atrás"},
        {"Français", true, "Atrás"},
        {"english", true, "Atrás"},
    };
    for (const auto& c : cases) {
        temp.settings().set(SettingKey::generalLanguage, QString::fromUtf8(c.stored));
        EXPECT_EQ(view->state().isEnglish(), c.windowEnglish) << c.stored;
        EXPECT_EQ(row.isEnglish(), QString::fromUtf8(c.stored) == QLatin1String("English")) << c.stored;
        EXPECT_EQ(summary(row), QString::fromUtf8(c.summary)) << c.stored;
    }
}

TEST_F(MappingRowTest, TheHeaderOfTheNativeButtonsIsLockedAndTheOthersMove)
{
    const QUuid left = profiles.activeProfile().mappings.first().id;
    ASSERT_EQ(profiles.activeProfile().mappings.first().buttonNumber, 0);
    const QUuid last = add(mapping(9));
    MappingRow& leftCard = card(left);
    MappingRow& lastCard = card(last);

    EXPECT_EQ(child<QLabel>(&leftCard, QStringLiteral("mappingTitle"))->text(), QStringLiteral("B0:"));
    EXPECT_TRUE(child<QWidget>(&leftCard, QStringLiteral("lockedLabel"))->isVisible());
    EXPECT_FALSE(child<QWidget>(&leftCard, QStringLiteral("moveButtons"))->isVisible());
    EXPECT_FALSE(child<QWidget>(&leftCard, QStringLiteral("removeButton"))->isVisible());
    EXPECT_TRUE(child<QWidget>(&leftCard, QStringLiteral("addFunctionChip"))->isVisible());
    EXPECT_EQ(child<QWidget>(&leftCard, QStringLiteral("headerSpacer"))->width(), 120);

    EXPECT_TRUE(child<QWidget>(&lastCard, QStringLiteral("removeButton"))->isVisible());
    EXPECT_TRUE(child<QWidget>(&lastCard, QStringLiteral("moveUpButton"))->isEnabled());
    EXPECT_FALSE(child<QWidget>(&lastCard, QStringLiteral("moveDownButton"))->isEnabled());
    EXPECT_EQ(child<QWidget>(&lastCard, QStringLiteral("headerSpacer"))->width(), 170);

    QTest::mouseClick(child<QToolButton>(&lastCard, QStringLiteral("moveUpButton")), Qt::LeftButton);
    const QList<ButtonMapping>& mappings = profiles.activeProfile().mappings;
    EXPECT_EQ(mappings.at(mappings.size() - 2).id, last);
}

TEST_F(MappingRowTest, TheRemoveButtonRemovesOnlyWhatTheStoreRemoves)
{
    const QUuid extra = add(mapping(7));
    const QUuid stray = add(mapping(-5));
    MappingRow& extraCard = card(extra);
    MappingRow& strayCard = card(stray);
    const qsizetype before = profiles.activeProfile().mappings.size();
    QTest::mouseClick(child<QToolButton>(&strayCard, QStringLiteral("removeButton")), Qt::LeftButton);
    EXPECT_EQ(profiles.activeProfile().mappings.size(), before);
    QTest::mouseClick(child<QToolButton>(&extraCard, QStringLiteral("removeButton")), Qt::LeftButton);
    EXPECT_EQ(profiles.activeProfile().mappings.size(), before - 1);
    EXPECT_FALSE(extraCard.mapping().has_value());
    // A card whose mapping is gone writes nothing.
    DefaultsWriteCounter writes(temp.defaults());
    extraCard.pickAction(FunctionSlot::primary, Action::copy);
    EXPECT_EQ(writes.profileWrites, 0);
}

TEST_F(MappingRowTest, OnAppearingASecondActionEqualToTheMainOneIsEmptied)
{
    const struct {
        const char* what;
        Action main;
        Action second;
        Action secondAfter;
    } cases[] = {
        {"both copy", Action::copy, Action::copy, Action::none},
        {"both custom shortcuts", Action::customShortcut, Action::customShortcut, Action::customShortcut},
        {"different", Action::copy, Action::paste, Action::paste},
    };
    for (const auto& c : cases) {
        ButtonMapping m = mapping(3, 1);
        m.action = c.main;
        m.secondaryAction = c.second;
        m.tertiaryAction = c.main;
        const QUuid id = add(m);
        card(id);
        EXPECT_EQ(stored(id).secondaryAction, c.secondAfter) << c.what;
        EXPECT_EQ(stored(id).tertiaryAction, c.main) << c.what;
    }
}

TEST_F(MappingRowTest, ASlotWhoseTriggersRepeatAnotherSlotsShowsItsTitleInRed)
{
    ButtonMapping m = mapping(3, 2);
    m.action = Action::back;
    m.secondaryAction = Action::copy;
    m.tertiaryTrigger1 = Trigger::shift;
    const QUuid id = add(m);
    MappingRow& row = card(id, true);
    followTheStore();
    QLabel* main = child<QLabel>(slotRow(row, "main"), QStringLiteral("slotTitle"));
    QLabel* second = child<QLabel>(slotRow(row, "second"), QStringLiteral("slotTitle"));
    const QColor red = UI::Colours::named(UI::NamedColour::red, row.useLightGlass());
    EXPECT_TRUE(main->property("duplicate").toBool());
    EXPECT_TRUE(second->property("duplicate").toBool());
    EXPECT_EQ(second->palette().color(QPalette::WindowText), red);

    // The trigger keeps the action, resets the unused third trigger, and clears both titles.
    pickTrigger(row, "second", "firstTriggerPicker", Trigger::shift);
    EXPECT_EQ(stored(id).secondaryAction, Action::copy);
    EXPECT_FALSE(main->property("duplicate").toBool());
    EXPECT_FALSE(second->property("duplicate").toBool());
    EXPECT_NE(second->palette().color(QPalette::WindowText), red);
}

// A card lit while the theme flips, then put out and lit again, looks at each step as a card
// built in the new theme.
TEST_F(MappingRowTest, ACardLitAcrossAThemeFlipTakesTheColoursOfTheNewTheme)
{
    view->state().setSelectedTheme(SettingsView::AppTheme::light);
    const QUuid id = add(mapping(7, 1));
    MappingRow& flipped = card(id);
    flipped.setActive(true);
    const QImage outInLight = card(id).grab().toImage();
    for (const SettingsView::AppTheme theme : {SettingsView::AppTheme::dark, SettingsView::AppTheme::light}) {
        view->state().setSelectedTheme(theme);
        turn();
        const QImage out = card(id).grab().toImage();
        MappingRow& lit = card(id);
        lit.setActive(true);
        turn();
        ASSERT_EQ(lit.size(), flipped.size());
        EXPECT_EQ(flipped.grab().toImage(), lit.grab().toImage()) << "lit across the flip, theme " << int(theme);
        flipped.setActive(false);
        turn();
        EXPECT_EQ(flipped.grab().toImage(), out) << "put out after the flip, theme " << int(theme);
        flipped.setActive(true);
        turn();
        EXPECT_EQ(flipped.grab().toImage(), lit.grab().toImage()) << "lit again, theme " << int(theme);
        if (theme == SettingsView::AppTheme::dark) {
            EXPECT_NE(out, outInLight) << "the themes look alike: the test shows nothing";
        }
    }
}

// --- One user action, one write ------------------------------------------------------------------

TEST_F(MappingRowTest, PickingAnActionStoresItOnceWithWhatItsHandlersChanged)
{
    ButtonMapping m = mapping(3, 3);
    m.action = Action::copy;
    m.secondaryTrigger1 = Trigger::shift;
    m.secondaryAction = Action::paste;
    m.tertiaryTrigger1 = Trigger::option;
    m.tertiaryAction = Action::paste;
    const QUuid id = add(m);
    MappingRow& row = card(id, true);
    followTheStore();
    DefaultsWriteCounter writes(temp.defaults());

    pickAction(row, "main", Action::paste);

    const ButtonMapping after = stored(id);
    EXPECT_EQ(after.action, Action::paste);
    EXPECT_EQ(after.secondaryAction, Action::none);
    EXPECT_EQ(after.tertiaryAction, Action::paste);
    // The binding's write and the store's update.
    EXPECT_EQ(writes.profileWrites, 2);
    EXPECT_TRUE(row.isExpanded());
    // The third slot's picker no longer offers the main action: it shows no entry.
    EXPECT_EQ(picker(row, "third", "actionPicker")->currentIndex(), -1);
    EXPECT_EQ(stored(id).tertiaryAction, Action::paste);
}

TEST_F(MappingRowTest, RebuildingTheActionListNeverWritesTheSlots)
{
    ButtonMapping m = mapping(3, 3);
    m.action = Action::copy;
    m.secondaryTrigger1 = Trigger::shift;
    m.secondaryAction = Action::none;
    m.tertiaryTrigger1 = Trigger::option;
    m.tertiaryAction = Action::undo;
    const QUuid id = add(m);
    MappingRow& row = card(id, true);
    followTheStore();
    DefaultsWriteCounter writes(temp.defaults());

    // The other window empties the main action: the extra lists lose "None".
    changeElsewhere(id, [](ButtonMapping& mapping) { mapping.action = Action::none; });
    writes.reset();
    row.refresh();
    EXPECT_EQ(writes.profileWrites, 0);
    EXPECT_EQ(picker(row, "second", "actionPicker")->currentIndex(), -1);
    EXPECT_EQ(currentRaw(picker(row, "third", "actionPicker")), ButtonActions::rawValue(Action::undo));
    EXPECT_EQ(stored(id).secondaryAction, Action::none);
    EXPECT_EQ(stored(id).tertiaryAction, Action::undo);

    // A language flip rebuilds every list, and writes nothing either.
    temp.settings().set(SettingKey::generalLanguage, QStringLiteral("Español"));
    EXPECT_EQ(writes.profileWrites, 0);
    EXPECT_EQ(picker(row, "third", "actionPicker")->currentText(), QStringLiteral("Deshacer"));
}

TEST_F(MappingRowTest, RowsThatAreNotShownRunNothingWhenTheMappingChangesElsewhere)
{
    const struct {
        const char* what;
        bool expanded;
        qint64 slots;
        Action secondAfter;
    } cases[] = {
        {"a collapsed card", false, 2, Action::copy},
        {"an expanded card whose count hides the row", true, 1, Action::copy},
        {"a shown row mutes", true, 2, Action::none},
    };
    for (const auto& c : cases) {
        ButtonMapping m = mapping(3, c.slots);
        m.action = Action::back;
        m.secondaryTrigger1 = Trigger::shift;
        m.secondaryAction = Action::copy;
        const QUuid id = add(m);
        MappingRow& row = card(id, c.expanded);
        DefaultsWriteCounter writes(temp.defaults());
        changeElsewhere(id, [](ButtonMapping& mapping) { mapping.secondaryTrigger1 = Trigger::none; });
        writes.reset();
        row.refresh();
        EXPECT_EQ(stored(id).secondaryAction, c.secondAfter) << c.what;
        EXPECT_EQ(writes.profileWrites, c.secondAfter == Action::copy ? 0 : 2) << c.what;
        EXPECT_EQ(row.isExpanded(), c.expanded) << c.what;
    }
}

TEST_F(MappingRowTest, AnImportChangingACollapsedCardChangesNothingElse)
{
    ButtonMapping m = mapping(3, 2);
    m.action = Action::copy;
    m.secondaryTrigger1 = Trigger::shift;
    m.secondaryAction = Action::paste;
    const QUuid id = add(m);
    MappingRow& row = card(id);
    followTheStore();

    ButtonMapping imported = m;
    imported.secondaryTrigger1 = Trigger::none;
    imported.secondaryAction = Action::copy;
    TrackballProfile profile = profiles.activeProfile();
    profile.mappings.last() = imported;
    QJsonObject backup;
    backup.insert(QStringLiteral("formatVersion"), 1);
    backup.insert(QStringLiteral("profiles"), QJsonArray{profile.toJson()});
    backup.insert(QStringLiteral("activeProfileID"), profileID.toString(QUuid::WithoutBraces));
    QTemporaryDir folder;
    const QString file = folder.path() + QStringLiteral("/backup.json");
    writeFile(file, QJsonDocument(backup).toJson());
    ASSERT_TRUE(profiles.importBackup(file).ok());
    ASSERT_EQ(profiles.activeProfileID(), profileID);

    EXPECT_EQ(stored(id).secondaryAction, Action::copy);
    EXPECT_EQ(stored(id).secondaryTrigger1, Trigger::none);
    EXPECT_FALSE(row.isExpanded());
}

TEST_F(MappingRowTest, ClearingTheMainActionOfTheLeftButtonGetsTheClickBackAndLeavesTheOtherSlotsAlone)
{
    const QUuid left = profiles.activeProfile().mappings.first().id;
    changeElsewhere(left, [](ButtonMapping& mapping) {
        mapping.functionSlots = 2;
        mapping.secondaryTrigger1 = Trigger::shift;
        mapping.secondaryAction = Action::launchApp;
        mapping.appPath = QStringLiteral("/usr/bin/gedit");
        mapping.folderPath = QStringLiteral("/home/ana");
    });
    const ButtonMapping before = stored(left);
    MappingRow& row = card(left, true);
    followTheStore();
    EXPECT_FALSE(picker(row, "main", "actionPicker")->isEnabled());
    EXPECT_FALSE(picker(row, "main", "firstTriggerPicker")->isEnabled());
    EXPECT_TRUE(picker(row, "second", "actionPicker")->isEnabled());
    DefaultsWriteCounter writes(temp.defaults());
    QTest::mouseClick(child<QToolButton>(slotRow(row, "main"), QStringLiteral("slotTrashButton")), Qt::LeftButton);
    EXPECT_EQ(writes.profileWrites, 2);
    EXPECT_EQ(stored(left), before);
    EXPECT_EQ(currentRaw(picker(row, "main", "actionPicker")), ButtonActions::rawValue(Action::leftClick));
}

TEST_F(MappingRowTest, RemovingASlotMovesTheNextUpAndKeepsItsActionWithoutTriggers)
{
    ButtonMapping m = mapping(3, 3);
    m.action = Action::back;
    m.secondaryTrigger1 = Trigger::shift;
    m.secondaryAction = Action::copy;
    m.tertiaryAction = Action::paste;
    m.secondaryShortcutName = QStringLiteral("segundo");
    const QUuid id = add(m);
    MappingRow& row = card(id, true);
    followTheStore();
    QTest::mouseClick(child<QToolButton>(slotRow(row, "second"), QStringLiteral("slotTrashButton")), Qt::LeftButton);
    const ButtonMapping after = stored(id);
    EXPECT_EQ(after.functionSlots, 2);
    EXPECT_EQ(after.secondaryTrigger1, Trigger::none);
    EXPECT_EQ(after.secondaryAction, Action::paste);
    EXPECT_EQ(after.secondaryShortcutName, QStringLiteral("segundo"));
    EXPECT_EQ(after.tertiaryAction, Action::none);
    EXPECT_FALSE(slotRow(row, "third")->isVisible());
    EXPECT_EQ(currentRaw(picker(row, "second", "actionPicker")), ButtonActions::rawValue(Action::paste));
}

TEST_F(MappingRowTest, TheAddChipExpandsTheCardAndGoesAtFourSlots)
{
    const QUuid id = add(mapping(3, 3));
    MappingRow& row = card(id);
    followTheStore();
    QToolButton* chip = child<QToolButton>(&row, QStringLiteral("addFunctionChip"));
    ASSERT_TRUE(chip->isVisible());
    QTest::mouseClick(chip, Qt::LeftButton);
    EXPECT_EQ(stored(id).functionSlots, 4);
    EXPECT_TRUE(row.isExpanded());
    EXPECT_TRUE(slotRow(row, "fourth")->isVisible());
    EXPECT_FALSE(chip->isVisible());
}

TEST_F(MappingRowTest, ATapOnTheCardOutsideItsControlsTogglesIt)
{
    ButtonMapping m = mapping(3);
    m.action = Action::customShortcut;
    const QUuid id = add(m);
    MappingRow& row = card(id);
    EXPECT_FALSE(child<QWidget>(&row, QStringLiteral("functionSummary"))->isHidden());
    QTest::mouseClick(child<QLabel>(&row, QStringLiteral("mappingTitle")), Qt::LeftButton);
    ASSERT_TRUE(row.isExpanded());
    EXPECT_TRUE(child<QWidget>(&row, QStringLiteral("shortcutDetails1"))->isVisible());
    EXPECT_TRUE(child<QWidget>(&row, QStringLiteral("functionSummary"))->isHidden());
    QTest::mouseClick(child<QToolButton>(&row, QStringLiteral("expandButton")), Qt::LeftButton);
    EXPECT_FALSE(row.isExpanded());
}

// --- Identity -------------------------------------------------------------------------------------

TEST_F(MappingRowTest, TypingANameStoresEachKeystrokeAndKeepsFocusAndCursor)
{
    ButtonMapping m = mapping(3);
    m.action = Action::customShortcut;
    const QUuid id = add(m);
    MappingRow& row = card(id, true);
    followTheStore();
    QLineEdit* field = child<QLineEdit>(child<QWidget>(&row, QStringLiteral("shortcutDetails1")), QStringLiteral("shortcutNameField"));
    EXPECT_EQ(field->placeholderText(), QStringLiteral("Optional name"));
    field->setFocus();
    DefaultsWriteCounter writes(temp.defaults());
    const QString typed = QStringLiteral("Zap");
    for (int i = 0; i < typed.size(); ++i) {
        QTest::keyClick(field, typed.at(i).toLatin1());
        EXPECT_EQ(stored(id).shortcutName, typed.left(i + 1));
        EXPECT_EQ(writes.profileWrites, 2 * (i + 1));
        EXPECT_EQ(QApplication::focusWidget(), field);
        EXPECT_EQ(field->cursorPosition(), i + 1);
        EXPECT_TRUE(row.isExpanded());
    }
    // In the middle of the text too.
    field->setCursorPosition(1);
    QTest::keyClick(field, 'i');
    EXPECT_EQ(stored(id).shortcutName, QStringLiteral("Ziap"));
    EXPECT_EQ(field->cursorPosition(), 2);
    EXPECT_EQ(child<QLineEdit>(&row, QStringLiteral("shortcutNameField")), field);
}

TEST_F(MappingRowTest, ACardOfADuplicatedProfileEditsThatProfile)
{
    const TrackballProfile original = profiles.activeProfile();
    const TrackballProfile copy = profiles.duplicate(original);
    const QUuid shared = original.mappings.at(2).id;
    ASSERT_EQ(copy.mappings.at(2).id, shared);
    MappingRow& row = card(shared, true, copy.id);
    pickAction(row, "main", Action::mute);
    EXPECT_EQ(stored(shared, copy.id).action, Action::mute);
    EXPECT_EQ(stored(shared, original.id).action, original.mappings.at(2).action);
}

// --- Shortcuts and recorders ---------------------------------------------------------------------

TEST_F(MappingRowTest, OneRecorderOfACardRecordsAtATimeAndCardsAreIndependent)
{
    ButtonMapping m = mapping(3, 2);
    m.action = Action::customShortcut;
    m.secondaryTrigger1 = Trigger::shift;
    m.secondaryAction = Action::customShortcut;
    const QUuid first = add(m);
    ButtonMapping other = m;
    other.id = QUuid::createUuid();
    other.buttonNumber = 4;
    const QUuid second = add(other);
    MappingRow& a = card(first, true);
    MappingRow& b = card(second, true);
    followTheStore();
    QWidget* aMain = child<QWidget>(&a, QStringLiteral("shortcutDetails1"));
    QWidget* aSecond = child<QWidget>(&a, QStringLiteral("shortcutDetails2"));
    QWidget* bMain = child<QWidget>(&b, QStringLiteral("shortcutDetails1"));
    auto recording = [](QWidget* line) { return line->findChild<UI::KeyRecorderView*>()->isRecording(); };

    clickRecorder(aMain);
    ASSERT_TRUE(recording(aMain));
    EXPECT_EQ(a.activeShortcutRecorderID(), first.toString(QUuid::WithoutBraces).toUpper() + QStringLiteral("-main"));
    clickRecorder(aSecond);
    EXPECT_FALSE(recording(aSecond));
    EXPECT_TRUE(recording(aMain));
    clickRecorder(bMain);
    EXPECT_TRUE(recording(bMain));
    EXPECT_TRUE(recording(aMain));

    // Stop the first; the second line of the card then records, and stores at once.
    clickRecorder(aMain);
    clickRecorder(bMain);
    clickRecorder(aSecond);
    ASSERT_TRUE(recording(aSecond));
    typeKey(keyPress(Qt::Key_K, Qt::ControlModifier, QStringLiteral("k")));
    EXPECT_FALSE(recording(aSecond));
    EXPECT_EQ(stored(first).secondaryShortcut, kCommandK);
    EXPECT_TRUE(stored(first).shortcut.isEmpty());
}

TEST_F(MappingRowTest, TheLeftButtonKeepsWhatItsExtraSlotsRecordTypeAndPick)
{
    const QUuid left = profiles.activeProfile().mappings.first().id;
    changeElsewhere(left, [](ButtonMapping& mapping) {
        mapping.functionSlots = 3;
        mapping.secondaryTrigger1 = Trigger::shift;
        mapping.secondaryAction = Action::customShortcut;
        mapping.tertiaryTrigger1 = Trigger::option;
        mapping.tertiaryAction = Action::launchApp;
    });
    MappingRow& row = card(left, true);
    followTheStore();
    QWidget* line = child<QWidget>(&row, QStringLiteral("shortcutDetails2"));
    clickRecorder(line);
    typeKey(keyPress(Qt::Key_K, Qt::ControlModifier, QStringLiteral("k")));
    QLineEdit* field = child<QLineEdit>(line, QStringLiteral("shortcutNameField"));
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("Buscar"));
    QTest::mouseClick(child<QPushButton>(&row, QStringLiteral("selectApplicationButton")), Qt::LeftButton);
    ASSERT_TRUE(answer(QStringLiteral("/usr/share/applications/org.gnome.Calculator.desktop")));

    const ButtonMapping after = stored(left);
    EXPECT_EQ(after.secondaryShortcut, kCommandK);
    EXPECT_EQ(after.secondaryShortcutName, QStringLiteral("Buscar"));
    EXPECT_EQ(after.appPath, QStringLiteral("/usr/share/applications/org.gnome.Calculator.desktop"));
    EXPECT_EQ(after.action, Action::leftClick);
}

// --- Pickers --------------------------------------------------------------------------------------

TEST_F(MappingRowTest, TheApplicationPickerStoresTheChosenPathAndACancelNothing)
{
    ButtonMapping m = mapping(3, 2);
    m.action = Action::customShortcut;
    m.secondaryTrigger1 = Trigger::shift;
    m.secondaryAction = Action::launchApp;
    m.tertiaryAction = Action::launchApp;
    const QUuid id = add(m);
    MappingRow& row = card(id, true);
    followTheStore();
    EXPECT_EQ(row.findChildren<QWidget*>(QStringLiteral("applicationRow")).size(), 1);
    ElidedLabel* path = child<ElidedLabel>(&row, QStringLiteral("applicationPath"));
    EXPECT_EQ(child<QLabel>(&row, QStringLiteral("applicationTitle"))->text(), QStringLiteral("App:"));
    EXPECT_EQ(path->fullText(), QStringLiteral("None selected"));
    QPushButton* select = child<QPushButton>(&row, QStringLiteral("selectApplicationButton"));
    EXPECT_EQ(select->text(), QStringLiteral("Select\u2026"));

    QTest::mouseClick(select, Qt::LeftButton);
    ASSERT_EQ(waiting().size(), 1u);
    const Platform::FileRequest request = waiting()[0].request;
    EXPECT_EQ(request.kind, Platform::FileRequest::Kind::openApplication);
    EXPECT_EQ(request.directory, MappingPathRules::applicationPickerDirectory(
                                     QDir::homePath(), [](const QString& folder) { return QFileInfo(folder).isDir(); }));
    EXPECT_EQ(waiting()[0].parent, &row);
    ASSERT_TRUE(answer(QStringLiteral("/usr/bin/gnome-calculator")));
    EXPECT_EQ(stored(id).appPath, QStringLiteral("/usr/bin/gnome-calculator"));
    EXPECT_EQ(path->fullText(), QStringLiteral("gnome-calculator"));
    EXPECT_EQ(path->palette().color(QPalette::WindowText), UI::Colours::named(UI::NamedColour::primaryLabel, row.useLightGlass()));

    DefaultsWriteCounter writes(temp.defaults());
    QTest::mouseClick(select, Qt::LeftButton);
    ASSERT_TRUE(answer(std::nullopt));
    EXPECT_EQ(writes.profileWrites, 0);
    EXPECT_EQ(stored(id).appPath, QStringLiteral("/usr/bin/gnome-calculator"));
}

TEST_F(MappingRowTest, TheFolderPickerStartsAtHomeForFoldersOnly)
{
    ButtonMapping m = mapping(3);
    m.action = Action::openFolder;
    const QUuid id = add(m);
    MappingRow& row = card(id, true);
    followTheStore();
    temp.settings().set(SettingKey::generalLanguage, QStringLiteral("Español"));
    ElidedLabel* path = child<ElidedLabel>(&row, QStringLiteral("folderPath"));
    EXPECT_EQ(child<QLabel>(&row, QStringLiteral("folderTitle"))->text(), QStringLiteral("Carpeta"));
    EXPECT_EQ(path->fullText(), QStringLiteral("Carpeta: Ninguna seleccionada"));
    QPushButton* select = child<QPushButton>(&row, QStringLiteral("selectFolderButton"));
    EXPECT_EQ(select->text(), QStringLiteral("Seleccionar..."));
    EXPECT_FALSE(child<QWidget>(&row, QStringLiteral("applicationRow"))->isVisible());

    DefaultsWriteCounter writes(temp.defaults());
    QTest::mouseClick(select, Qt::LeftButton);
    ASSERT_EQ(waiting().size(), 1u);
    EXPECT_EQ(waiting()[0].request.kind, Platform::FileRequest::Kind::chooseFolder);
    EXPECT_EQ(waiting()[0].request.directory, QDir::homePath());
    ASSERT_TRUE(answer(std::nullopt));
    EXPECT_EQ(writes.profileWrites, 0);

    QTest::mouseClick(select, Qt::LeftButton);
    ASSERT_TRUE(answer(QStringLiteral("/home/ana/Proyectos/")));
    EXPECT_EQ(stored(id).folderPath, QStringLiteral("/home/ana/Proyectos/"));
    EXPECT_EQ(path->fullText(), QStringLiteral("Proyectos"));
}

TEST_F(MappingRowTest, TheOptionsSpeakTheCardsLanguageButTheAppLabelAndShortcutTitlesStayEnglish)
{
    ButtonMapping m = mapping(3, 2);
    m.action = Action::customShortcut;
    m.secondaryTrigger1 = Trigger::shift;
    m.secondaryAction = Action::launchApp;
    m.tertiaryAction = Action::openFolder;
    const QUuid id = add(m);
    MappingRow& row = card(id, true);
    const struct {
        const char* language;
        const char* placeholder;
        const char* noApp;
        const char* selectApp;
        const char* folder;
        const char* noFolder;
        const char* selectFolder;
        const char* mainTitle;
    } cases[] = {
        {"English", "Optional name", "None selected", "Select\u2026", "Folder", "Folder: None Selected", "Select...", "Main Function"},
        {"Español", "Nombre opcional", "Ninguna seleccionada", "Seleccionar\u2026", "Carpeta", "Carpeta: Ninguna seleccionada",
         "Seleccionar...", "Función principal"},
    };
    for (const auto& c : cases) {
        temp.settings().set(SettingKey::generalLanguage, QString::fromUtf8(c.language));
        QWidget* line = child<QWidget>(&row, QStringLiteral("shortcutDetails1"));
        EXPECT_EQ(child<QLabel>(line, QStringLiteral("shortcutTitle"))->text(), QStringLiteral("Shortcut 1:"));
        EXPECT_EQ(child<QLineEdit>(line, QStringLiteral("shortcutNameField"))->placeholderText(), QString::fromUtf8(c.placeholder));
        EXPECT_EQ(child<QLabel>(&row, QStringLiteral("applicationTitle"))->text(), QStringLiteral("App:"));
        EXPECT_EQ(child<ElidedLabel>(&row, QStringLiteral("applicationPath"))->fullText(), QString::fromUtf8(c.noApp));
        EXPECT_EQ(child<QPushButton>(&row, QStringLiteral("selectApplicationButton"))->text(), QString::fromUtf8(c.selectApp));
        EXPECT_EQ(child<QLabel>(&row, QStringLiteral("folderTitle"))->text(), QString::fromUtf8(c.folder));
        EXPECT_EQ(child<ElidedLabel>(&row, QStringLiteral("folderPath"))->fullText(), QString::fromUtf8(c.noFolder));
        EXPECT_EQ(child<QPushButton>(&row, QStringLiteral("selectFolderButton"))->text(), QString::fromUtf8(c.selectFolder));
        EXPECT_EQ(child<QLabel>(slotRow(row, "main"), QStringLiteral("slotTitle"))->text(), QString::fromUtf8(c.mainTitle));
        // The folder row shows for a slot beyond the count too.
        EXPECT_TRUE(child<QWidget>(&row, QStringLiteral("folderRow"))->isVisible()) << c.language;
    }
}
