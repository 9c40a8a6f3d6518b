#include "UI/ButtonsTab/ButtonsSubTabPicker.h"
#include "UI/ButtonsTab/ButtonsTab.h"
#include "UI/Controls/GlassGroupBox.h"

#include "support/ButtonsTabFixture.h"
#include "support/ProfileTestSupport.h"

#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <limits>

using Platform::EventType;
using SubTab = SettingsVocabulary::ButtonsSubTab;

namespace {

class ButtonsTabTest : public ButtonsTabFixture {
protected:
    static QPushButton* segment(const SettingsView& view, SubTab subTab)
    {
        return view.findChild<ButtonsSubTabPicker*>()->segment(subTab);
    }

    static QStringList boxTitles(const SettingsView& view)
    {
        QStringList titles;
        for (const UI::GlassGroupBox* box : view.currentPage()->findChildren<UI::GlassGroupBox*>())
            titles << box->title();
        return titles;
    }

    static void click(QPushButton* button)
    {
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
        settle();
    }

    static QPushButton* addScroll(const SettingsView& view) { return view.findChild<QPushButton*>(QStringLiteral("addScrollButton")); }
    static QPushButton* addButton(const SettingsView& view) { return view.findChild<QPushButton*>(QStringLiteral("addButtonButton")); }
};

} // namespace

// --- Sub-views ---

TEST_F(ButtonsTabTest, ANewViewShowsButtonsAndScrollShowsOnlyThePickerAndSensitivity)
{
    SettingsView& view = openButtonsTab();
    EXPECT_TRUE(segment(view, SubTab::buttons)->isChecked());
    EXPECT_NE(bar(view), nullptr);
    EXPECT_NE(list(view), nullptr);
    EXPECT_NE(find(view, QStringLiteral("buttonsDivider")), nullptr);
    EXPECT_EQ(find(view, QStringLiteral("sensitivityBox")), nullptr);
    EXPECT_EQ(segment(view, SubTab::scroll)->text(), QStringLiteral("Scroll"));
    EXPECT_EQ(segment(view, SubTab::buttons)->text(), QStringLiteral("Buttons"));
    EXPECT_EQ(view.findChild<ButtonsSubTabPicker*>()->width(), 220);

    QSignalSpy settingWrites(&temp.settings(), &Settings::changed);
    const QList<TrackballProfile> before = profiles.profiles();
    click(segment(view, SubTab::scroll));
    EXPECT_EQ(view.state().buttonsSubTab(), SubTab::scroll);
    EXPECT_EQ(boxTitles(view), QStringList{QStringLiteral("Sensitivity")});
    EXPECT_EQ(bar(view), nullptr);
    EXPECT_EQ(list(view), nullptr);
    EXPECT_EQ(find(view, QStringLiteral("buttonsDivider")), nullptr);
    EXPECT_TRUE(segment(view, SubTab::scroll)->isChecked());
    EXPECT_FALSE(segment(view, SubTab::buttons)->isChecked());

    // Each window keeps its own choice; none is stored.
    SettingsView& other = openButtonsTab();
    EXPECT_EQ(other.state().buttonsSubTab(), SubTab::buttons);
    EXPECT_NE(bar(other), nullptr);

    click(segment(view, SubTab::buttons));
    EXPECT_NE(bar(view), nullptr);
    EXPECT_EQ(settingWrites.count(), 0);
    EXPECT_EQ(profiles.profiles(), before);
}

TEST_F(ButtonsTabTest, BoxTitlesFollowTheLanguageAndTheButtonWordsStayEnglish)
{
    SettingsView& view = openButtonsTab();
    EXPECT_EQ(bar(view)->title(), QStringLiteral("Button Activity"));
    EXPECT_EQ(bar(view)->symbolName(), QStringLiteral("dot.radiowaves.right"));
    ButtonActivityBar* shown = bar(view);
    view.state().setSelectedLanguage(SettingsView::AppLanguage::spanish);
    EXPECT_EQ(bar(view), shown) << "the bar follows in place";
    EXPECT_EQ(bar(view)->title(), QStringLiteral("Actividad Botones"));
    EXPECT_EQ(addScroll(view)->text(), QStringLiteral("Add Scroll"));
    EXPECT_EQ(addButton(view)->text(), QStringLiteral("Add Btn"));
    EXPECT_EQ(segment(view, SubTab::scroll)->text(), QStringLiteral("Scroll"));
    EXPECT_EQ(segment(view, SubTab::buttons)->text(), QStringLiteral("Buttons"));

    click(segment(view, SubTab::scroll));
    EXPECT_EQ(boxTitles(view), QStringList{QStringLiteral("Sensibilidad")});
    EXPECT_EQ(view.findChild<UI::GlassGroupBox*>(QStringLiteral("sensitivityBox"))->symbolName(), QStringLiteral("speedometer"));
    view.state().setSelectedLanguage(SettingsView::AppLanguage::english);
    EXPECT_EQ(boxTitles(view), QStringList{QStringLiteral("Sensitivity")});
}

