// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include "lampowe/design/sweeps.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class QLocale;

namespace lampowe {

// The values of one swept input: COUNT points from START to STOP, both included, in even
// steps of the value or of its logarithm.
class SweepRange
{
public:
    // The range written as START:STOP:COUNT or START:STOP:COUNT:log, START and STOP read in
    // `locale` by the rules of the windows' boxes; nullopt for a text without ':', which is a
    // single value. Throws UsageError for a malformed range, with `notANumber` as the message
    // for a START or STOP that is not a number.
    static std::optional<SweepRange> parse(const QString &text, const QLocale &locale,
                                           const QString &notANumber);

    SweepRange(double start, double stop, qint64 count, bool logarithmic);

    qint64 count() const { return m_count; }
    bool logarithmic() const { return m_logarithmic; }
    // The first point is START and the last STOP, exactly.
    double at(qint64 index) const;

private:
    double m_start;
    double m_stop;
    qint64 m_count;
    bool m_logarithmic;
    double m_from; // the first and last points as the steps are taken: the values or
    double m_span; // their logarithms, and the distance between them
};

// The values of one input as the command line gives them: the input's option once with a
// number or a range, or several times, which makes a list of them all in the order given
// (a range in a list stands for its points). The comma being a decimal separator, a list is
// never written inside one value.
class InputValues
{
public:
    // Each text read by the rules of the windows' boxes in `locale`, a range as
    // SweepRange::parse reads it. Throws UsageError naming `option` and the text.
    static InputValues parse(const QStringList &texts, const QLocale &locale,
                             const QString &notANumber, const QString &option);

    // One number given once: a value of its own rather than a sweep.
    bool isSingle() const { return m_single; }
    qint64 count() const { return m_ends.isEmpty() ? 0 : m_ends.last(); }
    // Whether the input was given more than once: a list of values rather than one range.
    bool isList() const { return m_parts.size() > 1; }
    // Whether every part is a range in steps of the logarithm.
    bool logarithmic() const { return m_logarithmic; }
    double at(qint64 index) const;

private:
    QList<SweepRange> m_parts;
    QList<qint64> m_ends; // the points up to the end of each part
    bool m_single = false;
    bool m_logarithmic = true;
};

// Every combination of the points of the swept inputs, taken as an odometer takes its
// numbers: the last sweep turns every step and each carries into the one before it, so the
// first one given varies slowest.
class SweepCombinations
{
public:
    // Throws UsageError when the combinations would be more than MaxRunRows.
    void add(qsizetype input, const InputValues &values);

    bool isEmpty() const { return m_sweeps.isEmpty(); }
    qsizetype size() const { return m_sweeps.size(); }
    // How many combinations there are: 1 without any sweep.
    qint64 count() const { return m_count; }

    // Turns to the next combination; returns the first sweep whose point changed (every one
    // after it changed too), or -1 when all of them turned back to their first points.
    qsizetype advance();
    qsizetype input(qsizetype sweep) const { return m_sweeps[sweep].input; }
    const InputValues &values(qsizetype sweep) const { return m_sweeps[sweep].values; }
    double point(qsizetype sweep) const { return m_sweeps[sweep].values.at(m_sweeps[sweep].index); }

private:
    struct Sweep
    {
        qsizetype input;
        InputValues values;
        qint64 index = 0;
    };

    QList<Sweep> m_sweeps;
    qint64 m_count = 1;
};

} // namespace lampowe
