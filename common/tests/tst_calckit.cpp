/*
 * Tests a form built from a small layout table, from geometry and focus to notices and results.
 * Each test that needs a form builds a fresh one from smallForm() and looks its controls up by
 * name, so no state passes from one test to the next. NoticeSpy records the message boxes that
 * ShowNotice opens, and has to be in place before the action that raises one. The tests then
 * compare the recorded notices, or the state of the widgets, with fixed expectations.
 */
#include "common/calcform.h"
#include "common/calcoutcome.h"
#include "common/clearcommand.h"
#include "common/numericfield.h"
#include "common/resultlabel.h"
#include "common/shownotice.h"
#include "testsupport/noticespy.h"

#include <QAccessible>
#include <QLabel>
#include <QTest>

using namespace calc;
using calc::testing::NoticeSpy;

Q_DECLARE_METATYPE(calc::NoticeKind)

namespace {

const QLocale Polish(QLocale::Polish, QLocale::Poland);

constexpr InputQuantity First{"a", "Text1", "pierwsze"};
constexpr InputQuantity Second{"b", "Text2", "drugie"};
constexpr ResultQuantity Value{"v", "Value"};

// Two boxes, one result, one button; the caption reaches 15 twips into the box below it.
FormLayout smallForm()
{
    // Sizes are multiples of 15 twips, so they convert to whole pixels: the client area at 150,
    // 300 sized 3000 by 1500 becomes 200 by 100 pixels at 10, 20. The tab order deliberately
    // differs from the order of the rows, so a form that merely followed creation order would fail
    // the tab test.
    return {QStringLiteral("kit"), {}, 150, 300, 3000, 1500,
            {Label("Caption", "podpis pola", 0, 0, 1500, 390),
             Field(First, 0, 375, 1500, 375, "Caption", nullptr),
             Field(Second, 1500, 375, 1500, 375, "Caption", nullptr),
             Result(Value, 0, 900, 450, 255, "Caption", nullptr),
             Button("Go", "Licz", 1500, 900, 1500, 495)},
            {QStringLiteral("Text2"), QStringLiteral("Go"), QStringLiteral("Text1")}};
}

} // namespace

class TestCalcKit : public QObject
{
    Q_OBJECT
private slots:
    void geometryInTwips();
    void boxesLieAboveTheirCaptions();
    void tabOrderAndFirstFocus();
    void accessibleNames();
    void changeRuleOnEveryChange();
    void clearShowsNothing();
    void noticeKinds_data();
    void noticeKinds();
    void labelsBeforeNotices();
    void cutResultHasTooltip();
    void cutResultShowsItsFirstDigitsOnOneLine();
};

void TestCalcKit::geometryInTwips()
{
    CalcForm form(smallForm(), Polish);
    QCOMPARE(form.geometry(), QRect(10, 20, 200, 100));
    QCOMPARE(form.findChild<QWidget *>("Text2")->geometry(), QRect(100, 25, 100, 25));
    // 1500, 900, 1500 and 495 twips, each divided by 15.
    QCOMPARE(form.findChild<QWidget *>("Go")->geometry(), QRect(100, 60, 100, 33));
    QCOMPARE(form.objectName(), QStringLiteral("Form1"));
}

void TestCalcKit::boxesLieAboveTheirCaptions()
{
    CalcForm form(smallForm(), Polish);
    // The caption is 390 / 15 = 26 pixels high and covers rows 0 to 25, while the box starts at
    // row 375 / 15 = 25. The point (5, 25) lies in both, so the answer depends on the stacking
    // order alone.
    QCOMPARE(form.childAt(5, 25), form.field("Text1"));
}

void TestCalcKit::tabOrderAndFirstFocus()
{
    CalcForm form(smallForm(), Polish);
    form.show();
    // A widget gets the application's focus only in an active window, so the checks below have to
    // wait for it.
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QCOMPARE(QApplication::focusWidget(), form.field("Text2"));
    QStringList visited;
    // Three steps for three controls: the last one proves that the order wraps round to its start.
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, (QStringList{"Go", "Text1", "Text2"}));
    // Focus is back on Text2, the first in the order, so stepping backwards must wrap to the last,
    // Text1.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), form.field("Text1"));
}

void TestCalcKit::accessibleNames()
{
    CalcForm form(smallForm(), Polish);
    QCOMPARE(QAccessible::queryAccessibleInterface(&form)->role(), QAccessible::Window);
    QCOMPARE(form.field("Text1")->accessibleName(), QStringLiteral("podpis pola"));
    // For a result the caption is checked as the description, not the name: a QLabel's accessible
    // name defaults to its text, here the computed value.
    QCOMPARE(form.result("Value")->accessibleDescription(), QStringLiteral("podpis pola"));
}

void TestCalcKit::changeRuleOnEveryChange()
{
    CalcForm form(smallForm(), Polish);
    form.show();
    NoticeSpy spy;
    NumericField *box = form.field("Text1");
    // A change made by the program counts like a typed one. The notice reports the text but does
    // not remove it, as the check of box->text() shows.
    box->setText(QStringLiteral("x"));
    QCOMPARE(spy.seen().size(), 1);
    QCOMPARE(spy.seen().first().text, QStringLiteral("pierwsze"));
    QCOMPARE(spy.seen().first().title, QStringLiteral("ASZYBKA!"));
    QCOMPARE(box->text(), QStringLiteral("x"));
    // A number with the Polish decimal comma and an empty text are both accepted, so the count
    // below stays at 1.
    form.field("Text2")->setText(QStringLiteral("1,5"));
    box->setText(QString());
    QCOMPARE(spy.seen().size(), 1);
}

