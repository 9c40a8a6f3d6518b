// Pictures of the Buttons & Scroll tab for people to look at, written into the build folder
// (tests/screenshots/buttons-*.png). They assert nothing beyond being written.
#include "support/ButtonsTabFixture.h"
#include "support/ScreenshotLooks.h"
#include "support/ShowcaseMappings.h"

#include <QDir>
#include <QPixmap>
#include <QScrollArea>

namespace {

using Platform::EventType;

using Screenshots::kLooks;
using Screenshots::Look;

class ButtonsTabScreenshots : public ButtonsTabFixture {
protected:
    static void write(QWidget& window, const QString& name)
    {
        const QString folder = Screenshots::folder();
        const QString path = folder + QStringLiteral("/buttons-") + name + QStringLiteral(".png");
        ASSERT_TRUE(window.grab().save(path)) << path.toStdString();
    }

    SettingsView& open(const Look& look, SettingsView::ButtonsSubTab subTab)
    {
        SettingsView& view = makeView();
        view.state().setSelectedLanguage(look.language);
        view.state().setSelectedTheme(look.theme);
        view.state().setSelectedTab(SettingsView::Tab::buttons);
        view.state().setButtonsSubTab(subTab);
        view.show();
        settle();
        return view;
    }
};

TEST_F(ButtonsTabScreenshots, TheScrollPageWithEveryBlock)
{
    monitor.setHorizontalScrollEnabled(true, false);
    monitor.setAdvancedMouseSpeedEnabled(true, false);
    monitor.setScrollSpeedHorizontal(1.4, false);
    monitor.setMouseSpeed(1.25, false);
    for (const Look& look : kLooks) {
        SettingsView& view = open(look, SettingsView::ButtonsSubTab::scroll);
        write(view, QStringLiteral("scroll-") + QLatin1String(look.name));
        view.hide();
    }
}

// More pills than the row holds: those that do not fit whole are left out at its end.
TEST_F(ButtonsTabScreenshots, TheButtonsPageWithALitPill)
{
    profiles.addScrollMappings();
    profiles.addScrollMappings();
    for (qint64 number = 5; number < 14; ++number)
        profiles.addExtraButtonMapping(number);
    for (const Look& look : kLooks) {
        SettingsView& view = open(look, SettingsView::ButtonsSubTab::buttons);
        press(EventType::otherMouseDown, 3);
        write(view, QStringLiteral("activity-") + QLatin1String(look.name));
        view.hide();
    }
}

// The default profile's cards, the middle one with two functions and the first extra button's
// with four: two post shortcuts, one opens an application, one a folder, and the second and
// fourth share a trigger, so both titles show in red. That card is expanded and in view.
TEST_F(ButtonsTabScreenshots, TheButtonsPageWithACollapsedAndAnExpandedCard)
{
    QList<ButtonMapping> mappings = profiles.activeProfile().mappings;
    ASSERT_GE(mappings.size(), 4);
    ButtonMapping& middle = mappings[2];
    ShowcaseMappings::giveTwoFunctions(middle);

    ButtonMapping& full = mappings[3];
    ShowcaseMappings::giveAllFourFunctions(full);
    const QUuid expandedID = full.id;
    giveActiveMappings(mappings);

    for (const Look& look : kLooks) {
        SettingsView& view = open(look, SettingsView::ButtonsSubTab::buttons);
        MappingRow* expanded = nullptr;
        for (MappingRow* card : cards(view)) {
            if (card->mappingID() == expandedID)
                expanded = card;
        }
        ASSERT_NE(expanded, nullptr);
        expanded->setExpanded(true);
        settle();
        auto* area = view.findChild<QScrollArea*>(QStringLiteral("tabBody"));
        ASSERT_NE(area, nullptr);
        area->ensureWidgetVisible(expanded, 0, 8);
        settle();
        write(view, QStringLiteral("cards-") + QLatin1String(look.name));
        view.hide();
    }
}

} // namespace
