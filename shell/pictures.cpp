#include "pictures.h"

#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>

namespace {

bool IsSvg(const QString &resource) { return resource.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive); }

QPixmap Render(QSvgRenderer &renderer, const QSize &size, qreal pixelRatio)
{
    if (!renderer.isValid() || size.isEmpty())
        return QPixmap();
    QImage image(size * pixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    image.setDevicePixelRatio(pixelRatio);
    return QPixmap::fromImage(std::move(image));
}

QPixmap Scale(const QString &resource, const QSize &size, qreal pixelRatio)
{
    const QImage image(resource);
    if (image.isNull() || size.isEmpty())
        return QPixmap();
    QPixmap pixmap = QPixmap::fromImage(image.scaled(size * pixelRatio, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    pixmap.setDevicePixelRatio(pixelRatio);
    return pixmap;
}

} // namespace

QPixmap RenderPicture(const QString &resource, const QSize &size, qreal pixelRatio)
{
    if (!IsSvg(resource))
        return Scale(resource, size, pixelRatio);
    QSvgRenderer renderer(resource);
    return Render(renderer, size, pixelRatio);
}

QPixmap FittedPicture(const QString &resource, const QSize &box, qreal pixelRatio)
{
    if (!IsSvg(resource))
        return Scale(resource, QImageReader(resource).size().scaled(box, Qt::KeepAspectRatio), pixelRatio);
    QSvgRenderer renderer(resource);
    return Render(renderer, renderer.defaultSize().scaled(box, Qt::KeepAspectRatio), pixelRatio);
}
