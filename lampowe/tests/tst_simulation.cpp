// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
// The simulations of --simulate, one design at a time in this process, against what a hand
// works out: the ripple of a large capacitor, the stage's transfer function, and curves that a
// plot can draw.
#include "lampowe/circuits/circuit.h"
#include "lampowe/circuits/filtr/filtersimulation.h"
#include "lampowe/circuits/pentak/amplifiersimulation.h"
#include "lampowe/circuits/simulatedrow.h"
#include "lampowe/circuits/simulationoptions.h"
#include "lampowe/spice/ngspicelibrary.h"
#include "lampowe/spice/simulationpool.h"
#include "lampowe/spice/waveformmeasure.h"

#include <QDataStream>
#include <QIODevice>
#include <QSet>
#include <QTest>

#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <complex>
#include <limits>
#include <numbers>
#include <optional>

using namespace lampowe;

namespace {

constexpr double Pi = std::numbers::pi;

NgspiceLibrary &Ngspice()
{
    NgspiceLibrary *library = NgspiceLibrary::instance();
    if (!library)
        qFatal("libngspice.so.0 cannot be loaded: install libngspice0 (deps/test.txt)");
    return *library;
}

// The stage's gain relative to S·Ro at `hz`, worked out from its model by hand: the grid
// divider Rs, Cs; the cathode's feedback 1 + S·Zk; the anode load Ro ∥ L.
double HandGain(const AmplifierCircuit &c, double hz)
{
    const std::complex<double> s(0, 2 * Pi * hz);
    const double S = c.S * 1e-3;
    const double RsCs = c.Rs * 1e6 * c.Cs * 1e-9;
    const std::complex<double> grid = s * RsCs / (1.0 + s * RsCs);
    const std::complex<double> Zk = c.Rk / (1.0 + s * c.Rk * c.Ck * 1e-6);
    const std::complex<double> Za = c.Ro * s * c.L / (c.Ro + s * c.L);
    const std::complex<double> gain = S * Za * grid / (1.0 + S * Zk);
    return 20 * std::log10(std::abs(gain) / (S * c.Ro));
}

// Example B of the amplifier calculation: f 40 Hz, S 9 mA/V, Rs 0.5 MOhm, and its results.
const AmplifierCircuit ExampleB{
    40, 9, 0.5, 2500 / ((3.141 * 40) * 0.5), 277.77777777777777, 18, 7500, 7500 / (6.28 * 40)};

void CheckTrace(const Trace &trace, const char *symbol, double length)
{
    QCOMPARE(trace.symbol, QString::fromLatin1(symbol));
    QCOMPARE(trace.x.size(), trace.y.size());
    QVERIFY2(trace.x.size() > 100, symbol);
    QVERIFY2(std::adjacent_find(trace.x.begin(), trace.x.end(), std::greater_equal<>())
                 == trace.x.end(),
             symbol);
    QCOMPARE(trace.x.front(), 0.0);
    QVERIFY2(std::abs(trace.x.back() - length) < 1e-3 * length, symbol);
    for (const double y : trace.y)
        QVERIFY2(std::isfinite(y), symbol);
}

} // namespace

class TestSimulation : public QObject
{
    Q_OBJECT

private slots:
    void waveformMeasures();
    void largeCapacitorHum_data();
    void largeCapacitorHum();
    void filterCurves();
    void amplifierAgainstTransferFunction();
    void amplifierCurve();
    void poolKeepsEveryDesign();
    void rowsCrossTheWireWhole();
};

