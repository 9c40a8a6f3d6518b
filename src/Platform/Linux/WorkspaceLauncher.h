#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// How the desktop half of the workspace starts a program. The program and each argument go to
// the system as they are, with no shell between, so no part of either is ever read as a
// command.
namespace Platform::Workspace {

using Launcher = std::function<bool(const QString& program, const QStringList& arguments)>;

// Replaces the launcher, so tests see what would start instead of starting it; an empty one
// restores QProcess::startDetached. Main thread.
void setLauncher(Launcher launcher);

} // namespace Platform::Workspace
