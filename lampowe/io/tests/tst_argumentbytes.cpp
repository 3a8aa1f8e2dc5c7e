// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "lampowe/io/argumentbytes.h"

#include <QTest>

#include <initializer_list>

using namespace lampowe;

namespace {

QString Units(std::initializer_list<char16_t> units)
{
    QString text;
    for (const char16_t unit : units)
        text += QChar(unit);
    return text;
}

} // namespace

// Every argument comes back as the very bytes it was: UTF-8 as its characters, anything
// else byte by byte.
class TestArgumentBytes : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("ascii") << QByteArray("plot.svg") << QStringLiteral("plot.svg");
        QTest::newRow("polish") << QByteArray("wykres \xc5\xbc.svg")
                                << QStringLiteral("wykres ż.svg");
        QTest::newRow("beyond the BMP") << QByteArray("\xf0\x9f\x8e\xb8") << QStringLiteral("🎸");
        QTest::newRow("latin-2 byte")
            << QByteArray("wej\xb3"
                          "cie")
            << QStringLiteral("wej") + Units({0xDCB3}) + QStringLiteral("cie");
        QTest::newRow("lead without its tail")
            << QByteArray("a\xc5") << QStringLiteral("a") + Units({0xDCC5});
        QTest::newRow("overlong slash") << QByteArray("\xc0\xaf") << Units({0xDCC0, 0xDCAF});
        QTest::newRow("encoded surrogate")
            << QByteArray("\xed\xa0\x80") << Units({0xDCED, 0xDCA0, 0xDC80});
        QTest::newRow("past U+10FFFF")
            << QByteArray("\xf4\x90\x80\x80") << Units({0xDCF4, 0xDC90, 0xDC80, 0xDC80});
        QTest::newRow("escape after a pair")
            << QByteArray("\xf0\x9f\x8e\xb8\xff") << QStringLiteral("🎸") + Units({0xDCFF});
    }

    void roundTrip()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(ArgumentText(bytes), text);
        QCOMPARE(ArgumentBytes(ArgumentText(bytes)), bytes);
    }

    // A text typed in the program (not read from bytes) is UTF-8 as ever.
    void ordinaryText() { QCOMPARE(ArgumentBytes(QStringLiteral("ż")), QByteArray("\xc5\xbc")); }
};

QTEST_APPLESS_MAIN(TestArgumentBytes)
#include "tst_argumentbytes.moc"
