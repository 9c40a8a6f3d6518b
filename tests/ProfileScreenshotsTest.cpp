#include "UI/SettingsView/DeleteProfileOverlay.h"
#include "UI/SettingsView/FooterBar.h"
#include "UI/SettingsView/HeaderBar.h"
#include "UI/SettingsView/NewProfileOverlay.h"
#include "UI/SettingsView/PermissionsBanner.h"
#include "UI/SettingsView/ProfileMenu.h"
#include "UI/SettingsView/RenameProfileOverlay.h"
#include "UI/SettingsView/SettingsViewState.h"

#include "Platform/Appearance.h"
#include "Platform/Simulated/SimulatedPlatform.h"

#include "support/SettingsViewServicesFixture.h"

#include <QApplication>
#include <QDir>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QStyleFactory>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// A stand-in for the window behind the bars and cards: the glass gradient of the colour set,
// so the pictures show the cards over something like the real window.
class Backdrop : public QWidget {
public:
    bool light = true;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        QLinearGradient gradient(rect().topLeft(), rect().bottomRight());
        gradient.setColorAt(0, light ? QColor::fromRgbF(0.93, 0.96, 0.99) : QColor::fromRgbF(0.03, 0.08, 0.16));
        gradient.setColorAt(1, light ? QColor::fromRgbF(0.86, 0.91, 0.97) : QColor::fromRgbF(0.01, 0.04, 0.10));
        painter.fillRect(rect(), gradient);
    }
};

class ProfileScreenshotsTest : public ::testing::Test, public SettingsViewServicesFixture {};

// Pictures for people to look at, not assertions: each overlay card over a window, and the
// header, banner, footer and open menu, in light and dark, English and Spanish.
TEST_F(ProfileScreenshotsTest, WritesTheCardsAndBars)
{
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    ASSERT_TRUE(QDir().mkpath(folder));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    profiles.rename(profiles.activeProfileID().value(), QStringLiteral("Trabajo diario con el trackball"));
    profiles.createProfile(QStringLiteral("Games & Media"));
    Platform::AccessibilityTrust::Simulation::setTrusted(false);
    permissions.refresh();

    SettingsViewState state(services());
    Backdrop window;
    window.resize(900, 420);
    auto* column = new QVBoxLayout(&window);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* header = new HeaderBar(state, &window);
    column->addWidget(header);
    column->addWidget(new PermissionsBanner(state, &window));
    column->addStretch();
    auto* footer = new FooterBar(state, &window);
    column->addWidget(footer);
    auto* deleteOverlay = new DeleteProfileOverlay(state, &window);
    auto* newOverlay = new NewProfileOverlay(state, &window);
    auto* renameOverlay = new RenameProfileOverlay(state, &window);
    window.show();

    const struct {
        const char* suffix;
        bool light;
        const char* language;
    } looks[] = {
        {"light-en", true, "English"},
        {"dark-en", false, "English"},
        {"light-es", true, "Espa\xc3\xb1ol"},
        {"dark-es", false, "Espa\xc3\xb1ol"},
    };
    const auto save = [&folder](const QPixmap& picture, const QString& name, const char* suffix) {
        EXPECT_TRUE(picture.save(folder + QLatin1Char('/') + name + QLatin1Char('-') + QLatin1String(suffix) + QStringLiteral(".png")))
            << name.toStdString();
    };
    for (const auto& look : looks) {
        QApplication::setPalette(look.light ? Platform::Appearance::lightPalette() : Platform::Appearance::darkPalette());
        state.setSelectedTheme(look.light ? SettingsViewState::AppTheme::light : SettingsViewState::AppTheme::dark);
        temp.settings().set(SettingKey::generalLanguage, QString::fromUtf8(look.language));
        window.light = look.light;
        QCoreApplication::processEvents();

        save(window.grab(), QStringLiteral("bars"), look.suffix);
        save(header->grab(), QStringLiteral("header"), look.suffix);
        Platform::AccessibilityTrust::Simulation::setTrusted(true);
        permissions.refresh();
        QCoreApplication::processEvents();
        save(footer->grab(), QStringLiteral("footer-granted"), look.suffix);
        Platform::AccessibilityTrust::Simulation::setTrusted(false);
        permissions.refresh();

        ProfileMenu* menu = header->profileMenu();
        menu->popup(header->profileMenuButton()->mapToGlobal(QPoint(0, header->profileMenuButton()->height())));
        QCoreApplication::processEvents();
        save(menu->grab(), QStringLiteral("menu"), look.suffix);
        menu->hide();

        state.setPendingDeleteProfileID(profiles.activeProfileID());
        state.setShowDeleteProfileAlert(true);
        save(window.grab(), QStringLiteral("overlay-delete"), look.suffix);
        deleteOverlay->findChild<QPushButton*>(QStringLiteral("overlayCancel"))->click();

        state.setNewProfileName(QStringLiteral("Viaje"));
        state.setShowNewProfile(true);
        save(window.grab(), QStringLiteral("overlay-new"), look.suffix);
        state.setShowNewProfile(false);
        state.setNewProfileName(QString());
        state.setShowNewProfile(true);
        save(window.grab(), QStringLiteral("overlay-new-empty"), look.suffix);
        newOverlay->findChild<QPushButton*>(QStringLiteral("overlayCancel"))->click();

        header->profileMenu()->renameProfileAction()->trigger();
        save(window.grab(), QStringLiteral("overlay-rename"), look.suffix);
        renameOverlay->findChild<QPushButton*>(QStringLiteral("overlayCancel"))->click();
    }
}

} // namespace
