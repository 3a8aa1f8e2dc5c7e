/*
 * Builds a condensed 10-pixel font, taking the application's own family when the preferred one is
 * not installed.
 */
#include "common/formfont.h"

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>

namespace calc {

QFont FormFont()
{
    const QString family = QStringLiteral("DejaVu Sans Condensed");
    QFont font = QFontDatabase::hasFamily(family) ? QFont(family) : QGuiApplication::font();
    font.setStretch(QFont::Condensed);
    // A pixel size, unlike a point size, does not vary with the screen's DPI.
    font.setPixelSize(10);
    return font;
}

} // namespace calc
