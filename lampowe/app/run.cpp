// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "lampowe/app/run.h"

#include "lampowe/design/calculator.h"
#include "lampowe/app/commandline.h"
#include "lampowe/design/designplan.h"
#include "lampowe/circuits/designsimulation.h"
#include "lampowe/app/helptext.h"
#include "lampowe/design/localenumbers.h"
#include "lampowe/io/outputerror.h"
#include "lampowe/io/rowwriter.h"
#include "lampowe/app/simulateddesignplot.h"
#include "lampowe/circuits/simulationfolder.h"
#include "lampowe/circuits/simulationrun.h"
#include "lampowe/app/sweepplot.h"
#include "lampowe/design/usageerror.h"

#include <ostream>

namespace lampowe {

namespace {

void Print(std::ostream &stream, const QString &text, OutputError::Target target)
{
    const QByteArray bytes = text.toUtf8();
    stream.write(bytes.constData(), bytes.size());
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

int RunChecked(const QStringList &arguments, QIODevice *standardInput, std::ostream &out,
               std::ostream &err, const QLocale &locale)
{
    const LocaleNumbers numbers(locale);
    CommandLine line;
    std::unique_ptr<DesignPlan> plan;
    std::unique_ptr<SweepPlot> plot;
    std::unique_ptr<SimulatedDesignPlot> designPlot; // --plot of one design with --simulate
    std::unique_ptr<SimulationFolder> simulationFolder;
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
        if (line.simulation.enabled)
            line.calculator = &SimulatedCalculator(*line.calculator);
        plan = MakeDesignPlan(line, numbers, standardInput);
        if (line.simulation.enabled) {
            SimulationRun::check(plan->rows());
            simulationFolder = std::make_unique<SimulationFolder>();
        }
        if (line.plot && line.simulation.enabled && !plan->varies())
            designPlot = std::make_unique<SimulatedDesignPlot>(line, numbers);
        else if (line.plot)
            plot = std::make_unique<SweepPlot>(line, numbers);
    } catch (const UsageError &e) {
        const Calculator *named = arguments.isEmpty() ? nullptr : FindCalculator(arguments.first());
        const QString who =
            named ? QStringLiteral("lampowe ") + named->name : QStringLiteral("lampowe");
        PrintMessage(err, who + QStringLiteral(": ") + e.message() + u'\n');
        return UnusableCommandLine;
    }

    const Calculator &calculator = *line.calculator;
    const auto writer = MakeRowWriter(line.format, calculator, numbers,
                                      plan->varies() || plan->solves(), out, err, line.symbols);
    for (const QString &remark : plan->remarks())
        PrintMessage(err,
                     QStringLiteral("lampowe ") + calculator.name + QStringLiteral(": ") + remark
                         + u'\n');
    writer->setLabels(plan->labels());
    writer->begin();
    Design design;
    qint64 rejected = 0;
    qint64 failed = 0;
    // Every row was read and checked by the plan: from here on only a write can fail.
    if (line.simulation.enabled) {
        SimulationRun simulation(*FindCalculator(calculator.name), line.simulation, locale, err,
                                 *simulationFolder);
        const auto written = [&writer, &plot, &designPlot](const Design &d,
                                                           const calc::CalcOutcome &o,
                                                           const SimulatedRow &row) {
            writer->write(d, o);
            if (plot)
                plot->add(d, o);
            if (designPlot)
                designPlot->add(d, o, row.filterTraces ? &*row.filterTraces : nullptr,
                                row.amplifierTraces ? &*row.amplifierTraces : nullptr);
        };
        simulation.run(*plan, designPlot != nullptr, written);
        rejected = simulation.rejected();
        failed = simulation.failed();
    }
    while (!line.simulation.enabled && plan->next(design)) {
        const calc::CalcOutcome outcome = ComputeDesign(calculator, design, locale);
        // A calculation that writes no label and gives a notice has rejected the design.
        if (outcome.writes.isEmpty() && !outcome.notices.isEmpty())
            ++rejected;
        writer->write(design, outcome);
        if (plot)
            plot->add(design, outcome);
    }
    writer->end();
    writer->flush();
    if (QString error; (plot && !plot->save(&error)) || (designPlot && !designPlot->save(&error))) {
        PrintMessage(err,
                     QStringLiteral("lampowe ") + calculator.name + QStringLiteral(": ") + error
                         + u'\n');
        return WriteFailed;
    }

    if (failed > 0 && line.format != OutputFormat::Text)
        PrintMessage(
            err,
            QStringLiteral("lampowe %1: symulacja nie powiodła się dla %2 z %3 projektów\n")
                .arg(calculator.name)
                .arg(failed)
                .arg(plan->rows()));
    if (rejected == 0)
        return failed == 0 ? AllComputed : SomeRejected;
    if (line.format != OutputFormat::Text)
        PrintMessage(err,
                     QStringLiteral("lampowe %1: obliczenie odrzuciło %2 z %3 projektów (%4)\n")
                         .arg(calculator.name)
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
        err.clear();
        err.write(line.constData(), line.size());
        err.flush();
        return WriteFailed;
    }
}

} // namespace lampowe
