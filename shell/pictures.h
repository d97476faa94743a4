#pragma once

#include <QImage>
#include <QPixmap>

class QPainter;
class QRect;
class QSize;
class QString;

// The windows' pictures are resources, mostly SVG. An SVG is drawn straight
// at the size it is shown at, once: drawing it larger and scaling it down
// costs start-up time and sharpness alike.
//
// The pictures the control panel shows at start-up are also prepared at
// build time, drawn from their SVG at the pixel sizes the panel shows them
// at and stored as raw pixels in the resources (see pictures.cmake): the
// first paint of the panel then shows them as they lie in the program
// instead of drawing vectors. The SVG stays the one source; any other size
// is drawn from it.

// The picture at exactly `size` (device-independent pixels) for a screen of
// the given pixel ratio. A raster picture is scaled; an empty pixmap when
// the resource cannot be read.
QPixmap RenderPicture(const QString &resource, const QSize &size, qreal pixelRatio = 1.0);

// The picture as large as fits in `box` with its own proportions kept.
QPixmap FittedPicture(const QString &resource, const QSize &box, qreal pixelRatio = 1.0);

// Covers `area` with copies of `tile` laid from its top-left corner. Each
// copy is a plain copy of pixels: the painter's own tiling fills the area
// span by span, and for an area the size of a window it starts a pool of
// threads to share the spans out, which costs more than the copying.
void TilePicture(QPainter &painter, const QRect &area, const QPixmap &tile);

// The SVG drawn at exactly `pixels`, never a prepared copy: what the
// prepared pictures are made of. Null when it cannot be read.
QImage DrawSvg(const QString &svg, const QSize &pixels);
// The SVG drawn as large as fits in `pixels` with its proportions kept.
QImage DrawFittedSvg(const QString &svg, const QSize &pixels);

// An image as a prepared picture is stored (the build tool writes these).
QByteArray PreparedPicture(const QImage &image);

// The resource holding `svg` prepared at `pixels` (fitted into them, or at
// exactly that size); the name exists only when it was prepared.
QString PreparedPicturePath(const QString &svg, const QSize &pixels, bool fitted);

// How many times an SVG was drawn since the program started; prepared
// pictures are read instead of drawn.
int SvgDrawings();
