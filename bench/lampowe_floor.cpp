// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
// The floor of a lampowe run: the same designs as `lampowe <arguments>` would compute, made
// up front, and then only the calculation called on each, as many times as there are rows.
//   lampowe_floor [--reps N] <lampowe arguments>
// Prints the fastest of N passes: "<rows> rows, <seconds> s, <rows per second> rows/s".
#include "lampowe/app/commandline.h"
#include "lampowe/design/calculation.h"
#include "lampowe/design/designplan.h"
#include "lampowe/design/errors.h"
#include "lampowe/design/localenumbers.h"

#include <QLocale>

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <vector>

int main(int argc, char **argv)
{
    int reps = 5;
    QStringList arguments;
    for (int i = 1; i < argc; ++i) {
        if (QByteArrayView(argv[i]) == "--reps" && i + 1 < argc)
            reps = std::atoi(argv[++i]);
        else
            arguments << QString::fromLocal8Bit(argv[i]);
    }

    const QLocale locale = QLocale::system();
    const lampowe::LocaleNumbers numbers(locale);
    std::vector<QStringList> designs;
    const lampowe::Calculation *calculator = nullptr;
    try {
        const lampowe::CommandLine line = lampowe::ParseCommandLine(arguments);
        calculator = &line.calculation();
        const auto plan = lampowe::MakeDesignPlan(line, numbers, nullptr);
        designs.reserve(size_t(plan->rows()));
        lampowe::Design design;
        while (plan->next(design))
            designs.push_back(design.texts);
    } catch (const lampowe::UsageError &e) {
        std::fprintf(stderr, "lampowe_floor: %s\n", qPrintable(e.message()));
        return 2;
    }
    if (!calculator || designs.empty())
        return 2;

    double best = 0;
    for (int rep = 0; rep < reps; ++rep) {
        const auto start = std::chrono::steady_clock::now();
        for (const QStringList &texts : designs) {
            calc::CalcOutcome outcome = calculator->compute(texts, locale);
            benchmark::DoNotOptimize(outcome);
        }
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (rep == 0 || seconds < best)
            best = seconds;
    }
    std::printf("%zu rows, %.4f s, %.0f rows/s\n", designs.size(), best,
                double(designs.size()) / best);
    return 0;
}
