// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "lampowe/design/inputsolver.h"

#include "common/calccore/numbertext.h"
#include "common/calccore/numbertokens.h"
#include "lampowe/design/calculation.h"
#include "lampowe/design/localenumbers.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace lampowe {

namespace {

// The positive doubles in the order of their bit patterns, which is the order of their
// values: from the least subnormal to the largest finite one.
constexpr std::uint64_t LeastBits = 1;
constexpr std::uint64_t LargestBits =
    std::bit_cast<std::uint64_t>(std::numeric_limits<double>::max());
// About one point a binary exponent: a result that stays on the target from one point to
// the next does so while its input doubles, and depends on it too little to solve for it.
constexpr std::uint64_t ScanPoints = 2048;

double ValueOf(std::uint64_t bits)
{
    return std::bit_cast<double>(bits);
}

// The input at point `i` of the scan.
std::uint64_t ScanBits(std::uint64_t i)
{
    return i + 1 == ScanPoints ? LargestBits
                               : LeastBits + i * ((LargestBits - LeastBits) / (ScanPoints - 1));
}

// Every `ProbeStep`th point of the scan is looked at first where the result is monotone: the
// calculation gives it on one interval, and a stretch of that many points seldom holds it
// whole.
constexpr std::uint64_t ProbeStep = 64;

// The doubles in the order of their values as integers, the negative ones below zero.
std::int64_t KeyOf(double value)
{
    const auto bits = std::bit_cast<std::int64_t>(value);
    return bits >= 0 ? bits : std::numeric_limits<std::int64_t>::min() - bits;
}

double ValueOfKey(std::int64_t key)
{
    return std::bit_cast<double>(key >= 0 ? key : std::numeric_limits<std::int64_t>::min() - key);
}

std::uint64_t Between(std::uint64_t a, std::uint64_t b)
{
    return a < b ? a + (b - a) / 2 : b + (a - b) / 2;
}

std::uint64_t Distance(std::uint64_t a, std::uint64_t b)
{
    return a < b ? b - a : a - b;
}

// A value of a message in three significant digits, in the locale.
QString Rough(double value, const QLocale &locale)
{
    char buffer[32];
    const auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 3);
    if (ec != std::errc())
        throw std::logic_error("no text for a double");
    std::replace(buffer, end, 'e', 'E');
    return calc::LocaliseNumberText(buffer, end, locale.negativeSign(), locale.decimalPoint());
}

// A unit as the window writes it, after a value.
QString WithUnit(const QString &value, const QString &unit)
{
    return unit.isEmpty() ? value : value + u' ' + unit;
}

} // namespace

struct InputSolver::Evaluation
{
    QStringList texts;
    // The values of the inputs where the calculation computes on numbers and every other
    // input reads as one; empty where each point goes through the texts.
    std::vector<double> inputs;
    std::vector<double> values;
};

InputSolver::InputSolver(const Calculation &calculator, const QLocale &locale, qsizetype input,
                         qsizetype result, double target)
    : m_calculator(calculator),
      m_locale(locale),
      m_numbers(locale),
      m_input(input),
      m_result(result),
      m_target(target)
{
    if (input < 0 || input >= calculator.inputs.size() || result < 0
        || result >= calculator.results.size())
        throw std::logic_error("InputSolver: no such input or result");
    if (!std::isfinite(target))
        throw std::logic_error("InputSolver: a target that is not finite");
    // What the label would show for the target, as the result is compared by its label.
    m_target = shown(target);
    // Rounding is monotone: the values whose label shows the target are one span, a few
    // dozen doubles wide, found by steps doubling away from the target and then bisection.
    const std::int64_t largest = KeyOf(std::numeric_limits<double>::max());
    const auto end = [&](std::int64_t direction) {
        const std::int64_t from = KeyOf(m_target);
        std::int64_t alike = 0;
        std::int64_t step = 1;
        const auto onTarget = [&](std::int64_t offset) {
            const std::int64_t key = from + direction * offset;
            return key >= -largest && key <= largest && shown(ValueOfKey(key)) == m_target;
        };
        while (onTarget(step)) {
            alike = step;
            step *= 2;
        }
        while (step - alike > 1) {
            const std::int64_t middle = alike + (step - alike) / 2;
            (onTarget(middle) ? alike : step) = middle;
        }
        return ValueOfKey(from + direction * alike);
    };
    m_lowest = end(-1);
    m_highest = end(1);
}

