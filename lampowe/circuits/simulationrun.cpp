// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "lampowe/circuits/simulationrun.h"

#include "common/calccore/systemerrortext.h"
#include "lampowe/circuits/circuit.h"
#include "lampowe/circuits/simulationfolder.h"
#include "lampowe/design/errors.h"
#include "lampowe/design/limits.h"
#include "lampowe/plot/plotlayout.h"
#include "lampowe/spice/ngspicelibrary.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <ostream>
#include <sched.h>
#include <sys/ioctl.h>
#include <thread>

namespace lampowe {

namespace {

// The cores this process may run on (taskset, a container's cpuset), not all the machine has.
int UsableCores()
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (::sched_getaffinity(0, sizeof allowed, &allowed) == 0)
        return std::max(1, CPU_COUNT(&allowed));
    return int(std::max(1U, std::thread::hardware_concurrency()));
}

int Jobs(const SimulationOptions &options, qint64 total)
{
    return int(std::min<qint64>(options.jobs.value_or(UsableCores()), std::max<qint64>(1, total)));
}

// Rows wait behind the first design not yet simulated so that they are written in order; no
// more than this many (or four for each worker, where that is more) wait at once, a few
// kilobytes each, however long that design takes: the run reads no further design until it
// is back.
constexpr qsizetype MaxHeldRows = 256;

// The columns of the terminal `descriptor` now (it may have been resized since the last
// drawing); 0 where it does not say.
int TerminalWidth(int descriptor)
{
    struct winsize size = {};
    if (::ioctl(descriptor, TIOCGWINSZ, &size) != 0)
        return 0;
    return size.ws_col;
}

} // namespace

SimulationRun::SimulationRun(const Circuit &circuit, const SimulationOptions &options,
                             const QLocale &locale, bool traces, qint64 total, std::ostream &err,
                             const SimulationFolder &folder, int terminal,
                             const QList<OptionColumn> &columns)
    : m_circuit(circuit),
      m_columns(columns),
      m_options(options),
      m_total(total),
      m_locale(locale),
      m_err(err),
      m_terminal(terminal),
      m_pool(
          Jobs(options, total),
          [this, &circuit, options, columns, locale, traces](const QByteArray &request) {
              if (m_enterError != 0)
                  return EncodeRow(
                      circuit.failedRow(QStringLiteral("nie można wejść do folderu symulacji: %1")
                                            .arg(calc::SystemErrorText(m_enterError))));
              SimulatedRow row;
              try {
                  NgspiceLibrary *ngspice = NgspiceLibrary::instance();
                  QStringList cells;
                  const std::vector<double> inputs = DecodeRequest(request, cells);
                  const SimulationOptions own =
                      columns.isEmpty() ? options : RowOptions(circuit, options, columns, cells);
                  row = ngspice ? circuit.simulate(*ngspice, inputs, own, locale, traces)
                                : circuit.failedRow(QStringLiteral("nie można uruchomić ngspice"));
                  if (const QString model = circuit.simulatedModel(inputs, own, locale);
                      ngspice && !model.isEmpty())
                      row.notes << model;
              } catch (const UsageError &e) {
                  // A cell that is no valid option refuses its row alone.
                  row = circuit.failedRow(e.message());
              } catch (const std::exception &e) {
                  row = circuit.failedRow(QString::fromLocal8Bit(e.what()));
              }
              // The figures are the samples'; what the plot draws of them is all that
              // leaves the worker.
              ReduceTraces(row.traces, PanelWidth);
              return EncodeRow(row);
          },
          [] {
              // ngspice asked to be unloaded after a fatal error: the worker makes way for
              // a new one.
              const NgspiceLibrary *ngspice = NgspiceLibrary::instance();
              return ngspice == nullptr || ngspice->broken();
          })
{
    // Before ngspice starts and reads its start-up files; in the worker, whose copy of this
    // object keeps what it gave.
    m_pool.setWorkerStart([this, &folder] { m_enterError = folder.enter(); });
    // The terminal's width is read again while a long design runs, not only when one
    // finishes: a terminal narrowed meanwhile would wrap the line and keep copies of it. Read
    // at the pool's wakings rather than on SIGWINCH: no handler to share with the ending
    // signals' (SimulationFolder), and the signal goes only to the terminal's foreground
    // group, which a run whose standard error alone is the terminal may not be in.
    m_pool.setWhileWaiting([this] {
        if (m_shownLine)
            draw();
    });
}

