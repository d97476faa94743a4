#pragma once

#include <QPixmap>

class QSize;
class QString;

// The windows' pictures are resources, mostly SVG. An SVG is drawn straight
// at the size it is shown at, once: drawing it larger and scaling it down
// costs start-up time and sharpness alike.

// The picture at exactly `size` (device-independent pixels) for a screen of
// the given pixel ratio. A raster picture is scaled; an empty pixmap when
// the resource cannot be read.
QPixmap RenderPicture(const QString &resource, const QSize &size, qreal pixelRatio = 1.0);

// The picture as large as fits in `box` with its own proportions kept.
QPixmap FittedPicture(const QString &resource, const QSize &box, qreal pixelRatio = 1.0);
