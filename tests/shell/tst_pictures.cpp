/*
 * Checks that each picture prepared at build time under :/prepared equals what drawing its SVG at
 * that size gives. It also checks that such a picture is read without drawing, by watching the
 * SvgDrawings counter before and after. A size with no prepared file must cost exactly one drawing
 * per call, and a pixel ratio multiplies the pixel size while the shown size stays the same.
 * TilePicture must repeat its tile starting from the top-left corner of the given area and leave
 * every pixel outside that area untouched.
 */
#include "pictures.h"
#include "testmain.h"

#include <QDirIterator>
#include <QPainter>
#include <QRegularExpression>

// The pictures prepared at build time against the SVG they come from, and
// the tiling of the control panel's background.
class TestPictures : public QObject
{
    Q_OBJECT

private slots:
    // Every prepared picture holds exactly what drawing its SVG at that size
    // gives, and is read instead of drawing it.
    void preparedPicturesAreTheirSvgDrawn()
    {
        // This captures the SVG path without its extension, an optional fit marker, and then width
        // and height. For example, :/prepared/a/b.fit32x16.argb32 gives /a/b, fit, 32 and 16, and
        // leads to the SVG :/a/b.svg.
        static const QRegularExpression name(QStringLiteral(R"(^:/prepared(/.+)\.(fit)?(\d+)x(\d+)\.argb32$)"));
        int prepared = 0;
        QDirIterator it(QStringLiteral(":/prepared"), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QRegularExpressionMatch match = name.match(path);
            // Any resource under :/prepared that does not follow this naming fails the test, and
            // the message names its path.
            QVERIFY2(match.hasMatch(), qPrintable(path));
            const QString svg = QLatin1Char(':') + match.captured(1) + QStringLiteral(".svg");
            const bool fitted = !match.captured(2).isEmpty();
            const QSize pixels(match.captured(3).toInt(), match.captured(4).toInt());
            // The path the program would look up must be exactly this file, or the prepared copy
            // would never be found.
            QCOMPARE(PreparedPicturePath(svg, pixels, fitted), path);

            const int drawings = SvgDrawings();
            const QImage read = (fitted ? FittedPicture(svg, pixels) : RenderPicture(svg, pixels)).toImage();
            // Reading must leave the drawing count unchanged, which proves the prepared file was
            // used.
            QCOMPARE(SvgDrawings(), drawings);
            const QImage drawn = fitted ? DrawFittedSvg(svg, pixels) : DrawSvg(svg, pixels);
            QVERIFY2(!drawn.isNull(), qPrintable(svg));
            // The read image is first converted to the drawn image's format, so that only size and
            // pixels decide the comparison.
            QCOMPARE(read.convertToFormat(drawn.format()), drawn);
            ++prepared;
        }
        // This keeps the loop from passing vacuously when no prepared pictures are among the
        // resources.
        QVERIFY2(prepared > 0, "no prepared pictures among the resources");
    }

    void otherSizesAreDrawn()
    {
        const QString svg = QStringLiteral(":/forms/shell/pictures/agenda.svg");
        const int drawings = SvgDrawings();
        // This size is expected to have no prepared file, so exactly one drawing must take place.
        const QPixmap grown = RenderPicture(svg, QSize(166, 166));
        QCOMPARE(SvgDrawings(), drawings + 1);
        QCOMPARE(grown.size(), QSize(166, 166));
        // Twice as many pixels on a screen of pixel ratio 2, same size shown.
        const QPixmap sharp = RenderPicture(svg, QSize(128, 128), 2.0);
        QCOMPARE(SvgDrawings(), drawings + 2);
        // At ratio 2, 128 x 128 gives a 256 x 256 pixmap that still reports 128 x 128
        // device-independent pixels.
        QCOMPARE(sharp.size(), QSize(256, 256));
        QCOMPARE(sharp.deviceIndependentSize(), QSizeF(128, 128));
    }

    void tilesCoverTheAreaFromItsCorner_data()
    {
        QTest::addColumn<QRect>("area");
        QTest::newRow("whole image") << QRect(0, 0, 50, 30);
        QTest::newRow("inner area") << QRect(7, 5, 31, 17);
    }
    void tilesCoverTheAreaFromItsCorner()
    {
        QFETCH(QRect, area);
        // A 4 x 3 tile, each pixel its own colour.
        QImage tile(4, 3, QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x)
                tile.setPixel(x, y, qRgb(40 * x, 60 * y, 200));
        QImage target(50, 30, QImage::Format_ARGB32_Premultiplied);
        target.fill(Qt::white);
        QPainter painter(&target);
        TilePicture(painter, area, QPixmap::fromImage(tile));
        // The painter is ended before the pixels are read, so that all painting has reached the
        // image.
        painter.end();
        for (int y = 0; y < target.height(); ++y)
            for (int x = 0; x < target.width(); ++x) {
                // Inside the area, the tile counts from the area's corner rather than the image's.
                // For area (7,5), pixel (12,9) expects tile pixel ((12-7)%4, (9-5)%3) = (1,1);
                // outside the area the white fill must remain.
                const QRgb expected = area.contains(x, y)
                                          ? tile.pixel((x - area.left()) % 4, (y - area.top()) % 3)
                                          : qRgb(255, 255, 255);
                QVERIFY2(target.pixel(x, y) == expected, qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
            }
    }
};

PRAVIK_TEST_MAIN(TestPictures)
#include "tst_pictures.moc"
