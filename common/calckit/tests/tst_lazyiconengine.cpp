// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "common/calckit/lazyiconengine.h"

#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>

using calc::LazyIconEngine;

namespace {

// Checks that an icon built on LazyIconEngine reads its files only when asked for sizes or
// pixmaps, and then answers as a QIcon filled with addFile does. The tests write single-colour
// squares, red for 16 and blue for 32, so the colour of a pixmap tells which file it came from.
// Missing files must give an empty icon and no failure.
QImage Square(int size, QRgb colour)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(colour);
    image.setPixel(0, 0, qRgb(0, 0, 0));
    return image;
}

} // namespace

class TestLazyIconEngine : public QObject
{
    Q_OBJECT
private slots:
    void readsNothingUntilAsked();
    void answersAsAddFileDoes_data();
    void answersAsAddFileDoes();
    void missingFiles();
};

// The files do not exist yet when the icon is made and set on a window: only what is asked
// later reads them.
void TestLazyIconEngine::readsNothingUntilAsked()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QStringList files{dir.filePath("16.png"), dir.filePath("32.png")};
    // QIcon takes ownership of the engine. Nothing has been read yet, so the icon is not null
    // merely because it has file names.
    const QIcon icon(new LazyIconEngine(files));
    QVERIFY(!icon.isNull());
    QWidget window;
    window.setWindowIcon(icon);

    QVERIFY(Square(16, qRgb(255, 0, 0)).save(files[0]));
    QVERIFY(Square(32, qRgb(0, 0, 255)).save(files[1]));
    QCOMPARE(window.windowIcon().availableSizes(), (QList<QSize>{{16, 16}, {32, 32}}));
    // Pixel (5, 5) avoids the black corner; blue means the 32 file was used.
    QCOMPARE(window.windowIcon().pixmap(QSize(32, 32)).toImage().pixel(5, 5), qRgb(0, 0, 255));
}

void TestLazyIconEngine::answersAsAddFileDoes_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("mode");
    QTest::newRow("16, exact") << QSize(16, 16) << int(QIcon::Normal);
    // No file has this size, so the choice between 16 and 32 must match that of QIcon.
    QTest::newRow("24, between") << QSize(24, 24) << int(QIcon::Normal);
    QTest::newRow("64, larger than any") << QSize(64, 64) << int(QIcon::Normal);
    QTest::newRow("32, disabled") << QSize(32, 32) << int(QIcon::Disabled);
}

void TestLazyIconEngine::answersAsAddFileDoes()
{
    QFETCH(QSize, size);
    QFETCH(int, mode);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QStringList files{dir.filePath("16.png"), dir.filePath("32.png")};
    QVERIFY(Square(16, qRgb(255, 0, 0)).save(files[0]));
    QVERIFY(Square(32, qRgb(0, 0, 255)).save(files[1]));

    QIcon plain;
    for (const QString &file : files)
        plain.addFile(file);
    const QIcon lazy(new LazyIconEngine(files));
    const auto iconMode = QIcon::Mode(mode);
    QCOMPARE(lazy.availableSizes(iconMode), plain.availableSizes(iconMode));
    QCOMPARE(lazy.actualSize(size, iconMode), plain.actualSize(size, iconMode));
    QCOMPARE(lazy.pixmap(size, iconMode).toImage(), plain.pixmap(size, iconMode).toImage());
}

void TestLazyIconEngine::missingFiles()
{
    const QIcon icon(new LazyIconEngine({QStringLiteral("/nonexistent/icon-16.png")}));
    QVERIFY(icon.pixmap(QSize(16, 16)).isNull());
    QVERIFY(icon.availableSizes().isEmpty());
    // Comes after the requests above: once reading has found no picture, the icon is null. With an
    // empty list it is null from the start.
    QVERIFY(icon.isNull());
    QVERIFY(QIcon(new LazyIconEngine({})).isNull());
}

QTEST_MAIN(TestLazyIconEngine)
#include "tst_lazyiconengine.moc"
