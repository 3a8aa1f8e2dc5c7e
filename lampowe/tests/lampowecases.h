// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
// What the tests of lampowe's layers share: the locales, the columns and options of both
// calculations, their worked examples' inputs and the reading of their cells.
#pragma once

#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <cmath>
#include <limits>

namespace lampowe::testing {

inline const QLocale Polish(QLocale::Polish, QLocale::Poland);
inline const QLocale English(QLocale::English, QLocale::UnitedStates);

inline const QStringList FiltrHeader = {"Ia", "Uwe",   "C",     "p",     "Umin",
                                        "k",  "Lfull", "Lhalf", "notice"};
inline const QStringList PentakHeader = {
    "f",   "Ua", "S",   "Es",  "Us2",  "Is2", "Ia",   "Zgl", "Rs",   "Ro",  "L",   "n",     "Rk",
    "PRk", "Ck", "UCk", "Rs2", "PRs2", "Cs2", "UCs2", "Cs",  "Pzas", "Pwy", "Uwe", "notice"};
inline const QStringList FiltrOptions = {"--ia", "--uwe", "--c", "--p"};
inline const QStringList PentakOptions = {"--f",   "--ua", "--s",   "--es", "--us2",
                                          "--is2", "--ia", "--zgl", "--rs"};

inline constexpr double Empty = std::numeric_limits<double>::quiet_NaN();

// The subcommand and its options with the texts given, in the order of the options above.
inline QStringList Arguments(const QString &program, const QStringList &texts)
{
    const QStringList &options = program == u"filtr" ? FiltrOptions : PentakOptions;
    QStringList args{program};
    for (qsizetype i = 0; i < texts.size(); ++i)
        args << options[i] << texts[i];
    return args;
}

inline QStringList FilterExample2()
{
    return {"60", "300", "16", "0,05"};
}

// Within the six significant digits that the worked examples give.
inline bool Near(double value, double expected)
{
    return std::abs(value - expected) <= 6e-6 * std::abs(expected);
}

inline QString Dotted(QString text)
{
    return text.replace(u',', u'.');
}

inline QList<double> Doubles(const QStringList &cells)
{
    QList<double> out;
    for (const QString &cell : cells)
        out << (cell.isEmpty() ? Empty : cell.toDouble());
    return out;
}

} // namespace lampowe::testing
