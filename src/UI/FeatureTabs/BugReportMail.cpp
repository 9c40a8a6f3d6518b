#include "UI/FeatureTabs/BugReportMail.h"

#include "Platform/Workspace.h"
#include "UI/SettingsView/SettingsVocabulary.h"

namespace BugReportMail {

namespace {

// Both the same whatever the window's language: the mail goes to people who read English.
constexpr QStringView kSubject = u"Quillmarsh Bug Report";
constexpr QStringView kBody = u"Describe the issue, expected behavior, and steps to reproduce.";

} // namespace

QString queryEncoded(QStringView text)
{
    // Beyond the unreserved characters, which are never encoded: the sub-delimiters and the
    // characters a query may hold as they are.
    static const QByteArray queryCharacters = QByteArrayLiteral("!$&'()*+,;=:@/?");
    return QString::fromLatin1(QUrl::toPercentEncoding(text.toString(), queryCharacters));
}

QString link(QStringView address)
{
    return QStringLiteral("mailto:") + address.toString() + QStringLiteral("?subject=") + queryEncoded(kSubject)
        + QStringLiteral("&body=") + queryEncoded(kBody);
}

std::optional<QUrl> url(QStringView address)
{
    const QUrl result(link(address), QUrl::StrictMode);
    if (!result.isValid())
        return std::nullopt;
    return result;
}

void send()
{
    if (const std::optional<QUrl> mail = url(SettingsVocabulary::supportEmail))
        Platform::Workspace::openURL(*mail);
}

} // namespace BugReportMail
