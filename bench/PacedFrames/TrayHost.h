#pragma once

// The smallest tray a desktop could have, a process of its own on the X server of $DISPLAY:
// it owns the selection _NET_SYSTEM_TRAY_S0, so Qt sees a tray, and embeds each icon that
// asks to dock as a desktop's tray does, reparented into its own window and mapped. It
// writes "ready" to standard output once it owns the selection and runs until it is ended.
int runTrayHost();
