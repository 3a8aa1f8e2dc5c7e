/*
 * Checks that a notice's buttons are labelled in the language of the locale given to AppStart,
 * once per data row.
 */
#include "common/appstart.h"
#include "common/notice.h"
#include "common/shownotice.h"
#include "testsupport/noticespy.h"

#include <QTest>

using calc::testing::NoticeSpy;

Q_DECLARE_METATYPE(QLocale)

class TestAppStart : public QObject
{
    Q_OBJECT
private slots:
    void noticeButtonsSpeakTheUsersLanguage_data();
    void noticeButtonsSpeakTheUsersLanguage();
};

void TestAppStart::noticeButtonsSpeakTheUsersLanguage_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QStringList>("buttons");
    QTest::newRow("Polish") << QLocale(QLocale::Polish, QLocale::Poland) << QStringList{"Anuluj", "OK"};
    QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedStates) << QStringList{"Cancel", "OK"};
}

void TestAppStart::noticeButtonsSpeakTheUsersLanguage()
{
    QFETCH(QLocale, locale);
    QFETCH(QStringList, buttons);
    // Declared before app so that they outlive it: Qt needs argc and argv to stay valid as long as
    // the application exists.
    int argc = 1;
    char name[] = "tst_appstart";
    char *argv[] = {name, nullptr};
    // cppcheck-suppress unreadVariable ; the application must exist while the notice shows
    calc::AppStart app(argc, argv, QStringLiteral("tst_appstart"), QString(), locale);

    // Must exist before ShowNotice, which does not return while its box is open.
    NoticeSpy spy;
    calc::ShowNotice({QStringLiteral("t"), QStringLiteral("t"), calc::NoticeKind::OkCancel}, nullptr);
    QCOMPARE(spy.seen().size(), 1);
    QCOMPARE(spy.seen().first().buttonTexts, buttons);
}

// No application from the macro: each row constructs its own with its own locale, and only one may
// exist at a time.
QTEST_APPLESS_MAIN(TestAppStart)
#include "tst_appstart.moc"
