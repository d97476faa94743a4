#pragma once

#include "dataset.h"
#include "pageitems.h"
#include "reportlayout.h"

#include <QList>
#include <QVariant>

// Rows held in the test itself, for driving the report engine without a
// database. Counts its openings, so tests can see what the engine does.
class TMemoryDataSet : public TDataSet
{
public:
    TMemoryDataSet(QStringList fields, QList<QVariantList> rows = {})
        : m_fields(std::move(fields)), m_rows(std::move(rows))
    {
    }

    void Open() override
    {
        m_active = true;
        ++OpenCount;
        m_current = m_rows.isEmpty() ? -1 : 0;
        m_eof = m_rows.isEmpty();
    }
    void Close() override
    {
        m_active = false;
        m_current = -1;
    }
    bool Active() const override { return m_active; }
    int RecordCount() const override { return m_active ? int(m_rows.size()) : 0; }
    int RecNo() const override { return m_current; }
    void SetRecNo(int row) override { m_current = row; }
    QVariant FieldByName(const QString &field) const override
    {
        const qsizetype column = m_fields.indexOf(field);
        if (!m_active || m_current < 0 || column < 0)
            return QVariant();
        return m_rows[m_current].value(column);
    }
    QStringList FieldNames() const override { return m_fields; }

    void AddRow(const QVariantList &row) { m_rows << row; }

    int OpenCount = 0;

private:
    QStringList m_fields;
    QList<QVariantList> m_rows;
    int m_current = -1;
    bool m_active = false;
};

// Small helpers to write layouts in tests.
inline TReportObject TextObject(double left, double top, double width, double height, const QString &text,
                                double size = 10)
{
    TReportObject object;
    object.Kind = TObjectKind::Text;
    object.Rect = QRectF(left, top, width, height);
    object.Text = text;
    object.Font.Size = size;
    return object;
}

inline TReportBand Band(TBandKind kind, double height, QList<TReportObject> objects = {}, const QString &name = {})
{
    TReportBand band;
    band.Kind = kind;
    band.Height = height;
    band.Objects = std::move(objects);
    band.Name = name;
    return band;
}

// Texts of a page's items, in page order.
inline QStringList PageTexts(const TPreparedPage &page)
{
    QStringList texts;
    for (const TPageItem &item : page.Items)
        if (item.Kind == TItemKind::Text)
            texts << item.Text;
    return texts;
}

// How many bands of a kind a page holds.
inline int SectionCount(const TPreparedPage &page, TBandKind kind)
{
    int count = 0;
    for (const TPageSection &section : page.Sections)
        count += section.Kind == kind;
    return count;
}
