#include "UI/SmartButton/SmartButtonRadialView.h"

#include "Platform/Symbols.h"
#include "Platform/Workspace.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include <sys/stat.h>

namespace {

SmartButtonApp item(const QString& name, SmartButtonItemKind kind = SmartButtonItemKind::application)
{
    SmartButtonApp app;
    app.name = name;
    app.kind = kind;
    app.path = QStringLiteral("/opt/") + name;
    return app;
}

QList<SmartButtonApp> items(int count)
{
    QList<SmartButtonApp> apps;
    for (int i = 0; i < count; ++i)
        apps.append(item(QStringLiteral("Item %1").arg(i)));
    return apps;
}

QPointF centreOf(const QWidget* widget)
{
    return QRectF(widget->geometry()).center();
}

// A view over a 1920 × 1080 screen whose callbacks record what they were called with.
class SmartButtonRadialViewTest : public ::testing::Test {
protected:
    void build(QList<SmartButtonApp> apps, QPointF pointer = {960, 540})
    {
        SmartButtonRadialContent content;
        content.apps = std::move(apps);
        content.geometry.pointerLocation = pointer;
        content.geometry.screenFrame = QRectF(0, 0, 1920, 1080);
        content.onLaunch = [this](const SmartButtonApp& app) { launched.append(app.name); };
        content.onEdit = [this] { ++edits; };
        content.onOpenApplications = [this] { ++applicationFolderOpenings; };
        content.onDismiss = [this] { ++dismissals; };
        view = std::make_unique<SmartButtonRadialView>(std::move(content));
        view->resize(1920, 1080);
        view->show();
    }

    int calls() const { return static_cast<int>(launched.size()) + edits + applicationFolderOpenings + dismissals; }

    std::unique_ptr<SmartButtonRadialView> view;
    QStringList launched;
    int edits = 0;
    int applicationFolderOpenings = 0;
    int dismissals = 0;
};

} // namespace

TEST_F(SmartButtonRadialViewTest, ShowsTheFirstEightItemsOnTheCircleAroundTheClampedCentre)
{
    // Near the top-left corner: the ring is pushed back onto the screen.
    build(items(10), {100, 1000});
    const QPointF c = view->ringCenter();
    EXPECT_EQ(c, QPointF(248, 248));

    ASSERT_EQ(view->tiles().size(), 8);
    const SmartButtonGeometry& geometry = view->content().geometry;
    for (int i = 0; i < 8; ++i) {
        const QAbstractButton* tile = view->tiles()[i];
        EXPECT_EQ(tile->accessibleName(), QStringLiteral("Item %1").arg(i));
        EXPECT_EQ(tile->size(), QSize(132, 136));
        const QPointF expected = geometry.position(i, 10, c);
        EXPECT_NEAR(centreOf(tile).x(), expected.x(), 1.0) << i;
        EXPECT_NEAR(centreOf(tile).y(), expected.y(), 1.0) << i;
    }
    EXPECT_NEAR(centreOf(view->centerButton()).x(), c.x(), 1.0);
    EXPECT_NEAR(centreOf(view->centerButton()).y(), c.y(), 1.0);
    EXPECT_NEAR(centreOf(view->closeButton()).x(), geometry.closePosition(c).x(), 1.0);
    EXPECT_NEAR(centreOf(view->closeButton()).y(), geometry.closePosition(c).y(), 1.0);
    EXPECT_NEAR(centreOf(view->editButton()).x(), geometry.editPosition(c).x(), 1.0);
    EXPECT_NEAR(centreOf(view->editButton()).y(), geometry.editPosition(c).y(), 1.0);
}

TEST_F(SmartButtonRadialViewTest, ButtonsCarryTheirToolTips)
{
    build(items(1));
    EXPECT_EQ(view->centerButton()->toolTip(), QStringLiteral("Open Applications"));
    EXPECT_EQ(view->closeButton()->toolTip(), QStringLiteral("Close Smart Button"));
    EXPECT_EQ(view->editButton()->toolTip(), QStringLiteral("Edit Smart Button"));
}

