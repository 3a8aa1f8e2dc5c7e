// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "common/calccore/calcoutcome.h"
#include "common/calccore/numbertext.h"
#include "common/calccore/quantitynames.h"
#include "pentak/amplifierformulas.h"
#include "pentak/computeamplifier.h"
#include "pentak/pentakcontrols.h"

#include <QLocale>
#include <QTest>

#include <initializer_list>
#include <utility>

using calc::CalcOutcome;
using calc::Notice;
using calc::NoticeKind;

// The rejected rows carry a Notice in a data column, which QTest stores as a QVariant, so the type
// is made known to the metatype system. The macro belongs at global scope, ahead of the first
// addColumn or QFETCH that names the type.
Q_DECLARE_METATYPE(calc::Notice)

namespace {

// Fixed here so that the decimal comma of the inputs and of the expected texts does not depend on
// the machine's own locale.
const QLocale Polish(QLocale::Polish, QLocale::Poland);

// Positions of the quantities in the texts ComputeAmplifier takes (Text1 ... Text12).
enum Box { F, Ua, S, Es, Us2, Is2, Ia, Zgl, Rs };

using Changes = std::initializer_list<std::pair<Box, const char *>>;

// One parameter for each box, in the order of Box and of pentak::Inputs, so a row that leaves a
// box out does not compile.
QStringList Texts(const char *f, const char *ua, const char *s, const char *es, const char *us2,
                  const char *is2, const char *ia, const char *zgl, const char *rs)
{
    return {QString::fromUtf8(f),  QString::fromUtf8(ua),  QString::fromUtf8(s),
            QString::fromUtf8(es), QString::fromUtf8(us2), QString::fromUtf8(is2),
            QString::fromUtf8(ia), QString::fromUtf8(zgl), QString::fromUtf8(rs)};
}

// Example A (screen grid at the anode voltage) with some boxes changed.
QStringList ExampleA(Changes changes = {})
{
    // Us2 equals Ua here, both 250, so there is no voltage left for Rs2 to drop. Rows that need a
    // positive drop lower Us2, as {Us2, "200"} does to get 50 V.
    QStringList t = Texts("30", "250", "11,3", "7,3", "250", "5,5", "48", "8", "0,3");
    // The enumerator serves directly as the index into the list. Were a box named twice, the later
    // change would win.
    for (const auto &[box, text] : changes)
        t[box] = QString::fromUtf8(text);
    return t;
}

namespace out = pentak::out;
// Holds the order of the writes as well as the names: computed() compares write number i with
// entry i. It differs from Results and ClearOrder, and the parameters of Expect follow it, so the
// two must be changed together.
const QStringList WriteOrder = calc::LabelNames(
    std::array{out::Cs2, out::UCs2, out::Rk, out::PRk, out::L, out::n, out::Ck, out::UCk, out::Pzas,
               out::Pwy, out::Uwe, out::Cs, out::Ro, out::Rs2, out::PRs2});

// Expected label texts in WriteOrder: Cs2, UCs2, Rk, PRk, L, n, Ck, UCk, Pzas, Pwy, Uwe,
// Cs, Ro, Rs2, PRs2. A text starting with '~' is a value whose 15th digit sits too close
// to a rounding boundary to be sure of by hand: the label must read back within 3E-14 of it.
QStringList Expect(const char *cs2, const char *ucs2, const char *rk, const char *prk,
                   const char *l, const char *n, const char *ck, const char *uck, const char *pzas,
                   const char *pwy, const char *uwe, const char *cs, const char *ro,
                   const char *rs2, const char *prs2)
{
    QStringList out;
    // The loop lists the parameters in their declared order, which gives every row exactly fifteen
    // texts and lets computed() index them by the position in WriteOrder.
    for (const char *text : {cs2, ucs2, rk, prk, l, n, ck, uck, pzas, pwy, uwe, cs, ro, rs2, prs2})
        out.append(QString::fromUtf8(text));
    return out;
}

// Shared by the notices that have this title and the plain kind. Title and text are compared
// exactly, spelling included.
Notice Warning(const char *text)
{
    return {QString::fromUtf8(text), QStringLiteral("ASZYBKA!"), NoticeKind::Plain};
}

const Notice Screen = Warning("Napięcie siatki drugiej nie może być wyższe od napięcia anodowego!");
const Notice Zero = Warning("Wpisana wartość musi być różna od zera!");
const Notice Impossible = Warning("Dla podanych wartości obliczenie nie jest możliwe.");
// Has a title of its own, so it is not built by Warning. The three sentences follow one another
// without a space after the full stops, and the comparison depends on that.
const Notice Cathode = {
    QStringLiteral("Wartość pojemności kondensatora katodowego wypadła duża.Ten układ wzmacniacza "
                   "z posiadaną lampą nie jest odpowiedni do twoich celów.Użyj układu ze sztywną "
                   "polaryzacją siatki"),
    QStringLiteral("ASZYBKA POJEMNOŚCI KONDENSATORA KATODOWEGO"), NoticeKind::Plain};

// Turns an outcome into one line for a failure message, with the label writes first and the
// notices after them. An outcome with neither gives an empty line.
QByteArray Describe(const CalcOutcome &outcome)
{
    QStringList parts;
    for (const calc::LabelWrite &write : outcome.writes)
        parts.append(write.label + u'=' + write.text);
    // Text and title go in through a single arg call, so a place marker inside the text would not
    // be replaced by the title.
    for (const Notice &notice : outcome.notices)
        parts.append(QStringLiteral("notice \"%1\" / \"%2\" / %3")
                         .arg(notice.text, notice.title)
                         .arg(int(notice.kind)));
    return parts.join(QStringLiteral("; ")).toUtf8();
}

} // namespace

