// Pictures of the whole settings window for people to look at, written into the build folder
// (tests/screenshots/). They assert nothing beyond being written.
#include "Platform/AccessibilityTrust.h"
#include "Platform/Simulated/SimulatedPlatform.h"

#include "support/SettingsViewFixture.h"

#include <QDir>
#include <QPainter>
#include <QPixmap>

namespace {

using Platform::AccessibilityTrust::Simulation::setTrusted;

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

class SettingsViewScreenshots : public SettingsViewFixture {
protected:
    static QString folder()
    {
        const QString path = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
        QDir().mkpath(path);
        return path;
    }

    SettingsView& openView(const Look& look)
    {
        SettingsView& view = makeView();
        view.state().setSelectedLanguage(look.language);
        view.state().setSelectedTheme(look.theme);
        view.show();
        turn();
        return view;
    }

    // The window and any popup of it, where they stand on the screen.
    static void write(QWidget& window, const QString& name, QWidget* popup = nullptr)
    {
        QPixmap picture = window.grab();
        if (popup) {
            QPainter painter(&picture);
            painter.drawPixmap(window.mapFromGlobal(popup->mapToGlobal(QPoint(0, 0))), popup->grab());
        }
        const QString path = folder() + QLatin1Char('/') + name + QStringLiteral(".png");
        ASSERT_TRUE(picture.save(path)) << path.toStdString();
    }
};

TEST_F(SettingsViewScreenshots, SystemTabWithTheAccessibilityBanner)
{
    setTrusted(false);
    permissions.refresh();
    for (const Look& look : kLooks) {
        SettingsView& view = openView(look);
        write(view, QStringLiteral("system-banner-") + QLatin1String(look.name));
        view.hide();
    }
}

} // namespace
