#pragma once

#include "Platform/UserDefaults.h"

#include <QStringView>

class Settings;

// The two readings of `general_language`. For the two values the language picker stores they
// agree; they differ on a missing value, which the window reads as its default "English", and
// on anything else, which only the window takes for English.
namespace Language {

// The picker's stored values; "Español" is seven letters with a precomposed ñ.
inline constexpr QStringView english = u"English";
inline constexpr QStringView spanish = u"Español";

// The settings window: English unless the stored value is exactly "Español".
bool windowIsEnglish(const DefaultsValue& stored);
bool windowIsEnglish(const Settings& settings);

// The mapping cards and the background notifiers: English only when the stored value is
// exactly "English" or missing.
bool cardIsEnglish(const DefaultsValue& stored);
bool cardIsEnglish(const Settings& settings);

} // namespace Language
