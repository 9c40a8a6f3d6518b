#include "Utilities/PrintableText.h"

#include <gtest/gtest.h>

// A name from outside goes into the log as one line that drives no terminal: every control
// character is written out, everything else stays as it was.
TEST(PrintableText, ControlCharactersAreWrittenOutAndNothingElseIsTouched)
{
    struct Case {
        QString text;
        QString printable;
    };
    const Case cases[] = {
        {QStringLiteral("Trackball Pro"), QStringLiteral("Trackball Pro")},
        {QStringLiteral("Ratón ✓ 🖱"), QStringLiteral("Ratón ✓ 🖱")},
        {QStringLiteral("evil\n[12:00:00.000] ❌ ERROR forged"), QStringLiteral("evil\\x0a[12:00:00.000] ❌ ERROR forged")},
        {QStringLiteral("\x1b[2J\x1b[31mred"), QStringLiteral("\\x1b[2J\\x1b[31mred")},
        {QStringLiteral("tab\there\rback"), QStringLiteral("tab\\x09here\\x0dback")},
        {QString(QChar(0)) + QStringLiteral("nul"), QStringLiteral("\\x00nul")},
        {QStringLiteral("del\x7f"), QStringLiteral("del\\x7f")},
        {QStringLiteral("c1") + QChar(0x9b) + QStringLiteral("2J"), QStringLiteral("c1\\x9b2J")},
        {QString(), QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(printableText(c.text), c.printable) << c.printable.toStdString();
}
