#include "filtr/computefilter.h"
#include "filtr/filtrcontrols.h"
#include "filtr/form1.h"

#include "common/numericfield.h"
#include "common/resultlabel.h"
#include "testsupport/captionfit.h"
#include "testsupport/formdriver.h"
#include "testsupport/noticespy.h"
#include "testsupport/pixels.h"
#include "testsupport/resultfit.h"

#include <QClipboard>
#include <QFontInfo>
#include <QGuiApplication>
#include <QScrollBar>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace filtr;
using calc::testing::NoticeSpy;

Q_DECLARE_METATYPE(calc::Notice)
Q_DECLARE_METATYPE(calc::NoticeKind)

class TestFiltrWindow : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void startState();
    void placeAndGeometry();
    void tabCycle();
    void typingNotANumber_data();
    void typingNotANumber();
    void clearOverNonNumbers();
    void computeShowsResultsBeforeWarning();
    void rejectionKeepsResults();
    void emptyFieldDoesNothing();
    void enterAndEscapeDoNothing();
    void fixedNotices_data();
    void fixedNotices();
    void captionsFit();
    void pictureUnscaled();
    void accessibility();
    void fittedResults_data();
    void fittedResults();
    void copyResults();
    void enterOnEachButton_data();
    void enterOnEachButton();
    void smallScreen();

private:
    void fill(const QStringList &texts) { calc::testing::FillFields(m_form, Form1::FieldNames, texts); }
    QStringList results() const { return calc::testing::ResultTexts(m_form, Form1::ResultNames); }
    void click(const char *button) { calc::testing::ClickButton(m_form, button); }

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

void TestFiltrWindow::startState()
{
    for (const QString &name : Form1::FieldNames)
        QVERIFY(m_form->field(name)->text().isEmpty());
    QCOMPARE(results(), QStringList(4));
    QCOMPARE(QApplication::focusWidget(), m_form->field(filtr::in::Ia.box));
    QCOMPARE(m_form->windowTitle(), QStringLiteral("Daziv arodizizo"));
    QCOMPARE(m_form->windowIcon().availableSizes(), (QList<QSize>{{16, 16}, {32, 32}}));
}

void TestFiltrWindow::placeAndGeometry()
{
    QCOMPARE(m_form->geometry(), QRect(56, 122, 622, 445));
    QCOMPARE(m_form->findChild<QWidget *>("Label1")->geometry(), QRect(24, 8, 273, 17));
    QCOMPARE(m_form->findChild<QWidget *>(filtr::in::p.box)->geometry(), QRect(496, 64, 73, 25));
    QCOMPARE(m_form->findChild<QWidget *>(filtr::button::Clear)->geometry(), QRect(536, 184, 81, 33));
    QCOMPARE(m_form->findChild<QWidget *>(filtr::Schematic)->geometry(), QRect(240, 176, 285, 265));
    const QList<QWidget *> controls = m_form->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    QCOMPARE(controls.size(), 31);
    for (const QWidget *control : controls)
        QVERIFY2(m_form->rect().contains(control->geometry()), qPrintable(control->objectName()));
}

void TestFiltrWindow::tabCycle()
{
    const QStringList forward{filtr::in::Uwe.box, filtr::in::C.box, filtr::button::Compute, filtr::button::Clear, filtr::in::p.box, filtr::button::Help, filtr::button::HumLevels, filtr::in::Ia.box};
    QStringList visited;
    for (int i = 0; i < forward.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, forward);

    visited.clear();
    for (int i = 0; i < forward.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        visited << QApplication::focusWidget()->objectName();
    }
    QStringList backward{filtr::button::HumLevels, filtr::button::Help, filtr::in::p.box, filtr::button::Clear, filtr::button::Compute, filtr::in::C.box, filtr::in::Uwe.box, filtr::in::Ia.box};
    QCOMPARE(visited, backward);
}

void TestFiltrWindow::typingNotANumber_data()
{
    QTest::addColumn<QString>("field");
    for (const QString &name : Form1::FieldNames)
        QTest::newRow(qPrintable(name)) << name;
}

