#pragma once

#include "UI/Controls/Colours.h"

class QLineEdit;
class QPushButton;

// The looks the frame gives its own controls, in the light or dark colour set. The rest keep
// the application's own look.
namespace ButtonLooks {

// Filled with the accent colour, white title: the primary button of a name card, the banner's.
void prominent(QPushButton* button, bool light);
// A hairline border on the window's field colour, the prominent look's size and corners: the
// secondary button beside a prominent one.
void bordered(QPushButton* button, bool light);
// The same filled with another of the named colours: a red Stop, a green Start.
void prominent(QPushButton* button, bool light, UI::NamedColour tint);
// The default look with a red title: Delete.
void destructive(QPushButton* button, bool light);
// The default bevel at the small and the mini control size: the caption font, with the room
// around the title that the style's own margins do not leave.
void small(QPushButton* button);
void mini(QPushButton* button);
// A rounded-border text field: the name fields of the profile cards.
void roundedField(QLineEdit* field, bool light);

} // namespace ButtonLooks
