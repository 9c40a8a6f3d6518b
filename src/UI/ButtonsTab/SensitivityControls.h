#pragma once

#include <QWidget>

#include <vector>

class EventMonitor;
class QCheckBox;
class QLabel;
class QSlider;
class SettingsView;

// The content of the "Sensitivity" box: the switches for horizontal scroll, swapped direction
// and the advanced pointer engine, then the sliders of vertical and horizontal scroll speed,
// pointer speed and acceleration (the horizontal one while horizontal scroll is on, the two
// pointer ones while the advanced engine is on).
//
// The controls show the engine's values and follow every change of them in place, under a
// signal blocker. Only a user's click or slider action calls the engine's setter, and never
// with persist: the footer's Save stores the values. A user's pointer-speed change schedules
// the revert of an unsaved speed; a change from anywhere else (an import, the revert itself,
// the other window) neither writes back nor schedules one.
class SensitivityControls : public QWidget {
    Q_OBJECT
public:
    explicit SensitivityControls(SettingsView& view, QWidget* parent = nullptr);
    ~SensitivityControls() override;

    // A row of the table of switches or of sliders.
    struct Toggle;
    struct Slider;

private:
    struct ToggleWidgets {
        const Toggle* row;
        QCheckBox* box;
    };
    struct SliderWidgets {
        const Slider* row;
        QWidget* block;
        QLabel* title;
        QLabel* value;
        QSlider* slider;
    };

    void makeToggle(const Toggle& row);
    void makeSlider(const Slider& row);
    void showValue(const SliderWidgets& widgets);
    void userMovedSlider(const SliderWidgets& widgets);
    void showBlocks();
    void showTexts();
    void restyle(bool light);

    SettingsView& m_view;
    EventMonitor& m_monitor;
    std::vector<ToggleWidgets> m_toggles;
    std::vector<SliderWidgets> m_sliders;
};
