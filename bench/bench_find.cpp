// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
// lampowe --find: one solve of every input/result pair of both calculations beside one
// forward row of the same design (the calculation called once on its texts), on the worked
// examples, the target being the example's own result. Prints one Markdown table: the
// fastest of REPS timings of each, and the solve in forward rows.
//   bench_find [--reps N] [--pairs] [--texts] [--whole-scan]
// --pairs: a row for every pair, not only the summary; --texts: every point through the
// calculation's texts, as if it computed on no numbers; --whole-scan: every point of the
// scan, as if the calculation declared nothing monotone.
#include "lampowe/design/calculation.h"
#include "lampowe/design/inputsolver.h"

#include "common/calccore/numbertext.h"

#include <QCoreApplication>
#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

const QLocale Polish(QLocale::Polish, QLocale::Poland);

struct Example
{
    const lampowe::Calculation &calculation;
    QStringList texts;
};

struct Figure
{
    std::string pair;
    double solveNs;
    double rowNs;
    double makeNs; // the solver made for its target, once a run (or a row, for a row's target)
};

// The fastest of `reps` timings of `calls` calls of `fn`, per call.
template<typename Fn>
double Fastest(int reps, int calls, Fn &&fn)
{
    double best = 1e300;
    for (int r = 0; r < reps; ++r) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < calls; ++i)
            fn();
        const std::chrono::duration<double, std::nano> took =
            std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count() / calls);
    }
    return best;
}

QString ResultText(const calc::CalcOutcome &outcome, const QString &label)
{
    for (const calc::LabelWrite &write : outcome.writes)
        if (write.label == label)
            return write.text;
    return {};
}

std::vector<Figure> Measure(const Example &example, int reps)
{
    const lampowe::Calculation &calculation = example.calculation;
    const calc::CalcOutcome outcome = calculation.compute(example.texts, Polish);
    const double rowNs = Fastest(reps, 2000, [&] {
        calc::CalcOutcome row = calculation.compute(example.texts, Polish);
        if (row.writes.isEmpty())
            std::abort();
    });
    std::vector<Figure> figures;
    for (qsizetype input = 0; input < calculation.inputs.size(); ++input)
        for (qsizetype result = 0; result < calculation.results.size(); ++result) {
            const QString text = ResultText(outcome, calculation.results[result].label);
            const auto target = calc::ReadNumber(text, Polish);
            if (!target)
                continue;
            const double makeNs = Fastest(reps, 20, [&] {
                const lampowe::InputSolver made(calculation, Polish, input, result, *target);
            });
            const lampowe::InputSolver solver(calculation, Polish, input, result, *target);
            const double solveNs = Fastest(reps, 3, [&] {
                if (solver.solve(example.texts).message.size() > 100000)
                    std::abort();
            });
            figures.push_back({(calculation.name + u' ' + calculation.inputs[input].symbol + u' '
                                + calculation.results[result].symbol)
                                   .toStdString(),
                               solveNs, rowNs, makeNs});
        }
    return figures;
}

void PrintSummary(const char *name, const std::vector<Figure> &figures)
{
    std::vector<double> rows;
    rows.reserve(figures.size());
    for (const Figure &f : figures)
        rows.push_back(f.solveNs / f.rowNs);
    std::sort(rows.begin(), rows.end());
    const auto worst =
        std::max_element(figures.begin(), figures.end(), [](const Figure &a, const Figure &b) {
            return a.solveNs / a.rowNs < b.solveNs / b.rowNs;
        });
    std::printf("| %s | %zu | %.2f | %.1f | %.0f | %.0f | %.0f | %s |\n", name, figures.size(),
                figures.front().rowNs / 1000, worst->solveNs / 1000, rows.front(),
                rows[rows.size() / 2], rows.back(), worst->pair.c_str());
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int reps = 5;
    bool pairs = false;
    lampowe::Calculation filtrCalculation = lampowe::FiltrCalculation();
    lampowe::Calculation pentakCalculation = lampowe::PentakCalculation();
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--reps") == 0 && i + 1 < argc)
            reps = std::max(1, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--pairs") == 0)
            pairs = true;
        else if (std::strcmp(argv[i], "--texts") == 0)
            filtrCalculation.computeValues = pentakCalculation.computeValues = nullptr;
        else if (std::strcmp(argv[i], "--whole-scan") == 0)
            filtrCalculation.monotone = pentakCalculation.monotone = false;
    }
    const Example filtr{filtrCalculation, {"60", "300", "16", "0,05"}};
    const Example pentak{pentakCalculation,
                         {"40", "300", "9", "12,5", "200", "5", "40", "4", "0,5"}};
    const std::vector<Figure> filtrFigures = Measure(filtr, reps);
    const std::vector<Figure> pentakFigures = Measure(pentak, reps);

    std::printf("| calculation | pairs | forward row, µs | slowest solve, µs | forward rows a "
                "solve: least | median | most | the most, of the pair |\n"
                "|---|---:|---:|---:|---:|---:|---:|---|\n");
    PrintSummary("filtr", filtrFigures);
    PrintSummary("pentak", pentakFigures);
    for (const std::vector<Figure> *list : {&filtrFigures, &pentakFigures}) {
        const auto slowest =
            std::max_element(list->begin(), list->end(),
                             [](const Figure &a, const Figure &b) { return a.makeNs < b.makeNs; });
        std::printf("\nMaking the solver of a target, the slowest pair: %.2f µs, %.1f forward "
                    "rows (%s).\n",
                    slowest->makeNs / 1000, slowest->makeNs / slowest->rowNs,
                    slowest->pair.c_str());
    }
    if (pairs) {
        std::printf("\n| pair (calculation, input, result) | solve, µs | forward rows |\n"
                    "|---|---:|---:|\n");
        for (const std::vector<Figure> *list : {&filtrFigures, &pentakFigures})
            for (const Figure &f : *list)
                std::printf("| %s | %.1f | %.0f |\n", f.pair.c_str(), f.solveNs / 1000,
                            f.solveNs / f.rowNs);
    }
    return 0;
}