// Checks the calculation without its window. Each slot ending in _data fills the table for the
// slot of the same name, which QTest then runs once per row. The first two pairs tell apart
// outcomes with label texts and outcomes with a notice, the third covers the empty boxes that
// produce neither, and the last goes below the texts to the doubles that decide whether Ck passes
// its limit.
class TestComputeAmplifier : public QObject
{
    Q_OBJECT
private slots:
    void computed_data();
    void computed();
    void rejected_data();
    void rejected();
    void anyEmptyBoxDoesNothing_data();
    void anyEmptyBoxDoesNothing();
    void exactDoublesAtTheLimit_data();
    void exactDoublesAtTheLimit();
};

void TestComputeAmplifier::computed_data()
{
    QTest::addColumn<QStringList>("input");
    QTest::addColumn<QStringList>("expected");

    // Cs2, UCs2, Rk, PRk, L, n, Ck, UCk, Pzas, Pwy, Uwe, Cs, Ro, Rs2, PRs2
    QTest::newRow("A: screen grid at the anode voltage, its four labels empty")
        << ExampleA()
        << Expect("", "", "136,448598130841", "~0,7811", "27,6450813871196", "25,5155181539914",
                  "48,8584474885845", "9,49", "13,375", "4,8", "4,24778761061947",
                  "~88,4360960769748", "5208,33333333333", "", "");
    // The row where the screen grid labels are filled: Rs2 is (300 - 200) V / 5 mA = 20 kOhm. Rk
    // is 12.5 V / 45 mA = 277.78 Ohm.
    QTest::newRow("B: screen grid below the anode voltage")
        << Texts("40", "300", "9", "12,5", "200", "5", "40", "4", "0,5")
        << Expect("0,25", "360", "277,777777777778", "1,125", "29,8566878980892",
                  "43,3012701892219", "18", "16,25", "13,5", "4,8", "4,44444444444444",
                  "~39,7962432346387", "7500", "20", "1");
    // Rk is 10 V / 100 mA = 100 Ohm and Ck comes out at 100 as well. The limit itself is still
    // accepted; only a value above it brings the cathode notice.
    QTest::newRow("D: Ck exactly 100 passes")
        << Texts("20", "250", "10", "10", "250", "10", "90", "8", "1")
        << Expect("", "", "100", "2", "22,1160651096957", "~18,6338998124982", "100", "13", "25",
                  "9", "9", "~39,7962432346387", "2777,77777777778", "", "");
    // The limit on Ck works upwards only, so -48.86 passes and is shown like any other value.
    QTest::newRow("negative Es: negative Rk, PRk, Ck and UCk are shown")
        << ExampleA({{Es, "-7,3"}})
        << Expect("", "", "-136,448598130841", "~-0,7811", "27,6450813871196", "25,5155181539914",
                  "-48,8584474885845", "-9,49", "13,375", "4,8", "4,24778761061947",
                  "~88,4360960769748", "5208,33333333333", "", "");
    // Us2 is lowered to 200 so that Rs2 is 50 V / -5.5 mA, a real negative number and not a zero.
    // The sum Ia + Is2 is 42.5 mA, which gives Rk = 7.3 V / 42.5 mA = 171.76 Ohm.
    QTest::newRow("negative Is2: Rs2, PRs2 and Cs2 below zero, their labels empty")
        << ExampleA({{Us2, "200"}, {Is2, "-5,5"}})
        << Expect("", "", "171,764705882353", "0,6205", "27,6450813871196", "25,5155181539914",
                  "~38,8127853881279", "9,49", "10,625", "4,8", "4,24778761061947",
                  "~88,4360960769748", "5208,33333333333", "", "");
    // 0 / 0 leaves Rs2, PRs2 and Cs2 without a value; their labels are empty like A's.
    QTest::newRow("Is2 zero at the anode voltage: the other eleven shown")
        << ExampleA({{Is2, "0"}})
        << Expect("", "", "152,083333333333", "~0,7008", "27,6450813871196", "25,5155181539914",
                  "~43,8356164383562", "9,49", "12", "4,8", "4,24778761061947", "~88,4360960769748",
                  "5208,33333333333", "", "");
}