// --- Pills and cards ---

TEST_F(ButtonsTabTest, APillPerButtonAndScrollMappingAndACardPerMapping)
{
    SettingsView& view = openButtonsTab();
    struct Case {
        const char* what;
        QList<ButtonMapping> mappings;
        QStringList pills;
    };
    QList<ButtonMapping> scrolls = mappingsNumbered({0, -100, -101, -5, -1, 3});
    scrolls[1].buttonLabel = QStringLiteral("Scroll Up 1");
    scrolls[2].buttonLabel = QStringLiteral("Scroll Down 1");
    const Case cases[] = {
        {"left and right", mappingsNumbered({0, 1}), {QStringLiteral("B0"), QStringLiteral("B1")}},
        {"none", {}, {}},
        {"scroll labels as stored, no pill for -99 to -1", scrolls,
         {QStringLiteral("B0"), QStringLiteral("Scroll Up 1"), QStringLiteral("Scroll Down 1"), QStringLiteral("B3")}},
    };
    for (const Case& c : cases) {
        giveActiveMappings(c.mappings);
        EXPECT_EQ(pillLabels(view), c.pills) << c.what;
        QList<QUuid> ids;
        for (const ButtonMapping& mapping : c.mappings)
            ids << mapping.id;
        EXPECT_EQ(cardMappingIDs(view), ids) << c.what;
        for (const MappingRow* card : cards(view))
            EXPECT_EQ(card->profileID(), profiles.activeProfileID().value()) << c.what;
    }
}

TEST_F(ButtonsTabTest, AddButtonsAppendOneMappingPerPress)
{
    SettingsView& view = openButtonsTab();
    giveActiveMappings(mappingsNumbered({0, 1}));
    click(addButton(view));
    EXPECT_EQ(activeNumbers(), (QList<qint64>{0, 1, 2}));
    EXPECT_EQ(profiles.activeProfile().mappings.last().buttonLabel, QStringLiteral("Botón extra 1"));
    EXPECT_EQ(pillLabels(view).last(), QStringLiteral("B2"));

    giveActiveMappings({});
    click(addScroll(view));
    click(addScroll(view));
    EXPECT_EQ(activeNumbers(), (QList<qint64>{-100, -101}));
    EXPECT_EQ(pillLabels(view), (QStringList{QStringLiteral("Scroll Up 1"), QStringLiteral("Scroll Down 1")}));
    EXPECT_EQ(cards(view).size(), 2);
    EXPECT_EQ(cards(view).last()->mappingID(), profiles.activeProfile().mappings.last().id);
    click(addButton(view));
    EXPECT_EQ(activeNumbers(), (QList<qint64>{-100, -101, 2}));

    giveActiveMappings(mappingsNumbered({0, 1, 2, 3, 5}));
    click(addButton(view));
    EXPECT_EQ(activeNumbers().last(), 4);
}

TEST_F(ButtonsTabTest, AddBtnIsRefusedAtTheEndOfTheNumberRange)
{
    SettingsView& view = openButtonsTab();
    QList<ButtonMapping> full;
    for (qint64 number = 2; number <= 32; ++number)
        full.append(ButtonMapping{.buttonNumber = number});
    full.append(ButtonMapping{.buttonNumber = std::numeric_limits<qint64>::max()});
    giveActiveMappings(full);
    DefaultsWriteCounter writes(temp.defaults());
    click(addButton(view));
    EXPECT_EQ(profiles.activeProfile().mappings.size(), full.size());
    EXPECT_EQ(writes.profileWrites, 0);
}

