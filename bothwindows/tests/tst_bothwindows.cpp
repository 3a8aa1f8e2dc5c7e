// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "bothwindows/windowcase.h"
#include "common/numericfield.h"
#include "common/resultlabel.h"
#include "filtr/filtrcontrols.h"
#include "filtr/form1.h"
#include "pentak/form1.h"
#include "pentak/pentakcontrols.h"
#include "testsupport/captionfit.h"
#include "testsupport/formdriver.h"
#include "testsupport/noticespy.h"
#include "testsupport/pixels.h"

#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

using calc::testing::ClickButton;
using calc::testing::FillFields;
using calc::testing::NoticeSpy;
using calc::testing::OpenActiveWindow;
using calc::testing::ResultTexts;
using calc::testing::WindowCase;

Q_DECLARE_METATYPE(calc::Notice)
Q_DECLARE_METATYPE(calc::NoticeKind)

// What both windows must do alike, each case a row for each window.
class TestBothWindows : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void startState_data();
    void startState();
    void placeAndGeometry_data();
    void placeAndGeometry();
    void controlPlaces_data();
    void controlPlaces();
    void typingNotANumber_data();
    void typingNotANumber();
    void clearOverNonNumbers_data();
    void clearOverNonNumbers();
    void emptyBoxDoesNothing_data();
    void emptyBoxDoesNothing();
    void enterAndEscapeDoNothing_data();
    void enterAndEscapeDoNothing();
    void fixedNotices_data();
    void fixedNotices();
    void captionsFit_data();
    void captionsFit();
    void pictureUnscaled_data();
    void pictureUnscaled();
    void enterOnEachButton_data();
    void enterOnEachButton();
    void smallScreen_data();
    void smallScreen();

private:
    // The window of the current row's program, shown and active.
    calc::CalcForm &open();
    void fill(const QStringList &texts) const
    {
        FillFields(m_window.form.get(), m_window.fields, texts);
    }
    QStringList results() const { return ResultTexts(m_window.form.get(), m_window.labels); }
    void click(const char *button) const { ClickButton(m_window.form.get(), button); }

    WindowCase m_window;
    NoticeSpy *m_spy = nullptr;
};

namespace {

void AddPrograms()
{
    QTest::addColumn<QString>("program");
}

QTestData &Row(const char *program, const char *what)
{
    return QTest::addRow("%s, %s", program, what) << QString::fromLatin1(program);
}

} // namespace

void TestBothWindows::init()
{
    m_spy = new NoticeSpy;
}

void TestBothWindows::cleanup()
{
    delete m_spy;
    m_window = {};
}

calc::CalcForm &TestBothWindows::open()
{
    QFETCH(QString, program);
    m_window = OpenActiveWindow(program);
    return *m_window.form;
}

void TestBothWindows::startState_data()
{
    AddPrograms();
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("firstBox");
    Row("filtr", "start") << "Daziv arodizizo" << filtr::in::Ia.box;
    Row("pentak", "start") << "vorazurazo zodi r uriver U" << pentak::in::f.box;
}

void TestBothWindows::startState()
{
    QFETCH(QString, title);
    QFETCH(QString, firstBox);
    calc::CalcForm &form = open();
    for (const QString &name : m_window.fields)
        QVERIFY(form.field(name)->text().isEmpty());
    QCOMPARE(results(), QStringList(m_window.labels.size()));
    QCOMPARE(QApplication::focusWidget(), form.field(firstBox));
    QCOMPARE(form.windowTitle(), title);
    QCOMPARE(form.windowIcon().availableSizes(), (QList<QSize>{{16, 16}, {32, 32}}));
}

void TestBothWindows::placeAndGeometry_data()
{
    AddPrograms();
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<int>("controls");
    Row("filtr", "window") << QRect(56, 122, 622, 445) << 31;
    Row("pentak", "window") << QRect(13, 73, 784, 524) << 80;
}

