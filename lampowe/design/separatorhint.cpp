// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "lampowe/design/separatorhint.h"

#include "common/calccore/numbertext.h"

#include <QLocale>

namespace lampowe {

// Makes the addition to an error message by swapping the separator in a copy of the text and
// reading it again; the shorter overload only supplies the locale's name as `whose`.
QString SeparatorHint(const QString &text, const QLocale &locale, const QString &whose)
{
    const QString decimal = locale.decimalPoint();
    const QChar typed = decimal == u"," ? u'.' : u',';
    if (!text.contains(typed))
        return {};
    QString mended = text;
    mended.replace(typed, decimal);
    // With a decimal comma, "2.5" reads as "2,5" and gets the hint; "abc.d" stays unreadable and
    // gets none.
    if (!calc::ReadNumber(mended, locale))
        return {};
    const QString with =
        typed == u',' ? QStringLiteral("z przecinkiem") : QStringLiteral("z kropką");
    QString wanted = QStringLiteral("znaku „%1”").arg(decimal);
    if (decimal == u".")
        wanted = QStringLiteral("kropki");
    else if (decimal == u",")
        wanted = QStringLiteral("przecinka");
    // One arg call fills all three places at once, so a '%' sequence within `whose` isn't
    // substituted again.
    return QStringLiteral(" (liczba %1, a %2 %3)").arg(with, whose, wanted);
}

QString SeparatorHint(const QString &text, const QLocale &locale)
{
    return SeparatorHint(text, locale,
                         QStringLiteral("ustawienia regionalne %1 używają").arg(locale.name()));
}

} // namespace lampowe
