// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
// The filter calculation on arbitrary box texts: the input, read as UTF-8 and as UTF-16, is
// split at line feeds into the texts of the four boxes, in the order ComputeFilter takes them.
#include "common/calccore/notice.h"
#include "common/calccore/numbertext.h"
#include "common/calccore/quantitynames.h"
#include "filtr/computefilter.h"
#include "filtr/filtrcontrols.h"
#include "fuzz/fuzzcheck.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <optional>

using namespace calc;
using namespace calc::fuzz;

namespace {

const QStringList Labels = LabelNames(filtr::Results);

double Shown(const CalcOutcome &outcome, qsizetype index, const QLocale &locale)
{
    return *ReadNumber(outcome.writes.at(index).text, locale);
}

void CheckNotice(const QStringList &texts, const QLocale &locale, const CalcOutcome &outcome,
                 const Context &context)
{
    const Notice &notice = outcome.notices.first();
    Require(notice == filtr::NotANumberNotice() || notice == filtr::InvalidValueNotice()
                || notice == ImpossibleNotice(),
            "a rejection is one of the filter's rejecting notices", context);

    QList<std::optional<double>> values;
    for (const QString &text : texts)
        values.append(ReadNumber(text, locale));
    const auto isNumber = [](const std::optional<double> &v) { return v.has_value(); };
    const bool allNumbers = std::all_of(values.cbegin(), values.cend(), isNumber);
    Require((notice == filtr::NotANumberNotice()) == !allNumbers,
            "the not-a-number notice comes exactly when a box holds no number", context);
    if (allNumbers) {
        const auto notAboveZero = [](const std::optional<double> &v) { return !(*v > 0); };
        const bool anyNotAboveZero = std::any_of(values.cbegin(), values.cend(), notAboveZero);
        Require((notice == filtr::InvalidValueNotice()) == anyNotAboveZero,
                "the invalid-value notice comes exactly when a value is not above zero", context);
    }
}

void CheckWrites(const QLocale &locale, const CalcOutcome &outcome, const Context &context)
{
    Require(WrittenLabels(outcome) == Labels, "the four labels are written in their order",
            context);
    const QList<Notice> warning{filtr::FiltrationWarningNotice()};
    Require(outcome.notices.isEmpty() || outcome.notices == warning,
            "results come with no notice but the filtration warning", context);
    for (const LabelWrite &write : outcome.writes) {
        Require(!write.text.isEmpty(), "every filter result is shown", context);
        CheckLabelText(write, context, locale);
    }

    // k is above 120 exactly when the warning comes; its 15-digit text may round to 120.
    const double k = Shown(outcome, 1, locale);
    Require(outcome.notices.isEmpty() ? k <= 120 : k >= 120,
            "the filtration warning follows the factor shown", context);

    // Each of the two texts is within half a unit in its 15th digit of its value, so 15
    // digits of four times the one may differ from the other's by about a unit.
    const double full = Shown(outcome, 2, locale);
    const double half = Shown(outcome, 3, locale);
    Require(std::abs(half - 4 * full) <= 2e-14 * std::abs(half),
            "the half-wave choke is four times the full-wave one", context);
}

void CheckOutcome(const QStringList &texts, const QLocale &locale)
{
    const CalcOutcome outcome = filtr::ComputeFilter(texts, locale);
    const auto context = [&] { return Describe(texts, locale, outcome); };
    Require(filtr::ComputeFilter(texts, locale) == outcome, "the same texts give the same outcome",
            context);

    if (texts.contains(QString())) {
        Require(outcome == calc::CalcOutcome{}, "an empty box gives the empty outcome", context);
        return;
    }
    Require(outcome != calc::CalcOutcome{}, "four filled boxes never give the empty outcome",
            context);
    if (outcome.writes.isEmpty()) {
        Require(outcome.notices.size() == 1, "a rejection is one notice", context);
        CheckNotice(texts, locale, outcome, context);
    } else {
        CheckWrites(locale, outcome, context);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    for (const QString &text : BothDecodings(data, size)) {
        const QStringList texts = SplitBoxes(text, 4);
        for (const QLocale &locale : TargetLocales())
            CheckOutcome(texts, locale);
    }
    return 0;
}
