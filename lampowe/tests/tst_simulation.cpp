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
#include "lampowe/circuits/simulationtraces.h"
#include "lampowe/plot/plotlayout.h"
#include "lampowe/spice/ngspicelibrary.h"
#include "lampowe/spice/simulationpool.h"
#include "lampowe/spice/waveformmeasure.h"

#include <QDataStream>
#include <QIODevice>
#include <QRegularExpression>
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

Q_DECLARE_METATYPE(Trace)

namespace {

constexpr double Pi = std::numbers::pi;

NgspiceLibrary &Ngspice()
{
    NgspiceLibrary *library = NgspiceLibrary::instance();
    if (!library)
        qFatal("libngspice.so.0 cannot be loaded: install libngspice0 (deps/test.txt)");
    return *library;
}

// The stage worked out by hand from its model at `hz`: the grid divider Rs, Cs; at the anode
// Ro ∥ L, the current S·(vg − vk) and the plate resistance ra to the cathode; at the cathode
// Rk ∥ Ck, which carries Sk·(vg − vk) and ra's current. Two node equations, solved by
// Cramer's rule; the input is 1 V.
struct HandStage
{
    std::complex<double> grid;    // v(g)
    std::complex<double> cathode; // v(k)
    std::complex<double> anode;   // v(a)
};

HandStage Hand(const AmplifierCircuit &c, double hz)
{
    const std::complex<double> s(0, 2 * Pi * hz);
    const double S = c.S * 1e-3;
    const double Sk = c.Sk * 1e-3;
    const double ga = std::isfinite(c.ra) ? 1 / (c.ra * 1e3) : 0;
    const double RsCs = c.Rs * 1e6 * c.Cs * 1e-9;
    const std::complex<double> vg = s * RsCs / (1.0 + s * RsCs);
    const std::complex<double> Zk = c.Rk / (1.0 + s * c.Rk * c.Ck * 1e-6);
    const std::complex<double> Za = c.Ro * s * c.L / (c.Ro + s * c.L);
    // a: va/Za + S·(vg − vk) + ga·(va − vk) = 0; k: vk/Zk = Sk·(vg − vk) + ga·(va − vk).
    const std::complex<double> a11 = 1.0 / Za + ga;
    const double a12 = -S - ga;
    const double a21 = -ga;
    const std::complex<double> a22 = 1.0 / Zk + Sk + ga;
    const std::complex<double> b1 = -S * vg;
    const std::complex<double> b2 = Sk * vg;
    const std::complex<double> det = a11 * a22 - a12 * a21;
    return {vg, (a11 * b2 - a21 * b1) / det, (b1 * a22 - a12 * b2) / det};
}

// The mid-band's anode load, Ro ∥ ra.
double AnodeLoad(const AmplifierCircuit &c)
{
    return std::isfinite(c.ra) ? c.Ro * c.ra * 1e3 / (c.Ro + c.ra * 1e3) : c.Ro;
}

// The gain relative to mid-band S·(Ro ∥ ra), in dB.
double HandGain(const AmplifierCircuit &c, double hz)
{
    return 20 * std::log10(std::abs(Hand(c, hz).anode) / (c.S * 1e-3 * AnodeLoad(c)));
}

double Db(std::complex<double> ratio)
{
    return 20 * std::log10(std::abs(ratio));
}

// Example B of the amplifier calculation: f 40 Hz, S 9 mA/V, Rs 0.5 MOhm, Is2 5 mA, Ia 40 mA,
// and its results; the cathode's transconductance 9·45/40 mA/V.
const AmplifierCircuit ExampleB{40,
                                9,
                                0.5,
                                2500 / ((3.141 * 40) * 0.5),
                                277.77777777777777,
                                18,
                                7500,
                                7500 / (6.28 * 40),
                                9 * 45.0 / 40};

// A curve of `length` seconds, to within `slack`.
void CheckTrace(const Trace &trace, const char *symbol, double length, double slack = 0)
{
    QCOMPARE(trace.symbol, QString::fromLatin1(symbol));
    QCOMPARE(trace.x.size(), trace.y.size());
    QVERIFY2(trace.x.size() > 100, symbol);
    QVERIFY2(std::adjacent_find(trace.x.begin(), trace.x.end(), std::greater_equal<>())
                 == trace.x.end(),
             symbol);
    QCOMPARE(trace.x.front(), 0.0);
    QVERIFY2(std::abs(trace.x.back() - length) <= std::max(1e-3 * length, slack), symbol);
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
    void amplifierAgainstTransferFunction_data();
    void amplifierAgainstTransferFunction();
    void amplifierCurve();
    void poolKeepsEveryDesign();
    void rowsCrossTheWireWhole();
    void curvesAtThePlotsResolution_data();
    void curvesAtThePlotsResolution();
    void netlistSaysItsRectifier_data();
    void netlistSaysItsRectifier();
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
    // RMS over whole periods: √(3² + 2²/2); over the straight ramp y = t from 0 to 1, exactly
    // 1/√3 (the square of a straight piece is integrated in closed form).
    QVERIFY(std::abs(RmsOver(t, y, 0, 0.02) - std::sqrt(9 + 2.0)) < 1e-4);
    QVERIFY(std::abs(RmsOver({0, 1}, {0, 1}, 0, 1) - 1 / std::sqrt(3.0)) < 1e-15);
    // A window of the samples starts at its own start, between samples, and keeps every one.
    std::vector<double> x;
    std::vector<double> window;
    SampleWindow({0, 1, 2, 3}, {0, 10, 20, 30}, 0.5, 2, x, window);
    QCOMPARE(x, (std::vector<double>{0, 0.5, 1.5}));
    QCOMPARE(window, (std::vector<double>{5, 10, 20}));
    // The envelope keeps each period's lowest and highest sample, in their order.
    x.clear();
    window.clear();
    AppendEnvelope({0, 0.25, 0.5, 0.75, 1, 1.25, 1.5, 1.75}, {1, 3, 0, 2, 5, 4, 7, 6}, 1, 10, x,
                   window);
    QCOMPARE(x, (std::vector<double>{10.25, 10.5, 11.25, 11.5}));
    QCOMPARE(window, (std::vector<double>{3, 0, 4, 7}));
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
    FilterNetwork circuit;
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
    const QList<ResultColumn> &columns = filtr.simulatedColumns();
    QCOMPARE(row.values.size(), size_t(columns.size()));
    const auto value = [&](const char *symbol) {
        for (qsizetype i = 0; i < columns.size(); ++i)
            if (columns[i].symbol == QLatin1String(symbol))
                return row.values[size_t(i)];
        qFatal("no column %s", symbol);
    };
    QCOMPARE(row.traces.size(), size_t(12));
    const auto trace = [&row](const char *symbol) {
        return FindTrace(row.traces, QString::fromLatin1(symbol));
    };
    const Trace c1Full = trace("vC1_full");
    const Trace outFull = trace("vOut_full");
    const Trace c1Half = trace("vC1_half");
    const Trace outHalf = trace("vOut_half");
    const Trace switchOnFull = trace("vOutOn_full");
    const Trace switchOnHalf = trace("vOutOn_half");

    // Five ripple periods: 100 Hz full-wave, 50 Hz half-wave; the switch-on until it settled,
    // to within a ripple period; the cold start at least as long, as this filter rings on
    // without a load (and no longer than a minute).
    CheckTrace(c1Full, "vC1_full", 0.05);
    CheckTrace(outFull, "vOut_full", 0.05);
    CheckTrace(c1Half, "vC1_half", 0.1);
    CheckTrace(outHalf, "vOut_half", 0.1);
    for (const char *kind : {"full", "half"}) {
        const double length = value(qPrintable(QStringLiteral("tOn_") + QLatin1String(kind)));
        for (const char *curve : {"vOutOn_", "vC1On_", "vOutCold_", "vC1Cold_"}) {
            const QByteArray symbol = QByteArray(curve) + kind;
            const Trace &curveTrace = trace(symbol.constData());
            const bool cold = symbol.contains("Cold");
            const double end = curveTrace.x.empty() ? 0 : curveTrace.x.back();
            QVERIFY2(!cold || (end >= length - 0.02 && end <= SwitchOnLimit), symbol.constData());
            CheckTrace(curveTrace, symbol.constData(), cold ? end : length, 0.02);
            QCOMPARE(curveTrace.y.front(), 0.0);
        }
    }
    for (const Trace *steady : {&c1Full, &outFull, &c1Half, &outHalf})
        for (const double y : steady->y)
            QVERIFY(y > 0.8 * 300 && y < 1.2 * 300);
    // The output is smoother than C1, and the switch-on curve holds the row's peak (this
    // design overshoots: its steady state stays below the peak); the cold start's curves
    // theirs.
    const auto spread = [](const Trace &t) {
        const auto [low, high] = std::minmax_element(t.y.begin(), t.y.end());
        return *high - *low;
    };
    const auto highest = [](const Trace &t) { return *std::max_element(t.y.begin(), t.y.end()); };
    QVERIFY(spread(outFull) < spread(c1Full) / 5);
    QCOMPARE(highest(switchOnFull), value("UoutOn_full"));
    QCOMPARE(highest(switchOnHalf), value("UoutOn_half"));
    QCOMPARE(highest(trace("vC1Cold_full")), value("UC1Cold_full"));
    QCOMPARE(highest(trace("vOutCold_half")), value("UoutCold_half"));
    // The settled switch-on's last ripple period within 0.5 % of the steady mean.
    QVERIFY(std::abs(switchOnFull.y.back() / value("Uout_full") - 1) < 0.01);
    // f0 = 1/(2π·√(L·C)) with Lfull 1.06667 H and 50 uF; the input network's C/2: √2·f0.
    const double f0 = 1 / (2 * Pi * std::sqrt(32.0 / 30 * 50e-6));
    QVERIFY(std::abs(value("f0_full") - f0) < 1e-9);
    QVERIFY(std::abs(value("f0in_full") - std::sqrt(2) * f0) < 1e-9);
    QVERIFY(std::abs(value("f0in_half") - std::sqrt(2) * f0 / 2) < 1e-9);
    // The secondary's RMS voltage is A/√2.
    QCOMPARE(value("Usec_full"), value("A_full") / std::sqrt(2));
}

void TestSimulation::amplifierAgainstTransferFunction_data()
{
    QTest::addColumn<double>("ra");
    QTest::newRow("plate resistance infinite") << std::numeric_limits<double>::infinity();
    QTest::newRow("plate resistance 30 kOhm") << 30.0;
}

void TestSimulation::amplifierAgainstTransferFunction()
{
    QFETCH(double, ra);
    AmplifierCircuit stage = ExampleB;
    stage.ra = ra;
    Trace curve;
    const AmplifierSimulation simulated = SimulateAmplifier(Ngspice(), stage, &curve);
    QVERIFY2(simulated.ok, qPrintable(simulated.error));
    QVERIFY(std::abs(simulated.gainMid - 20 * std::log10(9e-3 * AnodeLoad(stage))) < 1e-9);
    QVERIFY(std::abs(simulated.gainAtF - HandGain(stage, 40)) < 1e-3);
    for (size_t i = 0; i < curve.x.size(); ++i)
        QVERIFY2(std::abs(curve.y[i] - HandGain(stage, curve.x[i])) < 1e-3,
                 qPrintable(QStringLiteral("at %1 Hz").arg(curve.x[i])));
    // The −3 dB frequency of the hand's function, by bisection on the rising response.
    double low = 4;
    double high = 4000;
    for (int i = 0; i < 100; ++i) {
        const double mid = std::sqrt(low * high);
        (HandGain(stage, mid) < -3 ? low : high) = mid;
    }
    QVERIFY2(std::abs(simulated.f3dB / low - 1) < 2e-3,
             qPrintable(QStringLiteral("%1 Hz against %2 Hz").arg(simulated.f3dB).arg(low)));

    // Where the loss at f comes from: the grid's divider, the cathode's share of the drive
    // and the anode's response to that drive, which multiply to the gain.
    const HandStage at = Hand(stage, 40);
    const std::complex<double> drive = at.grid - at.cathode;
    QVERIFY(std::abs(simulated.lossCs - Db(at.grid)) < 1e-6);
    QVERIFY(std::abs(simulated.lossCk - Db(drive / at.grid)) < 1e-6);
    QVERIFY(std::abs(simulated.lossL - Db(at.anode / (9e-3 * AnodeLoad(stage) * drive))) < 1e-6);
    QVERIFY(std::abs(simulated.lossCs + simulated.lossL + simulated.lossCk - simulated.gainAtF)
            < 1e-6);
    if (!std::isfinite(ra)) {
        // Each element's own factor: Ro ∥ L against Ro, 1/(1 + Sk·Zk) with Sk = S·(Ia + Is2)/Ia.
        const std::complex<double> s(0, 2 * Pi * 40);
        const std::complex<double> Za = stage.Ro * s * stage.L / (stage.Ro + s * stage.L);
        const std::complex<double> Zk = stage.Rk / (1.0 + s * stage.Rk * stage.Ck * 1e-6);
        QVERIFY(std::abs(simulated.lossL - Db(Za / stage.Ro)) < 1e-6);
        QVERIFY(std::abs(simulated.lossCk + Db(1.0 + 9e-3 * 45 / 40 * Zk)) < 1e-6);
        // With the computed L, the transformer alone is already about −3 dB at f.
        QVERIFY(std::abs(simulated.lossL + 3) < 0.1);
    }
    QVERIFY(simulated.gainAtF < -3);
    QVERIFY(std::abs(simulated.fcL - AnodeLoad(stage) / (2 * Pi * ExampleB.L)) < 1e-9);
    QVERIFY(std::abs(simulated.fcCk
                     - (1 + 9e-3 * 45 / 40 * stage.Rk) / (2 * Pi * stage.Rk * stage.Ck * 1e-6))
            < 1e-9);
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
    // Below −3 dB at f: a warning that names the element that loses most.
    const QList<ResultColumn> &columns = pentak.simulatedColumns();
    QString most;
    double lowest = 0;
    for (qsizetype i = 0; i < columns.size(); ++i)
        if (columns[i].symbol.startsWith(u"loss") && row.values[size_t(i)] < lowest) {
            most = columns[i].symbol;
            lowest = row.values[size_t(i)];
        }
    QCOMPARE(row.warnings.size(), 1);
    QVERIFY2(row.warnings[0].contains(u'(' + most + QStringLiteral(" = ")),
             qPrintable(row.warnings[0]));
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
    row.notes << QStringLiteral("Symulowano źródło o rezystancji 12,5 Ω.");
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
    QCOMPARE(back->notes, row.notes);
    QVERIFY(back->traces == row.traces);
    for (qsizetype cut = 0; cut < bytes.size(); ++cut)
        QVERIFY2(!DecodeRow(bytes.left(cut)), qPrintable(QString::number(cut)));
    QVERIFY(!DecodeRow(bytes + '\0'));

    const std::vector<double> inputs{100, 300, 50, 0.1};
    const QStringList cells{QStringLiteral("100"), QString(), QStringLiteral("58@225")};
    QStringList decoded;
    QCOMPARE(DecodeRequest(EncodeRequest(inputs, cells), decoded), inputs);
    QCOMPARE(decoded, cells);
}

void TestSimulation::curvesAtThePlotsResolution_data()
{
    QTest::addColumn<Trace>("trace");
    QTest::addColumn<bool>("whole");
    // Kept small while it was sampled, in a hundred runs, as a switch-on is.
    QTest::addColumn<bool>("runs");
    // Five periods of a ripple, 100,000 samples, with a spike one sample wide and a dip of
    // two, as a diode's pulse or a switch-on's first peak.
    Trace ripple{QStringLiteral("vC1_full"), {}, {}};
    for (int i = 0; i < 100000; ++i) {
        ripple.x.push_back(i * 1e-6);
        ripple.y.push_back(300 + std::sin(2 * Pi * 5 * i / 100000.0));
    }
    ripple.y[54321] = 350;
    ripple.y[77777] = ripple.y[77778] = 250;
    QTest::newRow("a spike and a dip") << ripple << false << false;
    QTest::newRow("sampled in runs") << ripple << false << true;
    // Uneven steps, as ngspice takes them: dense at the pulses, far apart between them.
    Trace uneven = ripple;
    for (size_t i = 0; i < uneven.x.size(); ++i)
        uneven.x[i] = std::pow(double(i) / 1e5, 3);
    QTest::newRow("uneven steps") << uneven << false << false;
    Trace few{QStringLiteral("gainRel"), {}, {}};
    for (int i = 0; i < 2 * PanelWidth + 2; ++i) {
        few.x.push_back(4 * std::pow(10, i / 100.0));
        few.y.push_back(-std::abs(std::sin(i)));
    }
    QTest::newRow("no more samples than the plot's") << few << true << false;
    Trace falling = ripple;
    falling.x[500] = falling.x[499] / 2;
    QTest::newRow("x that falls") << falling << true << false;
    Trace gap = ripple;
    gap.y[500] = std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("a value not finite") << gap << true << false;
}

void TestSimulation::curvesAtThePlotsResolution()
{
    QFETCH(Trace, trace);
    QFETCH(bool, whole);
    QFETCH(bool, runs);
    Trace sampled{trace.symbol, {}, {}};
    for (size_t i = 0; runs && i < trace.x.size(); i += 1000) {
        const auto end = std::ptrdiff_t(std::min(i + 1000, trace.x.size()));
        sampled.x.insert(sampled.x.end(), trace.x.begin() + std::ptrdiff_t(i),
                         trace.x.begin() + end);
        sampled.y.insert(sampled.y.end(), trace.y.begin() + std::ptrdiff_t(i),
                         trace.y.begin() + end);
        KeepTraceSmall(sampled, PanelWidth);
        QVERIFY(sampled.x.size() <= 16 * size_t(PanelWidth) + 1000);
    }
    const Trace reduced = ReducedTrace(runs ? sampled : trace, PanelWidth);
    if (whole) {
        // NaN included: the same bits.
        QVERIFY(reduced.x == trace.x && reduced.y.size() == trace.y.size());
        QVERIFY(
            std::equal(reduced.y.begin(), reduced.y.end(), trace.y.begin(), [](double a, double b) {
                return std::bit_cast<quint64>(a) == std::bit_cast<quint64>(b);
            }));
        return;
    }
    QCOMPARE(reduced.symbol, trace.symbol);
    QVERIFY(reduced.x.size() == reduced.y.size());
    QVERIFY(reduced.x.size() <= 2 * size_t(PanelWidth) + 2);
    QVERIFY(std::is_sorted(reduced.x.begin(), reduced.x.end()));
    QCOMPARE(reduced.x.front(), trace.x.front());
    QCOMPARE(reduced.x.back(), trace.x.back());
    // Every pixel column of a plot as wide as the panel shows the lowest and the highest
    // sample that falls in it, and no sample that is not one of the curve's.
    constexpr double Infinity = std::numeric_limits<double>::infinity();
    const double from = trace.x.front();
    const double width = (trace.x.back() - from) / PanelWidth;
    const auto column = [&](double x) {
        return std::min(PanelWidth - 1, int(std::floor((x - from) / width)));
    };
    std::vector<double> low(PanelWidth, Infinity);
    std::vector<double> high(PanelWidth, -Infinity);
    for (size_t i = 0; i < trace.x.size(); ++i) {
        const auto c = size_t(column(trace.x[i]));
        low[c] = std::min(low[c], trace.y[i]);
        high[c] = std::max(high[c], trace.y[i]);
    }
    std::vector<double> lowKept(PanelWidth, Infinity);
    std::vector<double> highKept(PanelWidth, -Infinity);
    for (size_t i = 0; i < reduced.x.size(); ++i) {
        const auto at = std::lower_bound(trace.x.begin(), trace.x.end(), reduced.x[i]);
        QVERIFY(at != trace.x.end() && *at == reduced.x[i]);
        QCOMPARE(reduced.y[i], trace.y[size_t(at - trace.x.begin())]);
        const auto c = size_t(column(reduced.x[i]));
        lowKept[c] = std::min(lowKept[c], reduced.y[i]);
        highKept[c] = std::max(highKept[c], reduced.y[i]);
    }
    // Cut while it was sampled, a column's extreme may have gone for its neighbour's, a
    // quarter of a column away at most; the curve's own stay.
    if (!runs) {
        QVERIFY(lowKept == low);
        QVERIFY(highKept == high);
    }
    QCOMPARE(*std::max_element(reduced.y.begin(), reduced.y.end()), 350.0);
    QCOMPARE(*std::min_element(reduced.y.begin(), reduced.y.end()), 250.0);
}

QTEST_APPLESS_MAIN(TestSimulation)
void TestSimulation::netlistSaysItsRectifier_data()
{
    QTest::addColumn<bool>("fullWave");
    QTest::addColumn<bool>("centreTap");
    QTest::addColumn<bool>("valve");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("rectifier"); // the lines of its sources, paths and diodes
    // P stands for the perveance, checked on its own.
    const QString anode = QStringLiteral("I = P*pow(max(V(%1,p),0),1.5)");
    QTest::newRow("silicon bridge")
        << true << false << false << "* lampowe filtr: full-wave bridge, silicon diodes"
        << QStringList{"vs a b sin(0 400 50)", "rs b bb 20", "d1 a p dsi",
                       "d2 bb p dsi",          "d3 0 a dsi", "d4 0 bb dsi"};
    QTest::newRow("silicon, centre tap")
        << true << true << false
        << "* lampowe filtr: full-wave, centre-tapped winding, silicon diodes"
        << QStringList{"vs a 0 sin(0 400 50)", "vs2 0 b sin(0 400 50)", "rs a aa 20",
                       "rs2 b bb 20",          "d1 aa p dsi",           "d2 bb p dsi"};
    QTest::newRow("valve, two anodes")
        << true << true << true
        << "* lampowe filtr: full-wave, centre-tapped winding, valve rectifier, anodes I = P*V^1.5"
        << QStringList{
               "vs a 0 sin(0 400 50)", "vs2 0 b sin(0 400 50)",      "rs a aa 20",
               "rs2 b bb 20",          "b1 aa p " + anode.arg("aa"), "b2 bb p " + anode.arg("bb")};
    QTest::newRow("valve, one anode")
        << false << false << true
        << "* lampowe filtr: half-wave, valve rectifier, anodes I = P*V^1.5"
        << QStringList{"vs a 0 sin(0 400 50)", "rs a bb 20", "b1 bb p " + anode.arg("bb")};
}

void TestSimulation::netlistSaysItsRectifier()
{
    QFETCH(bool, fullWave);
    QFETCH(bool, centreTap);
    QFETCH(bool, valve);
    QFETCH(QString, title);
    QFETCH(QStringList, rectifier);
    FilterNetwork circuit;
    circuit.Ia = 100;
    circuit.Uwe = 300;
    circuit.C = 50;
    circuit.L = 1;
    circuit.fullWave = fullWave;
    circuit.centreTap = centreTap;
    circuit.valve = valve;
    circuit.perveance = 0.225 / std::pow(58, 1.5);
    circuit.rSource = 20;
    const std::vector<std::string> lines = FilterNetlist(circuit, 400, 0, 0, 0);
    QCOMPARE(QString::fromStdString(lines.at(0)), title);
    QStringList got;
    const QRegularExpression perveance(QStringLiteral("I = ([0-9.e+-]+)\\*"));
    for (size_t i = 1; i <= size_t(rectifier.size()); ++i) {
        QString line = QString::fromStdString(lines.at(i));
        if (const QRegularExpressionMatch match = perveance.match(line); match.hasMatch()) {
            // 58 V at 225 mA by hand: 0.225 / (58·√58) = 0.225 / 441.7148 = 5.093784e-4 A/V^1.5.
            QVERIFY(std::abs(match.captured(1).toDouble() / 5.093784e-4 - 1) < 1e-6);
            line.replace(match.capturedStart(1), match.capturedLength(1), QStringLiteral("P"));
        }
        got << line;
    }
    QCOMPARE(got, rectifier);
    // The silicon diodes' model only where there are silicon diodes.
    QCOMPARE(std::ranges::count(lines, std::string(".model dsi D(IS=7.03n RS=0.0342 N=1.81)")),
             valve ? 0 : 1);
}

#include "tst_simulation.moc"
