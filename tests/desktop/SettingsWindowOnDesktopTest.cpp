// The settings window as the program opens it on a small desktop with a window manager and a
// panel (with-panel.sh): the manager frames the window only after it is shown, and the frame,
// the footer with it, must still be on the screen above the panel, on the first start and on
// the next one.
#include "support/ProgramCopy.h"
#include "support/ScreenshotLooks.h"
#include "support/XWindows.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

const QString kStarted = QStringLiteral("Quillmarsh 1.0 en marcha");
constexpr auto kSettle = std::chrono::seconds(10);

class SettingsWindowOnDesktop : public ::testing::Test {
protected:
    SettingsWindowOnDesktop()
    {
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/config"));
    }

    void SetUp() override
    {
        ASSERT_TRUE(x.isConnected());
        // The window manager puts its panel up shortly after the server.
        const auto deadline = std::chrono::steady_clock::now() + kSettle;
        while (x.workArea().isEmpty() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        workArea = x.workArea();
        ASSERT_FALSE(workArea.isEmpty()) << "no window manager with a panel";
    }

    QString defaultsPath() const { return home.path() + QStringLiteral("/config/quillmarsh/defaults.json"); }

    QJsonObject storedSettings() const
    {
        QFile file(defaultsPath());
        return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject();
    }

    void store(const QJsonObject& settings)
    {
        QFile file(defaultsPath());
        ASSERT_TRUE(QDir().mkpath(home.path() + QStringLiteral("/config/quillmarsh")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(settings).toJson());
    }

    // The framed window lies wholly in the work area, and its content is laid out no taller than
    // the window: nothing, the footer least of all, is cut off.
    bool isWhole(xcb_window_t window, QString& seen)
    {
        const std::optional<QRect> frame = x.frameGeometry(window);
        const QRect content = x.contentGeometry(window);
        const QSize minimum = x.minimumSize(window);
        seen = QStringLiteral("frame %1,%2 %3x%4, content %5x%6, minimum %7x%8 in %9x%10")
                   .arg(frame ? frame->x() : -1).arg(frame ? frame->y() : -1)
                   .arg(frame ? frame->width() : 0).arg(frame ? frame->height() : 0)
                   .arg(content.width()).arg(content.height()).arg(minimum.width()).arg(minimum.height())
                   .arg(workArea.width()).arg(workArea.height());
        return frame && workArea.contains(*frame) && minimum.height() <= content.height()
               && minimum.width() <= content.width();
    }

    // One start: the window comes up whole and stays so once the manager has framed it.
    void expectWholeWindow(const char* which)
    {
        const QJsonValue rememberedBefore = storedSettings().value(QStringLiteral("window_saved_height"));
        ProgramCopy copy(QStringLiteral(QUILLMARSH_PROGRAM), environment);
        ASSERT_TRUE(copy.start());
        ASSERT_TRUE(copy.readUntil(kStarted).contains(kStarted));
        const std::optional<xcb_window_t> window = x.waitForManagedWindow(copy.pid());
        ASSERT_TRUE(window) << which << ": no window managed";

        QString seen;
        const auto deadline = std::chrono::steady_clock::now() + kSettle;
        while (!isWhole(*window, seen) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        // Given time to settle, it must not grow out again.
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        EXPECT_TRUE(isWhole(*window, seen)) << which << ": " << seen.toStdString();
        // For people to look at: the desktop as the user sees it.
        const QImage screen = x.screen();
        const QString picture = QStringLiteral("/desktop-%1x%2-%3.png")
                                    .arg(screen.width())
                                    .arg(screen.height())
                                    .arg(QString::fromLatin1(which).replace(QLatin1Char(' '), QLatin1Char('-')));
        EXPECT_TRUE(screen.save(Screenshots::folder() + picture)) << picture.toStdString();

        copy.process.terminate();
        copy.finish();
        // What a larger screen left stays; what this one writes fits it.
        const QJsonValue remembered = storedSettings().value(QStringLiteral("window_saved_height"));
        if (remembered != rememberedBefore) {
            EXPECT_LE(remembered.toDouble(), workArea.height()) << which << ": remembered taller than the screen holds";
        }
    }

    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    XWindows x{environment.value(QStringLiteral("DISPLAY"))};
    QRect workArea;
};

} // namespace

TEST_F(SettingsWindowOnDesktop, TheFooterIsOnTheScreenAtTheFirstStartAndTheNext)
{
    expectWholeWindow("first start");
    expectWholeWindow("next start");
}

TEST_F(SettingsWindowOnDesktop, ASizeRememberedFromALargerScreenStillOpensWhole)
{
    store(QJsonObject{{QStringLiteral("window_saved_width"), 1000}, {QStringLiteral("window_saved_height"), 1100}});
    expectWholeWindow("remembered 1000 x 1100");
}