void TestSimulation::waveformMeasures()
{
    // 3 + 2·cos(2π·100·t) sampled coarsely over two periods: straight pieces, so the mean is
    // exact and the amplitude close.
    std::vector<double> t;
    std::vector<double> y;
    for (int i = 0; i <= 400; ++i) {
        t.push_back(i * 0.02 / 400);
        y.push_back(3 + 2 * std::cos(2 * Pi * 100 * t.back() + 0.3));
    }
    const Fourier f = FourierOver(t, y, 0, 0.02, 100);
    QVERIFY(std::abs(f.mean - 3) < 1e-9);
    QVERIFY(std::abs(f.amplitude - 2) < 2e-4);
    QVERIFY(std::abs(FourierOver(t, y, 0, 0.02, 200).amplitude) < 1e-3);
    QVERIFY(std::abs(MeanOver(t, y, 0.005, 0.015)
                     - (3
                        + 2 * (std::sin(2 * Pi * 1.5 + 0.3) - std::sin(2 * Pi * 0.5 + 0.3))
                            / (2 * Pi * 100 * 0.01)))
            < 1e-4);
}

void TestSimulation::largeCapacitorHum_data()
{
    QTest::addColumn<double>("Ia");
    QTest::addColumn<double>("Uwe");
    QTest::addColumn<double>("C");
    QTest::newRow("5 kOhm, 1000 uF") << 60.0 << 300.0 << 1000.0;
    QTest::newRow("3 kOhm, 470 uF") << 100.0 << 300.0 << 470.0;
    QTest::newRow("10 kOhm, 220 uF") << 40.0 << 400.0 << 220.0;
}

void TestSimulation::largeCapacitorHum()
{
    // Full-wave with a large C1: the ripple is a sawtooth of I/(2·f·C) peak to peak, whose
    // first harmonic is 1/π of that: 1000/(π·R·C) % with R in kOhm and C in uF.
    QFETCH(double, Ia);
    QFETCH(double, Uwe);
    QFETCH(double, C);
    FilterCircuit circuit;
    circuit.Ia = Ia;
    circuit.Uwe = Uwe;
    circuit.C = C;
    circuit.L = 1;
    circuit.rSource = DefaultSourceResistance(Ia, Uwe);
    const RectifierSimulation simulated = SimulateRectifier(Ngspice(), circuit);
    QVERIFY2(simulated.ok, qPrintable(simulated.error));
    const double R = Uwe / Ia;
    const double expected = 1000 / (Pi * R * C);
    QVERIFY2(std::abs(simulated.humC1 / expected - 1) < 0.10,
             qPrintable(QStringLiteral("%1 % against %2 %").arg(simulated.humC1).arg(expected)));
    QVERIFY(std::abs(simulated.Uout - Uwe) < 1e-3 * Uwe);

    // Half-wave: twice the ripple at half the frequency, so about twice the hum.
    circuit.fullWave = false;
    const RectifierSimulation half = SimulateRectifier(Ngspice(), circuit);
    QVERIFY2(half.ok, qPrintable(half.error));
    QVERIFY(std::abs(half.humC1 / (2 * expected) - 1) < 0.15);
}

void TestSimulation::filterCurves()
{
    const Circuit &filtr = *FindCircuit(QStringLiteral("filtr"));
    SimulationOptions options;
    options.enabled = true;
    // The first worked example of the filter calculation.
    const SimulatedRow row =
        filtr.simulate(Ngspice(), {100, 300, 50, 0.1}, options, QLocale::c(), true);
    QVERIFY2(row.failures.isEmpty(), qPrintable(row.failures.join(u' ')));
    QCOMPARE(row.values.size(), size_t(16));
    QCOMPARE(row.traces.size(), size_t(6));
    const Trace c1Full = FindTrace(row.traces, QStringLiteral("vC1_full"));
    const Trace outFull = FindTrace(row.traces, QStringLiteral("vOut_full"));
    const Trace c1Half = FindTrace(row.traces, QStringLiteral("vC1_half"));
    const Trace outHalf = FindTrace(row.traces, QStringLiteral("vOut_half"));
    const Trace switchOnFull = FindTrace(row.traces, QStringLiteral("vOutOn_full"));
    const Trace switchOnHalf = FindTrace(row.traces, QStringLiteral("vOutOn_half"));

    // Five ripple periods: 100 Hz full-wave, 50 Hz half-wave.
    CheckTrace(c1Full, "vC1_full", 0.05);
    CheckTrace(outFull, "vOut_full", 0.05);
    CheckTrace(c1Half, "vC1_half", 0.1);
    CheckTrace(outHalf, "vOut_half", 0.1);
    CheckTrace(switchOnFull, "vOutOn_full", 2);
    CheckTrace(switchOnHalf, "vOutOn_half", 2);
    for (const Trace *steady : {&c1Full, &outFull, &c1Half, &outHalf})
        for (const double y : steady->y)
            QVERIFY(y > 0.8 * 300 && y < 1.2 * 300);
    // The output is smoother than C1, and the curves hold the row's switch-on peak.
    const auto spread = [](const Trace &trace) {
        const auto [low, high] = std::minmax_element(trace.y.begin(), trace.y.end());
        return *high - *low;
    };
    QVERIFY(spread(outFull) < spread(c1Full) / 5);
    QCOMPARE(switchOnFull.y.front(), 0.0);
    QCOMPARE(*std::max_element(switchOnFull.y.begin(), switchOnFull.y.end()), row.values[6]);
    QCOMPARE(*std::max_element(switchOnHalf.y.begin(), switchOnHalf.y.end()), row.values[14]);
    // f0 = 1/(2π·√(L·C)) with Lfull 1.06667 H and 50 uF.
    QVERIFY(std::abs(row.values[7] - 1 / (2 * Pi * std::sqrt(32.0 / 30 * 50e-6))) < 1e-9);
}

