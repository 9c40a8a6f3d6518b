#pragma once

#include "UI/SettingsView/TabPage.h"

#include <QString>
#include <QUrl>

#include <optional>

class SettingsView;
class SettingsViewState;

// The Share tab's page: the product's web address with a Share button and one that opens the
// page in the browser; without a valid address, the texts alone. English in both languages.
class ShareTab : public TabPage {
    Q_OBJECT
public:
    // `address` is the web page's, unless a test gives another.
    explicit ShareTab(SettingsView& view, const QString& address = SettingsVocabulary::websiteURLString.toString(),
                      QWidget* parent = nullptr);

    // The address as a web URL, when it parses as one.
    static std::optional<QUrl> websiteURL(const QString& address);
};

// The Share button. The desktop has no sharing service that could take an address (no
// system sharing picker exists here), so it always raises the view's sharing alert, which
// points to Open Website.
void presentSharePicker(SettingsViewState& state, const QUrl& url);
