// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "lampowe/design/designplan.h"

#include "common/calccore/numbertext.h"
#include "lampowe/design/calculation.h"
#include "lampowe/design/errors.h"
#include "lampowe/design/inputsolver.h"
#include "lampowe/design/limits.h"
#include "lampowe/design/localenumbers.h"
#include "lampowe/design/negativeinputs.h"

#include <algorithm>
#include <limits>

namespace lampowe {

// Turns the command line's values, an optional batch file and an optional sought input into a run
// of designs. The constructor does the checking and counting, so bad input throws before the first
// design is made; next then steps through the rows like an odometer, with sweeps fastest, then
// targets, then file rows. Where an input is sought, solve fills it in last, from the other inputs
// of that row. ComputeDesign runs the calculation on a finished design. The plan keeps references
// to the calculation and the number formatter, so both must outlive it.
DesignPlan::DesignPlan(const Calculation &calculator, const QList<InputValue> &values,
                       const LocaleNumbers &numbers, const OpenBatch &openBatch,
                       const SoughtInput &sought)
    : m_calculator(calculator), m_numbers(numbers)
{
    const qsizetype inputCount = m_calculator.inputs.size();
    m_fixedTexts.resize(inputCount);
    m_fixedDotTexts.resize(size_t(inputCount));
    // NaN stays for the inputs without a single value: swept, sought or read from the file.
    m_fixedValues.assign(size_t(inputCount), std::numeric_limits<double>::quiet_NaN());
    QList<bool> given(inputCount, false);

    // Each input's texts, the inputs in the order first given.
    QList<qsizetype> order;
    QList<QStringList> texts(inputCount);
    for (const InputValue &value : values) {
        // An input enters the order at its first text only: A=1, B=2, A=3 gives the order A, B,
        // with the texts 1 and 3 for A.
        if (texts[value.input].isEmpty())
            order << value.input;
        texts[value.input] << value.text;
    }
    for (qsizetype i : std::as_const(order)) {
        const InputColumn &input = m_calculator.inputs[i];
        given[i] = true;
        const InputValues points = InputValues::parse(texts[i], numbers.locale(), input.notANumber,
                                                      m_calculator.option(i));
        if (!points.isSingle()) {
            m_sweeps.add(i, points);
            continue;
        }
        // The white space that ReadNumber allows around a number would break the text
        // format's line of inputs.
        m_fixedTexts[i] = texts[i].first().trimmed();
        LocaleNumbers::appendDotText(m_fixedDotTexts[size_t(i)], points.at(0));
        m_fixedValues[size_t(i)] = points.at(0);
        m_fixedInputs.append(i);
    }
    // The loop above went in the order given; fixedInputs() promises the calculation's order.
    std::sort(m_fixedInputs.begin(), m_fixedInputs.end());

    if (sought.input >= 0) {
        readTargets(sought);
        m_solved = sought.input;
        m_soughtResult = sought.result;
        given[sought.input] = true;
    }

    std::unique_ptr<BatchSource> batch;
    if (openBatch) {
        batch = openBatch();
        const QString &name = batch->name();
        if (batch->targetResult() >= 0) {
            m_soughtResult = batch->targetResult();
            m_targetsFromFile = true;
        }
        for (qsizetype input : batch->inputs()) {
            // This test has to come before the next one: the sought input is already marked as
            // given, and would otherwise be reported as an option that the user typed.
            if (input == m_solved)
                throw UsageError(QStringLiteral("%1 jest szukane (--find), a plik %2 ma kolumnę %1")
                                     .arg(m_calculator.inputs[input].symbol, name));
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

    // Checked only now, because the result may come from the command line or from the file's
    // column.
    if (m_solved >= 0 && m_soughtResult < 0)
        throw UsageError(QStringLiteral("--find %1 wymaga wyniku, który ma dać, np. --%2 "
                                        "WARTOŚĆ, albo kolumny jednego wyniku w pliku --from")
                             .arg(m_calculator.inputs[m_solved].symbol,
                                  m_calculator.results.first().symbol.toLower()));
    // Without a list of targets the factor is 1, so the products below still count the sweeps.
    const qint64 targets = std::max<qint64>(m_targets.size(), 1);
    // Dividing the limit avoids a product that could overflow. With a limit of 10 and 3 targets
    // the quotient is 3: 3 combinations make 9 rows and pass, 4 would make 12 and are refused.
    if (m_sweeps.count() > MaxRunRows / targets)
        throw UsageError(TooManyRowsMessage());
    // The targets of a list turn slower than the sweeps, as if they were the first given.
    const qint64 combinations = m_sweeps.count() * targets;
    if (batch) {
        m_batchInputs = batch->inputs();
        // Each file row is repeated for every combination, so the file may have only this share of
        // the limit. The check above keeps the quotient from falling to 0.
        batch->readRows(MaxRunRows / combinations);
        m_rows = batch->rows() * combinations;
        m_batchRows = std::move(batch);
    } else {
        m_rows = combinations;
    }
}

DesignPlan::~DesignPlan() = default;

// Fills m_targets in the order typed. It stays empty when no result is named, and the constructor
// then insists on a target column in the file.
void DesignPlan::readTargets(const SoughtInput &sought)
{
    if (sought.result < 0)
        return; // from the batch file's column, if it has one
    // The simulated columns come after the calculation's own: the index is the same.
    const QString option =
        QStringLiteral("--") + m_calculator.results[sought.result].symbol.toLower();
    for (const QString &text : sought.targets) {
        if (text.contains(u':'))
            throw UsageError(QStringLiteral("%1 %2: wynik, który --find ma dać, to jedna liczba")
                                 .arg(option, Quoted(text)));
        const auto target = calc::ReadNumber(text, m_numbers.locale());
        if (!target)
            throw UsageError(
                QStringLiteral("%1 %2: wartość wyniku musi być liczbą%3")
                    .arg(option, Quoted(text), SeparatorHint(text, m_numbers.locale())));
        m_targets << *target;
    }
}

// Keeps the three forms of one number in step: the locale's text for the calculation, the dot text
// for the output and the double itself. appendDotText adds to its string, so the previous row's
// text is cleared first.
void DesignPlan::set(Design &design, qsizetype input, double value) const
{
    design.texts[input] = m_numbers.roundTripText(value);
    design.values[size_t(input)] = value;
    std::string &dot = design.dotTexts[size_t(input)];
    dot.clear();
    LocaleNumbers::appendDotText(dot, value);
}

// The caller must pass the same Design each time: the fixed values are copied in at the first row
// only, and later rows rewrite just what changed.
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
        // Once every sweep has turned back to its first point, the next target comes, and
        // after the last target the next row of the file.
        changed = m_sweeps.advance();
        // With 3 targets m_target runs 0, 1, 2, 0. Its return to 0 as the sweeps turn back calls
        // for the next file row; without targets it stays 0, so each full turn of the sweeps does.
        if (changed < 0 && !m_targets.isEmpty())
            m_target = (m_target + 1) % m_targets.size();
        nextFileRow = changed < 0 && m_target == 0;
        // A full turn puts every sweep back at its first point, so all of them are written again.
        changed = std::max<qsizetype>(changed, 0);
    }
    if (nextFileRow && m_batchRows) {
        if (!m_batchRows->next(m_batchValues, design.labels))
            return false;
        // Counts the inputs, not the values: a target column adds one more value at the end, which
        // is read by last() below.
        for (qsizetype i = 0; i < m_batchInputs.size(); ++i)
            set(design, m_batchInputs[i], m_batchValues[i]);
    }
    for (qsizetype s = changed; s < m_sweeps.size(); ++s)
        set(design, m_sweeps.input(s), m_sweeps.point(s));
    if (m_solved >= 0)
        solve(design, m_targetsFromFile ? m_batchValues.last() : m_targets[m_target]);
    ++m_done;
    return true;
}

// This and the two accessors below give empty lists when the run has no batch file.
QStringList DesignPlan::labels() const
{
    return m_batchRows ? m_batchRows->labels() : QStringList();
}

QList<qsizetype> DesignPlan::labelPlaces() const
{
    return m_batchRows ? m_batchRows->labelPlaces() : QList<qsizetype>();
}

QStringList DesignPlan::remarks() const
{
    return m_batchRows ? m_batchRows->remarks() : QStringList();
}

void DesignPlan::solve(Design &design, double target)
{
    // A new solver works out the span of values that show its target, so one is kept for as long
    // as the target stays the same, such as through a whole turn of the sweeps.
    if (!m_solver || m_solverTarget != target) {
        m_solver = std::make_unique<InputSolver>(m_calculator, m_numbers.locale(), m_solved,
                                                 m_soughtResult, target);
        m_solverTarget = target;
    }
    // The Design is reused from row to row, so the previous row's notices must go.
    design.solveNotices.clear();
    const SolvedInput solved = m_solver->solve(design.texts);
    if (solved.kind == SolvedInput::Kind::Exact || solved.kind == SolvedInput::Kind::Nearest) {
        set(design, m_solved, solved.value);
        design.texts[m_solved] = solved.text;
    } else {
        // The empty text is the mark by which ComputeDesign knows that there is nothing to
        // calculate.
        design.texts[m_solved].clear();
        design.dotTexts[size_t(m_solved)].clear();
        design.values[size_t(m_solved)] = std::numeric_limits<double>::quiet_NaN();
    }
    if (solved.kind == SolvedInput::Kind::Nearest)
        design.solveNotices.append(
            {solved.message, QStringLiteral("NAJBLIŻSZE ROZWIĄZANIE"), calc::NoticeKind::Plain});
    else if (solved.kind != SolvedInput::Kind::Exact)
        design.solveNotices.append(
            {solved.message, QStringLiteral("BRAK ROZWIĄZANIA"), calc::NoticeKind::Plain});
}

calc::CalcOutcome ComputeDesign(const Calculation &calculation, const Design &design,
                                const QLocale &locale)
{
    // Both conditions count: a nearest solution has a notice too, but also a text, so it is
    // calculated and its notice is appended at the end.
    if (!design.solveNotices.isEmpty() && design.texts.contains(QString()))
        return {{}, design.solveNotices};
    calc::CalcOutcome outcome = calculation.compute(design.texts, locale);
    if (const auto negative = NegativeInputsNotice(calculation, design.texts, outcome, locale))
        outcome.notices.append(*negative);
    outcome.notices.append(design.solveNotices);
    return outcome;
}

} // namespace lampowe
