#include "Core/Model/CustomShortcut.h"
#include "Platform/Appearance.h"
#include "Platform/InputEvent.h"
#include "Platform/KeyEventMonitors.h"
#include "UI/Controls/GlassGroupBox.h"
#include "UI/Controls/GlassLook.h"
#include "UI/Controls/KeyRecorderView.h"
#include "UI/Controls/RecorderGroup.h"
#include "UI/Controls/SymbolLabel.h"
#include "UI/Controls/TextStyles.h"

#include "support/SimulatedPlatformFixture.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

// Not assertions: pictures of the shared controls in both looks, written beside the tests
// (build/tests/screenshots/) for a person to look at.

namespace {

class ControlsScreenshot : public ::testing::TestWithParam<bool>, protected FreshPlatform {};

QImage backdrop(const QSize& size, bool light)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    QLinearGradient gradient(QPointF(0, 0), QPointF(size.width(), size.height()));
    gradient.setColorAt(0, light ? QColor::fromRgbF(0.93f, 0.96f, 0.99f) : QColor::fromRgbF(0.03f, 0.08f, 0.16f));
    gradient.setColorAt(1, light ? QColor::fromRgbF(0.86f, 0.91f, 0.97f) : QColor::fromRgbF(0.01f, 0.04f, 0.10f));
    painter.fillRect(image.rect(), gradient);
    return image;
}

} // namespace

TEST_P(ControlsScreenshot, GroupBoxAndRecorders)
{
    const bool light = GetParam();
    Platform::Appearance appearance;
    appearance.setApplicationLook(light ? Platform::ApplicationLook::light : Platform::ApplicationLook::dark);
    Platform::KeyEventMonitors monitors;
    UI::RecorderGroup group;
    UI::GlassLook look(light);

    QWidget page;
    page.setAttribute(Qt::WA_TranslucentBackground);
    page.setAutoFillBackground(false);
    auto* layout = new QVBoxLayout(&page);
    layout->setContentsMargins(16, 16, 16, 16);
    auto* box = new UI::GlassGroupBox(QStringLiteral("Custom shortcut"), &page);
    box->setSymbolName(QStringLiteral("keyboard"));
    box->follow(look);
    layout->addWidget(box);

    const QColor text = light ? QColor(0, 0, 0, 216) : QColor(255, 255, 255, 216);
    auto addRow = [&](const QString& caption, QWidget* control) {
        auto* row = new QHBoxLayout;
        auto* label = new QLabel(caption);
        label->setFont(UI::TextStyles::font(UI::TextStyle::subheadline));
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, text);
        label->setPalette(palette);
        row->addWidget(label);
        row->addStretch(1);
        row->addWidget(control);
        box->contentLayout()->addLayout(row);
    };
    auto* empty = new UI::KeyRecorderView(monitors, group, QStringLiteral("a"));
    auto* recorded = new UI::KeyRecorderView(monitors, group, QStringLiteral("b"));
    recorded->setShortcut(CustomShortcut(40, 0x120000, QStringLiteral("\u21E7\u2318K")));
    UI::RecorderGroup otherGroup;
    auto* recording = new UI::KeyRecorderView(monitors, otherGroup, QStringLiteral("c"));
    addRow(QStringLiteral("Idle, empty"), empty);
    addRow(QStringLiteral("Idle, recorded"), recorded);
    addRow(QStringLiteral("Recording"), recording);

    auto* symbols = new QHBoxLayout;
    for (const QString& name : {QStringLiteral("gearshape.fill"), QStringLiteral("figure.wave.circle"),
                                QStringLiteral("computermouse"), QStringLiteral("computermouse.fill"),
                                QStringLiteral("circle.grid.3x3.fill"), QStringLiteral("bell.badge"), QStringLiteral("ant"),
                                QStringLiteral("slider.horizontal.3"), QStringLiteral("externaldrive.badge.checkmark"),
                                QStringLiteral("hand.raised"), QStringLiteral("square.and.arrow.up"),
                                QStringLiteral("trash"), QStringLiteral("xmark.circle")})
        symbols->addWidget(new UI::SymbolLabel(name, 16, text));
    symbols->addStretch(1);
    box->contentLayout()->addLayout(symbols);

    page.resize(520, 240);
    page.show();
    QTest::mouseClick(recording->findChild<QPushButton*>(QStringLiteral("keyRecorderButton")), Qt::LeftButton);
    ASSERT_TRUE(recording->isRecording());
    // Group "b" blocked by nothing; "a" and "b" stay idle.
    QCoreApplication::processEvents();

    QImage shot = backdrop(page.size(), light);
    {
        QPainter painter(&shot);
        page.render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    }
    const QDir dir(QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots"));
    QDir().mkpath(dir.path());
    const QString path = dir.filePath(light ? QStringLiteral("Controls-light.png") : QStringLiteral("Controls-dark.png"));
    EXPECT_TRUE(shot.save(path)) << path.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Looks, ControlsScreenshot, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "light" : "dark"; });
