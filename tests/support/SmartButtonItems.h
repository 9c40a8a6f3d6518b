#pragma once

#include "Core/SmartButton/SmartButtonItemEdits.h"

#include <QList>
#include <QStringList>

// Lists for the Smart Button's count rules: `count` applications already held, and `count`
// web-app entries found.
namespace SmartButtonItems {

inline QList<SmartButtonApp> itemsOf(int count)
{
    QList<SmartButtonApp> apps;
    for (int i = 0; i < count; ++i)
        apps.append(SmartButtonItemEdits::applicationItem(QString::asprintf("/opt/apps/held-%d.desktop", i)));
    return apps;
}

inline QStringList webApps(int count)
{
    QStringList paths;
    for (int i = 0; i < count; ++i)
        paths << QString::asprintf("/home/u/.local/share/applications/chrome-app%d-Default.desktop", i);
    return paths;
}

} // namespace SmartButtonItems
