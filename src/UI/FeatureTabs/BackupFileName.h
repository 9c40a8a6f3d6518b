#pragma once

#include <QString>

// The name a new backup file is proposed under.

// The profile name as a part of a file name: trimmed, "quillmarsh_profile" when nothing is left,
// then judged code point by code point: letters, marks and numbers of any script, "-", "_" and
// " " stay, every other code point becomes one "_", and the blanks become "_" as well. One
// emoji therefore gives one "_", whatever the number of UTF-16 units it takes.
QString safeFileName(const QString& profileName);

// "quillmarsh_export_" + the safe name + ".json".
QString suggestedExportName(const QString& profileName);
