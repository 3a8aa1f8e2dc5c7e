// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "lampowe/app/simulateddesignplot.h"

#include "common/calccore/numbertext.h"
#include "lampowe/design/calculator.h"
#include "lampowe/app/commandline.h"
#include "lampowe/design/designplan.h"
#include "lampowe/design/localenumbers.h"
#include "lampowe/app/plotcaptions.h"
#include "lampowe/circuits/simulationplot.h"
#include "lampowe/design/usageerror.h"

#include <cmath>
#include <limits>

namespace lampowe {

namespace {

constexpr double Missing = std::numeric_limits<double>::quiet_NaN();

bool Drawn(const Trace &trace)
{
    return !trace.x.empty() && trace.x.size() == trace.y.size();
}

} // namespace

SimulatedDesignPlot::SimulatedDesignPlot(const CommandLine &line, const LocaleNumbers &numbers)
    : m_calculator(*line.calculator), m_numbers(numbers)
{
    if (line.from)
        throw UsageError(QStringLiteral("--simulate --plot rysuje jeden projekt z opcji albo "
                                        "zakres, nie projekty z pliku --from"));
    if (line.plotY)
        throw UsageError(QStringLiteral("--plot-y wybiera wyniki zakresu; wykres jednego "
                                        "symulowanego projektu ma stałe krzywe"));
    m_file = MakePlotFile(*line.plot);
}

SimulatedDesignPlot::~SimulatedDesignPlot() = default;

double SimulatedDesignPlot::resultValue(const calc::CalcOutcome &outcome,
                                        const QString &symbol) const
{
    for (const ResultColumn &result : m_calculator.results) {
        if (result.symbol != symbol)
            continue;
        for (const calc::LabelWrite &write : outcome.writes) {
            if (write.label != result.label || write.text.isEmpty())
                continue;
            std::string dot;
            m_numbers.appendDotResult(dot, write.text);
            return LocaleNumbers::dotValue(dot);
        }
    }
    return Missing;
}

void SimulatedDesignPlot::add(const Design &design, const calc::CalcOutcome &outcome,
                              const FilterTraces *filterTraces,
                              const AmplifierTraces *amplifierTraces)
{
    // As the locale writes them, whatever separator they were typed with.
    m_texts = design.texts;
    for (QString &text : m_texts)
        if (const auto number = calc::ReadNumber(text, m_numbers.locale()))
            text = m_numbers.roundTripText(*number);
    if (filterTraces) {
        m_minVoltage = resultValue(outcome, QStringLiteral("Umin"));
        const FilterTraces &t = *filterTraces;
        if (std::isfinite(m_minVoltage)
            && (Drawn(t.c1Full) || Drawn(t.c1Half) || Drawn(t.switchOnFull)
                || Drawn(t.switchOnHalf)))
            m_filterTraces = std::make_unique<FilterTraces>(t);
    }
    if (amplifierTraces) {
        for (qsizetype i = 0; i < m_calculator.inputs.size(); ++i)
            if (m_calculator.inputs[i].symbol == u"f")
                m_frequency = LocaleNumbers::dotValue(design.dotTexts[size_t(i)]);
        m_f3dB = resultValue(outcome, QStringLiteral("f3dB"));
        if (std::isfinite(m_frequency) && Drawn(amplifierTraces->relativeGain))
            m_amplifierTraces = std::make_unique<AmplifierTraces>(*amplifierTraces);
    }
}

PlotModel SimulatedDesignPlot::model() const
{
    QList<qsizetype> inputs;
    for (qsizetype i = 0; i < m_calculator.inputs.size() && i < m_texts.size(); ++i)
        inputs << i;
    const QString title =
        PlotTitle(m_calculator, inputs, m_texts, QStringLiteral(" --simulate (ngspice)"));
    const QLocale &locale = m_numbers.locale();
    if (m_filterTraces)
        return FilterSimulationPlot(*m_filterTraces, m_minVoltage, title, locale);
    if (m_amplifierTraces) {
        PlotModel response =
            AmplifierSimulationPlot(*m_amplifierTraces, m_frequency, m_f3dB, title, locale);
        // A response that stays above -3 dB from f/10 up has no f3dB to mark.
        for (PlotPanel &panel : response.panels)
            panel.marks.removeIf([](const PlotMark &mark) { return !std::isfinite(mark.value); });
        return response;
    }
    PlotModel empty;
    empty.title = title;
    empty.emptyText = QStringLiteral("Projektu nie udało się obliczyć ani zasymulować: "
                                     "komunikat w wierszu wyników.");
    return empty;
}

bool SimulatedDesignPlot::save(QString *error)
{
    return SavePlot(*m_file, model(), m_numbers.locale(), error);
}

} // namespace lampowe