void SimulationRun::start()
{
    if (const int error = m_pool.start(); error != 0)
        throw UsageError(QStringLiteral("nie można uruchomić procesu symulacji: %1")
                             .arg(calc::SystemErrorText(error)));
    m_started = std::chrono::steady_clock::now();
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

bool SimulationRun::full(qsizetype held) const
{
    const qsizetype waiting = m_pool.outstanding();
    const qsizetype processes = m_pool.workers();
    return waiting > 2 * processes || (waiting > 0 && held >= std::max(MaxHeldRows, 4 * processes));
}

QString SimulationRun::refusal(const QStringList &labels) const
{
    if (m_columns.isEmpty())
        return {};
    try {
        RowOptions(m_circuit, m_options, m_columns, labels);
    } catch (const UsageError &e) {
        return e.message();
    }
    return {};
}

void SimulationRun::submit(qint64 index, const std::vector<double> &inputs,
                           const QStringList &labels)
{
    m_pool.submit(index, EncodeRequest(inputs, m_columns.isEmpty() ? QStringList() : labels));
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
    if (m_terminal < 0)
        return;
    m_done = done;
    if (!last) {
        draw();
        return;
    }
    if (m_shownLine) {
        m_err << "\r\033[K";
        m_err.flush();
    }
    m_shownLine = false;
}

void SimulationRun::draw()
{
    // Brought up to date ten times a second at most, and only when it would change.
    const auto now = std::chrono::steady_clock::now();
    if (m_shownLine && now - m_shown < std::chrono::milliseconds(100))
        return;
    const double seconds = std::chrono::duration<double>(now - m_started).count();
    const int width = TerminalWidth(m_terminal);
    const QString text = progressText(m_done, seconds, width);
    if (m_shownLine && width == m_shownWidth && text == m_shownText)
        return;
    const QByteArray bytes = (u'\r' + text + QStringLiteral("\033[K")).toUtf8();
    m_err.write(bytes.constData(), bytes.size());
    m_err.flush();
    m_shown = now;
    m_shownText = text;
    m_shownWidth = width;
    m_shownLine = true;
}

QString SimulationRun::progressText(qint64 done, double seconds, int width) const
{
    const QString head = QStringLiteral("symulacja: %1 z %2 projektów").arg(done).arg(m_total);
    QStringList choices{head};
    if (done > 0 && seconds > 0) {
        const double rate = double(done) / seconds;
        const auto left = qint64(std::ceil(double(m_total - done) / rate));
        // A design that takes seconds is shown so, not as "0.0 proj./s".
        const QString speed = rate >= 1
            ? QStringLiteral("%1 proj./s").arg(m_locale.toString(rate, 'f', 1))
            : QStringLiteral("%1 s/proj.").arg(m_locale.toString(1 / rate, 'f', 1));
        const QString remaining = QStringLiteral("zostało ok. ")
            + (left >= 60 ? QStringLiteral("%1 min %2 s").arg(left / 60).arg(left % 60)
                          : QStringLiteral("%1 s").arg(left));
        choices = {head + QStringLiteral(", ") + speed + QStringLiteral(", ") + remaining,
                   head + QStringLiteral(", ") + remaining, head};
    }
    choices << QStringLiteral("%1/%2").arg(done).arg(m_total);
    // One column short of the width: a line that fills it wraps on some terminals, and the
    // next drawing would then leave it on the screen.
    for (const QString &choice : std::as_const(choices))
        if (width <= 0 || choice.size() < width)
            return choice;
    return choices.last().left(std::max(0, width - 1));
}

} // namespace lampowe
