#pragma once

#include <QIcon>
#include <QImage>

// The program's own icon, for its windows and its autostart entry: the menu-bar item's mouse
// symbol, filled, in white on a rounded square of the accent blue, so that it reads on light
// and dark panels alike. The build draws the same picture into a file beside the program.
namespace UI::ProgramIcon {

// The icon in a `side` × `side` square; null for a side under 1.
QImage image(int side);
// The icon at the sizes window managers and task bars ask for.
QIcon icon();

} // namespace UI::ProgramIcon