void TestComputeAmplifier::computed()
{
    QFETCH(QStringList, input);
    QFETCH(QStringList, expected);

    // The calculation gets the texts and the locale and hands back what to write, so no window is
    // needed to see the result.
    const CalcOutcome outcome = pentak::ComputeAmplifier(input, Polish);

    QVERIFY2(outcome.notices.isEmpty(), Describe(outcome).constData());
    // Checked before the loop, since at(i) must stay inside the list. A failed QCOMPARE leaves the
    // function at once.
    QCOMPARE(outcome.writes.size(), WriteOrder.size());
    for (qsizetype i = 0; i < WriteOrder.size(); ++i) {
        const calc::LabelWrite &write = outcome.writes.at(i);
        QCOMPARE(write.label, WriteOrder.at(i));
        const QString &want = expected.at(i);
        if (!want.startsWith(u'~')) {
            QCOMPARE(write.text, want);
            continue;
        }
        // The label may hold something that is not a number, so `shown` is tested before it is
        // dereferenced. The expected text comes from the table above and has to be readable after
        // its '~'.
        const auto shown = calc::ReadNumber(write.text, Polish);
        const double approx = *calc::ReadNumber(want.mid(1), Polish);
        // The tolerance is relative: for 88.436 it is about 2.7E-12. qAbs around approx keeps it
        // positive for rows such as "~-0,7811".
        QVERIFY2(shown && qAbs(*shown - approx) <= 3e-14 * qAbs(approx),
                 qPrintable(write.label + QStringLiteral(" shows ") + write.text));
    }
}

