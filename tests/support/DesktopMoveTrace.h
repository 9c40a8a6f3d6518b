#pragma once

// What a desktop move posts, as MapperTesting::describe renders it.

#include <QString>
#include <QStringList>

namespace MapperTesting {

// The desktop move: the worker's own posts, and the two paced keystrokes it queues beside them.
inline const QStringList controlKeystroke = {
    QStringLiteral("hid 59↓ 0x240000"),          QStringLiteral("hid 62↓ 0x240000 +2.5ms"),
    QStringLiteral("hid 124↓ 0x240000 +2.5ms"),  QStringLiteral("hid 124↑ 0x240000 +9ms"),
    QStringLiteral("hid 62↑ 0x0 +2.5ms"),        QStringLiteral("hid 59↑ 0x0 +2.5ms"),
};
inline const QStringList controlOptionKeystroke = {
    QStringLiteral("hid 59↓ 0x2c0000"),         QStringLiteral("hid 62↓ 0x2c0000 +2.5ms"),
    QStringLiteral("hid 58↓ 0x2c0000 +2.5ms"),  QStringLiteral("hid 61↓ 0x2c0000 +2.5ms"),
    QStringLiteral("hid 124↓ 0x2c0000 +2.5ms"), QStringLiteral("hid 124↑ 0x2c0000 +9ms"),
    QStringLiteral("hid 61↑ 0x0 +2.5ms"),       QStringLiteral("hid 58↑ 0x0 +2.5ms"),
    QStringLiteral("hid 62↑ 0x0 +2.5ms"),       QStringLiteral("hid 59↑ 0x0 +2.5ms"),
};

inline QStringList desktopSwitchAt(const QString& location, const QString& firstPause)
{
    return {
        location + QStringLiteral(" 59↓ 0x40000") + firstPause,
        location + QStringLiteral(" 124↓ 0x240000 +4ms"),
        location + QStringLiteral(" 124↑ 0x240000 +12ms"),
        location + QStringLiteral(" 59↑ 0x0 +4ms"),
    };
}

inline QStringList workerPosts(bool withWalk)
{
    QStringList lines = {
        QStringLiteral("session 124↓ 0x240000"),
        QStringLiteral("session 124↑ 0x240000 +9ms"),
        QStringLiteral("session 124↓ 0x2c0000"),
        QStringLiteral("session 124↑ 0x2c0000 +9ms"),
    };
    lines += desktopSwitchAt(QStringLiteral("hid"), QString());
    lines += desktopSwitchAt(QStringLiteral("session"), QStringLiteral(" +6ms"));
    lines += desktopSwitchAt(QStringLiteral("annotated"), QStringLiteral(" +6ms"));
    if (withWalk) {
        lines += {
            // The switch's last 6 ms, then the 90 ms before the script.
            QStringLiteral("session 99↓ 0x0 +96ms"),
            QStringLiteral("session 99↑ 0x0 +9ms"),
            QStringLiteral("session 124↓ 0x200000 +110ms"),
            QStringLiteral("session 124↑ 0x200000 +9ms"),
            QStringLiteral("session 36↓ 0x0 +40ms"),
            QStringLiteral("session 36↑ 0x0 +9ms"),
        };
    }
    return lines;
}

} // namespace MapperTesting
