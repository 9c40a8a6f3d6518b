#include "Platform/ScriptRunner.h"
#include "Platform/SystemLog.h"
#include "Platform/Workspace.h"
#include "QuillmarshApp.h"
#include "Utilities/Logger.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillmarsh"));
    QApplication::setApplicationVersion(QStringLiteral(QUILLMARSH_VERSION));
    // A menu-bar program: closing its window never ends it, only the quit button does.
    QApplication::setQuitOnLastWindowClosed(false);

    Logger::setSystemLogSink(&Platform::SystemLog::write);
    // Launches and web pages really open and scripts answer as this system can; tests keep
    // the recording backends.
    Platform::Workspace::useDesktopBackend();
    Platform::ScriptRunner::useDesktopBackend();
    QuillmarshApp quillmarsh;
    app.exec();
    return 0;
}
