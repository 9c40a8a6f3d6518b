#include "Platform/SystemLog.h"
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
    QuillmarshApp quillmarsh;
    app.exec();
    return 0;
}