void TestCalcKit::clearShowsNothing()
{
    CalcForm form(smallForm(), Polish);
    NoticeSpy spy;
    // Neither letter is a number, so both calls raise notices; spy.clear() drops them, leaving
    // only what ClearCommand itself might cause.
    form.field("Text1")->setText(QStringLiteral("a"));
    form.field("Text2")->setText(QStringLiteral("b"));
    form.result("Value")->setResult(QStringLiteral("12"));
    spy.clear();
    ClearCommand(form.fields({"Text1", "Text2"}), form.results({"Value"}));
    QVERIFY(spy.seen().isEmpty());
    QVERIFY(form.field("Text1")->text().isEmpty());
    QVERIFY(form.field("Text2")->text().isEmpty());
    QVERIFY(form.result("Value")->text().isEmpty());
    // Captions are not among the labels handed to ClearCommand and must keep their text.
    QCOMPARE(form.findChild<QLabel *>("Caption")->text(), QStringLiteral("podpis pola"));
}

void TestCalcKit::noticeKinds_data()
{
    QTest::addColumn<NoticeKind>("kind");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<bool>("information");
    QTest::newRow("plain") << NoticeKind::Plain << QStringList{"Ok"} << false;
    QTest::newRow("ok cancel") << NoticeKind::OkCancel << QStringList{"Cancel", "Ok"} << false;
    QTest::newRow("information") << NoticeKind::Information << QStringList{"Ok"} << true;
}

void TestCalcKit::noticeKinds()
{
    QFETCH(NoticeKind, kind);
    QFETCH(QStringList, buttons);
    QFETCH(bool, information);
    NoticeSpy spy;
    spy.setAnswer(NoticeSpy::Answer::Cancel);
    ShowNotice({QStringLiteral("treść"), QStringLiteral("tytuł"), kind}, nullptr);
    QCOMPARE(spy.seen().size(), 1);
    QCOMPARE(spy.seen().first().text, QStringLiteral("treść"));
    QCOMPARE(spy.seen().first().title, QStringLiteral("tytuł"));
    QCOMPARE(spy.seen().first().buttons, buttons);
    QCOMPARE(spy.seen().first().informationIcon, information);
    // Expecting the same value as for the information icon means that the other two kinds must
    // show no icon at all, not just a different one.
    QCOMPARE(spy.seen().first().anyIcon, information);
}

void TestCalcKit::labelsBeforeNotices()
{
    CalcForm form(smallForm(), Polish);
    NoticeSpy spy;
    QStringList shownWhileOpen;
    // Runs while a notice is open, so it captures what the user sees behind the box.
    spy.setWhileOpen([&] { shownWhileOpen << form.result("Value")->text(); });
    form.applyOutcome({{{QStringLiteral("Value"), QStringLiteral("7")}},
                       {{QStringLiteral("a"), QStringLiteral("t"), NoticeKind::Plain},
                        {QStringLiteral("b"), QStringLiteral("t"), NoticeKind::OkCancel}}});
    // One entry per notice. Had the label been filled only after the notices, the entries would be
    // empty instead of "7".
    QCOMPARE(shownWhileOpen, (QStringList{"7", "7"}));
    QCOMPARE(spy.seen().size(), 2);
    QCOMPARE(spy.seen().at(1).text, QStringLiteral("b"));
}

void TestCalcKit::cutResultHasTooltip()
{
    CalcForm form(smallForm(), Polish);
    ResultLabel *value = form.result("Value");
    value->setResult(QStringLiteral("1"));
    QVERIFY(value->toolTip().isEmpty());
    // The label is 450 / 15 = 30 pixels wide: room for "1" but not for these 16 characters.
    value->setResult(QStringLiteral("21,3333333333333"));
    QCOMPARE(value->toolTip(), QStringLiteral("21,3333333333333"));
    // An empty result must also remove the tooltip left by the previous value.
    value->setResult(QString());
    QVERIFY(value->toolTip().isEmpty());
}

void TestCalcKit::cutResultShowsItsFirstDigitsOnOneLine()
{
    CalcForm form(smallForm(), Polish);
    form.show();
    ResultLabel *value = form.result("Value");
    value->setResult(QStringLiteral("4,44444444444444"));
    const QImage shown = value->grab().toImage();
    // The text is aligned to the top left, so the bottom right corner serves as a sample of the
    // bare background.
    const QColor background = shown.pixelColor(shown.width() - 1, shown.height() - 1);
    // Only rows above the first baseline are searched, so that digits wrapped to a second line do
    // not count.
    const int firstLine = QFontMetrics(value->font()).ascent();
    int ink = 0;
    // Looks at the right third of the label, columns 20 to 29 of 30 at a device pixel ratio of 1.
    // Had the text broken after "4,", this part of the first line would be blank.
    for (int y = 0; y < firstLine; ++y)
        for (int x = shown.width() * 2 / 3; x < shown.width(); ++x)
            if (shown.pixelColor(x, y) != background)
                ++ink;
    QVERIFY2(ink > 0, "nothing shown right of the decimal comma");
}

// Creates the QApplication that widgets need before the first test runs.
QTEST_MAIN(TestCalcKit)
#include "tst_calckit.moc"
