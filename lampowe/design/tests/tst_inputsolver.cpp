// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "lampowe/design/calculation.h"
#include "lampowe/design/inputsolver.h"

#include "lampowe/design/localenumbers.h"

#include "common/calccore/numbertext.h"

#include <QRandomGenerator>
#include <QTest>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <vector>

using lampowe::SolvedInput;

Q_DECLARE_METATYPE(SolvedInput::Kind)

namespace {

const QLocale Polish(QLocale::Polish, QLocale::Poland);

qsizetype InputIndex(const lampowe::Calculation &calculator, const QString &symbol)
{
    for (qsizetype i = 0; i < calculator.inputs.size(); ++i)
        if (calculator.inputs[i].symbol == symbol)
            return i;
    qFatal("no input %s", qPrintable(symbol));
}

qsizetype ResultIndex(const lampowe::Calculation &calculator, const QString &symbol)
{
    for (qsizetype i = 0; i < calculator.results.size(); ++i)
        if (calculator.results[i].symbol == symbol)
            return i;
    qFatal("no result %s", qPrintable(symbol));
}

QString ResultText(const lampowe::Calculation &calculator, const QStringList &texts,
                   const QString &symbol)
{
    const QString &label = calculator.results[ResultIndex(calculator, symbol)].label;
    for (const calc::LabelWrite &write : calculator.compute(texts, Polish).writes)
        if (write.label == label)
            return write.text;
    return QStringLiteral("(none)");
}

// A calculation whose result falls and rises again: y = (x - 3)^2 + 1, for x above zero.
calc::CalcOutcome Parabola(const QStringList &texts, const QLocale &locale)
{
    const auto x = calc::ReadNumber(texts.value(0), locale);
    if (!x || !(*x > 0) || *x > 1e6)
        return calc::CalcOutcome::of({QStringLiteral("nie"), QStringLiteral("X"), {}});
    const double d = *x - 3;
    return {{{QStringLiteral("Label1"), calc::FormatResult(d * d + 1, locale)}}, {}};
}

const lampowe::Calculation &ParabolaCalculation()
{
    static const lampowe::Calculation parabola{
        QStringLiteral("parabola"),
        {{QStringLiteral("x"), QStringLiteral("nie liczba"), QStringLiteral("x"), QString()}},
        {{QStringLiteral("y"), QStringLiteral("Label1"), QStringLiteral("y"), QString()}},
        {0},
        &Parabola};
    return parabola;
}

const lampowe::Calculation &Named(const QString &program)
{
    return program == u"filtr" ? lampowe::FiltrCalculation() : lampowe::PentakCalculation();
}

// A positive value spread evenly over the binary exponents from 2^low to 2^high.
double Spread(QRandomGenerator &random, double low, double high)
{
    return std::exp2(low + (high - low) * random.generateDouble());
}

// A design that the calculation computes, of inputs each within a few decades of the usual.
QStringList UsualDesign(const lampowe::Calculation &calculator, QRandomGenerator &random)
{
    for (;;) {
        QStringList texts;
        for (qsizetype i = 0; i < calculator.inputs.size(); ++i)
            texts << calc::FormatResult(Spread(random, -4, 12), Polish);
        if (!calculator.compute(texts, Polish).writes.isEmpty())
            return texts;
    }
}

// The outcome's value of each result as its label reads, NaN for a label empty or not
// written.
std::vector<double> LabelValues(const lampowe::Calculation &calculator,
                                const calc::CalcOutcome &outcome)
{
    std::vector<double> values(size_t(calculator.results.size()), std::nan(""));
    for (qsizetype r = 0; r < calculator.results.size(); ++r)
        for (const calc::LabelWrite &write : outcome.writes)
            if (write.label == calculator.results[r].label && !write.text.isEmpty())
                values[size_t(r)] = *calc::ReadNumber(write.text, Polish);
    return values;
}

// The calculation as the solver sees one that states nothing: every point through the texts,
// the whole scan.
lampowe::Calculation ThroughTheTexts(const lampowe::Calculation &calculator)
{
    lampowe::Calculation plain = calculator;
    plain.computeValues = nullptr;
    plain.monotone = false;
    return plain;
}

} // namespace

class TestInputSolver : public QObject
{
    Q_OBJECT

private slots:
    void solves_data();
    void solves();
    void aResultReachedTwice();
    void valuesAreTheLabels_data();
    void valuesAreTheLabels();
    void monotoneAsDeclared_data();
    void monotoneAsDeclared();
    void sameAnswersAsThroughTheTexts_data();
    void sameAnswersAsThroughTheTexts();
};

