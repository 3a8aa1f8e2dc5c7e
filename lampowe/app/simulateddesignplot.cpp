// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "lampowe/app/simulateddesignplot.h"

#include "lampowe/app/commandline.h"
#include "lampowe/app/plotcaptions.h"
#include "lampowe/circuits/circuit.h"
#include "lampowe/design/calculation.h"
#include "lampowe/design/designplan.h"
#include "lampowe/design/errors.h"
#include "lampowe/design/localenumbers.h"

namespace lampowe {

// Collects the one design of a --simulate --plot run and draws it. The constructor refuses command
// lines that do not fit and makes the file, add() stores the design's inputs and asks the circuit
// for the finished plot, and save() writes it. The title is built inside add() from what it has
// just stored. If there is no drawn plot by the time of saving, model() supplies a titled page
// with a message instead.
SimulatedDesignPlot::SimulatedDesignPlot(const CommandLine &line, const LocaleNumbers &numbers)
    : m_circuit(*line.circuit),
      m_calculation(line.calculation()),
      m_numbers(numbers),
      m_options(line.simulation)
{
    // Both indices are set only where --find names an input and a result. The sentence built here
    // quotes the first target, and the unit is left out for a plain ratio.
    if (line.find.input >= 0 && line.find.result >= 0) {
        const ResultColumn &target = m_calculation.results[line.find.result];
        const QString unit = PlotUnit(target.unit);
        m_found = QStringLiteral("%1 znalezione przez --find dla %2 = %3%4")
                      .arg(m_calculation.inputs[line.find.input].symbol, target.symbol,
                           line.find.targets.value(0).trimmed(),
                           unit.isEmpty() ? QString() : u' ' + unit);
    }
    if (line.from)
        throw UsageError(QStringLiteral("--simulate --plot rysuje jeden projekt z opcji albo "
                                        "zakres, nie projekty z pliku --from"));
    if (line.plotY)
        throw UsageError(QStringLiteral("--plot-y wybiera wyniki zakresu; wykres jednego "
                                        "symulowanego projektu ma stałe krzywe"));
    // Made after the checks above, so a command line they refuse creates no plot file.
    m_file = MakePlotFile(*line.plot);
}

SimulatedDesignPlot::~SimulatedDesignPlot() = default;

void SimulatedDesignPlot::add(const Design &design, const std::vector<double> &results,
                              const SimulatedRow &row)
{
    // As the locale writes them, whatever separator they were typed with.
    m_texts.clear();
    for (const double value : design.values)
        m_texts << m_numbers.roundTripText(value);
    // m_texts and m_values must both be set before the next statement: title() reads them while
    // the arguments of designPlot are being evaluated.
    m_values = design.values;
    m_drawn = m_circuit.designPlot(row, design.values, results, title(), m_numbers.locale());
}

QString SimulatedDesignPlot::title() const
{
    // Bounded by the shorter of the two lists. Before add() has run m_texts is empty, so the title
    // names no inputs rather than reading past the end.
    QList<qsizetype> inputs;
    for (qsizetype i = 0; i < m_calculation.inputs.size() && i < m_texts.size(); ++i)
        inputs << i;
    // The options that change the figures, and what they leave ideal, after the inputs.
    QStringList conditions =
        m_circuit.simulationConditions(m_values, m_options, m_numbers.locale());
    // What --find found comes first among the conditions, ahead of the simulation's own.
    if (!m_found.isEmpty())
        conditions.prepend(m_found);
    return PlotTitle(m_calculation, inputs, m_texts, QStringLiteral(" --simulate (ngspice)"))
        + (conditions.isEmpty() ? QString()
                                : QStringLiteral("; ") + conditions.join(QStringLiteral(", ")));
}

PlotModel SimulatedDesignPlot::model() const
{
    if (m_drawn)
        return *m_drawn;
    // Reached when add() was never called or the circuit gave no plot for the row; the file is
    // still written, with the title and this message in place of panels.
    PlotModel empty;
    empty.title = title();
    empty.emptyText = QStringLiteral("Projektu nie udało się obliczyć ani zasymulować: "
                                     "komunikat w wierszu wyników.");
    return empty;
}

bool SimulatedDesignPlot::save(QString *error)
{
    return SavePlot(*m_file, model(), m_numbers.locale(), error);
}

} // namespace lampowe
