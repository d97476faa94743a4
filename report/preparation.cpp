/*
 * Turns a report layout and its datasets into prepared pages. Run walks the master dataset row by
 * row, placing group headers, the master band, group footers and the summary through Place. Place
 * builds each band with BuildBand and either puts it at the running height m_y or breaks the page.
 * StartPage and FinishPage frame each page with the title, page header and footer, and set m_y,
 * m_footerTop and m_contentTop, which Place relies on. Running sums are kept per group level and
 * for the whole report, and band expressions read them back through Sum.
 */
#include "preparation.h"

#include "dataset.h"
#include "errors.h"
#include "numberformat.h"

#include <cmath>

namespace {

// Tolerance in millimetres for comparing heights, so rounding does not push a band that exactly
// fits onto the next page.
constexpr double Eps = 0.01;

bool SameSum(const TSumRef &a, const TSumRef &b)
{
    return a.DataSet.compare(b.DataSet, Qt::CaseInsensitive) == 0 && a.Field.compare(b.Field, Qt::CaseInsensitive) == 0
        && a.Band.compare(b.Band, Qt::CaseInsensitive) == 0;
}

// A size for a message: millimetres to one decimal.
QString Millimetres(double mm) { return FloatToStr(std::round(mm * 10) / 10); }

} // namespace

// Collects each distinct sum used in any object text and gives it one slot per group header plus
// one for the whole report. With two group headers a sum gets three slots: 0 and 1 for the groups,
// and 2 for the report.
TReportPreparer::TReportPreparer(const TReportLayout &layout, TDataSetLookup lookup)
    : m_layout(layout), m_lookup(std::move(lookup)), m_area(layout.PrintableRect())
{
    for (const TReportBand &band : m_layout.Bands)
        for (const TReportObject &object : band.Objects)
            for (const TSumRef &sum : FindSums(object.Text)) {
                bool known = false;
                for (const TSumRef &have : m_sumRefs)
                    known = known || SameSum(have, sum);
                if (!known)
                    m_sumRefs << sum;
            }
    m_groupCount = int(m_layout.BandsOf(TBandKind::GroupHeader).size());
    for (qsizetype i = 0; i < m_sumRefs.size(); ++i)
        m_sums << QVector<double>(m_groupCount + 1, 0.0);
}

TDataSet *TReportPreparer::DataSet(const QString &name) const
{
    // A missing lookup function counts as an unknown dataset.
    TDataSet *dataSet = m_lookup ? m_lookup(name) : nullptr;
    if (!dataSet)
        throw Exception(QStringLiteral("O conjunto de dados \"%1\" não está disponível para o relatório.").arg(name));
    // Each run reads from the first row; a closed dataset is opened and is
    // left open afterwards.
    if (!m_started.contains(dataSet)) {
        if (!dataSet->Active())
            dataSet->Open();
        dataSet->First();
        m_started.insert(dataSet);
    }
    return dataSet;
}

TDataSet *TReportPreparer::DataSetWithField(const QString &dataSet, const QString &field) const
{
    TDataSet *data = DataSet(dataSet);
    if (!data->FieldNames().contains(field, Qt::CaseInsensitive))
        throw Exception(QStringLiteral("Campo desconhecido: %1.\"%2\"").arg(dataSet, field));
    return data;
}

QVariant TReportPreparer::FieldValue(const QString &dataSet, const QString &field) const
{
    TDataSet *data = DataSetWithField(dataSet, field);
    // A negative RecNo means there is no current row, which gives a null value.
    if (data->RecNo() < 0)
        return QVariant();
    return data->FieldByName(field);
}

QList<QVariantList> TReportPreparer::Rows(const QString &dataSet, const QStringList &fields) const
{
    TDataSet *data = DataSet(dataSet);
    // Every field is checked before any row moves, so an unknown field throws with the row
    // unchanged.
    for (const QString &field : fields)
        DataSetWithField(dataSet, field);
    // Moving the row leaves the end-of-data mark alone, so a band running
    // over this dataset goes on where it was.
    const int current = data->RecNo();
    QList<QVariantList> rows;
    for (int row = 0; row < data->RecordCount(); ++row) {
        data->SetRecNo(row);
        QVariantList values;
        for (const QString &field : fields)
            values << data->FieldByName(field);
        rows << values;
    }
    data->SetRecNo(current);
    return rows;
}

// Inside a group band (m_scope at its level) the group's slot is read; elsewhere the report slot
// is read. An unknown sum reads 0.
double TReportPreparer::Sum(const TSumRef &sum) const
{
    for (qsizetype i = 0; i < m_sumRefs.size(); ++i)
        if (SameSum(m_sumRefs[i], sum))
            return m_sums[i][m_scope >= 0 ? m_scope : m_groupCount];
    return 0;
}

