// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
// lampowe --simulate for one design on one core: a filter design (both rectifiers, each its
// steady state and its switch-on) and an amplifier design (the AC sweep, the gain at f and the
// −3 dB point), as a worker process runs them.
#include "lampowe/circuits/circuit.h"
#include "lampowe/circuits/simulationoptions.h"
#include "lampowe/spice/ngspicelibrary.h"

#include <QLocale>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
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

void AddDesign(const char *command, const std::string &name, const std::vector<double> &inputs)
{
    const std::string title = std::string("SimulateDesign/") + command + ' ' + name;
    benchmark::RegisterBenchmark(
        title.c_str(),
        [command, inputs](benchmark::State &state) {
            const lampowe::Circuit &circuit = *lampowe::FindCircuit(QString::fromLatin1(command));
            lampowe::SimulationOptions options;
            options.enabled = true;
            for (auto _ : state) {
                const lampowe::SimulatedRow row =
                    circuit.simulate(Ngspice(), inputs, options, QLocale::c(), false);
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

} // namespace

int main(int argc, char **argv)
{
    // The filter's worked examples; amplifier examples A and B.
    AddDesign("filtr", "100 300 50 0.1", {100, 300, 50, 0.1});
    AddDesign("filtr", "60 300 16 0.05", {60, 300, 16, 0.05});
    AddDesign("filtr", "60 300 16 0.02", {60, 300, 16, 0.02});
    AddDesign("pentak", "A", {30, 250, 11.3, 7.3, 250, 5.5, 48, 8, 0.3});
    AddDesign("pentak", "B", {40, 300, 9, 12.5, 200, 5, 40, 4, 0.5});
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
