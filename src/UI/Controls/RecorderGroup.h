#pragma once

#include <QObject>
#include <QString>

#include <optional>

// The recorders that belong together (one mapping card, the Smart Button tab) share one of
// these: the id of the member that records now, none while none does. A member records only
// while the group holds its id, so one member of a group records at a time; recorders of
// different groups are independent.
namespace UI {

class RecorderGroup : public QObject {
    Q_OBJECT
public:
    explicit RecorderGroup(QObject* parent = nullptr) : QObject(parent) {}

    const std::optional<QString>& activeRecorderId() const { return m_active; }
    void setActiveRecorderId(const std::optional<QString>& id)
    {
        if (id == m_active)
            return;
        m_active = id;
        Q_EMIT activeRecorderIdChanged();
    }

Q_SIGNALS:
    void activeRecorderIdChanged();

private:
    std::optional<QString> m_active;
};

} // namespace UI
