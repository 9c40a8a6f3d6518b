#pragma once

#include <QString>

// `text` with every control character (C0, DEL and C1) written as \xNN, so a name that comes
// from outside (a device's, say) can neither split a log line nor drive the terminal showing it.
QString printableText(const QString& text);
