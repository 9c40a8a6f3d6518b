#pragma once

#include <QObject>
#include <QUrl>

#include <optional>

// Checks the two permissions the program needs: Accessibility, without which no event tap
// can be made, and Automation of System Events, which the desktop-move fallback needs.
// Only Accessibility is published, with whether the modifier keys can be read; the Automation
// probe just logs what it found. Main thread.
class PermissionsManager : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool accessibilityGranted READ accessibilityGranted NOTIFY accessibilityGrantedChanged)
public:
    // Reads the trust once, as the first refresh.
    explicit PermissionsManager(QObject* parent = nullptr);

    static QUrl accessibilityPrefsURL();
    static QUrl automationPrefsURL();

    bool accessibilityGranted() const { return m_accessibilityGranted; }
    // Whether the modifier keys held can be known, so a function they select can fire; read at
    // each refresh, whose signal announces it with the trust.
    bool modifierKeysReadable() const { return m_modifierKeysReadable; }

    // Re-reads the trust. Observers hear every refresh, also when nothing changed; the log
    // gets the first reading and each change, a denial with the system's reason for it.
    void refresh();
    // Asks the system to show its Accessibility prompt and stores the answer it gives at once.
    void requestIfNeeded();
    // Runs a read-only script against System Events; running it is what makes the system ask
    // for consent. Blocks until the script has answered.
    void requestAutomationPermissionIfNeeded();
    void openAccessibilitySettings();
    void openAutomationSettings();

Q_SIGNALS:
    void accessibilityGrantedChanged(bool granted);

private:
    void setAccessibilityGranted(bool granted);

    bool m_accessibilityGranted = false;
    bool m_modifierKeysReadable = true;
    // The trust last written to the log, so the log shows the first reading and each change.
    std::optional<bool> m_lastLoggedAccessibilityGranted;
};
