#include "UI/ButtonsTab/MappingRow.h"

#include "Core/Profiles/ProfileManager.h"
#include "Platform/FilePresenter.h"
#include "UI/ButtonsTab/ExtraActionOptions.h"
#include "UI/ButtonsTab/MappingCardControls.h"
#include "UI/ButtonsTab/MappingPathRules.h"
#include "UI/ButtonsTab/MappingSlotRow.h"
#include "UI/ButtonsTab/ShortcutDetailsLine.h"
#include "UI/SettingsView/SettingsView.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QShowEvent>

using namespace MappingSlotRules;

// --- The binding ------------------------------------------------------------------------------

const ButtonMapping* MappingRow::stored() const
{
    for (const TrackballProfile& profile : m_view.services().profiles.profiles()) {
        if (profile.id != m_profileID)
            continue;
        for (const ButtonMapping& mapping : profile.mappings) {
            if (mapping.id == m_mappingID)
                return &mapping;
        }
        return nullptr;
    }
    return nullptr;
}

std::optional<ButtonMapping> MappingRow::mapping() const
{
    if (const ButtonMapping* found = stored())
        return *found;
    return std::nullopt;
}

void MappingRow::write(const ButtonMapping& mapping)
{
    ProfileManager& profiles = m_view.services().profiles;
    std::optional<TrackballProfile> profile;
    for (const TrackballProfile& candidate : profiles.profiles()) {
        if (candidate.id == m_profileID) {
            profile = candidate;
            break;
        }
    }
    if (!profile)
        return;
    const auto found = std::find_if(profile->mappings.begin(), profile->mappings.end(),
                                    [this](const ButtonMapping& m) { return m.id == m_mappingID; });
    if (found == profile->mappings.end())
        return;
    // The store's changes during the write are the card's own: its rows ran their handlers.
    m_writing = true;
    *found = mapping;
    profiles.replaceProfile(*profile);
    profiles.updateMapping(mapping, m_profileID);
    m_writing = false;
}

void MappingRow::edit(const Steps& steps, EditKind kind)
{
    const ButtonMapping* current = stored();
    if (!current)
        return;
    const ButtonMapping before = *current;
    ButtonMapping edited = before;
    steps(edited);
    if (kind == EditKind::removal)
        acknowledgeTriggers(edited, m_shownRows);
    runSlotHandlers(edited, m_expanded, m_shownRows);
    if (edited != before)
        write(edited);
    showStored();
}

void MappingRow::refresh()
{
    const ButtonMapping* current = stored();
    if (!current)
        return;
    if (!m_writing && m_expanded) {
        const ButtonMapping now = *current;
        runHandlersForChangesMadeElsewhere(now);
    }
    showStored();
}

void MappingRow::runHandlersForChangesMadeElsewhere(const ButtonMapping& mapping)
{
    ButtonMapping edited = mapping;
    runSlotHandlers(edited, m_expanded, m_shownRows);
    if (edited != mapping)
        write(edited);
}

// --- The user's actions ---------------------------------------------------------------------

void MappingRow::pickTrigger(FunctionSlot slot, int which, ButtonModifierTrigger trigger)
{
    edit([&](ButtonMapping& m) { setTrigger(m, slot, which, trigger); });
}

void MappingRow::pickAction(FunctionSlot slot, ButtonAction action)
{
    edit([&](ButtonMapping& m) { setAction(m, slot, action); });
}

void MappingRow::clearMainAction()
{
    edit([](ButtonMapping& m) { MappingSlotRules::clearMainAction(m); });
}

void MappingRow::removeFunction(FunctionSlot slot)
{
    edit([slot](ButtonMapping& m) { MappingSlotRules::removeFunction(m, slot); }, EditKind::removal);
}

void MappingRow::recordShortcut(FunctionSlot slot, const CustomShortcut& shortcut)
{
    edit([&](ButtonMapping& m) { MappingSlotRules::shortcut(m, slot) = shortcut; });
}