TEST_F(SmartButtonRadialViewTest, EachClickReportsThroughItsOwnCallback)
{
    build(items(3));

    QTest::mouseClick(view->tiles()[1], Qt::LeftButton);
    EXPECT_EQ(launched, QStringList{QStringLiteral("Item 1")});

    QTest::mouseClick(view->centerButton(), Qt::LeftButton);
    EXPECT_EQ(applicationFolderOpenings, 1);

    QTest::mouseClick(view->editButton(), Qt::LeftButton);
    EXPECT_EQ(edits, 1);

    QTest::mouseClick(view->closeButton(), Qt::LeftButton);
    EXPECT_EQ(dismissals, 1);
    EXPECT_EQ(calls(), 4);
}

TEST_F(SmartButtonRadialViewTest, ATapOnTheDimBackgroundClosesButATapOnTheRingDoesNot)
{
    build(items(3));
    const QPoint c = view->ringCenter().toPoint();

    // Inside the ring, between the tiles and the centre button.
    QTest::mouseClick(view.get(), Qt::LeftButton, {}, c + QPoint(-200, 40));
    EXPECT_EQ(calls(), 0);

    QTest::mouseClick(view.get(), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(dismissals, 1);

    // Only the left button taps.
    QTest::mouseClick(view.get(), Qt::RightButton, {}, QPoint(20, 20));
    EXPECT_EQ(dismissals, 1);
}

// Clicks through the window, as the windowing system delivers them: a tile's frame is larger
// than what it draws and overlaps its neighbours and the close button.
TEST_F(SmartButtonRadialViewTest, AClickGoesToWhatIsDrawnUnderThePointer)
{
    build(items(8));
    const QPointF c = view->ringCenter();
    const SmartButtonGeometry& geometry = view->content().geometry;
    QWindow* window = view->windowHandle();
    ASSERT_NE(window, nullptr);
    const auto clickAt = [window](QPointF point) { QTest::mouseClick(window, Qt::LeftButton, {}, point.toPoint()); };

    // The close button's lower left, where the second tile's frame reaches over it.
    const QPointF closeCorner = geometry.closePosition(c) + QPointF(-12, 12);
    ASSERT_TRUE(view->tiles()[1]->geometry().contains(closeCorner.toPoint()));
    clickAt(closeCorner);
    EXPECT_EQ(dismissals, 1);
    EXPECT_TRUE(launched.isEmpty());

    // The lower edge of the second tile's icon circle, inside the third tile's frame.
    const QPointF secondIcon = geometry.position(1, 8, c) + QPointF(-5, 33);
    ASSERT_TRUE(view->tiles()[2]->geometry().contains(secondIcon.toPoint()));
    clickAt(secondIcon);
    EXPECT_EQ(launched, QStringList{QStringLiteral("Item 1")});

    // An empty corner of the first tile's frame lies on the ring: nothing happens.
    clickAt(geometry.position(0, 8, c) + QPointF(-60, -62));
    EXPECT_EQ(calls(), 2);
}

TEST_F(SmartButtonRadialViewTest, ALongNameIsCutToOneLineWithinItsWidth)
{
    const QString longName = QStringLiteral("Captura de pantalla completa con temporizador y sonido");
    SmartButtonApp shortcut = item(longName, SmartButtonItemKind::shortcut);
    build({shortcut});
    const QAbstractButton* tile = view->tiles().front();
    EXPECT_EQ(tile->accessibleName(), longName);

    // Only the keyboard symbol and the name are drawn in white there.
    const QImage shot = view->grab(tile->geometry()).toImage().convertToFormat(QImage::Format_ARGB32);
    const int symbolBottom = shot.height() / 2 + 10;
    int nameTop = shot.height();
    int nameBottom = -1;
    for (int y = symbolBottom; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            if (QColor(shot.pixel(x, y)).red() < 180)
                continue;
            EXPECT_GE(x, (shot.width() - 120) / 2) << x << "," << y;
            EXPECT_LT(x, (shot.width() + 120) / 2) << x << "," << y;
            nameTop = std::min(nameTop, y);
            nameBottom = std::max(nameBottom, y);
        }
    }
    ASSERT_GE(nameBottom, nameTop) << "no name drawn";
    EXPECT_LE(nameBottom - nameTop + 1, tile->fontMetrics().height());
}

TEST_F(SmartButtonRadialViewTest, EscapeCloses)
{
    build(items(2));
    QTest::keyClick(view.get(), Qt::Key_Escape);
    EXPECT_EQ(dismissals, 1);
    QTest::keyClick(view.get(), Qt::Key_A);
    EXPECT_EQ(calls(), 1);
}