// Adds the current row's field value to every slot of each sum bound to the band, so group and
// report totals grow together.
void TReportPreparer::AddToSums(const QString &bandName)
{
    for (qsizetype i = 0; i < m_sumRefs.size(); ++i) {
        if (m_sumRefs[i].Band.compare(bandName, Qt::CaseInsensitive) != 0)
            continue;
        const double value = FieldValue(m_sumRefs[i].DataSet, m_sumRefs[i].Field).toDouble();
        for (double &total : m_sums[i])
            total += value;
    }
}

// Zeroes the group slots from this level inwards; the report slot at index m_groupCount is never
// reset. With three groups, fromLevel 1 clears slots 1 and 2.
void TReportPreparer::ResetSums(int fromLevel)
{
    for (QVector<double> &totals : m_sums)
        for (int level = fromLevel; level < m_groupCount; ++level)
            totals[level] = 0;
}

void TReportPreparer::StartPage()
{
    m_page = TPreparedPage();
    m_page.PaperSize = m_layout.PaperSize();
    m_page.Landscape = m_layout.Landscape;
    m_pageOpen = true;
    m_y = m_area.top();
    m_hasFooter = false;
    m_footerTop = m_area.bottom();
    // The footer is built anew for each page. PageNumber counts the finished pages plus one, so
    // page-number fields in the footer read this page's number.
    if (const TReportBand *footer = m_layout.FindBand(TBandKind::PageFooter)) {
        m_footer = BuildBand(*footer, m_area.left(), *this);
        m_hasFooter = true;
        // For example, a printable bottom at 287 mm and a 16 mm footer leave 271 mm as the lowest
        // point any other band may reach.
        m_footerTop = m_area.bottom() - m_footer.Height;
    }
    if (m_footerTop < m_y - Eps)
        throw Exception(QStringLiteral("O relatório não pode ser preparado: o rodapé de página (%1 mm) é mais alto "
                                       "que a página (%2 mm).")
                            .arg(Millimetres(m_footer.Height), Millimetres(m_area.height())));
    // The title (page 1) and the page header are the top of a page: they
    // never break one. When they cannot fit above the page footer no page
    // could hold them, so the report cannot be made.
    QList<TPreparedBand> top;
    QStringList names;
    m_titleOnPage = false;
    // Only the first page gets the title, since no page has been finished yet.
    if (m_pages.isEmpty())
        if (const TReportBand *title = m_layout.FindBand(TBandKind::ReportTitle)) {
            top << BuildBand(*title, m_area.left(), *this);
            names << QStringLiteral("o título do relatório");
            m_titleOnPage = true;
        }
    if (const TReportBand *header = m_layout.FindBand(TBandKind::PageHeader)) {
        top << BuildBand(*header, m_area.left(), *this);
        names << QStringLiteral("o cabeçalho de página");
    }
    double height = 0;
    for (const TPreparedBand &band : top)
        height += band.Height;
    if (m_y + height > m_footerTop + Eps) {
        throw Exception(QStringLiteral("O relatório não pode ser preparado: %1 (%2 mm) não %3 na página acima do "
                                       "rodapé (%4 mm livres).")
                            .arg(names.join(QStringLiteral(" e ")), Millimetres(height),
                                 names.size() > 1 ? QStringLiteral("cabem") : QStringLiteral("cabe"),
                                 Millimetres(m_footerTop - m_y)));
    }
    for (const TPreparedBand &band : top)
        Put(band);
    // Content starts below the title and header, and Place measures a page's full room from here.
    m_contentTop = m_y;
    // Page objects are placed relative to the printable area itself and are not moved by m_y.
    for (TPageItem item : BuildObjects(m_layout.PageObjects, m_area.topLeft(), *this))
        m_page.Items << item;
}

void TReportPreparer::FinishPage()
{
    if (m_hasFooter) {
        m_y = m_footerTop;
        Put(m_footer);
    }
    m_pages << m_page;
    m_pageOpen = false;
}

// Records the band's section rectangle, shifts its items from the band's top down to m_y, then
// advances m_y by the band's height.
void TReportPreparer::Put(const TPreparedBand &band)
{
    const int section = int(m_page.Sections.size());
    m_page.Sections << TPageSection{band.Kind, band.Name, QRectF(m_area.left(), m_y, m_area.width(), band.Height)};
    for (TPageItem item : band.Items) {
        item.MoveDown(m_y);
        item.Section = section;
        m_page.Items << item;
    }
    m_y += band.Height;
}

