#pragma once

#include "datalink.h"
#include "dataset.h"
#include "query.h"

#include <QMetaType>
#include <QVector>

#include <functional>
#include <vector>

class TConnection;

enum class TDataSetState { Inactive, Browse, Edit, Insert };
enum class TFieldKind {
    Data,      // a column of the statement; written back when it belongs to the update table
    Calculated // filled by the calculation, held with the row, never written
};
enum class TUpdateStatus { Unmodified, Modified, Inserted, Deleted };

// One row's values, by field position.
using TRowValues = QVector<QVariant>;

// An editable dataset with cached updates: the rows of a SELECT held in
// memory, edited row by row (Edit, SetFieldValue, Post or Cancel; Insert,
// Append; Delete) into a change log that reaches the table only when
// ApplyUpdates writes it, each change located by the key field: an UPDATE or
// DELETE ... WHERE key = the key the row had when it was read, an INSERT of
// the row's fields. Every statement has bound parameters and goes through
// the one connection; the SELECT is fetched whole and let go, so no
// transaction stays open behind the rows.
//
// ApplyUpdates writes the log in the order the changes were made and
// returns the rows that failed (a statement the server refused, or a row
// that was no longer there to update or delete). A written row leaves the
// log at once and is read back, the table having the last word on what it
// holds; failing to read it back does not make it a failed row. A failed
// row stays in the log, values as the user left them, until CommitUpdates
// forgets it (the windows do so after every apply) or a later apply writes
// it. When the connection is lost half way, ApplyUpdates raises
// EConnectionLost and every change not written stays in the log, so a
// retry once the server is back writes it.
//
// Rows can stand in a client-side order and pass a client-side filter;
// everything a caller sees (count, current row, notifications) is over the
// visible rows. Controls and list models follow the rows through TDataLink.
class TCachedQuery : public TDataSet
{
public:
    explicit TCachedQuery(TConnection *connection, const QString &sql = QString());
    ~TCachedQuery() override;
    TCachedQuery(const TCachedQuery &) = delete;
    TCachedQuery &operator=(const TCachedQuery &) = delete;

    // Names the dataset in its messages ("qryConfig: ...").
    void SetName(const QString &name) { m_name = name; }

    // The statement and its parameters; changed while closed.
    void SetSQL(const QString &sql);
    const QString &SQL() const { return m_sql; }
    void SetParam(const QString &name, const QVariant &value);

    // Where changes are written: the table (by default the one named after
    // the statement's first FROM) and the field whose value locates a row.
    void SetUpdateTable(const QString &table);
    QString UpdateTable() const;
    void SetKeyField(const QString &field);
    // A generator whose next value a new row's key takes at once, when the
    // row is inserted and before it is posted; a key drawn for a row that
    // is then discarded is not used again.
    void SetKeyGenerator(const QString &generator);

    // The dataset's own fields, in order; without any, the fields are the
    // statement's columns. Declared while closed.
    void AddField(const QString &name, TFieldKind kind = TFieldKind::Data);

    // Fills the calculated fields of a row, which arrive empty; runs when a
    // row is loaded, posted or read back. An error leaves the row unposted.
    void SetOnCalcFields(std::function<void(TRowValues &)> handler) { m_onCalcFields = std::move(handler); }
    // Wraps each batch of row calculations (opening, applying), so that the
    // calculation can share work over the batch.
    void SetCalcScope(std::function<void(const std::function<void()> &)> scope) { m_calcScope = std::move(scope); }
    // Runs before a row is posted, after the bound controls wrote into it;
    // an error stops the post and the row stays in edit.
    void SetBeforePost(std::function<void()> handler) { m_beforePost = std::move(handler); }
    // Runs after Open has loaded every row (the first row is then current).
    void SetAfterOpen(std::function<void()> handler) { m_afterOpen = std::move(handler); }
    // Runs after every apply that reached its end, with the failed rows.
    void SetAfterApplyUpdates(std::function<void(int)> handler) { m_afterApply = std::move(handler); }

    // Client-side order: a comparison giving below, at or above 0 as the
    // first row goes before, with or after the second. Rows stand sorted by
    // it, rows it holds equal in the order they were loaded or added. None
    // keeps the statement's order with new rows where they were inserted.
    void SetIndex(std::function<int(const TRowValues &, const TRowValues &)> compare);
    // Client-side filter: only rows it accepts are visible. None shows all.
    void SetRowFilter(std::function<bool(const TRowValues &)> accept);

    // TDataSet, over the visible rows. Moving to another row posts a row in
    // edit first.
    void Open() override;
    void Close() override;
    bool Active() const override { return m_state != TDataSetState::Inactive; }
    int RecordCount() const override { return int(m_visible.size()); }
    int RecNo() const override { return m_current; }
    void SetRecNo(int row) override;
    // The current row's value; while editing, the value being edited.
    QVariant FieldByName(const QString &field) const override;
    QStringList FieldNames() const override;

