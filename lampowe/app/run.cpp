// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "lampowe/app/run.h"

#include "lampowe/app/commandline.h"
#include "lampowe/app/designloop.h"
#include "lampowe/app/helptext.h"
#include "lampowe/app/simulateddesignplot.h"
#include "lampowe/app/sweepplot.h"
#include "lampowe/circuits/circuit.h"
#include "lampowe/circuits/simulatedrow.h"
#include "lampowe/circuits/simulationfolder.h"
#include "lampowe/circuits/simulationrun.h"
#include "lampowe/design/calculation.h"
#include "lampowe/design/designplan.h"
#include "lampowe/design/errors.h"
#include "lampowe/design/localenumbers.h"
#include "lampowe/io/descriptoroutput.h"
#include "lampowe/io/rowwriter.h"

#include <memory>
#include <ostream>

#include <unistd.h>

namespace lampowe {

namespace {

// Runs the program from parsed arguments to exit status. RunChecked first builds all that can
// refuse the command line (plan, plot, simulation) inside one try block, then writes the rows
// through a DesignLoop whose callback feeds both the row writer and the plot, and saves the plot
// last. Text printed directly goes through Print, which checks the stream after each write.
// RunLampowe wraps it all and turns an OutputError from any stage into WriteFailed.
void Print(std::ostream &stream, const QString &text, OutputError::Target target)
{
    const QByteArray bytes = text.toUtf8();
    stream.write(bytes.constData(), bytes.size());
    // The flush comes before the check, so that a failure hidden by buffering is seen here and not
    // after the run has gone on.
    stream.flush();
    CheckWritten(stream, target);
}

void PrintResults(std::ostream &out, const QString &text)
{
    Print(out, text, OutputError::Target::Results);
}

void PrintMessage(std::ostream &err, const QString &text)
{
    Print(err, text, OutputError::Target::Messages);
}

// Returns the status of a run whose writes succeed; an OutputError passes through to RunLampowe. A
// UsageError is caught only around the setup, before any row is written.
int RunChecked(const QStringList &arguments, QIODevice *standardInput, std::ostream &out,
               std::ostream &err, const QLocale &locale)
{
    const LocaleNumbers numbers(locale);
    // These are declared outside the try block because the row loop uses them after it. The order
    // matters too: locals are destroyed in reverse, so the simulation goes before the folder it
    // was given, and the plots go before line and numbers, to which they keep references.
    CommandLine line;
    std::unique_ptr<DesignPlan> plan;
    std::unique_ptr<SweepPlot> plot;
    std::unique_ptr<SimulatedDesignPlot> designPlot; // --plot of one design with --simulate
    std::unique_ptr<SimulationFolder> simulationFolder;
    std::unique_ptr<SimulationRun> simulation;
    try {
        line = ParseCommandLine(arguments);
        if (line.action == CommandLine::Action::Help) {
            PrintResults(out, HelpText());
            return AllComputed;
        }
        if (line.action == CommandLine::Action::Version) {
            PrintResults(out, VersionText());
            return AllComputed;
        }
        plan = MakeDesignPlan(line, numbers, standardInput);
        QList<OptionColumn> optionColumns;
        if (line.simulation.enabled) {
            // With no option columns the options are the same for the whole run and are checked
            // once here, before any folder is made or simulation started.
            optionColumns = OptionColumns(*line.circuit, plan->labels());
            if (optionColumns.isEmpty())
                line.circuit->checkOptions(line.simulation);
            // The number of rows is checked before the folder is created, so a run refused for its
            // size leaves nothing to clear up.
            SimulationRun::check(plan->rows());
            simulationFolder = std::make_unique<SimulationFolder>();
        }
        // At most one of the two plots is made. A single design with --simulate gets designPlot; a
        // sweep, simulated or not, gets plot, and so does a single design without --simulate,
        // which SweepPlot then refuses for having no range.
        if (line.plot && line.simulation.enabled && !plan->varies())
            designPlot = std::make_unique<SimulatedDesignPlot>(line, numbers);
        else if (line.plot)
            plot = std::make_unique<SweepPlot>(line, *plan, numbers);
        if (line.simulation.enabled) {
            // Its progress line where standard error is a terminal.
            const auto *messages = dynamic_cast<const DescriptorOutput *>(err.rdbuf());
            // The descriptor is passed on only if err writes to a DescriptorOutput that is a
            // terminal. A file, a pipe or another kind of stream buffer gives -1.
            const int terminal = messages != nullptr && ::isatty(messages->descriptor()) == 1
                ? messages->descriptor()
                : -1;
            simulation = std::make_unique<SimulationRun>(
                *line.circuit, line.simulation, locale, designPlot != nullptr, plan->rows(), err,
                *simulationFolder, terminal, optionColumns);
            // Started last in the try block, so that a UsageError from the plan, the plot file or
            // the option checks comes before any simulation begins.
            simulation->start();
        }
    } catch (const UsageError &e) {
        // The name is looked up again from the first argument because line is not filled in when
        // ParseCommandLine itself throws.
        const Circuit *named = arguments.isEmpty() ? nullptr : FindCircuit(arguments.first());
        const QString who =
            named ? QStringLiteral("lampowe ") + named->name() : QStringLiteral("lampowe");
        PrintMessage(err, who + QStringLiteral(": ") + e.message() + u'\n');
        return UnusableCommandLine;
    }

    const Calculation &calculation = line.calculation();
    const auto writer = MakeRowWriter(line.format, calculation, numbers,
                                      plan->varies() || plan->solves(), out, err, line.symbols);
    // The plan's remarks go to err before the writer begins, so they come ahead of the rows'
    // output.
    for (const QString &remark : plan->remarks())
        PrintMessage(err,
                     QStringLiteral("lampowe ") + calculation.name + QStringLiteral(": ") + remark
                         + u'\n');
    writer->setLabels(plan->labels(), plan->labelPlaces());
    writer->begin();
    // Every row was read and checked by the plan: from here on only a write can fail.
    DesignLoop designs(
        line, locale,
        [&](const Design &design, const calc::CalcOutcome &outcome, const SimulatedRow *row) {
            writer->write(design, outcome);
            // A simulated row may have taken seconds: it shows at once, and an interrupted
            // run keeps it.
            if (row)
                writer->flush();
            // The result numbers are worked out only when a plot needs them; a run without --plot
            // stops here for each row.
            if (!plot && !designPlot)
                return;
            const std::vector<double> results = calculation.resultNumbers(outcome, numbers);
            // A calculation that writes nothing and gives a notice has refused the design.
            if (plot)
                plot->add(design, results,
                          outcome.writes.isEmpty() && !outcome.notices.isEmpty()
                              ? outcome.notices.first().text
                              : QString());
            // designPlot is made only with --simulate, and dereferencing row relies on that.
            if (designPlot)
                designPlot->add(design, results, *row);
        });
    designs.run(*plan, simulation.get());
    const qint64 rejected = designs.rejected();
    const qint64 failed = designs.failed();
    writer->end();
    writer->flush();
    // The rows are finished and flushed before the plot is saved, so a plot that cannot be written
    // costs none of them. WriteFailed then takes precedence over rejected or failed designs.
    if (QString error; (plot && !plot->save(&error)) || (designPlot && !designPlot->save(&error))) {
        PrintMessage(err,
                     QStringLiteral("lampowe ") + calculation.name + QStringLiteral(": ") + error
                         + u'\n');
        return WriteFailed;
    }

    if (failed > 0 && line.format != OutputFormat::Text)
        PrintMessage(
            err,
            QStringLiteral("lampowe %1: symulacja nie powiodła się dla %2 z %3 projektów\n")
                .arg(calculation.name)
                .arg(failed)
                .arg(plan->rows()));
    // A failed simulation counts like a rejection in the status: 10 designs with none rejected and
    // 2 failed give SomeRejected, as do 2 rejected and none failed.
    if (rejected == 0)
        return failed == 0 ? AllComputed : SomeRejected;
    if (line.format != OutputFormat::Text)
        PrintMessage(err,
                     QStringLiteral("lampowe %1: obliczenie odrzuciło %2 z %3 projektów (%4)\n")
                         .arg(calculation.name)
                         .arg(rejected)
                         .arg(plan->rows())
                         .arg(line.format == OutputFormat::Json
                                  ? QStringLiteral("pole notices")
                                  : QStringLiteral("kolumna notice")));
    return SomeRejected;
}

} // namespace

int RunLampowe(const QStringList &arguments, QIODevice *standardInput, std::ostream &out,
               std::ostream &err, const QLocale &locale)
{
    try {
        return RunChecked(arguments, standardInput, out, err, locale);
    } catch (const OutputError &e) {
        // Where standard error itself failed, this line is lost too; the status still says it.
        const QByteArray line = (QStringLiteral("lampowe: ") + e.message() + u'\n').toUtf8();
        // A stream in a failed state ignores further writes, so its error flags are cleared before
        // this last line is tried.
        err.clear();
        err.write(line.constData(), line.size());
        err.flush();
        return WriteFailed;
    }
}

} // namespace lampowe
