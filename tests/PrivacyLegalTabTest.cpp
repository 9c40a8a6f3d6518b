#include "Platform/Simulated/SimulatedPlatform.h"
#include "UI/Controls/GlassGroupBox.h"
#include "UI/FeatureTabs/PrivacyLegalTab.h"

#include "support/SettingsViewFixture.h"

#include <QLabel>
#include <QTest>

namespace {

using Tab = SettingsView::Tab;
using Platform::Workspace::Simulation::Request;

class PrivacyLegalTabTest : public SettingsViewFixture {
protected:
    SettingsView& openTab()
    {
        SettingsView& view = makeView();
        view.show();
        view.state().setSelectedTab(Tab::privacyLegal);
        turn();
        return view;
    }

    // Every text of the page, box titles included, in layout order.
    static QStringList texts(const SettingsView& view)
    {
        QStringList all;
        for (const UI::GlassGroupBox* box : view.currentPage()->findChildren<UI::GlassGroupBox*>())
            all << box->title();
        for (const QLabel* label : view.currentPage()->findChildren<QLabel*>())
            all << label->text();
        return all;
    }
};

TEST_F(PrivacyLegalTabTest, FourNoticesAndTheContactBoxInOrderWithTheirTextsByteForByte)
{
    SettingsView& view = openTab();
    const QList<UI::GlassGroupBox*> boxes = view.currentPage()->findChildren<UI::GlassGroupBox*>();
    ASSERT_EQ(boxes.size(), 5);
    struct Row {
        const char* title;
        QString text;
    };
    const Row notices[] = {
        {"Privacy Policy",
         QStringLiteral("Quillmarsh does not collect, store, or transmit personal information.\n"
                        "All configuration settings are stored locally on the user\u2019s device.\n"
                        "\n"
                        "The app does not track users and does not use analytics or third-party tracking technologies.")},
        {"Accessibility Permission",
         QStringLiteral("Quillmarsh requires Accessibility permission in order to remap mouse buttons, control pointer "
                        "behavior, and apply custom input settings.\n"
                        "\n"
                        "This permission is used only to interact with input devices and does not allow the app to "
                        "read personal data.")},
        {"Data Collection",
         QStringLiteral("Quillmarsh does not collect personal data, device identifiers, usage analytics, or behavioral "
                        "tracking information.")},
        // Nothing but the line breaks between its four empty lines.
        {"License / Terms of Use", QStringLiteral("\n\n\n")},
    };
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(notices[i].title);
        const UI::GlassGroupBox* box = boxes[i];
        EXPECT_EQ(box->title(), QString::fromLatin1(notices[i].title));
        EXPECT_TRUE(box->symbolName().isEmpty()) << "a plain title";
        const auto* text = box->findChild<QLabel*>(QStringLiteral("legalText"));
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->text(), notices[i].text);
        EXPECT_EQ(text->textFormat(), Qt::PlainText);
        EXPECT_TRUE(text->wordWrap());
        EXPECT_TRUE(text->textInteractionFlags() & Qt::TextSelectableByMouse);
    }
    EXPECT_EQ(boxes[4]->title(), QStringLiteral("Contact"));
    EXPECT_EQ(boxes[4]->symbolName(), QStringLiteral("envelope"));
    const auto* contact = boxes[4]->findChild<QLabel*>(QStringLiteral("contactText"));
    ASSERT_NE(contact, nullptr);
    EXPECT_EQ(contact->text(), QStringLiteral("For privacy or legal questions please contact:"));
    EXPECT_TRUE(contact->textInteractionFlags() & Qt::TextSelectableByMouse);
}

TEST_F(PrivacyLegalTabTest, EveryTextIsTheSameInBothLanguages)
{
    SettingsView& view = openTab();
    const QStringList english = texts(view);
    view.state().setSelectedLanguage(SettingsView::AppLanguage::spanish);
    EXPECT_EQ(texts(view), english);
    view.state().setSelectedTab(Tab::settings);
    view.state().setSelectedTab(Tab::privacyLegal);
    EXPECT_EQ(texts(view), english) << "built in Spanish too";
}

TEST_F(PrivacyLegalTabTest, TheAddressLinkStartsAMailToTheSupportAddressAndIsNotSelectable)
{
    SettingsView& view = openTab();
    auto* link = find<QLabel>(view, QStringLiteral("supportEmailLink"));
    ASSERT_NE(link, nullptr);
    EXPECT_TRUE(link->text().contains(QStringLiteral("href=\"mailto:support@quillmarsh.app\""))) << link->text().toStdString();
    EXPECT_TRUE(link->text().contains(QStringLiteral(">support@quillmarsh.app</a>")));
    EXPECT_FALSE(link->textInteractionFlags() & Qt::TextSelectableByMouse);
    EXPECT_TRUE(link->textInteractionFlags() & Qt::LinksAccessibleByMouse);

    Platform::Workspace::Simulation::clearRequests();
    // On the address itself, at the start of the label.
    const int x = link->contentsRect().left() + 4;
    QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(x, link->height() / 2));
    const std::vector<Request> requests = Platform::Workspace::Simulation::requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].kind, Request::Kind::openURL);
    EXPECT_EQ(requests[0].target, QStringLiteral("mailto:support@quillmarsh.app"));
}

TEST_F(PrivacyLegalTabTest, OnlyAnAddressThatFormsAMailURLBecomesALink)
{
    struct Row {
        QString address;
        std::optional<QString> url;
    };
    const Row rows[] = {
        {QStringLiteral("support@quillmarsh.app"), QStringLiteral("mailto:support@quillmarsh.app")},
        {QStringLiteral("a.b+c@example.org"), QStringLiteral("mailto:a.b+c@example.org")},
        {QString(), std::nullopt},
        {QStringLiteral("sop orte@quillmarsh.app"), std::nullopt},
        {QStringLiteral("a%zz@example.org"), std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.address.toStdString());
        const std::optional<QUrl> url = PrivacyLegalTab::mailURL(row.address);
        ASSERT_EQ(url.has_value(), row.url.has_value());
        if (url) {
            EXPECT_EQ(url->toString(), *row.url);
        }
    }
}

TEST_F(PrivacyLegalTabTest, AtTheNarrowestWindowEveryNoticeWrapsToItsFullHeight)
{
    SettingsView& view = openTab();
    view.resize(view.minimumSize());
    turn();
    for (const QLabel* text : view.currentPage()->findChildren<QLabel*>(QStringLiteral("legalText"))) {
        SCOPED_TRACE(text->text().left(20).toStdString());
        EXPECT_GE(text->height(), text->heightForWidth(text->width()));
        EXPECT_LE(text->width(), view.currentPage()->width());
    }
}

} // namespace