TEST(SmartButtonRadialViewIcon, AnIconFileWinsElseTheKeyboardSymbolOrTheApplicationsIcon)
{
    QTemporaryDir dir;
    const QString iconFile = dir.filePath(QStringLiteral("icon.png"));
    QImage custom(16, 16, QImage::Format_ARGB32);
    custom.fill(QColor(200, 40, 40));
    ASSERT_TRUE(custom.save(iconFile));

    SmartButtonApp shortcut = item(QStringLiteral("Copiar"), SmartButtonItemKind::shortcut);
    SmartButtonApp application = item(QStringLiteral("Editor"));

    shortcut.iconPath = iconFile;
    EXPECT_EQ(SmartButtonRadialView::icon(shortcut).convertToFormat(QImage::Format_ARGB32), custom);

    shortcut.iconPath.clear();
    const QImage keyboard = SmartButtonRadialView::icon(shortcut);
    EXPECT_FALSE(keyboard.isNull());
    EXPECT_EQ(keyboard, Platform::Symbols::image(QStringLiteral("keyboard"), QSize(128, 128), Qt::white));

    // A path that does not load falls back to the application's own icon.
    application.iconPath = dir.filePath(QStringLiteral("missing.png"));
    EXPECT_EQ(SmartButtonRadialView::icon(application),
              Platform::Workspace::icon(application.path).pixmap(QSize(128, 128)).toImage());

    // So does one that must not be read at all: opening a FIFO would wait for a writer.
    const QString fifo = dir.filePath(QStringLiteral("icon-fifo.png"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    application.iconPath = fifo;
    EXPECT_EQ(SmartButtonRadialView::icon(application),
              Platform::Workspace::icon(application.path).pixmap(QSize(128, 128)).toImage());
}

// Not an assertion: the picture lands beside the test binary for a person to look at.
TEST_F(SmartButtonRadialViewTest, WritesAScreenshotOfEightItems)
{
    QTemporaryDir dir;
    QList<SmartButtonApp> apps;
    const QStringList names{QStringLiteral("Terminal"), QStringLiteral("Navegador"), QStringLiteral("Notas"),
                            QStringLiteral("Copiar"), QStringLiteral("Calendario"), QStringLiteral("Captura de pantalla completa"),
                            QStringLiteral("Música"), QStringLiteral("Pegar")};
    const QColor colours[] = {QColor(52, 199, 89), QColor(255, 149, 0), QColor(255, 204, 0), QColor(),
                              QColor(255, 59, 48), QColor(175, 82, 222), QColor(255, 45, 85), QColor()};
    for (int i = 0; i < names.size(); ++i) {
        const bool isShortcut = !colours[i].isValid();
        SmartButtonApp app = item(names[i], isShortcut ? SmartButtonItemKind::shortcut : SmartButtonItemKind::application);
        if (!isShortcut) {
            // A rounded coloured square stands in for an application's icon.
            QImage icon(128, 128, QImage::Format_ARGB32_Premultiplied);
            icon.fill(Qt::transparent);
            QPainter painter(&icon);
            painter.setRenderHint(QPainter::Antialiasing);
            QLinearGradient fill(0, 0, 0, 128);
            fill.setColorAt(0, colours[i].lighter(130));
            fill.setColorAt(1, colours[i]);
            painter.setBrush(fill);
            painter.setPen(Qt::NoPen);
            painter.drawRoundedRect(QRectF(8, 8, 112, 112), 26, 26);
            painter.end();
            app.iconPath = dir.filePath(QStringLiteral("icon%1.png").arg(i));
            ASSERT_TRUE(icon.save(app.iconPath));
        }
        apps.append(app);
    }
    build(apps, {1100, 600});

    QImage shot(view->size(), QImage::Format_ARGB32_Premultiplied);
    {
        QPainter painter(&shot);
        QRadialGradient desktop(QPointF(700, 300), 1400);
        desktop.setColorAt(0, QColor(92, 122, 168));
        desktop.setColorAt(1, QColor(34, 44, 70));
        painter.fillRect(shot.rect(), desktop);
        painter.setPen(QColor(255, 255, 255, 60));
        for (int x = 0; x < shot.width(); x += 160)
            painter.drawLine(x, 0, x, shot.height());
        view->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    }
    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("SmartButtonRadialView.png"));
    EXPECT_TRUE(shot.save(path)) << path.toStdString();
}
