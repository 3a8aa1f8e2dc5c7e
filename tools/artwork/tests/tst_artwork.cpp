// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "tools/artwork/artworkset.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QSet>
#include <QTest>

#include <optional>

using namespace artwork;

namespace {

// Checks the artwork committed in the source tree in two ways: against a fresh drawing from
// DrawAllArtwork, and against fixed properties such as size, palette, resolution and where the ink
// lies. Qt Test runs initTestCase first, and the drawings it stores in m_drawn then supply both
// the rows and the expected content of committedFilesMatchDrawing. The other tests read only the
// committed files, with their expectations written into the data functions. Each slot ending in
// _data feeds the slot of the same name, one run per row.
const QString SourceRoot = QStringLiteral(ARTWORK_SOURCE_ROOT);
const char *const RedrawHint = "run the redraw-art target and commit the result";

QString Committed(const QString &path)
{
    return QDir(SourceRoot).filePath(path);
}

// Transparent pixels compare equal whatever colour they carry.
QRgb Normalised(QRgb pixel)
{
    // Both 0x00ffffff and 0x00000000 become 0 here, while a pixel with alpha 1 is kept whole and
    // must match exactly.
    return qAlpha(pixel) == 0 ? 0u : pixel;
}

// The first pixel where the two images differ, or nothing when they are equal.
std::optional<QPoint> FirstDifference(const QImage &a, const QImage &b)
{
    // Both sides go to one format first, so a palette image and a 24-bit one compare by colour and
    // not by how they are stored.
    const QImage left = a.convertToFormat(QImage::Format_ARGB32);
    const QImage right = b.convertToFormat(QImage::Format_ARGB32);
    // The scan covers the first image's size only, so the two must be equally large for an empty
    // result to mean equality. It goes row by row, which makes the reported pixel the topmost one,
    // and the leftmost within its row.
    for (int y = 0; y < left.height(); ++y)
        for (int x = 0; x < left.width(); ++x)
            if (Normalised(left.pixel(x, y)) != Normalised(right.pixel(x, y)))
                return QPoint(x, y);
    return std::nullopt;
}

QRect InkBounds(const QImage &image, int fromY, int toY)
{
    // Starts as a null rectangle, which uniting ignores, so the first black pixel sets the bounds
    // and later ones stretch them. Both row limits are inclusive, and a band without ink returns
    // the null rectangle.
    QRect bounds;
    for (int y = fromY; y <= toY; ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) == 0)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

} // namespace

// Q_OBJECT in a source file needs the moc output included at the end of that same file.
class TestArtwork : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void committedFilesMatchDrawing_data();
    void committedFilesMatchDrawing();
    void schematics_data();
    void schematics();
    void titles_data();
    void titles();
    void icons_data();
    void icons();
    void icoResources_data();
    void icoResources();

private:
    // Filled once in initTestCase. Test rows refer to entries by position, so the list must not
    // change afterwards.
    QList<ArtworkFile> m_drawn;
};

void TestArtwork::initTestCase()
{
    m_drawn = DrawAllArtwork();
}

void TestArtwork::committedFilesMatchDrawing_data()
{
    // A row carries only the position in m_drawn; the path becomes the row's name, so a failure
    // says which file is out of date.
    QTest::addColumn<int>("index");
    for (int i = 0; i < m_drawn.size(); ++i)
        QTest::newRow(qPrintable(m_drawn[i].path)) << i;
}

void TestArtwork::committedFilesMatchDrawing()
{
    QFETCH(int, index);
    const ArtworkFile &drawn = m_drawn[index];
    QFile file(Committed(drawn.path));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(drawn.path + " is missing; " + RedrawHint));
    const QByteArray committed = file.readAll();

    // A null image marks a file that has only bytes to compare, and those must match exactly.
    // Files with an image are compared by pixel instead, so a different PNG compression does not
    // fail the test.
    if (drawn.image.isNull()) {
        QVERIFY2(committed == drawn.bytes, RedrawHint);
        return;
    }
    const QImage image = QImage::fromData(committed, "png");
    QVERIFY(!image.isNull());
    QCOMPARE(image.size(), drawn.image.size());
    const std::optional<QPoint> difference = FirstDifference(image, drawn.image);
    // The message can be built even when the check passes, so value_or supplies a point where
    // there is no difference to read.
    QVERIFY2(!difference,
             qPrintable(QStringLiteral("first differing pixel at (%1, %2); %3")
                            .arg(difference.value_or(QPoint()).x())
                            .arg(difference.value_or(QPoint()).y())
                            .arg(QLatin1String(RedrawHint))));
}

void TestArtwork::schematics_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    QTest::newRow("filtr") << "filtr/resources/schematic.png" << QSize(285, 265);
    QTest::newRow("pentak") << "pentak/resources/schematic.png" << QSize(324, 205);
}

