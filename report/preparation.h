#pragma once

#include "bandbuilder.h"

#include <QHash>
#include <QSet>
#include <functional>

class TDataSet;

// Finds the dataset registered under a user name; nullptr when there is none.
using TDataSetLookup = std::function<TDataSet *(const QString &userName)>;

// Runs a layout over its datasets and breaks the result into pages: the
// title band once on page 1, page header and footer on every page, group
// headers and footers around the master rows, the summary at the end. No
// band reaches into the page footer: a band that does not fit starts a new
// page, and one that may split (or is taller than a page) is split. The
// title and the page header never break a page: when they cannot fit above
// the page footer, preparing raises Exception saying so.
class TReportPreparer : public TBuildContext
{
public:
    TReportPreparer(const TReportLayout &layout, TDataSetLookup lookup);

    // Raises the datasets' errors, and Exception for an unknown dataset or
    // field.
    QList<TPreparedPage> Run();

    QVariant FieldValue(const QString &dataSet, const QString &field) const override;
    int PageNumber() const override { return int(m_pages.size()) + 1; }
    double Sum(const TSumRef &sum) const override;
    QList<QVariantList> Rows(const QString &dataSet, const QStringList &fields) const override;

private:
    TDataSet *DataSet(const QString &name) const;
    TDataSet *DataSetWithField(const QString &dataSet, const QString &field) const;
    void StartPage();
    void FinishPage();
    void Put(const TPreparedBand &band);
    void Place(const TReportBand &band, int scope);
    void AddToSums(const QString &bandName);
    void ResetSums(int fromLevel);
    QString GroupValue(const TReportBand &header) const;

    const TReportLayout &m_layout;
    TDataSetLookup m_lookup;
    QRectF m_area;
    QList<TPreparedPage> m_pages;
    TPreparedPage m_page;
    bool m_pageOpen = false;
    double m_y = 0;
    double m_contentTop = 0;
    bool m_titleOnPage = false;
    double m_footerTop = 0;
    TPreparedBand m_footer;
    bool m_hasFooter = false;

    int m_groupCount = 0;
    int m_scope = -1; // group level whose sums print; -1 for the whole report
    QList<TSumRef> m_sumRefs;
    QList<QVector<double>> m_sums; // per sum: one per group level, then the report
    mutable QSet<TDataSet *> m_started;
};
