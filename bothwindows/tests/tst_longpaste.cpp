// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "bothwindows/windowcase.h"
#include "common/calckit/numericfield.h"
#include "filtr/filtrcontrols.h"
#include "pentak/pentakcontrols.h"
#include "testsupport/formdriver.h"
#include "testsupport/noticespy.h"
#include "testsupport/resultfit.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <QTimer>

using calc::testing::ClickButton;
using calc::testing::FillFields;
using calc::testing::NoticeSpy;
using calc::testing::OpenActiveWindow;
using calc::testing::ResultTexts;
using calc::testing::WindowCase;

class TestLongPaste : public QObject
{
    Q_OBJECT
private slots:
    void pasteIntoBox_data();
    void pasteIntoBox();
    void typingPastTheLimit();
    void longTextSetByTheProgram();
    void pasteFromTheBoxMenu();
};

void TestLongPaste::pasteIntoBox_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("message"); // the box's not-a-number message
    QTest::addColumn<QString>("held");    // the box's text before the paste
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<bool>("kept");   // the box takes the paste whole, or keeps what it held
    QTest::addColumn<bool>("number"); // what the box holds afterwards reads as a number
    constexpr int Max = calc::NumericField::MaxTextLength;
    // Digits alone are still no number: their value is far past the largest double.
    const QString digits(100000, u'7');
    const QString letters(100000, u'x');
    // Cut at any length, these would read as zero.
    const QString letterAtEnd = QString("0,") + QString(99997, u'0') + "x";
    const QString letterAtEndAtMax = QString("0,") + QString(Max - 3, u'0') + "x";
    const QString letterAtEndPastMax = QString("0,") + QString(Max - 2, u'0') + "x";
    const auto row = [](const char *program, const calc::InputQuantity &box, const char *what) {
        return &(QTest::addRow("%s, %s, %s", program, box.symbol, what) << QString::fromLatin1(
                     program) << QString::fromLatin1(box.box) << QString::fromUtf8(box.message));
    };
    using namespace filtr::in;
    *row("filtr", Ia, "digits") << "" << digits << false << false;
    *row("filtr", p, "letters") << "" << letters << false << false;
    *row("filtr", Uwe, "a letter at the end") << "" << letterAtEnd << false << false;
    *row("filtr", Uwe, "a letter at the end, at the limit")
        << "" << letterAtEndAtMax << true << false;
    *row("filtr", Uwe, "a letter at the end, past the limit")
        << "" << letterAtEndPastMax << false << false;
    *row("filtr", C, "a number at the limit")
        << "" << QString(Max - 2, u'0') + "16" << true << true;
    *row("filtr", C, "past the limit after what the box holds")
        << "16" << QString(Max - 1, u'0') << false << true;
    *row("pentak", pentak::in::Zgl, "digits") << "" << digits << false << false;
    *row("pentak", pentak::in::Rs, "letters") << "0,5" << letters << false << true;
}

