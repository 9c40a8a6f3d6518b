// The program as started on an X11 desktop without a status area, against a private X server:
// its window opens at start, and this test looks at it as a window manager would, through the
// server.
#include "UI/ProgramIcon.h"

#include "support/ProgramCopy.h"
#include "support/XWindows.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <thread>

namespace {

const QString kStarted = QStringLiteral("Quillmarsh 1.0 en marcha");

class QuillmarshProgramOnX : public ::testing::Test {
protected:
    QuillmarshProgramOnX()
    {
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/config"));
        // A desktop session names its display only.
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    }

    std::unique_ptr<ProgramCopy> newCopy()
    {
        return std::make_unique<ProgramCopy>(QStringLiteral(QUILLMARSH_PROGRAM), environment);
    }

    // The stored settings as the running copy wrote them; empty while there is no file.
    QJsonObject storedSettings() const
    {
        QFile file(home.path() + QStringLiteral("/config/quillmarsh/defaults.json"));
        return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject();
    }

    // Waits, for a bounded time, until the stored settings hold `value` under `key`.
    bool waitForStored(const QString& key, double value) const
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (storedSettings().value(key).toDouble() != value) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return true;
    }

    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    XWindows x{environment.value(QStringLiteral("DISPLAY"))};
};

} // namespace

// The window carries the program's icon where window managers and task bars read it.
TEST_F(QuillmarshProgramOnX, TheWindowCarriesTheProgramsIcon)
{
    ASSERT_TRUE(x.isConnected());
    const auto copy = newCopy();
    ASSERT_TRUE(copy->start());
    ASSERT_TRUE(copy->readUntil(kStarted).contains(kStarted));
    const std::optional<xcb_window_t> window = x.waitForShownWindow(copy->pid());
    ASSERT_TRUE(window) << "no window shown";

    const std::map<int, QImage> icons = x.icons(*window);
    ASSERT_EQ(icons.count(32), 1u) << "icons: " << icons.size();
    EXPECT_EQ(icons.at(32), UI::ProgramIcon::image(32).convertToFormat(QImage::Format_ARGB32));
}

// After a second start has handed over to it, the running copy goes on as before: what the
// user changes in its window is written to its file.
TEST_F(QuillmarshProgramOnX, TheRunningCopyStillSavesItsSettingsAfterASecondStart)
{
    ASSERT_TRUE(x.isConnected());
    const auto first = newCopy();
    ASSERT_TRUE(first->start());
    ASSERT_TRUE(first->readUntil(kStarted).contains(kStarted));
    const std::optional<xcb_window_t> window = x.waitForShownWindow(first->pid());
    ASSERT_TRUE(window) << "no window shown";

    const auto second = newCopy();
    ASSERT_TRUE(second->start());
    second->finish();
    EXPECT_TRUE(second->endedWithStatus(0));
    EXPECT_TRUE(first->readUntil(QStringLiteral("se muestra la ventana")).contains(QStringLiteral("se muestra la ventana")));

    // The user makes the window wider: the running copy remembers the width in its file.
    const QSize wider = x.size(*window) + QSize(40, 0);
    x.resize(*window, wider);
    EXPECT_TRUE(waitForStored(QStringLiteral("window_saved_width"), wider.width()))
        << QJsonDocument(storedSettings()).toJson().toStdString();
    EXPECT_EQ(first->process.state(), QProcess::Running);
}