void TestFiltrWindow::typingNotANumber()
{
    QFETCH(QString, field);
    calc::NumericField *box = m_form->field(field);
    box->setFocus();
    QTest::keyClicks(box, "12");
    QVERIFY(m_spy->seen().isEmpty());
    QTest::keyClick(box, 'a');
    QCOMPARE(m_spy->seen().size(), 1);
    const calc::testing::SeenNotice notice = m_spy->seen().first();
    QCOMPARE(notice.text, QStringLiteral("WPROWADŹ LICZBĘ"));
    QCOMPARE(notice.title, QStringLiteral("ASZYBKA!"));
    QCOMPARE(notice.buttons, QStringList{"Ok"});
    QVERIFY(!notice.anyIcon);
    QCOMPARE(box->text(), QStringLiteral("12a"));
    QTest::keyClick(box, 'b');
    QCOMPARE(m_spy->seen().size(), 2);

    m_spy->clear();
    box->setText(QStringLiteral("5"));
    box->setFocus();
    box->end(false);
    QTest::keyClick(box, Qt::Key_Backspace);
    QVERIFY(box->text().isEmpty());
    QVERIFY(m_spy->seen().isEmpty());
}

void TestFiltrWindow::clearOverNonNumbers()
{
    fill({"60", "300", "16", "0,05"});
    click(filtr::button::Compute);
    QCOMPARE(results(), (QStringList{"330", "80", "12,5", "50"}));
    fill({"x", "y", "z", "w"});
    m_spy->clear();
    click(filtr::button::Clear);
    QVERIFY(m_spy->seen().isEmpty());
    for (const QString &name : Form1::FieldNames)
        QVERIFY(m_form->field(name)->text().isEmpty());
    QCOMPARE(results(), QStringList(4));
    QCOMPARE(m_form->findChild<QLabel *>("Label1")->text(), QStringLiteral("OBLICZANIE  FILTRU ZASILACZA ANODOWEGO"));
    QCOMPARE(m_form->findChild<QLabel *>("Label13")->text(), QStringLiteral("%"));
}

void TestFiltrWindow::computeShowsResultsBeforeWarning()
{
    fill({"60", "300", "16", "0,02"});
    QStringList whileOpen;
    m_spy->setWhileOpen([&] { whileOpen = results(); });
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
    m_spy->clear();
    m_form->field(filtr::in::C.box)->setText(QStringLiteral("0"));
    click(filtr::button::Compute);
    QCOMPARE(m_spy->seen().size(), 1);
    QCOMPARE(m_spy->seen().first().text, QStringLiteral("Wprowadź wartość większą od zera!"));
    QCOMPARE(results(), (QStringList{"330", "200", "31,25", "125"}));
}

void TestFiltrWindow::emptyFieldDoesNothing()
{
    fill({"0", "300", "16", ""});
    click(filtr::button::Compute);
    QVERIFY(m_spy->seen().isEmpty());
    QCOMPARE(results(), QStringList(4));
}

void TestFiltrWindow::enterAndEscapeDoNothing()
{
    fill({"60", "300", "16", "0,02"});
    for (const QString &name : Form1::FieldNames) {
        m_form->field(name)->setFocus();
        QTest::keyClick(m_form->field(name), Qt::Key_Return);
        QTest::keyClick(m_form->field(name), Qt::Key_Enter);
        QTest::keyClick(m_form->field(name), Qt::Key_Escape);
    }
    QVERIFY(m_spy->seen().isEmpty());
    QCOMPARE(results(), QStringList(4));
    QCOMPARE(m_form->field(filtr::in::p.box)->text(), QStringLiteral("0,02"));
    for (QPushButton *button : m_form->findChildren<QPushButton *>())
        QVERIFY(!button->isDefault() && !button->autoDefault());
}

void TestFiltrWindow::fixedNotices_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<calc::Notice>("notice");
    QTest::addColumn<QString>("title");
    QTest::addColumn<calc::NoticeKind>("kind");
    QTest::newRow("help") << filtr::button::Help << HelpNotice() << "POMOC" << calc::NoticeKind::Plain;
    QTest::newRow("hum levels") << filtr::button::HumLevels << HumLevelNotice() << "DOPUSZCZALNE WARTOŚCI PRZYDŹWIĘKÓW" << calc::NoticeKind::Information;
}

