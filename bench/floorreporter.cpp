// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "bench/floorreporter.h"

#include <algorithm>
#include <cstdio>
#include <ostream>

namespace bench {

namespace {

// Gathers one CPU time per benchmark name while the runs are reported, then joins each call with
// its floors by name suffix into a Markdown table. ReportRuns fills m_figures as results arrive
// and Finalize reads it at the end, both keeping the usual console output. An error sets m_failed,
// which RunReportingFloors turns into the exit code.
bool EndsWith(const std::string &s, const std::string &suffix)
{
    return s.size() >= suffix.size()
        && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::string Cell(double ns)
{
    char text[32];
    // Keeps about three significant digits: 2.5 prints as 2.50, 42.31 as 42.3 and 250.4 as 250.
    std::snprintf(text, sizeof text, ns < 10 ? "%.2f" : ns < 100 ? "%.1f" : "%.0f", ns);
    return text;
}

} // namespace

void FloorReporter::ReportRuns(const std::vector<Run> &runs)
{
    ConsoleReporter::ReportRuns(runs);
    for (const Run &run : runs) {
        if (run.error_occurred) {
            m_failed = true;
            continue;
        }
        const bool best = run.run_type == Run::RT_Aggregate;
        if (best && run.aggregate_name != "min")
            continue;
        const std::string &name = run.run_name.function_name;
        Figure &figure = m_figures[name];
        // A single run replaces an earlier single run but never a "min", so the order of reports
        // does not matter and a run without repetitions still gets a row. The time comes in the
        // run's own unit: 2.5 µs becomes 2.5 * 1e9 / 1e6 = 2500 ns.
        if (best || !figure.best)
            figure = {run.GetAdjustedCPUTime() * 1e9
                          / benchmark::GetTimeUnitMultiplier(run.time_unit),
                      run.family_index, best};
    }
}

void FloorReporter::Finalize()
{
    std::ostream &out = GetOutputStream();
    out << "\n| call | ns per call | formulas alone, ns | from_chars + formulas + to_chars, ns "
           "| ratio to that floor |\n|---|---:|---:|---:|---:|\n";
    std::vector<std::string> order;
    for (const auto &[name, figure] : m_figures)
        order.push_back(name);
    // The map iterates by name, so the rows are put back in registration order here.
    std::sort(order.begin(), order.end(), [this](const std::string &a, const std::string &b) {
        return m_figures[a].registered < m_figures[b].registered;
    });
    for (const std::string &name : order) {
        if (EndsWith(name, FormulasFloor) || EndsWith(name, CharsFloor))
            continue;
        const double ns = m_figures[name].ns;
        out << "| " << name << " | " << Cell(ns) << " | ";
        const auto formulas = m_figures.find(name + FormulasFloor);
        out << (formulas != m_figures.end() ? Cell(formulas->second.ns) : "–") << " | ";
        const auto chars = m_figures.find(name + CharsFloor);
        // A missing or zero floor gives dashes, which also avoids dividing by zero.
        if (chars != m_figures.end() && chars->second.ns > 0) {
            char ratio[32];
            std::snprintf(ratio, sizeof ratio, "%.1f", ns / chars->second.ns);
            out << Cell(chars->second.ns) << " | " << ratio << " |\n";
        } else {
            out << "– | – |\n";
        }
    }
    out.flush();
    ConsoleReporter::Finalize();
}

int RunReportingFloors(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    // An unknown argument ends with 2 before anything runs, distinct from 1 for a failed
    // benchmark.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    FloorReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.failed() ? 1 : 0;
}

} // namespace bench
