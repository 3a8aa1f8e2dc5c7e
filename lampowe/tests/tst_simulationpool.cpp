// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "lampowe/spice/simulationpool.h"

#include <QElapsedTimer>
#include <QTest>

#include <csignal>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <cstdlib>
#include <ctime>
#include <set>
#include <vector>

#include <fcntl.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace lampowe;

namespace {

QByteArray Number(int n)
{
    return QByteArray::number(n);
}

double ProcessCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// Spins until this process has used `seconds` of CPU time.
void Burn(double seconds)
{
    const double until = ProcessCpuSeconds() + seconds;
    while (ProcessCpuSeconds() < until) { }
}

// Processes that spin on one core until the object ends, and this process on that core too,
// so that its workers get a share of it only.
class CompetingLoad
{
public:
    explicit CompetingLoad(int hogs)
    {
        cpu_set_t allowed;
        CPU_ZERO(&allowed);
        if (sched_getaffinity(0, sizeof allowed, &allowed) != 0)
            return;
        int core = 0;
        while (core < CPU_SETSIZE && !CPU_ISSET(core, &allowed))
            ++core;
        m_allowed = allowed;
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(core, &one);
        if (sched_setaffinity(0, sizeof one, &one) != 0)
            return;
        m_pinned = true;
        const pid_t parent = ::getpid();
        for (int i = 0; i < hogs; ++i) {
            const pid_t pid = ::fork();
            if (pid == 0) {
                // Gone with the test, however it ends (a timeout, a sanitizer's abort).
                ::prctl(PR_SET_PDEATHSIG, SIGKILL);
                if (::getppid() != parent)
                    ::_exit(0);
                for (;;) { }
            }
            if (pid > 0)
                m_hogs.push_back(pid);
        }
    }
    ~CompetingLoad()
    {
        for (const pid_t pid : m_hogs) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
        if (m_pinned)
            sched_setaffinity(0, sizeof m_allowed, &m_allowed);
    }
    CompetingLoad(const CompetingLoad &) = delete;
    CompetingLoad &operator=(const CompetingLoad &) = delete;
    bool ready() const { return m_pinned && !m_hogs.empty(); }

private:
    cpu_set_t m_allowed{};
    bool m_pinned = false;
    std::vector<pid_t> m_hogs;
};

// SIGCHLD ignored while the object lives, as a program may inherit it: the kernel then reaps an
// ended child at once, and its CPU clock can no longer be read.
class ChildrenReapedAtOnce
{
public:
    ChildrenReapedAtOnce()
    {
        struct sigaction ignore = {};
        ignore.sa_handler = SIG_IGN;
        m_set = ::sigaction(SIGCHLD, &ignore, &m_before) == 0;
    }
    ~ChildrenReapedAtOnce()
    {
        if (m_set)
            ::sigaction(SIGCHLD, &m_before, nullptr);
    }
    ChildrenReapedAtOnce(const ChildrenReapedAtOnce &) = delete;
    ChildrenReapedAtOnce &operator=(const ChildrenReapedAtOnce &) = delete;
    bool ready() const { return m_set; }

private:
    struct sigaction m_before = {};
    bool m_set = false;
};

} // namespace

// The worker pool around work that misbehaves: each design comes back once, a design fails
// only where its worker died on it, and no worker holds the run beyond the limit.
class TestSimulationPool : public QObject
{
    Q_OBJECT

private slots:
    void aWorkerThatLeavesAfterAnswering()
    {
        // The worker ends after each of its answers (as after ngspice's request to be
        // unloaded): the design sent to it next was never started, and goes to another.
        SimulationPool pool(
            1, [](const QByteArray &request) { return request + "!"; }, [] { return true; });
        for (int id = 0; id < 20; ++id)
            pool.submit(id, Number(id));
        std::set<qint64> seen;
        while (pool.outstanding() > 0) {
            const auto [id, reply] = pool.take();
            QVERIFY2(reply.failure.isEmpty(), qPrintable(reply.failure));
            QCOMPARE(reply.bytes, Number(int(id)) + "!");
            seen.insert(id);
        }
        QCOMPARE(seen.size(), size_t(20));
    }

    void workThatTakesTooLong_data()
    {
        QTest::addColumn<int>("how");
        QTest::addColumn<QString>("failure");
        QTest::newRow("computes for ever")
            << 0 << QStringLiteral("symulacja zajęła więcej niż 1 s czasu procesora");
        QTest::newRow("hangs") << 1 << QStringLiteral("proces symulacji nie pracował przez 1 s");
        QTest::newRow("is stopped")
            << 2 << QStringLiteral("proces symulacji nie pracował przez 1 s");
    }

