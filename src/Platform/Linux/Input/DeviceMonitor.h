#pragma once

#include <QObject>
#include <QString>

#include <map>
#include <memory>
#include <vector>

class QFileSystemWatcher;
class QSocketNotifier;
struct udev;
struct udev_monitor;

namespace Platform::Input {

enum class NodeKind { pointing, keyboard, other, denied, unreadable };

// The input event nodes udev knows of now.
std::vector<QString> listEventNodes(udev* context);

// What the node at `devnode` is, by opening it once: a pointing device (never one of ours), a
// keyboard, something else, or a node this user may not or cannot open.
NodeKind classifyNode(const QString& devnode);

// The system's input event nodes, each with what it is, as udev announces them: enumerated at
// start, then followed through hot-plug and udev's own changes, and through a watch on the
// nodes' permissions, so a node that becomes readable (the rule installed, the seat's user
// switched) is known at once. A node is opened only to learn what it is, when it appears or when
// it may have become readable; nothing is polled. Main thread.
class DeviceMonitor : public QObject {
    Q_OBJECT
public:
    DeviceMonitor();
    ~DeviceMonitor() override;

    // Every node there is now, each reported through nodeChanged; then hot-plug.
    void start();

    NodeKind kindOf(const QString& devnode) const;
    std::vector<QString> nodes(NodeKind kind) const;
    bool any(NodeKind kind) const;

Q_SIGNALS:
    // A node appeared, or what it is changed (it became readable, say).
    void nodeChanged(const QString& devnode, Platform::Input::NodeKind kind);
    void nodeRemoved(const QString& devnode);

private:
    void monitorReadable();
    void learn(const QString& devnode, bool added);
    void forget(const QString& devnode);
    void permissionsMayHaveChanged();

    udev* m_udev = nullptr;
    udev_monitor* m_monitor = nullptr;
    std::unique_ptr<QSocketNotifier> m_monitorNotifier;
    std::unique_ptr<QFileSystemWatcher> m_permissions;
    std::map<QString, NodeKind> m_nodes;
};

} // namespace Platform::Input
