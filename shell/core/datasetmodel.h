#pragma once

#include "datalink.h"

#include <QAbstractTableModel>
#include <QStringList>

// A list or table view over a cached dataset: one row per visible row, one
// column per field named. It follows the dataset's notifications, so a view
// shows every change at once; it writes nothing back.
class TDataSetModel : public QAbstractTableModel
{
public:
    // fields: the columns, by field name; none shows every field.
    explicit TDataSetModel(TCachedQuery *dataSet, const QStringList &fields = QStringList(),
                           QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    void Follow(const TDataChange &change);
    int FieldOf(int column) const;

    TDataLink m_link;
    QStringList m_fields;
    // The row count the views were last told: the dataset tells of a change
    // after making it, and the views must see the count change only between
    // the model's begin and end signals.
    int m_count = 0;
    bool m_pending = false; // between an announced row change and its end
};
