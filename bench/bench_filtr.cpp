// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
// The filter's compute command on the worked examples, beside its floors: the formulas
// alone on doubles, and std::from_chars of the input texts + the formulas + std::to_chars
// of the four results.
#include "bench/floorreporter.h"
#include "filtr/computefilter.h"
#include "filtr/filterformulas.h"

#include <QLocale>
#include <QStringList>

#include <array>
#include <charconv>
#include <string>

namespace {

const QLocale Polish(QLocale::Polish, QLocale::Poland);

struct FilterCase
{
    std::array<const char *, 4> texts; // Ia, Uwe, C, p as typed in a Polish locale
    bool warning;                      // k above 120
};

constexpr std::array<FilterCase, 4> Cases{{
    {{"100", "300", "50", "0,1"}, false},
    {{"60", "300", "16", "0,05"}, false},
    {{"60", "300", "16", "0,02"}, true},
    {{"120", "320", "1", "1"}, false},
}};

void AddCase(const FilterCase &c)
{
    QStringList texts;
    std::array<std::string, 4> ascii;
    std::string name = "ComputeFilter/";
    for (size_t i = 0; i < c.texts.size(); ++i) {
        texts.append(QString::fromUtf8(c.texts[i]));
        ascii[i] = c.texts[i];
        for (char &ch : ascii[i])
            if (ch == ',')
                ch = '.';
        if (i > 0)
            name += ' ';
        name += c.texts[i];
    }

    bench::Add(name, [texts, c](benchmark::State &state) {
        const calc::CalcOutcome first = filtr::ComputeFilter(texts, Polish);
        if (first.writes.size() != 4 || first.notices.size() != (c.warning ? 1 : 0))
            state.SkipWithError("not the outcome of this example");
        for (auto _ : state) {
            calc::CalcOutcome outcome = filtr::ComputeFilter(texts, Polish);
            benchmark::DoNotOptimize(outcome);
        }
    });

    std::array<double, 4> value{};
    for (size_t i = 0; i < ascii.size(); ++i)
        std::from_chars(ascii[i].data(), ascii[i].data() + ascii[i].size(), value[i]);
    const filtr::FilterInputs in{value[0], value[1], value[2], value[3]};
    // cppcheck-suppress constParameter ; iterating a benchmark::State needs it non-const
    bench::Add(name + bench::FormulasFloor, [in](benchmark::State &state) {
        for (auto _ : state) {
            filtr::FilterResults r = filtr::FilterFormulas(in);
            benchmark::DoNotOptimize(r);
        }
    });

    // cppcheck-suppress constParameter ; iterating a benchmark::State needs it non-const
    bench::Add(name + bench::CharsFloor, [ascii](benchmark::State &state) {
        for (auto _ : state) {
            std::array<double, 4> v{};
            for (size_t i = 0; i < ascii.size(); ++i)
                std::from_chars(ascii[i].data(), ascii[i].data() + ascii[i].size(), v[i]);
            const filtr::FilterResults r = filtr::FilterFormulas({v[0], v[1], v[2], v[3]});
            char text[4][32];
            const double shown[4] = {r.Umin, r.k, r.Lfull, r.Lhalf};
            for (size_t i = 0; i < 4; ++i) {
                const auto end =
                    std::to_chars(text[i], text[i] + 32, shown[i], std::chars_format::general, 15);
                benchmark::DoNotOptimize(end);
            }
            benchmark::DoNotOptimize(text);
            const bool warning = r.k > 120;
            benchmark::DoNotOptimize(warning);
        }
    });
}

} // namespace

int main(int argc, char **argv)
{
    for (const FilterCase &c : Cases)
        AddCase(c);
    return bench::RunReportingFloors(argc, argv);
}
