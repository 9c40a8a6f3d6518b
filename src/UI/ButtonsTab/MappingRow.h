#pragma once

#include <QUuid>
#include <QWidget>

class SettingsView;

// The card of one mapping of the active profile, keyed by (profile id, mapping id): it reads
// its mapping from the store by id at each use and writes it back by id, so a card never
// edits another mapping after a move or a removal. Not built yet: the mapping's label.
class MappingRow : public QWidget {
    Q_OBJECT
public:
    MappingRow(SettingsView& view, const QUuid& profileID, const QUuid& mappingID, QWidget* parent = nullptr);

    QUuid profileID() const { return m_profileID; }
    QUuid mappingID() const { return m_mappingID; }

    // Lit while the input engine's last event is this mapping's button.
    bool isActive() const { return m_active; }
    void setActive(bool active);

    // The store published a change: show the mapping as it is now, in place.
    void refresh();

private:
    SettingsView& m_view;
    QUuid m_profileID;
    QUuid m_mappingID;
    bool m_active = false;
    class QLabel* m_label;
};
