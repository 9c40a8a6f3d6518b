#include "Platform/UserDefaults.h"
#include "Utilities/Logger.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillmarsh"));
    QApplication::setApplicationVersion(QStringLiteral(QUILLMARSH_VERSION));

    UserDefaults defaults(UserDefaults::standardFilePath());
    AppLogger.info(QStringLiteral("Preferencias cargadas desde %1").arg(defaults.filePath()));
    return 0;
}