double InputSolver::shown(double value) const
{
    // The largest doubles round, at 15 digits, past what a double holds: they stand for
    // themselves.
    return calc::ReadNumber(calc::FormatResult(value, m_locale), m_locale).value_or(value);
}

InputSolver::Point InputSolver::evaluate(Evaluation &evaluation, std::uint64_t bits) const
{
    if (!evaluation.inputs.empty()) {
        evaluation.inputs[size_t(m_input)] = ValueOf(bits);
        if (!m_calculator.computeValues(evaluation.inputs, evaluation.values))
            return {bits, std::nullopt};
        const double value = evaluation.values[size_t(m_calculator.valuePlaces[m_result])];
        return {bits, std::isnan(value) ? std::nullopt : std::optional<double>(value)};
    }
    QStringList &texts = evaluation.texts;
    texts[m_input] = m_numbers.roundTripText(ValueOf(bits));
    const calc::CalcOutcome outcome = m_calculator.compute(texts, m_locale);
    const QString &label = m_calculator.results[m_result].label;
    for (const calc::LabelWrite &write : outcome.writes)
        if (write.label == label && !write.text.isEmpty())
            return {bits, calc::ReadNumber(write.text, m_locale)};
    return {bits, std::nullopt};
}

int InputSolver::side(const Point &point) const
{
    if (*point.result < m_lowest)
        return -1;
    return *point.result > m_highest ? 1 : 0;
}

template<typename Same>
InputSolver::Point InputSolver::edge(Evaluation &evaluation, const Point &from, const Point &to,
                                     Same same) const
{
    Point alike = from;
    std::uint64_t unlike = to.bits;
    while (Distance(alike.bits, unlike) > 1) {
        const Point middle = evaluate(evaluation, Between(alike.bits, unlike));
        if (same(middle))
            alike = middle;
        else
            unlike = middle.bits;
    }
    return alike;
}

QString InputSolver::shortestText(Evaluation &evaluation, std::uint64_t low,
                                  std::uint64_t high) const
{
    const double lowest = ValueOf(low);
    const double highest = ValueOf(high);
    const double middle = lowest + (highest - lowest) / 2;
    // The closest text of d digits to the middle of the span is in the span if any text of d
    // digits is.
    for (int digits = 1; digits <= 17; ++digits) {
        char buffer[32];
        const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, middle,
                                             std::chars_format::general, digits);
        double value = 0;
        if (ec != std::errc() || std::from_chars(buffer, end, value).ec != std::errc())
            continue;
        if (value < lowest || value > highest)
            continue;
        const Point point = evaluate(evaluation, std::bit_cast<std::uint64_t>(value));
        if (point.result && side(point) == 0)
            return m_numbers.roundTripText(value);
    }
    return m_numbers.roundTripText(lowest);
}

QString InputSolver::inputName() const
{
    return m_calculator.inputs[m_input].symbol;
}

QString InputSolver::resultName(double value) const
{
    const ResultColumn &result = m_calculator.results[m_result];
    return result.symbol + QStringLiteral(" = ")
        + WithUnit(calc::FormatResult(value, m_locale), result.unit);
}

QString InputSolver::span(std::uint64_t low, std::uint64_t high) const
{
    return QStringLiteral("od %1 do %2")
        .arg(Rough(ValueOf(low), m_locale),
             WithUnit(Rough(ValueOf(high), m_locale), m_calculator.inputs[m_input].unit));
}

std::vector<InputSolver::Run> InputSolver::scan(Evaluation &evaluation) const
{
    std::vector<Run> runs;
    const auto given = [](const Point &p) { return p.result.has_value(); };
    Point previous{};
    for (std::uint64_t i = 0; i < ScanPoints; ++i) {
        const Point point = evaluate(evaluation, ScanBits(i));
        if (i > 0 && given(previous) != given(point)) {
            if (given(point))
                runs.push_back({edge(evaluation, point, previous, given)});
            else
                runs.back().push_back(edge(evaluation, previous, point, given));
        }
        if (given(point)) {
            if (i == 0)
                runs.emplace_back();
            if (runs.back().empty() || runs.back().back().bits != point.bits)
                runs.back().push_back(point);
        }
        previous = point;
    }
    return runs;
}

