#pragma once

#include "Core/Model/ButtonMapping.h"
#include "Core/Model/FunctionSlot.h"

#include <QList>
#include <QWidget>

class QComboBox;
class QLabel;
class QToolButton;

// One function slot's row of a mapping card: its title (red while another slot repeats its
// triggers), two trigger pickers, an action picker and a trash button that clears the main
// action or removes an extra slot. It keeps no values: `sync` shows the mapping, and it
// reports only what the user picks or clicks.
class MappingSlotRow : public QWidget {
    Q_OBJECT
public:
    explicit MappingSlotRow(FunctionSlot slot, QWidget* parent = nullptr);

    FunctionSlot slot() const { return m_slot; }

    // Shows the slot's values under signal blockers. The action list is rebuilt only when it
    // differs from the one shown; a value missing from a list shows no entry.
    void sync(const ButtonMapping& mapping, bool english, bool light);

    // The action list the picker offers now.
    const QList<ButtonAction>& listedActions() const { return m_listed; }

Q_SIGNALS:
    // `which` is 1 or 2.
    void triggerPicked(int which, ButtonModifierTrigger trigger);
    void actionPicked(ButtonAction action);
    void trashClicked();

private:
    void showTexts(bool english);

    FunctionSlot m_slot;
    QLabel* m_title = nullptr;
    QComboBox* m_trigger1 = nullptr;
    QComboBox* m_trigger2 = nullptr;
    QComboBox* m_action = nullptr;
    QToolButton* m_trash = nullptr;
    QList<ButtonAction> m_listed;
    bool m_listedEnglish = true;
    bool m_textsEnglish = false;
    bool m_textsShown = false;
    int m_light = -1;
};
