// Writing the change log of a cached dataset, and discarding it.

#include "cachedquery.h"

#include "connection.h"
#include "errors.h"
#include "updatesql.h"

#include <algorithm>

// Counts the deleted rows held apart plus every live row not Unmodified. A row inserted and then
// deleted counts nothing, since Delete keeps no log entry for an inserted row.
int TCachedQuery::UpdatesPending() const
{
    return int(m_deleted.size()) + int(std::count_if(m_rows.begin(), m_rows.end(), [](const Entry &e) {
               return e.Status != TUpdateStatus::Unmodified;
           }));
}

// Every apply needs a table to write to. The key is needed only when some change is an update or a
// delete, since an insert locates no existing row.
void TCachedQuery::RequireKey(bool keyNeeded) const
{
    if (UpdateTable().isEmpty())
        throw EDatabaseError(Prefix() + QStringLiteral("não há tabela onde gravar as alterações."));
    if (keyNeeded && m_key < 0)
        throw EDatabaseError(Prefix() + QStringLiteral("não há campo-chave que localize os registros alterados."));
}

// Each parameter is named by its field's position among the fields added so far: ParamName(0) goes
// with the first name in names, ParamName(1) with the second.
bool TCachedQuery::WriteEntry(const Entry &entry)
{
    QStringList names;
    TParams params;
    const auto add = [&](int field) {
        params.insert(UpdateSQL::ParamName(int(names.size())), entry.Values[field]);
        names << m_fields[field].Name;
    };
    QString sql;
    switch (entry.Status) {
    case TUpdateStatus::Inserted:
        // Fields without a value are left to the table's defaults.
        for (int i = 0; i < FieldCount(); ++i)
            if (m_fields[i].Written && !entry.Values[i].isNull())
                add(i);
        sql = UpdateSQL::Insert(UpdateTable(), names);
        break;
    case TUpdateStatus::Modified:
        // Only written fields whose value differs from the one read are set. A row with three
        // written fields and one change gives an UPDATE of that one field.
        for (int i = 0; i < FieldCount(); ++i)
            if (m_fields[i].Written && !SameValue(entry.Values[i], entry.Original[i]))
                add(i);
        if (names.isEmpty())
            return true; // only fields the table does not hold changed
        sql = UpdateSQL::Update(UpdateTable(), names, m_fields[m_key].Name);
        // The key as read locates the row, so a row whose key itself was edited is still found
        // under its old key.
        params.insert(QStringLiteral("OLD_KEY"), entry.Original[m_key]);
        break;
    case TUpdateStatus::Deleted:
        sql = UpdateSQL::Delete(UpdateTable(), m_fields[m_key].Name);
        params.insert(QStringLiteral("OLD_KEY"), entry.Original[m_key]);
        break;
    case TUpdateStatus::Unmodified:
        return true;
    }
    try {
        // No row touched: someone else changed its key or deleted it.
        return RunStatement(m_connection, sql, params) == 1;
    } catch (const EConnectionLost &) {
        throw;
    } catch (const EDatabaseError &) {
        return false; // the server refused this row: a constraint, a trigger
    }
}

// A row without a key field, or whose key is still null, cannot be located and keeps its values.
// fields records which field each selected column belongs to, so the k-th column read goes back to
// fields[k].
void TCachedQuery::ReadBack(Entry &entry)
{
    if (m_key < 0 || entry.Values[m_key].isNull())
        return;
    QStringList names;
    QVector<int> fields;
    for (int i = 0; i < FieldCount(); ++i)
        if (m_fields[i].Written) {
            names << m_fields[i].Name;
            fields << i;
        }
    try {
        const TResult read = RunSelect(m_connection, UpdateSQL::SelectByKey(UpdateTable(), names, m_fields[m_key].Name),
                                       TParams{{QStringLiteral("OLD_KEY"), entry.Values[m_key]}});
        // No row, or more than one, means the key no longer picks out this row; the values stay as
        // written.
        if (read.Rows.size() != 1)
            return;
        TRowValues values = entry.Values;
        bool changed = false;
        for (int k = 0; k < fields.size(); ++k)
            if (!SameValue(values[fields[k]], read.Rows[0][k])) {
                values[fields[k]] = read.Rows[0][k];
                changed = true;
            }
        // Recalculated only when the table gave something different, so the calculated fields
        // follow what the table holds.
        if (changed) {
            Calculate(values);
            entry.Values = values;
        }
    } catch (const EConnectionLost &) {
        throw;
    } catch (const EDatabaseError &) {
        // The row was written all the same; it keeps the values it was
        // written with.
    }
}

