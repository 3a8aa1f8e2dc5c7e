// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>

#include <sys/types.h>

#include <chrono>
#include <deque>
#include <functional>
#include <utility>
#include <vector>

namespace lampowe {

// Worker processes that simulate designs side by side: ngspice holds one circuit for a whole
// process, so each worker is a process of its own, forked from this one before it starts
// ngspice. A worker is replaced after a number of designs, as ngspice keeps a little memory of
// every analysis, and when it dies; a design whose worker died on it, or took longer than the
// limit, fails alone, and one that a worker never started goes to the next. The pool carries
// bytes: what a request and a reply hold is the work's own.
//
// The limit counts the worker's own CPU time, never the wall clock: a design takes as long as it
// takes on a loaded machine and fails only when it has itself used the limit's seconds of CPU.
// A worker that used no CPU at all for as many seconds (stopped, or hung in a wait) is ended
// too: a process that can run gets the CPU within moments however loaded the machine is. A
// worker whose CPU time can no longer be read (reaped by the kernel as it ended, where this
// process ignores SIGCHLD) has ended, as one whose socket closed, once what it sent is read.
//
// A worker holds nothing of this process but its socket and its standard streams (on
// /dev/null), and ends when this process ends, however it ends; the pool's end kills the
// workers, without waiting for a design. A worker that cannot be forked is tried again while
// others work.
class SimulationPool
{
public:
    using Work = std::function<QByteArray(const QByteArray &request)>;
    // In a worker, after each reply: whether it must end, as ngspice can go on no more.
    using Spent = std::function<bool()>;

    // A design's answer: the work's reply, or why its worker gave none.
    struct Reply
    {
        QByteArray bytes;
        QString failure; // empty when `bytes` is the work's reply
    };

    // The most CPU time a design may take, in seconds, in the workers of `work`.
    static constexpr int SecondsPerDesign = 60;

    SimulationPool(int workers, Work work, Spent spent = {},
                   int secondsPerDesign = SecondsPerDesign);
    ~SimulationPool();
    SimulationPool(const SimulationPool &) = delete;
    SimulationPool &operator=(const SimulationPool &) = delete;

    // What each worker does first, just forked, before it closes what it inherited of this
    // process.
    void setWorkerStart(std::function<void()> start) { m_start = std::move(start); }
    // What this process does while take() waits for a design: called each time the wait wakes
    // with none finished, five times a second at least however long a design takes.
    void setWhileWaiting(std::function<void()> waiting) { m_waiting = std::move(waiting); }

    // Starts the first worker now, trying again for a second or so while the system has no
    // room for another process; the errno of the last fork when none could be started, else 0.
    int start();
    void submit(qint64 id, QByteArray request);
    // The designs submitted and not yet taken.
    qsizetype outstanding() const { return m_outstanding; }
    int workers() const { return int(m_workers.size()); }
    // A finished design, waiting for one when none is; only while outstanding() > 0.
    std::pair<qint64, Reply> take();

private:
    using Clock = std::chrono::steady_clock;

    struct Job
    {
        qint64 id = -1;
        QByteArray request;
        int tries = 0; // workers that ended before they started it
    };

    struct Worker
    {
        pid_t pid = -1;
        int socket = -1;
        Job job;                      // job.id is -1 when idle
        bool started = false;         // it said it began the job
        clockid_t cpuClock{};         // the worker's CPU time
        double cpuAtStart = 0;        // s, when the job was sent
        double cpuSeen = 0;           // s, at the last check
        Clock::time_point progressAt; // when its CPU time last moved
        int done = 0;
        QByteArray received;
    };

    void dispatch();
    bool spawn(Worker &worker);
    int reap(Worker &worker, bool kill); // its wait status
    void ended(Worker &worker);
    void receive(Worker &worker);
    void waitForReplies();
    void checkLimits();
    bool anyAlive() const;

    void fail(qint64 job, const QString &why);

    Work m_work;
    Spent m_spent;
    std::function<void()> m_start;
    std::function<void()> m_waiting;
    int m_seconds;
    pid_t m_parent;
    std::vector<Worker> m_workers;
    std::deque<Job> m_queue;
    std::deque<std::pair<qint64, Reply>> m_finished;
    qsizetype m_outstanding = 0;
    Clock::time_point m_nextFork{};      // no fork before this, after one failed
    Clock::time_point m_noWorkerSince{}; // while none is alive and none can be forked
    int m_forkError = 0;
};

} // namespace lampowe
