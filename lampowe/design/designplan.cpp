// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "lampowe/design/designplan.h"

#include "common/calccore/numbertext.h"
#include "lampowe/design/calculation.h"
#include "lampowe/design/errors.h"
#include "lampowe/design/limits.h"
#include "lampowe/design/localenumbers.h"

#include <algorithm>
#include <limits>

namespace lampowe {

DesignPlan::DesignPlan(const Calculation &calculator, const QList<InputValue> &values,
                       const LocaleNumbers &numbers, const OpenBatch &openBatch)
    : m_calculator(calculator), m_numbers(numbers)
{
    const qsizetype inputCount = m_calculator.inputs.size();
    m_fixedTexts.resize(inputCount);
    m_fixedDotTexts.resize(size_t(inputCount));
    m_fixedValues.assign(size_t(inputCount), std::numeric_limits<double>::quiet_NaN());
    QList<bool> given(inputCount, false);

    for (const InputValue &value : values) {
        const InputColumn &input = m_calculator.inputs[value.input];
        const QString option = m_calculator.option(value.input);
        given[value.input] = true;
        std::optional<SweepRange> range;
        try {
            range = SweepRange::parse(value.text, numbers.locale(), input.notANumber);
        } catch (const UsageError &e) {
            throw UsageError(
                QStringLiteral("%1 %2: %3").arg(option, Quoted(value.text), e.message()));
        }
        if (range) {
            m_sweeps.add(value.input, *range);
            continue;
        }
        const auto number = calc::ReadNumber(value.text, numbers.locale());
        if (!number)
            throw UsageError(QStringLiteral("%1 %2: %3%4")
                                 .arg(option, Quoted(value.text), input.notANumber,
                                      SeparatorHint(value.text, numbers.locale())));
        // The white space that ReadNumber allows around a number would break the text
        // format's line of inputs.
        m_fixedTexts[value.input] = value.text.trimmed();
        LocaleNumbers::appendDotText(m_fixedDotTexts[size_t(value.input)], *number);
        m_fixedValues[size_t(value.input)] = *number;
        m_fixedInputs.append(value.input);
    }
    std::sort(m_fixedInputs.begin(), m_fixedInputs.end());

    std::unique_ptr<BatchSource> batch;
    if (openBatch) {
        batch = openBatch();
        const QString &name = batch->name();
        for (qsizetype input : batch->inputs()) {
            if (given[input])
                throw UsageError(
                    QStringLiteral("%1 podana, a plik %2 ma już kolumnę %3")
                        .arg(m_calculator.option(input), name, m_calculator.inputs[input].symbol));
            given[input] = true;
        }
    }

    QStringList missing;
    for (qsizetype i = 0; i < inputCount; ++i) {
        if (given[i])
            continue;
        missing << (batch ? QStringLiteral("%1 (ani kolumny %2 w pliku)")
                                .arg(m_calculator.option(i), m_calculator.inputs[i].symbol)
                          : m_calculator.option(i));
    }
    if (!missing.isEmpty())
        throw UsageError(QStringLiteral("brak opcji %1").arg(missing.join(QStringLiteral(", "))));

    const qint64 combinations = m_sweeps.count();
    if (batch) {
        m_batchInputs = batch->inputs();
        batch->readRows(MaxRunRows / combinations);
        m_rows = batch->rows() * combinations;
        m_batchRows = std::move(batch);
    } else {
        m_rows = combinations;
    }
}

DesignPlan::~DesignPlan() = default;

void DesignPlan::set(Design &design, qsizetype input, double value) const
{
    design.texts[input] = m_numbers.roundTripText(value);
    design.values[size_t(input)] = value;
    std::string &dot = design.dotTexts[size_t(input)];
    dot.clear();
    LocaleNumbers::appendDotText(dot, value);
}

bool DesignPlan::next(Design &design)
{
    if (m_done >= m_rows)
        return false;
    qsizetype changed = 0; // sweeps from this one on take new points
    bool nextFileRow = m_done == 0;
    if (m_done == 0) {
        design.texts = m_fixedTexts;
        design.dotTexts = m_fixedDotTexts;
        design.values = m_fixedValues;
    } else {
        // Once every sweep has turned back to its first point, the next row of the file comes.
        changed = m_sweeps.advance();
        nextFileRow = changed < 0;
        changed = std::max<qsizetype>(changed, 0);
    }
    if (nextFileRow && m_batchRows) {
        if (!m_batchRows->next(m_batchValues))
            return false;
        for (qsizetype i = 0; i < m_batchInputs.size(); ++i)
            set(design, m_batchInputs[i], m_batchValues[i]);
    }
    for (qsizetype s = changed; s < m_sweeps.size(); ++s)
        set(design, m_sweeps.input(s), m_sweeps.point(s));
    ++m_done;
    return true;
}

} // namespace lampowe