std::optional<std::vector<InputSolver::Run>> InputSolver::monotoneScan(Evaluation &evaluation) const
{
    const auto at = [&](std::uint64_t i) { return evaluate(evaluation, ScanBits(i)); };
    // The first index of (low, high] at which `holds`, which holds at `high` and, from
    // there on, at every index.
    const auto first = [](std::uint64_t low, std::uint64_t high, auto holds) {
        while (high - low > 1) {
            const std::uint64_t middle = low + (high - low) / 2;
            (holds(middle) ? high : low) = middle;
        }
        return high;
    };
    const auto given = [&](std::uint64_t i) { return at(i).result.has_value(); };

    // One interval of the scan gives the result: a probe inside it, then its two ends.
    std::optional<std::uint64_t> probe;
    for (std::uint64_t i = 0; i < ScanPoints && !probe; i += ProbeStep)
        if (given(i))
            probe = i;
    if (!probe && given(ScanPoints - 1))
        probe = ScanPoints - 1;
    if (!probe)
        return std::nullopt;
    const std::uint64_t low =
        *probe == 0 || given(0) ? 0 : first(0, *probe, [&](std::uint64_t i) { return given(i); });
    const std::uint64_t high = given(ScanPoints - 1)
        ? ScanPoints - 1
        : first(*probe, ScanPoints - 1, [&](std::uint64_t i) { return !given(i); }) - 1;

    // The points where the side of the target changes, with those beside them.
    std::vector<std::uint64_t> kept{low};
    const Point lowPoint = at(low);
    const Point highPoint = at(high);
    const int from = side(lowPoint);
    const int to = side(highPoint);
    bool broken = false;
    const int direction = to > from ? 1 : -1;
    for (int level = from + direction; from != to && level != to + direction; level += direction) {
        const std::uint64_t change = first(low, high, [&](std::uint64_t i) {
            const Point point = at(i);
            broken = broken || !point.result;
            return point.result && direction * side(point) >= direction * level;
        });
        for (const std::uint64_t i : {change - 1, change})
            if (i > kept.back())
                kept.push_back(i);
    }
    if (high > kept.back())
        kept.push_back(high);
    if (broken)
        return std::nullopt;

    // The run as the whole scan makes it, from these points alone.
    Run run;
    if (low > 0)
        run.push_back(edge(evaluation, lowPoint, at(low - 1),
                           [](const Point &p) { return p.result.has_value(); }));
    for (const std::uint64_t i : kept) {
        const Point point = at(i);
        if (!point.result)
            return std::nullopt;
        if (run.empty() || run.back().bits != point.bits)
            run.push_back(point);
    }
    if (high + 1 < ScanPoints)
        run.push_back(edge(evaluation, highPoint, at(high + 1),
                           [](const Point &p) { return p.result.has_value(); }));
    return std::vector<Run>{std::move(run)};
}

