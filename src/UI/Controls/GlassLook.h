#pragma once

#include <QObject>

// Whether the window is drawn with its light or its dark glass colours. The frame owns one per
// window and sets it whenever the theme or the system's scheme flips; the group boxes and other
// controls of a page follow it, so a page built before a flip restyles with it.
namespace UI {

class GlassLook : public QObject {
    Q_OBJECT
public:
    explicit GlassLook(bool light = true, QObject* parent = nullptr) : QObject(parent), m_light(light) {}

    bool isLight() const { return m_light; }
    void setLight(bool light)
    {
        if (light == m_light)
            return;
        m_light = light;
        Q_EMIT lightChanged(light);
    }

Q_SIGNALS:
    void lightChanged(bool light);

private:
    bool m_light;
};

} // namespace UI
