/*
 * Runs statements on one connection through QSqlQuery and keeps SELECT results in memory. Prepare
 * sets forward-only mode, prepares the text and binds each parameter as ":name". RunSelect copies
 * the column descriptions and every row into a TResult inside an inner block, so the QSqlQuery is
 * gone before the result is returned, and rounds scaled double columns through RoundToScale.
 * TQuery keeps the SQL, the parameters and one TResult, with m_current as the row cursor and m_eof
 * always set alongside it.
 */
#include "query.h"

#include "connection.h"
#include "errors.h"

#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cmath>

namespace {

void Prepare(TConnection *connection, QSqlQuery &query, const QString &sql, const TParams &params)
{
    // Forward-only mode spares the driver from keeping rows for backward moves; every row is
    // copied out anyway.
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        connection->RaiseError(query.lastError());
    // Keys are stored without the colon, so a parameter named ID binds ":ID".
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        query.bindValue(QLatin1Char(':') + it.key(), it.value());
}

} // namespace

// Linear, case-insensitive scan where the first match wins: with columns NOME and Nome, "nome"
// gives 0.
int TResult::ColumnIndex(const QString &name) const
{
    for (int i = 0; i < Columns.size(); ++i)
        if (Columns[i].Name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

TResult RunSelect(TConnection *connection, const QString &sql, const TParams &params)
{
    BusyCursor busy;
    TResult result;
    {
        QSqlQuery query(connection->Database());
        Prepare(connection, query, sql, params);
        if (!query.exec())
            connection->RaiseError(query.lastError());

        const QSqlRecord record = query.record();
        for (int i = 0; i < record.count(); ++i) {
            const QSqlField f = record.field(i);
            // Only a double with a positive precision counts as scaled. A NUMERIC(15,2) read as a
            // double gets Scale 2, while integer and text columns get Scale 0 and their values
            // pass through unrounded.
            const bool scaled = f.metaType().id() == QMetaType::Double && f.precision() > 0;
            result.Columns << TColumn{record.fieldName(i), f.tableName(), f.metaType(), scaled ? f.precision() : 0};
        }
        while (query.next()) {
            QVector<QVariant> row(record.count());
            for (int i = 0; i < record.count(); ++i)
                row[i] = result.Columns[i].Scale > 0 ? RoundToScale(query.value(i), result.Columns[i].Scale)
                                                     : query.value(i);
            result.Rows << row;
        }
        // next() returns false both at the end of the rows and on a fetch failure; only the last
        // error tells the two apart.
        if (query.lastError().isValid())
            connection->RaiseError(query.lastError());
    } // the statement and its transaction end here
    return result;
}

int RunStatement(TConnection *connection, const QString &sql, const TParams &params)
{
    BusyCursor busy;
    QSqlQuery query(connection->Database());
    Prepare(connection, query, sql, params);
    if (!query.exec())
        connection->RaiseError(query.lastError());
    // -1 when the driver cannot tell how many rows were affected.
    return query.numRowsAffected();
}

TQuery::TQuery(TConnection *connection, const QString &sql) : m_connection(connection), m_sql(sql) {}

void TQuery::SetSQL(const QString &sql)
{
    // Closing first drops the rows of the old text, so the next Open runs the new one; the bound
    // parameters are kept.
    Close();
    m_sql = sql;
}

void TQuery::SetParam(const QString &name, const QVariant &value) { m_params.insert(name, value); }

void TQuery::Open()
{
    // Opening an active query keeps the rows already fetched; Close must come first to fetch them
    // again.
    if (m_active)
        return;
    m_result = RunSelect(m_connection, m_sql, m_params);
    m_active = true;
    // On an empty result there is no current row and eof is set, so FieldByName returns a null
    // variant.
    m_current = m_result.Rows.isEmpty() ? -1 : 0;
    m_eof = m_result.Rows.isEmpty();
}

void TQuery::Close()
{
    m_active = false;
    m_result = TResult();
    m_current = -1;
    m_eof = true;
}

int TQuery::ExecSQL() { return RunStatement(m_connection, m_sql, m_params); }

void TQuery::SetRecNo(int row)
{
    // A row out of range, such as 5 of 5 rows or -2, leaves no current row rather than clamping.
    m_current = (row >= 0 && row < RecordCount()) ? row : -1;
    m_eof = m_current < 0;
}

QVariant TQuery::FieldByName(const QString &field) const
{
    const int column = m_result.ColumnIndex(field);
    // An unknown name raises even when there is no current row; a known name with no current row
    // gives a null variant.
    if (column < 0)
        throw EDatabaseError(QStringLiteral("Campo '%1' não encontrado").arg(field));
    if (m_current < 0)
        return QVariant();
    return m_result.Rows[m_current][column];
}

QStringList TQuery::FieldNames() const
{
    QStringList names;
    for (const TColumn &column : m_result.Columns)
        names << column.Name;
    return names;
}

QVariant RoundToScale(const QVariant &value, int scale)
{
    if (value.isNull())
        return value;
    // Example: with scale 2, 1234567.9000000001 * 100 rounds to 123456790, and dividing by 100
    // gives 1234567.9. Nulls return unchanged so they stay null.
    const double factor = std::pow(10.0, scale);
    return QVariant(std::round(value.toDouble() * factor) / factor);
}
