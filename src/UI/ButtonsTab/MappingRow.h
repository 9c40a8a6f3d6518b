#pragma once

#include "Core/Model/ButtonMapping.h"
#include "Core/Model/FunctionSlot.h"
#include "UI/ButtonsTab/MappingSlotRules.h"

#include <QUuid>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>

class ElidedLabel;
class ExtraActionOptions;
class MappingCardControls;
class MappingSlotRow;
class QLabel;
class SettingsView;
class ShortcutDetailsLine;

namespace UI {
class GlassGroupBox;
class RecorderGroup;
class SymbolLabel;
} // namespace UI

// The card of one mapping of the active profile, keyed by (profile id, mapping id): it reads
// its mapping from the store by id at each use and writes it back by id, so a card never
// edits another mapping after a move or a removal, and a write for a mapping that is gone
// does nothing. It keeps no copy of the mapping, only what its rows last showed.
//
// Collapsed it shows its title and a one-line summary; expanded, its four slot rows, the
// shortcut lines of the slots that post a custom shortcut, and the application and folder
// options. Every user action is applied to a copy of the mapping, the handlers of the shown
// rows run on it until nothing changes, and the result is written once through the binding
// and once handed to the store's `updateMapping`. The card never rebuilds itself for a change:
// it updates its widgets in place, so a field being typed into keeps its focus and cursor.
class MappingRow : public QWidget {
    Q_OBJECT
public:
    MappingRow(SettingsView& view, const QUuid& profileID, const QUuid& mappingID, QWidget* parent = nullptr);
    ~MappingRow() override;

    QUuid profileID() const { return m_profileID; }
    QUuid mappingID() const { return m_mappingID; }

    // Lit while the input engine's last event is this mapping's button.
    bool isActive() const { return m_active; }
    void setActive(bool active);

    // The store published a change: show the mapping as it is now, in place. Rows that are
    // shown run their handlers for what changed under them; a collapsed card runs nothing.
    void refresh();

    bool isExpanded() const { return m_expanded; }
    void setExpanded(bool expanded);

    // The card's own language rule: English only when `general_language` is exactly "English".
    bool isEnglish() const;
    QString text(const QString& english, const QString& spanish) const;
    // The card's own theme rule, for its colours.
    bool useLightGlass() const;

    // The mapping as stored now; none once it is gone.
    std::optional<ButtonMapping> mapping() const;
    // The card's recorders share it: the id of the one that records now.
    const UI::RecorderGroup& recorderGroup() const { return *m_recorders; }
    std::optional<QString> activeShortcutRecorderID() const;

    // The user's actions, as the card's controls perform them.
    void pickTrigger(FunctionSlot slot, int which, ButtonModifierTrigger trigger);
    void pickAction(FunctionSlot slot, ButtonAction action);
    void clearMainAction();
    void removeFunction(FunctionSlot slot);
    void recordShortcut(FunctionSlot slot, const CustomShortcut& shortcut);
    void editShortcutName(FunctionSlot slot, const QString& name);
    void addFunction();
    void pickApp();
    void pickFolder();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    enum class EditKind { plain, removal };
    using Steps = std::function<void(ButtonMapping&)>;

    // MappingRow.cpp: the card's widgets and how they show the mapping.
    void buildCollapsed();
    void buildExpanded();
    void show(const ButtonMapping& mapping, bool force = false);
    void showStored(bool force = false);
    void placeOverlays();
    struct Position {
        bool canMoveUp = false;
        bool canMoveDown = false;
    };
    Position position() const;

    // MappingRowEdits.cpp: the binding and the edits.
    const ButtonMapping* stored() const;
    void edit(const Steps& steps, EditKind kind = EditKind::plain);
    void write(const ButtonMapping& mapping);
    void runHandlersForChangesMadeElsewhere(const ButtonMapping& mapping);
    void connectControls();
    void connectExpanded();

    SettingsView& m_view;
    QUuid m_profileID;
    QUuid m_mappingID;
    bool m_active = false;
    bool m_expanded = false;
    // Set while the card's own write is under way: the store's changes then come from it.
    bool m_writing = false;
    MappingSlotRules::ShownRows m_shownRows{};

    // What the widgets show now, so a change that alters nothing costs nothing.
    std::optional<ButtonMapping> m_shownMapping;
    bool m_shownEnglish = true;
    bool m_shownLight = true;
    Position m_shownPosition;

    UI::RecorderGroup* m_recorders = nullptr;
    UI::GlassGroupBox* m_box = nullptr;
    QWidget* m_body = nullptr;
    UI::SymbolLabel* m_icon = nullptr;
    QLabel* m_title = nullptr;
    QWidget* m_headerSpacer = nullptr;
    ElidedLabel* m_summary = nullptr;
    QWidget* m_outline = nullptr;
    MappingCardControls* m_controls = nullptr;

    // Built on first expanding.
    QWidget* m_expandedBody = nullptr;
    std::array<MappingSlotRow*, 4> m_slotRows{};
    std::array<ShortcutDetailsLine*, 4> m_shortcutLines{};
    std::array<QWidget*, 3> m_dividers{};
    ExtraActionOptions* m_options = nullptr;

    bool m_pressed = false;
};
