#include "filtr/computefilter.h"
#include "filtr/form1.h"

#include "common/numericfield.h"
#include "common/resultlabel.h"
#include "testsupport/captionfit.h"
#include "testsupport/formdriver.h"
#include "testsupport/noticespy.h"
#include "testsupport/pixels.h"

#include <QFontInfo>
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
    QCOMPARE(QApplication::focusWidget(), m_form->field("Text1"));
    QCOMPARE(m_form->windowTitle(), QStringLiteral("Daziv arodizizo"));
    QCOMPARE(m_form->windowIcon().availableSizes(), (QList<QSize>{{16, 16}, {32, 32}}));
}

void TestFiltrWindow::placeAndGeometry()
{
    QCOMPARE(m_form->geometry(), QRect(56, 122, 622, 445));
    QCOMPARE(m_form->findChild<QWidget *>("Label1")->geometry(), QRect(24, 8, 273, 17));
    QCOMPARE(m_form->findChild<QWidget *>("Text4")->geometry(), QRect(496, 64, 73, 25));
    QCOMPARE(m_form->findChild<QWidget *>("Command2")->geometry(), QRect(536, 184, 81, 33));
    QCOMPARE(m_form->findChild<QWidget *>("Image1")->geometry(), QRect(240, 176, 285, 265));
    const QList<QWidget *> controls = m_form->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    QCOMPARE(controls.size(), 31);
    for (const QWidget *control : controls)
        QVERIFY2(m_form->rect().contains(control->geometry()), qPrintable(control->objectName()));
}

void TestFiltrWindow::tabCycle()
{
    const QStringList forward{"Text2", "Text3", "Command1", "Command2", "Text4", "Command3", "Command4", "Text1"};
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
    QStringList backward{"Command4", "Command3", "Text4", "Command2", "Command1", "Text3", "Text2", "Text1"};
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
    click("Command1");
    QCOMPARE(results(), (QStringList{"330", "80", "12,5", "50"}));
    fill({"x", "y", "z", "w"});
    m_spy->clear();
    click("Command2");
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
    click("Command1");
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
    click("Command1");
    m_spy->clear();
    m_form->field("Text3")->setText(QStringLiteral("0"));
    click("Command1");
    QCOMPARE(m_spy->seen().size(), 1);
    QCOMPARE(m_spy->seen().first().text, QStringLiteral("Wprowadź wartość większą od zera!"));
    QCOMPARE(results(), (QStringList{"330", "200", "31,25", "125"}));
}

void TestFiltrWindow::emptyFieldDoesNothing()
{
    fill({"0", "300", "16", ""});
    click("Command1");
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
    QCOMPARE(m_form->field("Text4")->text(), QStringLiteral("0,02"));
    for (QPushButton *button : m_form->findChildren<QPushButton *>())
        QVERIFY(!button->isDefault() && !button->autoDefault());
}

void TestFiltrWindow::fixedNotices_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<calc::Notice>("notice");
    QTest::addColumn<QString>("title");
    QTest::addColumn<calc::NoticeKind>("kind");
    QTest::newRow("help") << "Command3" << HelpNotice() << "POMOC" << calc::NoticeKind::Plain;
    QTest::newRow("hum levels") << "Command4" << HumLevelNotice() << "DOPUSZCZALNE WARTOŚCI PRZYDŹWIĘKÓW" << calc::NoticeKind::Information;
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
    QCOMPARE(m_form->field("Text4")->text(), QStringLiteral("0,05"));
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
    auto *picture = m_form->findChild<QLabel *>("Image1");
    const QImage expected(":/filtr/schematic.png");
    QCOMPARE(expected.size(), QSize(285, 265));
    QCOMPARE(picture->contentsRect(), QRect(0, 0, 285, 265));
    QCOMPARE(calc::testing::DifferentPixels(picture->grab().toImage(), expected), 0);
}

void TestFiltrWindow::accessibility()
{
    QCOMPARE(m_form->field("Text2")->accessibleName(), QStringLiteral("wyprostowane napięcie anodowe Uwe"));
    QCOMPARE(m_form->result("Label20")->accessibleDescription(), QStringLiteral("wymagana indukcyjność dławika"));
    fill({"100", "300", "50", "0,1"});
    click("Command1");
    calc::ResultLabel *k = m_form->result("Label14");
    QCOMPARE(k->text(), QStringLiteral("21,3333333333333"));
    QCOMPARE(k->toolTip(), k->text());
    QVERIFY(m_form->result("Label6")->toolTip().isEmpty());
}

QTEST_MAIN(TestFiltrWindow)
#include "tst_filtrwindow.moc"