// The window's place and size, and every control inside it.
void TestBothWindows::placeAndGeometry()
{
    QFETCH(QRect, geometry);
    QFETCH(int, controls);
    calc::CalcForm &form = open();
    QCOMPARE(form.geometry(), geometry);
    const QList<QWidget *> children =
        form.findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    QCOMPARE(children.size(), controls);
    for (const QWidget *control : children)
        QVERIFY2(form.rect().contains(control->geometry()), qPrintable(control->objectName()));
}

void TestBothWindows::controlPlaces_data()
{
    AddPrograms();
    QTest::addColumn<QString>("control");
    QTest::addColumn<QRect>("rect");
    // The window's twips divided by 15.
    Row("filtr", "heading") << "Label1" << QRect(24, 8, 273, 17);
    Row("filtr", "box of p") << filtr::in::p.box << QRect(496, 64, 73, 25);
    Row("filtr", "clear button") << filtr::button::Clear << QRect(536, 184, 81, 33);
    Row("filtr", "schematic") << filtr::Schematic << QRect(240, 176, 285, 265);
    Row("pentak", "heading") << "Label7" << QRect(504, 0, 97, 41);
    Row("pentak", "box of Is2") << pentak::in::Is2.box << QRect(344, 104, 65, 19);
    Row("pentak", "compute button") << pentak::button::Compute << QRect(8, 368, 121, 49);
    Row("pentak", "schematic") << pentak::Schematic << QRect(424, 304, 329, 209);
}

void TestBothWindows::controlPlaces()
{
    QFETCH(QString, control);
    QFETCH(QRect, rect);
    const QWidget *widget = open().findChild<QWidget *>(control);
    QVERIFY2(widget, qPrintable(control));
    QCOMPARE(widget->geometry(), rect);
}

void TestBothWindows::typingNotANumber_data()
{
    AddPrograms();
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("message");
    for (const calc::InputQuantity &input : filtr::Inputs)
        Row("filtr", input.symbol) << input.box << "WPROWADŹ LICZBĘ";
    const QString voltage = QStringLiteral("Wartość napięcia musi być liczbą.");
    const QString current = QStringLiteral("Wartość prądu musi być liczbą.");
    using namespace pentak::in;
    Row("pentak", "f") << f.box << "Wartość częstotliwości musi być liczbą.";
    Row("pentak", "Ua") << Ua.box << voltage;
    Row("pentak", "S") << S.box << "Wartość nachylenia charakterystyki musi być liczbą.";
    Row("pentak", "Es") << Es.box << voltage;
    Row("pentak", "Us2") << Us2.box << voltage;
    Row("pentak", "Is2") << Is2.box << current;
    Row("pentak", "Ia") << Ia.box << current;
    Row("pentak", "Zgl") << Zgl.box << "Wartość impedancji musi być liczbą.";
    Row("pentak", "Rs") << Rs.box << "Wartość oporności musi być liczbą.";
}

// Each keystroke that leaves a box holding no number brings the box's notice; the text
// stays. A box emptied brings none.
void TestBothWindows::typingNotANumber()
{
    QFETCH(QString, box);
    QFETCH(QString, message);
    calc::NumericField *field = open().field(box);
    field->setFocus();
    QTest::keyClicks(field, "12");
    QVERIFY(m_spy->seen().isEmpty());
    QTest::keyClick(field, 'a');
    QCOMPARE(m_spy->seen().size(), 1);
    const calc::testing::SeenNotice notice = m_spy->seen().first();
    QCOMPARE(notice.text, message);
    QCOMPARE(notice.title, QStringLiteral("ASZYBKA!"));
    QCOMPARE(notice.buttons, QStringList{"Ok"});
    QVERIFY(!notice.anyIcon);
    QCOMPARE(field->text(), QStringLiteral("12a"));
    QTest::keyClick(field, 'b');
    QCOMPARE(m_spy->seen().size(), 2);

    // From a letter alone back to an empty box: no notice.
    m_spy->clear();
    field->clear();
    QTest::keyClick(field, 'a');
    QCOMPARE(m_spy->seen().size(), 1);
    QCOMPARE(field->text(), QStringLiteral("a"));
    QTest::keyClick(field, Qt::Key_Backspace);
    QCOMPARE(m_spy->seen().size(), 1);

    // From a number to an empty box: no notice.
    m_spy->clear();
    field->setText(QStringLiteral("5"));
    field->setFocus();
    field->end(false);
    QTest::keyClick(field, Qt::Key_Backspace);
    QVERIFY(field->text().isEmpty());
    QVERIFY(m_spy->seen().isEmpty());
}

