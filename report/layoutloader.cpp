/*
 * Turns the JSON of a report layout into a TReportLayout. ParseLayout reads the page settings, the
 * dataset names, the bands and the page objects; ParseObject handles each object, passing charts
 * on to ParseChart and ParseAxis. LoadLayout only reads the file and passes its path as the source
 * named in errors. Each rejection goes through Fail, which raises EInOutError. Most keys are
 * optional with defaults, but an unknown band type, object type, legend place or letterhead, a
 * chart colour that does not read, and bad axis limits or steps are refused. A named letterhead is
 * added only after the bands and page objects are in place.
 */
#include "layoutloader.h"

#include "errors.h"
#include "letterhead.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Never returns, so callers such as BandKind need no return after calling it.
[[noreturn]] void Fail(const QString &source, const QString &why)
{
    throw EInOutError(QStringLiteral("Layout de relatório inválido (%1): %2").arg(source, why));
}

TBandKind BandKind(const QString &type, const QString &source)
{
    static const QList<std::pair<QString, TBandKind>> kinds = {
        {QStringLiteral("reportTitle"), TBandKind::ReportTitle}, {QStringLiteral("pageHeader"), TBandKind::PageHeader},
        {QStringLiteral("groupHeader"), TBandKind::GroupHeader}, {QStringLiteral("masterData"), TBandKind::MasterData},
        {QStringLiteral("groupFooter"), TBandKind::GroupFooter}, {QStringLiteral("summary"), TBandKind::Summary},
        {QStringLiteral("pageFooter"), TBandKind::PageFooter},
    };
    // The match is exact and case-sensitive; a band with no "type" gives an empty name and fails.
    for (const auto &[name, kind] : kinds)
        if (name == type)
            return kind;
    Fail(source, QStringLiteral("tipo de banda \"%1\"").arg(type));
}

// Keys left out keep the values of the font passed in: text objects start from TFontSpec(), while
// charts keep their own defaults. A missing or non-object value leaves the font unchanged.
TFontSpec ParseFont(const QJsonValue &value, TFontSpec font)
{
    const QJsonObject json = value.toObject();
    font.Family = json.value(QLatin1String("family")).toString(font.Family);
    font.Size = json.value(QLatin1String("size")).toDouble(font.Size);
    font.Bold = json.value(QLatin1String("bold")).toBool(font.Bold);
    font.Italic = json.value(QLatin1String("italic")).toBool(font.Italic);
    font.Underline = json.value(QLatin1String("underline")).toBool(font.Underline);
    return font;
}

QColor ParseColor(const QJsonObject &json, const QString &key, const QString &source)
{
    // A missing key gives an invalid QColor, which stands for no colour chosen; a key whose text
    // does not read as a colour fails.
    if (!json.contains(key))
        return QColor();
    const QColor color(json.value(key).toString());
    if (!color.isValid())
        Fail(source, QStringLiteral("cor \"%1\" em \"%2\"").arg(json.value(key).toString(), key));
    return color;
}

std::optional<double> OptionalNumber(const QJsonObject &json, const QString &key)
{
    // Only a JSON number counts: a string such as "12" or a null leaves the limit out, so it is
    // taken as automatic.
    return json.value(key).isDouble() ? std::optional<double>(json.value(key).toDouble()) : std::nullopt;
}

TChartAxis ParseAxis(const QJsonObject &json, const QString &source)
{
    TChartAxis axis;
    axis.Title = json.value(QLatin1String("title")).toString();
    axis.Min = OptionalNumber(json, QStringLiteral("min"));
    axis.Max = OptionalNumber(json, QStringLiteral("max"));
    axis.Step = OptionalNumber(json, QStringLiteral("step"));
    // Equal ends fail as well: min 0 with max 0 is refused. The check runs only when both are
    // given; one end alone is accepted.
    if (axis.Min && axis.Max && *axis.Min >= *axis.Max)
        Fail(source, QStringLiteral("eixo do gráfico com mínimo %1 e máximo %2").arg(*axis.Min).arg(*axis.Max));
    // Written as !(step > 0) so that zero and negative steps are refused alike.
    if (axis.Step && !(*axis.Step > 0))
        Fail(source, QStringLiteral("eixo do gráfico com passo %1").arg(*axis.Step));
    return axis;
}

