// Pictures of mapping cards for people to look at, written into the build folder
// (tests/screenshots/mapping-cards-*.png): a collapsed card, an expanded one with four slots,
// two shortcut lines, the application and folder rows and two slots in red. They assert
// nothing beyond being written.
#include "Platform/InputEvent.h"
#include "UI/ButtonsTab/MappingRow.h"

#include "support/SettingsViewFixture.h"
#include "support/ScreenshotLooks.h"
#include "support/ShowcaseMappings.h"

#include <QDir>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

namespace {


using Screenshots::kLooks;
using Screenshots::Look;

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

class MappingRowScreenshots : public SettingsViewFixture {};

} // namespace

TEST_F(MappingRowScreenshots, ACollapsedAndAnExpandedCard)
{
    TrackballProfile profile = profiles.activeProfile();
    ButtonMapping collapsed{.buttonNumber = 2, .buttonLabel = QStringLiteral("Middle")};
    ShowcaseMappings::giveTwoFunctions(collapsed);

    ButtonMapping full{.buttonNumber = 3, .buttonLabel = QStringLiteral("Botón extra 2")};
    ShowcaseMappings::giveAllFourFunctions(full);
    profile.mappings.append(collapsed);
    profile.mappings.append(full);
    profiles.replaceProfile(profile);
    const QUuid profileID = profile.id;

    for (const Look& look : kLooks) {
        SettingsView& view = makeView();
        view.state().setSelectedLanguage(look.language);
        view.state().setSelectedTheme(look.theme);
        view.applyThemeAppearance();
        const bool light = look.theme == SettingsView::AppTheme::light;

        QWidget column;
        column.setAttribute(Qt::WA_TranslucentBackground);
        auto* layout = new QVBoxLayout(&column);
        layout->setContentsMargins(16, 16, 16, 16);
        layout->setSpacing(8);
        auto* left = new MappingRow(view, profileID, profile.mappings.first().id, &column);
        auto* middle = new MappingRow(view, profileID, collapsed.id, &column);
        auto* extra = new MappingRow(view, profileID, full.id, &column);
        middle->setActive(true);
        layout->addWidget(left);
        layout->addWidget(middle);
        layout->addWidget(extra);
        layout->addStretch(1);
        column.resize(660, 560);
        column.show();
        extra->setExpanded(true);
        turn();
        column.layout()->activate();
        column.resize(660, column.sizeHint().height());
        turn();

        QImage shot = backdrop(column.size(), light);
        {
            QPainter painter(&shot);
            column.render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
        }
        const QString folder = Screenshots::folder();
        const QString path = folder + QStringLiteral("/mapping-cards-") + QLatin1String(look.name) + QStringLiteral(".png");
        EXPECT_TRUE(shot.save(path)) << path.toStdString();
    }
}
