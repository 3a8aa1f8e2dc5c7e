// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "filtr/computefilter.h"
#include "filtr/filtrcontrols.h"
#include "filtr/form1.h"

#include "common/calckit/numericfield.h"
#include "common/calckit/resultlabel.h"
#include "testsupport/formdriver.h"
#include "testsupport/noticespy.h"
#include "testsupport/resultfit.h"

#include <QTest>

using namespace filtr;
using calc::testing::NoticeSpy;

// Drives the real filter window: fills its boxes, clicks its buttons and reads back its labels,
// while a NoticeSpy records and answers the notices. Qt Test calls init and cleanup around each
// test function and each data row, so every run starts with a new form and a new spy. The tests
// cover the order of results and warning, what a refused calculation leaves on the labels, and how
// long results are fitted and given in tooltips.
class TestFiltrWindow : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void computeShowsResultsBeforeWarning();
    void rejectionKeepsResults();
    void wholeTextInTooltip();
    void fittedResults_data();
    void fittedResults();

private:
    void fill(const QStringList &texts)
    {
        calc::testing::FillFields(m_form, Form1::FieldNames, texts);
    }
    QStringList results() const { return calc::testing::ResultTexts(m_form, Form1::ResultNames); }
    void click(const char *button) { calc::testing::ClickButton(m_form, button); }

    // Both are made in init and deleted in cleanup; the form has no parent that would delete it.
    Form1 *m_form = nullptr;
    NoticeSpy *m_spy = nullptr;
};

void TestFiltrWindow::init()
{
    m_form = new Form1(QLocale(QLocale::Polish, QLocale::Poland));
    m_form->show();
    QVERIFY(QTest::qWaitForWindowActive(m_form));
    m_spy = new NoticeSpy;
}

void TestFiltrWindow::cleanup()
{
    delete m_spy;
    delete m_form;
}

void TestFiltrWindow::computeShowsResultsBeforeWarning()
{
    fill({"60", "300", "16", "0,02"});
    QStringList whileOpen;
    // The labels are copied while the notice is still open. Reading them only after the click
    // could not tell whether the results were written before the warning or after it.
    m_spy->setWhileOpen([&] { whileOpen = results(); });
    // Cancel must not take the results back: they are compared again after the notice has closed.
    m_spy->setAnswer(NoticeSpy::Answer::Cancel);
    click(filtr::button::Compute);
    QCOMPARE(m_spy->seen().size(), 1);
    QCOMPARE(m_spy->seen().first().title, QStringLiteral("OSTRZEŻENIE!"));
    QCOMPARE(m_spy->seen().first().text, FiltrationWarningNotice().text);
    QCOMPARE(m_spy->seen().first().buttons, (QStringList{"Cancel", "Ok"}));
    const QStringList expected{"330", "200", "31,25", "125"};
    QCOMPARE(whileOpen, expected);
    QCOMPARE(results(), expected);
}

void TestFiltrWindow::rejectionKeepsResults()
{
    fill({"60", "300", "16", "0,02"});
    click(filtr::button::Compute);
    // Forgets the filtration warning of the first calculation, so that the count below covers the
    // second click alone.
    m_spy->clear();
    // C = 0 gives an outcome with a notice and no writes, so the labels keep the values of the
    // first calculation.
    m_form->field(filtr::in::C.box)->setText(QStringLiteral("0"));
    click(filtr::button::Compute);
    QCOMPARE(m_spy->seen().size(), 1);
    QCOMPARE(m_spy->seen().first().text, QStringLiteral("Wprowadź wartość większą od zera!"));
    QCOMPARE(results(), (QStringList{"330", "200", "31,25", "125"}));
}

// The first worked example's k has more digits than its label holds: the tooltip gives them.
void TestFiltrWindow::wholeTextInTooltip()
{
    fill({"100", "300", "50", "0,1"});
    click(filtr::button::Compute);
    calc::ResultLabel *k = m_form->result(filtr::out::k.label);
    QCOMPARE(k->text(), QStringLiteral("21,3333333333333"));
    QCOMPARE(k->toolTip(), k->text());
    // 330 fits its label, so it needs no tooltip.
    QVERIFY(m_form->result(filtr::out::Umin.label)->toolTip().isEmpty());
}

void TestFiltrWindow::fittedResults_data()
{
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<QStringList>("exponents"); // the labels whose whole text has an exponent
    QTest::newRow("first worked example")
        << QStringList{"100", "300", "50", "0,1"} << QStringList{};
    // k = 1,07E-05, Lfull = 2,67E-09 H, Lhalf = 1,07E-08 H
    QTest::newRow("tiny chokes") << QStringList{"1", "300", "10000", "10"}
                                 << QStringList{filtr::out::k.label, filtr::out::Lfull.label,
                                                filtr::out::Lhalf.label};
    // Lfull = 2,67E-05 H
    QTest::newRow("plausible inputs")
        << QStringList{"10", "300", "1000", "1"} << QStringList{filtr::out::Lfull.label};
}

void TestFiltrWindow::fittedResults()
{
    QFETCH(QStringList, inputs);
    QFETCH(QStringList, exponents);
    fill(inputs);
    click(filtr::button::Compute);
    const QStringList problems = calc::testing::FitProblems(m_form);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    for (const QString &name : exponents) {
        const calc::ResultLabel *label = m_form->result(name);
        // Fitting may drop digits but never the exponent: 2,67E-09 cut to 2,67 would read as a
        // choke of more than two henrys.
        QVERIFY2(label->text().contains(u'E') && label->shownText().contains(u'E'),
                 qPrintable(name));
    }
    // Uwe is 300 in all the rows, so Umin is the short text 330 and must be shown whole.
    QCOMPARE(m_form->result(filtr::out::Umin.label)->shownText(),
             m_form->result(filtr::out::Umin.label)->text());
}

// Unlike the calculation's test, this one needs an application object, because it creates widgets.
QTEST_MAIN(TestFiltrWindow)
#include "tst_filtrwindow.moc"
