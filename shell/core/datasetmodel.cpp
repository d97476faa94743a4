/*
 * Presents a TCachedQuery as a Qt table model through a TDataLink whose handler, Follow, turns
 * each TDataChange into Qt's insert, remove, data-changed or reset signals. m_count holds the row
 * count the views last saw and m_pending marks an announced insert or remove still waiting for its
 * end; rowCount answers from m_count, not from the dataset, so views never see the count change
 * outside a begin and end pair. Columns are the named fields or, when none were named, every field
 * in dataset order.
 */
#include "datasetmodel.h"

#include "cachedquery.h"

TDataSetModel::TDataSetModel(TCachedQuery *dataSet, const QStringList &fields, QObject *parent)
    : QAbstractTableModel(parent), m_fields(fields)
{
    m_link.SetHandler([this](const TDataChange &change) { Follow(change); });
    m_link.SetDataSet(dataSet);
    m_count = dataSet ? dataSet->RecordCount() : 0;
}

int TDataSetModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : m_count; }

int TDataSetModel::columnCount(const QModelIndex &parent) const
{
    if (parent.isValid() || !m_link.DataSet())
        return 0;
    return m_fields.isEmpty() ? m_link.DataSet()->FieldCount() : int(m_fields.size());
}

int TDataSetModel::FieldOf(int column) const
{
    const TCachedQuery *dataSet = m_link.DataSet();
    return m_fields.isEmpty() ? column : dataSet->FieldIndex(m_fields.value(column));
}

QVariant TDataSetModel::data(const QModelIndex &index, int role) const
{
    const TCachedQuery *dataSet = m_link.DataSet();
    // The row is checked against the dataset's own count, so a row it no longer holds reads as
    // empty.
    if (!dataSet || !index.isValid() || index.row() >= dataSet->RecordCount()
        || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    // A negative field index, such as from a name the dataset lacks, reads as empty.
    const int field = FieldOf(index.column());
    if (field < 0)
        return QVariant();
    const QVariant value = dataSet->Value(index.row(), field);
    // Text large objects arrive as UTF-8 bytes.
    return value.typeId() == QMetaType::QByteArray ? QVariant(QString::fromUtf8(value.toByteArray())) : value;
}

QVariant TDataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || !m_link.DataSet())
        return QAbstractTableModel::headerData(section, orientation, role);
    return m_fields.isEmpty() ? m_link.DataSet()->FieldNames().value(section) : m_fields.value(section);
}

void TDataSetModel::Follow(const TDataChange &change)
{
    const TCachedQuery *dataSet = m_link.DataSet();
    const int now = dataSet ? dataSet->RecordCount() : 0;
    switch (change.kind) {
    case TDataChange::RowAboutToBeInserted:
        // The announcement comes before the dataset changes, so its count must still equal
        // m_count; with m_count 5, an append at Row 5 is accepted because Row may equal m_count. A
        // second announcement while one is pending is ignored.
        if (!m_pending && now == m_count && change.Row >= 0 && change.Row <= m_count) {
            beginInsertRows(QModelIndex(), change.Row, change.Row);
            m_pending = true;
        }
        return;
    case TDataChange::RowAboutToBeRemoved:
        if (!m_pending && now == m_count && change.Row >= 0 && change.Row < m_count) {
            beginRemoveRows(QModelIndex(), change.Row, change.Row);
            m_pending = true;
        }
        return;
    case TDataChange::RowsInserted:
        // With m_count 5 after an announced insert, a dataset count of 6 ends it; any other count,
        // or no announcement, falls through to a reset.
        if (m_pending && now == m_count + 1) {
            m_count = now;
            m_pending = false;
            endInsertRows();
            return;
        }
        break;
    case TDataChange::RowsRemoved:
        if (m_pending && now == m_count - 1) {
            m_count = now;
            m_pending = false;
            endRemoveRows();
            return;
        }
        break;
    case TDataChange::ValuesChanged:
        if (now == m_count && change.Row >= 0 && change.Row < m_count) {
            // qMax keeps the end column at 0 when there are no columns.
            emit dataChanged(index(change.Row, 0), index(change.Row, qMax(0, columnCount() - 1)));
            return;
        }
        break;
    case TDataChange::RowMoved:
    case TDataChange::StateChanged:
    case TDataChange::UpdateRecord:
        // These kinds change no cell the model shows; only a count that differs from m_count
        // forces a reset.
        if (now == m_count)
            return;
        break;
    case TDataChange::Reset:
        break;
    }
    // Anything else, or a change that did not come as announced: the views
    // read everything again.
    m_pending = false;
    beginResetModel();
    m_count = now;
    endResetModel();
}
