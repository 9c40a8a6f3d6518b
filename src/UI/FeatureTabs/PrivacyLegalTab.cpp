#include "UI/FeatureTabs/PrivacyLegalTab.h"

#include "Platform/Workspace.h"
#include "UI/Controls/Colours.h"
#include "UI/Controls/GlassGroupBox.h"
#include "UI/Controls/GlassLook.h"
#include "UI/Controls/TextStyles.h"
#include "UI/SettingsView/SettingsView.h"

#include <QLabel>
#include <QStringList>
#include <QVBoxLayout>

namespace {

// Lines joined by single line breaks: an empty line makes the gap between two paragraphs.
QString lines(const QStringList& list) { return list.join(QLatin1Char('\n')); }

QLabel* selectableText(const QString& text, const QString& objectName)
{
    auto* label = new QLabel(text);
    label->setObjectName(objectName);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    UI::TextStyles::apply(label, UI::TextStyle::subheadline);
    return label;
}

} // namespace

const QList<PrivacyLegalTab::Notice>& PrivacyLegalTab::notices()
{
    static const QList<Notice> list{
        {QStringLiteral("Privacy Policy"),
         lines({QStringLiteral("Quillmarsh does not collect, store, or transmit personal information."),
                QStringLiteral("All configuration settings are stored locally on the user\u2019s device."), QString(),
                QStringLiteral("The app does not track users and does not use analytics or third-party tracking technologies.")})},
        {QStringLiteral("Accessibility Permission"),
         lines({QStringLiteral("Quillmarsh requires Accessibility permission in order to remap mouse buttons, control "
                               "pointer behavior, and apply custom input settings."),
                QString(),
                QStringLiteral("This permission is used only to interact with input devices and does not allow the app "
                               "to read personal data.")})},
        {QStringLiteral("Data Collection"),
         QStringLiteral("Quillmarsh does not collect personal data, device identifiers, usage analytics, or behavioral "
                        "tracking information.")},
        // Four empty lines: the box stands there, with no terms in it.
        {QStringLiteral("License / Terms of Use"), lines({QString(), QString(), QString(), QString()})},
    };
    return list;
}

std::optional<QUrl> PrivacyLegalTab::mailURL(const QString& address)
{
    const QUrl url(QStringLiteral("mailto:") + address, QUrl::StrictMode);
    if (address.isEmpty() || !url.isValid())
        return std::nullopt;
    return url;
}

PrivacyLegalTab::PrivacyLegalTab(SettingsView& view, QWidget* parent)
    : TabPage(SettingsVocabulary::Tab::privacyLegal, parent)
{
    for (const Notice& notice : notices())
        addSection(legalSection(view, notice.title, notice.text));
    addSection(contactSection(view));
}

UI::GlassGroupBox* PrivacyLegalTab::legalSection(SettingsView& view, const QString& title, const QString& text)
{
    auto* box = new UI::GlassGroupBox(title);
    box->setObjectName(QStringLiteral("legalSection"));
    box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    box->follow(view.glassLook());
    QLabel* label = selectableText(text, QStringLiteral("legalText"));
    label->setContentsMargins(4, 4, 4, 4);
    box->contentLayout()->addWidget(label);
    return box;
}

UI::GlassGroupBox* PrivacyLegalTab::contactSection(SettingsView& view)
{
    auto* box = new UI::GlassGroupBox(QStringLiteral("Contact"));
    box->setObjectName(QStringLiteral("contactSection"));
    box->setSymbolName(QStringLiteral("envelope"));
    box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    box->follow(view.glassLook());

    auto* stack = new QVBoxLayout;
    stack->setContentsMargins(4, 4, 4, 4);
    stack->setSpacing(8);
    stack->addWidget(selectableText(QStringLiteral("For privacy or legal questions please contact:"),
                                    QStringLiteral("contactText")));

    const QString address = SettingsVocabulary::supportEmail.toString();
    m_mailURL = mailURL(address);
    m_link = new QLabel;
    m_link->setObjectName(QStringLiteral("supportEmailLink"));
    m_link->setFont(UI::TextStyles::font(UI::TextStyle::subheadline, QFont::DemiBold));
    if (m_mailURL) {
        // The link opens through the workspace, never by the label itself.
        m_link->setTextFormat(Qt::RichText);
        m_link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
        m_link->setCursor(Qt::PointingHandCursor);
        connect(m_link, &QLabel::linkActivated, this,
                [](const QString& link) { Platform::Workspace::openURL(QUrl(link, QUrl::StrictMode)); });
    } else {
        // An address that forms no URL is shown, not offered as a link.
        m_link->setTextFormat(Qt::PlainText);
        m_link->setText(address);
    }
    stack->addWidget(m_link);
    box->contentLayout()->addLayout(stack);

    connect(&view.glassLook(), &UI::GlassLook::lightChanged, this, &PrivacyLegalTab::restyleLink);
    restyleLink(view.glassLook().isLight());
    return box;
}

void PrivacyLegalTab::restyleLink(bool light)
{
    if (!m_mailURL)
        return;
    const QColor colour = UI::Colours::named(UI::NamedColour::blue, light);
    m_link->setText(QStringLiteral("<a href=\"%1\" style=\"color: %2; text-decoration: none;\">%3</a>")
                        .arg(m_mailURL->toString(QUrl::FullyEncoded).toHtmlEscaped(), colour.name(),
                             SettingsVocabulary::supportEmail.toString().toHtmlEscaped()));
}
