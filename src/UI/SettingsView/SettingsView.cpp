#include "UI/SettingsView/SettingsView.h"

#include "Core/EventTap/EventMonitor.h"
#include "Core/EventTap/PermissionsManager.h"
#include "Platform/AppNotifications.h"
#include "Platform/Appearance.h"
#include "UI/Controls/GlassLook.h"
#include "UI/Controls/TextStyles.h"
#include "UI/SettingsView/DeleteProfileOverlay.h"
#include "UI/SettingsView/FooterBar.h"
#include "UI/SettingsView/GlassBackdrop.h"
#include "UI/SettingsView/HeaderBar.h"
#include "UI/SettingsView/NewProfileOverlay.h"
#include "UI/SettingsView/PermissionsBanner.h"
#include "UI/SettingsView/RenameProfileOverlay.h"
#include "UI/SettingsView/SettingsCard.h"
#include "UI/SettingsView/SettingsSidebar.h"
#include "UI/WindowPlacement.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

SettingsView::SettingsView(const SettingsViewServices& services, QWidget* parent)
    : QWidget(parent)
    , m_services(services)
    , m_state(std::make_unique<SettingsViewState>(services, services.appearance.systemScheme()))
    , m_glassLook(std::make_unique<UI::GlassLook>(m_state->useLightGlass()))
    , m_backdrop(std::make_unique<GlassBackdrop>())
{
    setObjectName(QStringLiteral("settingsView"));
    setMinimumSize(SettingsVocabulary::minimumWindowWidth, SettingsVocabulary::minimumWindowHeight);
    UI::TextStyles::apply(this, UI::TextStyle::subheadline);
    buildFrame();

    connect(&m_services.appearance, &Platform::Appearance::systemSchemeChanged, m_state.get(),
            &SettingsViewState::setSystemColorScheme);
    connect(m_state.get(), &SettingsViewState::useLightGlassChanged, this, &SettingsView::followGlass);
    connect(m_state.get(), &SettingsViewState::themeChanged, this, &SettingsView::applyThemeAppearance);
    connect(m_state.get(), &SettingsViewState::selectedTabChanged, this, &SettingsView::showSelectedTab);
    connect(&m_services.monitor, &EventMonitor::debugModeChanged, this, &SettingsView::debugModeChanged);
    connect(&Platform::AppNotifications::defaultCenter(), &Platform::AppNotifications::openSmartButtonSettings, this,
            [this] {
                if (m_shown)
                    m_state->setSelectedTab(Tab::smartButton);
            });
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState applicationState) {
        if (applicationState == Qt::ApplicationActive)
            applicationDidBecomeActive();
    });
    connectAlerts();

    showSelectedTab();
}

SettingsView::~SettingsView()
{
    // A view destroyed while shown leaves no monitor, timer or watcher behind.
    viewDidDisappear();
    // The widgets go before the state they are bound to: a page's recorder that stops as it
    // goes still finds the state it writes.
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

QSize SettingsView::sizeHint() const
{
    return WindowPlacement::fit(QSizeF(m_state->savedWindowWidth(), m_state->savedWindowHeight()),
                                QSize(SettingsVocabulary::minimumWindowWidth, SettingsVocabulary::minimumWindowHeight),
                                QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX))
        .size;
}

void SettingsView::buildFrame()
{
    const bool light = m_state->useLightGlass();
    m_card = new SettingsCard(this);
    m_card->setLight(light);

    auto* row = new QHBoxLayout(m_card);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    m_sidebar = new SettingsSidebar(*m_state, m_card);
    m_sidebar->setLight(light);
    row->addWidget(m_sidebar);
    row->addWidget(new FrameDivider(Qt::Vertical, m_card));

    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    row->addLayout(column, 1);

    auto makeSlot = [this](const char* name) {
        auto* slot = new QWidget(m_card);
        slot->setObjectName(QString::fromLatin1(name));
        auto* layout = new QVBoxLayout(slot);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        return slot;
    };
    m_headerSlot = makeSlot("headerSlot");
    m_headerSlot->layout()->addWidget(new HeaderBar(*m_state, m_headerSlot));
    column->addWidget(m_headerSlot);
    column->addWidget(new FrameDivider(Qt::Horizontal, m_card));
    // The banner shows itself, with its own divider, while Accessibility is missing.
    m_bannerSlot = makeSlot("bannerSlot");
    m_bannerSlot->layout()->addWidget(new PermissionsBanner(*m_state, m_bannerSlot));
    column->addWidget(m_bannerSlot);

    m_tabBody = new QScrollArea(m_card);
    m_tabBody->setObjectName(QStringLiteral("tabBody"));
    m_tabBody->setFrameShape(QFrame::NoFrame);
    m_tabBody->setWidgetResizable(true);
    m_tabBody->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tabBody->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The card shows through the body.
    m_tabBody->setAutoFillBackground(false);
    m_tabBody->viewport()->setAutoFillBackground(false);
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("tabBodyContent"));
    m_pageLayout = new QVBoxLayout(body);
    m_pageLayout->setContentsMargins(16, 16, 16, 16);
    m_pageLayout->setSpacing(0);
    m_tabBody->setWidget(body);
    // The scroll area fills what it is given; the card shows through.
    body->setAutoFillBackground(false);
    column->addWidget(m_tabBody, 1);

    column->addWidget(new FrameDivider(Qt::Horizontal, m_card));
    m_footerSlot = makeSlot("footerSlot");
    m_footerSlot->layout()->addWidget(new FooterBar(*m_state, m_footerSlot));
    column->addWidget(m_footerSlot);

    // Above the card, each covering the whole view while shown; they keep their own fixed
    // order (delete under new profile under rename) and take Escape and Return at the top.
    new DeleteProfileOverlay(*m_state, this);
    new NewProfileOverlay(*m_state, this);
    new RenameProfileOverlay(*m_state, this);
}

void SettingsView::followGlass(bool light)
{
    m_glassLook->setLight(light);
    m_card->setLight(light);
    m_sidebar->setLight(light);
    for (FrameDivider* divider : m_card->findChildren<FrameDivider*>())
        divider->setLight(light);
    update();
}

void SettingsView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    m_backdrop->paint(painter, rect(), m_card->geometry(), m_state->useLightGlass(), m_card->isFloating());
}

void SettingsView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeCard();
}

void SettingsView::placeCard()
{
    // A window the window manager frames has its edge already: a card floating inside it
    // would stand in a second, square frame of backdrop. The card then fills the window, and
    // the backdrop glows through its pane.
    const bool floating = window()->windowFlags().testFlag(Qt::FramelessWindowHint);
    m_card->setFloating(floating);
    const int margin = floating ? GlassBackdrop::cardMargin : 0;
    m_card->setGeometry(rect().adjusted(margin, margin, -margin, -margin));
}