void TestBothWindows::clearOverNonNumbers_data()
{
    AddPrograms();
    QTest::addColumn<QStringList>("letters");
    QTest::addColumn<QStringList>("computed"); // empty: only that every label shows a value
    QTest::addColumn<QStringList>("fixedLabels");
    QTest::addColumn<QStringList>("fixedTexts");
    Row("filtr", "clear") << QStringList{"x", "y", "z", "w"}
                          << QStringList{"330", "80", "12,5", "50"}
                          << QStringList{"Label1", "Label13"}
                          << QStringList{"OBLICZANIE  FILTRU ZASILACZA ANODOWEGO", "%"};
    Row("pentak", "clear") << QStringList{"a", "b", "c", "d", "e", "f", "g", "h", "i"}
                           << QStringList() << QStringList{"Label23", "Label67"}
                           << QStringList{"-",
                                          "zależne od napięcia zasilania stopnia sterującego."};
}

// The clear button empties every box and value label, whatever the boxes hold, with no
// notice, and leaves the captions alone.
void TestBothWindows::clearOverNonNumbers()
{
    QFETCH(QStringList, letters);
    QFETCH(QStringList, computed);
    QFETCH(QStringList, fixedLabels);
    QFETCH(QStringList, fixedTexts);
    calc::CalcForm &form = open();
    fill(m_window.example);
    click(m_window.compute);
    if (computed.isEmpty())
        QVERIFY(!results().contains(QString()));
    else
        QCOMPARE(results(), computed);
    fill(letters);
    m_spy->clear();
    click(m_window.clear);
    QVERIFY(m_spy->seen().isEmpty());
    for (const QString &name : m_window.fields)
        QVERIFY(form.field(name)->text().isEmpty());
    QCOMPARE(results(), QStringList(m_window.labels.size()));
    for (qsizetype i = 0; i < fixedLabels.size(); ++i) {
        const auto *label = form.findChild<QLabel *>(fixedLabels.at(i));
        QVERIFY2(label, qPrintable(fixedLabels.at(i)));
        QCOMPARE(label->text(), fixedTexts.at(i));
    }
}

void TestBothWindows::emptyBoxDoesNothing_data()
{
    AddPrograms();
    QTest::addColumn<QStringList>("texts");
    Row("filtr", "p empty") << QStringList{"0", "300", "16", ""};
    Row("pentak", "Rs empty") << QStringList{"40", "300", "9", "12,5", "200", "5", "40", "4", ""};
}

void TestBothWindows::emptyBoxDoesNothing()
{
    QFETCH(QStringList, texts);
    open();
    fill(texts);
    click(m_window.compute);
    QVERIFY(m_spy->seen().isEmpty());
    QCOMPARE(results(), QStringList(m_window.labels.size()));
}

void TestBothWindows::enterAndEscapeDoNothing_data()
{
    AddPrograms();
    QTest::addColumn<QStringList>("texts");
    Row("filtr", "keys") << QStringList{"60", "300", "16", "0,02"};
    Row("pentak", "keys") << QStringList{"40", "300", "9", "12,5", "200", "5", "40", "4", "0,5"};
}

// No button is the default: Enter computes nothing, and Escape neither clears nor closes.
void TestBothWindows::enterAndEscapeDoNothing()
{
    QFETCH(QStringList, texts);
    calc::CalcForm &form = open();
    fill(texts);
    for (const QString &name : m_window.fields) {
        form.field(name)->setFocus();
        QTest::keyClick(form.field(name), Qt::Key_Return);
        QTest::keyClick(form.field(name), Qt::Key_Enter);
        QTest::keyClick(form.field(name), Qt::Key_Escape);
    }
    QVERIFY(m_spy->seen().isEmpty());
    QCOMPARE(results(), QStringList(m_window.labels.size()));
    QCOMPARE(form.texts(m_window.fields), texts);
    QVERIFY(form.isVisible());
    for (QPushButton *button : form.findChildren<QPushButton *>())
        QVERIFY2(!button->isDefault() && !button->autoDefault(), qPrintable(button->objectName()));
}

