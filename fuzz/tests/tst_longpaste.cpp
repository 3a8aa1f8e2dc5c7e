/*
 * Pastes texts of 100,000 characters into the windows' number boxes and checks that each paste
 * raises one notice, stays in the box whole and changes nothing else. A data row names the window,
 * the box and the text; Open builds the window together with an example that can be computed. The
 * test computes that example first, so that there are results to lose, then pastes, computes again
 * and types into another box. The notice count starts after the first computation and runs on
 * through the later steps, so their order matters.
 */
#include "common/calcform.h"
#include "common/numericfield.h"
#include "common/resultlabel.h"
#include "filtr/form1.h"
#include "testsupport/formdriver.h"
#include "testsupport/noticespy.h"
#ifdef CALC_HAVE_PENTAK
#include "pentak/computeamplifier.h"
#include "pentak/form1.h"
#endif

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <QTimer>

#include <memory>

using calc::testing::ClickButton;
using calc::testing::FillFields;
using calc::testing::NoticeSpy;
using calc::testing::ResultTexts;

namespace {

// A window, the names of its boxes and value labels, and a worked example that fills every
// box and every label (pentak's example B gives all fifteen), so that a stray change shows.
struct Window
{
    std::unique_ptr<calc::CalcForm> form;
    QStringList fields;
    QStringList labels;
    QStringList example;
};

// A program name other than the two known ones stops at the assertion in a debug build. The lists
// go to the test by value, but `form` has one owner: the window closes when the returned Window
// goes out of scope.
Window Open(const QString &program)
{
    const QLocale polish(QLocale::Polish, QLocale::Poland);
#ifdef CALC_HAVE_PENTAK
    if (program == QStringLiteral("pentak"))
        return {std::make_unique<pentak::Form1>(polish), pentak::Form1::FieldNames,
                pentak::Form1::ResultNames,
                {"40", "300", "9", "12,5", "200", "5", "40", "4", "0,5"}};
#endif
    Q_ASSERT(program == QStringLiteral("filtr"));
    return {std::make_unique<filtr::Form1>(polish), filtr::Form1::FieldNames,
            filtr::Form1::ResultNames, {"60", "300", "16", "0,05"}};
}

} // namespace

class TestLongPaste : public QObject
{
    Q_OBJECT
private slots:
    void pasteIntoBox_data();
    void pasteIntoBox();
};

void TestLongPaste::pasteIntoBox_data()
{
    // Names and types here must match the QFETCH lines in pasteIntoBox, which look the columns up
    // by name at run time.
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("pasted");
    // Digits alone are still no number: their value is far past the largest double.
    const QString digits(100000, u'7');
    const QString letters(100000, u'x');
    QTest::newRow("filtr, digits into Text1") << "filtr" << "Text1" << digits;
    QTest::newRow("filtr, letters into Text4") << "filtr" << "Text4" << letters;
    // Cut at any length, this would read as zero.
    QTest::newRow("filtr, a letter at the end") << "filtr" << "Text2" << QString("0,") + QString(99997, u'0') + "x";
#ifdef CALC_HAVE_PENTAK
    QTest::newRow("pentak, digits into Text10") << "pentak" << "Text10" << digits;
    QTest::newRow("pentak, letters into Text12") << "pentak" << "Text12" << letters;
#endif
}

void TestLongPaste::pasteIntoBox()
{
    QFETCH(QString, program);
    QFETCH(QString, box);
    QFETCH(QString, pasted);

    const Window window = Open(program);
    calc::CalcForm &form = *window.form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    FillFields(&form, window.fields, window.example);
    ClickButton(&form, "Command1");
    calc::NumericField *target = form.field(box);
    // Emptied first, so that the paste becomes the box's whole text and is not joined to the
    // example's number. The texts are recorded after this, with the box already empty.
    target->clear();
    const QStringList textsBefore = form.texts(window.fields);
    const QStringList labelsBefore = ResultTexts(&form, window.labels);
    // A label that was empty before and after would pass the later comparisons without proving
    // anything.
    QVERIFY(!labelsBefore.contains(QString()));

    // Created only now, so that notices from filling and computing the example are not counted.
    NoticeSpy spy;
    QGuiApplication::clipboard()->setText(pasted);
    target->setFocus();
    QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);

    QCOMPARE(spy.seen().size(), 1);
    QCOMPARE(spy.seen().first().text, target->message());
    QCOMPARE(spy.seen().first().title, QStringLiteral("ASZYBKA!"));
    // The text is kept at full length; a box that cut it would fail here.
    QCOMPARE(target->text(), pasted);
    QStringList texts = textsBefore;
    // The expected texts are the recorded ones with this one box replaced, so a change in another
    // box fails the comparison.
    texts[window.fields.indexOf(box)] = target->text();
    QCOMPARE(form.texts(window.fields), texts);
    QCOMPARE(ResultTexts(&form, window.labels), labelsBefore);

    // A zero timer fires only when the event loop runs again, which shows that the paste did not
    // leave the window stuck.
    bool timerFired = false;
    QTimer::singleShot(0, &form, [&timerFired] { timerFired = true; });
    QTRY_VERIFY(timerFired);

    // Computing with the long text is the calculation's not-a-number case: one notice, and the
    // labels keep their results.
    ClickButton(&form, "Command1");
    QCOMPARE(spy.seen().size(), 2);
    QCOMPARE(spy.seen().last().text, target->message());
    QCOMPARE(ResultTexts(&form, window.labels), labelsBefore);

    // The box after the target, wrapping at the end: in a window of four boxes, index 3 gives (3 +
    // 1) % 4 = 0.
    const QString other = window.fields.at((window.fields.indexOf(box) + 1) % window.fields.size());
    calc::NumericField *next = form.field(other);
    next->clear();
    next->setFocus();
    QTest::keyClicks(next, "42");
    QCOMPARE(next->text(), QStringLiteral("42"));
    // Still the two notices from the paste and the computation: typing a plain number elsewhere
    // adds none, although the long text is still in its box.
    QCOMPARE(spy.seen().size(), 2);
}

QTEST_MAIN(TestLongPaste)
#include "tst_longpaste.moc"
