#pragma once

// The floor the program is measured against, a process of its own: the device at `node`
// grabbed, and each frame read with libevdev and written as it came to a libevdev_uinput
// clone named "Relay output", with nothing in between. Runs until it is ended.
int runRelay(const char* node);

inline constexpr const char* relayOutputName = "Relay output";