void TestBothWindows::fixedNotices_data()
{
    AddPrograms();
    QTest::addColumn<QString>("button");
    QTest::addColumn<calc::Notice>("notice");
    QTest::addColumn<QString>("title");
    QTest::addColumn<calc::NoticeKind>("kind");
    Row("filtr", "help") << filtr::button::Help << filtr::HelpNotice() << "POMOC"
                         << calc::NoticeKind::Plain;
    Row("filtr", "hum levels") << filtr::button::HumLevels << filtr::HumLevelNotice()
                               << "DOPUSZCZALNE WARTOŚCI PRZYDŹWIĘKÓW"
                               << calc::NoticeKind::Information;
    Row("pentak", "help") << pentak::button::Help << pentak::HelpNotice() << "POMOC"
                          << calc::NoticeKind::Plain;
    Row("pentak", "about") << pentak::button::About << pentak::AboutNotice()
                           << "INFORMACJA O PROGRAMIE" << calc::NoticeKind::Information;
}

// A fixed notice shows as itself and touches neither the boxes nor the labels.
void TestBothWindows::fixedNotices()
{
    QFETCH(QString, button);
    QFETCH(calc::Notice, notice);
    QFETCH(QString, title);
    QFETCH(calc::NoticeKind, kind);
    QCOMPARE(notice.title, title);
    QCOMPARE(notice.kind, kind);
    calc::CalcForm &form = open();
    fill(m_window.example);
    click(qPrintable(button));
    QCOMPARE(m_spy->seen().size(), 1);
    QCOMPARE(calc::testing::Differences(m_spy->seen().first(), notice), QString());
    QCOMPARE(form.texts(m_window.fields), m_window.example);
    QCOMPARE(results(), QStringList(m_window.labels.size()));
}

void TestBothWindows::captionsFit_data()
{
    AddPrograms();
    Row("filtr", "captions");
    Row("pentak", "captions");
}

void TestBothWindows::captionsFit()
{
    calc::CalcForm &form = open();
    QVERIFY(QFontInfo(form.font()).family().startsWith(QStringLiteral("DejaVu Sans")));
    const QStringList problems = calc::testing::CaptionProblems(&form);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
}

void TestBothWindows::pictureUnscaled_data()
{
    AddPrograms();
    QTest::addColumn<QString>("resource");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("framed");
    Row("filtr", "schematic") << ":/filtr/schematic.png" << QSize(285, 265) << false;
    Row("pentak", "schematic") << ":/pentak/schematic.png" << QSize(324, 205) << true;
}

// The schematic shows pixel for pixel: neither scaled nor cut; an unframed one fills its
// control exactly, a framed one sits inside the frame.
void TestBothWindows::pictureUnscaled()
{
    QFETCH(QString, resource);
    QFETCH(QSize, size);
    QFETCH(bool, framed);
    auto *picture = open().findChild<QLabel *>(m_window.schematic);
    QVERIFY(picture);
    const QImage expected(resource);
    QCOMPARE(expected.size(), size);
    const QRect inner = picture->contentsRect();
    if (framed)
        QVERIFY(inner.width() >= size.width() && inner.height() >= size.height());
    else
        QCOMPARE(inner, QRect(QPoint(0, 0), size));
    const QImage shown = picture->grab(QRect(inner.topLeft(), size)).toImage();
    QCOMPARE(calc::testing::DifferentPixels(shown, expected), 0);
}

