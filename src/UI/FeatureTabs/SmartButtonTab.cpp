#include "UI/FeatureTabs/SmartButtonTab.h"

#include "Core/Profiles/ProfileManager.h"
#include "Core/SmartButton/SmartButtonItemEdits.h"
#include "UI/Controls/Colours.h"
#include "UI/Controls/GlassGroupBox.h"
#include "UI/Controls/SymbolLabel.h"
#include "UI/Controls/TextStyles.h"
#include "UI/FeatureTabs/SmartButtonAppRow.h"
#include "UI/SettingsView/ButtonLooks.h"
#include "UI/SettingsView/SettingsView.h"

#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace {

QLabel* plainLabel(const QString& objectName, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setTextFormat(Qt::PlainText);
    return label;
}

void setSecondary(QLabel* label, bool light)
{
    UI::Colours::setTextColour(label, UI::Colours::named(UI::NamedColour::secondaryLabel, light));
}

QPushButton* headerButton(const QString& objectName, QWidget* parent)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(objectName);
    return button;
}

} // namespace

SmartButtonTab::SmartButtonTab(SettingsView& view, QWidget* parent)
    : TabPage(SettingsVocabulary::Tab::smartButton, parent)
    , m_view(view)
{
    SettingsViewState& state = view.state();
    m_recorders.setActiveRecorderId(state.smartButtonShortcutRecorderID());
    // The view holds which recorder records; the group is how the recorders see it.
    connect(&m_recorders, &UI::RecorderGroup::activeRecorderIdChanged, this,
            [this] { m_view.state().setSmartButtonShortcutRecorderID(m_recorders.activeRecorderId()); });
    connect(&state, &SettingsViewState::smartButtonShortcutRecorderIDChanged, this,
            [this] { m_recorders.setActiveRecorderId(m_view.state().smartButtonShortcutRecorderID()); });

    addSection(makeIntroSection());
    addSection(makeShortcutsSection());

    connect(&view.services().profiles, &ProfileManager::activeProfileChanged, this, &SmartButtonTab::refresh);
    connect(&state, &SettingsViewState::smartButtonWebAppsStatusChanged, this, &SmartButtonTab::refresh);
    connect(&state, &SettingsViewState::languageChanged, this, &SmartButtonTab::retranslate);
    connect(&state, &SettingsViewState::useLightGlassChanged, this, &SmartButtonTab::restyle);

    retranslate();
    restyle(state.useLightGlass());
    refresh();
}

SmartButtonTab::~SmartButtonTab()
{
    // The rows first, while the group and its link to the view still stand: a recorder that
    // records gives its claim back on the way out.
    qDeleteAll(std::exchange(m_rows, {}));
}

QWidget* SmartButtonTab::makeIntroSection()
{
    m_introBox = new UI::GlassGroupBox;
    m_introBox->setObjectName(QStringLiteral("smartButtonIntroBox"));
    m_introBox->setSymbolName(QStringLiteral("circle.grid.3x3.fill"));
    m_introBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_introBox->follow(m_view.glassLook());
    auto* content = new QWidget(m_introBox);
    auto* stack = new QVBoxLayout(content);
    stack->setContentsMargins(4, 4, 4, 4);
    stack->setSpacing(14);
    m_intro = plainLabel(QStringLiteral("smartButtonIntro"), content);
    m_intro->setWordWrap(true);
    UI::TextStyles::apply(m_intro, UI::TextStyle::caption);
    stack->addWidget(m_intro);
    m_introBox->contentLayout()->addWidget(content);
    return m_introBox;
}

