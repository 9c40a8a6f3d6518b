#include "Core/Settings/Language.h"

#include "Core/Settings/Settings.h"

namespace Language {

bool windowIsEnglish(const DefaultsValue& stored) { return stored.string() != spanish; }

bool windowIsEnglish(const Settings& settings) { return windowIsEnglish(settings.stored(SettingKey::generalLanguage)); }

bool cardIsEnglish(const DefaultsValue& stored) { return stored.isAbsent() || stored.string() == english; }

bool cardIsEnglish(const Settings& settings) { return cardIsEnglish(settings.stored(SettingKey::generalLanguage)); }

} // namespace Language
