#include "UI/SettingsView/ElidedLabel.h"
#include "UI/SettingsView/FooterBar.h"
#include "UI/SettingsView/HeaderBar.h"
#include "UI/SettingsView/PermissionsBanner.h"
#include "UI/SettingsView/ProfileMenu.h"
#include "UI/SettingsView/SettingsViewState.h"
#include "UI/Controls/Colours.h"

#include "Platform/Simulated/SimulatedPlatform.h"

#include "support/ProfileTestSupport.h"
#include "support/SettingsViewServicesFixture.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

namespace Trust = Platform::AccessibilityTrust::Simulation;
namespace Workspace = Platform::Workspace::Simulation;

// The header, banner and footer of one settings view, laid out as the frame stacks them.
class HeaderFooterTest : public ::testing::Test, public SettingsViewServicesFixture {
public:
    HeaderFooterTest()
    {
        auto* column = new QVBoxLayout(&view);
        column->addWidget(header);
        column->addWidget(banner);
        column->addStretch();
        column->addWidget(footer);
        view.resize(900, 400);
        view.show();
        QCoreApplication::processEvents();
    }

    void setTrusted(bool trusted)
    {
        Trust::setTrusted(trusted);
        permissions.refresh();
    }

    template <typename T>
    T* find(const char* name) const
    {
        return view.findChild<T*>(QString::fromLatin1(name));
    }

    SettingsViewState state{services()};
    QWidget view;
    HeaderBar* header = new HeaderBar(state);
    PermissionsBanner* banner = new PermissionsBanner(state);
    FooterBar* footer = new FooterBar(state);
};

// Counts the quit requests the application receives.
class QuitCounter : public QObject {
public:
    QuitCounter() { qApp->installEventFilter(this); }
    ~QuitCounter() override { qApp->removeEventFilter(this); }
    int quits = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == qApp && event->type() == QEvent::Quit)
            ++quits;
        return false;
    }
};

// --- Header ------------------------------------------------------------------------------------

TEST_F(HeaderFooterTest, TheTitleNamesTheVersionInBothLanguages)
{
    auto* title = find<QLabel>("headerTitle");
    EXPECT_EQ(title->text(), QStringLiteral("Quillmarsh v1.0"));
    temp.settings().set(SettingKey::generalLanguage, QStringLiteral("Español"));
    EXPECT_EQ(title->text(), QStringLiteral("Quillmarsh v1.0"));
    EXPECT_EQ(header->profileMenuButton()->width(), 210);
}

TEST_F(HeaderFooterTest, TheMenuLabelFollowsTheActiveProfileOnOneLine)
{
    ProfileMenuButton* button = header->profileMenuButton();
    auto* name = find<ElidedLabel>("profileMenuName");
    EXPECT_EQ(button->profileName(), profiles.activeProfile().name);

    header->profileMenu()->duplicateProfileAction()->trigger();
    EXPECT_EQ(button->profileName(), profiles.activeProfile().name) << "the copy, at once";

    const QString longName = QStringLiteral("<b>A profile name far too long for the menu of two hundred and ten</b>");
    profiles.rename(profiles.activeProfileID().value(), longName);
    EXPECT_EQ(button->profileName(), longName);
    EXPECT_EQ(name->textFormat(), Qt::PlainText);
    EXPECT_TRUE(name->text().endsWith(QChar(0x2026))) << "cut with an ellipsis";
    EXPECT_LE(name->fontMetrics().horizontalAdvance(name->text()), name->width());
    EXPECT_EQ(button->width(), 210);

    // No active profile: the built-in default's name.
    TrackballProfile stranger = TrackballProfile::minimalProfile();
    profiles.setActive(stranger);
    EXPECT_EQ(button->profileName(), TrackballProfile::defaultProfile().name);
}

