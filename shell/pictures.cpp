#include "pictures.h"

#include <QImageReader>
#include <QPainter>
#include <QResource>
#include <QSvgRenderer>

#include <algorithm>
#include <cstring>

namespace {

int svgDrawings = 0;

// A prepared picture is kept as raw pixels: four 32-bit words in the
// machine's own order (a mark, the QImage format, the width, the height),
// then the rows of pixels, stored uncompressed. The program shows them
// straight from its own read-only data, without a copy: on the virtual
// machines we measured, each page of fresh memory costs some 12 us, and a
// copy of the panel's pictures cost about 4 ms. (Decoding them from PNG
// costs as much as drawing these simple SVGs.) Opaque pictures are stored
// without alpha, which the screen takes as it is.
constexpr quint32 PreparedMark = 0x50524b32;
constexpr qsizetype PreparedHeader = 4 * sizeof(quint32);

bool IsSvg(const QString &resource) { return resource.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive); }

QImage Draw(QSvgRenderer &renderer, const QSize &pixels)
{
    if (!renderer.isValid() || pixels.isEmpty())
        return QImage();
    ++svgDrawings;
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    return image;
}

QPixmap Shown(QImage image, qreal pixelRatio)
{
    if (image.isNull())
        return QPixmap();
    image.setDevicePixelRatio(pixelRatio);
    return QPixmap::fromImage(std::move(image));
}

// The prepared copy of an SVG over the program's own data, or a null image
// when there is none (or it was made on a machine of the other byte order,
// or its pixels do not lie on a word boundary).
QImage Prepared(const QString &svg, const QSize &pixels, bool fitted)
{
    const QString path = PreparedPicturePath(svg, pixels, fitted);
    if (path.isEmpty())
        return QImage();
    const QResource resource(path);
    if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression
        || resource.size() < PreparedHeader)
        return QImage();
    quint32 header[4] = {};
    std::memcpy(header, resource.data(), PreparedHeader);
    const auto format = QImage::Format(header[1]);
    const qsizetype body = qsizetype(header[2]) * header[3] * 4;
    const uchar *data = resource.data() + PreparedHeader;
    if (header[0] != PreparedMark || (format != QImage::Format_ARGB32_Premultiplied && format != QImage::Format_RGB32)
        || body == 0 || resource.size() != PreparedHeader + body || quintptr(data) % alignof(quint32) != 0)
        return QImage();
    // Read-only: anything that would write to it makes its own copy first.
    return QImage(data, int(header[2]), int(header[3]), qsizetype(header[2]) * 4, format);
}

QPixmap Scale(const QString &resource, const QSize &size, qreal pixelRatio)
{
    const QImage image(resource);
    if (image.isNull() || size.isEmpty())
        return QPixmap();
    return Shown(image.scaled(size * pixelRatio, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), pixelRatio);
}

} // namespace

QImage DrawSvg(const QString &svg, const QSize &pixels)
{
    QSvgRenderer renderer(svg);
    return Draw(renderer, pixels);
}

QImage DrawFittedSvg(const QString &svg, const QSize &pixels)
{
    QSvgRenderer renderer(svg);
    return Draw(renderer, renderer.defaultSize().scaled(pixels, Qt::KeepAspectRatio));
}

QByteArray PreparedPicture(const QImage &image)
{
    QImage pixels = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    bool opaque = true;
    for (int y = 0; y < pixels.height() && opaque; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(pixels.constScanLine(y));
        opaque = std::all_of(line, line + pixels.width(), [](QRgb pixel) { return qAlpha(pixel) == 255; });
    }
    if (opaque)
        pixels = std::move(pixels).convertToFormat(QImage::Format_RGB32);
    const quint32 header[4] = {PreparedMark, quint32(pixels.format()), quint32(pixels.width()),
                               quint32(pixels.height())};
    QByteArray bytes(reinterpret_cast<const char *>(header), PreparedHeader);
    for (int y = 0; y < pixels.height(); ++y)
        bytes.append(reinterpret_cast<const char *>(pixels.constScanLine(y)), qsizetype(pixels.width()) * 4);
    return bytes;
}

QString PreparedPicturePath(const QString &svg, const QSize &pixels, bool fitted)
{
    if (!svg.startsWith(QLatin1String(":/")) || !IsSvg(svg))
        return QString();
    return QStringLiteral(":/prepared") + svg.mid(1).chopped(4) + QLatin1Char('.')
           + (fitted ? QStringLiteral("fit") : QString()) + QString::number(pixels.width()) + QLatin1Char('x')
           + QString::number(pixels.height()) + QStringLiteral(".argb32");
}

int SvgDrawings() { return svgDrawings; }

void TilePicture(QPainter &painter, const QRect &area, const QPixmap &tile)
{
    const QSizeF step = tile.deviceIndependentSize();
    if (tile.isNull() || step.isEmpty())
        return;
    painter.save();
    painter.setClipRect(area, Qt::IntersectClip);
    for (qreal y = area.top(); y < area.top() + area.height(); y += step.height())
        for (qreal x = area.left(); x < area.left() + area.width(); x += step.width())
            painter.drawPixmap(QPointF(x, y), tile);
    painter.restore();
}

QPixmap RenderPicture(const QString &resource, const QSize &size, qreal pixelRatio)
{
    if (!IsSvg(resource))
        return Scale(resource, size, pixelRatio);
    const QSize pixels = size * pixelRatio;
    QImage image = Prepared(resource, pixels, false);
    return Shown(image.isNull() ? DrawSvg(resource, pixels) : std::move(image), pixelRatio);
}

QPixmap FittedPicture(const QString &resource, const QSize &box, qreal pixelRatio)
{
    if (!IsSvg(resource))
        return Scale(resource, QImageReader(resource).size().scaled(box, Qt::KeepAspectRatio), pixelRatio);
    const QSize pixels = box * pixelRatio;
    QImage image = Prepared(resource, pixels, true);
    return Shown(image.isNull() ? DrawFittedSvg(resource, pixels) : std::move(image), pixelRatio);
}