    int FieldIndex(const QString &field) const; // any letter case; -1 if none
    int FieldCount() const { return int(m_fields.size()); }
    // The posted values of a visible row.
    const TRowValues &Row(int row) const;
    // A value as shown: the posted one, or the one being edited for the
    // current row in edit.
    QVariant Value(int row, int field) const;
    TUpdateStatus UpdateStatus() const; // of the current row

    TDataSetState State() const { return m_state; }
    // The current row enters edit; on an empty dataset a new row is inserted.
    void Edit();
    // A new row before the current one, or after the last: it becomes the
    // current row, in insert, with its generator key drawn.
    void Insert();
    void Append();
    void SetFieldValue(const QString &field, const QVariant &value);
    void SetFieldValue(int field, const QVariant &value);
    // Bound controls write into the row, BeforePost runs, the row is
    // calculated and joins the change log. Nothing happens while browsing.
    void Post();
    // Drops the edit or the row being inserted; the row shows its posted
    // values again.
    void Cancel();
    void Delete();

    // Calculates a visible row again (it is being shown), with no entry in
    // the change log; and sets a calculated field of it.
    void RecalculateRow(int row);
    void SetCalcValue(int row, int field, const QVariant &value);

    // Rows in the change log (inserted, changed or deleted).
    int UpdatesPending() const;
    int ApplyUpdates();
    // Forgets the log: the rows as they stand become the new base.
    void CommitUpdates();
    // Discards the log: rows return to their values at the last apply or
    // commit, or at opening.
    void CancelUpdates();

    // Changes with every change to the visible rows' values or to which
    // rows are visible; lets a caller keep sums over the rows.
    quint64 ChangeStamp() const { return m_stamp; }

    TConnection *Connection() const { return m_connection; }

private:
    friend class TDataLink;

    struct Field
    {
        QString Name;
        TFieldKind Kind = TFieldKind::Data;
        int Column = -1;      // in the statement's result
        bool Written = false; // a column of the update table
        QMetaType Type;
    };
    struct Entry
    {
        TRowValues Values;
        TRowValues Original; // at opening, or at the last apply or commit
        TUpdateStatus Status = TUpdateStatus::Unmodified;
        quint64 Id = 0;   // load or insert order
        double Pos = 0;   // place among the rows when there is no index
        quint64 Seq = 0;  // order of entry into the change log
    };
    // Two values hold the same: nulls of any type are alike, numbers
    // compare by value whatever their type.
    static bool SameValue(const QVariant &a, const QVariant &b);
    QString Prefix() const;
    void CheckActive() const;
    void CheckBrowseMode(); // posts a row being edited
    int CheckField(const QString &field) const;
    Entry &CurrentEntry();
    void Calculate(TRowValues &values) const;
    void InBatch(const std::function<void()> &body) const;
    QVariant Normalized(int field, const QVariant &value) const;
    bool SameData(const TRowValues &a, const TRowValues &b) const;
    void StartInsert(bool append);
    // Sorts (when asked), rebuilds the visible rows and finds the current
    // row again.
    void Reindex(bool sort);
    void MakeCurrent(int row);
    void Notify(TDataChange::Kind kind, int row = -1);
    // Writes one change; false when the server refused it or no row was
    // there to change. A lost connection raises.
    bool WriteEntry(const Entry &entry);
    // Reads a written row back from the table; never fails the row.
    void ReadBack(Entry &entry);
    void RequireKey(bool keyNeeded) const;

    TConnection *m_connection;
    QString m_name;
    QString m_sql;
    TParams m_params;
    QString m_updateTable;
    QString m_keyField;
    QString m_generator;
    std::vector<Field> m_declared;
    std::vector<Field> m_fields;
    int m_key = -1;

    std::function<void(TRowValues &)> m_onCalcFields;
    std::function<void(const std::function<void()> &)> m_calcScope;
    std::function<void()> m_beforePost;
    std::function<void()> m_afterOpen;
    std::function<void(int)> m_afterApply;
    std::function<int(const TRowValues &, const TRowValues &)> m_index;
    std::function<bool(const TRowValues &)> m_filter;

    TDataSetState m_state = TDataSetState::Inactive;
    std::vector<Entry> m_rows;    // every row not deleted, in order
    std::vector<Entry> m_deleted; // deleted rows waiting for the apply
    std::vector<int> m_visible;   // positions in m_rows that pass the filter
    int m_current = -1;
    quint64 m_currentId = 0;
    quint64 m_nextId = 0;
    quint64 m_nextSeq = 0;
    TRowValues m_buffer;          // the row being edited or inserted
    quint64 m_returnId = 0;       // the row that was current before an insert
    quint64 m_stamp = 0;

    std::vector<TDataLink *> m_links;
};
