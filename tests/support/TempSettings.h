#pragma once

#include "Core/Settings/Settings.h"

#include "support/TempDefaults.h"

#include <memory>

// Settings over a user-defaults store in a fresh temporary folder, gone with the fixture.
class TempSettings {
public:
    TempSettings() : m_settings(std::make_unique<Settings>(m_temp.defaults())) {}

    Settings& settings() { return *m_settings; }
    UserDefaults& defaults() { return m_temp.defaults(); }

    // Stores any value, of any kind, under a row's name, as another writer of the file might.
    void store(SettingKey key, const DefaultsValue& value) { defaults().set(SettingsTable::storedName(key), value); }
    bool contains(SettingKey key) { return defaults().contains(SettingsTable::storedName(key)); }

    // Re-reads the file as a fresh start of the program would, with new settings over it.
    Settings& reopen()
    {
        m_settings.reset();
        m_settings = std::make_unique<Settings>(m_temp.reopen());
        return *m_settings;
    }

private:
    TempDefaults m_temp;
    std::unique_ptr<Settings> m_settings;
};
