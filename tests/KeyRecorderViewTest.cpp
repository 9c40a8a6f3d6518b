#include "Platform/Appearance.h"
#include "Platform/InputEvent.h"
#include "Platform/KeyEventMonitors.h"
#include "Platform/Simulated/SimulatedPlatform.h"
#include "UI/Controls/KeyRecorderView.h"
#include "UI/Controls/RecorderGroup.h"

#include "support/KeyInput.h"
#include "support/LogCapture.h"
#include "support/SimulatedPlatformFixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Platform;
using UI::KeyRecorderView;
using UI::RecorderGroup;
namespace OtherApplications = Platform::SimulatedKeyEvents;

namespace {

const CustomShortcut kCopy(8, EventFlags::command, QStringLiteral("\u2318C"));

// A window with a line edit that has the focus and recorders of one or more groups.
class KeyRecorderTest : public ::testing::Test, protected FreshPlatform {
protected:
    KeyRecorderTest()
    {
        auto* layout = new QVBoxLayout(&window);
        edit = new QLineEdit(&window);
        layout->addWidget(edit);
        recorder = add(group, QStringLiteral("card-main"));
        recorder->setShortcut(kCopy);
        window.show();
        edit->setFocus();
    }

    KeyRecorderView* add(RecorderGroup& inGroup, const QString& id)
    {
        auto* view = new KeyRecorderView(monitors, inGroup, id, &window);
        window.layout()->addWidget(view);
        QObject::connect(view, &KeyRecorderView::shortcutRecorded, view,
                         [this, view](const CustomShortcut& shortcut) { recorded.push_back({view, shortcut}); });
        return view;
    }

    static QPushButton* button(KeyRecorderView* view)
    {
        return view->findChild<QPushButton*>(QStringLiteral("keyRecorderButton"));
    }
    static QString text(KeyRecorderView* view)
    {
        return view->findChild<QLabel*>(QStringLiteral("keyRecorderText"))->text();
    }
    static void click(KeyRecorderView* view) { QTest::mouseClick(button(view), Qt::LeftButton); }

    // A key typed into the focused line edit, then the queued work of the handlers.
    void type(const KeyInput& input)
    {
        input.sendTo(edit);
        settle();
    }
    static void settle() { QCoreApplication::processEvents(); }

    struct Recorded {
        KeyRecorderView* view;
        CustomShortcut shortcut;
    };

    KeyEventMonitors monitors;
    RecorderGroup group;
    QWidget window;
    QLineEdit* edit = nullptr;
    KeyRecorderView* recorder = nullptr;
    std::vector<Recorded> recorded;
};

} // namespace

