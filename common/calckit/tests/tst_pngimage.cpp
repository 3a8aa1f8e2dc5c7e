// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "common/calckit/pngimage.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using calc::ReadPngImage;

class TestPngImage : public QObject
{
    Q_OBJECT
private slots:
    void readsWithoutImagePlugins();
    void otherFormatsAndMissingFiles();
};

namespace {

QImage Drawing()
{
    QImage image(7, 5, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setPixel(3, 2, qRgb(0, 0, 0));
    return image;
}

} // namespace

// A window reads its picture before anything else has loaded an image plugin, as here; the
// file is written byte by byte, since writing an image would load them.
void TestPngImage::readsWithoutImagePlugins()
{
    // Drawing() as a two-colour indexed PNG, one bit a pixel.
    static const char png[] =
        "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x07\x00\x00"
        "\x00\x05\x01\x03\x00\x00\x00\xb3\x54\x64\x9b\x00\x00\x00\x06\x50\x4c\x54\x45\x00\x00\x00"
        "\xff\xff\xff\xa5\xd9\x9f\xdd\x00\x00\x00\x11\x49\x44\x41\x54\x78\xda\x63\xf8\xc7\xf0\x8f"
        "\xe1\x1d\x10\xff\x03\x00\x18\x88\x04\xe7\x97\x3e\x7d\x6b\x00\x00\x00\x00\x49\x45\x4e\x44"
        "\xae\x42\x60\x82";
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath("picture.png");
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    QCOMPARE(out.write(png, sizeof png - 1), qint64(sizeof png - 1));
    out.close();

    QCOMPARE(ReadPngImage(file).convertToFormat(QImage::Format_RGB32), Drawing());
    QFile maps(QStringLiteral("/proc/self/maps"));
    QVERIFY(maps.open(QIODevice::ReadOnly));
    QVERIFY2(!maps.readAll().contains("/imageformats/"), "an image format plugin was loaded");
}

void TestPngImage::otherFormatsAndMissingFiles()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString bmp = dir.filePath("picture.bmp");
    QVERIFY(Drawing().save(bmp, "bmp"));
    QCOMPARE(ReadPngImage(bmp).convertToFormat(QImage::Format_RGB32), Drawing());
    QVERIFY(ReadPngImage(dir.filePath("missing.png")).isNull());
}

QTEST_GUILESS_MAIN(TestPngImage)
#include "tst_pngimage.moc"
