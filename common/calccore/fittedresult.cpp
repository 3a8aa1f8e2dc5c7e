// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "common/calccore/fittedresult.h"

#include "common/calccore/numbertokens.h"

#include <QLocale>

namespace calc {

namespace {

// A value as its significant digits (no leading or trailing zero) and the power of ten of
// the first one.
struct Decimal
{
    QString digits;
    int exponent = 0;
};

// Rounds half away from zero, as the value the digits state is rounded on paper; a carry
// out of the first digit raises the power (9,99 to two digits is 10).
Decimal Rounded(const Decimal &d, qsizetype count)
{
    if (d.digits.size() <= count)
        return d;
    QString kept = d.digits.left(count);
    int exponent = d.exponent;
    if (d.digits.at(count) >= u'5') {
        qsizetype i = count - 1;
        for (; i >= 0 && kept.at(i) == u'9'; --i)
            kept[i] = u'0';
        if (i >= 0) {
            kept[i] = QChar(kept.at(i).unicode() + 1);
        } else {
            kept.prepend(u'1');
            kept.chop(1);
            ++exponent;
        }
    }
    while (kept.size() > 1 && kept.endsWith(u'0'))
        kept.chop(1);
    return {kept, exponent};
}

QString Scientific(const Decimal &d, const QString &sign, const QString &point)
{
    QString out = sign + d.digits.at(0);
    if (d.digits.size() > 1)
        out += point + d.digits.mid(1);
    const int magnitude = d.exponent < 0 ? -d.exponent : d.exponent;
    out += d.exponent < 0 ? u"E-" : u"E+";
    if (magnitude < 10)
        out += u'0';
    return out + QString::number(magnitude);
}

// The plain form of `d` rounded to `count` digits, or the empty text when those digits do
// not reach down to the units: the zeros would stand in place of digits.
QString Plain(const Decimal &d, qsizetype count, const QString &sign, const QString &point)
{
    if (d.exponent < 0)
        return sign + u'0' + point + QString(-d.exponent - 1, u'0') + d.digits;
    if (count < d.exponent + 1)
        return {};
    QString out = sign + d.digits.left(d.exponent + 1)
        + QString(qMax<qsizetype>(0, d.exponent + 1 - d.digits.size()), u'0');
    if (d.digits.size() > d.exponent + 1)
        out += point + d.digits.mid(d.exponent + 1);
    return out;
}

} // namespace

QString FittedResult(const QString &full, const QLocale &locale,
                     const std::function<bool(const QString &)> &fits)
{
    if (full.isEmpty() || fits(full))
        return full;

    const QString minus = locale.negativeSign();
    const QString point = locale.decimalPoint();
    qsizetype pos = 0;
    QString sign;
    if (HasTokenAt(full, 0, minus)) {
        sign = minus;
        pos = minus.size();
    }
    QString all;
    while (pos < full.size() && IsAsciiDigit(full.at(pos)))
        all += full.at(pos++);
    const qsizetype integerDigits = all.size();
    if (HasTokenAt(full, pos, point)) {
        pos += point.size();
        while (pos < full.size() && IsAsciiDigit(full.at(pos)))
            all += full.at(pos++);
    }
    int power = 0;
    const bool exponentForm = pos < full.size() && full.at(pos) == u'E';
    if (exponentForm) {
        bool ok = false;
        power = full.mid(pos + 1).toInt(&ok);
        if (!ok)
            return full;
    } else if (pos != full.size()) {
        return full;
    }
    qsizetype first = 0;
    while (first < all.size() && all.at(first) == u'0')
        ++first;
    if (integerDigits == 0 || first == all.size())
        return full;
    QString digits = all.mid(first);
    while (digits.endsWith(u'0'))
        digits.chop(1);
    const Decimal value{digits, int(integerDigits - 1 - first) + power};

    QString shortest;
    for (qsizetype count = value.digits.size(); count >= 1; --count) {
        const Decimal d = Rounded(value, count);
        QString text = exponentForm ? QString() : Plain(d, count, sign, point);
        if (text.isEmpty())
            text = Scientific(d, sign, point);
        if (text == full)
            continue;
        if (fits(text))
            return text;
        if (shortest.isEmpty() || text.size() < shortest.size())
            shortest = text;
    }
    return shortest.isEmpty() ? full : shortest;
}

} // namespace calc