void TestInputSolver::solves_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("texts"); // the sought input's text is never read
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("result");
    QTest::addColumn<double>("target");
    QTest::addColumn<SolvedInput::Kind>("kind");
    QTest::addColumn<double>("expected"); // the input found; NaN where there is none
    using K = SolvedInput::Kind;
    const double none = std::nan("");

    // Lfull = 2,5 k / C, k = 320 Ia / (Uwe C p): 3200 / C^2 = 10.
    QTest::newRow("filtr C for a 10 H choke")
        << "filtr" << QStringList{"60", "300", "", "0,05"} << "C"
        << "Lfull" << 10.0 << K::Exact << std::sqrt(320.0);
    // k = 10 * 47 / 2,5 = 188; p = 320 * 120 / (350 * 47) / 188.
    QTest::newRow("filtr p of 47 uF and 10 H")
        << "filtr" << QStringList{"120", "350", "47", ""} << "p"
        << "Lfull" << 10.0 << K::Exact << 320.0 * 120 / (350 * 47) / 188;
    QTest::newRow("filtr Ia for k = 80") << "filtr" << QStringList{"", "300", "16", "0,05"} << "Ia"
                                         << "k" << 80.0 << K::Exact << 60.0;
    // Ck = 200000 / (Rk f), Rk = 12,5 / 0,045: Ck = 100 at f = 7,2, the last f before the
    // calculation refuses Ck above 100.
    QTest::newRow("pentak f where Ck reaches 100 uF")
        << "pentak" << QStringList{"", "300", "9", "12,5", "200", "5", "40", "4", "0,5"} << "f"
        << "Ck" << 100.0 << K::Exact << 7.2;
    // n = sqrt(Ro / Zgl), Ro = 300 / 0,04 = 7500.
    QTest::newRow("pentak Zgl for n = 30")
        << "pentak" << QStringList{"40", "300", "9", "12,5", "200", "5", "40", "", "0,5"} << "Zgl"
        << "n" << 30.0 << K::Exact << 7500.0 / 900;
    // Cs = 2500 / (3,141 f Rs).
    QTest::newRow("pentak Rs for Cs = 100 nF")
        << "pentak" << QStringList{"40", "300", "9", "12,5", "200", "5", "40", "4", ""} << "Rs"
        << "Cs" << 100.0 << K::Exact << 2500 / (3.141 * 40 * 100);
    // Rs2 = (Ua - 300) / 5 takes only multiples of the spacing of doubles at 300, 2^-44, over
    // 5: 108 of them give 1,2278E-12, 109 give 1,2392E-12, and the target lies between.
    QTest::newRow("pentak Ua nearest to an Rs2 out of the doubles' reach")
        << "pentak" << QStringList{"40", "", "9", "12,5", "300", "5", "40", "4", "0,5"} << "Ua"
        << "Rs2" << 1.23456789012345e-12 << K::Nearest << 300 + 109 * std::ldexp(1.0, -44);

    // Umin = 1,1 Uwe whatever C is: 330 for every C, 500 for none.
    QTest::newRow("filtr C for the Umin of every C")
        << "filtr" << QStringList{"60", "300", "", "0,05"} << "C"
        << "Umin" << 330.0 << K::Several << none;
    QTest::newRow("filtr C for an Umin of no C")
        << "filtr" << QStringList{"60", "300", "", "0,05"} << "C"
        << "Umin" << 500.0 << K::OutOfReach << none;
    QTest::newRow("filtr C for a negative choke")
        << "filtr" << QStringList{"60", "300", "", "0,05"} << "C"
        << "Lfull" << -1.0 << K::OutOfReach << none;
    // The largest double, whose 15 digits (1,79769313486232E+308) no double holds.
    QTest::newRow("filtr C for a choke of the largest double")
        << "filtr" << QStringList{"60", "300", "", "0,05"} << "C"
        << "Lfull" << std::numeric_limits<double>::max() << K::OutOfReach << none;
    // Above 100 uF the calculation refuses the design.
    QTest::newRow("pentak f for a Ck above the limit")
        << "pentak" << QStringList{"", "300", "9", "12,5", "200", "5", "40", "4", "0,5"} << "f"
        << "Ck" << 150.0 << K::OutOfReach << none;
    QTest::newRow("pentak f for the Ro of every f")
        << "pentak" << QStringList{"", "300", "9", "12,5", "200", "5", "40", "4", "0,5"} << "f"
        << "Ro" << 7500.0 << K::Several << none;
}

