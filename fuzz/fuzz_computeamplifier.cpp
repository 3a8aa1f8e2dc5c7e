// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
// The amplifier calculation on arbitrary box texts: the input, read as UTF-8 and as UTF-16,
// is split at line feeds into the texts of the nine boxes, in the order ComputeAmplifier
// takes them.
#include "common/calccore/notice.h"
#include "common/calccore/numbertext.h"
#include "fuzz/fuzzcheck.h"
#include "common/calccore/quantitynames.h"
#include "pentak/computeamplifier.h"
#include "pentak/pentakcontrols.h"

#include <QLocale>

#include <algorithm>
#include <array>
#include <optional>

using namespace calc;
using namespace calc::fuzz;

namespace {

// Positions of the box texts.
enum Box : qsizetype { F, Ua, S, Es, Us2, Is2, Ia, Zgl, Rs, BoxCount };

namespace out = pentak::out;

// In the order ComputeAmplifier writes them.
const QStringList Labels =
    LabelNames(std::array{out::Cs2, out::UCs2, out::Rk, out::PRk, out::L, out::n, out::Ck, out::UCk,
                          out::Pzas, out::Pwy, out::Uwe, out::Cs, out::Ro, out::Rs2, out::PRs2});

// Written empty when their value is not above zero; every other label always shows a value.
const QStringList ScreenGridLabels =
    LabelNames(std::array{out::Cs2, out::UCs2, out::Rs2, out::PRs2});

// Takes the message from pentak::Inputs by position, so Box must list the boxes in the same order
// as that table.
Notice NotANumberOf(qsizetype box)
{
    return NotANumberNotice(QString::fromUtf8(pentak::Inputs.at(size_t(box)).message));
}

// Checks the notice in both directions: it must be a not-a-number notice if some box is
// unreadable, and must not be one if all can be read. It also has to carry the message of a box
// that is itself unreadable. Which of several unreadable boxes is named is left open.
void CheckNotANumber(const QStringList &texts, const QLocale &locale, const Notice &notice,
                     const Context &context)
{
    bool named = false;
    bool anyNotNumber = false;
    for (qsizetype box = 0; box < BoxCount; ++box) {
        if (IsNumberText(texts.at(box), locale))
            continue;
        anyNotNumber = true;
        // One match is enough, so boxes that share a message cause no false alarm.
        named = named || notice == NotANumberOf(box);
    }
    bool isNotANumber = false;
    for (qsizetype box = 0; box < BoxCount; ++box)
        isNotANumber = isNotANumber || notice == NotANumberOf(box);
    Require(isNotANumber == anyNotNumber,
            "a not-a-number notice comes exactly when a box holds no number", context);
    Require(!anyNotNumber || named, "the not-a-number notice names a box that holds no number",
            context);
}

// The first two checks, on the values read: the screen voltage, then the eight values that
// must not be zero.
void CheckValueChecks(const QList<double> &v, const CalcOutcome &outcome, const Context &context)
{
    // The callers' earlier check that a rejection has one notice makes first() valid below; with
    // results present the && stops before it.
    const bool rejected = outcome.writes.isEmpty();
    const bool screen = rejected && outcome.notices.first() == pentak::ScreenVoltageNotice();
    const bool zero = rejected && outcome.notices.first() == pentak::ZeroValueNotice();
    // Since screen is false when results were written, this also fails if results appear with Us2
    // above Ua.
    Require(screen == (v[Us2] > v[Ua]),
            "the screen-voltage notice comes exactly when Us2 is above Ua", context);
    // The screen-voltage notice takes precedence. With Ua = 0 and Us2 = 250 a zero value is
    // present, yet the zero-value notice is not expected.
    if (screen)
        return;
    // The sum is tested as well as Ia itself: Ia = 5 with Is2 = -5 adds up to zero though neither
    // value is zero. Es is not tested, and Is2 counts only through the sum.
    const bool anyZero = v[Ia] + v[Is2] == 0 || v[Ia] == 0 || v[F] == 0 || v[Zgl] == 0 || v[S] == 0
        || v[Rs] == 0 || v[Ua] == 0 || v[Us2] == 0;
    Require(zero == anyZero, "the zero-value notice comes exactly when a tested value is zero",
            context);
}

void CheckWrites(const QLocale &locale, const CalcOutcome &outcome, const Context &context)
{
    Require(outcome.notices.isEmpty(), "results come with no notice", context);
    // The fixed positions used below rely on this order: 0 is Cs2, 1 is UCs2 and 6 is Ck.
    Require(WrittenLabels(outcome) == Labels, "the fifteen labels are written in their order",
            context);
    for (const LabelWrite &write : outcome.writes) {
        CheckLabelText(write, context, locale);
        Require(!write.text.isEmpty() || ScreenGridLabels.contains(write.label),
                "only the screen-grid labels are ever written empty", context);
    }
    Require(outcome.writes.at(0).text.isEmpty() == outcome.writes.at(1).text.isEmpty(),
            "Cs2 and its working voltage are shown together", context);
    // Ck is not among the screen-grid labels, so the loop above has already required a text here
    // to read.
    Require(*ReadNumber(outcome.writes.at(6).text, locale) <= 100,
            "a cathode capacitor above 100 uF is never shown", context);
}

void CheckOutcome(const QStringList &texts, const QLocale &locale)
{
    const CalcOutcome outcome = pentak::ComputeAmplifier(texts, locale);
    // The description is put together only when this is called, not for every passing check.
    const auto context = [&] { return Describe(texts, locale, outcome); };
    // A second run with the same arguments would show any state kept between calls.
    Require(pentak::ComputeAmplifier(texts, locale) == outcome,
            "the same texts give the same outcome", context);

    // QString() compares equal to any empty text, null or not. A text of spaces is not matched and
    // counts as filled.
    if (texts.contains(QString())) {
        Require(outcome == calc::CalcOutcome{}, "an empty box gives the empty outcome", context);
        return;
    }
    Require(outcome != calc::CalcOutcome{}, "nine filled boxes never give the empty outcome",
            context);
    // No writes means a rejection, which must carry its reason; otherwise all the labels are
    // checked.
    if (outcome.writes.isEmpty()) {
        Require(outcome.notices.size() == 1, "a rejection is one notice", context);
        const Notice &notice = outcome.notices.first();
        bool known = notice == pentak::ScreenVoltageNotice() || notice == pentak::ZeroValueNotice()
            || notice == pentak::CathodeCapacitorNotice() || notice == ImpossibleNotice();
        for (qsizetype box = 0; box < BoxCount; ++box)
            known = known || notice == NotANumberOf(box);
        Require(known, "a rejection is one of the amplifier's rejecting notices", context);
        CheckNotANumber(texts, locale, notice, context);
    } else {
        CheckWrites(locale, outcome, context);
    }

    // The value checks need all nine numbers, indexed by Box. An unreadable text ends the work
    // here, its notice having been checked above.
    QList<double> values;
    for (const QString &text : texts) {
        const std::optional<double> value = ReadNumber(text, locale);
        if (!value)
            return;
        values.append(*value);
    }
    CheckValueChecks(values, outcome, context);
    // Equal voltages are the border case: the screen-voltage notice needs Us2 strictly above Ua,
    // so results can still come, but with the four screen-grid labels empty.
    if (!outcome.writes.isEmpty() && values[Us2] == values[Ua]) {
        for (const LabelWrite &write : outcome.writes)
            Require(write.text.isEmpty() == ScreenGridLabels.contains(write.label),
                    "with Us2 at Ua only the screen-grid labels are empty", context);
    }
}

} // namespace

// The entry point libFuzzer calls for each input. Both decodings are tried in each target locale,
// since the locale decides which texts read as numbers.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    for (const QString &text : BothDecodings(data, size)) {
        const QStringList texts = SplitBoxes(text, BoxCount);
        for (const QLocale &locale : TargetLocales())
            CheckOutcome(texts, locale);
    }
    // libFuzzer expects 0 from a normal run.
    return 0;
}