void TReportPreparer::Place(const TReportBand &layoutBand, int scope)
{
    // The scope is set only while building, so sums in this band read its group level.
    m_scope = scope;
    TPreparedBand band = BuildBand(layoutBand, m_area.left(), *this);
    m_scope = -1;
    // A band that splits, or one taller than any page could hold, is cut at
    // the page footer; others move whole to a new page.
    for (int guard = 0; guard < 10000; ++guard) {
        if (m_y + band.Height <= m_footerTop + Eps) {
            Put(band);
            return;
        }
        // Only a page that offers the room of every page counts as fresh:
        // page 1 below a title does not, so a band goes on to the next.
        const bool freshPage = !m_titleOnPage && m_y <= m_contentTop + Eps;
        // With footerTop at 271 and contentTop at 46 a page has 225 mm, so a 300 mm band is too
        // tall for any page and is split even without AllowSplit.
        const bool tooTall = band.Height > m_footerTop - m_contentTop + Eps;
        if (layoutBand.AllowSplit || (freshPage && tooTall)) {
            auto [head, rest] = SplitBand(band, m_footerTop - m_y);
            // Nothing fits here but a fresh page can hold more, so the page is broken and the
            // whole band is tried again.
            if (head.Items.isEmpty() && !freshPage) {
                FinishPage();
                StartPage();
                continue;
            }
            if (head.Items.isEmpty() || rest.Height <= Eps) {
                // Nothing can be cut off: print what fits on this page.
                Put(band);
                return;
            }
            Put(head);
            band = rest;
        }
        // A band that may not split, or the rest of a split one, continues on a new page.
        FinishPage();
        StartPage();
    }
}

QString TReportPreparer::GroupValue(const TReportBand &header) const
{
    // Without a condition the value is always empty, so that group never changes after its first
    // header.
    if (header.Condition.isEmpty())
        return QString();
    return ValueToText(EvaluateExpression(header.Condition, *this));
}

QList<TPreparedPage> TReportPreparer::Run()
{
    m_pages.clear();
    m_started.clear();
    // Every dataset the layout names is opened and set to its first row before anything prints, so
    // a missing one fails before the first page.
    for (const QString &name : m_layout.DataSets)
        DataSet(name);

    StartPage();
    const QList<const TReportBand *> headers = m_layout.BandsOf(TBandKind::GroupHeader);
    QList<const TReportBand *> footers = m_layout.BandsOf(TBandKind::GroupFooter);
    const TReportBand *master = m_layout.FindBand(TBandKind::MasterData);
    if (master) {
        TDataSet *data = master->DataSet.isEmpty() ? nullptr : DataSet(master->DataSet);
        if (data) {
            data->First();
            // Footers pair with headers from the innermost outwards.
            auto footerOf = [&](int level) -> const TReportBand * {
                // Pairs headers and footers from the innermost: with 2 headers and 1 footer, level
                // 1 gets footer 0, and level 0 gets index -1, which means no footer.
                const qsizetype index = footers.size() - 1 - (headers.size() - 1 - level);
                return index >= 0 && index < footers.size() ? footers[index] : nullptr;
            };
            QStringList current;
            while (!data->Eof()) {
                QStringList values;
                for (const TReportBand *header : headers)
                    values << GroupValue(*header);
                // changed stops at the first level whose value differs from the previous row's; on
                // the first row every header is placed.
                int changed = 0;
                if (!current.isEmpty())
                    while (changed < values.size() && values[changed] == current[changed])
                        ++changed;
                // If the previous row had [A, x] and this one has [A, y], changed is 1: the level
                // 1 sums are reset and only the inner header prints again.
                if (current.isEmpty() || changed < values.size()) {
                    ResetSums(changed);
                    for (int level = changed; level < headers.size(); ++level)
                        Place(*headers[level], level);
                }
                current = values;
                Place(*master, -1);
                AddToSums(master->Name);

                // The footers close a group while its last row is current.
                const int row = data->RecNo();
                int closeFrom = 0;
                // On the last row closeFrom stays 0, so every open group is closed.
                if (row + 1 < data->RecordCount()) {
                    data->SetRecNo(row + 1);
                    QStringList next;
                    for (const TReportBand *header : headers)
                        next << GroupValue(*header);
                    data->SetRecNo(row);
                    closeFrom = 0;
                    while (closeFrom < next.size() && next[closeFrom] == values[closeFrom])
                        ++closeFrom;
                }
                // Footers close from the innermost outwards, each with its level as scope, so it
                // shows that group's sums.
                for (int level = int(headers.size()) - 1; level >= closeFrom; --level)
                    if (const TReportBand *footer = footerOf(level))
                        Place(*footer, level);
                data->Next();
            }
        } else {
            // A master band without a dataset prints once.
            Place(*master, -1);
        }
    }
    if (const TReportBand *summary = m_layout.FindBand(TBandKind::Summary))
        Place(*summary, -1);
    // The last page is closed even when nothing was placed on it.
    FinishPage();
    return m_pages;
}
