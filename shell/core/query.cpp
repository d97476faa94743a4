#include "query.h"

#include "connection.h"
#include "errors.h"

#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cmath>

TQuery::TQuery(TConnection *connection, const QString &sql) : m_connection(connection), m_sql(sql) {}

void TQuery::SetSQL(const QString &sql)
{
    Close();
    m_sql = sql;
}

void TQuery::SetParam(const QString &name, const QVariant &value) { m_params.insert(name, value); }

void TQuery::Prepare(QSqlQuery &query) const
{
    query.setForwardOnly(true);
    if (!query.prepare(m_sql))
        throw EDatabaseError(query.lastError().text());
    for (auto it = m_params.cbegin(); it != m_params.cend(); ++it)
        query.bindValue(QLatin1Char(':') + it.key(), it.value());
}

void TQuery::Open()
{
    if (m_active)
        return;
    BusyCursor busy;
    QSqlDatabase db = m_connection->Database();
    QSqlQuery query(db);
    Prepare(query);
    if (!query.exec())
        throw EDatabaseError(query.lastError().text());

    const QSqlRecord record = query.record();
    QStringList fields;
    QVector<int> scales;
    for (int i = 0; i < record.count(); ++i) {
        fields << record.fieldName(i);
        const QSqlField f = record.field(i);
        scales << (f.metaType().id() == QMetaType::Double ? f.precision() : 0);
    }
    QVector<QVector<QVariant>> rows;
    while (query.next()) {
        QVector<QVariant> row(record.count());
        for (int i = 0; i < record.count(); ++i)
            row[i] = scales[i] > 0 ? RoundToScale(query.value(i), scales[i]) : query.value(i);
        rows << row;
    }
    if (query.lastError().isValid())
        throw EDatabaseError(query.lastError().text());

    m_fields = fields;
    m_rows = std::move(rows);
    m_active = true;
    m_current = m_rows.isEmpty() ? -1 : 0;
    m_eof = m_rows.isEmpty();
}

void TQuery::Close()
{
    m_active = false;
    m_rows.clear();
    m_fields.clear();
    m_current = -1;
    m_eof = true;
}

int TQuery::ExecSQL()
{
    BusyCursor busy;
    QSqlDatabase db = m_connection->Database();
    QSqlQuery query(db);
    Prepare(query);
    if (!query.exec())
        throw EDatabaseError(query.lastError().text());
    return query.numRowsAffected();
}

void TQuery::SetRecNo(int row)
{
    m_current = (row >= 0 && row < m_rows.size()) ? row : -1;
    m_eof = m_current < 0;
}

QVariant TQuery::FieldByName(const QString &field) const
{
    int column = -1;
    for (int i = 0; i < m_fields.size() && column < 0; ++i)
        if (m_fields[i].compare(field, Qt::CaseInsensitive) == 0)
            column = i;
    if (column < 0)
        throw EDatabaseError(QStringLiteral("Campo '%1' não encontrado").arg(field));
    if (m_current < 0)
        return QVariant();
    return m_rows[m_current][column];
}

QVariant RoundToScale(const QVariant &value, int scale)
{
    if (value.isNull())
        return value;
    const double factor = std::pow(10.0, scale);
    return QVariant(std::round(value.toDouble() * factor) / factor);
}
