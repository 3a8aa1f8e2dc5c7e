// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "fuzz/fuzzcheck.h"

#include "common/calccore/numbertext.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace calc::fuzz {

QString DecodeUtf8(const uint8_t *data, size_t size)
{
    // The length is passed along, so a zero byte inside the data is decoded like the others and no
    // terminator is needed.
    return QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
}

QString DecodeUtf16(const uint8_t *data, size_t size)
{
    // Left uninitialised because the loop below writes each of the size / 2 characters.
    QString text(qsizetype(size / 2), Qt::Uninitialized);
    // The low byte comes first whatever the machine's own byte order: bytes 0x05 0x01 give U+0105.
    for (qsizetype i = 0; i < text.size(); ++i)
        text[i] = QChar(char16_t(data[2 * i] | (data[2 * i + 1] << 8)));
    return text;
}

QList<QString> BothDecodings(const uint8_t *data, size_t size)
{
    return {DecodeUtf8(data, size), DecodeUtf16(data, size)};
}

QStringList SplitBoxes(const QString &text, qsizetype count)
{
    QStringList boxes;
    qsizetype from = 0;
    // Stops one box short of `count`, so the append after the loop can take the rest: "a\nb\nc" in
    // 2 boxes gives "a" and "b\nc". A `count` below 1 still gives one box, holding the whole text.
    while (boxes.size() + 1 < count && from <= text.size()) {
        const qsizetype end = text.indexOf(u'\n', from);
        if (end < 0)
            break;
        boxes.append(text.mid(from, end - from));
        from = end + 1;
    }
    boxes.append(text.mid(from));
    while (boxes.size() < count)
        boxes.append(QString());
    return boxes;
}

const QList<QLocale> &TargetLocales()
{
    static const QList<QLocale> locales{QLocale(QLocale::Polish, QLocale::Poland),
                                        QLocale(QLocale::English, QLocale::UnitedStates)};
    return locales;
}

void Broken(const char *rule, const QString &detail)
{
    std::fprintf(stderr, "\n*** broken: %s\n%s\n", rule, detail.toUtf8().constData());
    // abort() need not flush open streams, so the message goes out first.
    std::fflush(stderr);
    std::abort();
}

QString Escaped(const QString &text, qsizetype limit)
{
    QString out = QStringLiteral("\"");
    // `limit` counts characters read, not written; one escaped character takes six in the log.
    for (qsizetype i = 0; i < text.size() && i < limit; ++i) {
        const char16_t c = text.at(i).unicode();
        if (c == u'"' || c == u'\\') {
            out += u'\\';
            out += QChar(c);
        } else if (c >= 0x20 && c < 0x7f) {
            out += QChar(c);
        } else {
            out += QStringLiteral("\\u%1").arg(uint(c), 4, 16, QLatin1Char('0'));
        }
    }
    out += u'"';
    if (text.size() > limit)
        out += QStringLiteral("... (%1 characters)").arg(text.size());
    return out;
}

QString Describe(const QStringList &texts, const QLocale &locale, const CalcOutcome &outcome)
{
    QString out = QStringLiteral("locale %1, boxes:").arg(locale.name());
    for (const QString &text : texts)
        out += u' ' + Escaped(text);
    out += QStringLiteral("\noutcome:");
    // Both values go into one arg() call, so a "%2" inside a label is not taken for a place
    // marker.
    for (const LabelWrite &write : outcome.writes)
        out += QStringLiteral(" %1=%2").arg(write.label, Escaped(write.text));
    for (const Notice &notice : outcome.notices)
        out += QStringLiteral(" notice %1 %2").arg(Escaped(notice.title), Escaped(notice.text));
    return out;
}

bool OnlyLocaleNumberCharacters(const QString &text, const QLocale &locale)
{
    // Signs can be several characters long; each is accepted singly and in any order, so this
    // checks the character set, not the number's form.
    const QString own = locale.decimalPoint() + locale.negativeSign() + QStringLiteral("E+-");
    return std::ranges::all_of(
        text, [&own](QChar c) { return (c >= u'0' && c <= u'9') || own.contains(c); });
}

void CheckLabelText(const LabelWrite &write, const Context &context, const QLocale &locale)
{
    if (write.text.isEmpty())
        return;
    const auto where = [&] { return write.label + u' ' + Escaped(write.text) + u'\n' + context(); };
    Require(OnlyLocaleNumberCharacters(write.text, locale),
            "a label shows only the digits, separator and signs of the locale", where);
    const auto value = ReadNumber(write.text, locale);
    // Must precede the dereference below: Broken() does not return, so `value` holds a number from
    // here on.
    Require(value.has_value() && IsNumberText(write.text, locale),
            "a label text reads back as a number", where);
    // Catches readable texts in another form: "1.50" reads as 1.5, which is written "1.5".
    Require(FormatResult(*value, locale) == write.text,
            "a label text is the result text of the value it reads back as", where);
}

// A label written twice is listed twice.
QStringList WrittenLabels(const CalcOutcome &outcome)
{
    QStringList labels;
    for (const LabelWrite &write : outcome.writes)
        labels.append(write.label);
    return labels;
}

} // namespace calc::fuzz