// Posts any row in edit, then gathers the logged changes from live and deleted rows and sorts them
// by Seq. A row edited (Seq 2) before another was deleted (Seq 3) is written first.
int TCachedQuery::ApplyUpdates()
{
    CheckActive();
    CheckBrowseMode();
    std::vector<Entry *> pending;
    for (Entry &e : m_rows)
        if (e.Status != TUpdateStatus::Unmodified)
            pending.push_back(&e);
    for (Entry &e : m_deleted)
        pending.push_back(&e);
    std::sort(pending.begin(), pending.end(), [](const Entry *a, const Entry *b) { return a->Seq < b->Seq; });

    int failed = 0;
    if (!pending.empty()) {
        RequireKey(std::any_of(pending.begin(), pending.end(),
                               [](const Entry *e) { return e->Status != TUpdateStatus::Inserted; }));
        // A server that cannot be reached is an error of its own, not a
        // row that failed; nothing has been written.
        m_connection->Database();
        // Written deletions are now Unmodified and leave m_deleted; failed ones stay. The rows are
        // sorted again and listeners reset, as read-back values may change the order and the
        // filter.
        const auto settle = [this] {
            std::erase_if(m_deleted, [](const Entry &e) { return e.Status == TUpdateStatus::Unmodified; });
            ++m_stamp;
            Reindex(true);
            Notify(TDataChange::Reset);
        };
        try {
            InBatch([&] {
                for (Entry *entry : pending) {
                    if (!WriteEntry(*entry)) {
                        ++failed;
                        continue;
                    }
                    // Written: the change leaves the log at once, so a
                    // retry after a lost connection does not repeat it.
                    const bool deleted = entry->Status == TUpdateStatus::Deleted;
                    entry->Status = TUpdateStatus::Unmodified;
                    entry->Original.clear();
                    entry->Seq = 0;
                    if (!deleted)
                        ReadBack(*entry);
                }
            });
        } catch (const EConnectionLost &lost) {
            // Settled first, so the entries already written are out of the log before the error is
            // raised.
            settle();
            throw EConnectionLost(
                QStringLiteral("A conexão com o banco de dados foi perdida durante a gravação. As alterações que "
                               "ainda não foram gravadas foram mantidas: grave de novo quando o servidor estiver "
                               "disponível.\n\n")
                    + lost.ServerText(),
                lost.ServerText());
        }
        settle();
    }
    // Reached only when the loop ran to its end; a lost connection skips the handler.
    if (m_afterApply)
        m_afterApply(failed);
    return failed;
}

// Writes nothing: every live row becomes Unmodified and deleted rows are dropped. A later edit
// compares against the values as they stand now.
void TCachedQuery::CommitUpdates()
{
    for (Entry &e : m_rows) {
        e.Status = TUpdateStatus::Unmodified;
        e.Original.clear();
        e.Seq = 0;
    }
    m_deleted.clear();
}

// A row in edit or insert is cancelled first so its buffer does not outlive the log. Inserted rows
// go, modified rows take back their Original values and deleted rows return with theirs.
void TCachedQuery::CancelUpdates()
{
    if (!Active())
        return;
    Cancel();
    std::vector<Entry> rows;
    for (Entry &e : m_rows) {
        if (e.Status == TUpdateStatus::Inserted)
            continue;
        if (e.Status == TUpdateStatus::Modified)
            e.Values = e.Original;
        rows.push_back(e);
    }
    // Restored rows are appended but keep their Pos and Id, so the sort in Reindex puts them back
    // where they stood.
    for (Entry &e : m_deleted) {
        e.Values = e.Original;
        rows.push_back(e);
    }
    for (Entry &e : rows) {
        e.Status = TUpdateStatus::Unmodified;
        e.Original.clear();
        e.Seq = 0;
    }
    m_rows = std::move(rows);
    m_deleted.clear();
    ++m_stamp;
    Reindex(true);
    // The current row may have been an inserted row that is now gone; the first row takes over.
    if (m_current < 0)
        MakeCurrent(0);
    Notify(TDataChange::Reset);
}
