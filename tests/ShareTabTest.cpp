#include "Platform/Simulated/SimulatedPlatform.h"
#include "UI/Controls/GlassGroupBox.h"
#include "UI/FeatureTabs/ShareTab.h"

#include "support/SettingsViewFixture.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

using Tab = SettingsView::Tab;
using Platform::Workspace::Simulation::Request;

class ShareTabTest : public SettingsViewFixture {
protected:
    SettingsView& openTab()
    {
        SettingsView& view = makeView();
        view.show();
        view.state().setSelectedTab(Tab::share);
        turn();
        return view;
    }
};

TEST_F(ShareTabTest, OneBoxWithTheHeadingTheAddressAndBothButtonsInEitherLanguage)
{
    SettingsView& view = openTab();
    for (SettingsView::AppLanguage language : {SettingsView::AppLanguage::english, SettingsView::AppLanguage::spanish}) {
        view.state().setSelectedLanguage(language);
        const QList<UI::GlassGroupBox*> boxes = view.currentPage()->findChildren<UI::GlassGroupBox*>();
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0]->title(), QStringLiteral("Share"));
        EXPECT_EQ(boxes[0]->symbolName(), QStringLiteral("square.and.arrow.up"));
        EXPECT_EQ(find<QLabel>(view, QStringLiteral("shareHeading"))->text(), QStringLiteral("Share Quillmarsh"));
        auto* address = find<QLabel>(view, QStringLiteral("shareAddress"));
        EXPECT_EQ(address->text(), QStringLiteral("https://quillmarsh.app"));
        EXPECT_TRUE(address->textInteractionFlags() & Qt::TextSelectableByMouse);
        auto* share = find<QPushButton>(view, QStringLiteral("shareButton"));
        auto* open = find<QPushButton>(view, QStringLiteral("openWebsiteButton"));
        ASSERT_TRUE(share && open);
        EXPECT_EQ(share->text(), QStringLiteral("Share"));
        EXPECT_EQ(share->property("symbolName").toString(), QStringLiteral("square.and.arrow.up"));
        EXPECT_EQ(open->text(), QStringLiteral("Open Website"));
        EXPECT_LT(share->x(), open->x());
    }
}

TEST_F(ShareTabTest, ShareFindsNoSharingServiceAndRaisesTheSharingAlert)
{
    SettingsView& view = openTab();
    Platform::Workspace::Simulation::clearRequests();
    QTest::mouseClick(find<QPushButton>(view, QStringLiteral("shareButton")), Qt::LeftButton);
    EXPECT_TRUE(view.state().showShareUnavailableAlert());
    const auto alerts = Platform::SimulatedAlerts::waiting();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].parent, &view);
    EXPECT_EQ(alerts[0].alert.title, QStringLiteral("Share"));
    EXPECT_EQ(alerts[0].alert.message,
              QStringLiteral("No sharing services are available right now. You can still use Open Website."));
    EXPECT_TRUE(Platform::Workspace::Simulation::requests().empty()) << "nothing is opened instead";
    ASSERT_TRUE(Platform::SimulatedAlerts::answer(QStringLiteral("OK")));
    EXPECT_FALSE(view.state().showShareUnavailableAlert());

    // Again, from the keyboard.
    auto* share = find<QPushButton>(view, QStringLiteral("shareButton"));
    share->setFocus();
    QTest::keyClick(share, Qt::Key_Space);
    EXPECT_EQ(Platform::SimulatedAlerts::waiting().size(), 1u);
    ASSERT_TRUE(Platform::SimulatedAlerts::answer(QStringLiteral("OK")));
}

TEST_F(ShareTabTest, OpenWebsiteHandsTheAddressToTheDesktop)
{
    SettingsView& view = openTab();
    Platform::Workspace::Simulation::clearRequests();
    QTest::mouseClick(find<QPushButton>(view, QStringLiteral("openWebsiteButton")), Qt::LeftButton);
    const std::vector<Request> requests = Platform::Workspace::Simulation::requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].kind, Request::Kind::openURL);
    EXPECT_EQ(requests[0].target, QStringLiteral("https://quillmarsh.app"));
    EXPECT_TRUE(Platform::SimulatedAlerts::waiting().empty());
}

TEST_F(ShareTabTest, AnAddressThatIsNoWebURLShowsTheTextsWithoutButtons)
{
    struct Row {
        const char* address;
        bool buttons;
    };
    const Row rows[] = {
        {"https://quillmarsh.app", true},
        {"http://quillmarsh.app/es/", true},
        {"not a url", false},
        {"", false},
        {"quillmarsh.app", false},
        {"https://", false},
    };
    SettingsView& view = makeView();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.address);
        const QString address = QString::fromLatin1(row.address);
        EXPECT_EQ(ShareTab::websiteURL(address).has_value(), row.buttons);
        ShareTab page(view, address);
        EXPECT_EQ(page.findChild<QLabel*>(QStringLiteral("shareHeading"))->text(), QStringLiteral("Share Quillmarsh"));
        EXPECT_EQ(page.findChild<QLabel*>(QStringLiteral("shareAddress"))->text(), address);
        EXPECT_EQ(page.findChildren<QPushButton*>().size(), row.buttons ? 2 : 0);
    }
}

} // namespace
