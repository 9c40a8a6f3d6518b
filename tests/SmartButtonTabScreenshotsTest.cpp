// Pictures of the Smart Button tab for people to look at, written into the build folder
// (tests/screenshots/smart-button-*.png): eight items, and the empty list. They assert
// nothing beyond being written.
#include "Core/Model/CustomShortcut.h"
#include "Core/Profiles/ProfileManager.h"
#include "Core/SmartButton/SmartButtonItemEdits.h"

#include "support/SettingsViewFixture.h"
#include "support/ScreenshotLooks.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QTemporaryDir>

namespace {

using Screenshots::kLooks;
using Screenshots::Look;

class SmartButtonTabScreenshots : public SettingsViewFixture {
protected:
    // A round badge of one colour, as an application's own icon file might be.
    QString badge(const QString& name, const QColor& colour)
    {
        QImage image(64, 64, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(colour);
        painter.setPen(Qt::NoPen);
        painter.drawRoundedRect(QRectF(4, 4, 56, 56), 14, 14);
        painter.end();
        const QString path = icons.filePath(name + QStringLiteral(".png"));
        image.save(path);
        return path;
    }

    void setEightItems()
    {
        namespace Edits = SmartButtonItemEdits;
        QList<SmartButtonApp> apps;
        apps << Edits::applicationItem(QStringLiteral("Firefox"), QStringLiteral("/usr/share/applications/firefox-esr.desktop"));
        apps.back().iconPath = badge(QStringLiteral("firefox"), QColor(230, 96, 0));
        apps << Edits::applicationItem(QStringLiteral("Visual Studio Code"), QStringLiteral("/usr/share/applications/code.desktop"));
        apps.back().iconPath = badge(QStringLiteral("code"), QColor(0, 122, 204));
        apps << Edits::applicationItem(QStringLiteral("Terminal"), QStringLiteral("/usr/share/applications/org.gnome.Terminal.desktop"));
        apps << Edits::applicationItem(QStringLiteral("YouTube Music"),
                                       QStringLiteral("/home/ana/.local/share/applications/chrome-fmgjjmmmlfnkbppncabfkddbjimcfncm-Default.desktop"));
        apps << Edits::shortcutItem();
        apps.back().name = QStringLiteral("Copiar");
        apps.back().shortcut = CustomShortcut(8, 0x100000, QStringLiteral("⌘C"));
        apps << Edits::shortcutItem();
        apps << Edits::applicationItem(QStringLiteral("Spotify"), QStringLiteral("/usr/share/applications/spotify.desktop"));
        apps.back().iconPath = badge(QStringLiteral("spotify"), QColor(30, 185, 84));
        apps << Edits::applicationItem(QStringLiteral("Notas"), QStringLiteral("/opt/notas/bin/notas"));
        TrackballProfile profile = profiles.activeProfile();
        profile.smartButton.apps = apps;
        profiles.replaceProfile(profile);
    }

    void writeEachLook(const QString& name)
    {
        for (const Look& look : kLooks) {
            SettingsView& view = makeView();
            view.state().setSelectedLanguage(look.language);
            view.state().setSelectedTheme(look.theme);
            view.state().setSelectedTab(SettingsView::Tab::smartButton);
            view.show();
            turn();
            const QString path = Screenshots::folder() + QStringLiteral("/smart-button-") + name + QLatin1Char('-') +
                                 QLatin1String(look.name) + QStringLiteral(".png");
            ASSERT_TRUE(view.grab().save(path)) << path.toStdString();
            view.hide();
        }
    }

    QTemporaryDir icons;
};

TEST_F(SmartButtonTabScreenshots, EightItems)
{
    setEightItems();
    writeEachLook(QStringLiteral("eight"));
}

TEST_F(SmartButtonTabScreenshots, TheEmptyList)
{
    writeEachLook(QStringLiteral("empty"));
}

} // namespace
