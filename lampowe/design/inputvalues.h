// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include "lampowe/design/sweeprange.h"

#include <QList>
#include <QString>
#include <QStringList>

class QLocale;

namespace lampowe {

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
    // Whether every part is a range in steps of the logarithm.
    bool logarithmic() const { return m_logarithmic; }
    double at(qint64 index) const;

private:
    QList<SweepRange> m_parts;
    QList<qint64> m_ends; // the points up to the end of each part
    bool m_single = false;
    bool m_logarithmic = true;
};

} // namespace lampowe
