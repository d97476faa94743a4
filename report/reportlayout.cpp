/*
 * Answers geometry and band lookups for a layout. The sheet is A4 in millimetres, turned when
 * Landscape, and the margins are taken off it; bands of a kind are found by a linear scan in the
 * order of Bands.
 */
#include "reportlayout.h"

QSizeF TReportLayout::PaperSize() const
{
    return Landscape ? QSizeF(297, 210) : QSizeF(210, 297);
}

QRectF TReportLayout::PrintableRect() const
{
    const QSizeF paper = PaperSize();
    // With the default 10 mm margins in portrait, this gives origin (10, 10) and size 190 × 277.
    return QRectF(MarginLeft, MarginTop, paper.width() - MarginLeft - MarginRight,
                  paper.height() - MarginTop - MarginBottom);
}

const TReportBand *TReportLayout::FindBand(TBandKind kind) const
{
    for (const TReportBand &band : Bands)
        if (band.Kind == kind)
            return &band;
    return nullptr;
}

TReportBand *TReportLayout::FindBand(TBandKind kind)
{
    for (TReportBand &band : Bands)
        if (band.Kind == kind)
            return &band;
    return nullptr;
}

QList<const TReportBand *> TReportLayout::BandsOf(TBandKind kind) const
{
    QList<const TReportBand *> bands;
    for (const TReportBand &band : Bands)
        if (band.Kind == kind)
            bands << &band;
    return bands;
}
