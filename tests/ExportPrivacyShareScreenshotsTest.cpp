// Pictures of the Export, Privacy & Legal and Share tabs for people to look at, written into the
// build folder (tests/screenshots/window-<tab>-<look>.png). They assert nothing beyond being
// written.
#include "support/SettingsViewFixture.h"
#include "support/ScreenshotLooks.h"

#include <QDir>
#include <QPixmap>

namespace {

using Screenshots::kLooks;
using Screenshots::Look;

class ExportPrivacyShareScreenshots : public SettingsViewFixture {
protected:
    static void write(QWidget& widget, const QString& name)
    {
        const QString folder = Screenshots::folder();
        const QString path = folder + QStringLiteral("/window-") + name + QStringLiteral(".png");
        ASSERT_TRUE(widget.grab().save(path)) << path.toStdString();
    }
};

TEST_F(ExportPrivacyShareScreenshots, EachTabInBothLanguagesAndBothThemes)
{
    using Tab = SettingsView::Tab;
    const std::pair<Tab, const char*> tabs[] = {
        {Tab::backup, "export"}, {Tab::privacyLegal, "privacy-legal"}, {Tab::share, "share"}};
    for (const Look& look : kLooks) {
        SettingsView& view = makeView();
        view.state().setSelectedLanguage(look.language);
        view.state().setSelectedTheme(look.theme);
        view.show();
        for (const auto& [tab, name] : tabs) {
            view.state().setSelectedTab(tab);
            turn();
            const QString suffix = QLatin1String(name) + QLatin1Char('-') + QLatin1String(look.name);
            write(view, suffix);
            // The whole page too, where it is taller than the window.
            if (tab == Tab::privacyLegal)
                write(*view.currentPage(), suffix + QStringLiteral("-page"));
        }
        // The narrowest window the frame allows.
        view.resize(view.minimumSize());
        view.state().setSelectedTab(Tab::privacyLegal);
        turn();
        write(view, QStringLiteral("privacy-legal-narrow-") + QLatin1String(look.name));
        view.hide();
    }
}

} // namespace
