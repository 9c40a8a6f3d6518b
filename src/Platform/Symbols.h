#pragma once

#include <QChar>
#include <QColor>
#include <QIcon>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

// Symbols by their symbolic names ("gearshape.fill", "bell.badge", "trash", ...), drawn from
// the distribution's Material Icons font, which the build embeds. One table maps each name to
// a glyph, so the look of every symbol changes here and nowhere else. An unknown name gives a
// null image or icon, and is logged once at debug level.
//
// Qt itself, the same for the program and the tests. Main thread.
namespace Platform::Symbols {

// Every name the table knows, in table order.
QStringList names();
bool contains(const QString& name);

// The font's character for the symbol, a null character for an unknown name.
QChar glyph(const QString& name);
// The embedded icon font's family, loaded on first use.
QString fontFamily();

// The symbol drawn wholly in `color` on transparency, its em square filling the largest square
// centred in `size`; null for an unknown name or an empty size.
QImage image(const QString& name, const QSize& size, const QColor& color);
// The symbol as an icon in `color` that draws itself sharply at whatever size it is asked
// for; a null icon for an unknown name.
QIcon icon(const QString& name, const QColor& color);

} // namespace Platform::Symbols