void TestInputSolver::solves()
{
    QFETCH(QString, program);
    QFETCH(QStringList, texts);
    QFETCH(QString, input);
    QFETCH(QString, result);
    QFETCH(double, target);
    QFETCH(SolvedInput::Kind, kind);
    QFETCH(double, expected);

    const lampowe::Calculation &calculator =
        program == u"filtr" ? lampowe::FiltrCalculation() : lampowe::PentakCalculation();
    const qsizetype in = InputIndex(calculator, input);
    const lampowe::InputSolver solver(calculator, Polish, in, ResultIndex(calculator, result),
                                      target);
    const SolvedInput solved = solver.solve(texts);
    QCOMPARE(solved.kind, kind);
    if (kind == SolvedInput::Kind::OutOfReach || kind == SolvedInput::Kind::Several) {
        QVERIFY(std::isnan(solved.value));
        // One line that names what was sought and the range searched.
        QVERIFY2(solved.message.contains(result + QStringLiteral(" = "))
                     && solved.message.contains(QStringLiteral(" od "))
                     && !solved.message.contains(u'\n'),
                 qPrintable(solved.message));
        return;
    }
    texts[in] = solved.text;
    QCOMPARE(calc::ReadNumber(solved.text, Polish), solved.value);
    if (kind == SolvedInput::Kind::Exact) {
        QVERIFY(solved.message.isEmpty());
        // The windows' 15 digits of the target, computed back.
        QCOMPARE(ResultText(calculator, texts, result), calc::FormatResult(target, Polish));
        QVERIFY2(std::abs(solved.value - expected) <= 1e-14 * expected, qPrintable(solved.text));
    } else {
        QCOMPARE(solved.value, expected);
        QVERIFY2(solved.message.contains(QStringLiteral("najbliżej")), qPrintable(solved.message));
    }
}

void TestInputSolver::aResultReachedTwice()
{
    // y = 5 at x = 1 and at x = 5; y = 17 at x = 7 alone, x = -1 being no input; y = 0 nowhere.
    const lampowe::Calculation &parabola = ParabolaCalculation();
    const auto solve = [&](double target) {
        return lampowe::InputSolver(parabola, Polish, 0, 0, target).solve({QString()});
    };
    const SolvedInput twice = solve(5);
    QCOMPARE(twice.kind, SolvedInput::Kind::Several);
    QVERIFY2(twice.message.startsWith(QStringLiteral("y = 5 wychodzi dla więcej niż jednej "
                                                     "wartości x, np. 1 i 5 (szukano od ")),
             qPrintable(twice.message));
    const SolvedInput once = solve(17);
    QCOMPARE(once.kind, SolvedInput::Kind::Exact);
    QCOMPARE(once.text, QStringLiteral("7"));
    QCOMPARE(solve(0).kind, SolvedInput::Kind::OutOfReach);
}

void TestInputSolver::valuesAreTheLabels_data()
{
    QTest::addColumn<QString>("program");
    QTest::newRow("filtr") << "filtr";
    QTest::newRow("pentak") << "pentak";
}

void TestInputSolver::valuesAreTheLabels()
{
    // On designs of every size and sign, zero and the extremes of the doubles among them: the
    // numbers the solver computes on are those the window's labels show.
    QFETCH(QString, program);
    const lampowe::Calculation &calculator = Named(program);
    QVERIFY(calculator.computeValues);
    QRandomGenerator random(29);
    const std::vector<double> odd{0.0, 5e-324, 2.2250738585072014e-308, 1.7976931348623157e308};
    for (int design = 0; design < 20000; ++design) {
        std::vector<double> inputs;
        QStringList texts;
        for (qsizetype i = 0; i < calculator.inputs.size(); ++i) {
            const quint32 kind = random.bounded(16);
            double value = kind == 0 ? odd[random.bounded(quint32(odd.size()))]
                                     : Spread(random, kind < 4 ? -1074 : -6, kind < 4 ? 1023 : 14);
            if (random.bounded(8) == 0)
                value = -value;
            inputs.push_back(value);
            texts << lampowe::LocaleNumbers(Polish).roundTripText(value);
        }
        std::vector<double> values(size_t(calculator.results.size()));
        const bool given = calculator.computeValues(inputs, values);
        const calc::CalcOutcome outcome = calculator.compute(texts, Polish);
        QCOMPARE(given, !outcome.writes.isEmpty());
        if (!given)
            continue;
        const std::vector<double> labels = LabelValues(calculator, outcome);
        for (qsizetype r = 0; r < calculator.results.size(); ++r) {
            const double value = values[size_t(calculator.valuePlaces[r])];
            QCOMPARE(std::isnan(value), std::isnan(labels[size_t(r)]));
            if (!std::isnan(value))
                QCOMPARE(calc::FormatResult(value, Polish),
                         calc::FormatResult(labels[size_t(r)], Polish));
        }
    }
}

