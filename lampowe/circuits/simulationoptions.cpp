// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "lampowe/circuits/simulationoptions.h"

#include "lampowe/circuits/circuit.h"
#include "lampowe/design/errors.h"

#include <cmath>

namespace lampowe {

namespace {

// A plain number with '.' or ',', as a machine or a person in any locale writes it.
double ReadValue(const QString &name, const QString &value, bool zeroAllowed)
{
    QString text = value.trimmed();
    text.replace(u',', u'.');
    bool ok = false;
    const double number = text.toDouble(&ok);
    if (!ok || !std::isfinite(number) || number < 0 || (!zeroAllowed && number == 0))
        throw UsageError(QStringLiteral("opcja %1: %2 nie jest liczbą %3")
                             .arg(name, Quoted(value),
                                  zeroAllowed ? QStringLiteral("nieujemną")
                                              : QStringLiteral("większą od zera")));
    return number;
}

void ReadJobs(const SimulationOption &option, SimulationOptions &options, const QString &value)
{
    const double jobs = ReadValue(option.option(), value, false);
    if (jobs != std::floor(jobs) || jobs > 1024)
        throw UsageError(QStringLiteral("opcja --jobs: %1 nie jest liczbą procesów od 1 do 1024")
                             .arg(Quoted(value)));
    options.jobs = int(jobs);
}

constexpr SimulationOption Common[] = {
    {.name = "jobs",
     .value = "N",
     .help = "procesy symulacji naraz",
     .byDefault = "liczba rdzeni, na których program może "
                  "działać",
     .read = ReadJobs,
     .given = [](const SimulationOptions &o) { return o.jobs.has_value(); }},
};

} // namespace

std::span<const SimulationOption> CommonSimulationOptions()
{
    return Common;
}

const SimulationOption *FindSimulationOption(const Circuit &circuit, const QString &name)
{
    for (const auto table : {CommonSimulationOptions(), circuit.simulationOptions()})
        for (const SimulationOption &option : table)
            if (name == option.option())
                return &option;
    return nullptr;
}

bool Given(const SimulationOption &option, const SimulationOptions &options)
{
    return option.number ? (options.*option.number).has_value() : option.given(options);
}

void SetSimulationOption(SimulationOptions &options, const SimulationOption &option,
                         const QString &value)
{
    const QString name = option.option();
    if (Given(option, options))
        throw UsageError(QStringLiteral("opcja %1 podana dwa razy").arg(name));
    if (!option.number) {
        option.read(option, options, value);
        return;
    }
    const double number = ReadValue(name, value, option.zeroAllowed);
    if (number < option.least || number > option.most)
        throw UsageError(QStringLiteral("opcja %1: %2 nie jest liczbą od %3 do %4")
                             .arg(name, Quoted(value), QString::number(option.least),
                                  QString::number(option.most)));
    options.*option.number = number;
}

QString StrayOption(const Circuit &circuit, const SimulationOptions &options)
{
    if (options.enabled)
        return {};
    for (const auto table : {circuit.simulationOptions(), CommonSimulationOptions()})
        for (const SimulationOption &option : table)
            if (Given(option, options))
                return option.option();
    return {};
}

} // namespace lampowe
