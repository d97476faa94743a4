// Editing the rows of a cached dataset: edit, insert, post, cancel, delete.

#include "cachedquery.h"

#include "errors.h"
#include "updatesql.h"

#include <algorithm>

// The current row is copied into m_buffer, and edits go there until Post, so Row still gives the
// posted values. Edit during an edit or an insert does nothing.
void TCachedQuery::Edit()
{
    CheckActive();
    if (m_state != TDataSetState::Browse)
        return;
    if (m_current < 0) {
        Insert();
        return;
    }
    m_buffer = CurrentEntry().Values;
    m_state = TDataSetState::Edit;
    Notify(TDataChange::StateChanged, m_current);
}

void TCachedQuery::Insert() { StartInsert(false); }

void TCachedQuery::Append() { StartInsert(true); }

// Any row in edit is posted first. The generator key is drawn before the row exists, so a
// generator that fails leaves the rows untouched.
void TCachedQuery::StartInsert(bool append)
{
    CheckActive();
    CheckBrowseMode();
    TRowValues values(int(m_fields.size()));
    if (!m_generator.isEmpty()) {
        if (m_key < 0)
            throw EDatabaseError(Prefix() + QStringLiteral("o gerador de chaves pede um campo-chave."));
        // Drawn first: a row is never posted without its key.
        const TResult next = RunSelect(m_connection, UpdateSQL::NextValue(m_generator));
        if (next.Rows.size() != 1 || next.Rows[0].value(0).isNull())
            throw EDatabaseError(QStringLiteral("O gerador %1 não devolveu um valor.").arg(m_generator));
        values[m_key] = Normalized(m_key, next.Rows[0][0]);
    }
    // The entry takes the next Id. Seq stays 0 until Post gives the row its place in the log
    // order.
    Entry entry{values, TRowValues(), TUpdateStatus::Inserted, ++m_nextId, 0, 0};
    int at = int(m_rows.size());
    // Appending, or inserting into an empty view, takes a Pos one past the largest: rows at 1, 2.5
    // and 3 give 4.
    if (append || m_current < 0) {
        for (const Entry &e : m_rows)
            entry.Pos = std::max(entry.Pos, e.Pos);
        entry.Pos += 1;
    } else {
        // Before the current row; without an index it keeps that place.
        at = m_visible[m_current];
        double previous = at > 0 ? m_rows[at - 1].Pos : m_rows[at].Pos - 1;
        // Halfway between the previous row and the current one puts the new row just before the
        // current: Pos 2 and 3 give 2.5. At the first row, Pos 1 gives a previous of 0 and a
        // middle of 0.5.
        double middle = previous + (m_rows[at].Pos - previous) / 2;
        if (!(middle > previous && middle < m_rows[at].Pos)) {
            // No room left between the two: number the rows afresh.
            for (int i = 0; i < int(m_rows.size()); ++i)
                m_rows[i].Pos = i + 1;
            // Renumbered 1 to n, the row at index at has Pos at + 1 and the row before it has at,
            // so at + 0.5 falls between them.
            middle = at + 0.5;
        }
        entry.Pos = middle;
    }
    // The visible place the row will take is announced before it is inserted, so list models can
    // open a slot: the end for an append, else the current row's place.
    Notify(TDataChange::RowAboutToBeInserted, (append || m_current < 0) ? RecordCount() : m_current);
    m_rows.insert(m_rows.begin() + at, entry);
    // The row to return to if Cancel drops this insert.
    m_returnId = m_currentId;
    m_currentId = entry.Id;
    m_buffer = values;
    m_state = TDataSetState::Insert;
    // No sort, so the new row stays where it was put. Reindex finds it by m_currentId and lets it
    // through the filter while it is being inserted.
    Reindex(false);
    m_eof = false;
    Notify(TDataChange::RowsInserted, m_current);
    Notify(TDataChange::StateChanged, m_current);
}

void TCachedQuery::SetFieldValue(const QString &field, const QVariant &value) { SetFieldValue(CheckField(field), value); }

// Only m_buffer changes, with the value normalized to the field's type; the posted row and the
// change log wait for Post.
void TCachedQuery::SetFieldValue(int field, const QVariant &value)
{
    CheckActive();
    if (field < 0 || field >= FieldCount())
        throw EDatabaseError(Prefix() + QStringLiteral("campo %1 fora do intervalo.").arg(field));
    if (m_state != TDataSetState::Edit && m_state != TDataSetState::Insert)
        throw EDatabaseError(Prefix() + QStringLiteral("o registro não está em edição."));
    m_buffer[field] = Normalized(field, value);
    Notify(TDataChange::ValuesChanged, m_current);
}

