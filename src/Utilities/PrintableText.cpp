#include "Utilities/PrintableText.h"

#include <algorithm>

QString printableText(const QString& text)
{
    const auto isControl = [](QChar c) { return c.unicode() < 0x20 || (c.unicode() >= 0x7f && c.unicode() <= 0x9f); };
    if (std::none_of(text.begin(), text.end(), isControl))
        return text;
    QString printable;
    printable.reserve(text.size() + 8);
    for (const QChar c : text) {
        if (isControl(c))
            printable += QString::asprintf("\\x%02x", c.unicode());
        else
            printable += c;
    }
    return printable;
}
