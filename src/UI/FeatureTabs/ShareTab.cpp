#include "UI/FeatureTabs/ShareTab.h"

#include "Platform/Workspace.h"
#include "UI/Controls/Colours.h"
#include "UI/Controls/GlassGroupBox.h"
#include "UI/Controls/GlassLook.h"
#include "UI/Controls/SymbolLabel.h"
#include "UI/Controls/TextStyles.h"
#include "UI/SettingsView/ButtonLooks.h"
#include "UI/SettingsView/SettingsView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

std::optional<QUrl> ShareTab::websiteURL(const QString& address)
{
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty() || url.host().isEmpty())
        return std::nullopt;
    return url;
}

void presentSharePicker(SettingsViewState& state, const QUrl&)
{
    state.setShowShareUnavailableAlert(true);
}

ShareTab::ShareTab(SettingsView& view, const QString& address, QWidget* parent)
    : TabPage(SettingsVocabulary::Tab::share, parent)
{
    auto* box = new UI::GlassGroupBox(QStringLiteral("Share"));
    box->setObjectName(QStringLiteral("shareBox"));
    box->setSymbolName(QStringLiteral("square.and.arrow.up"));
    box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    box->follow(view.glassLook());

    auto* content = new QVBoxLayout;
    content->setContentsMargins(4, 4, 4, 4);
    content->setSpacing(10);
    auto* heading = new QLabel(QStringLiteral("Share Quillmarsh"));
    heading->setObjectName(QStringLiteral("shareHeading"));
    heading->setTextFormat(Qt::PlainText);
    heading->setFont(UI::TextStyles::font(UI::TextStyle::subheadline, QFont::DemiBold));
    content->addWidget(heading);
    auto* addressLabel = new QLabel(address);
    addressLabel->setObjectName(QStringLiteral("shareAddress"));
    addressLabel->setTextFormat(Qt::PlainText);
    addressLabel->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    UI::TextStyles::apply(addressLabel, UI::TextStyle::caption);
    content->addWidget(addressLabel);

    QPushButton* share = nullptr;
    QPushButton* open = nullptr;
    if (const std::optional<QUrl> url = websiteURL(address)) {
        auto* buttons = new QHBoxLayout;
        share = new QPushButton(QStringLiteral("Share"));
        share->setObjectName(QStringLiteral("shareButton"));
        open = new QPushButton(QStringLiteral("Open Website"));
        open->setObjectName(QStringLiteral("openWebsiteButton"));
        buttons->addWidget(share);
        buttons->addWidget(open);
        buttons->addStretch(1);
        content->addLayout(buttons);
        SettingsViewState& state = view.state();
        connect(share, &QPushButton::clicked, this, [&state, url = *url] { presentSharePicker(state, url); });
        // Whether the browser opened is not reported.
        connect(open, &QPushButton::clicked, this, [url = *url] { Platform::Workspace::openURL(url); });
    }
    box->contentLayout()->addLayout(content);
    addSection(box);

    auto restyle = [addressLabel, share, open](bool light) {
        UI::Colours::setTextColour(addressLabel, UI::Colours::named(UI::NamedColour::secondaryLabel, light));
        if (share) {
            ButtonLooks::prominent(share, light);
            ButtonLooks::bordered(open, light);
            const int pixels = share->fontMetrics().height();
            UI::setButtonSymbol(share, QStringLiteral("square.and.arrow.up"), Qt::white, QSize(pixels, pixels));
        }
    };
    connect(&view.glassLook(), &UI::GlassLook::lightChanged, this, restyle);
    restyle(view.glassLook().isLight());
}
