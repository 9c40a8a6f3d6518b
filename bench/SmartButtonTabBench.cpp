// The Smart Button tab is built each time it is selected, and every keystroke in a name field
// stores the profile and brings all its rows up to date: both must stay well inside a frame.
#include "Core/Background/KeepAwakeManager.h"
#include "Core/Background/LaunchAtLoginManager.h"
#include "Core/EventTap/EventMonitor.h"
#include "Core/EventTap/PermissionsManager.h"
#include "Core/Profiles/ProfileManager.h"
#include "Core/Settings/Settings.h"
#include "Core/SmartButton/SmartButtonItemEdits.h"
#include "Platform/AlertPresenter.h"
#include "Platform/Appearance.h"
#include "Platform/Clock.h"
#include "Platform/FilePresenter.h"
#include "Platform/KeyEventMonitors.h"
#include "Platform/LoginItem.h"
#include "Platform/Notifications.h"
#include "Platform/UserDefaults.h"
#include "UI/FeatureTabs/SmartButtonAppRow.h"
#include "UI/FeatureTabs/SmartButtonTab.h"
#include "UI/FeatureTabs/SystemStatusReaders.h"
#include "UI/SettingsView/SettingsView.h"

#include "support/AllocationCounter.h"
#include "support/ViewServices.h"

#include <QCoreApplication>
#include <QImage>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QKeyEvent>

#include <benchmark/benchmark.h>

namespace {

// The services of the program over a temporary folder, with eight items: five applications,
// three of them with icon files of their own, and three shortcuts.
struct Services : ViewServices {
    explicit Services(int itemCount = 8)
    {
        QList<SmartButtonApp> apps;
        for (int i = 0; i < 5; ++i) {
            apps << SmartButtonItemEdits::applicationItem(QString::asprintf("/usr/share/applications/app%d.desktop", i));
            if (i < 3) {
                QImage icon(128, 128, QImage::Format_ARGB32);
                icon.fill(QColor(40 * i, 120, 200));
                apps.back().iconPath = folder.filePath(QString::asprintf("icon%d.png", i));
                icon.save(apps.back().iconPath);
            }
        }
        for (int i = 0; i < 3; ++i)
            apps << SmartButtonItemEdits::shortcutItem();
        TrackballProfile profile = profiles.activeProfile();
        profile.smartButton.apps = apps.mid(0, itemCount);
        profiles.replaceProfile(profile);
    }
};

// Selecting the tab builds its page with its rows; then it is painted. The empty list shows
// what the rows themselves cost.
void BM_BuildSmartButtonTab(benchmark::State& state)
{
    Services services(static_cast<int>(state.range(0)));
    SettingsView view(services.lent());
    view.show();
    QCoreApplication::processEvents();
    const std::uint64_t allocationsBefore = AllocationCounter::count();
    for (auto _ : state) {
        view.state().setSelectedTab(SettingsView::Tab::smartButton);
        QCoreApplication::processEvents();
        view.repaint();
        state.PauseTiming();
        view.state().setSelectedTab(SettingsView::Tab::settings);
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    QUILLMARSH_REPORT_ALLOCATIONS(state, allocationsBefore);
}
BENCHMARK(BM_BuildSmartButtonTab)->ArgName("items")->Arg(0)->Arg(8)->Unit(benchmark::kMillisecond);

// One keystroke in the first row's name: the profile stored, the eight rows brought up to
// date in place, the change painted.
void BM_TypeOneKeyInANameOfEightItems(benchmark::State& state)
{
    Services services;
    SettingsView view(services.lent());
    view.state().setSelectedTab(SettingsView::Tab::smartButton);
    view.show();
    QCoreApplication::processEvents();
    auto* tab = qobject_cast<SmartButtonTab*>(view.currentPage());
    auto* field = tab->rows().at(0)->findChild<QLineEdit*>(QStringLiteral("itemName"));
    field->setFocus();
    bool erase = false;
    const std::uint64_t allocationsBefore = AllocationCounter::count();
    for (auto _ : state) {
        QKeyEvent press(QEvent::KeyPress, erase ? Qt::Key_Backspace : Qt::Key_A, Qt::NoModifier,
                        erase ? QString() : QStringLiteral("a"));
        QCoreApplication::sendEvent(field, &press);
        erase = !erase;
        QCoreApplication::processEvents();
    }
    QUILLMARSH_REPORT_ALLOCATIONS(state, allocationsBefore);
}
BENCHMARK(BM_TypeOneKeyInANameOfEightItems)->Unit(benchmark::kMicrosecond);

} // namespace
