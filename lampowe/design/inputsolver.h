// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include "lampowe/design/localenumbers.h"

#include <QLocale>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <limits>
#include <optional>

namespace lampowe {

struct Calculation;

// The value of one input at which one result of a calculation equals a target, the other
// inputs as given.
struct SolvedInput
{
    enum class Kind {
        Exact,      // the result, computed back, shows the target's 15 digits
        Nearest,    // no input gives those digits; `value` gives the closest result there is
        OutOfReach, // no input in the range searched gives the target
        Several,    // more than one input gives it
    };

    Kind kind = Kind::OutOfReach;
    double value = std::numeric_limits<double>::quiet_NaN(); // Exact and Nearest
    QString text;    // `value` in the locale, as short as still gives the result
    QString message; // one Polish line for every kind but Exact
};

// Searches the positive values of the input on the calculation itself, as it reads texts and
// writes result labels: a scan in even steps of the double's binary exponent, then bisection
// of the double's bit pattern wherever the result crosses the target or the calculation
// starts or stops giving it. Every result of both calculations is monotone in each input
// where it is given, so one crossing is one answer; a target that the result shows over a
// wide span of the input (a result that does not depend on it) has none.
class InputSolver
{
public:
    // `target` as the user typed it, read in `locale`; the result compares with it by the
    // 15 digits that the result label shows.
    InputSolver(const Calculation &calculator, const QLocale &locale, qsizetype input,
                qsizetype result, double target);

    // `texts`: every input in the calculation's order and in the locale; the sought one is
    // ignored.
    SolvedInput solve(QStringList texts) const;

private:
    struct Point
    {
        std::uint64_t bits;
        std::optional<double> result; // none where the calculation gives no such result
    };

    Point evaluate(QStringList &texts, std::uint64_t bits) const;
    int side(const Point &point) const; // -1 below the target, 0 on it, 1 above
    // The last point from `from` towards `to` for which `same` holds, as it holds for `from`
    // and not for `to`: the end of a run of points alike.
    template<typename Same>
    Point edge(QStringList &texts, const Point &from, const Point &to, Same same) const;
    QString shortestText(QStringList &texts, std::uint64_t low, std::uint64_t high) const;

    QString inputName() const;
    QString resultName(double value) const;
    QString span(std::uint64_t low, std::uint64_t high) const;

    const Calculation &m_calculator;
    QLocale m_locale;
    LocaleNumbers m_numbers;
    qsizetype m_input;
    qsizetype m_result;
    double m_target; // rounded to the 15 digits that the label shows
};

} // namespace lampowe
