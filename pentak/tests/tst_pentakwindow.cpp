// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "pentak/computeamplifier.h"
#include "pentak/form1.h"
#include "pentak/pentakcontrols.h"

#include "common/numericfield.h"
#include "common/resultlabel.h"
#include "testsupport/formdriver.h"
#include "testsupport/noticespy.h"
#include "testsupport/resultfit.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QSet>
#include <QTest>

using namespace pentak;
using calc::testing::NoticeSpy;

namespace {

// Boxes in the order the calculation takes them: f, Ua, S, Es, Us2, Is2, Ia, Zgl, Rs.
const QStringList ExampleA{"30", "250", "11,3", "7,3", "250", "5,5", "48", "8", "0,3"};
const QStringList ExampleB{"40", "300", "9", "12,5", "200", "5", "40", "4", "0,5"};
const QStringList ExampleC{"10", "250", "11,3", "7,3", "250", "5,5", "48", "8", "0,3"};
const QStringList ScreenGridLabels{pentak::out::Rs2.label, pentak::out::PRs2.label,
                                   pentak::out::Cs2.label, pentak::out::UCs2.label};

} // namespace

class TestPentakWindow : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void minusSignUnderTheBox();
    void tabCycle();
    void exampleBThenA();
    void exampleBThenC();
    void accessibility();
    void fittedResults_data();
    void fittedResults();
    void copyResults();

private:
    void fill(const QStringList &texts)
    {
        calc::testing::FillFields(m_form, Form1::FieldNames, texts);
    }
    QStringList results() const { return calc::testing::ResultTexts(m_form, Form1::ResultNames); }
    QString result(const char *name) const { return m_form->result(name)->text(); }
    void click(const char *button) { calc::testing::ClickButton(m_form, button); }

    Form1 *m_form = nullptr;
    NoticeSpy *m_spy = nullptr;
};

void TestPentakWindow::init()
{
    m_form = new Form1(QLocale(QLocale::Polish, QLocale::Poland));
    m_form->show();
    QVERIFY(QTest::qWaitForWindowActive(m_form));
    m_spy = new NoticeSpy;
}

void TestPentakWindow::cleanup()
{
    delete m_spy;
    delete m_form;
}

// The minus sign and the caption above reach into the box of Es; the box stays on top.
void TestPentakWindow::minusSignUnderTheBox()
{
    QCOMPARE(m_form->childAt(504, 45), m_form->field(pentak::in::Es.box));
    QCOMPARE(m_form->childAt(510, 40), m_form->field(pentak::in::Es.box));
}

void TestPentakWindow::tabCycle()
{
    const QStringList forward{pentak::in::Ua.box,    pentak::in::S.box,       pentak::in::Es.box,
                              pentak::in::Us2.box,   pentak::in::Is2.box,     pentak::in::Ia.box,
                              pentak::in::Zgl.box,   pentak::button::Compute, pentak::button::Clear,
                              pentak::in::Rs.box,    pentak::Schematic,       pentak::button::Help,
                              pentak::button::About, pentak::in::f.box};
    QStringList visited;
    for (int i = 0; i < forward.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, forward);
    QCOMPARE(visited.at(7), QString(pentak::button::Compute));
    QCOMPARE(visited.at(9), QString(pentak::in::Rs.box));

    QStringList backward;
    for (int i = 0; i < forward.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        backward.prepend(QApplication::focusWidget()->objectName());
    }
    QCOMPARE(backward,
             (QStringList{pentak::in::f.box, pentak::in::Ua.box, pentak::in::S.box,
                          pentak::in::Es.box, pentak::in::Us2.box, pentak::in::Is2.box,
                          pentak::in::Ia.box, pentak::in::Zgl.box, pentak::button::Compute,
                          pentak::button::Clear, pentak::in::Rs.box, pentak::Schematic,
                          pentak::button::Help, pentak::button::About}));

    // The picture takes the focus in its turn but no key does anything there.
    m_form->findChild<QWidget *>(pentak::Schematic)->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(m_spy->seen().isEmpty());
}

void TestPentakWindow::exampleBThenA()
{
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
    QCOMPARE(result(pentak::out::Ro.label), QStringLiteral("5208,33333333333"));
    QCOMPARE(result(pentak::out::UCk.label), QStringLiteral("9,49"));
    QCOMPARE(result(pentak::out::Pzas.label), QStringLiteral("13,375"));
}

