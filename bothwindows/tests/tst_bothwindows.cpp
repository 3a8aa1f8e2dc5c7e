// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "bothwindows/windowcase.h"
#include "common/calckit/numericfield.h"
#include "common/calckit/resultlabel.h"
#include "filtr/filtrcontrols.h"
#include "filtr/form1.h"
#include "pentak/form1.h"
#include "pentak/pentakcontrols.h"
#include "testsupport/captionfit.h"
#include "testsupport/formdriver.h"
#include "testsupport/noticespy.h"
#include "testsupport/pixels.h"
#include "testsupport/resultfit.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontInfo>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QTest>

#include <numeric>
#include <utility>

using calc::testing::ChooseFromContextMenu;
using calc::testing::ChooseFromMenu;
using calc::testing::ClickButton;
using calc::testing::Example;
using calc::testing::ExampleWith;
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
    void tabCycle_data();
    void tabCycle();
    void accessibility_data();
    void accessibility();
    void copyResults_data();
    void copyResults();
    void outOfDate_data();
    void outOfDate();
    void computeBringsThemUpToDate_data();
    void computeBringsThemUpToDate();
    void cutLabelsShowNoDigits_data();
    void cutLabelsShowNoDigits();
    void resultsReachedByKeys_data();
    void resultsReachedByKeys();
    void copyFromTheKeyboard_data();
    void copyFromTheKeyboard();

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

// How many pixel columns from the left of the label hold ink: none for an empty label.
int InkedWidth(QWidget *label)
{
    const QImage shown = calc::testing::Pixels(label);
    const QRgb background = label->parentWidget()->palette().color(QPalette::Window).rgb();
    int width = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = width; x < shown.width(); ++x)
            if (shown.pixel(x, y) != background)
                width = x + 1;
    return width;
}

// The darkest grey the label paints: its text colour, where a glyph covers a whole pixel.
int DarkestInk(QWidget *label)
{
    const QImage shown = calc::testing::Pixels(label);
    int darkest = 255;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            darkest = std::min(darkest, qGray(shown.pixel(x, y)));
    return darkest;
}

// A popup menu that closes leaves no window active on the offscreen platform, and a key of
// the window's own needs it active.
void Reactivate(QWidget &form)
{
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
}

