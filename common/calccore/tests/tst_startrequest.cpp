// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "common/calccore/startrequest.h"

#include <QTest>

using namespace calc;

// Checks how ReadStartRequest turns the command line into one action: open the window, show help,
// show the version or reject an argument. Each row gives the arguments without the program's name,
// the action expected and the argument reported with it. Reading goes from left to right, passes
// over Qt's own options with their values, and stops at the first argument that decides.
Q_DECLARE_METATYPE(calc::StartAction)

class TestStartRequest : public QObject
{
    Q_OBJECT
private slots:
    void read_data();
    void read();
};

void TestStartRequest::read_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<StartAction>("action");
    QTest::addColumn<QString>("argument");

    const auto open = StartAction::OpenWindow;
    const auto help = StartAction::ShowHelp;
    const auto version = StartAction::ShowVersion;
    const auto reject = StartAction::RejectArgument;

    // The last column is empty unless the action is a rejection; then it holds the refused
    // argument exactly as typed.
    QTest::newRow("none") << QStringList() << open << QString();
    QTest::newRow("-h") << QStringList{"-h"} << help << QString();
    QTest::newRow("--help") << QStringList{"--help"} << help << QString();
    QTest::newRow("-v") << QStringList{"-v"} << version << QString();
    QTest::newRow("--version") << QStringList{"--version"} << version << QString();

    // Qt's own options, with one dash or two, and their values, which may look like options.
    QTest::newRow("-platform offscreen")
        << QStringList{"-platform", "offscreen"} << open << QString();
    QTest::newRow("--platform offscreen")
        << QStringList{"--platform", "offscreen"} << open << QString();
    QTest::newRow("-style=fusion -reverse")
        << QStringList{"-style=fusion", "-reverse"} << open << QString();
    // -qwindowtitle takes the next argument whatever it looks like, so --help is the title here
    // and shows no help.
    QTest::newRow("value like an option")
        << QStringList{"-qwindowtitle", "--help"} << open << QString();
    QTest::newRow("X11 options") << QStringList{"-display", ":1", "-geometry", "+10+10",
                                                "-name",    "x",  "-sync"}
                                 << open << QString();
    // An option of Qt's that lacks its value at the end is still passed over, not rejected.
    QTest::newRow("value missing at the end") << QStringList{"-session"} << open << QString();
    QTest::newRow("Qt option, then help")
        << QStringList{"-platform", "xcb", "-h"} << help << QString();

    QTest::newRow("unknown option") << QStringList{"--verbose"} << reject << "--verbose";
    QTest::newRow("help with one dash") << QStringList{"-help"} << reject << "-help";
    QTest::newRow("version in capitals") << QStringList{"-V"} << reject << "-V";
    // -reverse takes no value, so with =1 it no longer counts as Qt's option. The next row is the
    // opposite case: -style takes a value, and an empty one after the equals sign is refused.
    QTest::newRow("a Qt flag with a value") << QStringList{"-reverse=1"} << reject << "-reverse=1";
    QTest::newRow("equals form without value") << QStringList{"-style="} << reject << "-style=";
    QTest::newRow("three dashes") << QStringList{"---platform", "x"} << reject << "---platform";
    QTest::newRow("lone dash") << QStringList{"-"} << reject << "-";
    QTest::newRow("double dash") << QStringList{"--"} << reject << "--";
    QTest::newRow("plain argument") << QStringList{"plik.txt"} << reject << "plik.txt";
    // What follows the deciding argument is not looked at: here --help no longer counts, and in
    // the next row -x goes unreported.
    QTest::newRow("first decides: reject") << QStringList{"-x", "--help"} << reject << "-x";
    QTest::newRow("first decides: version") << QStringList{"-v", "-x"} << version << QString();
    QTest::newRow("after a Qt option") << QStringList{"-reverse", "zbędny"} << reject << "zbędny";
}

void TestStartRequest::read()
{
    QFETCH(QStringList, arguments);
    QFETCH(StartAction, action);
    QFETCH(QString, argument);

    const StartRequest request = ReadStartRequest(arguments);
    QCOMPARE(request.action, action);
    QCOMPARE(request.argument, argument);
}

// No application object is created, so ReadStartRequest must work from the list alone.
QTEST_APPLESS_MAIN(TestStartRequest)
#include "tst_startrequest.moc"
