// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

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

} // namespace lampowe
