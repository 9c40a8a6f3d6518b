#pragma once

#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>

// Named symbol images bundled with the program ("xmark", "pencil", "keyboard",
// "circle.grid.3x3.fill", "computermouse", "computermouse.fill"). Each is a mask drawn in one colour on transparency, so callers
// tint it to the colour they draw in. Main thread.
namespace Platform::SymbolImages {

// The bundled image of that name, or a null image when there is none.
QImage image(const QString& name);

// The image scaled to fit `size` (aspect kept, smooth) and drawn wholly in `color`;
// a null image when there is no such symbol.
QImage tinted(const QString& name, const QSize& size, const QColor& color);

} // namespace Platform::SymbolImages
