#pragma once

#include "dataset.h"
#include "pageitems.h"
#include "reportlayout.h"

#include <QList>

#include <functional>

// A report as its owner hands it over: a layout, the datasets it reads under
// their user names, and the pages of the last preparation.
//
//   TReport relatorio(LoadLayout(":/forms/consultation/Relatorio01.json"));
//   relatorio.RegisterDataSet({"qryConsulta", &qryConsulta});
//   frmImprimir->frxRelatorio = &relatorio;
//
// Datasets registered with the engine itself (the data module's letterhead
// "qryConfig", registered once at start-up) are found without being
// registered with the report; a registration under the same name takes
// their place.
class TReport
{
public:
    TReport() = default;
    explicit TReport(TReportLayout layout) : m_layout(std::move(layout)) {}

    TReportLayout &Layout() { return m_layout; }
    const TReportLayout &Layout() const { return m_layout; }
    void SetLayout(TReportLayout layout);

    // Registers a dataset, replacing one of the same user name.
    void RegisterDataSet(const TReportDataSet &dataSet);
    TDataSet *FindDataSet(const QString &userName) const;

    const QString &ReportName() const { return m_layout.ReportName; }

    // Runs the layout anew over the datasets, discarding earlier pages.
    // Errors of the datasets, unknown datasets or fields, expressions nested
    // too deep and a title or page header that cannot fit above the page
    // footer are raised (as Exception or the data layer's error).
    bool PrepareReport();
    const QList<TPreparedPage> &PreparedPages() const { return m_pages; }
    void ClearPreparedPages() { m_pages.clear(); }

private:
    TReportLayout m_layout;
    QList<TReportDataSet> m_dataSets;
    QList<TPreparedPage> m_pages;
};

// Datasets that every report reads, registered with the engine once. The
// provider is asked at each preparation, so an owner that goes away (or is
// not there yet) yields no dataset instead of a dangling one.
using TDataSetProvider = std::function<TDataSet *()>;
void RegisterGlobalDataSet(const QString &userName, TDataSetProvider provider);
void UnregisterGlobalDataSet(const QString &userName);
