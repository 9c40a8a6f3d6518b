#pragma once

#include "Core/Model/SmartButtonConfiguration.h"

#include <QImage>
#include <QUuid>
#include <QWidget>

#include <optional>

class CustomIconCache;
class ElidedLabel;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class SettingsView;
class SmartButtonTab;

namespace UI {
class KeyRecorderView;
class RecorderGroup;
} // namespace UI

// The editable row of one launcher item, keyed by the item's id: its image, its name, the
// recorder of a shortcut item or the path of an application item, the kind, and the icon and
// remove buttons. It reads its item from the active profile by id at each use and writes it
// back by id, one write per change; when the id is gone the write does nothing. The page
// calls `refresh` with the item as it is now; the row updates in place, so a name being typed
// keeps its focus and cursor.
class SmartButtonAppRow : public QWidget {
    Q_OBJECT
public:
    SmartButtonAppRow(SmartButtonTab& tab, SettingsView& view, UI::RecorderGroup& recorders, CustomIconCache& icons,
                      const SmartButtonApp& item, QWidget* parent = nullptr);

    QUuid itemID() const { return m_item.id; }
    // The item as the page found it in the list.
    void refresh(const SmartButtonApp& item);
    void retranslate();
    void restyle(bool light);

    // The image shown at the start of the row.
    QImage iconImage() const;

private:
    // The bound item: the list's, else the row's own copy.
    SmartButtonApp current() const;
    void write(const SmartButtonApp& item);
    void showIcon();

    SmartButtonTab& m_tab;
    SettingsView& m_view;
    CustomIconCache& m_icons;
    SmartButtonApp m_item;
    bool m_light = true;
    // What the image shows now, so an unchanged row keeps it without asking the desktop again.
    struct ShownIcon {
        SmartButtonItemKind kind;
        QString path;
        qint64 customImage;
        bool light;
        bool operator==(const ShownIcon&) const = default;
    };
    std::optional<ShownIcon> m_shownIcon;
    QImage m_iconImage;

    QLabel* m_icon = nullptr;
    QLineEdit* m_name = nullptr;
    UI::KeyRecorderView* m_recorder = nullptr;
    ElidedLabel* m_path = nullptr;
    QComboBox* m_kind = nullptr;
    QPushButton* m_chooseIcon = nullptr;
    QPushButton* m_remove = nullptr;
};
