// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "common/calccore/notice.h"
#include "common/calckit/appstart.h"
#include "common/calckit/formfont.h"
#include "common/calckit/shownotice.h"
#include "testsupport/noticespy.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

using calc::testing::NoticeSpy;

// Checks how notices look and read in an application started through AppStart: their buttons speak
// the language of the locale it was given, and they keep the faces they have under a bare
// QApplication although the application font becomes the form font. Each test makes its own
// application object, then a NoticeSpy that records the box ShowNotice opens. Faces are kept as
// strings, so they can be compared after the application they came from is gone.
Q_DECLARE_METATYPE(QLocale)

class TestAppStart : public QObject
{
    Q_OBJECT
private slots:
    void noticeButtonsSpeakTheUsersLanguage_data();
    void noticeButtonsSpeakTheUsersLanguage();
    void windowFaceForTheApplicationNoticesKeepTheirs();
};

namespace {

// The faces of a notice's parts, shown over a window in the windows' face: the box, its text
// and its buttons.
QStringList NoticeFaces()
{
    QWidget window;
    window.setFont(calc::FormFont());
    QStringList faces;
    NoticeSpy spy;
    // The modal box can be examined only while ShowNotice is running, so the fonts are read in
    // this callback.
    spy.setWhileOpen([&faces] {
        const QWidget *box = QApplication::activeModalWidget();
        faces << box->font().toString();
        for (const QLabel *label : box->findChildren<QLabel *>())
            if (!label->text().isEmpty())
                faces << label->font().toString();
        for (const QPushButton *button : box->findChildren<QPushButton *>())
            faces << button->font().toString();
    });
    calc::ShowNotice({QStringLiteral("t"), QStringLiteral("tekst"), calc::NoticeKind::OkCancel},
                     &window);
    return faces;
}

} // namespace

void TestAppStart::noticeButtonsSpeakTheUsersLanguage_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QStringList>("buttons");
    QTest::newRow("Polish") << QLocale(QLocale::Polish, QLocale::Poland)
                            << QStringList{"Anuluj", "OK"};
    QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedStates)
                             << QStringList{"Cancel", "OK"};
}

void TestAppStart::noticeButtonsSpeakTheUsersLanguage()
{
    QFETCH(QLocale, locale);
    QFETCH(QStringList, buttons);
    // QApplication goes on using argc and argv, so they are declared before the application and
    // outlive it.
    int argc = 1;
    char name[] = "tst_appstart";
    char *argv[] = {name, nullptr};
    // cppcheck-suppress unreadVariable ; the application must exist while the notice shows
    calc::AppStart app(argc, argv, QStringLiteral("tst_appstart"), QString(), locale);

    NoticeSpy spy;
    calc::ShowNotice({QStringLiteral("t"), QStringLiteral("t"), calc::NoticeKind::OkCancel},
                     nullptr);
    QCOMPARE(spy.seen().size(), 1);
    QCOMPARE(spy.seen().first().buttonTexts, buttons);
}

void TestAppStart::windowFaceForTheApplicationNoticesKeepTheirs()
{
    int argc = 1;
    char name[] = "tst_appstart";
    char *argv[] = {name, nullptr};
    QStringList plainFaces;
    {
        // Only one application object may exist at a time, so the inner block ends this one before
        // AppStart is made.
        QApplication plain(argc, argv);
        plainFaces = NoticeFaces();
    }
    // One box, one text and two buttons; labels without text are left out.
    QCOMPARE(plainFaces.size(), 4);

    // cppcheck-suppress unreadVariable ; the application must exist while the notice shows
    calc::AppStart app(argc, argv, QStringLiteral("tst_appstart"), QString(), QLocale::c());
    QCOMPARE(QApplication::font().toString(), calc::FormFont().toString());
    QCOMPARE(NoticeFaces(), plainFaces);
    // If both faces were the same, the comparison above would prove nothing.
    QVERIFY(!plainFaces.contains(calc::FormFont().toString()));
}

QTEST_APPLESS_MAIN(TestAppStart)
#include "tst_appstart.moc"
