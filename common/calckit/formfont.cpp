// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "common/calckit/formfont.h"

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>

namespace calc {

QFont FormFont()
{
    const QString family = QStringLiteral("DejaVu Sans Condensed");
    // Looking the family up goes through fontconfig's substitutions each time; the fonts
    // installed do not change while a program runs.
    static const bool installed = QFontDatabase::hasFamily(family);
    QFont font = installed ? QFont(family) : QGuiApplication::font();
    font.setStretch(QFont::Condensed);
    font.setPixelSize(10);
    return font;
}

} // namespace calc
