// Pictures of the Buttons & Scroll tab for people to look at, written into the build folder
// (tests/screenshots/buttons-*.png). They assert nothing beyond being written.
#include "support/ButtonsTabFixture.h"

#include <QDir>
#include <QPixmap>

namespace {

using Platform::EventType;

struct Look {
    const char* name;
    SettingsView::AppLanguage language;
    SettingsView::AppTheme theme;
};
const Look kLooks[] = {
    {"en-light", SettingsView::AppLanguage::english, SettingsView::AppTheme::light},
    {"en-dark", SettingsView::AppLanguage::english, SettingsView::AppTheme::dark},
    {"es-light", SettingsView::AppLanguage::spanish, SettingsView::AppTheme::light},
    {"es-dark", SettingsView::AppLanguage::spanish, SettingsView::AppTheme::dark},
};

class ButtonsTabScreenshots : public ButtonsTabFixture {
protected:
    static void write(QWidget& window, const QString& name)
    {
        const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
        QDir().mkpath(folder);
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

} // namespace