TEST_F(ButtonsTabTest, TheLastEventLightsItsPillAndCard)
{
    SettingsView& view = openButtonsTab();
    QList<ButtonMapping> mappings = mappingsNumbered({0, 1, 2, 3, -100, -101, -1});
    mappings[4].buttonLabel = QStringLiteral("Scroll Up 1");
    mappings[5].buttonLabel = QStringLiteral("Scroll Down 1");
    giveActiveMappings(mappings);
    EXPECT_EQ(litPills(view), QStringList{}) << "nothing before the first event";

    struct Step {
        const char* what;
        std::function<void()> act;
        QStringList lit;
        QList<qint64> litCards;
    };
    const Step steps[] = {
        {"left click", [this] { press(EventType::leftMouseDown, 0); }, {QStringLiteral("B0")}, {0}},
        {"middle click", [this] { press(EventType::otherMouseDown, 2); }, {QStringLiteral("B2")}, {2}},
        {"its release", [this] { press(EventType::otherMouseUp, 2); }, {QStringLiteral("B2")}, {2}},
        // Passed-on scroll steps are recorded as -1: no scroll pill lights, the stray -1 card does.
        {"scroll up", [this] { scrollStep(1); }, {}, {-1}},
        {"scroll down", [this] { scrollStep(-1); }, {}, {-1}},
        {"an unmapped button", [this] { press(EventType::otherMouseDown, 9); }, {}, {}},
        {"right click", [this] { press(EventType::rightMouseDown, 1); }, {QStringLiteral("B1")}, {1}},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(litPills(view), step.lit) << step.what;
        QList<qint64> litCards;
        for (const MappingRow* card : cards(view)) {
            if (card->isActive()) {
                for (const ButtonMapping& mapping : profiles.activeProfile().mappings) {
                    if (mapping.id == card->mappingID())
                        litCards << mapping.buttonNumber;
                }
            }
        }
        EXPECT_EQ(litCards, step.litCards) << step.what;
    }
}

TEST_F(ButtonsTabTest, TwoMappingsOfOneButtonLightTogether)
{
    SettingsView& view = openButtonsTab();
    giveActiveMappings(mappingsNumbered({3, 4, 3}));
    press(EventType::otherMouseDown, 3);
    EXPECT_EQ(litPills(view), (QStringList{QStringLiteral("B3"), QStringLiteral("B3")}));
    const QList<MappingRow*> shown = cards(view);
    ASSERT_EQ(shown.size(), 3);
    EXPECT_TRUE(shown[0]->isActive());
    EXPECT_FALSE(shown[1]->isActive());
    EXPECT_TRUE(shown[2]->isActive());
}

// --- The card list as a keyed list ---

TEST_F(ButtonsTabTest, EditsReuseTheCardsAndPillsTheyDoNotRemove)
{
    SettingsView& view = openButtonsTab();
    giveActiveMappings(mappingsNumbered({0, 1, 2, 3, 4}));
    const QList<MappingRow*> before = cards(view);
    const QList<ActivityPill*> pillsBefore = bar(view)->pills();
    ASSERT_EQ(before.size(), 5);
    const QUuid profileID = profiles.activeProfileID().value();
    const QList<ButtonMapping> mappings = profiles.activeProfile().mappings;

    // An edit of another card's mapping.
    ButtonMapping edited = mappings[3];
    edited.action = ButtonAction::copy;
    profiles.updateMapping(edited, profileID);
    settle();
    EXPECT_EQ(cards(view), before);
    EXPECT_EQ(bar(view)->pills(), pillsBefore);

    // A move: the same cards, in the new order.
    profiles.moveMapping(mappings[4].id, profileID, ProfileManager::MappingMoveDirection::up);
    settle();
    EXPECT_EQ(cards(view), (QList<MappingRow*>{before[0], before[1], before[2], before[4], before[3]}));
    EXPECT_EQ(bar(view)->pills(), (QList<ActivityPill*>{pillsBefore[0], pillsBefore[1], pillsBefore[2], pillsBefore[4],
                                                        pillsBefore[3]}));

    // A removal drops only its own card; an addition makes only its own.
    profiles.removeExtraButtonMapping(mappings[2].id, profileID);
    settle();
    EXPECT_EQ(cards(view), (QList<MappingRow*>{before[0], before[1], before[4], before[3]}));
    click(addButton(view));
    const QList<MappingRow*> after = cards(view);
    ASSERT_EQ(after.size(), 5);
    EXPECT_EQ(after.mid(0, 4), (QList<MappingRow*>{before[0], before[1], before[4], before[3]}));
    EXPECT_EQ(after[4]->mappingID(), profiles.activeProfile().mappings.last().id);
}

