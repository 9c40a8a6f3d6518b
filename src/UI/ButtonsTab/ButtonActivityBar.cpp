#include "UI/ButtonsTab/ButtonActivityBar.h"

#include "Core/EventTap/EventMonitor.h"
#include "Core/Profiles/ProfileManager.h"
#include "UI/ButtonsTab/ActivityPill.h"
#include "UI/ButtonsTab/ButtonsTabRules.h"
#include "UI/Controls/GlassLook.h"
#include "UI/Controls/TextStyles.h"
#include "UI/SettingsView/ButtonLooks.h"
#include "UI/SettingsView/SettingsView.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QResizeEvent>

#include <algorithm>
#include <utility>

namespace {
constexpr int rowSpacing = 10;
constexpr int contentPadding = 4;
} // namespace

// Places the pills side by side itself, showing those that fit whole. It stretches, so it is
// also the space between the pills and the buttons, and asks for no width of its own: a long
// row of pills never widens the page.
class ButtonActivityBar::PillStrip : public QWidget {
public:
    explicit PillStrip(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("activityPills"));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        m_pillHeight = ActivityPill(QStringLiteral("B0")).sizeHint().height();
    }

    void setPills(std::vector<ActivityPill*> pills)
    {
        m_pills = std::move(pills);
        place();
        updateGeometry();
    }

    QSize sizeHint() const override
    {
        int width = 0;
        for (const ActivityPill* pill : m_pills)
            width += pill->sizeHint().width() + rowSpacing;
        return QSize(width, m_pillHeight);
    }
    QSize minimumSizeHint() const override { return QSize(0, m_pillHeight); }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        place();
    }

private:
    void place()
    {
        int x = 0;
        for (ActivityPill* pill : m_pills) {
            const QSize size = pill->sizeHint();
            const bool fits = x + size.width() <= width();
            if (fits)
                pill->setGeometry(x, (height() - size.height()) / 2, size.width(), size.height());
            pill->setVisible(fits);
            x += size.width() + rowSpacing;
        }
    }

    std::vector<ActivityPill*> m_pills;
    int m_pillHeight = 0;
};

ButtonActivityBar::ButtonActivityBar(SettingsView& view, QWidget* parent)
    : UI::GlassGroupBox(QString(), parent)
    , m_view(view)
{
    setObjectName(QStringLiteral("buttonActivityBar"));
    setSymbolName(QStringLiteral("dot.radiowaves.right"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);

    auto* row = new QHBoxLayout;
    row->setContentsMargins(contentPadding, contentPadding, contentPadding, contentPadding);
    row->setSpacing(rowSpacing);
    m_strip = new PillStrip(this);
    row->addWidget(m_strip, 1, Qt::AlignVCenter);
    // The same words in both languages.
    m_addScroll = new QPushButton(QStringLiteral("Add Scroll"), this);
    m_addScroll->setObjectName(QStringLiteral("addScrollButton"));
    m_addButton = new QPushButton(QStringLiteral("Add Btn"), this);
    m_addButton->setObjectName(QStringLiteral("addButtonButton"));
    for (QPushButton* button : {m_addScroll, m_addButton})
        UI::TextStyles::apply(button, UI::TextStyle::subheadline);
    row->addWidget(m_addScroll, 0, Qt::AlignVCenter);
    row->addWidget(m_addButton, 0, Qt::AlignVCenter);
    contentLayout()->addLayout(row);

    follow(view.glassLook());
    restyle(view.glassLook().isLight());
    showTexts();
    followStore();

    const SettingsViewServices& services = view.services();
    connect(m_addScroll, &QPushButton::clicked, this, &ButtonActivityBar::addScroll);
    connect(m_addButton, &QPushButton::clicked, this, &ButtonActivityBar::addButton);
    connect(&services.profiles, &ProfileManager::activeProfileChanged, this, &ButtonActivityBar::followStore);
    connect(&services.monitor, &EventMonitor::lastEventChanged, this, &ButtonActivityBar::followLastEvent);
    connect(&view.state(), &SettingsViewState::languageChanged, this, &ButtonActivityBar::showTexts);
    connect(&view.glassLook(), &UI::GlassLook::lightChanged, this, &ButtonActivityBar::restyle);
}

ButtonActivityBar::~ButtonActivityBar() = default;

QList<ActivityPill*> ButtonActivityBar::pills() const
{
    QList<ActivityPill*> widgets;
    for (const Pill& pill : m_pills)
        widgets.append(pill.widget);
    return widgets;
}

void ButtonActivityBar::followStore()
{
    const QList<ButtonMapping>& mappings = m_view.services().profiles.activeProfile().mappings;
    const std::optional<MouseEventInfo>& lastEvent = m_view.services().monitor.lastEvent();
    const bool light = m_view.glassLook().isLight();

    std::vector<Pill> next;
    next.reserve(mappings.size());
    for (const ButtonMapping& mapping : mappings) {
        if (!ButtonsTabRules::showsPill(mapping.buttonNumber))
            continue;
        // The first pill left with the id: an id that occurs twice keeps two pills.
        auto reused = std::find_if(m_pills.begin(), m_pills.end(),
                                   [&mapping](const Pill& pill) { return pill.widget && pill.mappingID == mapping.id; });
        Pill pill{mapping.id, mapping.buttonNumber, nullptr};
        if (reused != m_pills.end()) {
            pill.widget = std::exchange(reused->widget, nullptr);
            pill.widget->setLabel(ButtonsTabRules::activityLabel(mapping));
        } else {
            pill.widget = new ActivityPill(ButtonsTabRules::activityLabel(mapping), m_strip);
            pill.widget->setLight(light);
        }
        pill.widget->setActive(ButtonsTabRules::isMappingActive(pill.buttonNumber, lastEvent));
        next.push_back(pill);
    }
    for (const Pill& gone : m_pills)
        delete gone.widget;
    m_pills = std::move(next);

    std::vector<ActivityPill*> order;
    order.reserve(m_pills.size());
    for (const Pill& pill : m_pills)
        order.push_back(pill.widget);
    m_strip->setPills(std::move(order));
}

void ButtonActivityBar::followLastEvent()
{
    const std::optional<MouseEventInfo>& lastEvent = m_view.services().monitor.lastEvent();
    for (const Pill& pill : m_pills)
        pill.widget->setActive(ButtonsTabRules::isMappingActive(pill.buttonNumber, lastEvent));
}

void ButtonActivityBar::showTexts()
{
    setTitle(m_view.state().text(QStringLiteral("Button Activity"), QStringLiteral("Actividad Botones")));
}

void ButtonActivityBar::restyle(bool light)
{
    for (const Pill& pill : m_pills)
        pill.widget->setLight(light);
    ButtonLooks::bordered(m_addScroll, light);
    ButtonLooks::prominent(m_addButton, light);
}

void ButtonActivityBar::addScroll() { m_view.services().profiles.addScrollMappings(); }

void ButtonActivityBar::addButton()
{
    ProfileManager& profiles = m_view.services().profiles;
    // Refused at the end of the number range; the store refuses its own cases.
    if (const std::optional<qint64> number = ButtonsTabRules::nextAutoButtonNumber(profiles.activeProfile().mappings))
        profiles.addExtraButtonMapping(*number);
}
