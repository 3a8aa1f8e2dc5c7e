// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "common/calccore/calcoutcome.h"
#include "common/calccore/numbertext.h"
#include "common/calccore/reachableplace.h"
#include "common/calckit/accessibleform.h"
#include "common/calckit/calcform.h"
#include "common/calckit/clearcommand.h"
#include "common/calckit/commandbutton.h"
#include "common/calckit/imagelabel.h"
#include "common/calckit/numericfield.h"
#include "common/calckit/resultlabel.h"
#include "common/calckit/shownotice.h"
#include "testsupport/noticespy.h"
#include "testsupport/pixels.h"
#include "testsupport/resultfit.h"

#include <QAccessible>
#include <QClipboard>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTest>

using namespace calc;
using calc::testing::NoticeSpy;

// Tests the calculator window toolkit, largely on one small form: SmallForm describes it in twips,
// CalcForm builds the widgets, and the tests find them by name and compare geometry, focus,
// notices, painting and clipboard text with fixed values or with plain Qt labels. Each test builds
// the form it needs, so no widget state passes between tests, but the layout direction and the
// clipboard belong to the whole application. A NoticeSpy has to exist before a notice opens,
// because the box is modal and the test itself does not answer it.
Q_DECLARE_METATYPE(calc::NoticeKind)
Q_DECLARE_METATYPE(QLocale)

namespace {

const QLocale Polish(QLocale::Polish, QLocale::Poland);

// The second string names the widget in the layout and in lookups; the third is the notice text
// shown when the box gets text that is no number.
constexpr InputQuantity First{"a", "Text1", "pierwsze"};
constexpr InputQuantity Second{"b", "Text2", "drugie"};
constexpr ResultQuantity Value{"v", "Value"};

constexpr ResultQuantity Other{"w", "Other"};

// Two boxes, two results, one button; the caption reaches 15 twips into the box below it.
FormLayout SmallForm()
{
    // Positions and sizes are in twips, 15 to a pixel here: 150, 300, 3000 and 1500 give a window
    // of 200 x 100 pixels at (10, 20). Captions, units and the section are tied to boxes and
    // results by name, and nullptr means there is no unit. The list of names after the controls is
    // the tab order, which differs on purpose from the order of the controls; the last string
    // heads the copied results.
    return {QStringLiteral("kit"),
            {},
            150,
            300,
            3000,
            1500,
            {Label("Caption", "podpis pola", 0, 0, 1500, 390),
             Field(First, 0, 375, 1500, 375, "Caption", "Unit"),
             Field(Second, 1500, 375, 1500, 375, "Caption", nullptr),
             Label("Section", "grupa", 900, 900, 600, 255),
             Result(Value, 0, 900, 855, 255, "Caption", "Unit", "Section"),
             Label("Unit", "[V]", 600, 1200, 450, 255),
             Result(Other, 0, 1200, 450, 255, "Caption", nullptr),
             Button("Go", "Licz", 1500, 900, 1500, 495)},
            {QStringLiteral("Text2"), QStringLiteral("Go"), QStringLiteral("Text1")},
            QStringLiteral("obliczanie")};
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
    void tallNoticeFitsTheScreen();
    void cutResultHasTooltip();
    void cutResultShowsItsFirstDigitsOnOneLine();
    void resultTooWideShowsFewerDigits_data();
    void resultTooWideShowsFewerDigits();
    void resultThatFitsIsPaintedAsALabel();
    void leftToRightInRightToLeftLocales_data();
    void leftToRightInRightToLeftLocales();
    void enterPressesTheFocusedButton();
    void placement_data();
    void placement();
    void smallScreenScrolls();
    void contextMenuCopies();
    void imageLabelPaintsAsAPixmapWould_data();
    void imageLabelPaintsAsAPixmapWould();
};

void TestCalcKit::geometryInTwips()
{
    CalcForm form(SmallForm(), Polish);
    QCOMPARE(form.geometry(), QRect(10, 20, 200, 100));
    // 1500 / 15 = 100 and 375 / 15 = 25, so the box starts at (100, 25) and measures 100 x 25.
    QCOMPARE(form.findChild<QWidget *>("Text2")->geometry(), QRect(100, 25, 100, 25));
    QCOMPARE(form.findChild<QWidget *>("Go")->geometry(), QRect(100, 60, 100, 33));
    QCOMPARE(form.objectName(), QStringLiteral("Form1"));
}

void TestCalcKit::boxesLieAboveTheirCaptions()
{
    CalcForm form(SmallForm(), Polish);
    // The caption is 390 / 15 = 26 pixels high and covers rows 0 to 25, while the box starts at
    // row 25. The point lies in that shared row, where the box has to win or a click there would
    // miss it.
    QCOMPARE(form.childAt(5, 25), form.field("Text1"));
}

void TestCalcKit::tabOrderAndFirstFocus()
{
    CalcForm form(SmallForm(), Polish);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    // The first name in the tab list gets the focus, although Text1 comes first among the
    // controls.
    QCOMPARE(QApplication::focusWidget(), form.field("Text2"));
    QStringList visited;
    // Three steps go once round the whole list and come back to Text2, so the wrap at the end is
    // covered too; Backtab then goes the other way, from Text2 to Text1.
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, (QStringList{"Go", "Text1", "Text2"}));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), form.field("Text1"));
}