void TestComputeAmplifier::rejected_data()
{
    QTest::addColumn<QStringList>("input");
    QTest::addColumn<Notice>("notice");

    // Only f differs from example A. A third of the frequency makes Ck three times as large,
    // 48.858 * 3 = 146.575.
    QTest::newRow("C: Ck 146.575 above 100") << ExampleA({{F, "10"}}) << Cathode;
    // 0.001 * 70 = 0.07, Rk = 99.99999999999999, Ck = 100.00000000000001.
    QTest::newRow("Ck above 100 by the rounding of doubles")
        << ExampleA({{Es, "7"}, {Ia, "65"}, {Is2, "5"}, {F, "20"}}) << Cathode;
    // Rk is 0, so Ck is a division by zero with a positive result, infinity. It is above 100, and
    // the limit is tested before the check for finite values, hence this notice and not
    // Impossible.
    QTest::newRow("Es zero: Ck infinite") << ExampleA({{Es, "0"}}) << Cathode;

    // The rows down to the next gap fix the precedence of the screen grid check: it comes before
    // the test for zeros and before the limit on Ck.
    QTest::newRow("Us2 above Ua") << ExampleA({{Us2, "250,5"}}) << Screen;
    QTest::newRow("Us2 above Ua before the zeros") << ExampleA(
        {{Us2, "250,5"}, {F, "0"}, {Zgl, "0"}, {S, "0"}, {Rs, "0"}, {Ia, "0"}, {Is2, "0"}})
                                                   << Screen;
    // Zero is greater than -1, so the comparison goes by signed values and answers before the zero
    // in Us2 is looked at.
    QTest::newRow("Us2 zero above a negative Ua") << ExampleA({{Ua, "-1"}, {Us2, "0"}}) << Screen;
    QTest::newRow("Us2 above Ua before Ck") << ExampleA({{F, "10"}, {Us2, "250,5"}}) << Screen;

    // -48 + 48 leaves no cathode current to divide Es by. The sum therefore needs a test for zero
    // of its own, besides those of the single boxes.
    QTest::newRow("Ia + Is2 zero, neither zero itself") << ExampleA({{Is2, "-48"}}) << Zero;
    QTest::newRow("Ia zero") << ExampleA({{Ia, "0"}}) << Zero;
    QTest::newRow("f zero") << ExampleA({{F, "0"}}) << Zero;
    // Minus zero compares equal to zero, so it is caught by the same test.
    QTest::newRow("f minus zero") << ExampleA({{F, "-0"}}) << Zero;
    QTest::newRow("Zgl zero") << ExampleA({{Zgl, "0"}}) << Zero;
    QTest::newRow("S zero") << ExampleA({{S, "0"}}) << Zero;
    QTest::newRow("Rs zero") << ExampleA({{Rs, "0,000"}}) << Zero;
    // -10 is not above 0, so the screen grid check lets this pass and the zero in Ua is what gets
    // reported.
    QTest::newRow("Ua zero, Us2 below it") << ExampleA({{Ua, "0"}, {Us2, "-10"}}) << Zero;
    QTest::newRow("Ua and Us2 zero") << ExampleA({{Ua, "0"}, {Us2, "0"}}) << Zero;
    QTest::newRow("Us2 zero") << ExampleA({{Us2, "0"}}) << Zero;
    QTest::newRow("several zeros, one notice")
        << ExampleA({{F, "0"}, {Zgl, "0"}, {S, "0"}}) << Zero;
    // With f at 10 alone this would be row C and its cathode notice; the zero in Rs has to be
    // found first.
    QTest::newRow("zero before Ck") << ExampleA({{F, "10"}, {Rs, "0"}}) << Zero;

    // 50 V / 0 mA is infinite, unlike the 0 / 0 of the computed row at the anode voltage, which
    // only leaves labels empty.
    QTest::newRow("Is2 zero below the anode voltage: Rs2 infinite")
        << ExampleA({{Us2, "200"}, {Is2, "0"}}) << Impossible;
    QTest::newRow("negative Zgl: no real n") << ExampleA({{Zgl, "-8"}}) << Impossible;
    QTest::newRow("Ua and Ia of opposite signs: no real n")
        << ExampleA({{Ua, "-250"}, {Us2, "-250"}}) << Impossible;
    // Rk is 0, and 0 * -30 is minus zero, so Ck is minus infinity. That is not above 100, and it
    // is the later check for finite values that rejects it.
    QTest::newRow("Es zero, f negative: Ck minus infinity passes the limit")
        << ExampleA({{Es, "0"}, {F, "-30"}}) << Impossible;
    // 250 V / 1E-307 mA is about 2.5E312 Ohm, while a double ends near 1.8E308. The row also needs
    // the exponent form to be readable in a box.
    QTest::newRow("Ro beyond the range of a double") << ExampleA({{Ia, "1E-307"}}) << Impossible;

    // The first unreadable box in the reading order f, Zgl, S, Ua, Us2, Es, Ia, Is2, Rs.
    QTest::newRow("f unreadable") << ExampleA({{F, "30 Hz"}})
                                  << Warning("Wartość częstotliwości musi być liczbą.");
    QTest::newRow("Zgl read before S")
        << ExampleA({{S, "a"}, {Zgl, "b"}}) << Warning("Wartość impedancji musi być liczbą.");
    QTest::newRow("S read before Ua")
        << ExampleA({{Ua, "a"}, {S, "b"}})
        << Warning("Wartość nachylenia charakterystyki musi być liczbą.");
    // A sign alone is no number. Ua, Es and Us2 share one message, so this row cannot tell which
    // of them was reported.
    QTest::newRow("Es unreadable")
        << ExampleA({{Es, "-"}}) << Warning("Wartość napięcia musi być liczbą.");
    QTest::newRow("Is2 read before Rs")
        << ExampleA({{Is2, "a"}, {Rs, "b"}}) << Warning("Wartość prądu musi być liczbą.");
    // The gate asks for an empty text without trimming it, so two spaces count as filled in and
    // fail later, at the reading.
    QTest::newRow("Rs of spaces passes the gate, cannot be read")
        << ExampleA({{Rs, "  "}}) << Warning("Wartość oporności musi być liczbą.");
    // Reading finishes for every box before any value is judged, so an unreadable Rs wins although
    // it is the last one read.
    QTest::newRow("all nine read before Us2 above Ua")
        << ExampleA({{Us2, "250,5"}, {Rs, "x"}}) << Warning("Wartość oporności musi być liczbą.");
    QTest::newRow("all nine read before the zeros")
        << ExampleA({{F, "0"}, {Ia, "x"}}) << Warning("Wartość prądu musi być liczbą.");
}

