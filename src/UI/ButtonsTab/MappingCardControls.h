#pragma once

#include <QWidget>

class QHBoxLayout;
class QLabel;
class QToolButton;

namespace UI {
class SymbolLabel;
}

// The controls in a mapping card's top-right corner: expand or collapse, move up and down,
// the add-function chip, and the remove button or, on the two native buttons, "Locked".
class MappingCardControls : public QWidget {
    Q_OBJECT
public:
    explicit MappingCardControls(QWidget* parent = nullptr);

    struct Shown {
        bool expanded = false;
        bool locked = false;
        bool canMoveUp = false;
        bool canMoveDown = false;
        bool canAddFunction = false;
        bool english = true;
        bool light = true;

        bool operator==(const Shown& other) const = default;
    };
    void sync(const Shown& shown);

Q_SIGNALS:
    void toggleExpandedClicked();
    void moveUpClicked();
    void moveDownClicked();
    void addFunctionClicked();
    void removeClicked();

private:
    Shown m_shown;
    bool m_synced = false;
    QToolButton* m_expand = nullptr;
    QWidget* m_moves = nullptr;
    QToolButton* m_moveUp = nullptr;
    QToolButton* m_moveDown = nullptr;
    QToolButton* m_addChip = nullptr;
    QToolButton* m_remove = nullptr;
    QWidget* m_locked = nullptr;
    UI::SymbolLabel* m_lockSymbol = nullptr;
    QLabel* m_lockText = nullptr;
};
