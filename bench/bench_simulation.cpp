// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
// lampowe --simulate for one design on one core: a filter design (both rectifiers, each its
// steady state and its switch-ons) and an amplifier design (the AC sweep, the gain at f and the
// −3 dB point), as a worker process runs them.
//
//   bench_simulation [Google Benchmark options]   the named designs, each as a benchmark
//   bench_simulation --sweep N [--part K/M] [--each]  N filtr designs spread log-uniformly over
//       Ia 5–800 mA, Uwe 60–900 V, C 1–1000 uF, p 0.005–5 % (so with the slow kinds: a large C,
//       a small Ia, a high p), the same N every run; prints the failures, the median and the
//       worst CPU time of a design. --part runs the K-th of M equal slices, for running the
//       slices side by side by hand. --each prints every design's time, not only the slow
//       ones (over 2 s), so that the slices' times can be joined into one median.
//   bench_simulation --design IA UWE C P          one filtr design's CPU time
// The named designs include two of them on a valve rectifier beside the same on silicon.
#include "lampowe/circuits/circuit.h"
#include "lampowe/circuits/simulationoptions.h"
#include "lampowe/spice/ngspicelibrary.h"

#include <QLocale>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <random>
#include <string>
#include <vector>

namespace {

lampowe::NgspiceLibrary &Ngspice()
{
    lampowe::NgspiceLibrary *library = lampowe::NgspiceLibrary::instance();
    if (!library) {
        std::fprintf(stderr, "libngspice.so.0 cannot be loaded: install libngspice0\n");
        std::exit(1);
    }
    return *library;
}

// With `valve`, on a valve rectifier of --drop 58@225 (two anodes on a centre-tapped winding).
lampowe::SimulatedRow Simulate(const char *command, const std::vector<double> &inputs,
                               bool valve = false)
{
    const lampowe::Circuit &circuit = *lampowe::FindCircuit(QString::fromLatin1(command));
    lampowe::SimulationOptions options;
    options.enabled = true;
    if (valve) {
        options.rectifier = lampowe::RectifierKind::Valve;
        options.dropVolts = 58;
        options.dropMilliamps = 225;
    }
    return circuit.simulate(Ngspice(), inputs, options, QLocale::c(), false);
}

void AddDesign(const char *command, const std::string &name, const std::vector<double> &inputs,
               bool valve = false)
{
    const std::string title = std::string("SimulateDesign/") + command + ' ' + name;
    benchmark::RegisterBenchmark(
        title.c_str(),
        [command, inputs, valve](benchmark::State &state) {
            for (auto _ : state) {
                const lampowe::SimulatedRow row = Simulate(command, inputs, valve);
                if (!row.failures.isEmpty()) {
                    state.SkipWithError(row.failures.front().toUtf8().constData());
                    break;
                }
                benchmark::DoNotOptimize(row.values.data());
            }
        })
        ->Unit(benchmark::kMillisecond)
        // The fastest repetition: a busy neighbour slows one, never speeds one up.
        ->ComputeStatistics("min", [](const std::vector<double> &v) {
            return *std::min_element(v.begin(), v.end());
        });
}

double CpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// The designs of the sweep: each input log-uniform over its range, from a fixed start of the
// generator so that every run takes the same designs.
std::vector<std::vector<double>> SweepDesigns(int count)
{
    std::mt19937_64 generator;
    std::uniform_real_distribution<double> unit(0, 1);
    const auto logUniform = [&](double low, double high) {
        return low * std::pow(high / low, unit(generator));
    };
    std::vector<std::vector<double>> designs;
    for (int i = 0; i < count; ++i) {
        const double Ia = logUniform(5, 800);
        const double Uwe = logUniform(60, 900);
        const double C = logUniform(1, 1000);
        const double p = logUniform(0.005, 5);
        designs.push_back({Ia, Uwe, C, p});
    }
    return designs;
}

int Sweep(int count, int part, int parts, bool each)
{
    const std::vector<std::vector<double>> designs = SweepDesigns(count);
    std::vector<double> seconds;
    int failed = 0;
    for (size_t i = 0; i < designs.size(); ++i) {
        if (int(i % size_t(parts)) != part)
            continue;
        const std::vector<double> &d = designs[i];
        const double start = CpuSeconds();
        const lampowe::SimulatedRow row = Simulate("filtr", d);
        const double spent = CpuSeconds() - start;
        seconds.push_back(spent);
        if (!row.failures.isEmpty())
            ++failed;
        if (each || !row.failures.isEmpty() || spent > 2)
            std::printf("design %zu: %.4g %.4g %.4g %.4g: %.2f s%s%s\n", i, d[0], d[1], d[2], d[3],
                        spent, row.failures.isEmpty() ? "" : ": ",
                        row.failures.join(u' ').toUtf8().constData());
        std::fflush(stdout);
    }
    if (seconds.empty())
        return 0;
    std::vector<double> sorted = seconds;
    std::sort(sorted.begin(), sorted.end());
    const auto quantile = [&sorted](double q) {
        return sorted[std::min(sorted.size() - 1, size_t(q * double(sorted.size())))];
    };
    double total = 0;
    for (const double s : seconds)
        total += s;
    std::printf("%zu designs, %d failed; CPU seconds a design: median %.3f, 90 %% %.3f, "
                "worst %.3f, total %.1f\n",
                seconds.size(), failed, quantile(0.5), quantile(0.9), sorted.back(), total);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 6 && std::strcmp(argv[1], "--design") == 0) {
        const std::vector<double> d{std::atof(argv[2]), std::atof(argv[3]), std::atof(argv[4]),
                                    std::atof(argv[5])};
        const double start = CpuSeconds();
        const lampowe::SimulatedRow row = Simulate("filtr", d);
        std::printf("%.3f s%s%s\n", CpuSeconds() - start, row.failures.isEmpty() ? "" : ": ",
                    row.failures.join(u' ').toUtf8().constData());
        return 0;
    }
    const bool each = argc >= 4 && std::strcmp(argv[argc - 1], "--each") == 0;
    if (each)
        --argc;
    if (argc >= 3 && std::strcmp(argv[1], "--sweep") == 0) {
        int part = 0;
        int parts = 1;
        if (argc == 5 && std::strcmp(argv[3], "--part") == 0
            && std::sscanf(argv[4], "%d/%d", &part, &parts) == 2 && parts > 0 && part >= 1
            && part <= parts)
            --part;
        else if (argc != 3)
            return std::fprintf(stderr,
                                "usage: bench_simulation --sweep N [--part K/M] [--each]\n"),
                   2;
        return Sweep(std::atoi(argv[2]), part, parts, each);
    }
    // The filter's worked examples; designs that are slow to settle, high in Q or with a
    // choke-input filter's small C1; amplifier examples A and B.
    AddDesign("filtr", "100 300 50 0.1", {100, 300, 50, 0.1});
    AddDesign("filtr", "60 300 16 0.05", {60, 300, 16, 0.05});
    AddDesign("filtr", "60 300 16 0.02", {60, 300, 16, 0.02});
    AddDesign("filtr", "11.72 267 403.8 0.069", {11.72, 267, 403.8, 0.069});
    AddDesign("filtr", "19.27 544.6 240.9 0.023", {19.27, 544.6, 240.9, 0.023});
    AddDesign("filtr", "42.45 256.4 283.3 1.47", {42.45, 256.4, 283.3, 1.47});
    AddDesign("filtr", "114 499.7 24.5 1.5", {114, 499.7, 24.5, 1.5});
    AddDesign("filtr", "500 100 4.7 2", {500, 100, 4.7, 2});
    AddDesign("filtr", "282 195.9 6.49 0.0599", {282, 195.9, 6.49, 0.0599});
    AddDesign("filtr", "10 600 470 0.1", {10, 600, 470, 0.1});
    // The slow kinds: a large C on a small Ia, a high p, a long cold start.
    AddDesign("filtr", "5.59591 859.931 705.892 3.88758", {5.59591, 859.931, 705.892, 3.88758});
    AddDesign("filtr", "5.20733 304.303 297.694 0.0273438", {5.20733, 304.303, 297.694, 0.0273438});
    AddDesign("filtr", "10.6063 764.696 83.9506 0.236203", {10.6063, 764.696, 83.9506, 0.236203});
    AddDesign("filtr", "68.4589 461.203 176.392 4.79485", {68.4589, 461.203, 176.392, 4.79485});
    // The first two beside them on a valve rectifier.
    AddDesign("filtr", "100 300 50 0.1 lampa 58@225", {100, 300, 50, 0.1}, true);
    AddDesign("filtr", "60 300 16 0.05 lampa 58@225", {60, 300, 16, 0.05}, true);
    AddDesign("pentak", "A", {30, 250, 11.3, 7.3, 250, 5.5, 48, 8, 0.3});
    AddDesign("pentak", "B", {40, 300, 9, 12.5, 200, 5, 40, 4, 0.5});
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
