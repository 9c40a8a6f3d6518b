#pragma once

#include "UI/Controls/GlassGroupBox.h"

#include <QList>
#include <QUuid>

#include <vector>

class ActivityPill;
class QPushButton;
class SettingsView;

// The "Button Activity" box: a pill per button and scroll mapping of the active profile, lit
// while the input engine's last event is that mapping's, then "Add Scroll" and "Add Btn".
//
// Pills are keyed by mapping id and follow the store in place (reused, reordered, made,
// dropped). An input event only restyles the pills whose lit state flips: one pass over
// numbers kept here, no store read, no allocation. Pills that do not fit the row are left
// out at its end; the row neither wraps nor scrolls.
class ButtonActivityBar : public UI::GlassGroupBox {
    Q_OBJECT
public:
    explicit ButtonActivityBar(SettingsView& view, QWidget* parent = nullptr);
    ~ButtonActivityBar() override;

    // In the profile's order, shown or not.
    QList<ActivityPill*> pills() const;

private:
    class PillStrip;
    struct Pill {
        QUuid mappingID;
        qint64 buttonNumber;
        ActivityPill* widget;
    };

    void followStore();
    void followLastEvent();
    void showTexts();
    void restyle(bool light);
    void addScroll();
    void addButton();

    SettingsView& m_view;
    PillStrip* m_strip;
    QPushButton* m_addScroll;
    QPushButton* m_addButton;
    std::vector<Pill> m_pills;
};
