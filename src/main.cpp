#include "Platform/ProcessSignals.h"
#include "Platform/SystemLog.h"
#include "QuillmarshApp.h"
#include "Utilities/Logger.h"

#include <QApplication>
#include <QCommandLineParser>

namespace {

// The program takes no arguments of its own: --help, --help-all and --version only.
void describeCommandLine(QCommandLineParser& parser)
{
    parser.setApplicationDescription(QStringLiteral("Remaps the buttons of a trackball or mouse from the menu bar."));
    parser.addHelpOption();
    parser.addVersionOption();
}

// --help and --version answer before the GUI starts, so they need no display. Errors wait
// for the second look, once the GUI has taken its own options (-platform and the like).
void answerInformationOptions(int& argc, char* argv[])
{
    QCommandLineParser parser;
    describeCommandLine(parser);
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    parser.parse(arguments);
    const bool version = parser.isSet(QStringLiteral("version"));
    const bool help = parser.isSet(QStringLiteral("help"));
    if (!version && !help && !parser.isSet(QStringLiteral("help-all")))
        return;
    QCoreApplication console(argc, argv);
    if (version)
        parser.showVersion();
    if (help)
        parser.showHelp();
    parser.process(console); // --help-all: the GUI's options too
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication::setApplicationName(QStringLiteral("Quillmarsh"));
    QApplication::setApplicationVersion(QStringLiteral(QUILLMARSH_VERSION));
    answerInformationOptions(argc, argv);

    QApplication app(argc, argv);
    // An unknown option ends the program here, with a message.
    QCommandLineParser parser;
    describeCommandLine(parser);
    parser.process(app);
    // A menu-bar program: closing its window never ends it, only the quit button does.
    QApplication::setQuitOnLastWindowClosed(false);

    Logger::setSystemLogSink(&Platform::SystemLog::write);

    // Ctrl-C and a termination request end the program as its Quit button does.
    Platform::ProcessSignals processSignals;
    QObject::connect(&processSignals, &Platform::ProcessSignals::quitRequested, &app, &QApplication::quit);

    const QString version = QApplication::applicationVersion();
    if (QApplication::platformName() == QLatin1String("offscreen"))
        AppLogger.info(QStringLiteral("Quillmarsh %1 en marcha sin pantalla (offscreen): no hay icono ni ventana; "
                                      "Ctrl-C lo detiene").arg(version));
    else
        AppLogger.info(QStringLiteral("Quillmarsh %1 en marcha").arg(version));

    QuillmarshApp quillmarsh;
    return app.exec();
}
