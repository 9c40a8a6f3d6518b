#pragma once

#include "UI/SettingsView/TabPage.h"

#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

class QLabel;
class SettingsView;

namespace UI {
class GlassGroupBox;
}

// The Privacy & Legal tab's page: four notices and a contact box whose link starts a mail to
// the support address. Every text is English whatever the window's language; the page reads
// no setting and writes nothing.
class PrivacyLegalTab : public TabPage {
    Q_OBJECT
public:
    explicit PrivacyLegalTab(SettingsView& view, QWidget* parent = nullptr);

    // The notices in display order, each text its lines joined by line breaks.
    struct Notice {
        QString title;
        QString text;
    };
    static const QList<Notice>& notices();

    // "mailto:" and the address, when that forms a URL.
    static std::optional<QUrl> mailURL(const QString& address);

private:
    UI::GlassGroupBox* legalSection(SettingsView& view, const QString& title, const QString& text);
    UI::GlassGroupBox* contactSection(SettingsView& view);
    void restyleLink(bool light);

    QLabel* m_link = nullptr;
    std::optional<QUrl> m_mailURL;
};
