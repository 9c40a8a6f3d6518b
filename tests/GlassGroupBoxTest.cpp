#include "UI/Controls/GlassGroupBox.h"
#include "UI/Controls/GlassLook.h"
#include "UI/Controls/SymbolLabel.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <cmath>

using UI::GlassGroupBox;
using UI::GlassLook;

namespace {

const QColor kBackground(128, 128, 128);

// The box drawn over a grey background, as the window's backdrop would show through it.
QImage rendered(GlassGroupBox& box)
{
    QImage image(box.size(), QImage::Format_ARGB32);
    image.fill(kBackground);
    QPainter painter(&image);
    box.render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

QColor over(const QColor& top, const QColor& bottom)
{
    const double a = top.alphaF();
    return QColor::fromRgbF(static_cast<float>(top.redF() * a + bottom.redF() * (1 - a)),
                            static_cast<float>(top.greenF() * a + bottom.greenF() * (1 - a)),
                            static_cast<float>(top.blueF() * a + bottom.blueF() * (1 - a)));
}

bool near(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) <= 2 && std::abs(a.green() - b.green()) <= 2 && std::abs(a.blue() - b.blue()) <= 2;
}

} // namespace

TEST(GlassGroupBox, TheSetsColoursAreTheWindowsGlass)
{
    EXPECT_EQ(GlassGroupBox::labelColour(true), QColor(0, 0, 0, 224));
    EXPECT_EQ(GlassGroupBox::labelColour(false), QColor(255, 255, 255, 242));
    EXPECT_EQ(GlassGroupBox::fillColour(true), QColor(255, 255, 255, 153));
    EXPECT_EQ(GlassGroupBox::fillColour(false), QColor(255, 255, 255, 18));
    EXPECT_EQ(GlassGroupBox::borderColour(true), QColor(0, 0, 0, 20));
    EXPECT_EQ(GlassGroupBox::borderColour(false), QColor(255, 255, 255, 36));
}

TEST(GlassGroupBox, ABoxBuiltBeforeAThemeFlipRestylesWithIt)
{
    GlassLook look(true);
    GlassGroupBox box(QStringLiteral("Keep Awake"));
    box.follow(look);
    box.resize(300, 120);
    auto* title = box.findChild<QLabel*>(QStringLiteral("groupBoxTitle"));
    ASSERT_TRUE(title);

    struct Case {
        bool light;
    };
    for (const Case c : {Case{false}, Case{true}, Case{false}}) {
        look.setLight(c.light);
        EXPECT_EQ(box.isLight(), c.light);
        const QImage image = rendered(box);
        // Inside the card, clear of the label: the fill over the backdrop.
        EXPECT_TRUE(near(image.pixelColor(150, 100), over(GlassGroupBox::fillColour(c.light), kBackground)))
            << c.light;
        // Outside the rounded corner the backdrop shows untouched.
        EXPECT_EQ(image.pixelColor(0, 0), kBackground);
        EXPECT_EQ(title->palette().color(QPalette::WindowText), GlassGroupBox::labelColour(c.light));
    }
}

TEST(GlassGroupBox, TheLabelSitsInsideThePaddingAndTheContentTenPointsBelowIt)
{
    GlassGroupBox box(QStringLiteral("Sensitivity"));
    box.setSymbolName(QStringLiteral("speedometer"));
    auto* content = new QLabel(QStringLiteral("content"));
    box.contentLayout()->addWidget(content);
    box.resize(300, 150);
    box.show();
    auto* title = box.findChild<QLabel*>(QStringLiteral("groupBoxTitle"));
    auto* symbol = box.findChild<UI::SymbolLabel*>(QStringLiteral("groupBoxSymbol"));
    ASSERT_TRUE(title && symbol);
    EXPECT_EQ(symbol->symbolName(), QStringLiteral("speedometer"));
    EXPECT_EQ(box.symbolName(), QStringLiteral("speedometer"));
    EXPECT_TRUE(symbol->isVisible());

    const QWidget* row = title->parentWidget();
    EXPECT_EQ(row->geometry().topLeft(), QPoint(12, 12));
    EXPECT_EQ(content->geometry().top(), row->geometry().bottom() + 1 + 10);
    EXPECT_EQ(content->geometry().left(), 12);
    EXPECT_EQ(title->font().weight(), QFont::DemiBold);
    EXPECT_EQ(title->textFormat(), Qt::PlainText);
}
