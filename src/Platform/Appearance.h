#pragma once

#include <QObject>
#include <QPalette>

#include <memory>

namespace Platform {

enum class ColorScheme { light, dark };

// What the whole application looks like: the system's scheme, or always light or dark.
enum class ApplicationLook { system, light, dark };

// The system's colour scheme and the application-wide look. The look is applied as a Fusion
// style with a light or dark palette for every window of the application; under `system` the
// palette follows the system's scheme as it changes.
//
// The desktop half asks the desktop portal (org.freedesktop.appearance color-scheme) and
// follows its SettingChanged signal; where no portal answers it takes the scheme of the palette
// the application started with, never the live palette, which this class itself sets. The
// simulated half reports the scheme a test sets (SimulatedPlatform.h), light at first.
//
// One per program, owned by the composition root and lent to the windows. Main thread.
class Appearance : public QObject {
    Q_OBJECT
public:
    explicit Appearance(QObject* parent = nullptr);
    ~Appearance() override;

    ColorScheme systemScheme() const { return m_systemScheme; }

    ApplicationLook applicationLook() const { return m_look; }
    // Applies the look to the whole application at once; applying the same look again
    // re-applies its palette.
    void setApplicationLook(ApplicationLook look);
    // The scheme the application is drawn in: the look's, or the system's under `system`.
    ColorScheme effectiveScheme() const;

    // The palettes the looks apply.
    static QPalette lightPalette();
    static QPalette darkPalette();
    // What check boxes are drawn with under each scheme. Fusion fills a box's square with the
    // base colour and outlines it a shade darker than the window: on the dark palette that
    // leaves an unticked box a dark square without an edge, so there the square is lightened.
    static QPalette checkBoxPalette(ColorScheme scheme);
    // Light when the palette's window is lighter than its text.
    static ColorScheme schemeOf(const QPalette& palette);

Q_SIGNALS:
    void systemSchemeChanged(Platform::ColorScheme scheme);
    // Whenever the look or, under `system`, the system's scheme changes what is drawn.
    void effectiveSchemeChanged(Platform::ColorScheme scheme);

private:
    // Each half watches the system's scheme its own way (its constructor and destructor
    // start and end the watch) and reports changes here.
    struct Watch;
    void noteSystemScheme(ColorScheme scheme);
    void applyPalette();

    ColorScheme m_systemScheme = ColorScheme::light;
    ApplicationLook m_look = ApplicationLook::system;
    // The palette the application had before any look was applied.
    QPalette m_startupPalette;
    std::unique_ptr<Watch> m_watch;
};

} // namespace Platform
