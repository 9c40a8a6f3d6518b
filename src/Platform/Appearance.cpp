#include "Platform/Appearance.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

// The looks, the same for every desktop; the halves only watch the system's scheme.
namespace Platform {
QPalette Appearance::lightPalette()
{
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    QPalette palette = fusion->standardPalette();
    palette.setColor(QPalette::Highlight, QColor(0, 122, 255));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Link, QColor(0, 122, 255));
    return palette;
}

QPalette Appearance::darkPalette()
{
    const QColor window(38, 38, 41);
    const QColor base(28, 28, 30);
    const QColor text(235, 235, 240);
    const QColor disabledText(128, 128, 134);
    const QColor accent(10, 132, 255);

    QPalette palette;
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::AlternateBase, QColor(44, 44, 47));
    palette.setColor(QPalette::ToolTipBase, QColor(54, 54, 58));
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::PlaceholderText, QColor(235, 235, 240, 110));
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Button, QColor(52, 52, 56));
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::BrightText, QColor(255, 69, 58));
    palette.setColor(QPalette::Light, QColor(72, 72, 76));
    palette.setColor(QPalette::Midlight, QColor(60, 60, 64));
    palette.setColor(QPalette::Mid, QColor(44, 44, 47));
    palette.setColor(QPalette::Dark, QColor(20, 20, 22));
    palette.setColor(QPalette::Shadow, Qt::black);
    palette.setColor(QPalette::Highlight, accent);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Link, accent);
    palette.setColor(QPalette::LinkVisited, QColor(191, 90, 242));
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, disabledText);
    palette.setColor(QPalette::Disabled, QPalette::Highlight, QColor(70, 70, 74));
    return palette;
}

QPalette Appearance::checkBoxPalette(ColorScheme scheme)
{
    if (scheme == ColorScheme::light)
        return lightPalette();
    QPalette palette = darkPalette();
    palette.setColor(QPalette::Base, QColor(58, 58, 62));
    // The outline is drawn from the window colour, darkened: this one comes out a mid grey.
    palette.setColor(QPalette::Window, QColor(150, 150, 156));
    return palette;
}

ColorScheme Appearance::schemeOf(const QPalette& palette)
{
    return palette.color(QPalette::Window).lightness() >= palette.color(QPalette::WindowText).lightness()
               ? ColorScheme::light
               : ColorScheme::dark;
}

ColorScheme Appearance::effectiveScheme() const
{
    switch (m_look) {
    case ApplicationLook::light:
        return ColorScheme::light;
    case ApplicationLook::dark:
        return ColorScheme::dark;
    case ApplicationLook::system:
        break;
    }
    return m_systemScheme;
}

void Appearance::setApplicationLook(ApplicationLook look)
{
    const ColorScheme before = effectiveScheme();
    m_look = look;
    applyPalette();
    if (effectiveScheme() != before)
        Q_EMIT effectiveSchemeChanged(effectiveScheme());
}

void Appearance::noteSystemScheme(ColorScheme scheme)
{
    if (scheme == m_systemScheme)
        return;
    const ColorScheme before = effectiveScheme();
    m_systemScheme = scheme;
    Q_EMIT systemSchemeChanged(scheme);
    if (effectiveScheme() != before) {
        applyPalette();
        Q_EMIT effectiveSchemeChanged(effectiveScheme());
    }
}

void Appearance::applyPalette()
{
    auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!application)
        return;
    // Setting a style repolishes every widget, so only the first look sets it.
    if (QApplication::style()->name().compare(QStringLiteral("fusion"), Qt::CaseInsensitive) != 0)
        QApplication::setStyle(QStringLiteral("Fusion"));
    const ColorScheme scheme = effectiveScheme();
    QApplication::setPalette(scheme == ColorScheme::light ? lightPalette() : darkPalette());
    QApplication::setPalette(checkBoxPalette(scheme), "QCheckBox");
}

} // namespace Platform