    void workThatTakesTooLong()
    {
        QFETCH(int, how);
        QFETCH(QString, failure);
        SimulationPool pool(
            2,
            [how](const QByteArray &request) {
                if (request == "slow") {
                    if (how == 0)
                        for (;;)
                            Burn(1);
                    if (how == 2)
                        ::raise(SIGSTOP);
                    for (;;)
                        ::pause();
                }
                return request;
            },
            {}, 1);
        QElapsedTimer timer;
        timer.start();
        pool.submit(0, "slow");
        pool.submit(1, "fast");
        int failed = 0;
        while (pool.outstanding() > 0) {
            const auto [id, reply] = pool.take();
            if (id == 0) {
                QCOMPARE(reply.failure, failure);
                ++failed;
            } else {
                QCOMPARE(reply.bytes, QByteArray("fast"));
            }
        }
        QCOMPARE(failed, 1);
        // Ended by the limit, not by the test's own timeout: a second of CPU is many seconds of
        // the clock on a loaded machine, so the bound is loose.
        QVERIFY2(timer.elapsed() < 30000, qPrintable(QString::number(timer.elapsed())));
    }

    void theLimitIsCpuTimeNotTheClock()
    {
        // Each design needs 0.6 s of CPU against a limit of 1 s, on one core shared with three
        // processes that spin: some 2.4 s of the clock each, and still every one finishes.
        CompetingLoad load(3);
        QVERIFY(load.ready());
        SimulationPool pool(
            2,
            [](const QByteArray &request) {
                Burn(0.6);
                return request;
            },
            {}, 1);
        QElapsedTimer timer;
        timer.start();
        for (int id = 0; id < 2; ++id)
            pool.submit(id, Number(id));
        while (pool.outstanding() > 0) {
            const auto [id, reply] = pool.take();
            QVERIFY2(reply.failure.isEmpty(), qPrintable(reply.failure));
            QCOMPARE(reply.bytes, Number(int(id)));
        }
        // The load did slow it beyond the limit's second of the clock.
        QVERIFY2(timer.elapsed() > 1500, qPrintable(QString::number(timer.elapsed())));
    }

    void aWorkerHoldsOnlyItsSocket()
    {
        // A file of the program's, open without O_CLOEXEC (which a fork keeps anyway).
        const int held = ::open("/dev/null", O_RDONLY);
        QVERIFY(held > 2);
        SimulationPool pool(1, [](const QByteArray &) {
            QByteArray open;
            for (int descriptor = 0; descriptor < 1024; ++descriptor)
                if (::fcntl(descriptor, F_GETFD) >= 0)
                    open += Number(descriptor) + ' ';
            return open;
        });
        pool.submit(0, {});
        const auto [id, reply] = pool.take();
        ::close(held);
        QCOMPARE(reply.bytes, QByteArray("0 1 2 3 "));
    }

    void aWorkerWhoseClockIsGone_data()
    {
        // The worker's process reaped by the kernel as it ends (ChildrenReapedAtOnce).
        QTest::addColumn<bool>("answers");
        QTest::addColumn<QString>("failure");
        // Its socket held by a process of its own: no end of the stream tells that it ended.
        QTest::newRow("ends without an answer")
            << false << QStringLiteral("proces symulacji zakończył się przed wynikiem");
        // An answer longer than the socket holds, written just before it ends, which the
        // pool reads after the clock is gone.
        QTest::newRow("ends after a long answer") << true << QString();
    }

    void aWorkerWhoseClockIsGone()
    {
        QFETCH(bool, answers);
        QFETCH(QString, failure);
        const ChildrenReapedAtOnce reaped;
        QVERIFY(reaped.ready());
        // Where the worker leaves the pid of the process that holds its socket.
        auto *holder = static_cast<pid_t *>(::mmap(nullptr, sizeof(pid_t), PROT_READ | PROT_WRITE,
                                                   MAP_SHARED | MAP_ANONYMOUS, -1, 0));
        QVERIFY(holder != MAP_FAILED);
        *holder = 0;
        constexpr qsizetype Long = 4 << 20; // bytes
        SimulationPool::Reply reply;
        {
            SimulationPool pool(
                1,
                [answers, holder](const QByteArray &) {
                    if (answers)
                        return QByteArray(Long, 'a');
                    if (const pid_t pid = ::fork(); pid == 0) {
                        ::alarm(30); // gone by itself should the test not end it
                        for (;;)
                            ::pause();
                    } else {
                        *holder = pid;
                    }
                    ::_exit(0);
                },
                [] { return true; }, 5);
            pool.submit(0, {});
            reply = pool.take().second;
        }
        if (*holder > 0)
            ::kill(*holder, SIGKILL);
        ::munmap(holder, sizeof(pid_t));
        // Not "idle for 5 s": it has ended.
        QCOMPARE(reply.failure, failure);
        QCOMPARE(reply.bytes, answers ? QByteArray(Long, 'a') : QByteArray());
    }

    void theEndKillsBusyWorkers()
    {
        QElapsedTimer timer;
        timer.start();
        {
            SimulationPool pool(3, [](const QByteArray &) -> QByteArray {
                for (;;)
                    ::pause();
            });
            for (int id = 0; id < 3; ++id)
                pool.submit(id, {});
        }
        QVERIFY2(timer.elapsed() < 10000, qPrintable(QString::number(timer.elapsed())));
    }
};

QTEST_APPLESS_MAIN(TestSimulationPool)
#include "tst_simulationpool.moc"
