#pragma once

#include <QList>
#include <QPointer>
#include <QUuid>
#include <QWidget>

#include <vector>

class MappingRow;
class QScrollArea;
class QVBoxLayout;
class SettingsView;

// The active profile's mapping cards, in the profile's order, 8 points apart.
//
// Keyed by (profile id, mapping id) and diffed on every change of the store: a card is
// reused, moved, made or dropped, never rebuilt for an edit, so an expanded card stays open
// and keeps focus. Duplicated profiles share mapping ids, hence the profile id in the key; an
// id that occurs twice gets a card per occurrence.
//
// Lazy: each entry starts as an empty slot of a card's estimated height, and its card is built
// when the slot comes into the visible part of the window's scroll area. Without an active
// profile id there are no cards.
class MappingList : public QWidget {
    Q_OBJECT
public:
    explicit MappingList(SettingsView& view, QWidget* parent = nullptr);
    ~MappingList() override;

    // Entries in list order, built or not.
    int entryCount() const { return int(m_entries.size()); }
    // The cards built so far, in list order.
    QList<MappingRow*> cards() const;

    // A slot's height until its card is built.
    static constexpr int estimatedCardHeight = 64;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Entry {
        QUuid profileID;
        QUuid mappingID;
        qint64 buttonNumber;
        QWidget* slot;
        MappingRow* card;
        bool lit;
    };

    void followStore();
    void followLastEvent();
    void requestBuild();
    void buildVisibleCards();
    void build(Entry& entry);
    void watchScrollArea();

    SettingsView& m_view;
    QVBoxLayout* m_layout;
    std::vector<Entry> m_entries;
    QPointer<QScrollArea> m_scrollArea;
    bool m_buildRequested = false;
};