void TestArtwork::schematics()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);
    QFile file(Committed(path));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray png = file.readAll();

    // IHDR right after the signature: bit depth 1 and colour type 3 mean a two-colour palette,
    // which decodes several times faster than 24-bit RGB.
    QVERIFY(png.startsWith("\x89PNG\r\n\x1a\n"));
    // The signature takes 8 bytes and the chunk length 4, so the chunk type starts at 12 and its
    // data at 16. Width and height fill 16 to 23, which puts the bit depth at 24 and the colour
    // type at 25.
    QCOMPARE(png.mid(12, 4), QByteArray("IHDR"));
    QCOMPARE(int(png.at(24)), 1);
    QCOMPARE(int(png.at(25)), 3);

    const QImage image = QImage::fromData(png, "png");
    QCOMPARE(image.size(), size);
    QVERIFY(!image.hasAlphaChannel());
    // 96 dpi is 96 / 0.0254 = 3779.5 dots per metre, rounded to 3780.
    QCOMPARE(image.dotsPerMeterX(), 3780);
    QCOMPARE(image.dotsPerMeterY(), 3780);

    // Alpha is forced to 255 to match what qRgb produces. The sets must be equal, so an all-white
    // image fails just as a grey pixel does.
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y) | 0xff000000u);
    QCOMPARE(colours, (QSet<QRgb>{qRgb(0, 0, 0), qRgb(255, 255, 255)}));
}

void TestArtwork::titles_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("bandTop");
    QTest::addColumn<QRect>("title");
    // The band below the drawing holds nothing but the title.
    QTest::newRow("filtr") << "filtr/resources/schematic.png" << 220
                           << QRect(QPoint(35, 236), QPoint(274, 243));
    QTest::newRow("pentak") << "pentak/resources/schematic.png" << 185
                            << QRect(QPoint(22, 190), QPoint(294, 197));
}

void TestArtwork::titles()
{
    QFETCH(QString, path);
    QFETCH(int, bandTop);
    QFETCH(QRect, title);
    const QImage image(Committed(path));
    QVERIFY(!image.isNull());
    // For filtr, 265 pixels high, this scans rows 220 to 264 and expects ink spanning exactly x 35
    // to 274 and y 236 to 243. A stray black pixel elsewhere in the band would stretch the box and
    // fail the comparison.
    QCOMPARE(InkBounds(image, bandTop, image.height() - 1), title);
}

void TestArtwork::icons_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("size");
    for (const char *program : {"filtr", "pentak"})
        for (int size : {16, 32, 48, 64})
            QTest::addRow("%s %d", program, size)
                << QStringLiteral("%1/resources/icon-%2.png").arg(QLatin1String(program)).arg(size)
                << size;
}

void TestArtwork::icons()
{
    QFETCH(QString, path);
    QFETCH(int, size);
    const QImage icon(Committed(path));
    QCOMPARE(icon.size(), QSize(size, size));
    QCOMPARE(icon.format(), QImage::Format_Indexed8);
    QVERIFY(icon.colorCount() <= 16);
    QCOMPARE(qAlpha(icon.pixel(0, 0)), 0);

    // Only fully opaque pixels count, so partly transparent ones cannot make up the three colours.
    QSet<QRgb> opaque;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (qAlpha(icon.pixel(x, y)) == 255)
                opaque.insert(icon.pixel(x, y));
    QVERIFY2(opaque.size() >= 3, "an icon needs an outline, a fill and a shade at least");
}

void TestArtwork::icoResources_data()
{
    QTest::addColumn<QString>("program");
    QTest::newRow("filtr") << "filtr";
    QTest::newRow("pentak") << "pentak";
}

void TestArtwork::icoResources()
{
    QFETCH(QString, program);
    // Reading .ico files depends on an optional image plugin, so its absence skips the test and
    // does not fail it.
    if (!QImageReader::supportedImageFormats().contains("ico"))
        QSKIP("Qt's ico plugin is not installed");
    QImageReader reader(Committed(program + "/resources/" + program + ".ico"), "ico");
    QCOMPARE(reader.imageCount(), 2);

    QList<int> sizes;
    for (int i = 0; i < reader.imageCount(); ++i) {
        QVERIFY(reader.jumpToImage(i));
        const QImage fromIco = reader.read();
        QVERIFY2(!fromIco.isNull(), qPrintable(reader.errorString()));
        QCOMPARE(fromIco.width(), fromIco.height());
        sizes.append(fromIco.width());
        // The size found in the .ico picks the PNG to compare with, so the order of the images
        // inside does not matter.
        const QImage png(Committed(
            QStringLiteral("%1/resources/icon-%2.png").arg(program).arg(fromIco.width())));
        QVERIFY(!png.isNull());
        const std::optional<QPoint> difference = FirstDifference(fromIco, png);
        QVERIFY2(!difference,
                 qPrintable(QStringLiteral("%1 px image differs from the PNG at (%2, %3)")
                                .arg(fromIco.width())
                                .arg(difference.value_or(QPoint()).x())
                                .arg(difference.value_or(QPoint()).y())));
    }
    // Sorting removes the file's own order. A repeated size still fails, since two 32 px images
    // would give 32, 32.
    std::sort(sizes.begin(), sizes.end());
    QCOMPARE(sizes, (QList<int>{16, 32}));
}

// Runs with a QCoreApplication, so no display is needed; QImage works without a GUI application.
QTEST_GUILESS_MAIN(TestArtwork)
#include "tst_artwork.moc"
