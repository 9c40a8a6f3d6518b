// The desktop's alert box, as the settings window presents its alerts: wide enough for its
// title and for a message of a sentence or two without wrapping every few words. Also writes
// pictures of it into the build folder (tests/screenshots/alert-*.png).
#include "Platform/AlertPresenter.h"

#include "support/ScreenshotLooks.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using Platform::Alert;
using Platform::AlertButton;

class AlertBoxTest : public ::testing::Test {
protected:
    AlertBoxTest()
    {
        window.resize(900, 960);
        window.show();
    }

    QMessageBox* present(const Alert& alert)
    {
        alerts.present(alert, &window);
        QMessageBox* box = window.findChild<QMessageBox*>();
        if (box) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(box));
        }
        return box;
    }

    // The lines a label's text takes at the width the label gives it.
    static int linesOf(const QLabel* label)
    {
        const QFontMetrics metrics(label->font());
        const QRect text = metrics.boundingRect(QRect(0, 0, label->contentsRect().width(), 10000), Qt::TextWordWrap,
                                                label->text());
        return text.height() / metrics.lineSpacing();
    }

    Platform::AlertPresenter alerts;
    QWidget window;
};

} // namespace

TEST_F(AlertBoxTest, TheTitleIsWholeAndAMessageOfASentenceOrTwoTakesFewLines)
{
    struct Case {
        const char* name;
        Alert alert;
        int lines;
    };
    const Case cases[] = {
        {"export-en",
         {QStringLiteral("Export created"), QStringLiteral("Configuration exported successfully to JSON."), {}},
         1},
        {"focus-es",
         {QStringLiteral("Focus activo"),
          QStringLiteral("Las notificaciones pueden ir solo al Centro de notificaciones y no mostrarse como popup."),
          {{QStringLiteral("Abrir ajustes"), AlertButton::Role::normal, {}}, {QStringLiteral("OK"), AlertButton::Role::cancel, {}}}},
         2},
        {"share-en",
         {QStringLiteral("Share"), QStringLiteral("No sharing services are available right now. You can still use Open Website."), {}},
         2},
    };
    for (const Case& c : cases) {
        QMessageBox* box = present(c.alert);
        ASSERT_NE(box, nullptr) << c.name;
        const auto labels = box->findChildren<QLabel*>();
        const QLabel* title = nullptr;
        const QLabel* message = nullptr;
        for (const QLabel* label : labels) {
            if (label->text() == c.alert.title)
                title = label;
            if (label->text() == c.alert.message)
                message = label;
        }
        ASSERT_NE(title, nullptr) << c.name;
        ASSERT_NE(message, nullptr) << c.name;
        EXPECT_GE(title->width(), QFontMetrics(title->font()).horizontalAdvance(c.alert.title)) << c.name;
        EXPECT_LE(linesOf(message), c.lines) << c.name << ": " << message->contentsRect().width() << " wide";
        // Room for the title in the window manager's title bar too.
        EXPECT_GE(box->width(), 250) << c.name;
        EXPECT_LE(box->width(), 560) << c.name;
        box->grab().save(Screenshots::folder() + QStringLiteral("/alert-") + QLatin1String(c.name) + QStringLiteral(".png"));
        box->reject();
        QApplication::processEvents();
    }
}
