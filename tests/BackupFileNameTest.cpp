#include "UI/FeatureTabs/BackupFileName.h"

#include <gtest/gtest.h>

namespace {

TEST(BackupFileName, TheProfileNameIsJudgedCodePointByCodePoint)
{
    struct Row {
        const char* why;
        QString name;
        QString expected;
    };
    const Row rows[] = {
        {"separators and blanks", QStringLiteral("Mi perfil: Trabajo/Casa"), QStringLiteral("Mi_perfil__Trabajo_Casa")},
        {"trimmed first", QStringLiteral("  Work\t\n"), QStringLiteral("Work")},
        {"empty", QString(), QStringLiteral("quillmarsh_profile")},
        {"blanks only", QStringLiteral(" \t\n "), QStringLiteral("quillmarsh_profile")},
        {"letters of any script", QStringLiteral("Ñandú Ωμέγα 東京 مرحبا"), QStringLiteral("Ñandú_Ωμέγα_東京_مرحبا")},
        {"numbers of any script", QStringLiteral("v2 ٣ Ⅻ ½"), QStringLiteral("v2_٣_Ⅻ_½")},
        {"dash and underscore stay", QStringLiteral("a-b_c"), QStringLiteral("a-b_c")},
        // Outside the BMP: two UTF-16 units, one code point, one "_".
        {"one emoji", QStringLiteral("Juegos 🎮"), QStringLiteral("Juegos__")},
        {"emoji alone", QStringLiteral("🎮"), QStringLiteral("_")},
        {"a letter outside the BMP stays", QStringLiteral("𝐀bc"), QStringLiteral("𝐀bc")},
        // A combining accent is a mark: it stays with its letter.
        {"decomposed accent", QStringLiteral("Cafe\u0301"), QStringLiteral("Cafe\u0301")},
        {"enclosing mark", QStringLiteral("1\u20DD"), QStringLiteral("1\u20DD")},
        // A character of several code points is judged code point by code point.
        {"emoji with a skin tone", QStringLiteral("👍🏽"), QStringLiteral("__")},
        {"joined emoji", QStringLiteral("👨‍👩"), QStringLiteral("___")},
        // The variation selector is a mark, so it stays after the "_" of its heart.
        {"emoji with a variation selector", QStringLiteral("❤️"), QStringLiteral("_️")},
        {"flag of two indicators", QStringLiteral("🇪🇸"), QStringLiteral("__")},
        {"dots and stars", QStringLiteral("a.b*c?"), QStringLiteral("a_b_c_")},
        {"no-break space inside", QStringLiteral("a\u00A0b"), QStringLiteral("a_b")},
        {"lone surrogate", QString(QChar(0xD83C)) + QStringLiteral("x"), QStringLiteral("_x")},
    };
    for (const Row& row : rows)
        EXPECT_EQ(safeFileName(row.name).toStdString(), row.expected.toStdString()) << row.why;
}

TEST(BackupFileName, TheProposedNameWrapsTheSafeName)
{
    EXPECT_EQ(suggestedExportName(QStringLiteral("Mi perfil: Trabajo/Casa")),
              QStringLiteral("quillmarsh_export_Mi_perfil__Trabajo_Casa.json"));
    EXPECT_EQ(suggestedExportName(QStringLiteral("  Work  ")), QStringLiteral("quillmarsh_export_Work.json"));
    EXPECT_EQ(suggestedExportName(QStringLiteral("   ")), QStringLiteral("quillmarsh_export_quillmarsh_profile.json"));
}

} // namespace