TChartSpec ParseChart(const QJsonObject &json, const QString &source)
{
    TChartSpec chart;
    chart.XField = json.value(QLatin1String("xField")).toString();
    // The dataset is only checked here; it is stored as the object's DataSet by ParseObject, which
    // reads the same JSON.
    if (json.value(QLatin1String("dataset")).toString().isEmpty() || chart.XField.isEmpty())
        Fail(source, QStringLiteral("gráfico sem \"dataset\" ou \"xField\""));
    chart.Title = json.value(QLatin1String("title")).toString();
    chart.Font = ParseFont(json.value(QLatin1String("font")), chart.Font);
    chart.TitleFont = ParseFont(json.value(QLatin1String("titleFont")), chart.TitleFont);
    chart.Background = ParseColor(json, QStringLiteral("background"), source);
    // A border width of 0, the default, means no border.
    chart.BorderWidth = json.value(QLatin1String("borderWidth")).toDouble(0);
    // A missing "legend" reads as "right"; any text other than the three places fails.
    const QString legend = json.value(QLatin1String("legend")).toString(QStringLiteral("right"));
    if (legend == QLatin1String("right"))
        chart.Legend = TLegendPlace::Right;
    else if (legend == QLatin1String("bottom"))
        chart.Legend = TLegendPlace::Bottom;
    else if (legend == QLatin1String("none"))
        chart.Legend = TLegendPlace::None;
    else
        Fail(source, QStringLiteral("legenda \"%1\"").arg(legend));
    chart.Grid = json.value(QLatin1String("grid")).toBool(false);
    chart.XAxis = ParseAxis(json.value(QLatin1String("xAxis")).toObject(), source);
    chart.YAxis = ParseAxis(json.value(QLatin1String("yAxis")).toObject(), source);
    for (const QJsonValue &value : json.value(QLatin1String("series")).toArray()) {
        const QJsonObject seriesJson = value.toObject();
        TChartSeries series;
        series.Title = seriesJson.value(QLatin1String("title")).toString();
        series.Field = seriesJson.value(QLatin1String("field")).toString();
        // A series with no field fails; its title may stay empty and its line width defaults to 1.
        if (series.Field.isEmpty())
            Fail(source, QStringLiteral("série de gráfico sem \"field\""));
        series.Color = ParseColor(seriesJson, QStringLiteral("color"), source);
        series.LineWidth = seriesJson.value(QLatin1String("lineWidth")).toDouble(1);
        chart.Series << series;
    }
    return chart;
}

TReportObject ParseObject(const QJsonObject &json, const QString &source)
{
    TReportObject object;
    // An object with no "type" is text.
    const QString type = json.value(QLatin1String("type")).toString(QStringLiteral("text"));
    if (type == QLatin1String("text"))
        object.Kind = TObjectKind::Text;
    else if (type == QLatin1String("picture"))
        object.Kind = TObjectKind::Picture;
    else if (type == QLatin1String("line"))
        object.Kind = TObjectKind::Line;
    else if (type == QLatin1String("chart"))
        object.Kind = TObjectKind::Chart;
    else
        Fail(source, QStringLiteral("tipo de objeto \"%1\"").arg(type));
    object.Name = json.value(QLatin1String("name")).toString();
    // Missing numbers become 0, so an object with no size has an empty rectangle.
    object.Rect = QRectF(json.value(QLatin1String("left")).toDouble(), json.value(QLatin1String("top")).toDouble(),
                         json.value(QLatin1String("width")).toDouble(), json.value(QLatin1String("height")).toDouble());
    object.Text = json.value(QLatin1String("text")).toString();

    object.Font = ParseFont(json.value(QLatin1String("font")), TFontSpec());

    const QString align = json.value(QLatin1String("align")).toString();
    // Unknown or missing alignments fall back to left and top without an error.
    object.HAlign = align == QLatin1String("center") ? THAlign::Center
        : align == QLatin1String("right")            ? THAlign::Right
                                                     : THAlign::Left;
    const QString valign = json.value(QLatin1String("valign")).toString();
    object.VAlign = valign == QLatin1String("center") ? TVAlign::Center
        : valign == QLatin1String("bottom")           ? TVAlign::Bottom
                                                      : TVAlign::Top;
    // Text wraps unless "wordWrap" is false; growing is off unless asked for.
    object.WordWrap = json.value(QLatin1String("wordWrap")).toBool(true);
    object.Grow = json.value(QLatin1String("grow")).toBool(false);
    object.DateFormat = json.value(QLatin1String("dateFormat")).toString();

    const QJsonObject frame = json.value(QLatin1String("frame")).toObject();
    QString sides = frame.value(QLatin1String("sides")).toString();
    // Sides are letters in any order: "tb" draws top and bottom, "all" draws all four, and a
    // missing frame draws none.
    if (sides == QLatin1String("all"))
        sides = QStringLiteral("ltrb");
    object.Frame.Left = sides.contains(QLatin1Char('l'));
    object.Frame.Top = sides.contains(QLatin1Char('t'));
    object.Frame.Right = sides.contains(QLatin1Char('r'));
    object.Frame.Bottom = sides.contains(QLatin1Char('b'));
    object.Frame.Width = frame.value(QLatin1String("width")).toDouble(0.75);
    // Set only when the key is present, so an object without "fill" keeps its default.
    if (json.contains(QLatin1String("fill")))
        object.Fill = QColor(json.value(QLatin1String("fill")).toString());

    object.DataSet = json.value(QLatin1String("dataset")).toString();
    object.Field = json.value(QLatin1String("field")).toString();
    object.LineWidth = json.value(QLatin1String("lineWidth")).toDouble(0.75);
    // The chart is read from the same JSON object as the common fields, so "font" is read a second
    // time, here with the chart's own defaults.
    if (object.Kind == TObjectKind::Chart)
        object.Chart = ParseChart(json, source);
    return object;
}