void TestFiltrWindow::fixedNotices()
{
    QFETCH(QString, button);
    QFETCH(calc::Notice, notice);
    QFETCH(QString, title);
    QFETCH(calc::NoticeKind, kind);
    QCOMPARE(notice.title, title);
    QCOMPARE(notice.kind, kind);
    fill({"60", "300", "16", "0,05"});
    click(qPrintable(button));
    QCOMPARE(m_spy->seen().size(), 1);
    QCOMPARE(calc::testing::Differences(m_spy->seen().first(), notice), QString());
    QCOMPARE(m_form->field(filtr::in::p.box)->text(), QStringLiteral("0,05"));
    QCOMPARE(results(), QStringList(4));
}

void TestFiltrWindow::captionsFit()
{
    QVERIFY(QFontInfo(m_form->font()).family().startsWith(QStringLiteral("DejaVu Sans")));
    const QStringList problems = calc::testing::CaptionProblems(m_form);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
}

void TestFiltrWindow::pictureUnscaled()
{
    auto *picture = m_form->findChild<QLabel *>(filtr::Schematic);
    const QImage expected(":/filtr/schematic.png");
    QCOMPARE(expected.size(), QSize(285, 265));
    QCOMPARE(picture->contentsRect(), QRect(0, 0, 285, 265));
    QCOMPARE(calc::testing::DifferentPixels(picture->grab().toImage(), expected), 0);
}

void TestFiltrWindow::accessibility()
{
    const QStringList boxes{"pobierany prąd anodowy Ia [mA]", "wyprostowane napięcie anodowe Uwe [V]",
                            "pojemność kondensatorów C1=C2 uF", "dopuszczalna wartość przydźwięku %"};
    for (qsizetype i = 0; i < boxes.size(); ++i)
        QCOMPARE(m_form->field(Form1::FieldNames.at(i))->accessibleName(), boxes.at(i));
    const QStringList descriptions{
        "minimalne wymagane napięcie pracy kondensatorów [V]", "wymagana wartość filtracji:",
        "współpraca z prostownikiem pełnookresowym, wymagana indukcyjność dławika: [H]",
        "współpraca z prostownikiem półokresowym, wymagana indukcyjność dławika [H]"};
    for (qsizetype i = 0; i < descriptions.size(); ++i)
        QCOMPARE(m_form->result(Form1::ResultNames.at(i))->accessibleDescription(), descriptions.at(i));
    auto *schematic = m_form->findChild<QLabel *>(filtr::Schematic);
    QCOMPARE(schematic->accessibleName(), QStringLiteral("schemat filtru zasilacza"));
    QVERIFY(schematic->accessibleDescription().contains(QStringLiteral("dławik")));

    fill({"100", "300", "50", "0,1"});
    click(filtr::button::Compute);
    calc::ResultLabel *k = m_form->result(filtr::out::k.label);
    QCOMPARE(k->text(), QStringLiteral("21,3333333333333"));
    QCOMPARE(k->toolTip(), k->text());
    QVERIFY(m_form->result(filtr::out::Umin.label)->toolTip().isEmpty());
}

void TestFiltrWindow::fittedResults_data()
{
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<QStringList>("exponents"); // the labels whose whole text has an exponent
    QTest::newRow("first worked example") << QStringList{"100", "300", "50", "0,1"} << QStringList{};
    // k = 1,07E-05, Lfull = 2,67E-09 H, Lhalf = 1,07E-08 H
    QTest::newRow("tiny chokes") << QStringList{"1", "300", "10000", "10"}
                                 << QStringList{filtr::out::k.label, filtr::out::Lfull.label, filtr::out::Lhalf.label};
    // Lfull = 2,67E-05 H
    QTest::newRow("plausible inputs") << QStringList{"10", "300", "1000", "1"}
                                      << QStringList{filtr::out::Lfull.label};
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
        QVERIFY2(label->text().contains(u'E') && label->shownText().contains(u'E'), qPrintable(name));
    }
    QCOMPARE(m_form->result(filtr::out::Umin.label)->shownText(), m_form->result(filtr::out::Umin.label)->text());
}