QWidget* SmartButtonTab::makeShortcutsSection()
{
    m_shortcutsBox = new UI::GlassGroupBox;
    m_shortcutsBox->setObjectName(QStringLiteral("smartButtonShortcutsBox"));
    m_shortcutsBox->setSymbolName(QStringLiteral("circle.dotted.circle"));
    m_shortcutsBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_shortcutsBox->follow(m_view.glassLook());
    auto* content = new QWidget(m_shortcutsBox);
    auto* stack = new QVBoxLayout(content);
    stack->setContentsMargins(4, 4, 4, 4);
    stack->setSpacing(10);

    auto* header = new QHBoxLayout;
    m_menuAppsTitle = plainLabel(QStringLiteral("menuAppsTitle"), content);
    UI::TextStyles::apply(m_menuAppsTitle, UI::TextStyle::subheadline, QFont::DemiBold);
    header->addWidget(m_menuAppsTitle, 0, Qt::AlignVCenter);
    header->addStretch(1);
    m_count = plainLabel(QStringLiteral("itemCount"), content);
    UI::TextStyles::apply(m_count, UI::TextStyle::caption);
    header->addWidget(m_count, 0, Qt::AlignVCenter);
    m_findWebApps = headerButton(QStringLiteral("findWebApps"), content);
    m_basicApps = headerButton(QStringLiteral("addBasicApps"), content);
    m_addShortcut = headerButton(QStringLiteral("addShortcut"), content);
    m_addApp = headerButton(QStringLiteral("addApp"), content);
    for (QPushButton* button : {m_findWebApps, m_basicApps, m_addShortcut, m_addApp})
        header->addWidget(button, 0, Qt::AlignVCenter);
    stack->addLayout(header);

    m_emptyState = makeEmptyState();
    m_emptyState->setParent(content);
    stack->addWidget(m_emptyState);

    m_rowsHolder = new QWidget(content);
    m_rowsHolder->setObjectName(QStringLiteral("smartButtonRows"));
    m_rowsLayout = new QVBoxLayout(m_rowsHolder);
    m_rowsLayout->setContentsMargins(0, 0, 0, 0);
    m_rowsLayout->setSpacing(stack->spacing());
    stack->addWidget(m_rowsHolder);

    m_status = plainLabel(QStringLiteral("webAppsStatus"), content);
    m_status->setWordWrap(true);
    UI::TextStyles::apply(m_status, UI::TextStyle::caption);
    stack->addWidget(m_status);

    m_shortcutsBox->contentLayout()->addWidget(content);

    connect(m_findWebApps, &QPushButton::clicked, this, &SmartButtonTab::findChromeWebApps);
    connect(m_basicApps, &QPushButton::clicked, this, &SmartButtonTab::addBasicSmartButtonApps);
    connect(m_addShortcut, &QPushButton::clicked, this, &SmartButtonTab::addSmartButtonShortcut);
    connect(m_addApp, &QPushButton::clicked, this, &SmartButtonTab::chooseSmartButtonApp);
    return m_shortcutsBox;
}

QWidget* SmartButtonTab::makeEmptyState()
{
    auto* empty = new QWidget;
    empty->setObjectName(QStringLiteral("smartButtonEmptyState"));
    auto* stack = new QVBoxLayout(empty);
    stack->setContentsMargins(0, 10, 0, 10);
    stack->setSpacing(6);
    m_emptySymbol = new UI::SymbolLabel(QStringLiteral("app.badge.plus"), 34, Qt::gray, empty);
    m_emptySymbol->setObjectName(QStringLiteral("emptyStateSymbol"));
    stack->addWidget(m_emptySymbol, 0, Qt::AlignHCenter);
    m_emptyTitle = plainLabel(QStringLiteral("emptyStateTitle"), empty);
    UI::TextStyles::apply(m_emptyTitle, UI::TextStyle::title3, QFont::Bold);
    m_emptyTitle->setAlignment(Qt::AlignHCenter);
    stack->addWidget(m_emptyTitle);
    m_emptyDetail = plainLabel(QStringLiteral("emptyStateDetail"), empty);
    UI::TextStyles::apply(m_emptyDetail, UI::TextStyle::callout);
    m_emptyDetail->setAlignment(Qt::AlignHCenter);
    m_emptyDetail->setWordWrap(true);
    stack->addWidget(m_emptyDetail);
    return empty;
}

