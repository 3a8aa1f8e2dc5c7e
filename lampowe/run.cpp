// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "lampowe/run.h"

#include "lampowe/calculator.h"
#include "lampowe/commandline.h"
#include "lampowe/designplan.h"
#include "lampowe/designsimulation.h"
#include "lampowe/helptext.h"
#include "lampowe/localenumbers.h"
#include "lampowe/rowwriter.h"
#include "lampowe/simulationrun.h"
#include "lampowe/usageerror.h"

#include <ostream>

namespace lampowe {

namespace {

// Takes one command line from its arguments to the exit code. Help and version print and return at
// once; otherwise a DesignPlan yields the designs, each is computed here or handed to a
// SimulationRun, and a RowWriter puts out the results. Usage errors end the run with
// UnusableCommandLine, while rejected or failed designs are counted and change only the exit code
// and the closing messages.
void Print(std::ostream &stream, const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    stream.write(bytes.constData(), bytes.size());
    stream.flush();
}

} // namespace

int RunLampowe(const QStringList &arguments, QIODevice *standardInput, std::ostream &out,
               std::ostream &err, const QLocale &locale)
{
    const LocaleNumbers numbers(locale);
    CommandLine line;
    std::unique_ptr<DesignPlan> plan;
    try {
        line = ParseCommandLine(arguments);
        if (line.action == CommandLine::Action::Help) {
            Print(out, HelpText());
            return AllComputed;
        }
        if (line.action == CommandLine::Action::Version) {
            Print(out, VersionText());
            return AllComputed;
        }
        // Swapped before the plan and the writer are made, so that both work with the calculator
        // that has the simulated columns.
        if (line.simulation.enabled)
            line.calculator = &SimulatedCalculator(*line.calculator);
        plan = std::make_unique<DesignPlan>(line, numbers, standardInput);
        // Needs the plan's row count, yet comes before the writer exists, so a refusal leaves no
        // partial output.
        if (line.simulation.enabled)
            SimulationRun::check(plan->rows());
    } catch (const UsageError &e) {
        // The parse may have failed before setting line.calculator, so the name for the message is
        // looked up from the first argument; null means the plain program name.
        const Calculator *named = arguments.isEmpty() ? nullptr : FindCalculator(arguments.first());
        const QString who =
            named ? QStringLiteral("lampowe ") + named->name : QStringLiteral("lampowe");
        Print(err, who + QStringLiteral(": ") + e.message() + u'\n');
        return UnusableCommandLine;
    }

    const Calculator &calculator = *line.calculator;
    const auto writer = MakeRowWriter(line.format, calculator, numbers, plan->varies(), out, err);
    writer->begin();
    Design design;
    qint64 rejected = 0;
    qint64 failed = 0;
    try {
        if (line.simulation.enabled) {
            // SimulationRun wants the calculation without simulated columns, found again by name;
            // this relies on the simulated calculator keeping the name of its base.
            SimulationRun simulation(*FindCalculator(calculator.name), line.simulation, locale,
                                     err);
            simulation.run(*plan, *writer);
            rejected = simulation.rejected();
            failed = simulation.failed();
        }
        // Skipped after a simulation, which has already gone through the plan.
        while (!line.simulation.enabled && plan->next(design)) {
            const calc::CalcOutcome outcome = calculator.compute(design.texts, locale);
            // A calculation that writes no label and gives a notice has rejected the design.
            if (outcome.writes.isEmpty() && !outcome.notices.isEmpty())
                ++rejected;
            writer->write(design, outcome);
        }
    } catch (const UsageError &e) {
        // Only a batch file that changed while it was read gets here, after some output.
        writer->flush();
        Print(err,
              QStringLiteral("lampowe ") + calculator.name + QStringLiteral(": ") + e.message()
                  + u'\n');
        return UnusableCommandLine;
    }
    writer->end();
    writer->flush();

    // Text output gets neither summary; the other formats report the counts on `err`, which keeps
    // them out of the data.
    if (failed > 0 && line.format != OutputFormat::Text)
        Print(err,
              QStringLiteral("lampowe %1: symulacja nie powiodła się dla %2 z %3 projektów\n")
                  .arg(calculator.name)
                  .arg(failed)
                  .arg(plan->rows()));
    // Failed simulations alone also return SomeRejected: 0 rejected and 2 failed is not
    // AllComputed.
    if (rejected == 0)
        return failed == 0 ? AllComputed : SomeRejected;
    if (line.format != OutputFormat::Text)
        Print(err,
              QStringLiteral("lampowe %1: obliczenie odrzuciło %2 z %3 projektów (%4)\n")
                  .arg(calculator.name)
                  .arg(rejected)
                  .arg(plan->rows())
                  .arg(line.format == OutputFormat::Csv ? QStringLiteral("kolumna notice")
                                                        : QStringLiteral("pole notices")));
    return SomeRejected;
}

} // namespace lampowe