void TestCalcKit::accessibleNames()
{
    InstallAccessibleForm(); // as AppStart does for the programs
    CalcForm form(SmallForm(), Polish);
    QCOMPARE(QAccessible::queryAccessibleInterface(&form)->role(), QAccessible::Window);
    // The name is the caption followed by the unit when there is one. A result carries the same
    // words in its description, with its section in front, as its text is the value itself.
    QCOMPARE(form.field("Text1")->accessibleName(), QStringLiteral("podpis pola [V]"));
    QCOMPARE(form.field("Text2")->accessibleName(), QStringLiteral("podpis pola"));
    QCOMPARE(form.result("Value")->accessibleDescription(),
             QStringLiteral("grupa, podpis pola [V]"));
    QCOMPARE(form.result("Other")->accessibleDescription(), QStringLiteral("podpis pola"));
}

void TestCalcKit::changeRuleOnEveryChange()
{
    CalcForm form(SmallForm(), Polish);
    form.show();
    NoticeSpy spy;
    NumericField *box = form.field("Text1");
    // Setting the text from code sets off the same check as typing does. The notice takes its text
    // from the quantity, and the rejected text stays in the box.
    box->setText(QStringLiteral("x"));
    QCOMPARE(spy.seen().size(), 1);
    QCOMPARE(spy.seen().first().text, QStringLiteral("pierwsze"));
    QCOMPARE(spy.seen().first().title, QStringLiteral("ASZYBKA!"));
    QCOMPARE(box->text(), QStringLiteral("x"));
    // Neither a number with the Polish decimal comma nor an empty box is an error, so the count
    // stays at 1.
    form.field("Text2")->setText(QStringLiteral("1,5"));
    box->setText(QString());
    QCOMPARE(spy.seen().size(), 1);
}

void TestCalcKit::clearShowsNothing()
{
    CalcForm form(SmallForm(), Polish);
    NoticeSpy spy;
    form.field("Text1")->setText(QStringLiteral("a"));
    form.field("Text2")->setText(QStringLiteral("b"));
    form.result("Value")->setResult(QStringLiteral("12"));
    // Filling the boxes with letters has already opened notices; they are forgotten here so that
    // only those caused by clearing would count.
    spy.clear();
    // Emptying a box is a change too, so this relies on the change rule accepting empty text. Only
    // the boxes and results passed in are cleared; the caption keeps its text.
    ClearCommand(form.fields({"Text1", "Text2"}), form.results({"Value"}));
    QVERIFY(spy.seen().isEmpty());
    QVERIFY(form.field("Text1")->text().isEmpty());
    QVERIFY(form.field("Text2")->text().isEmpty());
    QVERIFY(form.result("Value")->text().isEmpty());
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
    // The box is dismissed with Cancel for every kind, also where the only button is OK;
    // ShowNotice returns nothing, so the answer cannot reach the caller.
    spy.setAnswer(NoticeSpy::Answer::Cancel);
    ShowNotice({QStringLiteral("treść"), QStringLiteral("tytuł"), kind}, nullptr);
    QCOMPARE(spy.seen().size(), 1);
    QCOMPARE(spy.seen().first().text, QStringLiteral("treść"));
    QCOMPARE(spy.seen().first().title, QStringLiteral("tytuł"));
    QCOMPARE(spy.seen().first().buttons, buttons);
    QCOMPARE(spy.seen().first().informationIcon, information);
    // Checked apart from the information icon: the plain and OK/Cancel kinds must show no icon at
    // all, not just a different one.
    QCOMPARE(spy.seen().first().anyIcon, information);
}

