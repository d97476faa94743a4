/*
 * Keeps a report's layout, its own datasets and its last prepared pages. It resolves dataset names
 * for TReportPreparer, looking first at the report's own registrations and then at the engine-wide
 * providers.
 */
#include "report.h"

#include "preparation.h"

#include <QHash>

namespace {

QHash<QString, TDataSetProvider> &GlobalDataSets()
{
    static QHash<QString, TDataSetProvider> providers;
    return providers;
}

} // namespace

void RegisterGlobalDataSet(const QString &userName, TDataSetProvider provider)
{
    // Names are stored in upper case, so lookups ignore case just as the report's own ones do.
    GlobalDataSets().insert(userName.toUpper(), std::move(provider));
}

void UnregisterGlobalDataSet(const QString &userName) { GlobalDataSets().remove(userName.toUpper()); }

void TReport::SetLayout(TReportLayout layout)
{
    m_layout = std::move(layout);
    m_pages.clear();
}

void TReport::RegisterDataSet(const TReportDataSet &dataSet)
{
    for (TReportDataSet &have : m_dataSets)
        if (have.UserName.compare(dataSet.UserName, Qt::CaseInsensitive) == 0) {
            have = dataSet;
            return;
        }
    m_dataSets << dataSet;
}

TDataSet *TReport::FindDataSet(const QString &userName) const
{
    for (const TReportDataSet &have : m_dataSets)
        if (have.UserName.compare(userName, Qt::CaseInsensitive) == 0)
            return have.DataSet;
    const auto global = GlobalDataSets().constFind(userName.toUpper());
    // The provider is called at each lookup, and an empty provider gives no dataset.
    return global != GlobalDataSets().cend() && *global ? (*global)() : nullptr;
}

bool TReport::PrepareReport()
{
    // Pages are cleared first, so a preparation that throws leaves none. When nothing throws, the
    // result is always true.
    m_pages.clear();
    TReportPreparer preparer(m_layout, [this](const QString &name) { return FindDataSet(name); });
    m_pages = preparer.Run();
    return true;
}
