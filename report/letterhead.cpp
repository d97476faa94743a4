/*
 * Builds the letterhead objects (logo picture, header text, rules, and either footer text or a
 * page number) and puts them at the front of a layout's bands. PlaceOf picks the measurements of
 * each full variant. The small builders each make one object. BandOf finds or creates the band
 * that receives them and raises its height when needed. AddLetterhead also adds "qryConfig" to the
 * layout's datasets, since every object reads its fields.
 */
#include "letterhead.h"

namespace {

// Millimetre positions for one full letterhead: the header text box, the top rule, the footer band
// height and the footer rule length.
struct Place
{
    double textLeft, textWidth, ruleTop, ruleLeft, ruleLength, footerHeight, footerRule;
};

// The upright variants use a rule of about 190 mm, and Growth uses 276.6 mm for landscape paper.
// Consultation falls to the default case.
Place PlaceOf(TLetterhead variant)
{
    switch (variant) {
    case TLetterhead::Plan:
        return {40, 150, 35, 0, 190, 22, 189.6};
    case TLetterhead::Growth:
        return {40, 235, 32, 0.2, 276.6, 16, 276.6};
    default:
        return {41, 148, 32, 0.2, 190, 16, 189};
    }
}

TReportObject Logo(double width, double height)
{
    TReportObject logo;
    logo.Kind = TObjectKind::Picture;
    logo.Name = QStringLiteral("imgLogo");
    logo.Rect = QRectF(0, 0, width, height);
    logo.DataSet = QStringLiteral("qryConfig");
    logo.Field = QStringLiteral("CON_LOG__");
    return logo;
}

TReportObject Text(const QString &name, const QRectF &rect, const QString &text, double size, bool bold, bool italic)
{
    TReportObject box;
    box.Kind = TObjectKind::Text;
    box.Name = name;
    box.Rect = rect;
    box.Text = text;
    box.Font.Size = size;
    box.Font.Bold = bold;
    box.Font.Italic = italic;
    box.HAlign = THAlign::Center;
    box.VAlign = TVAlign::Center;
    box.WordWrap = true;
    box.Grow = false;
    return box;
}

TReportObject Rule(double left, double top, double length)
{
    TReportObject rule;
    rule.Kind = TObjectKind::Line;
    rule.Name = QStringLiteral("linRegua");
    rule.Rect = QRectF(left, top, length, 0);
    rule.LineWidth = 0.75;
    return rule;
}

// Returns the band FindBand gives, or a new one put at the front of Bands. The height only grows:
// a 40 mm band asked for 24 keeps 40. The reference points into Bands, so it must be used before
// another call may prepend again.
TReportBand &BandOf(TReportLayout &layout, TBandKind kind, double height)
{
    TReportBand *band = layout.FindBand(kind);
    if (!band) {
        TReportBand made;
        made.Kind = kind;
        layout.Bands.prepend(made);
        band = &layout.Bands.first();
    }
    band->Height = qMax(band->Height, height);
    return *band;
}

const QString Header = QStringLiteral("[qryConfig.\"CON_CAB__\"]");
const QString Footer = QStringLiteral("[qryConfig.\"CON_ROD__\"]");

} // namespace

TLetterhead LetterheadFromName(const QString &name)
{
    if (name == QLatin1String("consultation"))
        return TLetterhead::Consultation;
    if (name == QLatin1String("plan"))
        return TLetterhead::Plan;
    if (name == QLatin1String("growth"))
        return TLetterhead::Growth;
    if (name == QLatin1String("firstPage"))
        return TLetterhead::FirstPage;
    return TLetterhead::None;
}

void AddLetterhead(TReportLayout &layout, TLetterhead variant)
{
    // None adds nothing, not even the dataset.
    if (variant == TLetterhead::None)
        return;
    if (!layout.DataSets.contains(QStringLiteral("qryConfig"), Qt::CaseInsensitive))
        layout.DataSets << QStringLiteral("qryConfig");

    if (variant == TLetterhead::FirstPage) {
        // The first-page variant goes into the report title, which prints once. Its 24 mm holds
        // the 21 mm logo and text and the rule at 22 mm.
        TReportBand &title = BandOf(layout, TBandKind::ReportTitle, 24);
        title.Objects = QList<TReportObject>{Logo(29, 21),
                                             Text(QStringLiteral("memCabecalho"), QRectF(30, 0, 160, 21), Header, 14, true, false),
                                             Rule(0, 22, 190)}
            + title.Objects;
        TReportBand &footer = BandOf(layout, TBandKind::PageFooter, 4.5);
        footer.Objects.prepend(Text(QStringLiteral("memPagina"), QRectF(178, 0, 12, 4), QStringLiteral("[Page#]"), 8, false, true));
        return;
    }

    const Place place = PlaceOf(variant);
    // The page header reaches 1 mm below its rule, e.g. 36 mm for Plan with its rule at 35.
    TReportBand &header = BandOf(layout, TBandKind::PageHeader, place.ruleTop + 1);
    header.Objects = QList<TReportObject>{Logo(39, 31),
                                          Text(QStringLiteral("memCabecalho"), QRectF(place.textLeft, 0, place.textWidth, 31), Header, 14, true, false),
                                          Rule(place.ruleLeft, place.ruleTop, place.ruleLength)}
        + header.Objects;
    TReportBand &footer = BandOf(layout, TBandKind::PageFooter, place.footerHeight);
    // The footer text spans the whole printable width for every variant; only the footer's height
    // and rule length come from PlaceOf.
    const double width = layout.PrintableRect().width();
    footer.Objects = QList<TReportObject>{Rule(0.2, 0, place.footerRule),
                                          Text(QStringLiteral("memRodape"), QRectF(0, 0, width, place.footerHeight), Footer, 10, true, false)}
        + footer.Objects;
}
