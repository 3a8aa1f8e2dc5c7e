// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "lampowe/circuits/simulationrun.h"

#include "common/calccore/numbertext.h"
#include "common/calccore/systemerrortext.h"
#include "lampowe/design/calculator.h"
#include "lampowe/design/designplan.h"
#include "lampowe/circuits/designsimulation.h"
#include "lampowe/spice/ngspicelibrary.h"
#include "lampowe/circuits/simulationfolder.h"
#include "lampowe/circuits/simulationoptions.h"
#include "lampowe/spice/simulationpool.h"
#include "lampowe/design/usageerror.h"

#include <sched.h>
#include <unistd.h>

#include <cmath>
#include <deque>
#include <exception>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <thread>

namespace lampowe {

namespace {

struct Pending
{
    Design design;
    calc::CalcOutcome outcome;
    std::optional<SimulatedRow> row; // set when simulated, or at once when not simulated
};

// The cores this process may run on (taskset, a container's cpuset), not all the machine has.
int UsableCores()
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (::sched_getaffinity(0, sizeof allowed, &allowed) == 0)
        return std::max(1, CPU_COUNT(&allowed));
    return int(std::max(1U, std::thread::hardware_concurrency()));
}

// Rows wait behind the first design not yet simulated so that they are written in order; no
// more than this many (or four for each worker, where that is more) wait at once, a few
// kilobytes each, however long that design takes: the run reads no further design until it
// is back.
constexpr qsizetype MaxHeldRows = 256;

} // namespace

SimulationRun::SimulationRun(const Calculator &base, const SimulationOptions &options,
                             const QLocale &locale, std::ostream &err,
                             const SimulationFolder &folder, bool terminal)
    : m_base(base),
      m_options(options),
      m_locale(locale),
      m_err(err),
      m_folder(folder),
      m_terminal(terminal)
{
}

SimulationRun::~SimulationRun() = default;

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

void SimulationRun::progress(qint64 done, qint64 total, bool last)
{
    if (!m_terminal)
        return;
    if (last) {
        if (m_shownLine) {
            m_err << "\r\033[K";
            m_err.flush();
        }
        m_shownLine = false;
        return;
    }
    // Brought up to date ten times a second at most.
    const auto now = std::chrono::steady_clock::now();
    if (m_shownLine && now - m_shown < std::chrono::milliseconds(100))
        return;
    m_shown = now;
    const double seconds = std::chrono::duration<double>(now - m_started).count();
    QString line = QStringLiteral("\rsymulacja: %1 z %2 projektów").arg(done).arg(total);
    if (done > 0 && seconds > 0) {
        const double rate = double(done) / seconds;
        const auto left = qint64(std::ceil(double(total - done) / rate));
        line += QStringLiteral(", %1 proj./s, zostało ok. ").arg(m_locale.toString(rate, 'f', 1));
        line += left >= 60 ? QStringLiteral("%1 min %2 s").arg(left / 60).arg(left % 60)
                           : QStringLiteral("%1 s").arg(left);
    }
    const QByteArray bytes = (line + QStringLiteral("\033[K")).toUtf8();
    m_err.write(bytes.constData(), bytes.size());
    m_err.flush();
    m_shownLine = true;
}

