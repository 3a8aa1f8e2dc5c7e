// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "pentak/computeamplifier.h"
#include "pentak/form1.h"
#include "pentak/pentakcontrols.h"

#include "bothwindows/windowcase.h"
#include "common/calckit/numericfield.h"
#include "common/calckit/resultlabel.h"
#include "testsupport/formdriver.h"
#include "testsupport/noticespy.h"
#include "testsupport/resultfit.h"

#include <QTest>

using namespace pentak;
using calc::testing::NoticeSpy;

namespace {

// Boxes in the order the calculation takes them: f, Ua, S, Es, Us2, Is2, Ia, Zgl, Rs.
const QStringList ExampleA{"30", "250", "11,3", "7,3", "250", "5,5", "48", "8", "0,3"};
// The tests below rely on its numbers: they expect Ro 7500 and Rs2 20, and they take entry 3 to be
// Es.
const QStringList ExampleB = calc::testing::Example(QStringLiteral("pentak"));
// Example A with f lowered from 30 to 10, which lifts Ck above 100 and so ends in a notice instead
// of results.
const QStringList ExampleC{"10", "250", "11,3", "7,3", "250", "5,5", "48", "8", "0,3"};
// The labels that stay empty when the screen grid is at the anode voltage, as in example A.
const QStringList ScreenGridLabels{pentak::out::Rs2.label, pentak::out::PRs2.label,
                                   pentak::out::Cs2.label, pentak::out::UCs2.label};

} // namespace

// Drives the real window through its boxes and buttons. init() and cleanup() run around every test
// function and every data row, so each starts with empty records and a new window, and what
// carries over from one calculation to the next is tested inside a single function. The spy closes
// message boxes by itself; without it a click that opens one would never return.
class TestPentakWindow : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void minusSignUnderTheBox();
    void pictureTakesNoKey();
    void exampleBThenA();
    void exampleBThenC();
    void fittedResults_data();
    void fittedResults();

private:
    void fill(const QStringList &texts)
    {
        calc::testing::FillFields(m_form, Form1::FieldNames, texts);
    }
    QStringList results() const { return calc::testing::ResultTexts(m_form, Form1::ResultNames); }
    QString result(const char *name) const { return m_form->result(name)->text(); }
    void click(const char *button) { calc::testing::ClickButton(m_form, button); }

    // Both objects live from init() to cleanup(), and neither has a parent that would delete it.
    Form1 *m_form = nullptr;
    NoticeSpy *m_spy = nullptr;
};

void TestPentakWindow::init()
{
    m_form = new Form1(QLocale(QLocale::Polish, QLocale::Poland));
    m_form->show();
    // The focus widget exists only while a window of the program is active, and
    // pictureTakesNoKey() sends its keys there.
    QVERIFY(QTest::qWaitForWindowActive(m_form));
    m_spy = new NoticeSpy;
}

void TestPentakWindow::cleanup()
{
    // The spy goes first, so its timer is gone before the window is taken down.
    delete m_spy;
    delete m_form;
}

// The minus sign and the caption above reach into the box of Es; the box stays on top.
void TestPentakWindow::minusSignUnderTheBox()
{
    // childAt gives the topmost child at a point, so a label raised above the box would be
    // returned in its place. Both points lie where the neighbours overlap the box.
    QCOMPARE(m_form->childAt(504, 45), m_form->field(pentak::in::Es.box));
    QCOMPARE(m_form->childAt(510, 40), m_form->field(pentak::in::Es.box));
}

// The picture takes the focus in its turn but no key does anything there.
void TestPentakWindow::pictureTakesNoKey()
{
    m_form->findChild<QWidget *>(pentak::Schematic)->setFocus();
    // The key goes to whichever widget has the focus, as a real key press would, and the widget is
    // asked for again before the second key in case the first one moved the focus.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(m_spy->seen().isEmpty());
}