TEST_F(ButtonsTabTest, AnIDThatOccursTwiceGetsACardAndAPillPerOccurrence)
{
    SettingsView& view = openButtonsTab();
    QList<ButtonMapping> mappings = mappingsNumbered({2, 3, 4});
    mappings[2].id = mappings[0].id;
    giveActiveMappings(mappings);
    EXPECT_EQ(cardMappingIDs(view), (QList<QUuid>{mappings[0].id, mappings[1].id, mappings[0].id}));
    EXPECT_EQ(pillLabels(view), (QStringList{QStringLiteral("B2"), QStringLiteral("B3"), QStringLiteral("B4")}));
    const QList<MappingRow*> before = cards(view);

    mappings.removeAt(1);
    giveActiveMappings(mappings);
    EXPECT_EQ(cards(view), (QList<MappingRow*>{before[0], before[2]}));
    giveActiveMappings({mappings[0]});
    EXPECT_EQ(cards(view), QList<MappingRow*>{before[0]});
}

TEST_F(ButtonsTabTest, SwitchingToADuplicatedProfileGivesCardsOfThatProfile)
{
    SettingsView& view = openButtonsTab();
    QList<QPointer<MappingRow>> before;
    for (MappingRow* card : cards(view))
        before << card;
    ASSERT_FALSE(before.isEmpty());
    const TrackballProfile copy = profiles.duplicate(profiles.activeProfile());
    profiles.setActive(copy);
    settle();
    const QList<MappingRow*> after = cards(view);
    ASSERT_EQ(after.size(), before.size());
    for (qsizetype i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i]->profileID(), copy.id);
        EXPECT_EQ(after[i]->mappingID(), copy.mappings[i].id) << "the copy shares the mapping ids";
    }
    for (const QPointer<MappingRow>& card : before)
        EXPECT_TRUE(card.isNull()) << "a card of the other profile is never reused";
}

TEST_F(ButtonsTabTest, CardsAreBuiltWhenTheyScrollIntoView)
{
    QList<ButtonMapping> many;
    for (qint64 number = 2; number < 102; ++number)
        many.append(ButtonMapping{.buttonNumber = number, .buttonLabel = QStringLiteral("Botón %1").arg(number)});
    giveActiveMappings(many);
    SettingsView& view = openButtonsTab();
    ASSERT_EQ(list(view)->entryCount(), 100);
    const qsizetype built = cards(view).size();
    EXPECT_GT(built, 0);
    EXPECT_LT(built, 100) << "only what the window shows";
    EXPECT_EQ(cards(view).first()->mappingID(), many.first().id);

    auto* area = view.findChild<QScrollArea*>(QStringLiteral("tabBody"));
    ASSERT_NE(area, nullptr);
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    settle();
    EXPECT_EQ(cards(view).last()->mappingID(), many.last().id);
    EXPECT_LT(cards(view).size(), 100) << "the middle is still unbuilt";
}

TEST_F(ButtonsTabTest, AThemeFlipRestylesThePillsAlreadyShown)
{
    SettingsView& view = openButtonsTab();
    view.state().setSelectedTheme(SettingsView::AppTheme::light);
    const QList<ActivityPill*> pills = bar(view)->pills();
    ASSERT_FALSE(pills.isEmpty());
    view.state().setSelectedTheme(SettingsView::AppTheme::dark);
    EXPECT_EQ(bar(view)->pills(), pills);
    for (const ActivityPill* pill : pills)
        EXPECT_FALSE(pill->isLight());
    EXPECT_FALSE(bar(view)->isLight());
    view.state().setSelectedTheme(SettingsView::AppTheme::light);
    for (const ActivityPill* pill : pills)
        EXPECT_TRUE(pill->isLight());
}

namespace {

// Counts the layout requests a widget receives.
class LayoutRequests : public QObject {
public:
    explicit LayoutRequests(QWidget* widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::LayoutRequest)
            ++count;
        return false;
    }
};

} // namespace

TEST_F(ButtonsTabTest, EventsRestyleThePillsInPlaceWithoutARelayout)
{
    SettingsView& view = openButtonsTab();
    QWidget* strip = view.findChild<QWidget*>(QStringLiteral("activityPills"));
    ASSERT_NE(strip, nullptr);
    LayoutRequests barRequests(bar(view));
    LayoutRequests stripRequests(strip);
    const QList<ActivityPill*> pills = bar(view)->pills();
    QList<QRect> places;
    for (const ActivityPill* pill : pills)
        places << pill->geometry();

    for (int i = 0; i < 20; ++i)
        press(EventType::otherMouseDown, 2 + i % 3);
    EXPECT_EQ(litPills(view), QStringList{QStringLiteral("B3")});
    EXPECT_EQ(barRequests.count, 0);
    EXPECT_EQ(stripRequests.count, 0);
    EXPECT_EQ(bar(view)->pills(), pills);
    for (qsizetype i = 0; i < pills.size(); ++i)
        EXPECT_EQ(pills[i]->geometry(), places[i]);
}
