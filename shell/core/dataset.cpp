/*
 * Gives every TDataSet a forward cursor built on the subclass's RecordCount, RecNo and SetRecNo:
 * First, then Next until Eof, plus reading fields as text.
 */
#include "dataset.h"

void TDataSet::First()
{
    SetRecNo(RecordCount() > 0 ? 0 : -1);
    m_eof = RecordCount() == 0;
}

void TDataSet::Next()
{
    if (RecNo() + 1 < RecordCount())
        SetRecNo(RecNo() + 1);
    else
        m_eof = true;
}

bool TDataSet::Eof() const { return m_eof || RecordCount() == 0; }

QString TDataSet::FieldAsString(const QString &field) const
{
    const QVariant value = FieldByName(field);
    if (value.typeId() == QMetaType::QByteArray)
        return QString::fromUtf8(value.toByteArray());
    return value.toString();
}
