#pragma once

#include <QDateTime>
#include <QString>

// One observed button or scroll event, for the activity bar and the debug log.
struct MouseEventInfo {
    // "leftMouseDown", "rightMouseDown", "otherMouseDown", "otherMouseUp" or "scrollWheel".
    QString type;
    // 0 left, 1 right, 2 and up the other buttons; -1 for scroll events.
    qint64 buttonNumber = 0;
    // Line deltas as received, before swap and scaling; 0 for buttons.
    qint32 scrollDeltaX = 0;
    qint32 scrollDeltaY = 0;
    // In UTC, which is cheap to read at pointer rate; shown in local time.
    QDateTime timestamp = QDateTime::currentDateTimeUtc();

    bool operator==(const MouseEventInfo& other) const = default;
};