// A paste that would make a box's text longer than any number needs is refused whole, with
// the box's not-a-number notice, and the box keeps what it held; a shorter one is kept whole.
// Never is a text cut, which could make another number of it.
void TestLongPaste::pasteIntoBox()
{
    QFETCH(QString, program);
    QFETCH(QString, box);
    QFETCH(QString, message);
    QFETCH(QString, held);
    QFETCH(QString, pasted);
    QFETCH(bool, kept);
    QFETCH(bool, number);

    const WindowCase window = OpenActiveWindow(program);
    calc::CalcForm &form = *window.form;
    FillFields(&form, window.fields, window.example);
    ClickButton(&form, window.compute);
    calc::NumericField *target = form.field(box);
    target->setText(held);
    const QStringList textsBefore = form.texts(window.fields);
    const QStringList labelsBefore = ResultTexts(&form, window.labels);
    QVERIFY(!labelsBefore.contains(QString()));

    NoticeSpy spy;
    QGuiApplication::clipboard()->setText(pasted);
    target->setFocus();
    target->end(false);
    QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);

    const int notices = kept && number ? 0 : 1;
    QCOMPARE(spy.seen().size(), notices);
    if (notices != 0) {
        QCOMPARE(spy.seen().first().text, message);
        QCOMPARE(spy.seen().first().title, QStringLiteral("ASZYBKA!"));
    }
    QCOMPARE(target->text(), kept ? held + pasted : held);
    QStringList texts = textsBefore;
    texts[window.fields.indexOf(box)] = target->text();
    QCOMPARE(form.texts(window.fields), texts);
    QCOMPARE(ResultTexts(&form, window.labels), labelsBefore);
    QCOMPARE(QGuiApplication::clipboard()->text(), pasted);

    bool timerFired = false;
    QTimer::singleShot(0, &form, [&timerFired] { timerFired = true; });
    QTRY_VERIFY(timerFired);

    // Computing with a long non-number is the calculation's not-a-number case: one notice,
    // and the labels keep their results.
    if (kept && !number) {
        ClickButton(&form, window.compute);
        QCOMPARE(spy.seen().size(), 2);
        QCOMPARE(spy.seen().last().text, message);
        QCOMPARE(ResultTexts(&form, window.labels), labelsBefore);
    }

    const qsizetype seen = spy.seen().size();
    const QString other = window.fields.at((window.fields.indexOf(box) + 1) % window.fields.size());
    calc::NumericField *next = form.field(other);
    next->clear();
    next->setFocus();
    QTest::keyClicks(next, "42");
    QCOMPARE(next->text(), QStringLiteral("42"));
    QCOMPARE(spy.seen().size(), seen);
}

// Typed one key at a time, the box refuses the key past the limit alone.
void TestLongPaste::typingPastTheLimit()
{
    const WindowCase window = OpenActiveWindow(QStringLiteral("filtr"));
    calc::CalcForm &form = *window.form;
    calc::NumericField *box = form.field(filtr::in::Ia.box);
    const QString full = QString(calc::NumericField::MaxTextLength - 1, u'0') + "6";
    box->setText(full);
    box->setFocus();
    box->end(false);
    NoticeSpy spy;
    QTest::keyClick(box, '0');
    QCOMPARE(spy.seen().size(), 1);
    QCOMPARE(box->text(), full);
    QTest::keyClick(box, Qt::Key_Backspace);
    QCOMPARE(box->text(), full.chopped(1));
    QCOMPARE(spy.seen().size(), 1);
}

// The limit is on the user's edits alone: a text the program sets is kept whole, with the
// not-a-number notice of any change, and the user can shorten it.
void TestLongPaste::longTextSetByTheProgram()
{
    const WindowCase window = OpenActiveWindow(QStringLiteral("filtr"));
    calc::CalcForm &form = *window.form;
    calc::NumericField *box = form.field(filtr::in::Ia.box);
    NoticeSpy spy;
    const QString letters(100000, u'x');
    box->setText(letters);
    QCOMPARE(box->text(), letters);
    QCOMPARE(spy.seen().size(), 1);
    box->setFocus();
    box->end(false);
    QTest::keyClick(box, Qt::Key_Backspace);
    QCOMPARE(box->text(), letters.chopped(1));
    QCOMPARE(spy.seen().size(), 2);
    QTest::keyClick(box, 'x');
    QCOMPARE(box->text(), letters.chopped(1));
    QCOMPARE(spy.seen().size(), 3);
}

// The box's own context menu pastes through the line edit: refused whole all the same.
void TestLongPaste::pasteFromTheBoxMenu()
{
    const WindowCase window = OpenActiveWindow(QStringLiteral("filtr"));
    calc::CalcForm &form = *window.form;
    calc::NumericField *box = form.field(filtr::in::Uwe.box);
    box->setText(QStringLiteral("300"));
    NoticeSpy spy;
    QGuiApplication::clipboard()->setText(QString(100000, u'7'));
    QVERIFY(calc::testing::ChooseFromContextMenu(box, QStringLiteral("Paste")));
    QCOMPARE(spy.seen().size(), 1);
    QCOMPARE(spy.seen().first().text, QString::fromUtf8(filtr::in::Uwe.message));
    QCOMPARE(box->text(), QStringLiteral("300"));
}

QTEST_MAIN(TestLongPaste)
#include "tst_longpaste.moc"
