// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
// The amplifier's compute command on the worked examples, beside its floors: the formulas
// alone on doubles, and std::from_chars of the nine input texts + the formulas +
// std::to_chars of every value that gets a label.
#include "bench/floorreporter.h"
#include "pentak/amplifierformulas.h"
#include "pentak/computeamplifier.h"

#include <QLocale>
#include <QStringList>

#include <array>
#include <charconv>
#include <string>

namespace {

// Turns each worked example into three benchmarks: the bare name times the whole command on Polish
// text, and the same name with each suffix times a floor. The inputs are prepared before
// registration and copied into the lambdas, since these run only after AddCase has returned. All
// cases must be registered before RunReportingFloors, which runs them and joins the three timings
// by name.
const QLocale Polish(QLocale::Polish, QLocale::Poland);

struct AmplifierCase
{
    const char *name;
    // f, Ua, S, Es, Us2, Is2, Ia, Zgl, Rs: the order of the texts and of AmplifierInputs.
    std::array<const char *, 9> texts;
    bool rejected; // ends at the cathode-capacitor notice
};

// C is A with f lowered from 30 to 10 and is expected to stop at the notice, so the short path is
// measured too.
constexpr std::array<AmplifierCase, 4> Cases{{
    {"A", {"30", "250", "11,3", "7,3", "250", "5,5", "48", "8", "0,3"}, false},
    {"B", {"40", "300", "9", "12,5", "200", "5", "40", "4", "0,5"}, false},
    {"C", {"10", "250", "11,3", "7,3", "250", "5,5", "48", "8", "0,3"}, true},
    {"D", {"20", "250", "10", "10", "250", "10", "90", "8", "1"}, false},
}};

pentak::AmplifierInputs InputsOf(const std::array<double, 9> &v)
{
    // Filled by position, so a swapped index would still compile: for example A, v[0] is 30 (f)
    // and v[8] is 0.3 (Rs).
    return {v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8]};
}

void AddCase(const AmplifierCase &c)
{
    QStringList texts;
    std::array<std::string, 9> ascii;
    for (size_t i = 0; i < c.texts.size(); ++i) {
        texts.append(QString::fromUtf8(c.texts[i]));
        ascii[i] = c.texts[i];
        // std::from_chars takes only a dot as the decimal point and would read "11,3" as 11; texts
        // keeps the comma for the Polish locale.
        for (char &ch : ascii[i])
            if (ch == ',')
                ch = '.';
    }
    const std::string name = std::string("ComputeAmplifier/") + c.name;

    bench::Add(name, [texts, c](benchmark::State &state) {
        const calc::CalcOutcome first = pentak::ComputeAmplifier(texts, Polish);
        // Checked once, outside the timed loop: C must give no writes and one notice, the others
        // fifteen writes and no notice. Anything else is reported as an error instead of a time.
        const bool expected = c.rejected ? first.writes.isEmpty() && first.notices.size() == 1
                                         : first.writes.size() == 15 && first.notices.isEmpty();
        if (!expected)
            state.SkipWithError("not the outcome of this example");
        for (auto _ : state) {
            calc::CalcOutcome outcome = pentak::ComputeAmplifier(texts, Polish);
            benchmark::DoNotOptimize(outcome);
        }
    });

    std::array<double, 9> value{};
    for (size_t i = 0; i < ascii.size(); ++i)
        std::from_chars(ascii[i].data(), ascii[i].data() + ascii[i].size(), value[i]);
    const pentak::AmplifierInputs in = InputsOf(value);
    // cppcheck-suppress constParameter ; iterating a benchmark::State needs it non-const
    bench::Add(name + bench::FormulasFloor, [in, c](benchmark::State &state) {
        for (auto _ : state) {
            pentak::AmplifierResults r = pentak::AmplifierFormulasUpToCk(in);
            // The second stage continues in the same r; a rejected case leaves it out, as the
            // chars floor does.
            if (!c.rejected)
                pentak::AmplifierFormulasAfterCk(in, r);
            benchmark::DoNotOptimize(r);
        }
    });

    // cppcheck-suppress constParameter ; iterating a benchmark::State needs it non-const
    bench::Add(name + bench::CharsFloor, [ascii](benchmark::State &state) {
        for (auto _ : state) {
            std::array<double, 9> v{};
            for (size_t i = 0; i < ascii.size(); ++i)
                std::from_chars(ascii[i].data(), ascii[i].data() + ascii[i].size(), v[i]);
            const pentak::AmplifierInputs in = InputsOf(v);
            pentak::AmplifierResults r = pentak::AmplifierFormulasUpToCk(in);
            // Keeps the first stage from being optimized away when the next test skips the rest.
            benchmark::DoNotOptimize(r);
            if (r.Ck > 100)
                continue;
            pentak::AmplifierFormulasAfterCk(in, r);
            const bool withCs2 = r.Cs2 > 0;
            // The flag says whether a value is converted: Cs2 decides for itself and UCs2, Rs2 and
            // PRs2 each for themselves. With none of these three positive, eleven of the fifteen
            // conversions remain.
            const std::array<std::pair<double, bool>, 15> shown{{
                {r.Cs2, withCs2},
                {r.UCs2, withCs2},
                {r.Rk, true},
                {r.PRk, true},
                {r.L, true},
                {r.n, true},
                {r.Ck, true},
                {r.UCk, true},
                {r.Pzas, true},
                {r.Pwy, true},
                {r.Uwe, true},
                {r.Cs, true},
                {r.Ro, true},
                {r.Rs2, r.Rs2 > 0},
                {r.PRs2, r.PRs2 > 0},
            }};
            char text[15][32];
            for (size_t i = 0; i < shown.size(); ++i) {
                if (!shown[i].second)
                    continue;
                // Fifteen significant digits take at most 22 characters with sign, point and
                // exponent, so 32 are enough.
                const auto end = std::to_chars(text[i], text[i] + 32, shown[i].first,
                                               std::chars_format::general, 15);
                benchmark::DoNotOptimize(end);
            }
            benchmark::DoNotOptimize(text);
        }
    });
}

} // namespace

int main(int argc, char **argv)
{
    for (const AmplifierCase &c : Cases)
        AddCase(c);
    return bench::RunReportingFloors(argc, argv);
}
