#pragma once

#include "UI/SettingsView/SettingsView.h"
#include "UI/SettingsView/SettingsSidebar.h"

#include "support/SettingsViewServicesFixture.h"

#include <QCoreApplication>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

// Sizes and rectangles in failure messages.
inline void PrintTo(const QSize& size, std::ostream* out) { *out << size.width() << "x" << size.height(); }
inline void PrintTo(const QRect& rect, std::ostream* out)
{
    *out << rect.x() << "," << rect.y() << " " << rect.width() << "x" << rect.height();
}

// Settings views over shared services, as the two windows of the program have them.
class SettingsViewFixture : public ::testing::Test, protected SettingsViewServicesFixture {
protected:
    ~SettingsViewFixture() override
    {
        views.clear();
        turn();
    }

    SettingsView& makeView()
    {
        views.push_back(std::make_unique<SettingsView>(services()));
        return *views.back();
    }

    // Two turns: queued work, and what it queues in turn.
    static void turn()
    {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    template <typename T = QWidget>
    static T* find(const QWidget& root, const QString& name)
    {
        return root.findChild<T*>(name);
    }

    static QStringList sidebarRowNames(const SettingsView& view)
    {
        QStringList names;
        for (const SidebarRow* row : view.findChild<SettingsSidebar*>()->rows())
            names << row->objectName();
        return names;
    }

    std::vector<std::unique_ptr<SettingsView>> views;
};