void TestFiltrWindow::copyResults()
{
    fill({"100", "300", "50", "0,1"});
    click(filtr::button::Compute);
    QClipboard *clipboard = QGuiApplication::clipboard();
    QVERIFY(calc::testing::ChooseFromContextMenu(m_form->result(filtr::out::k.label), QStringLiteral("Kopiuj")));
    QCOMPARE(clipboard->text(), QStringLiteral("21,3333333333333"));
    QVERIFY(calc::testing::ChooseFromContextMenu(m_form->result(filtr::out::Umin.label),
                                                 QStringLiteral("Kopiuj wszystkie wyniki")));
    QCOMPARE(clipboard->text(),
             QStringLiteral("Daziv arodizizo\n"
                            "minimalne wymagane napięcie pracy kondensatorów\t330\t[V]\n"
                            "wymagana wartość filtracji:\t21,3333333333333\n"
                            "współpraca z prostownikiem pełnookresowym, wymagana indukcyjność "
                            "dławika:\t1,06666666666667\t[H]\n"
                            "współpraca z prostownikiem półokresowym, wymagana indukcyjność "
                            "dławika\t4,26666666666667\t[H]\n"));
    QVERIFY(m_spy->seen().isEmpty());
}

void TestFiltrWindow::enterOnEachButton_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("notice");
    QTest::addColumn<QStringList>("shown");
    const QStringList none(4);
    QTest::newRow("OBLICZ") << filtr::button::Compute << "" << QStringList{"330", "80", "12,5", "50"};
    QTest::newRow("RESETUJ WARTOŚCI") << filtr::button::Clear << "" << none;
    QTest::newRow("POMOC") << filtr::button::Help << "POMOC" << none;
    QTest::newRow("przydźwięki") << filtr::button::HumLevels << "DOPUSZCZALNE WARTOŚCI PRZYDŹWIĘKÓW" << none;
}

void TestFiltrWindow::enterOnEachButton()
{
    QFETCH(QString, button);
    QFETCH(QString, notice);
    QFETCH(QStringList, shown);
    fill({"60", "300", "16", "0,05"});
    auto *target = m_form->findChild<QPushButton *>(button);
    target->setFocus();
    QTest::keyClick(target, Qt::Key_Return);
    QCOMPARE(m_spy->seen().size(), notice.isEmpty() ? 0 : 1);
    if (!notice.isEmpty())
        QCOMPARE(m_spy->seen().first().title, notice);
    QCOMPARE(results(), shown);
    QTest::keyClick(target, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(m_spy->seen().size(), notice.isEmpty() ? 0 : 2);
}

// Scale 2 on a 1024 x 768 screen leaves 512 x 384 logical pixels: the window opens at the
// corner, cut down to the screen, and Tab brings every control into view.
void TestFiltrWindow::smallScreen()
{
    m_form->placeWithin(QRect(0, 0, 512, 384));
    QCOMPARE(m_form->size(), QSize(512, 384));
    QVERIFY(m_form->horizontalScrollBar() && m_form->verticalScrollBar());
    const QRect view(0, 0, m_form->verticalScrollBar()->x(), m_form->horizontalScrollBar()->y());
    for (int i = 0; i < 8; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget *focused = QApplication::focusWidget();
        QVERIFY2(view.contains(focused->geometry()), qPrintable(focused->objectName()));
    }
    auto *help = m_form->findChild<QPushButton *>(filtr::button::Help);
    help->setFocus();
    QTest::mouseClick(help, Qt::LeftButton);
    QCOMPARE(m_spy->seen().size(), 1);
    QCOMPARE(m_spy->seen().first().title, QStringLiteral("POMOC"));
}

QTEST_MAIN(TestFiltrWindow)
#include "tst_filtrwindow.moc"
