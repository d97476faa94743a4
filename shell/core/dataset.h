#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

// A set of rows with a current row, as windows and the report engine see
// it. Rows are held in memory; the cursor moves over the visible rows.
class TDataSet
{
public:
    virtual ~TDataSet() = default;

    virtual void Open() = 0;
    virtual void Close() = 0;
    virtual bool Active() const = 0;

    // Visible rows and the current one (0-based, -1 when there is none).
    virtual int RecordCount() const = 0;
    virtual int RecNo() const = 0;
    virtual void SetRecNo(int row) = 0;

    // Value of a field in the current row; an invalid (null) QVariant when
    // the field has no value or there is no current row.
    virtual QVariant FieldByName(const QString &field) const = 0;
    virtual QStringList FieldNames() const = 0;

    void First();
    void Next();
    // True once Next has moved past the last row, or when there are none.
    bool Eof() const;

    // The field's value as text (text large objects arrive as UTF-8 bytes).
    QString FieldAsString(const QString &field) const;

protected:
    bool m_eof = true;
};

// A dataset as report layouts name it: the layout's expressions say
// [UserName."FIELD"]. The report engine opens a closed dataset and leaves it
// open afterwards.
struct TReportDataSet
{
    QString UserName;
    TDataSet *DataSet = nullptr;
};
