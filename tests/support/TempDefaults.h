#pragma once

#include "Platform/UserDefaults.h"

#include <QTemporaryDir>

#include <memory>

// A user-defaults store in a fresh temporary folder, gone with the fixture.
class TempDefaults {
public:
    TempDefaults() : m_defaults(std::make_unique<UserDefaults>(filePath())) {}

    UserDefaults& defaults() { return *m_defaults; }
    QString directory() const { return m_dir.path(); }
    QString filePath() const { return m_dir.path() + QStringLiteral("/quillmarsh/defaults.json"); }

    // Re-reads the file as a fresh start of the program would.
    UserDefaults& reopen()
    {
        m_defaults = std::make_unique<UserDefaults>(filePath());
        return *m_defaults;
    }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<UserDefaults> m_defaults;
};