void TestSimulation::amplifierAgainstTransferFunction()
{
    Trace curve;
    const AmplifierSimulation simulated = SimulateAmplifier(Ngspice(), ExampleB, &curve);
    QVERIFY2(simulated.ok, qPrintable(simulated.error));
    QVERIFY(std::abs(simulated.gainMid - 20 * std::log10(9e-3 * 7500)) < 1e-9);
    QVERIFY(std::abs(simulated.gainAtF - HandGain(ExampleB, 40)) < 0.1);
    for (size_t i = 0; i < curve.x.size(); ++i)
        QVERIFY2(std::abs(curve.y[i] - HandGain(ExampleB, curve.x[i])) < 0.1,
                 qPrintable(QStringLiteral("at %1 Hz").arg(curve.x[i])));
    // The −3 dB frequency of the hand's function, by bisection on the rising response.
    double low = 4;
    double high = 4000;
    for (int i = 0; i < 100; ++i) {
        const double mid = std::sqrt(low * high);
        (HandGain(ExampleB, mid) < -3 ? low : high) = mid;
    }
    QVERIFY2(std::abs(simulated.f3dB / low - 1) < 2e-3,
             qPrintable(QStringLiteral("%1 Hz against %2 Hz").arg(simulated.f3dB).arg(low)));
    // Each part sized for its corner at f: the stage lies below −3 dB at f.
    QVERIFY(simulated.gainAtF < -3);
    QVERIFY(std::abs(simulated.fcL - 7500 / (2 * Pi * ExampleB.L)) < 1e-9);
}

void TestSimulation::amplifierCurve()
{
    const Circuit &pentak = *FindCircuit(QStringLiteral("pentak"));
    SimulationOptions options;
    options.enabled = true;
    // Example B as the command line gives it: f, Ua, S, Es, Us2, Is2, Ia, Zgl, Rs.
    const SimulatedRow row = pentak.simulate(Ngspice(), {40, 300, 9, 12.5, 200, 5, 40, 4, 0.5},
                                             options, QLocale::c(), true);
    QVERIFY2(row.failures.isEmpty(), qPrintable(row.failures.join(u' ')));
    QCOMPARE(row.traces.size(), size_t(1));
    const Trace &gain = row.traces.front();
    QCOMPARE(gain.symbol, QStringLiteral("gainRel"));
    QCOMPARE(gain.x.size(), gain.y.size());
    QVERIFY(gain.x.size() >= 300);
    QVERIFY(std::abs(gain.x.front() / 4 - 1) < 1e-9);
    QVERIFY(std::abs(gain.x.back() / 4000 - 1) < 1e-6);
    for (size_t i = 1; i < gain.x.size(); ++i) {
        // Evenly spaced in the logarithm, the gain rising towards mid-band.
        QVERIFY(std::abs(gain.x[i] / gain.x[i - 1] - std::pow(10, 0.01)) < 1e-6);
        QVERIFY(gain.y[i] >= gain.y[i - 1] - 1e-9 && gain.y[i] <= 0);
    }
    QVERIFY(gain.y.back() > -0.1);
}