// Wider than an ellipsis, narrower than any two digits.
int EllipsisWidth(const QWidget *label)
{
    return label->fontMetrics().horizontalAdvance(QStringLiteral("…")) + 2;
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
    Row("pentak", "Rs empty") << ExampleWith("pentak", 8, "");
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
    Row("pentak", "keys") << Example("pentak");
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

void TestBothWindows::tabCycle_data()
{
    AddPrograms();
    QTest::addColumn<QStringList>("forward"); // the focus after each Tab from the first box
    QTest::addColumn<int>("toCompute");       // the Tabs from the first box to the compute button
    {
        using namespace filtr;
        Row("filtr", "tab order") << QStringList{in::Uwe.box,       in::C.box, button::Compute,
                                                 button::Clear,     in::p.box, button::Help,
                                                 button::HumLevels, in::Ia.box}
                                  << 3;
    }
    using namespace pentak;
    // The eighth press reaches "Oblicz", the tenth the box of Rs.
    Row("pentak", "tab order") << QStringList{in::Ua.box,    in::S.box,       in::Es.box,
                                              in::Us2.box,   in::Is2.box,     in::Ia.box,
                                              in::Zgl.box,   button::Compute, button::Clear,
                                              in::Rs.box,    Schematic,       button::Help,
                                              button::About, in::f.box}
                               << 8;
}

void TestBothWindows::tabCycle()
{
    QFETCH(QStringList, forward);
    QFETCH(int, toCompute);
    open();
    QStringList visited;
    for (qsizetype i = 0; i < forward.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, forward);
    QCOMPARE(forward.at(toCompute - 1), QString::fromLatin1(m_window.compute));

    // Shift+Tab from the first box: the same cycle the other way round, back to that box.
    QStringList backward;
    for (qsizetype i = 0; i < forward.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        backward << QApplication::focusWidget()->objectName();
    }
    QStringList expected(forward.crbegin() + 1, forward.crend());
    expected << forward.last();
    QCOMPARE(backward, expected);
}

void TestBothWindows::accessibility_data()
{
    AddPrograms();
    QTest::addColumn<QStringList>("boxes");        // names, in the order of the window's fields
    QTest::addColumn<QStringList>("descriptions"); // in the order of its value labels
    QTest::addColumn<QString>("schematicName");
    QTest::addColumn<QString>("schematicMentions");
    Row("filtr", "names")
        << QStringList{"pobierany prąd anodowy Ia [mA]", "wyprostowane napięcie anodowe Uwe [V]",
                       "pojemność kondensatorów C1=C2 uF", "dopuszczalna wartość przydźwięku %"}
        << QStringList{"minimalne wymagane napięcie pracy kondensatorów [V]",
                       "wymagana wartość filtracji:",
                       "współpraca z prostownikiem pełnookresowym, wymagana indukcyjność dławika: "
                       "[H]",
                       "współpraca z prostownikiem półokresowym, wymagana indukcyjność dławika [H]"}
        << "schemat filtru zasilacza"
        << "dławik";
    Row("pentak", "names")
        << QStringList{"najniższa przenoszona częstotliwość [Hz]",
                       "napięcie anodowe lampy Ua=Ea [V]",
                       "nachylenie charakterystyki lampy [mA/V]",
                       "ujemne przednapięcie siatki sterującej  -Es [V]",
                       "napięcie siatki osłonnej Us2 [V]",
                       "prąd siatki osłonnej Is2 [mA]",
                       "prąd anodowy lampy Ia [mA]",
                       "impedancja głośnika Zgł [ohm]",
                       "zakładana wartość rezystora siatkowego Rs [Mohm]"}
        << QStringList{"rezystancja opornika Rk [ohm]",
                       "minimalna moc opornika Rk [W]",
                       "minimalna indukcyjność uzwojenia pierwotnego transformatora L [H]",
                       "przekładnia transformatora n1/n2 :1",
                       "rezystancja opornika Rs2 [Kohm]",
                       "minimalna moc opornika Rs2 [W]",
                       "minimalna pojemność kondensatora Ck [uF]",
                       "minimalne napięcie pracy kondensatora Ck [V]",
                       "minimalna pojemność kondensatora Cs2 [uF]",
                       "minimalne napięcie pracy kondensatora Cs2 [V]",
                       "moc pobierana ze źródła napięcia anodowego [W]",
                       "maksymalna moc wyjściowa [W]",
                       "amplituda napięcia sterującego dla pełnej mocy wyjściowej Uwe [V]",
                       "minimalna pojemność kondensatora Cs [nF]",
                       "optymalna oporność obciążenia lampy Ro [ohm]"}
        << "schemat wzmacniacza"
        << "Pentoda";
}

// What a screen reader announces: each box by its caption and unit, each value label by its
// section, caption and unit, every one told apart, and the schematic by what it shows.
void TestBothWindows::accessibility()
{
    QFETCH(QStringList, boxes);
    QFETCH(QStringList, descriptions);
    QFETCH(QString, schematicName);
    QFETCH(QString, schematicMentions);
    calc::CalcForm &form = open();
    QStringList names;
    for (const QString &name : m_window.fields)
        names << form.field(name)->accessibleName();
    QCOMPARE(names, boxes);
    QStringList described;
    for (const QString &name : m_window.labels)
        described << form.result(name)->accessibleDescription();
    QCOMPARE(described, descriptions);
    QCOMPARE(QSet<QString>(described.cbegin(), described.cend()).size(), m_window.labels.size());
    auto *schematic = form.findChild<QLabel *>(m_window.schematic);
    QCOMPARE(schematic->accessibleName(), schematicName);
    QVERIFY(schematic->accessibleDescription().contains(schematicMentions));
}

void TestBothWindows::copyResults_data()
{
    AddPrograms();
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<QString>("one");       // the value label copied alone
    QTest::addColumn<QString>("oneText");   // what it copies; empty: its whole text
    QTest::addColumn<int>("count");         // lines of the copied text, the one after its end too
    QTest::addColumn<QList<int>>("at");     // lines of it checked
    QTest::addColumn<QStringList>("lines"); // what they read
    QTest::addColumn<int>("changed");       // the box then typed over
    QTest::addColumn<QString>("changedTo");
    // The first worked example: k = 21,3333333333333, Lfull = 1,0666…, Lhalf = 4,2666…
    const QStringList filtrLines{
        "OBLICZANIE  FILTRU ZASILACZA ANODOWEGO",
        "",
        "pobierany prąd anodowy Ia\t100\t[mA]",
        "wyprostowane napięcie anodowe Uwe\t300\t[V]",
        "pojemność kondensatorów C1=C2\t50\tuF",
        "dopuszczalna wartość przydźwięku\t0,1\t%",
        "",
        "minimalne wymagane napięcie pracy kondensatorów\t330\t[V]",
        "wymagana wartość filtracji:\t21,3333333333333",
        QStringLiteral("współpraca z prostownikiem pełnookresowym, wymagana indukcyjność dławika:\t"
                       "1,06666666666667\t[H]"),
        QStringLiteral("współpraca z prostownikiem półokresowym, wymagana indukcyjność dławika\t"
                       "4,26666666666667\t[H]"),
        ""};
    QList<int> all(filtrLines.size());
    std::iota(all.begin(), all.end(), 0);
    Row("filtr", "first worked example")
        << QStringList{"100", "300", "50", "0,1"} << QString(filtr::out::k.label)
        << "21,3333333333333" << int(filtrLines.size()) << all << filtrLines << 1 << "301";
    // Example A: the heading, the nine boxes in reading order and the eleven values it gives
    // (no screen-grid parts), each group after an empty line, and the end of the last line.
    Row("pentak", "example A")
        << QStringList{"30", "250", "11,3", "7,3", "250", "5,5", "48", "8", "0,3"}
        << QString(pentak::out::L.label) << "" << 24 << QList<int>{0, 1, 2, 6, 11, 12, 19, 23}
        << QStringList{"POJEDYNCZY WZMACNIACZ LAMPOWY W KLASIE A",
                       "",
                       "najniższa przenoszona częstotliwość\t30\t[Hz]",
                       "ujemne przednapięcie siatki sterującej  -Es\t7,3\t[V]",
                       "",
                       "optymalna oporność obciążenia lampy Ro\t5208,33333333333\t[ohm]",
                       "minimalne napięcie pracy kondensatora Ck\t9,49\t[V]",
                       ""}
        << 4 << "265";
}

// "Kopiuj" copies one value whole; "Kopiuj wszystkie wyniki" the heading, the boxes as they
// were typed and every value. Typed over afterwards, the boxes no longer hold what the
// values came from: both copies say so, and still give the boxes' earlier texts.
void TestBothWindows::copyResults()
{
    QFETCH(QStringList, inputs);
    QFETCH(QString, one);
    QFETCH(QString, oneText);
    QFETCH(int, count);
    QFETCH(QList<int>, at);
    QFETCH(QStringList, lines);
    QFETCH(int, changed);
    QFETCH(QString, changedTo);
    calc::CalcForm &form = open();
    fill(inputs);
    click(m_window.compute);
    QClipboard *clipboard = QGuiApplication::clipboard();
    calc::ResultLabel *label = form.result(one);
    if (oneText.isEmpty())
        oneText = label->text();
    QVERIFY(ChooseFromContextMenu(label, QStringLiteral("Kopiuj")));
    QCOMPARE(clipboard->text(), oneText);
    QVERIFY(ChooseFromContextMenu(label, QStringLiteral("Kopiuj wszystkie wyniki")));
    const QStringList copied = clipboard->text().split(u'\n');
    QCOMPARE(copied.size(), count);
    for (qsizetype i = 0; i < at.size(); ++i)
        QCOMPARE(copied.at(at.at(i)), lines.at(i));

    form.field(m_window.fields.at(changed))->setText(changedTo);
    const QString warning = calc::OutOfDateLine();
    QVERIFY(ChooseFromContextMenu(label, QStringLiteral("Kopiuj")));
    QCOMPARE(clipboard->text(), oneText + u'\n' + warning);
    auto *button = form.findChild<QPushButton *>(m_window.clear);
    Reactivate(form);
    button->setFocus();
    QTest::keyClick(button, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QStringList stale = copied;
    stale.insert(1, warning);
    QCOMPARE(clipboard->text().split(u'\n'), stale);
    QVERIFY(m_spy->seen().isEmpty());
}

void TestBothWindows::outOfDate_data()
{
    AddPrograms();
    QTest::addColumn<QStringList>("texts"); // typed over the worked example's results
    QTest::addColumn<bool>("compute");      // and then the compute button pressed
    QTest::addColumn<QString>("notice");    // the title of the one notice that comes, if any
    Row("filtr", "Uwe typed over") << ExampleWith("filtr", 1, "301") << false << "";
    Row("filtr", "Ia emptied, OBLICZ") << ExampleWith("filtr", 0, "") << true << "";
    Row("filtr", "C zero, OBLICZ") << ExampleWith("filtr", 2, "0") << true << "ASZYBKA!";
    Row("filtr", "a letter in p") << ExampleWith("filtr", 3, "0,05x") << false << "ASZYBKA!";
    Row("pentak", "Us2 above Ua, Oblicz") << ExampleWith("pentak", 4, "350") << true << "ASZYBKA!";
    // Ck = 200000 / (277,78 x 5) = 144 uF, above 100.
    Row("pentak", "f 5 Hz, Oblicz")
        << ExampleWith("pentak", 0, "5") << true << "ASZYBKA POJEMNOŚCI KONDENSATORA KATODOWEGO";
    Row("pentak", "Zgl zero, Oblicz") << ExampleWith("pentak", 7, "0") << true << "ASZYBKA!";
    Row("pentak", "Rs emptied, Oblicz") << ExampleWith("pentak", 8, "") << true << "";
    Row("pentak", "a letter in S") << ExampleWith("pentak", 2, "9a") << false << "ASZYBKA!";
}

// However a compute refuses or does nothing, and at any change of a box, the values stay
// (a refused or gated compute writes no label) and look out of date: grey, described and
// hovered as values of earlier inputs. The boxes given back their texts, they are up to date.
void TestBothWindows::outOfDate()
{
    QFETCH(QStringList, texts);
    QFETCH(bool, compute);
    QFETCH(QString, notice);
    calc::CalcForm &form = open();
    fill(m_window.example);
    click(m_window.compute);
    const QStringList computed = results();
    QStringList descriptions;
    QList<int> darkest;
    for (const QString &name : m_window.labels) {
        calc::ResultLabel *label = form.result(name);
        descriptions << label->accessibleDescription();
        darkest << (label->text().isEmpty() ? 255 : DarkestInk(label));
        QVERIFY2(!label->isOutOfDate() && !label->toolTip().contains(calc::OutOfDateLine()),
                 qPrintable(name));
    }
    QVERIFY(!form.resultsOutOfDate());
    const QPalette colours = form.palette();
    const int disabled = qGray(colours.color(QPalette::Disabled, QPalette::WindowText).rgb());
    const int enabled = qGray(colours.color(QPalette::Active, QPalette::WindowText).rgb());
    QVERIFY(disabled > enabled + 60);

    m_spy->clear();
    fill(texts);
    if (compute)
        click(m_window.compute);
    QCOMPARE(m_spy->seen().size(), notice.isEmpty() ? 0 : 1);
    if (!notice.isEmpty())
        QCOMPARE(m_spy->seen().first().title, notice);
    QCOMPARE(results(), computed);
    QVERIFY(form.resultsOutOfDate());
    for (qsizetype i = 0; i < m_window.labels.size(); ++i) {
        calc::ResultLabel *label = form.result(m_window.labels.at(i));
        if (label->text().isEmpty()) {
            QCOMPARE(label->accessibleDescription(), descriptions.at(i));
            continue;
        }
        const char *name = qPrintable(m_window.labels.at(i));
        QVERIFY2(label->isOutOfDate(), name);
        QCOMPARE(label->accessibleDescription(),
                 descriptions.at(i) + QStringLiteral(", nieaktualny"));
        QVERIFY2(label->toolTip().endsWith(calc::OutOfDateLine()), name);
        QVERIFY2(darkest.at(i) < enabled + 60, name);
        QVERIFY2(DarkestInk(label) > disabled - 30, name);
    }

    fill(m_window.example);
    QVERIFY(!form.resultsOutOfDate());
    for (qsizetype i = 0; i < m_window.labels.size(); ++i) {
        calc::ResultLabel *label = form.result(m_window.labels.at(i));
        QCOMPARE(label->accessibleDescription(), descriptions.at(i));
        if (!label->text().isEmpty())
            QCOMPARE(DarkestInk(label), darkest.at(i));
    }
}

void TestBothWindows::computeBringsThemUpToDate_data()
{
    AddPrograms();
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("label"); // a value that the new texts change
    QTest::addColumn<QString>("shown");
    // The third worked example, whose filtration warning follows the values it wrote.
    Row("filtr", "p 0,02 %") << ExampleWith("filtr", 3, "0,02") << QString(filtr::out::Lfull.label)
                             << "31,25";
    // UCk = 1,3 x Es.
    Row("pentak", "Es 10 V") << ExampleWith("pentak", 3, "10") << QString(pentak::out::UCk.label)
                             << "13";
}

// Typed over, the values are out of date; the compute that writes them again makes them up
// to date.
void TestBothWindows::computeBringsThemUpToDate()
{
    QFETCH(QStringList, texts);
    QFETCH(QString, label);
    QFETCH(QString, shown);
    calc::CalcForm &form = open();
    fill(m_window.example);
    click(m_window.compute);
    fill(texts);
    QVERIFY(form.result(label)->isOutOfDate());
    click(m_window.compute);
    QCOMPARE(form.result(label)->text(), shown);
    QVERIFY(!form.resultsOutOfDate());
    for (const QString &name : m_window.labels) {
        QVERIFY2(!form.result(name)->isOutOfDate(), qPrintable(name));
        QVERIFY2(
            !form.result(name)->accessibleDescription().endsWith(QStringLiteral("nieaktualny")),
            qPrintable(name));
    }
}

void TestBothWindows::cutLabelsShowNoDigits_data()
{
    AddPrograms();
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("unit");
    Row("filtr", "Umin") << QString(filtr::out::Umin.label) << "Label11";
    Row("pentak", "Ro") << QString(pentak::out::Ro.label) << "Label65";
}

// On a screen too small for the window, a value or unit label that the view's edge cuts
// shows no digits ("208,3" of 5208,3 would be another number); whole again, it shows them.
void TestBothWindows::cutLabelsShowNoDigits()
{
    QFETCH(QString, value);
    QFETCH(QString, unit);
    calc::CalcForm &form = open();
    form.placeWithin(QRect(0, 0, 512, 384));
    fill(m_window.example);
    click(m_window.compute);
    const QRect view = form.visibleArea();
    QScrollBar *across = form.horizontalScrollBar();
    QVERIFY(across);
    for (QWidget *label :
         {static_cast<QWidget *>(form.result(value)), form.findChild<QWidget *>(unit)}) {
        QVERIFY(label);
        const char *name = qPrintable(label->objectName());
        across->setValue(0);
        QVERIFY2(view.contains(label->geometry()), name);
        QVERIFY2(InkedWidth(label) > EllipsisWidth(label), name);
        across->setValue(label->x() + 4);
        QVERIFY2(!view.contains(label->geometry()) && view.intersects(label->geometry()), name);
        QVERIFY2(InkedWidth(label) <= EllipsisWidth(label), name);
        across->setValue(0);
        QVERIFY2(InkedWidth(label) > EllipsisWidth(label), name);
    }
}

void TestBothWindows::resultsReachedByKeys_data()
{
    AddPrograms();
    Row("filtr", "512 x 384");
    Row("pentak", "512 x 384");
}

// On a small screen, Enter on the compute button brings the values into view as far as they
// fit, and from the button PageUp, PageDown and Ctrl with the arrows bring every other one.
void TestBothWindows::resultsReachedByKeys()
{
    calc::CalcForm &form = open();
    form.placeWithin(QRect(0, 0, 512, 384));
    fill(m_window.example);
    auto *compute = form.findChild<QPushButton *>(m_window.compute);
    compute->setFocus();
    QTest::keyClick(compute, Qt::Key_Return);
    QVERIFY(!results().contains(QString()));
    const QRect view = form.visibleArea();
    // The first value in reading order shows whole.
    QString first = m_window.labels.first();
    for (const QString &name : m_window.labels) {
        const QRect at = form.result(name)->geometry();
        const QRect best = form.result(first)->geometry();
        if (std::pair(at.top(), at.left()) < std::pair(best.top(), best.left()))
            first = name;
    }
    QVERIFY2(view.contains(form.result(first)->geometry()), qPrintable(first));
    QSet<QString> seen;
    for (const QString &name : m_window.labels) {
        calc::ResultLabel *label = form.result(name);
        if (view.contains(label->geometry()))
            seen << name;
        else
            QVERIFY2(InkedWidth(label) <= EllipsisWidth(label), qPrintable(name));
    }
    QVERIFY(!seen.isEmpty());
    const auto press = [compute](Qt::Key key, Qt::KeyboardModifiers modifiers, int times) {
        for (int i = 0; i < times; ++i)
            QTest::keyClick(compute, key, modifiers);
    };
    for (int down = 0; down < 3; ++down) {
        for (int right = 0; right < 3; ++right) {
            press(Qt::Key_PageUp, Qt::NoModifier, 3);
            press(Qt::Key_Left, Qt::ControlModifier, 3);
            press(Qt::Key_PageDown, Qt::NoModifier, down);
            press(Qt::Key_Right, Qt::ControlModifier, right);
            for (const QString &name : m_window.labels)
                if (view.contains(form.result(name)->geometry()))
                    seen << name;
        }
    }
    QCOMPARE(seen.size(), m_window.labels.size());
    QCOMPARE(QApplication::focusWidget(), compute);
    QVERIFY(m_spy->seen().isEmpty());
    // Ctrl+Down and Ctrl+Up page too.
    press(Qt::Key_PageUp, Qt::NoModifier, 3);
    const int top = form.verticalScrollBar()->value();
    press(Qt::Key_Down, Qt::ControlModifier, 1);
    // cppcheck-suppress knownConditionTrueFalse ; the key moves the bar between the two reads
    QVERIFY(form.verticalScrollBar()->value() > top);
    press(Qt::Key_Up, Qt::ControlModifier, 1);
    QCOMPARE(form.verticalScrollBar()->value(), top);
}

void TestBothWindows::copyFromTheKeyboard_data()
{
    AddPrograms();
    Row("filtr", "keys");
    Row("pentak", "keys");
}

// Ctrl+Shift+C copies every value from any control; Shift+F10 and the Menu key open the
// results menu at the focused control, and in a box its own menu with the results' items.
void TestBothWindows::copyFromTheKeyboard()
{
    calc::CalcForm &form = open();
    fill(m_window.example);
    click(m_window.compute);
    const QString all = form.resultsText();
    QVERIFY(!all.isEmpty());
    QClipboard *clipboard = QGuiApplication::clipboard();
    auto *compute = form.findChild<QPushButton *>(m_window.compute);
    calc::NumericField *box = form.field(m_window.fields.first());
    for (QWidget *control : {static_cast<QWidget *>(box), static_cast<QWidget *>(compute)}) {
        control->setFocus();
        clipboard->setText(QStringLiteral("before"));
        QTest::keyClick(control, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(clipboard->text(), all);
    }

    QStringList items;
    QRect menuAt;
    const auto look = [&items, &menuAt](QMenu *menu) {
        items.clear();
        for (QAction *action : menu->actions())
            items << action->text().section(u'\t', 0, 0).remove(u'&');
        menuAt = menu->geometry();
    };
    const QRect button(compute->mapToGlobal(QPoint()), compute->size());
    Reactivate(form);
    compute->setFocus();
    clipboard->setText(QStringLiteral("before"));
    QVERIFY(ChooseFromMenu([compute] { QTest::keyClick(compute, Qt::Key_F10, Qt::ShiftModifier); },
                           QStringLiteral("Kopiuj wszystkie wyniki"), look));
    QCOMPARE(clipboard->text(), all);
    QVERIFY(items.contains(QStringLiteral("Kopiuj wynik")));
    // Just below the button, moved left only as far as the screen needs.
    QVERIFY2(menuAt.top() > button.top() && menuAt.top() <= button.bottom() + 3
                 && menuAt.left() <= button.left() && menuAt.right() >= button.left(),
             qPrintable(QStringLiteral("menu at %1,%2").arg(menuAt.left()).arg(menuAt.top())));

    // The Menu key, as the platform delivers it: a keyboard context menu event for the
    // control with the focus.
    clipboard->setText(QStringLiteral("before"));
    QVERIFY(ChooseFromMenu(
        [compute] {
            QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(),
                                    compute->mapToGlobal(QPoint()));
            QApplication::sendEvent(compute, &event);
        },
        QStringLiteral("Kopiuj wszystkie wyniki"), look));
    QCOMPARE(clipboard->text(), all);

    Reactivate(form);
    box->setFocus();
    clipboard->setText(QStringLiteral("before"));
    QVERIFY(ChooseFromMenu([box] { QTest::keyClick(box, Qt::Key_F10, Qt::ShiftModifier); },
                           QStringLiteral("Kopiuj wszystkie wyniki"), look));
    QCOMPARE(clipboard->text(), all);
    QVERIFY(items.contains(QStringLiteral("Paste")));
    QVERIFY(m_spy->seen().isEmpty());
}

QTEST_MAIN(TestBothWindows)
#include "tst_bothwindows.moc"
