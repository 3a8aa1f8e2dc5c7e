// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace bench {

// The suffixes that pair a floor with the call it bounds: "X [formulas]" and "X [chars]"
// are the floors of the benchmark "X".
inline const std::string FormulasFloor = " [formulas]";
inline const std::string CharsFloor = " [chars]";

// A benchmark with the fastest of its repetitions as an extra statistic: on a shared machine
// the slow repetitions measure the neighbours, and the fastest comes closest to the call.
template<typename Fn>
void Add(const std::string &name, Fn &&fn)
{
    benchmark::RegisterBenchmark(name.c_str(), std::forward<Fn>(fn))
        ->ComputeStatistics("min", [](const std::vector<double> &v) {
            return *std::min_element(v.begin(), v.end());
        });
}

// The usual console report, then one Markdown row per measured call: its time beside the
// floors measured in the same run, and its ratio to the parse-compute-print floor.
class FloorReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override;
    void Finalize() override;

    bool failed() const { return m_failed; }

private:
    struct Figure
    {
        double ns = 0;
        int64_t registered = 0; // rows follow the order of registration, not of running
        bool best = false;      // the fastest of several repetitions outranks any single one
    };

    std::map<std::string, Figure> m_figures;
    bool m_failed = false;
};

// Runs the registered benchmarks with a FloorReporter; non-zero when any reported an error.
int RunReportingFloors(int argc, char **argv);

} // namespace bench
