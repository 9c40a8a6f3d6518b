#include "Platform/Symbols.h"

#include "Utilities/Logger.h"

#include <QFile>
#include <QFontDatabase>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QSet>

#include <array>
#include <cmath>

// The font lives in a static library, so nothing pulls its resource initialiser in by itself;
// the macro must be used outside any namespace.
static void initSymbolFontResource()
{
    Q_INIT_RESOURCE(symbolfont);
}

namespace Platform::Symbols {
namespace {

// How a glyph is drawn: filled as the font has it, or as its outline where the font has only
// the filled form of a symbol whose plain name is hollow.
enum class Drawing { filled, outline };

struct Row {
    const char* name;
    const char* glyphName; // the Material Icons name
    Drawing drawing = Drawing::filled;
};

// The one table of symbols.
constexpr std::array kTable{
    // The sidebar and its tabs.
    Row{"gearshape.fill", "settings"},
    Row{"figure.wave.circle", "emoji_people"},
    Row{"computermouse", "mouse", Drawing::outline},
    Row{"computermouse.fill", "mouse"},
    Row{"circle.grid.3x3.fill", "apps"},
    Row{"bell.badge", "notifications_active"},
    Row{"ant", "bug_report"},
    Row{"ant.circle", "bug_report"},
    Row{"slider.horizontal.3", "tune"},
    Row{"externaldrive.badge.checkmark", "save"},
    Row{"hand.raised", "front_hand"},
    Row{"hand.raised.fill", "front_hand"},
    Row{"square.and.arrow.up", "ios_share"},
    // Header, profile menu, banner.
    Row{"cursorarrow.click.2", "ads_click"},
    Row{"xmark.circle", "highlight_off"},
    Row{"chevron.down", "expand_more"},
    Row{"chevron.up", "expand_less"},
    Row{"checkmark", "check"},
    Row{"exclamationmark.shield.fill", "gpp_maybe"},
    Row{"checkmark.shield.fill", "gpp_good"},
    Row{"xmark.shield.fill", "gpp_bad"},
    Row{"exclamationmark.triangle.fill", "warning"},
    Row{"info.circle", "info"},
    // Controls and lists.
    Row{"keyboard", "keyboard"},
    Row{"xmark", "close"},
    Row{"pencil", "edit"},
    Row{"trash", "delete"},
    Row{"plus", "add"},
    Row{"app.badge.plus", "add_box"},
    Row{"photo", "image"},
    Row{"list.bullet", "format_list_bulleted"},
    // Buttons of a mapping.
    Row{"cursorarrow.click", "touch_app"},
    Row{"circle", "radio_button_unchecked"},
    Row{"circle.circle", "radio_button_checked"},
    Row{"circle.dotted.circle", "adjust"},
    Row{"1.circle", "looks_one"},
    Row{"2.circle", "looks_two"},
    Row{"arrow.up.arrow.down.circle", "swap_vertical_circle"},
    Row{"dot.radiowaves.right", "sensors"},
    Row{"speedometer", "speed"},
    // Feature tabs.
    Row{"timer", "timer"},
    Row{"clock.badge.xmark", "timer_off"},
    Row{"moon.fill", "dark_mode"},
    Row{"moon.stars", "bedtime"},
    Row{"lock.fill", "lock"},
    Row{"lock.shield", "security"},
    Row{"switch.2", "toggle_on"},
    Row{"arrow.clockwise.circle", "restart_alt"},
    Row{"paintpalette", "palette"},
    Row{"power", "power_settings_new"},
    Row{"envelope", "email"},
    Row{"ladybug", "pest_control"},
    Row{"waveform.path.ecg", "monitor_heart"},
};

// The font and the table resolved against it, made once on first use and never changed.
struct Font {
    QString family;
    QRawFont raw;
    QHash<QString, std::pair<char32_t, Drawing>> glyphs;
};

QHash<QString, char32_t> readCodepoints()
{
    QHash<QString, char32_t> codepoints;
    QFile file(QStringLiteral(":/symbolfont/codepoints"));
    if (!file.open(QIODevice::ReadOnly))
        return codepoints;
    while (!file.atEnd()) {
        const QList<QByteArray> parts = file.readLine().trimmed().split(' ');
        bool ok = false;
        const uint value = parts.size() == 2 ? parts[1].toUInt(&ok, 16) : 0;
        if (ok)
            codepoints.insert(QString::fromLatin1(parts[0]), value);
    }
    return codepoints;
}

const Font& font()
{
    static const Font loaded = [] {
        initSymbolFontResource();
        Font result;
        QFile file(QStringLiteral(":/symbolfont/MaterialIcons-Regular.ttf"));
        const QByteArray data = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        const int id = QFontDatabase::addApplicationFontFromData(data);
        if (id < 0)
            AppLogger.error(QStringLiteral("No se pudo cargar la fuente de símbolos"));
        else
            result.family = QFontDatabase::applicationFontFamilies(id).value(0);
        result.raw.loadFromData(data, 64, QFont::PreferDefaultHinting);
        const QHash<QString, char32_t> codepoints = readCodepoints();
        for (const Row& row : kTable) {
            const auto found = codepoints.constFind(QString::fromLatin1(row.glyphName));
            if (found != codepoints.constEnd())
                result.glyphs.insert(QString::fromLatin1(row.name), {*found, row.drawing});
        }
        return result;
    }();
    return loaded;
}

void noteUnknown(const QString& name)
{
    // No name is no symbol, not an unknown one.
    if (name.isEmpty())
        return;
    static QSet<QString> logged;
    if (logged.contains(name))
        return;
    logged.insert(name);
    AppLogger.debug(QStringLiteral("Símbolo desconocido: ") + name);
}

// The glyph's outline scaled so the font's em square fills `side`, at the origin.
QPainterPath glyphPath(char32_t codepoint, double side)
{
    QRawFont raw = font().raw;
    raw.setPixelSize(side);
    const QList<quint32> indexes = raw.glyphIndexesForString(QString::fromUcs4(&codepoint, 1));
    if (indexes.isEmpty() || indexes.first() == 0)
        return {};
    QPainterPath path = raw.pathForGlyph(indexes.first());
    // Paths sit on the baseline; the font's em square spans its ascent above it.
    path.translate(0, raw.ascent());
    return path;
}

void drawSymbol(QPainter& painter, char32_t codepoint, Drawing drawing, const QRectF& square, const QColor& colour)
{
    const QPainterPath path = glyphPath(codepoint, square.width()).translated(square.topLeft());
    painter.setRenderHint(QPainter::Antialiasing);
    if (drawing == Drawing::filled) {
        painter.fillPath(path, colour);
        return;
    }
    QPen pen(colour, std::max(1.0, square.width() / 14));
    pen.setJoinStyle(Qt::RoundJoin);
    painter.strokePath(path, pen);
}

const std::pair<char32_t, Drawing>* lookup(const QString& name)
{
    const Font& loaded = font();
    const auto found = loaded.glyphs.constFind(name);
    if (found == loaded.glyphs.constEnd()) {
        noteUnknown(name);
        return nullptr;
    }
    return &*found;
}

// Draws the symbol afresh at each size asked of it, so it stays sharp.
class SymbolEngine : public QIconEngine {
public:
    SymbolEngine(char32_t codepoint, Drawing drawing, const QColor& colour)
        : m_codepoint(codepoint), m_drawing(drawing), m_colour(colour)
    {
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override
    {
        const double side = std::min(rect.width(), rect.height());
        const QRectF square(rect.x() + (rect.width() - side) / 2, rect.y() + (rect.height() - side) / 2, side, side);
        QColor colour = m_colour;
        if (mode == QIcon::Disabled)
            colour.setAlphaF(colour.alphaF() * 0.4f);
        painter->save();
        drawSymbol(*painter, m_codepoint, m_drawing, square, colour);
        painter->restore();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        paint(&painter, QRect(QPoint(), size), mode, state);
        painter.end();
        return QPixmap::fromImage(image);
    }

    QIconEngine* clone() const override { return new SymbolEngine(m_codepoint, m_drawing, m_colour); }

private:
    char32_t m_codepoint;
    Drawing m_drawing;
    QColor m_colour;
};

} // namespace

QStringList names()
{
    QStringList out;
    for (const Row& row : kTable)
        out << QString::fromLatin1(row.name);
    return out;
}

bool contains(const QString& name) { return font().glyphs.contains(name); }

QChar glyph(const QString& name)
{
    const auto* found = lookup(name);
    return found && found->first <= 0xFFFF ? QChar(static_cast<char16_t>(found->first)) : QChar();
}

QString fontFamily() { return font().family; }

QImage image(const QString& name, const QSize& size, const QColor& color)
{
    if (size.isEmpty())
        return {};
    const auto* found = lookup(name);
    if (!found)
        return {};
    QImage result(size, QImage::Format_ARGB32_Premultiplied);
    result.fill(Qt::transparent);
    QPainter painter(&result);
    SymbolEngine(found->first, found->second, color).paint(&painter, result.rect(), QIcon::Normal, QIcon::Off);
    return result;
}

QIcon icon(const QString& name, const QColor& color)
{
    const auto* found = lookup(name);
    if (!found)
        return {};
    return QIcon(new SymbolEngine(found->first, found->second, color));
}

} // namespace Platform::Symbols
