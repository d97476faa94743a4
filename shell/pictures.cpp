#include "pictures.h"

#include <QImageReader>
#include <QPainter>
#include <QResource>
#include <QSvgRenderer>

#include <cstring>

namespace {

int svgDrawings = 0;

// A prepared picture is kept as raw pixels: three 32-bit words in the
// machine's own order (a mark, the width, the height), then the rows of
// premultiplied ARGB32 pixels, stored uncompressed. Reading it is one copy;
// decoding a PNG costs about as much as drawing these simple SVGs.
constexpr quint32 PreparedMark = 0x50524b31;
constexpr qsizetype PreparedHeader = 3 * sizeof(quint32);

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

// The prepared copy of an SVG, or a null image when there is none (or it
// was made on a machine of the other byte order).
QImage Prepared(const QString &svg, const QSize &pixels, bool fitted)
{
    const QString path = PreparedPicturePath(svg, pixels, fitted);
    if (path.isEmpty())
        return QImage();
    const QResource resource(path);
    if (!resource.isValid())
        return QImage();
    const QByteArray bytes = resource.uncompressedData();
    quint32 header[3] = {};
    if (bytes.size() < PreparedHeader)
        return QImage();
    std::memcpy(header, bytes.constData(), PreparedHeader);
    const qsizetype body = qsizetype(header[1]) * header[2] * 4;
    if (header[0] != PreparedMark || body == 0 || bytes.size() != PreparedHeader + body)
        return QImage();
    QImage image(static_cast<int>(header[1]), static_cast<int>(header[2]), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull() || image.sizeInBytes() != body)
        return QImage();
    std::memcpy(image.bits(), bytes.constData() + PreparedHeader, size_t(body));
    return image;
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
    const QImage pixels = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const quint32 header[3] = {PreparedMark, quint32(pixels.width()), quint32(pixels.height())};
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
