#pragma once

#include <QCoreApplication>
#include <QKeyEvent>
#include <QObject>
#include <QString>

// A key event as the application hands it to one of its objects: through the application's
// event filters, where the local key monitors sit. A native scan code of 0 is an event without
// native state (offscreen, synthetic); X11 and Wayland give the evdev code plus 8.
struct KeyInput {
    QEvent::Type type = QEvent::KeyPress;
    int key = 0;
    Qt::KeyboardModifiers modifiers;
    QString text;
    quint32 nativeScanCode = 0;
    quint32 nativeModifiers = 0;

    // Whether the event was consumed before the receiver saw it: the filter then accepts it
    // and the receiver's own handling never runs.
    bool sendTo(QObject* receiver) const
    {
        QKeyEvent event(type, key, modifiers, nativeScanCode, 0, nativeModifiers, text);
        return QCoreApplication::sendEvent(receiver, &event);
    }
};

inline KeyInput keyPress(int key, Qt::KeyboardModifiers modifiers = {}, const QString& text = QString())
{
    return {QEvent::KeyPress, key, modifiers, text};
}

inline KeyInput keyRelease(int key, Qt::KeyboardModifiers modifiers = {})
{
    return {QEvent::KeyRelease, key, modifiers, QString()};
}
