#include "UI/SettingsView/HeaderBar.h"

#include "Core/Profiles/ProfileManager.h"
#include "Platform/Symbols.h"
#include "UI/Controls/Colours.h"
#include "UI/Controls/SymbolLabel.h"
#include "UI/Controls/TextStyles.h"
#include "UI/SettingsView/ElidedLabel.h"
#include "UI/SettingsView/ProfileMenu.h"
#include "UI/SettingsView/SettingsViewState.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr auto badgeSymbol = "cursorarrow.click.2";

// The application's badge: a small cyan-to-blue disc with a white clicking pointer.
class HeaderBadge : public QWidget {
public:
    explicit HeaderBadge(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("headerBadge"));
        setProperty("symbolName", QString::fromLatin1(badgeSymbol));
        setFixedSize(20, 20);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QLinearGradient gradient(rect().topLeft(), rect().bottomRight());
        gradient.setColorAt(0, UI::Colours::named(UI::NamedColour::cyan, true, 0.9));
        gradient.setColorAt(1, UI::Colours::named(UI::NamedColour::blue, true, 0.85));
        painter.setPen(Qt::NoPen);
        painter.setBrush(gradient);
        painter.drawEllipse(rect());
        // A bold 10-point symbol: the icon font has one weight, so it is drawn a little larger.
        const QSize symbol(12, 12);
        const QImage image = Platform::Symbols::image(QString::fromLatin1(badgeSymbol), symbol * devicePixelRatioF(), Qt::white);
        if (!image.isNull()) {
            QImage scaled = image;
            scaled.setDevicePixelRatio(devicePixelRatioF());
            painter.drawImage(QPointF((width() - symbol.width()) / 2.0, (height() - symbol.height()) / 2.0), scaled);
        }
    }
};

int stylePixels(UI::TextStyle style)
{
    return UI::TextStyles::metrics(style).pixelSize;
}

} // namespace

ProfileMenuButton::ProfileMenuButton(SettingsViewState& state, ProfileMenu* menu, QWidget* parent)
    : QToolButton(parent)
    , m_state(state)
{
    setObjectName(QStringLiteral("profileMenuButton"));
    setMenu(menu);
    setPopupMode(QToolButton::InstantPopup);
    setFixedWidth(210);
    setFocusPolicy(Qt::TabFocus);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 7, 12, 7);
    row->setSpacing(8);
    m_sliders = new UI::SymbolLabel(QStringLiteral("slider.horizontal.3"), stylePixels(UI::TextStyle::caption), Qt::black, this);
    m_name = new ElidedLabel(this);
    m_name->setObjectName(QStringLiteral("profileMenuName"));
    UI::TextStyles::apply(m_name, UI::TextStyle::subheadline, QFont::DemiBold);
    m_chevron = new UI::SymbolLabel(QStringLiteral("chevron.down"), stylePixels(UI::TextStyle::caption2), Qt::black, this);
    for (QWidget* part : {static_cast<QWidget*>(m_sliders), static_cast<QWidget*>(m_name), static_cast<QWidget*>(m_chevron)})
        part->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(m_sliders);
    row->addWidget(m_name, 1);
    row->addWidget(m_chevron);
    setMinimumHeight(row->sizeHint().height());

    const ProfileManager& profiles = m_state.services().profiles;
    connect(&profiles, &ProfileManager::activeProfileChanged, this, &ProfileMenuButton::showActiveProfile);
    connect(&m_state, &SettingsViewState::useLightGlassChanged, this, &ProfileMenuButton::restyle);
    restyle(m_state.useLightGlass());
    showActiveProfile();
}

QString ProfileMenuButton::profileName() const
{
    return m_name->fullText();
}

void ProfileMenuButton::showActiveProfile()
{
    m_name->setFullText(m_state.services().profiles.activeProfile().name);
}

void ProfileMenuButton::restyle(bool light)
{
    m_light = light;
    m_sliders->setColour(UI::Colours::named(UI::NamedColour::primaryLabel, light));
    m_chevron->setColour(UI::Colours::named(UI::NamedColour::secondaryLabel, light));
    UI::Colours::setTextColour(m_name, UI::Colours::named(UI::NamedColour::primaryLabel, light));
    update();
}

void ProfileMenuButton::paintEvent(QPaintEvent*)
{
    // The label is the whole visible content: no button bevel, no menu arrow of the style.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    const QColor ink = m_light ? Qt::black : Qt::white;
    painter.fillPath(path, UI::Colours::withOpacity(ink, m_light ? 0.06 : 0.10));
    if (isDown())
        painter.fillPath(path, UI::Colours::withOpacity(ink, 0.06));
    painter.setPen(QPen(UI::Colours::withOpacity(ink, 0.16), 1));
    painter.drawPath(path);
}

HeaderBar::HeaderBar(SettingsViewState& state, QWidget* parent)
    : QWidget(parent)
    , m_state(state)
{
    setObjectName(QStringLiteral("headerBar"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(18, 10, 18, 10);

    auto* titleGroup = new QHBoxLayout;
    titleGroup->setSpacing(10);
    titleGroup->addWidget(new HeaderBadge(this), 0, Qt::AlignVCenter);
    auto* title = new QLabel(QStringLiteral("Quillmarsh v") + m_state.appVersion(), this);
    title->setObjectName(QStringLiteral("headerTitle"));
    title->setTextFormat(Qt::PlainText);
    UI::TextStyles::apply(title, UI::TextStyle::title3, QFont::DemiBold);
    titleGroup->addWidget(title, 0, Qt::AlignVCenter);
    row->addLayout(titleGroup);
    row->addStretch();

    m_menu = new ProfileMenu(m_state, this);
    m_menuButton = new ProfileMenuButton(m_state, m_menu, this);
    row->addWidget(m_menuButton, 0, Qt::AlignVCenter);

    m_quit = new QToolButton(this);
    m_quit->setObjectName(QStringLiteral("quitButton"));
    m_quit->setAutoRaise(true);
    m_quit->setCursor(Qt::PointingHandCursor);
    row->addWidget(m_quit, 0, Qt::AlignVCenter);
    connect(m_quit, &QToolButton::clicked, this, [] { QCoreApplication::quit(); });

    connect(&m_state, &SettingsViewState::useLightGlassChanged, this, &HeaderBar::restyle);
    restyle(m_state.useLightGlass());
}

void HeaderBar::restyle(bool light)
{
    UI::setButtonSymbol(m_quit, QStringLiteral("xmark.circle"), UI::Colours::named(UI::NamedColour::secondaryLabel, light),
                        QSize(18, 18));
}