void TestCalcKit::labelsBeforeNotices()
{
    CalcForm form(SmallForm(), Polish);
    NoticeSpy spy;
    QStringList shownWhileOpen;
    // Runs once for each notice while it is open. Two notices therefore give two readings, and
    // both must already see the new result, because a notice blocks until it is answered.
    spy.setWhileOpen([&] { shownWhileOpen << form.result("Value")->text(); });
    form.applyOutcome({{{QStringLiteral("Value"), QStringLiteral("7")}},
                       {{QStringLiteral("a"), QStringLiteral("t"), NoticeKind::Plain},
                        {QStringLiteral("b"), QStringLiteral("t"), NoticeKind::OkCancel}}});
    QCOMPARE(shownWhileOpen, (QStringList{"7", "7"}));
    QCOMPARE(spy.seen().size(), 2);
    QCOMPARE(spy.seen().at(1).text, QStringLiteral("b"));
}

// A notice taller than the screen scrolls its text between the title and the buttons, which
// stay on the screen with OK focused; a short one is shown as it is.
void TestCalcKit::tallNoticeFitsTheScreen()
{
    CalcForm form(SmallForm(), Polish);
    form.show();
    // The notices below have the form as parent and their focus is checked, which needs an active
    // window.
    QVERIFY(QTest::qWaitForWindowActive(&form));
    const QRect available = form.screen()->availableGeometry();
    QString text;
    // Repeats the sentence until the text has at least 20000 characters, meant to be too tall for
    // the screen the test runs on.
    while (text.size() < 20000)
        text += QStringLiteral("Zdanie pomocy, które powtarza się długo. ");
    // Plain copies of what is measured, since the box is not available once ShowNotice has
    // returned. The button's rectangle is in global coordinates, like the frame of the box, so
    // that the two can be compared.
    struct Seen
    {
        QRect box;
        QRect ok;
        bool okFocused = false;
        bool scrolls = false;
    };
    QList<Seen> seen;
    NoticeSpy spy;
    spy.setWhileOpen([&seen] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QAbstractButton *ok = box->button(QMessageBox::Ok);
        seen.append({box->frameGeometry(), QRect(ok->mapToGlobal(QPoint()), ok->size()),
                     box->focusWidget() == ok, box->findChild<QScrollArea *>() != nullptr});
    });
    ShowNotice({text, QStringLiteral("POMOC"), NoticeKind::Plain}, &form);
    ShowNotice({QStringLiteral("krótko"), QStringLiteral("POMOC"), NoticeKind::OkCancel}, &form);
    QCOMPARE(seen.size(), 2);
    // The spy still reads the whole text, so moving it into a scroll area must not cut it or hide
    // it from code that asks for it.
    QCOMPARE(spy.seen().first().text, text);
    QVERIFY(seen.first().scrolls);
    QVERIFY2(available.contains(seen.first().box),
             qPrintable(QStringLiteral("%1 x %2 at %3, %4")
                            .arg(seen.first().box.width())
                            .arg(seen.first().box.height())
                            .arg(seen.first().box.x())
                            .arg(seen.first().box.y())));
    QVERIFY(seen.first().box.contains(seen.first().ok));
    QVERIFY(seen.first().okFocused);
    QVERIFY(!seen.last().scrolls);
    // OK has the focus in the OK/Cancel box as well, not Cancel.
    QVERIFY(seen.last().okFocused);
}