SolvedInput InputSolver::solve(QStringList texts) const
{
    if (texts.size() != m_calculator.inputs.size())
        throw std::logic_error("InputSolver: texts of another calculation");

    Evaluation evaluation{std::move(texts), {}, {}};
    // A table that adds columns of its own (the simulated ones) computes them elsewhere.
    if (m_calculator.computeValues && m_result < m_calculator.valuePlaces.size()) {
        // The other inputs read once; where one does not, the texts say why at every point.
        std::vector<double> inputs;
        for (qsizetype i = 0; i < evaluation.texts.size(); ++i) {
            const auto value = i == m_input ? std::optional<double>(1)
                                            : calc::ReadNumber(evaluation.texts[i], m_locale);
            if (!value || (i != m_input && evaluation.texts[i].isEmpty()))
                break;
            inputs.push_back(*value);
        }
        if (inputs.size() == size_t(evaluation.texts.size())) {
            evaluation.inputs = std::move(inputs);
            evaluation.values.assign(size_t(m_calculator.valuePlaces.size()), 0.0);
        }
    }
    std::optional<std::vector<Run>> monotone;
    if (m_calculator.monotone)
        monotone = monotoneScan(evaluation);
    const std::vector<Run> runs = monotone ? std::move(*monotone) : scan(evaluation);

    const ResultColumn &result = m_calculator.results[m_result];
    SolvedInput solved;
    if (runs.empty()) {
        solved.message =
            QStringLiteral(
                "obliczenie nie daje wyniku %1 dla żadnej dodatniej wartości %2 (szukano %3)")
                .arg(result.symbol, inputName(), span(LeastBits, LargestBits));
        // Most often the other inputs are what the calculation refuses: its own words say why.
        evaluation.texts[m_input] = QStringLiteral("1");
        for (const calc::Notice &notice : m_calculator.compute(evaluation.texts, m_locale).notices)
            solved.message +=
                QStringLiteral("; ") + notice.title + QStringLiteral(": ") + notice.text;
        return solved;
    }

    // Each answer as the span of inputs whose result is the target, or for want of one the
    // two neighbouring inputs whose results lie either side of it.
    struct Answer
    {
        Point low;
        Point high;
        bool exact;
        // The result stays on the target from one scan point to the next.
        // cppcheck-suppress unusedStructMember ; read where the answers are judged
        bool wide;
    };
    std::vector<Answer> answers;
    const auto onTarget = [this](const Point &p) { return p.result && side(p) == 0; };
    for (const std::vector<Point> &run : runs) {
        for (size_t i = 0; i < run.size(); ++i) {
            if (side(run[i]) == 0) {
                size_t j = i;
                while (j + 1 < run.size() && side(run[j + 1]) == 0)
                    ++j;
                const Point low = i > 0 ? edge(evaluation, run[i], run[i - 1], onTarget) : run[i];
                const Point high =
                    j + 1 < run.size() ? edge(evaluation, run[j], run[j + 1], onTarget) : run[j];
                answers.push_back({low, high, true, j > i});
                i = j;
                continue;
            }
            if (i + 1 >= run.size() || side(run[i + 1]) == 0 || side(run[i + 1]) == side(run[i]))
                continue;
            Point a = run[i];
            Point b = run[i + 1];
            bool found = false;
            while (b.bits - a.bits > 1) {
                const Point middle = evaluate(evaluation, Between(a.bits, b.bits));
                if (!middle.result)
                    break; // a gap where the scan saw none: no crossing to speak of
                if (side(middle) == 0) {
                    answers.push_back({edge(evaluation, middle, a, onTarget),
                                       edge(evaluation, middle, b, onTarget), true, false});
                    found = true;
                    break;
                }
                (side(middle) == side(a) ? a : b) = middle;
            }
            if (!found && b.bits - a.bits == 1)
                answers.push_back({a, b, false, false});
        }
    }

    const std::uint64_t first = runs.front().front().bits;
    const std::uint64_t last = runs.back().back().bits;
    if (answers.empty()) {
        double lowest = *runs.front().front().result;
        double highest = lowest;
        for (const std::vector<Point> &run : runs)
            for (const Point &p : run) {
                lowest = std::min(lowest, *p.result);
                highest = std::max(highest, *p.result);
            }
        lowest = shown(lowest);
        highest = shown(highest);
        solved.message =
            QStringLiteral("%1 jest poza zasięgiem: dla %2 %3 wynik %4 wynosi %5")
                .arg(resultName(m_target), inputName(), span(first, last), result.symbol,
                     lowest == highest ? WithUnit(calc::FormatResult(lowest, m_locale), result.unit)
                                       : QStringLiteral("od %1 do %2")
                                             .arg(Rough(lowest, m_locale),
                                                  WithUnit(Rough(highest, m_locale), result.unit)));
        return solved;
    }
    if (answers.size() > 1 || answers.front().wide) {
        solved.kind = SolvedInput::Kind::Several;
        const Answer &one = answers.front();
        const Answer &other = answers.back();
        solved.message = answers.size() > 1
            ? QStringLiteral("%1 wychodzi dla więcej niż jednej wartości %2, np. %3 i %4 "
                             "(szukano %5)")
                  .arg(resultName(m_target), inputName(), Rough(ValueOf(one.low.bits), m_locale),
                       WithUnit(Rough(ValueOf(other.low.bits), m_locale),
                                m_calculator.inputs[m_input].unit),
                       span(first, last))
            : QStringLiteral("%1 wychodzi dla każdej wartości %2 %3: nie ma jednego "
                             "rozwiązania")
                  .arg(resultName(m_target), inputName(), span(one.low.bits, one.high.bits));
        return solved;
    }

    const Answer &answer = answers.front();
    if (answer.exact) {
        solved.kind = SolvedInput::Kind::Exact;
        solved.text = shortestText(evaluation, answer.low.bits, answer.high.bits);
        solved.value = *calc::ReadNumber(solved.text, m_locale);
        return solved;
    }
    const bool lowCloser = std::abs(shown(*answer.low.result) - m_target)
        <= std::abs(shown(*answer.high.result) - m_target);
    const Point &nearest = lowCloser ? answer.low : answer.high;
    solved.kind = SolvedInput::Kind::Nearest;
    solved.value = ValueOf(nearest.bits);
    solved.text = m_numbers.roundTripText(solved.value);
    solved.message =
        QStringLiteral("%1 nie wychodzi co do 15 cyfr dla żadnej wartości %2; "
                       "najbliżej: %3")
            .arg(resultName(m_target), inputName(), resultName(shown(*nearest.result)));
    return solved;
}

} // namespace lampowe
