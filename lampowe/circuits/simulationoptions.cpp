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

} // namespace

QString SimulationOptions::strayOption() const
{
    if (enabled)
        return {};
    if (mains)
        return QStringLiteral("--mains");
    if (rSource)
        return QStringLiteral("--r-source");
    if (rChoke)
        return QStringLiteral("--r-choke");
    if (ra)
        return QStringLiteral("--ra");
    if (jobs)
        return QStringLiteral("--jobs");
    return {};
}

bool IsSimulationOption(const Circuit &circuit, const QString &name)
{
    return name == u"--jobs" || circuit.takesOption(name);
}

bool SetSimulationOption(SimulationOptions &options, const Circuit &circuit, const QString &name,
                         const QString &value)
{
    const bool taken = circuit.takesOption(name);
    const auto set = [&name](auto &field, auto number) {
        if (field)
            throw UsageError(QStringLiteral("opcja %1 podana dwa razy").arg(name));
        field = number;
    };
    if (name == u"--mains" && taken) {
        // A minute of switch-on is 60·mains periods of 200 steps each, run a few seconds at a
        // time: bounded, so that a run's time and memory stay bounded too.
        const double mains = ReadValue(name, value, false);
        if (mains < 1 || mains > 1000)
            throw UsageError(
                QStringLiteral("opcja --mains: %1 nie jest częstotliwością od 1 do 1000 Hz")
                    .arg(Quoted(value)));
        set(options.mains, mains);
    } else if (name == u"--r-source" && taken) {
        set(options.rSource, ReadValue(name, value, false));
    } else if (name == u"--r-choke" && taken) {
        set(options.rChoke, ReadValue(name, value, true));
    } else if (name == u"--ra" && taken) {
        set(options.ra, ReadValue(name, value, false));
    } else if (name == u"--jobs") {
        const double jobs = ReadValue(name, value, false);
        if (jobs != std::floor(jobs) || jobs > 1024)
            throw UsageError(
                QStringLiteral("opcja --jobs: %1 nie jest liczbą procesów od 1 do 1024")
                    .arg(Quoted(value)));
        set(options.jobs, int(jobs));
    } else {
        return false;
    }
    return true;
}

} // namespace lampowe