TEST_F(KeyRecorderTest, AKeyInTheApplicationIsRecordedCancelledOrClears)
{
    struct Case {
        const char* what;
        std::vector<KeyInput> keys;
        // None: the shortcut keeps its value and nothing is written.
        std::optional<CustomShortcut> written;
    };
    const std::vector<Case> cases = {
        {"Escape cancels", {keyPress(Qt::Key_Escape)}, std::nullopt},
        {"Escape with a modifier cancels too", {keyPress(Qt::Key_Escape, Qt::ShiftModifier)}, std::nullopt},
        {"Backspace alone clears", {keyPress(Qt::Key_Backspace)}, CustomShortcut()},
        {"Backspace with a modifier is recorded",
         {keyPress(Qt::Key_Backspace, Qt::ShiftModifier)},
         CustomShortcut(51, EventFlags::shift, QStringLiteral("\u21E7\u232B"))},
        {"Command and Shift with K",
         {keyPress(Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier)},
         CustomShortcut(40, 0x120000, QStringLiteral("\u21E7\u2318K"))},
        {"a modifier held before the key counts",
         {keyPress(Qt::Key_Alt), keyPress(Qt::Key_Right)},
         CustomShortcut(124, EventFlags::option, QStringLiteral("\u2325\u2192"))},
        {"a modifier released before the key does not",
         {keyPress(Qt::Key_Alt), keyRelease(Qt::Key_Alt, Qt::AltModifier), keyPress(Qt::Key_Return)},
         CustomShortcut(36, 0, QStringLiteral("\u21A9"))},
        {"key code 0 without modifiers is a real shortcut",
         {keyPress(Qt::Key_A, {}, QStringLiteral("a"))},
         CustomShortcut(0, 0, QStringLiteral("A"))},
        {"named keys", {keyPress(Qt::Key_Space, Qt::MetaModifier)}, CustomShortcut(49, EventFlags::control, QStringLiteral("\u2303Space"))},
        {"a key that types nothing is named ?", {keyPress(Qt::Key_F5)}, CustomShortcut(96, 0, QStringLiteral("?"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        recorder->setShortcut(kCopy);
        recorded.clear();
        click(recorder);
        ASSERT_TRUE(recorder->isRecording());
        for (const KeyInput& key : c.keys)
            type(key);
        EXPECT_FALSE(recorder->isRecording());
        if (c.written) {
            ASSERT_EQ(recorded.size(), 1u);
            EXPECT_EQ(recorded[0].shortcut, *c.written);
            EXPECT_EQ(recorder->shortcut(), *c.written);
        } else {
            EXPECT_TRUE(recorded.empty());
            EXPECT_EQ(recorder->shortcut(), kCopy);
        }
        EXPECT_EQ(group.activeRecorderId(), std::nullopt);
        EXPECT_EQ(monitors.localMonitorCount() + monitors.globalMonitorCount(), 0);
    }
}

TEST_F(KeyRecorderTest, ModifiersAloneKeepItRecordingAndCapsLockNeverCounts)
{
    click(recorder);
    for (const KeyInput& key : {keyPress(Qt::Key_Shift), keyPress(Qt::Key_Control, Qt::ShiftModifier),
                                keyRelease(Qt::Key_Control, Qt::ShiftModifier | Qt::ControlModifier),
                                keyRelease(Qt::Key_Shift, Qt::ShiftModifier)})
        type(key);
    EXPECT_TRUE(recorder->isRecording());
    EXPECT_TRUE(recorded.empty());

    SimulatedPlatform::session().setModifierFlags(EventSourceState::hidSystem, EventFlags::alphaShift);
    type(keyPress(Qt::Key_CapsLock));
    EXPECT_TRUE(recorder->isRecording());
    type(keyPress(Qt::Key_B, {}, QStringLiteral("B")));
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_EQ(recorded[0].shortcut, CustomShortcut(11, 0, QStringLiteral("B")));
}

TEST_F(KeyRecorderTest, ModifiersHeldNowArePartOfTheShortcut)
{
    click(recorder);
    SimulatedPlatform::session().setModifierFlags(EventSourceState::hidSystem, EventFlags::command);
    OtherApplications::deliverOtherApplicationKeyDown({8, 0, QStringLiteral("c")});
    settle();
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_EQ(recorded[0].shortcut, kCopy);
}

TEST_F(KeyRecorderTest, InAnotherApplicationEscapeAndBackspaceAreRecordedLikeAnyKey)
{
    struct Case {
        KeyEvent event;
        CustomShortcut written;
    };
    const Case cases[] = {
        {{53, 0, QString()}, CustomShortcut(53, 0, QStringLiteral("Esc"))},
        {{51, 0, QString()}, CustomShortcut(51, 0, QStringLiteral("\u232B"))},
        // Every modifier at once shows the glyphs in their one order.
        {{40, EventFlags::command | EventFlags::shift | EventFlags::option | EventFlags::control | EventFlags::secondaryFn
                  | EventFlags::alphaShift | EventFlags::numericPad,
          QStringLiteral("k")},
         CustomShortcut(40, 0x9E0000, QStringLiteral("\u2303\u2325\u21E7\u2318fnK"))},
    };
    for (const Case& c : cases) {
        recorded.clear();
        click(recorder);
        OtherApplications::deliverOtherApplicationFlagsChanged({EventFlags::shift});
        OtherApplications::deliverOtherApplicationFlagsChanged({0});
        OtherApplications::deliverOtherApplicationKeyDown(c.event);
        settle();
        ASSERT_EQ(recorded.size(), 1u);
        EXPECT_EQ(recorded[0].shortcut, c.written);
        EXPECT_FALSE(recorder->isRecording());
    }
}

TEST_F(KeyRecorderTest, EachCaptureLogsItsDebugLine)
{
    LogCapture log;
    click(recorder);
    type(keyPress(Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier));
    EXPECT_EQ(log.count(QStringLiteral("Shortcut grabado: \u21E7\u2318K keyCode=40 flags=1179648")), 1);
    // A clear or a cancel is no capture.
    click(recorder);
    type(keyPress(Qt::Key_Backspace));
    click(recorder);
    type(keyPress(Qt::Key_Escape));
    EXPECT_EQ(log.count(QStringLiteral("Shortcut grabado")), 1);
}

TEST_F(KeyRecorderTest, AKeyPressWhileRecordingReachesNoFocusedLineEdit)
{
    click(recorder);
    EXPECT_TRUE(keyPress(Qt::Key_X, {}, QStringLiteral("x")).sendTo(edit));
    settle();
    EXPECT_EQ(edit->text(), QString());
    // Once stopped, keys go to the line edit again.
    type(keyPress(Qt::Key_Y, {}, QStringLiteral("y")));
    EXPECT_EQ(edit->text(), QStringLiteral("y"));
}

TEST_F(KeyRecorderTest, ItsMonitorsExistExactlyWhileItRecords)
{
    EXPECT_EQ(monitors.localMonitorCount() + monitors.globalMonitorCount(), 0);
    click(recorder);
    EXPECT_EQ(monitors.localMonitorCount(), 2);
    EXPECT_EQ(monitors.globalMonitorCount(), 2);
    EXPECT_EQ(group.activeRecorderId(), QStringLiteral("card-main"));
    click(recorder);
    EXPECT_FALSE(recorder->isRecording());
    EXPECT_EQ(recorder->shortcut(), kCopy);
    EXPECT_EQ(monitors.localMonitorCount() + monitors.globalMonitorCount(), 0);
    EXPECT_EQ(group.activeRecorderId(), std::nullopt);
}

TEST_F(KeyRecorderTest, WithoutGlobalMonitorsItStillRecordsTheApplicationsKeys)
{
    OtherApplications::setGlobalMonitorsAvailable(false);
    click(recorder);
    EXPECT_EQ(monitors.globalMonitorCount(), 0);
    type(keyPress(Qt::Key_Tab));
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_EQ(recorded[0].shortcut, CustomShortcut(48, 0, QStringLiteral("\u21E5")));
}

TEST_F(KeyRecorderTest, WorkQueuedBeforeAStopNeverLandsAfterIt)
{
    // The key is taken at once, its capture queued; the user stops before the queue runs.
    click(recorder);
    keyPress(Qt::Key_Q, {}, QStringLiteral("q")).sendTo(edit);
    click(recorder);
    settle();
    EXPECT_TRUE(recorded.empty());
    EXPECT_EQ(recorder->shortcut(), kCopy);

    // Nor in the next recording.
    click(recorder);
    keyPress(Qt::Key_Q, {}, QStringLiteral("q")).sendTo(edit);
    click(recorder);
    click(recorder);
    settle();
    EXPECT_TRUE(recorder->isRecording());
    EXPECT_TRUE(recorded.empty());
}

TEST_F(KeyRecorderTest, OneMemberOfAGroupRecordsAtATime)
{
    KeyRecorderView* secondary = add(group, QStringLiteral("card-secondary"));
    click(recorder);
    EXPECT_TRUE(secondary->isBlockedByAnotherRecorder());
    EXPECT_FALSE(button(secondary)->isEnabled());
    click(secondary);
    EXPECT_FALSE(secondary->isRecording());
    EXPECT_TRUE(recorder->isRecording());

    // The group's id set to another member stops the one recording, shortcut unchanged.
    group.setActiveRecorderId(QStringLiteral("card-secondary"));
    EXPECT_FALSE(recorder->isRecording());
    EXPECT_EQ(recorder->shortcut(), kCopy);
    EXPECT_EQ(monitors.localMonitorCount() + monitors.globalMonitorCount(), 0);
    // A stop that is not its own claim leaves the group alone.
    EXPECT_EQ(group.activeRecorderId(), QStringLiteral("card-secondary"));
    EXPECT_FALSE(button(recorder)->isEnabled());

    group.setActiveRecorderId(std::nullopt);
    EXPECT_TRUE(button(recorder)->isEnabled());
    EXPECT_TRUE(button(secondary)->isEnabled());
}

TEST_F(KeyRecorderTest, RecordersOfDifferentGroupsMayRecordAtOnce)
{
    RecorderGroup otherCard;
    KeyRecorderView* other = add(otherCard, QStringLiteral("other-main"));
    click(recorder);
    click(other);
    EXPECT_TRUE(recorder->isRecording());
    EXPECT_TRUE(other->isRecording());
    EXPECT_EQ(monitors.localMonitorCount(), 4);

    // A key consumed by one local monitor reaches no later one: the recorder that started
    // first takes it, the other goes on recording and takes the next key.
    type(keyPress(Qt::Key_Z, Qt::ControlModifier));
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_EQ(recorded[0].view, recorder);
    EXPECT_EQ(recorder->shortcut(), CustomShortcut(6, EventFlags::command, QStringLiteral("\u2318Z")));
    EXPECT_TRUE(other->isRecording());
    EXPECT_EQ(otherCard.activeRecorderId(), QStringLiteral("other-main"));

    type(keyPress(Qt::Key_X, Qt::ControlModifier));
    ASSERT_EQ(recorded.size(), 2u);
    EXPECT_EQ(recorded[1].view, other);
    EXPECT_EQ(other->shortcut(), CustomShortcut(7, EventFlags::command, QStringLiteral("\u2318X")));
    EXPECT_EQ(group.activeRecorderId(), std::nullopt);
    EXPECT_EQ(otherCard.activeRecorderId(), std::nullopt);
}

TEST_F(KeyRecorderTest, APageDestroyedWhileRecordingReleasesItsGroupAndMonitors)
{
    auto page = std::make_unique<QWidget>(&window);
    auto* onPage = new KeyRecorderView(monitors, group, QStringLiteral("smart-1"), page.get());
    page->show();
    click(onPage);
    ASSERT_EQ(group.activeRecorderId(), QStringLiteral("smart-1"));
    keyPress(Qt::Key_Q).sendTo(edit); // queued for a recorder that is about to go
    page.reset();
    settle();
    EXPECT_EQ(group.activeRecorderId(), std::nullopt);
    EXPECT_EQ(monitors.localMonitorCount() + monitors.globalMonitorCount(), 0);
    EXPECT_FALSE(recorder->isBlockedByAnotherRecorder());
}

TEST_F(KeyRecorderTest, HidingTheRecorderStopsIt)
{
    click(recorder);
    window.hide();
    EXPECT_FALSE(recorder->isRecording());
    EXPECT_EQ(group.activeRecorderId(), std::nullopt);
    EXPECT_EQ(monitors.localMonitorCount() + monitors.globalMonitorCount(), 0);
}

TEST_F(KeyRecorderTest, ItsTextsAreSpanish)
{
    EXPECT_EQ(text(recorder), QStringLiteral("\u2318C [8]"));
    EXPECT_EQ(button(recorder)->toolTip(), QStringLiteral("Clic para asignar un atajo"));
    recorder->setShortcut(CustomShortcut());
    EXPECT_EQ(text(recorder), QStringLiteral("Clic para asignar"));
    click(recorder);
    EXPECT_EQ(text(recorder), QStringLiteral("Presiona teclas\u2026"));
    EXPECT_EQ(button(recorder)->toolTip(), QStringLiteral("Esc = cancelar | Backspace = borrar atajo"));
    type(keyPress(Qt::Key_A, {}, QStringLiteral("a")));
    EXPECT_EQ(text(recorder), QStringLiteral("A [0]"));
}

TEST_F(KeyRecorderTest, ItsTextTakesTheColoursOfTheLookInEffect)
{
    Appearance appearance;
    recorder->setShortcut(CustomShortcut());
    auto colour = [this] {
        return recorder->findChild<QLabel*>(QStringLiteral("keyRecorderText"))->palette().color(QPalette::WindowText);
    };
    // The palette reaches the widgets in the next turn of the event loop.
    appearance.setApplicationLook(ApplicationLook::light);
    settle();
    const QColor light = colour();
    appearance.setApplicationLook(ApplicationLook::dark);
    settle();
    const QColor dark = colour();
    EXPECT_NE(light, dark);
    EXPECT_LT(light.lightness(), 128);
    EXPECT_GT(dark.lightness(), 128);
}