TEST_F(HeaderFooterTest, QuitEndsTheProgramAndSavesNothing)
{
    monitor.setMouseSpeed(1.3, false);
    state.scheduleMouseSpeedRevertIfNeeded();
    int writes = 0;
    QObject::connect(&temp.defaults(), &UserDefaults::valueChanged, [&writes](const QString&) { ++writes; });
    QuitCounter counter;

    // Quit only ends a running event loop, so the click is made from inside one; without a
    // quit the loop is left with another code at once.
    QTimer::singleShot(0, &view, [this, &counter] {
        QTest::mouseClick(find<QToolButton>("quitButton"), Qt::LeftButton);
        if (counter.quits == 0)
            QCoreApplication::exit(1);
    });
    EXPECT_EQ(QApplication::exec(), 0);

    EXPECT_EQ(counter.quits, 1);
    EXPECT_EQ(writes, 0);
    EXPECT_FALSE(temp.contains(SettingKey::trackballMouseSpeed));
}

// --- Banner ------------------------------------------------------------------------------------

TEST_F(HeaderFooterTest, TheBannerShowsWhileAccessibilityIsMissingAndOpensItsSettings)
{
    EXPECT_FALSE(banner->isVisible()) << "granted at the start";
    setTrusted(false);
    EXPECT_TRUE(banner->isVisible());

    Workspace::clearRequests();
    QTest::mouseClick(find<QPushButton>("openAccessibilitySettings"), Qt::LeftButton);
    ASSERT_EQ(Workspace::requests().size(), 1u);
    EXPECT_EQ(Workspace::requests().at(0).target, PermissionsManager::accessibilityPrefsURL().toString());

    setTrusted(true);
    EXPECT_FALSE(banner->isVisible());
}

TEST_F(HeaderFooterTest, TheBannerAndFooterTextsFollowTheLanguageInPlace)
{
    setTrusted(false);
    auto* title = find<QLabel>("permissionsBannerTitle");
    auto* detail = find<QLabel>("permissionsBannerDetail");
    auto* open = find<QPushButton>("openAccessibilitySettings");
    auto* status = find<QLabel>("accessibilityStatus");
    auto* save = find<QPushButton>("saveButton");
    const struct {
        const char* language;
        QStringList texts;
    } cases[] = {
        {"English",
         {QStringLiteral("Accessibility permission is missing"),
          QStringLiteral("Open settings or README \u2192 Input access \u2192 install the udev rule"),
          QStringLiteral("Open settings"), QStringLiteral("\u26a0\ufe0f Accessibility required"), QStringLiteral("Save")}},
        {"Espa\xc3\xb1ol",
         {QStringLiteral("Falta permiso de Accesibilidad"),
          QStringLiteral("Abrir ajustes o README \u2192 Acceso a la entrada \u2192 instala la regla udev"),
          QStringLiteral("Abrir ajustes"), QStringLiteral("\u26a0\ufe0f Requiere Accesibilidad"), QStringLiteral("Guardar")}},
    };
    for (const auto& c : cases) {
        temp.settings().set(SettingKey::generalLanguage, QString::fromUtf8(c.language));
        EXPECT_EQ((QStringList{title->text(), detail->text(), open->text(), status->text(), save->text()}), c.texts) << c.language;
        // The same widgets, not a rebuilt bar.
        EXPECT_EQ(find<QLabel>("permissionsBannerTitle"), title);
    }
}

// --- Footer ------------------------------------------------------------------------------------

TEST_F(HeaderFooterTest, TheFooterStatusFollowsTheTrustInItsColour)
{
    auto* status = find<QLabel>("accessibilityStatus");
    const struct {
        bool granted;
        bool light;
        const char* text;
        UI::NamedColour colour;
    } cases[] = {
        {true, true, "\u2705 Accessibility granted", UI::NamedColour::green},
        {false, true, "\u26a0\ufe0f Accessibility required", UI::NamedColour::secondaryLabel},
        {true, false, "\u2705 Accessibility granted", UI::NamedColour::green},
        {false, false, "\u26a0\ufe0f Accessibility required", UI::NamedColour::secondaryLabel},
    };
    for (const auto& c : cases) {
        state.setSelectedTheme(c.light ? SettingsViewState::AppTheme::light : SettingsViewState::AppTheme::dark);
        setTrusted(c.granted);
        EXPECT_EQ(status->text(), QString::fromUtf8(c.text));
        EXPECT_EQ(status->palette().color(QPalette::WindowText), UI::Colours::named(c.colour, c.light))
            << c.granted << " " << c.light;
    }
}