void TestInputSolver::monotoneAsDeclared_data()
{
    valuesAreTheLabels_data();
}

void TestInputSolver::monotoneAsDeclared()
{
    // Along each input of random designs, at inputs over the whole range of positive doubles:
    // each result as its label shows it goes one way, and is given over one interval.
    QFETCH(QString, program);
    const lampowe::Calculation &calculator = Named(program);
    QVERIFY(calculator.monotone);
    QRandomGenerator random(32);
    for (int design = 0; design < 40; ++design) {
        const QStringList usual = UsualDesign(calculator, random);
        for (qsizetype input = 0; input < calculator.inputs.size(); ++input) {
            std::vector<double> along;
            along.reserve(600);
            for (int i = 0; i < 600; ++i)
                along.push_back(i % 2 == 0 ? Spread(random, -1074, 1024) : Spread(random, -20, 40));
            std::sort(along.begin(), along.end());
            std::vector<std::vector<double>> shown; // at each input, each result
            for (const double x : along) {
                QStringList texts = usual;
                texts[input] = lampowe::LocaleNumbers(Polish).roundTripText(x);
                shown.push_back(LabelValues(calculator, calculator.compute(texts, Polish)));
            }
            for (qsizetype r = 0; r < calculator.results.size(); ++r) {
                const auto what = [&] {
                    return qPrintable(QStringLiteral("%1 in %2 at %3")
                                          .arg(calculator.results[r].symbol,
                                               calculator.inputs[input].symbol, usual.join(u' ')));
                };
                std::vector<double> given; // the results where given, in the inputs' order
                size_t first = along.size();
                size_t last = 0;
                for (size_t i = 0; i < along.size(); ++i) {
                    if (std::isnan(shown[i][size_t(r)]))
                        continue;
                    given.push_back(shown[i][size_t(r)]);
                    first = std::min(first, i);
                    last = i;
                }
                QVERIFY2(given.empty() || last - first + 1 == given.size(), what());
                QVERIFY2(std::is_sorted(given.begin(), given.end())
                             || std::is_sorted(given.rbegin(), given.rend()),
                         what());
            }
        }
    }
}

void TestInputSolver::sameAnswersAsThroughTheTexts_data()
{
    valuesAreTheLabels_data();
}

void TestInputSolver::sameAnswersAsThroughTheTexts()
{
    // Every pair on random designs, for the design's own result (found, or found for every
    // input), one a little off it, and one out of reach: the same kind, value, text and
    // message as the whole scan through the texts gives.
    QFETCH(QString, program);
    const lampowe::Calculation &calculator = Named(program);
    const lampowe::Calculation plain = ThroughTheTexts(calculator);
    QRandomGenerator random(50);
    for (int design = 0; design < 3; ++design) {
        const QStringList texts = UsualDesign(calculator, random);
        const std::vector<double> own = LabelValues(calculator, calculator.compute(texts, Polish));
        for (qsizetype input = 0; input < calculator.inputs.size(); ++input)
            for (qsizetype r = 0; r < calculator.results.size(); ++r) {
                const double base = std::isnan(own[size_t(r)]) ? 1.0 : own[size_t(r)];
                for (const double target : {base, base * (1 + 3e-14), -base * 1e300}) {
                    const SolvedInput fast =
                        lampowe::InputSolver(calculator, Polish, input, r, target).solve(texts);
                    const SolvedInput reference =
                        lampowe::InputSolver(plain, Polish, input, r, target).solve(texts);
                    const QByteArray what =
                        QStringLiteral("%1 in %2 = %3 at %4")
                            .arg(calculator.inputs[input].symbol, calculator.results[r].symbol)
                            .arg(target)
                            .arg(texts.join(u' '))
                            .toUtf8();
                    QVERIFY2(fast.kind == reference.kind, what.constData());
                    QVERIFY2(fast.text == reference.text, what.constData());
                    QVERIFY2(
                        fast.message == reference.message,
                        (what + ": " + fast.message.toUtf8() + " / " + reference.message.toUtf8())
                            .constData());
                    // The same double to the bit, NaN where there is none.
                    QVERIFY2(std::bit_cast<quint64>(fast.value)
                                 == std::bit_cast<quint64>(reference.value),
                             what.constData());
                }
            }
    }
}

QTEST_GUILESS_MAIN(TestInputSolver)
#include "tst_inputsolver.moc"
