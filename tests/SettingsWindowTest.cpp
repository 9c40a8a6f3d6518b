// The settings window's size: remembered as one measure, never below its minimum, and always
// fitting the screen it opens on. Runs over two offscreen screens, a wide one and a 1280 × 800
// one to its right.
#include "support/SettingsViewFixture.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

namespace {

class SettingsWindowTest : public SettingsViewFixture {
protected:
    void SetUp() override
    {
        if (!wide() || !small())
            GTEST_SKIP() << "needs the two screens of support/offscreen-screens.json (run through ctest)";
    }

    static QScreen* screenNamed(const char* name)
    {
        for (QScreen* screen : QGuiApplication::screens()) {
            if (screen->name() == QLatin1String(name))
                return screen;
        }
        return nullptr;
    }
    static QScreen* wide() { return screenNamed("Wide"); }
    static QScreen* small() { return screenNamed("Small"); }

    // Shown and configured, as the program shows it.
    void open(QWidget& window, QScreen* screen)
    {
        window.move(screen->availableGeometry().topLeft() + QPoint(40, 40));
        window.show();
        turn();
    }

    void storeSize(double width, double height)
    {
        temp.settings().set(SettingKey::windowSavedWidth, width);
        temp.settings().set(SettingKey::windowSavedHeight, height);
    }

    QSize stored()
    {
        return {int(temp.settings().number(SettingKey::windowSavedWidth)),
                int(temp.settings().number(SettingKey::windowSavedHeight))};
    }
};

TEST_F(SettingsWindowTest, TheRememberedSizeIsRestoredWithItsMinimum)
{
    struct Case {
        std::optional<QSizeF> stored;
        QSize size;
    };
    // Nothing stored first: the others store.
    const Case cases[] = {
        {std::nullopt, QSize(900, 960)},
        {QSizeF(600, 700), QSize(780, 860)},
        {QSizeF(1200, 1000), QSize(1200, 1000)},
    };
    for (const Case& c : cases) {
        if (c.stored)
            storeSize(c.stored->width(), c.stored->height());
        SettingsView view(services());
        open(view, wide());
        EXPECT_EQ(view.size(), c.size);
        EXPECT_EQ(view.minimumSize(), QSize(780, 860));
        EXPECT_EQ(view.property("frameAutosaveName").toString(), QStringLiteral("QuillmarshSettingsWindowFrame"));
    }
}

TEST_F(SettingsWindowTest, TheStoredSizeAndTheRestoredSizeAreOneMeasureSoTheWindowNeverGrows)
{
    SettingsView view(services());
    open(view, wide());
    view.resize(1000, 900);
    turn();
    EXPECT_EQ(stored(), QSize(1000, 900));
    for (int reopening = 0; reopening < 3; ++reopening) {
        view.hide();
        view.show();
        turn();
        EXPECT_EQ(view.size(), QSize(1000, 900)) << "reopening " << reopening;
        EXPECT_EQ(stored(), QSize(1000, 900));
    }
    // Hidden, it stores nothing.
    view.hide();
    view.resize(1100, 1000);
    EXPECT_EQ(stored(), QSize(1000, 900));
}

TEST_F(SettingsWindowTest, OnASmallScreenTheWindowAndItsMinimumGiveWaySoTheFooterStaysOnIt)
{
    SettingsView view(services());
    open(view, small());
    ASSERT_EQ(view.screen(), small());
    const QRect available = small()->availableGeometry();
    EXPECT_TRUE(available.contains(view.frameGeometry())) << "the whole frame is on the screen";
    EXPECT_LE(view.minimumHeight(), available.height());
    EXPECT_EQ(view.width(), 900);
    EXPECT_EQ(view.frameGeometry().height(), available.height());
    EXPECT_EQ(stored(), QSize(900, 960)) << "the size given to fit the screen is not stored";

    // On the wide screen again, the remembered size comes back.
    view.hide();
    view.move(wide()->availableGeometry().topLeft() + QPoint(40, 40));
    view.show();
    turn();
    EXPECT_EQ(view.size(), QSize(900, 960));
}

TEST_F(SettingsWindowTest, AWindowLeftAsTallAsTheScreenIsNotRememberedTallerSoTheNextStartFitsToo)
{
    const QRect available = small()->availableGeometry();
    int room = 0;
    {
        SettingsView view(services());
        open(view, small());
        room = available.height() - (view.frameGeometry().height() - view.height());
        // Taller than the screen holds, as a window manager may leave it: the screen cut the
        // height, so the remembered one stays, for a larger screen.
        view.resize(860, available.height() + 40);
        turn();
        EXPECT_EQ(stored(), QSize(860, 960));
    }
    storeSize(860, 600);
    {
        SettingsView view(services());
        open(view, small());
        view.resize(860, available.height() + 40);
        turn();
        EXPECT_EQ(stored(), QSize(860, room)) << "a shorter remembered height grows to the screen, never past it";
    }
    // The next start on the same screen: the whole frame, footer included, is on it.
    SettingsView view(services());
    open(view, small());
    EXPECT_TRUE(available.contains(view.frameGeometry()));
    EXPECT_EQ(view.height(), room);
}

TEST_F(SettingsWindowTest, TheViewConfiguresItsOwnWindowAndNoOtherOne)
{
    storeSize(1000, 900);
    QWidget host;
    auto* view = new SettingsView(services(), &host);
    host.resize(820, 870);

    QWidget other;
    other.resize(400, 300);
    open(other, wide());
    other.activateWindow();
    open(host, wide());
    other.activateWindow();
    turn();
    EXPECT_EQ(host.size(), QSize(1000, 900));
    EXPECT_EQ(other.size(), QSize(400, 300)) << "the active window is someone else's";
    EXPECT_TRUE(view->hasWindowResizeObserver());
    host.resize(1010, 920);
    turn();
    EXPECT_EQ(stored(), QSize(1010, 920));
    other.resize(500, 500);
    EXPECT_EQ(stored(), QSize(1010, 920));
}

} // namespace