void TestComputeAmplifier::rejected()
{
    QFETCH(QStringList, input);
    QFETCH(Notice, notice);

    const CalcOutcome outcome = pentak::ComputeAmplifier(input, Polish);

    // The whole outcome is compared, not just the notice in it.
    QVERIFY2(outcome == CalcOutcome::of(notice), Describe(outcome).constData());
}

void TestComputeAmplifier::anyEmptyBoxDoesNothing_data()
{
    QTest::addColumn<int>("box");
    // The enumerators run from 0 to 8 in the order of pentak::Inputs, which lets each row take the
    // name of its box from there.
    for (int box = F; box <= Rs; ++box)
        QTest::newRow(pentak::Inputs[box].box) << box;
}

void TestComputeAmplifier::anyEmptyBoxDoesNothing()
{
    QFETCH(int, box);
    // Without the gate every other box would end in the not-a-number notice.
    QStringList input(9, QStringLiteral("x"));
    // The other eight boxes keep the unreadable "x", so an outcome without a notice shows that the
    // gate looks at all nine before the first is read.
    input[box] = QString();

    const CalcOutcome outcome = pentak::ComputeAmplifier(input, Polish);

    QVERIFY2(outcome == CalcOutcome{}, Describe(outcome).constData());
}

void TestComputeAmplifier::exactDoublesAtTheLimit_data()
{
    QTest::addColumn<double>("es");
    QTest::addColumn<double>("ia");
    QTest::addColumn<double>("is2");
    QTest::addColumn<double>("f");
    QTest::addColumn<double>("rk");
    QTest::addColumn<double>("ck");

    // 0.001 * 100 is the double nearest 0.1, 10 / 0.1 exactly 100, Rk * f exactly 2000.
    QTest::newRow("D") << 10.0 << 90.0 << 10.0 << 20.0 << 100.0 << 100.0;
    // 100 in decimal arithmetic, one ulp off either way in doubles.
    QTest::newRow("Es 7, Ia 65, Is2 5, f 20")
        << 7.0 << 65.0 << 5.0 << 20.0 << 99.99999999999999 << 100.00000000000001;
}

void TestComputeAmplifier::exactDoublesAtTheLimit()
{
    QFETCH(double, es);
    QFETCH(double, ia);
    QFETCH(double, is2);
    QFETCH(double, f);
    QFETCH(double, rk);
    QFETCH(double, ck);

    pentak::AmplifierInputs in{};
    in.f = f;
    in.Ua = 250;
    in.S = 10;
    in.Es = es;
    in.Us2 = 250;
    in.Is2 = is2;
    in.Ia = ia;
    in.Zgl = 8;
    in.Rs = 1;
    // All fifteen values, with no check between them.
    pentak::AmplifierResults r = pentak::AmplifierFormulasUpToCk(in);
    pentak::AmplifierFormulasAfterCk(in, r);

    // QCOMPARE would allow a fuzzy difference; these must be the very doubles.
    QVERIFY2(r.Rk == rk, qPrintable(QString::number(r.Rk, 'g', 17)));
    QVERIFY2(r.Ck == ck, qPrintable(QString::number(r.Ck, 'g', 17)));
}

// No application object is created, since these tests need neither widgets nor an event loop.
QTEST_APPLESS_MAIN(TestComputeAmplifier)
#include "tst_computeamplifier.moc"
