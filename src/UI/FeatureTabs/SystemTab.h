#pragma once

#include "UI/SettingsView/TabPage.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <optional>

class GlowingDot;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class ReadoutLine;
class SettingsView;
class SettingsViewState;

namespace UI {
class GlassGroupBox;
class SymbolLabel;
} // namespace UI

// The System tab: theme and language, the event tap's state with Start and Stop (and why a
// Start did nothing), the login
// item, the Accessibility and Automation permissions (and, where the modifier keys cannot be
// read, that the functions they select need the keyboard rule), the two privacy switches, debug mode
// with the last observed event, the bug-report mail and a note on the tap's limits; nine
// boxes, top to bottom.
//
// It keeps nothing of its own: every control shows a stored setting or a service's published
// state and follows it in place, under a signal blocker, so a change made in the other window
// (or by an import) shows here and is never written back. Only the user's own clicks and
// choices act. Every text follows the window's language as soon as it changes.
class SystemTab : public TabPage {
    Q_OBJECT
public:
    explicit SystemTab(SettingsView& view, QWidget* parent = nullptr);

    // The note's body, as shown: a paragraph, an empty line and four bullet lines.
    static QString technicalNoteBody(bool isEnglish);

private:
    // SystemTabBoxes.cpp: one builder per box, in their order on the page.
    QWidget* buildGeneral();
    QWidget* buildStatus();
    QWidget* buildStartup();
    QWidget* buildAccessibility();
    QWidget* buildAutomation();
    QWidget* buildPrivacy();
    QWidget* buildDebug();
    QWidget* buildReportBug();
    QWidget* buildTechnicalNote();
    // A box with its symbol, spanning the column, following the window's glass; its content
    // goes into the returned widget's layout, 4 points in.
    UI::GlassGroupBox* makeBox(const char* name, const QString& english, const QString& spanish, const char* symbol,
                               QWidget*& content);
    QLabel* makeLabel(const char* name, bool caption);
    // A text that is chosen again whenever the language flips.
    void bilingual(QWidget* widget, const QString& english, const QString& spanish);

    void retranslate();
    void restyle();
    void syncTheme();
    void syncLanguage();
    void syncStatus();
    void syncLaunchAtLogin();
    void syncAccessibility();
    void syncPrivacy();
    void syncDebugMode();
    void syncLastEvent();

    struct BilingualText {
        QPointer<QWidget> widget;
        QString english;
        QString spanish;
    };

    struct ButtonLook {
        bool running;
        bool light;
        bool operator==(const ButtonLook&) const = default;
    };

    SettingsView& m_view;
    SettingsViewState& m_state;
    QList<BilingualText> m_texts;
    // Captions in the secondary colour.
    QList<QLabel*> m_secondary;

    QComboBox* m_themePicker = nullptr;
    QComboBox* m_languagePicker = nullptr;
    GlowingDot* m_statusDot = nullptr;
    QLabel* m_statusTitle = nullptr;
    QLabel* m_statusSubtitle = nullptr;
    QPushButton* m_statusButton = nullptr;
    QWidget* m_startRefusedRow = nullptr;
    UI::SymbolLabel* m_startRefusedSymbol = nullptr;
    QLabel* m_startRefusedText = nullptr;
    std::optional<ButtonLook> m_statusButtonLook;
    QCheckBox* m_launchAtLogin = nullptr;
    UI::SymbolLabel* m_accessibilitySymbol = nullptr;
    QLabel* m_accessibilityStatus = nullptr;
    QWidget* m_modifierKeysRow = nullptr;
    UI::SymbolLabel* m_modifierKeysSymbol = nullptr;
    QCheckBox* m_storeLocalOnly = nullptr;
    QCheckBox* m_shareUsageData = nullptr;
    QCheckBox* m_debugMode = nullptr;
    // Follows every button and scroll event: a readout, so no event lays the page out again.
    ReadoutLine* m_lastEvent = nullptr;
    QPushButton* m_reportBug = nullptr;
    QLabel* m_technicalNoteBody = nullptr;
};
