#include "UI/Controls/SymbolImages.h"

#include <QPainter>

// The resource lives in a static library, so nothing pulls its initialiser in by itself.
static void ensureSymbolResources()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(symbols);
        return true;
    }();
    (void)registered;
}

namespace Platform::SymbolImages {

QImage image(const QString& name)
{
    ensureSymbolResources();
    if (name.isEmpty() || name.contains(QLatin1Char('/')))
        return {};
    return QImage(QStringLiteral(":/symbols/%1.png").arg(name));
}

QImage tinted(const QString& name, const QSize& size, const QColor& color)
{
    const QImage mask = image(name);
    if (mask.isNull() || size.isEmpty())
        return {};
    QImage result = mask.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&result);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(result.rect(), color);
    return result;
}

} // namespace Platform::SymbolImages