void TestBothWindows::enterOnEachButton_data()
{
    AddPrograms();
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("notice");
    QTest::addColumn<QStringList>("labels"); // the value labels to look at afterwards
    QTest::addColumn<QStringList>("shown");
    const QStringList filtrLabels = filtr::Form1::ResultNames;
    const QStringList none(4);
    Row("filtr", "OBLICZ") << filtr::button::Compute << "" << filtrLabels
                           << QStringList{"330", "80", "12,5", "50"};
    Row("filtr", "RESETUJ WARTOŚCI") << filtr::button::Clear << "" << filtrLabels << none;
    Row("filtr", "POMOC") << filtr::button::Help << "POMOC" << filtrLabels << none;
    Row("filtr", "przydźwięki") << filtr::button::HumLevels << "DOPUSZCZALNE WARTOŚCI PRZYDŹWIĘKÓW"
                                << filtrLabels << none;
    const QStringList ro{pentak::out::Ro.label};
    Row("pentak", "Oblicz") << pentak::button::Compute << "" << ro << QStringList{"7500"};
    Row("pentak", "Czyść wartości") << pentak::button::Clear << "" << ro << QStringList(1);
    Row("pentak", "pomoc") << pentak::button::Help << "POMOC" << ro << QStringList(1);
    Row("pentak", "o programie") << pentak::button::About << "INFORMACJA O PROGRAMIE" << ro
                                 << QStringList(1);
}

// Return, and Enter on the keypad, act on the focused button as a click would.
void TestBothWindows::enterOnEachButton()
{
    QFETCH(QString, button);
    QFETCH(QString, notice);
    QFETCH(QStringList, labels);
    QFETCH(QStringList, shown);
    calc::CalcForm &form = open();
    fill(m_window.example);
    auto *target = form.findChild<QPushButton *>(button);
    QVERIFY2(target, qPrintable(button));
    target->setFocus();
    QTest::keyClick(target, Qt::Key_Return);
    QCOMPARE(m_spy->seen().size(), notice.isEmpty() ? 0 : 1);
    if (!notice.isEmpty())
        QCOMPARE(m_spy->seen().first().title, notice);
    QCOMPARE(ResultTexts(&form, labels), shown);
    QCOMPARE(form.field(m_window.fields.first())->text(),
             button == m_window.clear ? QString() : m_window.example.first());
    QTest::keyClick(target, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(m_spy->seen().size(), notice.isEmpty() ? 0 : 2);
}

void TestBothWindows::smallScreen_data()
{
    AddPrograms();
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<int>("tabs"); // the controls of the tab cycle
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("notice");
    // Scale 2 on a 1024 x 768 screen leaves 512 x 384 logical pixels.
    Row("filtr", "512 x 384") << QRect(0, 0, 512, 384) << 8 << filtr::button::Help << "POMOC";
    Row("pentak", "640 x 480") << QRect(0, 0, 640, 480) << 14 << pentak::button::About
                               << "INFORMACJA O PROGRAMIE";
}

// On a small screen the window opens at its corner, cut down to the screen, and Tab brings
// every control into view, the last buttons too, which then work.
void TestBothWindows::smallScreen()
{
    QFETCH(QRect, screen);
    QFETCH(int, tabs);
    QFETCH(QString, button);
    QFETCH(QString, notice);
    calc::CalcForm &form = open();
    form.placeWithin(screen);
    QCOMPARE(form.size(), screen.size());
    QVERIFY(form.horizontalScrollBar() && form.verticalScrollBar());
    const QRect view(0, 0, form.verticalScrollBar()->x(), form.horizontalScrollBar()->y());
    for (int i = 0; i < tabs; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget *focused = QApplication::focusWidget();
        QVERIFY2(view.contains(focused->geometry()), qPrintable(focused->objectName()));
    }
    auto *target = form.findChild<QPushButton *>(button);
    QVERIFY2(target, qPrintable(button));
    target->setFocus();
    QTest::mouseClick(target, Qt::LeftButton);
    QCOMPARE(m_spy->seen().size(), 1);
    QCOMPARE(m_spy->seen().first().title, notice);
}

QTEST_MAIN(TestBothWindows)
#include "tst_bothwindows.moc"