void TestCalcKit::cutResultHasTooltip()
{
    CalcForm form(SmallForm(), Polish);
    ResultLabel *value = form.result("Value");
    value->setResult(QStringLiteral("1"));
    QVERIFY(value->toolTip().isEmpty());
    // The label is 855 / 15 = 57 pixels wide, too narrow for these 16 characters, so the tooltip
    // gives the full value. The empty result afterwards must take the old tooltip away.
    value->setResult(QStringLiteral("21,3333333333333"));
    QCOMPARE(value->toolTip(), QStringLiteral("21,3333333333333"));
    value->setResult(QString());
    QVERIFY(value->toolTip().isEmpty());
}

void TestCalcKit::cutResultShowsItsFirstDigitsOnOneLine()
{
    CalcForm form(SmallForm(), Polish);
    form.show();
    ResultLabel *value = form.result("Value");
    value->setResult(QStringLiteral("4,44444444444444"));
    const QImage shown = value->grab().toImage();
    // The bottom right corner is taken as background; this holds as long as the text stays on the
    // first line and does not reach the corner.
    const QColor background = shown.pixelColor(shown.width() - 1, shown.height() - 1);
    // Only rows above the baseline of the first line are searched. Were the text wrapped after the
    // comma, the digits would move to a second line and leave the right part of these rows blank.
    const int firstLine = QFontMetrics(value->font()).ascent();
    int ink = 0;
    for (int y = 0; y < firstLine; ++y)
        for (int x = shown.width() * 2 / 3; x < shown.width(); ++x)
            if (shown.pixelColor(x, y) != background)
                ++ink;
    QVERIFY2(ink > 0, "nothing shown right of the decimal comma");
}

void TestCalcKit::resultTooWideShowsFewerDigits_data()
{
    QTest::addColumn<QString>("full");
    QTest::addColumn<QString>("starts");
    QTest::addColumn<QString>("ends");
    // The exponent has to survive the shortening: without E-09 the label would show a number a
    // thousand million times too large. Digits are dropped from the mantissa only.
    QTest::newRow("exponent") << "2,66666666666667E-09"
                              << "2,"
                              << "E-09";
    QTest::newRow("negative exponent") << "-1,06666666666667E-05"
                                       << "-1,"
                                       << "E-05";
    QTest::newRow("fraction") << "21,3333333333333"
                              << "21,3"
                              << "3";
    // Ending in 8 shows that the value is rounded to the digits that fit; cutting it off would
    // leave a 7 at the end.
    QTest::newRow("negative fraction") << "-277,777777777778"
                                       << "-27"
                                       << "8";
    // No digit before the comma can be dropped without changing the magnitude, so the value
    // changes to exponent form: 15 integer digits give E+14.
    QTest::newRow("too many integer digits") << "123456789012345"
                                             << "1,"
                                             << "E+14";
}

// The 57-pixel label holds about ten characters of the window's font.
void TestCalcKit::resultTooWideShowsFewerDigits()
{
    QFETCH(QString, full);
    QFETCH(QString, starts);
    QFETCH(QString, ends);
    CalcForm form(SmallForm(), Polish);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    ResultLabel *value = form.result("Value");
    value->setResult(full);
    // The label keeps the full value as its text and tooltip; only shownText, what is painted, is
    // shorter. Code that reads the result must not get the shortened form.
    QCOMPARE(value->text(), full);
    QCOMPARE(value->toolTip(), full);
    const QString shown = value->shownText();
    QVERIFY2(shown.startsWith(starts) && shown.endsWith(ends) && shown.size() < full.size(),
             qPrintable(shown));
    const QStringList problems = testing::FitProblems(&form);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
}

void TestCalcKit::resultThatFitsIsPaintedAsALabel()
{
    CalcForm form(SmallForm(), Polish);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    ResultLabel *value = form.result("Value");
    value->setResult(QStringLiteral("-3,5"));
    QCOMPARE(value->shownText(), QStringLiteral("-3,5"));
    QVERIFY(value->toolTip().isEmpty());
    // The reference has the same parent, and so the same font, and the same place and alignment;
    // not one pixel may differ when nothing has to be shortened.
    QLabel plain(QStringLiteral("-3,5"), &form);
    plain.setGeometry(value->geometry());
    plain.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    plain.show();
    QCOMPARE(testing::DifferentPixels(testing::Pixels(value), testing::Pixels(&plain)), 0);
}

