#pragma once

#include "expressions.h"
#include "pageitems.h"

// What building a band asks of the report being prepared: the expressions'
// values, and whole datasets for the charts.
class TBuildContext : public TExpressionContext
{
public:
    // Every row of the dataset in its order, with the fields' values (invalid
    // where a field has none). The dataset's current row is left as it was.
    // Raises Exception for an unknown dataset or field.
    virtual QList<QVariantList> Rows(const QString &dataSet, const QStringList &fields) const = 0;
};

// One band printed with the current rows: its items with positions from
// the band's top edge (x from the paper's left edge) and its height after
// growing text boxes have pushed down what lies below them.
struct TPreparedBand
{
    TBandKind Kind = TBandKind::MasterData;
    QString Name;
    double Height = 0;
    QList<TPageItem> Items;
};

// Fills the band's objects; left is the paper x of the band's left edge.
TPreparedBand BuildBand(const TReportBand &band, double left, const TBuildContext &context);

// The items of objects placed on the page outside bands, from origin.
QList<TPageItem> BuildObjects(const QList<TReportObject> &objects, QPointF origin, const TBuildContext &context);

// Splits a band at most `available` millimetres from its top: the head
// keeps what fits (text boxes keep their whole lines that fit), the rest
// starts at 0. A head with no items means nothing could be split off.
std::pair<TPreparedBand, TPreparedBand> SplitBand(const TPreparedBand &band, double available);

// The picture box's image placed at its top-left corner, scaled to fit with
// its proportions kept; an empty rectangle when the image is null.
QRectF FitPicture(const QRectF &box, QSize imageSize);