// A new row gets its Seq here. An edited row enters the log once, keeping its first Original and
// Seq through later edits, so the apply compares against what was read.
void TCachedQuery::Post()
{
    CheckActive();
    if (m_state != TDataSetState::Edit && m_state != TDataSetState::Insert)
        return;
    Notify(TDataChange::UpdateRecord, m_current);
    if (m_beforePost)
        m_beforePost();
    TRowValues values = m_buffer;
    Calculate(values);

    Entry &entry = CurrentEntry();
    if (m_state == TDataSetState::Insert) {
        entry.Seq = ++m_nextSeq;
    } else if (!SameData(values, entry.Values)) {
        if (entry.Status == TUpdateStatus::Unmodified) {
            entry.Original = entry.Values;
            entry.Status = TUpdateStatus::Modified;
            entry.Seq = ++m_nextSeq;
        } else if (entry.Status == TUpdateStatus::Modified && SameData(values, entry.Original)) {
            // Changed back to what the table holds: nothing left to write.
            entry.Status = TUpdateStatus::Unmodified;
            entry.Original.clear();
            entry.Seq = 0;
        }
    }
    entry.Values = values;
    m_state = TDataSetState::Browse;
    m_buffer.clear();
    ++m_stamp;

    // The sort and the filter may move the posted row or hide it. Any change of place or count
    // resets listeners; otherwise only the row's values are refreshed.
    const int before = m_current;
    const int countBefore = RecordCount();
    Reindex(true);
    if (m_current < 0 && RecordCount() > 0)
        MakeCurrent(std::min(before, RecordCount() - 1)); // the filter hides the posted row
    Notify(TDataChange::StateChanged, m_current);
    if (m_current != before || RecordCount() != countBefore)
        Notify(TDataChange::Reset);
    else
        Notify(TDataChange::ValuesChanged, m_current);
}

// In insert, the unposted row is removed by Id and the row current before the insert returns. If
// that row is gone or hidden, the row at the removed place, or the last one, takes over.
void TCachedQuery::Cancel()
{
    if (m_state == TDataSetState::Edit) {
        m_buffer.clear();
        m_state = TDataSetState::Browse;
        Notify(TDataChange::StateChanged, m_current);
        Notify(TDataChange::ValuesChanged, m_current);
    } else if (m_state == TDataSetState::Insert) {
        const int removedAt = m_current;
        const quint64 inserted = m_currentId;
        Notify(TDataChange::RowAboutToBeRemoved, removedAt);
        std::erase_if(m_rows, [inserted](const Entry &e) { return e.Id == inserted; });
        m_buffer.clear();
        m_state = TDataSetState::Browse;
        m_currentId = m_returnId;
        Reindex(false);
        if (m_current < 0)
            MakeCurrent(std::min(removedAt, RecordCount() - 1));
        m_eof = m_current < 0;
        Notify(TDataChange::RowsRemoved, removedAt);
        Notify(TDataChange::StateChanged, m_current);
        Notify(TDataChange::RowMoved, m_current);
    }
}

// An unposted insert is only cancelled and an edit is dropped. A posted insert vanishes without a
// log entry, since the table never held it. A row already modified keeps its first Original and
// Seq in m_deleted.
void TCachedQuery::Delete()
{
    CheckActive();
    if (m_state == TDataSetState::Insert) {
        Cancel();
        return;
    }
    if (m_state == TDataSetState::Edit) {
        m_buffer.clear();
        m_state = TDataSetState::Browse;
    }
    Entry &entry = CurrentEntry();
    const int at = m_current;
    if (entry.Status != TUpdateStatus::Inserted) {
        Entry deleted = entry;
        if (deleted.Status == TUpdateStatus::Unmodified) {
            deleted.Original = deleted.Values;
            deleted.Seq = ++m_nextSeq;
        }
        deleted.Status = TUpdateStatus::Deleted;
        m_deleted.push_back(deleted);
    }
    Notify(TDataChange::RowAboutToBeRemoved, at);
    // at is a visible position; m_visible maps it to the row's place in m_rows.
    m_rows.erase(m_rows.begin() + m_visible[at]);
    m_currentId = 0;
    ++m_stamp;
    Reindex(false);
    // The row that followed takes the deleted row's place; after the last
    // row, the new last row.
    MakeCurrent(std::min(at, RecordCount() - 1));
    Notify(TDataChange::RowsRemoved, at);
    Notify(TDataChange::StateChanged, m_current);
    Notify(TDataChange::RowMoved, m_current);
}

// Row throws for a position out of range. Status is left alone, so the change log is unchanged.
void TCachedQuery::RecalculateRow(int row)
{
    Row(row);
    Entry &entry = m_rows[m_visible[row]];
    TRowValues values = entry.Values;
    Calculate(values);
    entry.Values = values;
    ++m_stamp;
    Notify(TDataChange::ValuesChanged, row);
}

// Only calculated fields may be set here; the value goes straight into the posted values, outside
// the log.
void TCachedQuery::SetCalcValue(int row, int field, const QVariant &value)
{
    Row(row);
    if (field < 0 || field >= FieldCount() || m_fields[field].Kind != TFieldKind::Calculated)
        throw EDatabaseError(Prefix() + QStringLiteral("o campo %1 não é calculado.").arg(field));
    m_rows[m_visible[row]].Values[field] = value;
    ++m_stamp;
    Notify(TDataChange::ValuesChanged, row);
}
