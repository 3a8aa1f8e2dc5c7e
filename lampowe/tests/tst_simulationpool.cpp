// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "lampowe/spice/simulationpool.h"

#include <QElapsedTimer>
#include <QTest>

#include <csignal>
#include <cstdlib>
#include <set>

#include <fcntl.h>
#include <unistd.h>

using namespace lampowe;

namespace {

QByteArray Number(int n)
{
    return QByteArray::number(n);
}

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
        QTest::newRow("hangs") << 0;      // its alarm ends it
        QTest::newRow("is stopped") << 1; // only the pool can end it
    }

    void workThatTakesTooLong()
    {
        QFETCH(int, how);
        SimulationPool pool(
            2,
            [how](const QByteArray &request) {
                if (request == "slow") {
                    if (how == 1)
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
                QCOMPARE(reply.failure, QStringLiteral("symulacja trwała dłużej niż 1 s"));
                ++failed;
            } else {
                QCOMPARE(reply.bytes, QByteArray("fast"));
            }
        }
        QCOMPARE(failed, 1);
        QVERIFY2(timer.elapsed() < 5000, qPrintable(QString::number(timer.elapsed())));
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
        QVERIFY(timer.elapsed() < 2000);
    }
};

QTEST_APPLESS_MAIN(TestSimulationPool)
#include "tst_simulationpool.moc"
