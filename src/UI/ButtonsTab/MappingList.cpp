#include "UI/ButtonsTab/MappingList.h"

#include "Core/EventTap/EventMonitor.h"
#include "Core/Profiles/ProfileManager.h"
#include "Platform/Dispatch.h"
#include "UI/ButtonsTab/ButtonsTabRules.h"
#include "UI/ButtonsTab/MappingRow.h"
#include "UI/SettingsView/SettingsView.h"

#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {
constexpr int cardSpacing = 8;
} // namespace

MappingList::MappingList(SettingsView& view, QWidget* parent)
    : QWidget(parent)
    , m_view(view)
    , m_layout(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("mappingList"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(cardSpacing);
    followStore();

    const SettingsViewServices& services = view.services();
    connect(&services.profiles, &ProfileManager::activeProfileChanged, this, &MappingList::followStore);
    connect(&services.monitor, &EventMonitor::lastEventChanged, this, &MappingList::followLastEvent);
}

MappingList::~MappingList() = default;

QList<MappingRow*> MappingList::cards() const
{
    QList<MappingRow*> built;
    for (const Entry& entry : m_entries) {
        if (entry.card)
            built.append(entry.card);
    }
    return built;
}

void MappingList::followStore()
{
    const ProfileManager& profiles = m_view.services().profiles;
    const std::optional<QUuid> profileID = profiles.activeProfileID();
    const std::optional<MouseEventInfo>& lastEvent = m_view.services().monitor.lastEvent();

    std::vector<Entry> next;
    if (profileID) {
        const QList<ButtonMapping>& mappings = profiles.activeProfile().mappings;
        next.reserve(mappings.size());
        for (const ButtonMapping& mapping : mappings) {
            // The first entry left with the key, so each occurrence of an id keeps its own.
            auto reused = std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& entry) {
                return entry.slot && entry.profileID == *profileID && entry.mappingID == mapping.id;
            });
            Entry entry{*profileID, mapping.id, mapping.buttonNumber, nullptr, nullptr, false};
            if (reused != m_entries.end()) {
                entry.slot = std::exchange(reused->slot, nullptr);
                entry.card = reused->card;
                entry.lit = reused->lit;
                if (entry.card)
                    entry.card->refresh();
            } else {
                entry.slot = new QWidget(this);
                entry.slot->setObjectName(QStringLiteral("mappingSlot"));
                // A bare widget until its card is built: most slots of a long list stay so.
                entry.slot->setFixedHeight(estimatedCardHeight);
            }
            const bool lit = ButtonsTabRules::isMappingActive(entry.buttonNumber, lastEvent);
            if (entry.card && lit != entry.lit)
                entry.card->setActive(lit);
            entry.lit = lit;
            next.push_back(entry);
        }
    }
    for (const Entry& gone : m_entries)
        delete gone.slot;
    m_entries = std::move(next);

    // Only what moved changes place in the layout.
    for (int i = 0; i < int(m_entries.size()); ++i) {
        QWidget* slot = m_entries[i].slot;
        const QLayoutItem* item = m_layout->itemAt(i);
        if (!item || item->widget() != slot) {
            m_layout->removeWidget(slot);
            m_layout->insertWidget(i, slot);
        }
        if (slot->isHidden() && isVisible())
            slot->show();
    }
    requestBuild();
}

void MappingList::followLastEvent()
{
    const std::optional<MouseEventInfo>& lastEvent = m_view.services().monitor.lastEvent();
    for (Entry& entry : m_entries) {
        const bool lit = ButtonsTabRules::isMappingActive(entry.buttonNumber, lastEvent);
        if (lit == entry.lit)
            continue;
        entry.lit = lit;
        if (entry.card)
            entry.card->setActive(lit);
    }
}

void MappingList::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    watchScrollArea();
    requestBuild();
}

void MappingList::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    requestBuild();
}

bool MappingList::eventFilter(QObject* watched, QEvent* event)
{
    if (m_scrollArea && watched == m_scrollArea->viewport() && event->type() == QEvent::Resize)
        requestBuild();
    return QWidget::eventFilter(watched, event);
}

void MappingList::watchScrollArea()
{
    if (m_scrollArea)
        return;
    for (QWidget* ancestor = parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
        if (auto* area = qobject_cast<QScrollArea*>(ancestor)) {
            m_scrollArea = area;
            connect(area->verticalScrollBar(), &QScrollBar::valueChanged, this, &MappingList::requestBuild);
            area->viewport()->installEventFilter(this);
            return;
        }
    }
}

// After the layout has placed the slots: a slot's place is known only then.
void MappingList::requestBuild()
{
    if (m_buildRequested)
        return;
    m_buildRequested = true;
    Platform::Dispatch::mainAsync(this, [this] {
        m_buildRequested = false;
        buildVisibleCards();
    });
}

void MappingList::buildVisibleCards()
{
    if (!isVisible())
        return;
    // The part of the list inside the scroll area's viewport.
    QRect visible = rect();
    if (m_scrollArea) {
        const QWidget* viewport = m_scrollArea->viewport();
        visible &= QRect(mapFrom(viewport, QPoint(0, 0)), viewport->size());
    }
    if (visible.isEmpty())
        return;
    for (Entry& entry : m_entries) {
        if (!entry.card && entry.slot->geometry().intersects(visible))
            build(entry);
    }
}

void MappingList::build(Entry& entry)
{
    entry.card = new MappingRow(m_view, entry.profileID, entry.mappingID, entry.slot);
    entry.card->setActive(entry.lit);
    entry.slot->setMinimumHeight(0);
    entry.slot->setMaximumHeight(QWIDGETSIZE_MAX);
    auto* slotLayout = new QVBoxLayout(entry.slot);
    slotLayout->setContentsMargins(0, 0, 0, 0);
    slotLayout->addWidget(entry.card);
    entry.card->setVisible(true);
}