void TestSimulation::poolKeepsEveryDesign()
{
    // Three workers over 160 designs: each is replaced after 50 designs, and the one that
    // takes design 7 dies on it. Every design comes back once, that one as a failure.
    const auto pair = [](double first, double second) {
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << first << second;
        return bytes;
    };
    SimulationPool pool(3, [&pair](const QByteArray &request) {
        QDataStream in(request);
        double input = 0;
        in >> input;
        if (input == 7)
            ::_exit(3);
        return pair(2 * input, double(::getpid()));
    });
    for (qint64 id = 0; id < 160; ++id) {
        QByteArray request;
        QDataStream(&request, QIODevice::WriteOnly) << double(id);
        pool.submit(id, request);
    }
    std::vector<int> seen(160, 0);
    QSet<double> workers;
    while (pool.outstanding() > 0) {
        const auto [id, reply] = pool.take();
        QVERIFY(id >= 0 && id < 160);
        ++seen[size_t(id)];
        if (id == 7) {
            QVERIFY(!reply.failure.isEmpty());
            QVERIFY(reply.bytes.isEmpty());
            continue;
        }
        QVERIFY(reply.failure.isEmpty());
        QDataStream in(reply.bytes);
        double twice = 0;
        double pid = 0;
        in >> twice >> pid;
        QCOMPARE(twice, 2.0 * double(id));
        QVERIFY(pid != double(::getpid()));
        workers.insert(pid);
    }
    QVERIFY(std::all_of(seen.begin(), seen.end(), [](int n) { return n == 1; }));
    // 159 designs at 50 a worker need at least four processes, one more after the death.
    QVERIFY2(workers.size() >= 4, qPrintable(QString::number(workers.size())));
}

void TestSimulation::rowsCrossTheWireWhole()
{
    // What a worker sends back is the row itself, curves, empty values and texts included; a
    // reply cut short, or with bytes after the row, is no row (the run then fails that design
    // alone instead of writing what it half read).
    SimulatedRow row;
    row.values = {1.5, std::numeric_limits<double>::quiet_NaN(), -0.0, 1e300};
    row.warnings << QStringLiteral("przydźwięk 0,1 %");
    row.failures << QStringLiteral("ngspice: błąd\nw dwóch wierszach");
    row.traces = {Trace{QStringLiteral("vC1_full"), {0, 0.001}, {300, 301}},
                  Trace{QStringLiteral("gainRel"), {}, {}}};
    const QByteArray bytes = EncodeRow(row);
    const std::optional<SimulatedRow> back = DecodeRow(bytes);
    QVERIFY(back);
    QCOMPARE(back->values.size(), row.values.size());
    QVERIFY(std::isnan(back->values[1]));
    for (const size_t i : {size_t(0), size_t(2), size_t(3)})
        QCOMPARE(std::bit_cast<quint64>(back->values[i]), std::bit_cast<quint64>(row.values[i]));
    QCOMPARE(back->warnings, row.warnings);
    QCOMPARE(back->failures, row.failures);
    QVERIFY(back->traces == row.traces);
    for (qsizetype cut = 0; cut < bytes.size(); ++cut)
        QVERIFY2(!DecodeRow(bytes.left(cut)), qPrintable(QString::number(cut)));
    QVERIFY(!DecodeRow(bytes + '\0'));

    const std::vector<double> inputs{100, 300, 50, 0.1};
    QCOMPARE(DecodeInputs(EncodeInputs(inputs)), inputs);
}

QTEST_APPLESS_MAIN(TestSimulation)
#include "tst_simulation.moc"
