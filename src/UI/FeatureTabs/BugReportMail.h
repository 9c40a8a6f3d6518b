#pragma once

#include <QStringView>
#include <QUrl>

#include <optional>

// The bug-report mail: a mailto: link to the support address with a fixed English subject and
// body, which the desktop's mail program opens as a new message.
namespace BugReportMail {

// `text` percent-encoded as a URL query allows it: letters, digits and the query's own
// punctuation stay, everything else (the blank included) becomes %XX per UTF-8 byte.
QString queryEncoded(QStringView text);

// "mailto:", the address as given, then the encoded subject and body.
QString link(QStringView address);

// The link as a URL; none when it does not parse as one (an address a URL cannot hold).
std::optional<QUrl> url(QStringView address);

// Opens the link to the window's support address; a link that does not parse does nothing,
// and what the desktop makes of the request is not looked at.
void send();

} // namespace BugReportMail