void SimulationRun::start(qint64 rows, bool traces)
{
    const int cores = UsableCores();
    const int jobs =
        int(std::min<qint64>(m_options.jobs.value_or(cores), std::max<qint64>(1, rows)));
    const Calculator &base = m_base;
    const SimulationOptions options = m_options;
    const QLocale locale = m_locale;
    const SimulationFolder &folder = m_folder;
    auto simulate = [&base, options, locale, traces, &folder,
                     entered = false](const std::vector<double> &inputs) mutable {
        // Before ngspice starts and reads its start-up files.
        if (!entered) {
            if (const int error = folder.enter(); error != 0)
                return FailedRow(base,
                                 QStringLiteral("nie można wejść do folderu symulacji: %1")
                                     .arg(calc::SystemErrorText(error)));
            entered = true;
        }
        NgspiceLibrary *ngspice = NgspiceLibrary::instance();
        if (!ngspice)
            return FailedRow(base, QStringLiteral("nie można uruchomić ngspice"));
        if (!traces)
            return SimulateDesign(*ngspice, base, inputs, options, locale);
        FilterTraces filter;
        AmplifierTraces amplifier;
        const bool filtr = base.name == u"filtr";
        SimulatedRow row = SimulateDesign(*ngspice, base, inputs, options, locale,
                                          filtr ? &filter : nullptr, filtr ? nullptr : &amplifier);
        if (filtr)
            row.filterTraces = std::move(filter);
        else
            row.amplifierTraces = std::move(amplifier);
        return row;
    };
    m_pool = std::make_unique<SimulationPool>(
        jobs,
        [simulate](const QByteArray &request) mutable {
            SimulatedRow row;
            try {
                row = simulate(DecodeInputs(request));
            } catch (const std::exception &e) {
                row.failures << QString::fromLocal8Bit(e.what());
            }
            return EncodeRow(row);
        },
        [] {
            // ngspice asked to be unloaded after a fatal error: the worker makes way for a new.
            const NgspiceLibrary *ngspice = NgspiceLibrary::instance();
            return ngspice == nullptr || ngspice->broken();
        });
    if (const int error = m_pool->start(); error != 0)
        throw UsageError(QStringLiteral("nie można uruchomić procesu symulacji: %1")
                             .arg(calc::SystemErrorText(error)));
}

void SimulationRun::run(DesignPlan &plan, const Written &written)
{
    if (!m_pool)
        throw std::logic_error("SimulationRun::run() before start()");
    SimulationPool &pool = *m_pool;
    const Calculator &base = m_base;
    const qint64 total = plan.rows();
    const int jobs = pool.workers();
    m_started = std::chrono::steady_clock::now();
    progress(0, total, false);

    const qsizetype heldRows = std::max(MaxHeldRows, 4 * qsizetype(jobs));
    std::deque<Pending> pending;
    qint64 first = 0; // the plan's index of pending.front()
    qint64 done = 0;
    const auto writeReady = [&] {
        while (!pending.empty() && pending.front().row) {
            Pending &head = pending.front();
            if (!head.outcome.writes.isEmpty()) {
                if (!head.row->failures.isEmpty())
                    ++m_failed;
                AppendSimulated(*head.row, base, m_locale, head.outcome);
            }
            progress(done, total, true);
            written(head.design, head.outcome, *head.row);
            pending.pop_front();
            ++first;
            progress(done, total, false);
        }
    };
    const auto takeOne = [&] {
        auto [id, reply] = pool.take();
        std::optional<SimulatedRow> row;
        if (!reply.failure.isEmpty())
            row = FailedRow(base, reply.failure);
        else if (row = DecodeRow(reply.bytes); !row)
            row = FailedRow(base, QStringLiteral("niepełna odpowiedź procesu symulacji"));
        pending[size_t(id - first)].row = std::move(row);
        ++done;
    };

    Design design;
    qint64 index = 0;
    while (plan.next(design)) {
        Pending next{design, ComputeDesign(base, design, m_locale), std::nullopt};
        if (next.outcome.writes.isEmpty()) {
            // Rejected by the calculation, or nothing to compute: nothing to simulate.
            if (!next.outcome.notices.isEmpty())
                ++m_rejected;
            next.row = SimulatedRow{};
            ++done;
            pending.push_back(std::move(next));
        } else {
            std::vector<double> inputs;
            for (const QString &text : std::as_const(design.texts))
                inputs.push_back(calc::ReadNumber(text, m_locale).value_or(0));
            pending.push_back(std::move(next));
            pool.submit(index, EncodeInputs(inputs));
        }
        ++index;
        writeReady();
        // A few designs ahead of each worker, no more: memory stays bounded.
        while (pool.outstanding() > 2 * qsizetype(pool.workers())
               || (pool.outstanding() > 0 && qsizetype(pending.size()) >= heldRows)) {
            takeOne();
            writeReady();
        }
    }
    while (pool.outstanding() > 0) {
        takeOne();
        writeReady();
    }
    writeReady();
    progress(done, total, true);
}

} // namespace lampowe
