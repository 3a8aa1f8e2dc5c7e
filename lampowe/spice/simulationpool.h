// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>

#include <sys/types.h>

#include <deque>
#include <functional>
#include <utility>
#include <vector>

namespace lampowe {

// Worker processes that simulate designs side by side: ngspice holds one circuit for a whole
// process, so each worker is a process of its own, forked from this one before it starts
// ngspice. A worker is replaced after a number of designs, as ngspice keeps a little memory of
// every analysis, and when it dies; a design whose worker died, or took longer than a minute,
// fails alone. The pool carries bytes: what a request and a reply hold is the work's own.
class SimulationPool
{
public:
    using Work = std::function<QByteArray(const QByteArray &request)>;

    // A design's answer: the work's reply, or why its worker gave none.
    struct Reply
    {
        QByteArray bytes;
        QString failure; // empty when `bytes` is the work's reply
    };

    // `work` runs in the workers.
    SimulationPool(int workers, Work work);
    ~SimulationPool();
    SimulationPool(const SimulationPool &) = delete;
    SimulationPool &operator=(const SimulationPool &) = delete;

    void submit(qint64 id, QByteArray request);
    // The designs submitted and not yet taken.
    qsizetype outstanding() const { return m_outstanding; }
    int workers() const { return int(m_workers.size()); }
    // A finished design, waiting for one when none is; only while outstanding() > 0.
    std::pair<qint64, Reply> take();

private:
    struct Worker
    {
        pid_t pid = -1;
        int socket = -1;
        qint64 job = -1; // the design it simulates; -1 when idle
        int done = 0;
        QByteArray received;
    };

    void dispatch();
    bool spawn(Worker &worker);
    int retire(Worker &worker); // its wait status
    void lost(Worker &worker, const QString &why);
    void receive(Worker &worker);
    void waitForReplies();

    void fail(qint64 job, const QString &why);

    Work m_work;
    std::vector<Worker> m_workers;
    std::deque<std::pair<qint64, QByteArray>> m_queue;
    std::deque<std::pair<qint64, Reply>> m_finished;
    qsizetype m_outstanding = 0;
};

} // namespace lampowe