void TestCalcKit::leftToRightInRightToLeftLocales_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::newRow("ar_EG") << QLocale(QLocale::Arabic, QLocale::Egypt);
    QTest::newRow("fa_IR") << QLocale(QLocale::Persian, QLocale::Iran);
}

// The window of a right-to-left translation still reads left to right, and a negative result
// shows its sign, then its leading digits, from the label's left edge.
void TestCalcKit::leftToRightInRightToLeftLocales()
{
    QFETCH(QLocale, locale);
    QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    // The direction is global to the application. The guard puts it back even when a failed check
    // leaves the function early, so later tests do not run in a mirrored layout.
    const auto restore = qScopeGuard([] { QGuiApplication::setLayoutDirection(Qt::LeftToRight); });
    CalcForm form(SmallForm(), locale);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.layoutDirection(), Qt::LeftToRight);
    QCOMPARE(form.field("Text1")->layoutDirection(), Qt::LeftToRight);

    // A button's caption and a notice read as the window does, whatever the application's
    // direction ("...o programie" otherwise).
    CommandButton button(QStringLiteral("o programie..."), &form);
    button.setGeometry(0, 0, 81, 25);
    button.show();
    // The same button is drawn once under each application direction. Right to left is set again
    // afterwards, because the notice and the result below have to be tested under it.
    const QImage turned = testing::Pixels(&button);
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    QCOMPARE(testing::DifferentPixels(turned, testing::Pixels(&button)), 0);
    QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    NoticeSpy spy;
    // Starts with the wrong direction, so the check fails if the callback never runs.
    Qt::LayoutDirection noticeDirection = Qt::RightToLeft;
    spy.setWhileOpen([&noticeDirection] {
        noticeDirection = QApplication::activeModalWidget()->layoutDirection();
    });
    ShowNotice({QStringLiteral("treść"), QStringLiteral("tytuł"), NoticeKind::Plain}, &form);
    QCOMPARE(noticeDirection, Qt::LeftToRight);
    button.hide();

    ResultLabel *value = form.result("Value");
    // Only the sign and 27 are compared, since the digits after them depend on how far the value
    // is shortened. The sign is the locale's own, while the digits are expected as 0 to 9.
    value->setResult(FormatResult(-277.777777777778, locale));
    QVERIFY(value->shownText().startsWith(locale.negativeSign() + QStringLiteral("27")));
    // The same sign glyph and digits drawn from left to right on their own.
    QString sign = locale.negativeSign();
    // The locale's sign may contain invisible direction marks (Arabic letter mark, left-to-right
    // mark, right-to-left mark). The reference leaves them out, so that it draws the bare sign and
    // digits in plain order.
    sign.remove(QChar(0x061c)).remove(QChar(0x200e)).remove(QChar(0x200f));
    const QString lead = sign + QStringLiteral("27");
    QLabel reference(lead, &form);
    reference.setGeometry(value->geometry());
    reference.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    reference.show();
    const int leadWidth = value->fontMetrics().horizontalAdvance(lead);
    // Both pictures are cut to the width of the sign and two digits; beyond that the result goes
    // on and the reference is empty.
    const QRect leading(0, 0, leadWidth, value->height());
    QCOMPARE(testing::DifferentPixels(testing::Pixels(value).copy(leading),
                                      testing::Pixels(&reference).copy(leading)),
             0);
}

