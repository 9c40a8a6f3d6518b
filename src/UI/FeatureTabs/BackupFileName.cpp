#include "UI/FeatureTabs/BackupFileName.h"

#include <QChar>
#include <QList>

namespace {

bool keeps(char32_t codePoint)
{
    switch (QChar::category(codePoint)) {
    case QChar::Letter_Uppercase:
    case QChar::Letter_Lowercase:
    case QChar::Letter_Titlecase:
    case QChar::Letter_Modifier:
    case QChar::Letter_Other:
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
    case QChar::Number_DecimalDigit:
    case QChar::Number_Letter:
    case QChar::Number_Other:
        return true;
    default:
        return codePoint == U'-' || codePoint == U'_' || codePoint == U' ';
    }
}

} // namespace

QString safeFileName(const QString& profileName)
{
    const QString trimmed = profileName.trimmed();
    if (trimmed.isEmpty())
        return QStringLiteral("quillmarsh_profile");
    QString result;
    result.reserve(trimmed.size());
    // A lone surrogate comes out of toUcs4 as U+FFFD, a symbol, and so as one "_".
    for (const char32_t codePoint : trimmed.toUcs4()) {
        // The blanks that are kept become "_" all the same.
        if (!keeps(codePoint) || codePoint == U' ')
            result += QLatin1Char('_');
        else
            result += QString::fromUcs4(&codePoint, 1);
    }
    return result;
}

QString suggestedExportName(const QString& profileName)
{
    return QStringLiteral("quillmarsh_export_") + safeFileName(profileName) + QStringLiteral(".json");
}