void MappingRow::editShortcutName(FunctionSlot slot, const QString& name)
{
    edit([&](ButtonMapping& m) { MappingSlotRules::shortcutName(m, slot) = name; });
}

void MappingRow::addFunction()
{
    setExpanded(true);
    edit([](ButtonMapping& m) { m.functionSlots = std::min<qint64>(m.functionSlots + 1, 4); });
}

void MappingRow::pickApp()
{
    Platform::FileRequest request;
    request.kind = Platform::FileRequest::Kind::openApplication;
    request.directory = MappingPathRules::applicationPickerDirectory(
        QDir::homePath(), [](const QString& path) { return QFileInfo(path).isDir(); });
    QPointer<MappingRow> card(this);
    m_view.services().files.present(request, this, [card](std::optional<QString> path) {
        if (!card || !path || path->isEmpty())
            return;
        card->edit([&path](ButtonMapping& m) { m.appPath = *path; });
    });
}

void MappingRow::pickFolder()
{
    Platform::FileRequest request;
    request.kind = Platform::FileRequest::Kind::chooseFolder;
    request.directory = QDir::homePath();
    QPointer<MappingRow> card(this);
    m_view.services().files.present(request, this, [card](std::optional<QString> path) {
        if (!card || !path || path->isEmpty())
            return;
        card->edit([&path](ButtonMapping& m) { m.folderPath = *path; });
    });
}

// --- Wiring ------------------------------------------------------------------------------------

void MappingRow::connectControls()
{
    ProfileManager& profiles = m_view.services().profiles;
    connect(m_controls, &MappingCardControls::toggleExpandedClicked, this, [this] { setExpanded(!m_expanded); });
    connect(m_controls, &MappingCardControls::moveUpClicked, this, [this, &profiles] {
        profiles.moveMapping(m_mappingID, m_profileID, ProfileManager::MappingMoveDirection::up);
    });
    connect(m_controls, &MappingCardControls::moveDownClicked, this, [this, &profiles] {
        profiles.moveMapping(m_mappingID, m_profileID, ProfileManager::MappingMoveDirection::down);
    });
    connect(m_controls, &MappingCardControls::addFunctionClicked, this, &MappingRow::addFunction);
    // The store leaves -99 to 1 alone; the card offers the button from -99 to -1 all the same.
    connect(m_controls, &MappingCardControls::removeClicked, this,
            [this, &profiles] { profiles.removeExtraButtonMapping(m_mappingID, m_profileID); });
}

void MappingRow::connectExpanded()
{
    for (int i = 0; i < 4; ++i) {
        const FunctionSlot slot = kSlots[i];
        MappingSlotRow* row = m_slotRows[i];
        connect(row, &MappingSlotRow::triggerPicked, this,
                [this, slot](int which, ButtonModifierTrigger trigger) { pickTrigger(slot, which, trigger); });
        connect(row, &MappingSlotRow::actionPicked, this, [this, slot](ButtonAction action) { pickAction(slot, action); });
        connect(row, &MappingSlotRow::trashClicked, this, [this, slot] {
            if (slot == FunctionSlot::primary)
                clearMainAction();
            else
                removeFunction(slot);
        });
        ShortcutDetailsLine* line = m_shortcutLines[i];
        connect(line, &ShortcutDetailsLine::shortcutRecorded, this,
                [this, slot](const CustomShortcut& shortcut) { recordShortcut(slot, shortcut); });
        connect(line, &ShortcutDetailsLine::nameEdited, this, [this, slot](const QString& name) { editShortcutName(slot, name); });
    }
    connect(m_options, &ExtraActionOptions::pickAppClicked, this, &MappingRow::pickApp);
    connect(m_options, &ExtraActionOptions::pickFolderClicked, this, &MappingRow::pickFolder);
}

void MappingRow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    // The second slot never keeps the main action; a stored profile may still carry it.
    edit([](ButtonMapping& m) { repairOnAppear(m); });
}