void TestCalcKit::enterPressesTheFocusedButton()
{
    CalcForm form(SmallForm(), Polish);
    int presses = 0;
    form.onClick("Go", [&presses] { ++presses; });
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    auto *go = form.findChild<QPushButton *>("Go");
    // Focus is moved here because the form starts in Text2, and Enter is to press only the button
    // that has the focus.
    go->setFocus();
    QTest::keyClick(go, Qt::Key_Return);
    QCOMPARE(presses, 1);
    // Enter on the number pad is a key of its own and arrives with the keypad modifier, which must
    // not be taken for a modifier such as Ctrl; Ctrl+Return below leaves the count at 3.
    QTest::keyClick(go, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(presses, 2);
    QTest::keyClick(go, Qt::Key_Space);
    QCOMPARE(presses, 3);
    QTest::keyClick(go, Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(presses, 3);
    // The button works without being a default button, which would let Enter in a box press it,
    // and it is not left held down after the key is released.
    QVERIFY(!go->isDefault() && !go->autoDefault() && !go->isDown());
    // In a box, Enter and Escape press nothing.
    form.field("Text1")->setFocus();
    QTest::keyClick(form.field("Text1"), Qt::Key_Return);
    QTest::keyClick(form.field("Text1"), Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClick(form.field("Text1"), Qt::Key_Escape);
    QCOMPARE(presses, 3);
}

void TestCalcKit::placement_data()
{
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QRect>("place");
    const QRect stored(56, 122, 622, 445);
    QTest::newRow("fits") << QRect(0, 0, 1280, 1024) << stored;
    QTest::newRow("exactly") << QRect(56, 122, 622, 445) << stored;
    // The window is moved only as far as needed: 660 - 622 = 38 from the left, with the top
    // unchanged. In the next row 500 - 445 = 55 from the top in the same way.
    QTest::newRow("beyond the right edge") << QRect(0, 0, 660, 1024) << QRect(38, 122, 622, 445);
    QTest::newRow("beyond the bottom edge") << QRect(0, 0, 1280, 500) << QRect(56, 55, 622, 445);
    QTest::newRow("area beside a panel") << QRect(100, 150, 1180, 874) << QRect(100, 150, 622, 445);
    // When one dimension does not fit, the window goes to the corner of the area in both
    // directions: only the width is cut to 512, yet the top moves from 122 to 0. The row below
    // does the same with the height, and its left edge moves from 56 to 0.
    QTest::newRow("too narrow") << QRect(0, 0, 512, 1024) << QRect(0, 0, 512, 445);
    QTest::newRow("too low") << QRect(0, 30, 1280, 400) << QRect(0, 30, 622, 400);
    QTest::newRow("too small") << QRect(0, 0, 320, 240) << QRect(0, 0, 320, 240);
}

void TestCalcKit::placement()
{
    QFETCH(QRect, available);
    QFETCH(QRect, place);
    QCOMPARE(ReachablePlace(QRect(56, 122, 622, 445), available), place);
}

// The 200 x 100 window on a 150 x 80 screen: cut down to it, scroll bars for the rest, and
// every control reached by Tab shows whole, at its own size.
void TestCalcKit::smallScreenScrolls()
{
    CalcForm form(SmallForm(), Polish);
    QVERIFY(!form.horizontalScrollBar() && !form.verticalScrollBar());
    // Collected before the window is cut down, so the list holds the form's controls and no scroll
    // bars; their places serve as the reference for every comparison below.
    const QList<QWidget *> controls =
        form.findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    QHash<QWidget *, QRect> before;
    for (QWidget *control : controls)
        before.insert(control, control->geometry());

    form.placeWithin(QRect(0, 0, 150, 80));
    QCOMPARE(form.geometry(), QRect(0, 0, 150, 80));
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QVERIFY(form.horizontalScrollBar() && form.horizontalScrollBar()->isVisible());
    QVERIFY(form.verticalScrollBar() && form.verticalScrollBar()->isVisible());
    const int barWidth = form.verticalScrollBar()->width();
    // What remains visible once the scroll bars have taken their strip from the right and the
    // bottom.
    const QRect view(0, 0, 150 - barWidth, 80 - form.horizontalScrollBar()->height());

    // Go and Text1 lie in opposite corners, so going from one to the other forces scrolling both
    // ways; Go comes again at the end to be in view for the click.
    for (const char *name : {"Go", "Text1", "Text2", "Go"}) {
        auto *control = form.findChild<QWidget *>(name);
        control->setFocus();
        QVERIFY2(view.contains(control->geometry()), name);
        const QPoint offset(form.horizontalScrollBar()->value(), form.verticalScrollBar()->value());
        // All controls move together by the scroll offset and keep their sizes. With bars at (50,
        // 20), say, a control from (100, 60) would be at (50, 40).
        for (QWidget *each : controls)
            QCOMPARE(each->geometry(), before.value(each).translated(-offset));
    }
    int presses = 0;
    form.onClick("Go", [&presses] { ++presses; });
    auto *go = form.findChild<QWidget *>("Go");
    QTest::mouseClick(go, Qt::LeftButton);
    QCOMPARE(presses, 1);

    // With enough room again the window returns to its stored place and size, the bars are removed
    // and the scroll offset left by the loop is undone.
    form.placeWithin(QRect(0, 0, 1280, 1024));
    QCOMPARE(form.geometry(), QRect(10, 20, 200, 100));
    QVERIFY(!form.horizontalScrollBar() && !form.verticalScrollBar());
    for (QWidget *control : controls)
        QCOMPARE(control->geometry(), before.value(control));
}

void TestCalcKit::contextMenuCopies()
{
    CalcForm form(SmallForm(), Polish);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->setText(QStringLiteral("before"));
    // An empty result offers nothing to copy: the choice fails and the clipboard keeps its marker
    // text.
    QVERIFY(!testing::ChooseFromContextMenu(form.result("Other"), QStringLiteral("Kopiuj")));
    QCOMPARE(clipboard->text(), QStringLiteral("before"));

    form.result("Value")->setResult(QStringLiteral("2,66666666666667E-09"));
    QVERIFY(testing::ChooseFromContextMenu(form.result("Value"), QStringLiteral("Kopiuj")));
    // The full value is copied although the label is too narrow to show it.
    QCOMPARE(clipboard->text(), QStringLiteral("2,66666666666667E-09"));
    QVERIFY(testing::ChooseFromContextMenu(form.result("Value"),
                                           QStringLiteral("Kopiuj wszystkie wyniki")));
    // The heading, the boxes as the values found them (both empty here) and the values.
    const QString heading = QStringLiteral("obliczanie\n\npodpis pola\t\t[V]\npodpis pola\t\n\n");
    QCOMPARE(clipboard->text(),
             heading + QStringLiteral("grupa, podpis pola\t2,66666666666667E-09\t[V]\n"));
    form.result("Other")->setResult(QStringLiteral("7"));
    QVERIFY(testing::ChooseFromContextMenu(form.result("Value"),
                                           QStringLiteral("Kopiuj wszystkie wyniki")));
    QCOMPARE(
        clipboard->text(),
        heading
            + QStringLiteral("grupa, podpis pola\t2,66666666666667E-09\t[V]\npodpis pola\t7\n"));
    // Using the menu must not move the focus to a result, or results would get in the way of the
    // tab order.
    QVERIFY(!qobject_cast<ResultLabel *>(QApplication::focusWidget()));
    QCOMPARE(form.result("Value")->focusPolicy(), Qt::NoFocus);
}

void TestCalcKit::imageLabelPaintsAsAPixmapWould_data()
{
    QTest::addColumn<bool>("framed");
    QTest::newRow("plain") << false;
    QTest::newRow("sunken panel") << true;
}

// A one-bit picture with colours other than black and white, of a width that is no whole
// number of bytes and more rows than one band, in a label larger than itself.
void TestCalcKit::imageLabelPaintsAsAPixmapWould()
{
    QFETCH(bool, framed);
    QImage image(77, 70, QImage::Format_Mono);
    // Index 0 is the light colour and index 1 the dark one, so mixed up indices or ignored colours
    // would show.
    image.setColorTable({qRgb(250, 245, 230), qRgb(20, 40, 90)});
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, (x * 3 + y * 5) % 7 == 0 || x == image.width() - 1 ? 1 : 0);

    QWidget window;
    QLabel reference(&window);
    reference.setPixmap(QPixmap::fromImage(image));
    reference.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ImageLabel label(image, &window);
    for (QLabel *shown : {&reference, static_cast<QLabel *>(&label)}) {
        if (framed) {
            shown->setFrameShape(QFrame::Panel);
            shown->setFrameShadow(QFrame::Sunken);
            shown->setLineWidth(2);
        }
        shown->resize(90, 85);
    }
    QCOMPARE(testing::DifferentPixels(testing::Pixels(&label), testing::Pixels(&reference)), 0);
    // Code that asks the label for its pixmap still gets one of the picture's size.
    QCOMPARE(label.pixmap().size(), image.size());
}

// Unlike the form, the application object is made once here and serves all the tests.
QTEST_MAIN(TestCalcKit)
#include "tst_calckit.moc"
