// Draws the program's icon into a PNG file at build time, for the autostart entry:
//   DrawProgramIcon -platform offscreen <file> <side>
#include "UI/ProgramIcon.h"

#include <QGuiApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char* argv[])
{
    // The symbols' font needs the GUI's font database.
    QGuiApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    bool sideIsANumber = false;
    const int side = arguments.size() == 3 ? arguments.at(2).toInt(&sideIsANumber) : 0;
    if (!sideIsANumber || side < 1) {
        std::fprintf(stderr, "usage: %s -platform offscreen <file> <side>\n", argv[0]);
        return 2;
    }
    if (!UI::ProgramIcon::image(side).save(arguments.at(1), "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(arguments.at(1)));
        return 1;
    }
    return 0;
}