TEST_F(HeaderFooterTest, SaveWritesTheSpeedSettingsThenTheProfilesThenKeepsTheSpeed)
{
    monitor.setMouseSpeed(1.3, false);
    monitor.setScrollSpeedVertical(2.5, false);
    QStringList order;
    QObject::connect(&temp.defaults(), &UserDefaults::valueChanged, [&order](const QString& key) { order.append(key); });
    QObject::connect(&state, &SettingsViewState::savedMouseSpeedValueChanged,
                     [&order](double value) { order.append(QStringLiteral("saved speed %1").arg(value)); });

    QTest::mouseClick(find<QPushButton>("saveButton"), Qt::LeftButton);

    const auto key = [](SettingKey k) { return SettingsTable::storedName(k); };
    EXPECT_EQ(order, (QStringList{key(SettingKey::trackballScrollSpeedVertical), key(SettingKey::trackballHorizontalScrollEnabled),
                                  key(SettingKey::trackballScrollSpeedHorizontal), key(SettingKey::trackballSwapScrollDirection),
                                  key(SettingKey::trackballMouseSpeed), key(SettingKey::trackballAdvancedMouseSpeedEnabled),
                                  key(SettingKey::trackballMouseAcceleration), ProfileManager::storageKey,
                                  QStringLiteral("saved speed 1.3")}));
    EXPECT_EQ(temp.defaults().doubleValue(key(SettingKey::trackballMouseSpeed)), 1.3);
    EXPECT_EQ(temp.defaults().doubleValue(key(SettingKey::trackballScrollSpeedVertical)), 2.5);
}

TEST_F(HeaderFooterTest, APendingPointerSpeedRevertNeverFiresAfterSave)
{
    const struct {
        bool save;
        double speedAfter;
    } cases[] = {
        {false, 1.0}, // unsaved: set back to the saved speed
        {true, 1.8},  // saved: kept, also when the speed moves again without a new revert
    };
    for (const auto& c : cases) {
        state.setSavedMouseSpeedValue(1.0);
        monitor.setMouseSpeed(1.5, false);
        state.scheduleMouseSpeedRevertIfNeeded();
        ASSERT_TRUE(state.hasPendingMouseSpeedRevert());
        clock.advance(2.0);
        if (c.save) {
            QTest::mouseClick(find<QPushButton>("saveButton"), Qt::LeftButton);
            EXPECT_FALSE(state.hasPendingMouseSpeedRevert());
            EXPECT_EQ(state.savedMouseSpeedValue(), 1.5);
            // The other window moves the speed; this window's old revert must not touch it.
            monitor.setMouseSpeed(1.8, false);
        }
        clock.advance(10.0);
        QCoreApplication::processEvents();
        EXPECT_DOUBLE_EQ(monitor.mouseSpeed(), c.speedAfter) << "save " << c.save;
    }
}

TEST_F(HeaderFooterTest, SaveRightAfterOpeningWritesTheUnchangedSettings)
{
    state.setSavedMouseSpeedValue(monitor.mouseSpeed());
    QTest::mouseClick(find<QPushButton>("saveButton"), Qt::LeftButton);
    EXPECT_EQ(temp.settings().number(SettingKey::trackballMouseSpeed), monitor.mouseSpeed());
    EXPECT_TRUE(temp.defaults().contains(ProfileManager::storageKey));
    EXPECT_EQ(state.savedMouseSpeedValue(), monitor.mouseSpeed());
}

} // namespace
