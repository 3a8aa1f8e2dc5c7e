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
#include <vector>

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
// starts or stops giving it. One crossing between two neighbouring points of the scan is
// taken for one answer; a target that the result shows over a wide span of the input (a
// result that does not depend on it) has none. On a calculation that declares its results
// monotone (Calculation::monotone) the scan looks only where that leaves a doubt, with the
// same answers; on one that computes on numbers (Calculation::computeValues) each point is
// computed on them rather than through the texts, with the same results.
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
        // None where the calculation gives no such result; else a value whose label shows
        // the result (the label's own value where computed through the texts).
        std::optional<double> result;
    };
    using Run = std::vector<Point>;
    struct Evaluation; // what one solve computes its points with

    Point evaluate(Evaluation &evaluation, std::uint64_t bits) const;
    int side(const Point &point) const; // -1 below the target, 0 on it, 1 above
    double shown(double value) const;   // the value that the label of `value` shows
    // The last point from `from` towards `to` for which `same` holds, as it holds for `from`
    // and not for `to`: the end of a run of points alike.
    template<typename Same>
    Point edge(Evaluation &evaluation, const Point &from, const Point &to, Same same) const;
    // The points where the calculation gives the result, in runs without a gap, each run from
    // the first input that gives it to the last.
    std::vector<Run> scan(Evaluation &evaluation) const;
    // The same runs where the calculation is monotone, with the points of the scan between
    // two alike left out; none where the points break that declaration.
    std::optional<std::vector<Run>> monotoneScan(Evaluation &evaluation) const;
    QString shortestText(Evaluation &evaluation, std::uint64_t low, std::uint64_t high) const;

    QString inputName() const;
    QString resultName(double value) const;
    QString span(std::uint64_t low, std::uint64_t high) const;

    const Calculation &m_calculator;
    QLocale m_locale;
    LocaleNumbers m_numbers;
    qsizetype m_input;
    qsizetype m_result;
    double m_target; // rounded to the 15 digits that the label shows
    // The least and the greatest value whose label shows the target.
    double m_lowest;
    double m_highest;
};

} // namespace lampowe