void SmartButtonTab::refresh()
{
    const QList<SmartButtonApp>& apps = m_view.services().profiles.activeProfile().smartButton.apps;
    m_count->setText(QString::asprintf("%lld/%lld", static_cast<long long>(apps.size()),
                                       static_cast<long long>(SmartButtonItemEdits::itemLimit)));
    const bool canAdd = SmartButtonItemEdits::canAdd(apps);
    m_basicApps->setEnabled(canAdd);
    m_addShortcut->setEnabled(canAdd);
    m_addApp->setEnabled(canAdd);
    m_emptyState->setVisible(apps.isEmpty());
    m_rowsHolder->setVisible(!apps.isEmpty());
    syncRows(apps);
    const QString status = m_view.state().smartButtonWebAppsStatus();
    m_status->setText(status);
    m_status->setVisible(!status.isEmpty());
}

// Rows are matched to items by id: a row is reused, moved, made or dropped, never rebuilt, so
// the one being typed in stays. An id a hand-edited list holds twice gets a row per copy.
void SmartButtonTab::syncRows(const QList<SmartButtonApp>& apps)
{
    QHash<QUuid, QList<SmartButtonAppRow*>> unused;
    for (SmartButtonAppRow* row : std::as_const(m_rows))
        unused[row->itemID()].append(row);
    QList<SmartButtonAppRow*> ordered;
    ordered.reserve(apps.size());
    for (const SmartButtonApp& item : apps) {
        QList<SmartButtonAppRow*>& matching = unused[item.id];
        SmartButtonAppRow* row = nullptr;
        if (!matching.isEmpty()) {
            row = matching.takeFirst();
            row->refresh(item);
        } else {
            row = new SmartButtonAppRow(*this, m_view, m_recorders, m_icons, item, m_rowsHolder);
            // At once, not a turn later as the layout would: the row is there when this returns.
            row->show();
        }
        const int index = static_cast<int>(ordered.size());
        if (m_rowsLayout->indexOf(row) != index) {
            m_rowsLayout->removeWidget(row);
            m_rowsLayout->insertWidget(index, row);
        }
        ordered.append(row);
    }
    for (const QList<SmartButtonAppRow*>& rows : std::as_const(unused))
        qDeleteAll(rows);
    m_rows = ordered;
}

void SmartButtonTab::retranslate()
{
    const SettingsViewState& state = m_view.state();
    m_introBox->setTitle(QStringLiteral("Smart Button"));
    m_intro->setText(state.text(
        QStringLiteral("Assign Smart Button from any button action menu in Buttons & Scroll. Configure the radial menu apps here."),
        QStringLiteral("Asigna Smart Button desde el menú de acciones de cualquier botón en Botones y Scroll. Aquí configuras "
                       "las apps del menú radial.")));
    m_shortcutsBox->setTitle(state.text(QStringLiteral("Radial shortcuts"), QStringLiteral("Accesos circulares")));
    m_menuAppsTitle->setText(state.text(QStringLiteral("Menu apps"), QStringLiteral("Apps del menú")));
    m_findWebApps->setText(state.text(QStringLiteral("Find web apps"), QStringLiteral("Buscar web apps")));
    m_basicApps->setText(state.text(QStringLiteral("Basic apps"), QStringLiteral("Apps básicas")));
    m_addShortcut->setText(state.text(QStringLiteral("Add shortcut"), QStringLiteral("Añadir shortcut")));
    m_addApp->setText(state.text(QStringLiteral("Add app…"), QStringLiteral("Añadir app…")));
    m_emptyTitle->setText(state.text(QStringLiteral("No shortcuts yet"), QStringLiteral("Todavía no hay accesos")));
    m_emptyDetail->setText(state.text(QStringLiteral("Add up to eight applications to open from the circle."),
                                      QStringLiteral("Añade hasta ocho aplicaciones para abrirlas desde el círculo.")));
    for (SmartButtonAppRow* row : std::as_const(m_rows))
        row->retranslate();
}

void SmartButtonTab::restyle(bool light)
{
    for (QLabel* label : {m_intro, m_count, m_status, m_emptyDetail})
        setSecondary(label, light);
    m_emptySymbol->setColour(UI::Colours::named(UI::NamedColour::secondaryLabel, light));
    for (QPushButton* button : {m_findWebApps, m_basicApps, m_addShortcut})
        ButtonLooks::bordered(button, light);
    ButtonLooks::prominent(m_addApp, light);
    for (SmartButtonAppRow* row : std::as_const(m_rows))
        row->restyle(light);
}
