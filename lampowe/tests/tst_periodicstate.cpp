// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "lampowe/spice/periodicstate.h"

#include <QTest>

#include <cmath>
#include <numbers>

using namespace lampowe;

namespace {

// The map over one period of a capacitor charged through R from a square wave of ±U, in units
// of U, with a = e^(−T/(2RC)): after the first half x1 = 1 − (1 − x0)·a, after the second
// x2 = −1 + (1 + x1)·a. By hand, its fixed point is x0 = (a − 1)/(1 + a).
double SquareWavePeriod(double x0, double a)
{
    const double x1 = 1 - (1 - x0) * a;
    return -1 + (1 + x1) * a;
}

} // namespace

// Newton's method on a residual with no simulator behind it: fixed points known by hand, a
// stiff and a hardly damped map, a step limit, a residual that fails, and one with no zero.
class TestPeriodicState : public QObject
{
    Q_OBJECT

private slots:
    void findsTheFixedPoint_data()
    {
        QTest::addColumn<double>("decay"); // a = e^(−T/(2RC))
        QTest::newRow("settles within a period") << 0.01;
        QTest::newRow("settles in some ten periods") << 0.8;
        // A thousand time constants to settle: a plain run would need thousands of periods.
        QTest::newRow("hardly damped") << 0.9995;
    }

    void findsTheFixedPoint()
    {
        QFETCH(double, decay);
        int calls = 0;
        PeriodicSearch search;
        search.residual = [&](const std::vector<double> &x, std::vector<double> &r) {
            ++calls;
            r[0] = SquareWavePeriod(x[0], decay) - x[0];
            return true;
        };
        std::vector<double> x{0.7};
        QVERIFY(FindPeriodicState(search, x));
        // Within what |r| < converged allows, the map's slope being a² − 1.
        const double expected = (decay - 1) / (1 + decay);
        QVERIFY2(std::abs(x[0] - expected) <= search.converged / (1 - decay * decay),
                 qPrintable(QString::number(x[0] - expected)));
        // The map is linear: one Newton step and its check.
        QVERIFY2(calls <= 6, qPrintable(QString::number(calls)));
    }

    void aNonlinearPairWithAWantedMean()
    {
        // Two unknowns, a state s and an amplitude A: the residual A/2·sin(s) + 1 − s and the
        // condition A = 2 (as a wanted mean pins the amplitude), whose zero is the root of
        // s = sin(s) + 1, found here by bisection.
        PeriodicSearch search;
        search.residual = [](const std::vector<double> &x, std::vector<double> &r) {
            r[0] = x[1] / 2 * std::sin(x[0]) + 1 - x[0];
            r[1] = x[1] - 2;
            return true;
        };
        double low = 1;
        double high = 3;
        for (int i = 0; i < 200; ++i)
            (std::sin((low + high) / 2) + 1 - (low + high) / 2 > 0 ? low : high) = (low + high) / 2;
        std::vector<double> x{0.2, 5};
        QVERIFY(FindPeriodicState(search, x));
        QVERIFY(std::abs(x[0] - low) < 1e-9);
        QVERIFY(std::abs(x[1] - 2) < 1e-9);
    }

    void theStepLimitHolds()
    {
        // A far from its root and a step limit of a tenth of the way: no try goes further.
        PeriodicSearch search;
        double farthest = 0;
        search.residual = [&](const std::vector<double> &x, std::vector<double> &r) {
            farthest = std::max(farthest, x[0]);
            r[0] = x[0] - 100;
            return true;
        };
        search.longest = [](const std::vector<double> &, const std::vector<double> &) {
            return 0.1;
        };
        search.iterations = 3;
        std::vector<double> x{0};
        QVERIFY(!FindPeriodicState(search, x));
        // 0 → 10 → 19 → 27.1: each step a tenth of the distance left.
        QVERIFY(std::abs(x[0] - 27.1) < 1e-6);
        QVERIFY(farthest < 27.1 + 1e-3);
    }

    void aFailingResidual_data()
    {
        QTest::addColumn<double>("failsAbove");
        QTest::addColumn<bool>("found");
        // At the start: nothing to do.
        QTest::newRow("at the start") << -1.0 << false;
        // Beyond the root only: the line search shortens the step and still gets there.
        QTest::newRow("past the root") << 2.0 << true;
    }

    void aFailingResidual()
    {
        QFETCH(double, failsAbove);
        QFETCH(bool, found);
        PeriodicSearch search;
        search.residual = [&](const std::vector<double> &x, std::vector<double> &r) {
            if (x[0] > failsAbove)
                return false;
            // A root at 1.5, approached from 0 with a first Newton step far past it.
            r[0] = std::atan(4 * (x[0] - 1.5));
            return true;
        };
        std::vector<double> x{0};
        QCOMPARE(FindPeriodicState(search, x), found);
        if (found)
            QVERIFY(std::abs(x[0] - 1.5) < 1e-9);
    }

    void aKeptJacobian_data()
    {
        QTest::addColumn<double>("given"); // the Jacobian handed in
        QTest::addColumn<int>("mostCalls");
        // The linear map's own slope: no residual is spent on differences.
        QTest::newRow("right") << -0.5 << 2;
        // The wrong sign leads nowhere: computed again, and then found.
        QTest::newRow("wrong") << 0.5 << 14;
    }

    void aKeptJacobian()
    {
        QFETCH(double, given);
        QFETCH(int, mostCalls);
        int calls = 0;
        std::vector<std::vector<double>> jacobian{{given}};
        PeriodicSearch search;
        search.keepJacobian = true;
        search.jacobian = &jacobian;
        search.residual = [&](const std::vector<double> &x, std::vector<double> &r) {
            ++calls;
            r[0] = 1 - 0.5 * x[0]; // zero at 2, slope −0.5
            return true;
        };
        std::vector<double> x{0};
        QVERIFY(FindPeriodicState(search, x));
        QVERIFY(std::abs(x[0] - 2) < 1e-9);
        QVERIFY2(calls <= mostCalls, qPrintable(QString::number(calls)));
        QVERIFY(std::abs(jacobian[0][0] + 0.5) < 1e-6);
    }

    void noZero()
    {
        // |r| has its least value 1 at 0: no step makes it smaller there, and it is no state.
        PeriodicSearch search;
        search.residual = [](const std::vector<double> &x, std::vector<double> &r) {
            r[0] = 1 + x[0] * x[0];
            return true;
        };
        std::vector<double> x{2};
        QVERIFY(!FindPeriodicState(search, x));
        QVERIFY(std::abs(x[0]) < 0.1);
    }
};

QTEST_APPLESS_MAIN(TestPeriodicState)
#include "tst_periodicstate.moc"
