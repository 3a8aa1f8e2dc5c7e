// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "lampowe/circuits/simulationrun.h"

#include "lampowe/circuits/circuit.h"
#include "lampowe/design/errors.h"
#include "lampowe/design/limits.h"
#include "lampowe/spice/ngspicelibrary.h"

#include <unistd.h>

#include <algorithm>
#include <exception>
#include <iostream>
#include <thread>

namespace lampowe {

namespace {

int Jobs(const SimulationOptions &options, qint64 total)
{
    const int cores = int(std::max(1U, std::thread::hardware_concurrency()));
    return int(std::min<qint64>(options.jobs.value_or(cores), std::max<qint64>(1, total)));
}

} // namespace

SimulationRun::SimulationRun(const Circuit &circuit, const SimulationOptions &options,
                             const QLocale &locale, bool traces, qint64 total, std::ostream &err)
    : m_circuit(circuit),
      m_total(total),
      m_err(err),
      m_terminal(&err == &std::cerr && ::isatty(STDERR_FILENO) == 1),
      m_pool(Jobs(options, total), [&circuit, options, locale, traces](const QByteArray &request) {
          SimulatedRow row;
          try {
              NgspiceLibrary *ngspice = NgspiceLibrary::instance();
              row = ngspice
                  ? circuit.simulate(*ngspice, DecodeInputs(request), options, locale, traces)
                  : circuit.failedRow(QStringLiteral("nie można uruchomić ngspice"));
          } catch (const std::exception &e) {
              row = circuit.failedRow(QString::fromLocal8Bit(e.what()));
          }
          return EncodeRow(row);
      })
{
}

void SimulationRun::check(qint64 rows)
{
    if (rows > MaxSimulatedRows)
        throw UsageError(QStringLiteral("za dużo wierszy do symulacji: najwyżej %1 w jednym "
                                        "uruchomieniu z --simulate")
                             .arg(MaxSimulatedRows));
    QString why;
    if (!NgspiceLibrary::available(&why))
        throw UsageError(QStringLiteral("--simulate wymaga biblioteki ngspice: zainstaluj pakiet "
                                        "%1 (%2)")
                             .arg(QLatin1String(NgspiceLibrary::Package), OneLine(why)));
}

void SimulationRun::submit(qint64 index, const std::vector<double> &inputs)
{
    m_pool.submit(index, EncodeInputs(inputs));
}

std::pair<qint64, SimulatedRow> SimulationRun::take()
{
    auto [index, reply] = m_pool.take();
    if (!reply.failure.isEmpty())
        return {index, m_circuit.failedRow(reply.failure)};
    if (std::optional<SimulatedRow> row = DecodeRow(reply.bytes))
        return {index, std::move(*row)};
    return {index, m_circuit.failedRow(QStringLiteral("niepełna odpowiedź procesu symulacji"))};
}

void SimulationRun::progress(qint64 done, bool last)
{
    if (!m_terminal)
        return;
    if (last)
        m_err << "\r\033[K";
    else
        m_err << "\rsymulacja: " << done << " z " << m_total << " projektów\033[K";
    m_err.flush();
}

} // namespace lampowe
