#pragma once

// Drops the offscreen platform's notices that it lacks a window manager's features, which
// tell a user nothing: that it keeps no size hints, printed whenever a shown window's minimum
// size changes (the settings window fits its screen again once its frame is known), and that
// it cannot raise a window (a later start brings the window forward). Every other message
// goes on to the handler that was there before. Called once, first thing in the program.
void installQtMessageFilter();