QList<TReportObject> ParseObjects(const QJsonArray &array, const QString &source)
{
    QList<TReportObject> objects;
    for (const QJsonValue &value : array)
        objects << ParseObject(value.toObject(), source);
    return objects;
}

} // namespace

TReportLayout ParseLayout(const QByteArray &json, const QString &source)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    // Text that is not JSON and valid JSON that is not an object, such as an array, both fail.
    if (!document.isObject())
        Fail(source, error.errorString());
    const QJsonObject root = document.object();

    TReportLayout layout;
    layout.Name = root.value(QLatin1String("name")).toString();
    layout.ReportName = root.value(QLatin1String("reportName")).toString();
    const QJsonObject page = root.value(QLatin1String("page")).toObject();
    // Only "landscape" turns the page; any other or missing value keeps it portrait.
    layout.Landscape = page.value(QLatin1String("orientation")).toString() == QLatin1String("landscape");
    const double margins = page.value(QLatin1String("margins")).toDouble(10);
    // One margin value, 10 mm when left out, is used for all four sides.
    layout.MarginLeft = layout.MarginTop = layout.MarginRight = layout.MarginBottom = margins;
    for (const QJsonValue &name : root.value(QLatin1String("datasets")).toArray())
        layout.DataSets << name.toString();

    // Bands keep the order of the file.
    for (const QJsonValue &value : root.value(QLatin1String("bands")).toArray()) {
        const QJsonObject bandJson = value.toObject();
        TReportBand band;
        band.Kind = BandKind(bandJson.value(QLatin1String("type")).toString(), source);
        band.Name = bandJson.value(QLatin1String("name")).toString();
        band.Height = bandJson.value(QLatin1String("height")).toDouble();
        band.DataSet = bandJson.value(QLatin1String("dataset")).toString();
        band.Condition = bandJson.value(QLatin1String("condition")).toString();
        band.AllowSplit = bandJson.value(QLatin1String("allowSplit")).toBool();
        band.Objects = ParseObjects(bandJson.value(QLatin1String("objects")).toArray(), source);
        layout.Bands << band;
    }
    layout.PageObjects = ParseObjects(root.value(QLatin1String("pageObjects")).toArray(), source);

    const QString letterhead = root.value(QLatin1String("letterhead")).toString();
    // A missing or empty "letterhead" adds none; a name that LetterheadFromName maps to None
    // fails, so only known names reach AddLetterhead.
    if (!letterhead.isEmpty()) {
        const TLetterhead variant = LetterheadFromName(letterhead);
        if (variant == TLetterhead::None)
            Fail(source, QStringLiteral("timbre \"%1\"").arg(letterhead));
        AddLetterhead(layout, variant);
    }
    return layout;
}

TReportLayout LoadLayout(const QString &path)
{
    QFile file(path);
    // Only a file that cannot be opened fails here; its content is checked by ParseLayout, which
    // names the path in its errors.
    if (!file.open(QIODevice::ReadOnly))
        throw EInOutError(QStringLiteral("Não foi possível ler o layout de relatório %1.").arg(path));
    return ParseLayout(file.readAll(), path);
}
