// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "lampowe/designplan.h"

#include "common/numbertext.h"
#include "lampowe/batchfile.h"
#include "lampowe/calculator.h"
#include "lampowe/commandline.h"
#include "lampowe/localenumbers.h"
#include "lampowe/rowlimit.h"
#include "lampowe/usageerror.h"

#include <QFile>

namespace lampowe {

// Turns a command line into a run of designs, one for each combination of sweep points and, with a
// batch, for each row of the file. The constructor finds a source for every input (a fixed value,
// a sweep or a column) and throws UsageError for an unreadable value, an input without a source or
// too many rows. After that next() fills the caller's Design one row at a time. It rewrites only
// what changed since the row before, so the caller must pass the same Design each time and leave
// its texts alone.
DesignPlan::DesignPlan(const CommandLine &line, const LocaleNumbers &numbers,
                       QIODevice *standardInput)
    : m_calculator(*line.calculator), m_numbers(numbers)
{
    const qsizetype inputCount = m_calculator.inputs.size();
    m_fixedTexts.resize(inputCount);
    m_fixedDotTexts.resize(size_t(inputCount));
    QList<bool> given(inputCount, false);

    for (const CommandLine::Value &value : line.values) {
        const InputColumn &input = m_calculator.inputs[value.input];
        const QString option = m_calculator.option(value.input);
        given[value.input] = true;
        try {
            // An empty result means the text is no sweep and is read as a number below. A swept
            // input's fixed texts stay empty until next() sets them on the first row.
            if (auto range = SweepRange::parse(value.text, numbers.locale(), input.notANumber)) {
                m_sweeps.append({value.input, *range});
                continue;
            }
        } catch (const UsageError &e) {
            throw UsageError(
                QStringLiteral("%1 %2: %3").arg(option, Quoted(value.text), e.message()));
        }
        const auto number = calc::ReadNumber(value.text, numbers.locale());
        if (!number)
            throw UsageError(
                QStringLiteral("%1 %2: %3").arg(option, Quoted(value.text), input.notANumber));
        // The user's own spelling is kept for display, while the dot text is made anew from the
        // number read.
        m_fixedTexts[value.input] = value.text;
        LocaleNumbers::appendDotText(m_fixedDotTexts[size_t(value.input)], *number);
    }

    if (line.from) {
        QIODevice *device = standardInput;
        QString name = QStringLiteral("(standardowe wejście)");
        if (*line.from != u"-") {
            name = OneLine(*line.from);
            auto file = std::make_unique<QFile>(*line.from);
            if (!file->open(QIODevice::ReadOnly))
                throw UsageError(QStringLiteral("nie można otworzyć pliku %1: %2")
                                     .arg(name, file->errorString()));
            // The plan owns the file because next() still reads from it. Standard input stays the
            // caller's, and m_file is then null.
            m_file = std::move(file);
            device = m_file.get();
        }
        m_batch = std::make_unique<BatchFile>(device, name, m_calculator);
        for (qsizetype input : m_batch->inputs()) {
            if (given[input])
                throw UsageError(
                    QStringLiteral("%1 podana, a plik %2 ma już kolumnę %3")
                        .arg(m_calculator.option(input), name, m_calculator.inputs[input].symbol));
            given[input] = true;
        }
    }

    // All missing inputs are gathered first, so that one message names them all.
    QStringList missing;
    for (qsizetype i = 0; i < inputCount; ++i) {
        if (given[i])
            continue;
        missing << (m_batch ? QStringLiteral("%1 (ani kolumny %2 w pliku)")
                                  .arg(m_calculator.option(i), m_calculator.inputs[i].symbol)
                            : m_calculator.option(i));
    }
    if (!missing.isEmpty())
        throw UsageError(QStringLiteral("brak opcji %1").arg(missing.join(QStringLiteral(", "))));

    qint64 combinations = 1;
    for (const Sweep &sweep : std::as_const(m_sweeps)) {
        combinations *= sweep.range.count();
        // Checked after every factor, so the product never grows past MaxRows times one sweep's
        // count.
        if (combinations > MaxRows)
            throw UsageError(TooManyRowsMessage());
    }
    if (m_batch) {
        // The division rounds down: were MaxRows 1000, 300 combinations would leave room for 3
        // rows of the file (900), as a fourth would make 1200.
        m_batch->check(MaxRows / combinations);
        m_rows = m_batch->rows() * combinations;
        m_batch->rewind();
    } else {
        m_rows = combinations;
    }
}

// Defined here, where QFile and BatchFile are complete types, as unique_ptr needs in order to
// delete them.
DesignPlan::~DesignPlan() = default;

void DesignPlan::set(Design &design, qsizetype input, double value) const
{
    design.texts[input] = m_numbers.roundTripText(value);
    std::string &dot = design.dotTexts[size_t(input)];
    dot.clear();
    LocaleNumbers::appendDotText(dot, value);
}

bool DesignPlan::next(Design &design)
{
    if (m_done >= m_rows)
        return false;
    // The sweeps are an odometer: the last one turns every row, and each carries into the one
    // before it; a carry out of the first one moves on to the next row of the file.
    qsizetype changed = 0; // sweeps from this one on take new values
    bool nextFileRow = m_done == 0;
    if (m_done == 0) {
        design.texts = m_fixedTexts;
        design.dotTexts = m_fixedDotTexts;
    } else {
        // With sweeps of 2 and 3 points, the step after indexes (0, 2) wraps the second to 0 and
        // moves the first to 1, so both are set again. After (0, 0) only the second moves, and
        // only it is set. With no sweeps at all, changed is 0 at once and every row takes a new
        // row of the file.
        changed = m_sweeps.size();
        while (changed > 0) {
            Sweep &sweep = m_sweeps[changed - 1];
            if (++sweep.index < sweep.range.count())
                break;
            sweep.index = 0;
            --changed;
        }
        if (changed == 0)
            nextFileRow = true;
        else
            --changed;
    }
    if (nextFileRow && m_batch) {
        if (!m_batch->next(m_batchValues))
            return false;
        for (qsizetype i = 0; i < m_batch->inputs().size(); ++i)
            set(design, m_batch->inputs()[i], m_batchValues[i]);
    }
    for (qsizetype s = changed; s < m_sweeps.size(); ++s)
        set(design, m_sweeps[s].input, m_sweeps[s].range.at(m_sweeps[s].index));
    ++m_done;
    return true;
}

} // namespace lampowe
