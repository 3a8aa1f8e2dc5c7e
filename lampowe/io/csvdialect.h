// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QLocale>

#include <string>

namespace lampowe {

// The two kinds of CSV that lampowe reads and writes: the plain one (',' between fields, '.'
// in numbers, LF) and the one a spreadsheet in Polish settings saves and opens in columns
// (';' between fields, ',' in numbers, CR LF, a byte order mark so that it takes UTF-8).
struct CsvDialect
{
    char separator;
    char decimal;
    const char *lineEnd;
    bool byteOrderMark;

    static CsvDialect plain() { return {',', '.', "\n", false}; }
    static CsvDialect polish() { return {';', ',', "\r\n", true}; }

    // Text pasted from a spreadsheet, or saved as its "Unicode text": tabs between fields, and
    // numbers as the sheet shows them, with ',' or '.'.
    static CsvDialect tabs() { return {'\t', ',', "\n", false}; }

    // The dialect of a file by its header record, whose symbols hold no separator (a label
    // column's name holds them in quotes, line breaks too): tabs, else ';', else ','. A header
    // of one column has none to tell by: its rows are read as Polish ones, whose numbers may
    // have a ',' or a '.' (a plain row with a ',' would be two fields anyway).
    static CsvDialect ofHeader(const QString &record)
    {
        // Separators in quotes, as in the name of a label column, are text.
        QString outside;
        bool quoted = false;
        for (const QChar c : record) {
            if (c == u'"')
                quoted = !quoted;
            else if (!quoted)
                outside += c;
        }
        if (outside.contains(u'\t'))
            return tabs();
        return outside.contains(u';') || !outside.contains(u',') ? polish() : plain();
    }

    bool isPolish() const { return separator == ';'; }
    // Whether numbers may have a ',' as well as a '.': all but the plain dialect's.
    bool numbersEitherWay() const { return separator != ','; }
    // The rules numbers are read by: C's '.', or the windows' Polish ones, which take a '.'
    // as well as a ','.
    QLocale numberLocale() const
    {
        return numbersEitherWay() ? QLocale(QLocale::Polish, QLocale::Poland) : QLocale::c();
    }
    // The number text with '.' from `from` on, in this dialect.
    void localizeNumber(std::string &text, size_t from) const
    {
        if (decimal == '.')
            return;
        for (size_t i = from; i < text.size(); ++i)
            if (text[i] == '.')
                text[i] = decimal;
    }
};

} // namespace lampowe
