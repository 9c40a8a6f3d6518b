#include "Platform/ProcessSignals.h"
#include "Platform/SystemLog.h"
#include "QtMessageFilter.h"
#include "QuillmarshApp.h"
#include "SingleInstance.h"
#include "UI/MenuBarItem.h"
#include "Utilities/Logger.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>

#include <cstdio>
#include <cstring>
#include <vector>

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

// What is left once the GUI has taken its options: nothing, or an unknown option or a stray
// argument, which gets the reason and the usage text on standard error.
bool argumentsAreValid(const QStringList& arguments)
{
    QCommandLineParser parser;
    describeCommandLine(parser);
    QString error;
    if (!parser.parse(arguments))
        error = parser.errorText();
    else if (!parser.positionalArguments().isEmpty())
        error = QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments().first());
    if (error.isEmpty())
        return true;
    std::fprintf(stderr, "%s\n\n%s", qPrintable(error), qPrintable(parser.helpText()));
    return false;
}

// Whether the environment or the command line names somewhere to show windows. Without one
// Qt's default platform aborts the program.
bool displayNamed(int argc, char* argv[])
{
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        if (!qEnvironmentVariableIsEmpty(variable))
            return true;
    }
    for (int i = 1; i < argc; ++i) {
        for (const char* option : {"-platform", "--platform", "-display", "--display"}) {
            if (std::strcmp(argv[i], option) == 0)
                return true;
        }
    }
    return false;
}

} // namespace

int main(int argc, char* argv[])
{
    // Before anything writes: Qt warns while the application object is built, and an output
    // whose reader has gone must not end the program then.
    Platform::ProcessSignals::ignoreBrokenPipes();
    installQtMessageFilter();

    QApplication::setApplicationName(QStringLiteral("Quillmarsh"));
    QApplication::setApplicationVersion(QStringLiteral(QUILLMARSH_VERSION));
    answerInformationOptions(argc, argv);

    // No display at all: the offscreen platform, given on the command line rather than in
    // the environment, so programs started from here do not inherit it.
    const bool offscreenForLackOfDisplay = !displayNamed(argc, argv);
    char platformOption[] = "-platform";
    char offscreenPlatform[] = "offscreen";
    std::vector<char*> qtArguments(argv, argv + argc);
    if (offscreenForLackOfDisplay)
        qtArguments.insert(qtArguments.begin() + 1, {platformOption, offscreenPlatform});
    int qtArgumentCount = static_cast<int>(qtArguments.size());
    qtArguments.push_back(nullptr);

    QApplication app(qtArgumentCount, qtArguments.data());
    if (!argumentsAreValid(QApplication::arguments()))
        return 1;
    // A menu-bar program: closing its window never ends it, only the quit button does.
    QApplication::setQuitOnLastWindowClosed(false);

    Logger::setSystemLogSink(&Platform::SystemLog::write);
    if (offscreenForLackOfDisplay)
        AppLogger.info(QStringLiteral("No hay pantalla (ni DISPLAY, ni WAYLAND_DISPLAY, ni QT_QPA_PLATFORM): se usa la "
                                      "plataforma offscreen de Qt"));

    // One copy per settings folder: a later start shows the running copy's window and ends.
    const QuillmarshEnvironment environment;
    SingleInstance singleInstance(QFileInfo(environment.defaultsFilePath).absolutePath());
    switch (singleInstance.claim()) {
    case SingleInstance::Claim::running:
        break;
    case SingleInstance::Claim::handedOver:
        return 0;
    case SingleInstance::Claim::unreachable:
        return 1;
    }

    // Ctrl-C and a termination request end the program as its Quit button does.
    Platform::ProcessSignals processSignals;
    QObject::connect(&processSignals, &Platform::ProcessSignals::quitRequested, &app, &QApplication::quit);

    const QString version = QApplication::applicationVersion();
    if (QApplication::platformName() == QLatin1String("offscreen"))
        AppLogger.info(QStringLiteral("Quillmarsh %1 en marcha sin pantalla (offscreen): no hay icono ni ventana; "
                                      "Ctrl-C lo detiene").arg(version));
    else
        AppLogger.info(QStringLiteral("Quillmarsh %1 en marcha").arg(version));

    QuillmarshApp quillmarsh(environment);
    if (MenuBarItem* item = quillmarsh.menuBarItem())
        QObject::connect(&singleInstance, &SingleInstance::showRequested, item, &MenuBarItem::presentWindow);
    return app.exec();
}