void TestPentakWindow::exampleBThenA()
{
    // Example B comes first because it fills the four screen grid labels. Example A must then
    // empty them; run alone, it could not show that old values are removed.
    fill(ExampleB);
    click(pentak::button::Compute);
    QVERIFY(m_spy->seen().isEmpty());
    QCOMPARE(result(pentak::out::Ro.label), QStringLiteral("7500"));
    QCOMPARE(result(pentak::out::Rs2.label), QStringLiteral("20"));
    QCOMPARE(result(pentak::out::PRs2.label), QStringLiteral("1"));
    QCOMPARE(result(pentak::out::Cs2.label), QStringLiteral("0,25"));
    QCOMPARE(result(pentak::out::UCs2.label), QStringLiteral("360"));
    QCOMPARE(result(pentak::out::UCk.label), QStringLiteral("16,25"));
    QCOMPARE(result(pentak::out::Pzas.label), QStringLiteral("13,5"));
    QCOMPARE(result(pentak::out::Pwy.label), QStringLiteral("4,8"));

    fill(ExampleA);
    click(pentak::button::Compute);
    QVERIFY(m_spy->seen().isEmpty());
    for (const QString &name : ScreenGridLabels)
        QVERIFY2(m_form->result(name)->text().isEmpty(), qPrintable(name));
    // 250 V / 48 mA. The labels outside the screen grid group must have been rewritten with the
    // values of A.
    QCOMPARE(result(pentak::out::Ro.label), QStringLiteral("5208,33333333333"));
    QCOMPARE(result(pentak::out::UCk.label), QStringLiteral("9,49"));
    QCOMPARE(result(pentak::out::Pzas.label), QStringLiteral("13,375"));
}

void TestPentakWindow::exampleBThenC()
{
    fill(ExampleB);
    click(pentak::button::Compute);
    // Taken before the rejected calculation, to be compared with the labels after it.
    const QStringList shownB = results();
    fill(ExampleC);
    click(pentak::button::Compute);
    // Exactly one box, and the list has to be non-empty before first() is used.
    QCOMPARE(m_spy->seen().size(), 1);
    QCOMPARE(m_spy->seen().first().title,
             QStringLiteral("ASZYBKA POJEMNOŚCI KONDENSATORA KATODOWEGO"));
    QCOMPARE(m_spy->seen().first().text, CathodeCapacitorNotice().text);
    // A calculation that ends in a notice leaves the labels as the last good one wrote them.
    QCOMPARE(results(), shownB);
}

void TestPentakWindow::fittedResults_data()
{
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("starts");
    // Only the beginning of the shown text is fixed, since the number of digits that fit depends
    // on the font.
    QTest::newRow("example A: Ro") << ExampleA << pentak::out::Ro.label << "5208,3";
    QTest::newRow("example A: L") << ExampleA << pentak::out::L.label << "27,6";
    QTest::newRow("example A: Ck") << ExampleA << pentak::out::Ck.label << "48,8";
    QTest::newRow("example B: Rk") << ExampleB << pentak::out::Rk.label << "277,";
    QTest::newRow("example B: Uwe") << ExampleB << pentak::out::Uwe.label << "4,44";
    QStringList negative = ExampleB;
    // Entry 3 is Es. Rk becomes -12.5 V / 45 mA = -277.78 Ohm, so the sign takes up room as well.
    negative[3] = QStringLiteral("-12,5");
    QTest::newRow("negative Rk") << negative << pentak::out::Rk.label << "-277";
}

void TestPentakWindow::fittedResults()
{
    QFETCH(QStringList, inputs);
    QFETCH(QString, label);
    QFETCH(QString, starts);
    fill(inputs);
    click(pentak::button::Compute);
    QVERIFY(m_spy->seen().isEmpty());
    const QStringList problems = calc::testing::FitProblems(m_form);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    const calc::ResultLabel *value = m_form->result(label);
    QVERIFY2(value->shownText().startsWith(starts), qPrintable(value->shownText()));
    QVERIFY(!value->shownText().contains(u'E'));
    // text() keeps the full value while shownText() is what the label paints. Requiring it to be
    // shorter makes sure that the row really exercises the fitting; the line before rules out
    // shortening by an exponent.
    QVERIFY(value->text().size() > value->shownText().size());
}

// Creates the application object that widgets need.
QTEST_MAIN(TestPentakWindow)
#include "tst_pentakwindow.moc"
