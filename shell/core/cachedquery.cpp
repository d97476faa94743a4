/*
 * Core of the cached dataset: Open loads the statement's rows into entries, and Reindex keeps them
 * sorted and keeps the visible subset in step with the current row, which is tracked by Id. Notify
 * passes each change to the linked TDataLinks. Values are normalized to their column types and
 * compared with SameValue, on which the edit and apply code rely to tell a real change. A link
 * registers in the dataset's list, and the destructor on each side clears the other's pointer to
 * it.
 */
#include "cachedquery.h"

#include "errors.h"
#include "updatesql.h"

#include <algorithm>

namespace {

// The types Normalized lets convert into one another.
bool IsNumeric(int typeId)
{
    switch (typeId) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

} // namespace

// A null matches only another null, whatever the types; otherwise QVariant equality decides.
bool TCachedQuery::SameValue(const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    return a == b;
}

TDataLink::~TDataLink() { SetDataSet(nullptr); }

// Moves the link from the old dataset's list to the new one's; setting the same dataset again does
// not add it twice.
void TDataLink::SetDataSet(TCachedQuery *dataSet)
{
    if (m_dataSet == dataSet)
        return;
    if (m_dataSet)
        std::erase(m_dataSet->m_links, this);
    m_dataSet = dataSet;
    if (m_dataSet)
        m_dataSet->m_links.push_back(this);
}

TCachedQuery::TCachedQuery(TConnection *connection, const QString &sql) : m_connection(connection), m_sql(sql) {}

// Links may outlive the dataset. Their pointer is cleared so that a later SetDataSet or link
// destructor does not touch the freed dataset.
TCachedQuery::~TCachedQuery()
{
    for (TDataLink *link : m_links)
        link->m_dataSet = nullptr;
}

// Closes first, so no rows stand under a statement other than the one that read them.
void TCachedQuery::SetSQL(const QString &sql)
{
    Close();
    m_sql = sql;
}

void TCachedQuery::SetParam(const QString &name, const QVariant &value) { m_params.insert(name, value); }

void TCachedQuery::SetUpdateTable(const QString &table) { m_updateTable = table; }

QString TCachedQuery::UpdateTable() const
{
    return m_updateTable.isEmpty() ? UpdateSQL::TableOf(m_sql) : m_updateTable;
}

// While closed, only the name is kept and Open looks it up, throwing if it is unknown. While open,
// an unknown name leaves m_key at -1.
void TCachedQuery::SetKeyField(const QString &field)
{
    m_keyField = field;
    m_key = Active() ? FieldIndex(field) : -1;
}

void TCachedQuery::SetKeyGenerator(const QString &generator) { m_generator = generator; }

// Declared fields are matched to the result only at Open, which fills Column, Type and Written.
void TCachedQuery::AddField(const QString &name, TFieldKind kind)
{
    if (Active())
        throw EDatabaseError(Prefix() + QStringLiteral("campos só podem ser declarados com o conjunto fechado."));
    m_declared.push_back(Field{name, kind, -1, false, QMetaType()});
}

// A row in edit is posted first, as its new place depends on its posted values.
void TCachedQuery::SetIndex(std::function<int(const TRowValues &, const TRowValues &)> compare)
{
    if (Active())
        CheckBrowseMode();
    m_index = std::move(compare);
    if (Active()) {
        Reindex(true);
        Notify(TDataChange::Reset);
    }
}

// No sort: the filter changes only which rows show. If the current row is filtered out, the first
// visible row takes over.
void TCachedQuery::SetRowFilter(std::function<bool(const TRowValues &)> accept)
{
    if (Active())
        CheckBrowseMode();
    m_filter = std::move(accept);
    if (Active()) {
        ++m_stamp;
        Reindex(false);
        if (m_current < 0 && RecordCount() > 0)
            MakeCurrent(0);
        Notify(TDataChange::Reset);
    }
}

QString TCachedQuery::Prefix() const { return m_name.isEmpty() ? QString() : m_name + QStringLiteral(": "); }

void TCachedQuery::CheckActive() const
{
    if (!Active())
        throw EDatabaseError(Prefix() + QStringLiteral("operação não permitida com o conjunto de dados fechado."));
}

// Post may throw from BeforePost or the calculation, which stops the caller's move or change.
void TCachedQuery::CheckBrowseMode()
{
    if (m_state == TDataSetState::Edit || m_state == TDataSetState::Insert)
        Post();
}

int TCachedQuery::FieldIndex(const QString &field) const
{
    for (int i = 0; i < int(m_fields.size()); ++i)
        if (m_fields[i].Name.compare(field, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int TCachedQuery::CheckField(const QString &field) const
{
    const int index = FieldIndex(field);
    if (index < 0)
        throw EDatabaseError(QStringLiteral("Campo '%1' não encontrado").arg(field));
    return index;
}

TCachedQuery::Entry &TCachedQuery::CurrentEntry()
{
    CheckActive();
    if (m_current < 0)
        throw EDatabaseError(Prefix() + QStringLiteral("não há registro corrente."));
    return m_rows[m_visible[m_current]];
}

// Calculated fields are cleared before the handler runs, so any field it does not set comes out
// null rather than stale.
void TCachedQuery::Calculate(TRowValues &values) const
{
    for (int i = 0; i < int(m_fields.size()); ++i)
        if (m_fields[i].Kind == TFieldKind::Calculated)
            values[i] = QVariant();
    if (m_onCalcFields)
        m_onCalcFields(values);
}

void TCachedQuery::InBatch(const std::function<void()> &body) const
{
    if (m_calcScope)
        m_calcScope(body);
    else
        body();
}

// A value set by a control is brought to the field's type so it compares with the one read: the
// int 5 for a double field becomes 5.0. A conversion that alters the value, such as 2.5 into an
// int field, is refused and the value kept as given.
QVariant TCachedQuery::Normalized(int field, const QVariant &value) const
{
    if (value.isNull())
        return QVariant();
    const QMetaType type = m_fields[field].Type;
    if (!type.isValid() || value.metaType() == type)
        return value;
    // Large objects arrive as bytes; text written into them is kept as the
    // UTF-8 bytes the server stores, so a value keeps one type throughout.
    if (type.id() == QMetaType::QByteArray && value.typeId() == QMetaType::QString)
        return QVariant(value.toString().toUtf8());
    if (IsNumeric(type.id()) && IsNumeric(value.typeId())) {
        QVariant converted = value;
        if (converted.convert(type) && converted == value)
            return converted;
    }
    return value;
}

// Calculated fields are ignored, as they are redone from the data.
bool TCachedQuery::SameData(const TRowValues &a, const TRowValues &b) const
{
    for (int i = 0; i < int(m_fields.size()); ++i)
        if (m_fields[i].Kind == TFieldKind::Data && !SameValue(a.value(i), b.value(i)))
            return false;
    return true;
}

// Handlers run over a copy of the list, and a link removed by an earlier handler is skipped by the
// membership check.
void TCachedQuery::Notify(TDataChange::Kind kind, int row)
{
    if (m_links.empty())
        return;
    const TDataChange change{kind, row};
    const std::vector<TDataLink *> links = m_links; // a handler may unlink
    for (TDataLink *link : links)
        if (link->m_handler && std::find(m_links.begin(), m_links.end(), link) != m_links.end())
            link->m_handler(change);
}

// An out-of-range row, which is any row in an empty view, leaves no current row and sets eof. The
// Id lets Reindex find the row again.
void TCachedQuery::MakeCurrent(int row)
{
    m_current = (row >= 0 && row < RecordCount()) ? row : -1;
    m_currentId = m_current < 0 ? 0 : m_rows[m_visible[m_current]].Id;
    m_eof = m_current < 0;
}

// With an index, rows it holds equal fall back to Id; without one, Pos decides and Id breaks ties.
void TCachedQuery::Reindex(bool sort)
{
    if (sort) {
        const auto before = [this](const Entry &a, const Entry &b) {
            if (m_index) {
                if (const int c = m_index(a.Values, b.Values); c != 0)
                    return c < 0;
            } else if (a.Pos != b.Pos) {
                return a.Pos < b.Pos;
            }
            return a.Id < b.Id;
        };
        // A change that keeps the order, as most do, moves no rows.
        if (!std::is_sorted(m_rows.begin(), m_rows.end(), before))
            std::sort(m_rows.begin(), m_rows.end(), before);
    }
    m_visible.clear();
    m_current = -1;
    // m_current becomes the visible position of the row with m_currentId. A row being inserted
    // shows even when the filter would reject it.
    for (int i = 0; i < int(m_rows.size()); ++i) {
        const Entry &entry = m_rows[i];
        const bool inserting = m_state == TDataSetState::Insert && entry.Id == m_currentId;
        if (!inserting && m_filter && !m_filter(entry.Values))
            continue;
        if (entry.Id == m_currentId)
            m_current = int(m_visible.size());
        m_visible.push_back(i);
    }
    // A current row now hidden or gone loses its Id, so RecNo gives -1 until a caller picks
    // another.
    if (m_current < 0)
        m_currentId = 0;
}

// Each field is bound to a result column by name, and a missing column throws before any row
// changes. A field is written only when its column comes from the update table and its name passes
// UpdateSQL::IsIdentifier.
void TCachedQuery::Open()
{
    if (Active())
        return;
    const TResult result = RunSelect(m_connection, m_sql, m_params);
    const QString table = UpdateTable();
    const auto column = [&](const QString &name, TFieldKind kind) {
        Field field{name, kind, -1, false, QMetaType()};
        if (kind == TFieldKind::Calculated)
            return field;
        field.Column = result.ColumnIndex(name);
        if (field.Column < 0)
            throw EDatabaseError(QStringLiteral("Campo '%1' não encontrado").arg(name));
        const TColumn &c = result.Columns[field.Column];
        field.Type = c.Type;
        field.Written = !table.isEmpty() && c.Table.compare(table, Qt::CaseInsensitive) == 0
                        && UpdateSQL::IsIdentifier(c.Name);
        return field;
    };
    std::vector<Field> fields;
    if (m_declared.empty()) {
        for (const TColumn &c : result.Columns)
            fields.push_back(column(c.Name, TFieldKind::Data));
    } else {
        for (const Field &declared : m_declared)
            fields.push_back(column(declared.Name, declared.Kind));
    }
    m_fields = std::move(fields);
    m_key = m_keyField.isEmpty() ? -1 : CheckField(m_keyField);

    std::vector<Entry> rows;
    rows.reserve(result.Rows.size());
    quint64 id = 0;
    InBatch([&] {
        for (const QVector<QVariant> &read : result.Rows) {
            TRowValues values(int(m_fields.size()));
            for (int i = 0; i < int(m_fields.size()); ++i)
                if (m_fields[i].Column >= 0)
                    values[i] = read[m_fields[i].Column];
            Calculate(values);
            ++id;
            // Id and Pos both count from 1 in the statement's order, so without an index Reindex
            // keeps that order.
            rows.push_back(Entry{values, TRowValues(), TUpdateStatus::Unmodified, id, double(id), 0});
        }
    });
    m_rows = std::move(rows);
    m_deleted.clear();
    // New rows continue from the last Id; the log starts empty.
    m_nextId = id;
    m_nextSeq = 0;
    m_state = TDataSetState::Browse;
    m_currentId = 0;
    ++m_stamp;
    Reindex(true);
    MakeCurrent(0);
    Notify(TDataChange::Reset);
    if (m_afterOpen)
        m_afterOpen();
}

// Fields, parameters and handlers stay, so Open can run again. Rows, the log and the edit state
// are dropped, and an edit in progress is lost unposted.
void TCachedQuery::Close()
{
    if (!Active())
        return;
    m_state = TDataSetState::Inactive;
    m_rows.clear();
    m_deleted.clear();
    m_visible.clear();
    m_buffer.clear();
    m_current = -1;
    m_currentId = 0;
    m_eof = true;
    ++m_stamp;
    Notify(TDataChange::Reset);
}

// Any edit is posted before moving. Listeners hear RowMoved only when the current row actually
// changes.
void TCachedQuery::SetRecNo(int row)
{
    if (Active())
        CheckBrowseMode();
    const int before = m_current;
    MakeCurrent(row);
    if (m_current != before)
        Notify(TDataChange::RowMoved, m_current);
}

// An unknown field throws even with no current row; with none, the value is null.
QVariant TCachedQuery::FieldByName(const QString &field) const
{
    const int index = CheckField(field);
    if (m_current < 0)
        return QVariant();
    if (m_state == TDataSetState::Edit || m_state == TDataSetState::Insert)
        return m_buffer.value(index);
    return m_rows[m_visible[m_current]].Values.value(index);
}

QStringList TCachedQuery::FieldNames() const
{
    QStringList names;
    for (const Field &field : m_fields)
        names << field.Name;
    return names;
}

const TRowValues &TCachedQuery::Row(int row) const
{
    if (row < 0 || row >= RecordCount())
        throw EDatabaseError(Prefix() + QStringLiteral("registro %1 fora do intervalo.").arg(row));
    return m_rows[m_visible[row]].Values;
}

// A field out of range gives a null QVariant through QVector::value rather than throwing.
QVariant TCachedQuery::Value(int row, int field) const
{
    if (row == m_current && (m_state == TDataSetState::Edit || m_state == TDataSetState::Insert))
        return m_buffer.value(field);
    return Row(row).value(field);
}

TUpdateStatus TCachedQuery::UpdateStatus() const
{
    return m_current < 0 ? TUpdateStatus::Unmodified : m_rows[m_visible[m_current]].Status;
}