void TestPentakWindow::exampleBThenC()
{
    fill(ExampleB);
    click(pentak::button::Compute);
    const QStringList shownB = results();
    fill(ExampleC);
    click(pentak::button::Compute);
    QCOMPARE(m_spy->seen().size(), 1);
    QCOMPARE(m_spy->seen().first().title,
             QStringLiteral("ASZYBKA POJEMNOŚCI KONDENSATORA KATODOWEGO"));
    QCOMPARE(m_spy->seen().first().text, CathodeCapacitorNotice().text);
    QCOMPARE(results(), shownB);
}

void TestPentakWindow::accessibility()
{
    const QStringList boxes{"najniższa przenoszona częstotliwość [Hz]",
                            "napięcie anodowe lampy Ua=Ea [V]",
                            "nachylenie charakterystyki lampy [mA/V]",
                            "ujemne przednapięcie siatki sterującej  -Es [V]",
                            "napięcie siatki osłonnej Us2 [V]",
                            "prąd siatki osłonnej Is2 [mA]",
                            "prąd anodowy lampy Ia [mA]",
                            "impedancja głośnika Zgł [ohm]",
                            "zakładana wartość rezystora siatkowego Rs [Mohm]"};
    for (qsizetype i = 0; i < boxes.size(); ++i)
        QCOMPARE(m_form->field(Form1::FieldNames.at(i))->accessibleName(), boxes.at(i));
    QCOMPARE(m_form->result(pentak::out::Ro.label)->accessibleDescription(),
             QStringLiteral("optymalna oporność obciążenia lampy Ro [ohm]"));
    QCOMPARE(m_form->result(pentak::out::n.label)->accessibleDescription(),
             QStringLiteral("przekładnia transformatora n1/n2 :1"));
    QCOMPARE(m_form->result(pentak::out::Rs2.label)->accessibleDescription(),
             QStringLiteral("rezystancja opornika Rs2 [Kohm]"));
    QCOMPARE(m_form->result(pentak::out::Cs.label)->accessibleDescription(),
             QStringLiteral("minimalna pojemność kondensatora Cs [nF]"));
    QStringList descriptions;
    for (const QString &name : Form1::ResultNames)
        descriptions << m_form->result(name)->accessibleDescription();
    QCOMPARE(QSet<QString>(descriptions.cbegin(), descriptions.cend()).size(), 15);
    auto *schematic = m_form->findChild<QLabel *>(pentak::Schematic);
    QCOMPARE(schematic->accessibleName(), QStringLiteral("schemat wzmacniacza"));
    QVERIFY(schematic->accessibleDescription().contains(QStringLiteral("Pentoda")));
}

void TestPentakWindow::fittedResults_data()
{
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("starts");
    QTest::newRow("example A: Ro") << ExampleA << pentak::out::Ro.label << "5208,3";
    QTest::newRow("example A: L") << ExampleA << pentak::out::L.label << "27,6";
    QTest::newRow("example A: Ck") << ExampleA << pentak::out::Ck.label << "48,8";
    QTest::newRow("example B: Rk") << ExampleB << pentak::out::Rk.label << "277,";
    QTest::newRow("example B: Uwe") << ExampleB << pentak::out::Uwe.label << "4,44";
    QStringList negative = ExampleB;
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
    QVERIFY(value->text().size() > value->shownText().size());
}

void TestPentakWindow::copyResults()
{
    fill(ExampleA);
    click(pentak::button::Compute);
    QVERIFY(calc::testing::ChooseFromContextMenu(m_form->result(pentak::out::L.label),
                                                 QStringLiteral("Kopiuj")));
    QCOMPARE(QGuiApplication::clipboard()->text(), m_form->result(pentak::out::L.label)->text());
    QVERIFY(calc::testing::ChooseFromContextMenu(m_form->result(pentak::out::L.label),
                                                 QStringLiteral("Kopiuj wszystkie wyniki")));
    const QStringList lines = QGuiApplication::clipboard()->text().split(u'\n');
    // The caption, the eleven values of example A (no screen-grid parts) and the final newline.
    QCOMPARE(lines.size(), 13);
    QCOMPARE(lines.first(), QStringLiteral("vorazurazo zodi r uriver U"));
    QCOMPARE(lines.at(1),
             QStringLiteral("optymalna oporność obciążenia lampy Ro\t5208,33333333333\t[ohm]"));
    QCOMPARE(lines.at(8), QStringLiteral("minimalne napięcie pracy kondensatora Ck\t9,49\t[V]"));
    QCOMPARE(lines.last(), QString());
}

QTEST_MAIN(TestPentakWindow)
#include "tst_pentakwindow.moc"
