#pragma once

#include "dataset.h"

#include <QMap>
#include <QVector>

class TConnection;
class QSqlQuery;

// A statement on the one connection. Open runs a SELECT and fetches every
// row into memory, then lets the server's cursor go, so the rows never hold
// a transaction open. ExecSQL runs any other statement in auto-commit mode.
// Parameters are always bound, never pasted into the SQL text.
class TQuery : public TDataSet
{
public:
    explicit TQuery(TConnection *connection, const QString &sql = QString());

    void SetSQL(const QString &sql);
    const QString &SQL() const { return m_sql; }

    // Value bound to the placeholder ":name" of the SQL text.
    void SetParam(const QString &name, const QVariant &value);
    void ClearParams() { m_params.clear(); }

    void Open() override;
    void Close() override;
    bool Active() const override { return m_active; }
    // Runs a statement that returns no rows; returns the rows it affected.
    int ExecSQL();

    int RecordCount() const override { return int(m_rows.size()); }
    int RecNo() const override { return m_current; }
    void SetRecNo(int row) override;
    QVariant FieldByName(const QString &field) const override;
    QStringList FieldNames() const override { return m_fields; }

    TConnection *Connection() const { return m_connection; }

private:
    void Prepare(QSqlQuery &query) const;

    TConnection *m_connection;
    QString m_sql;
    QMap<QString, QVariant> m_params;
    QStringList m_fields;
    QVector<QVector<QVariant>> m_rows;
    int m_current = -1;
    bool m_active = false;
};

// Reads a scaled NUMERIC/DECIMAL value: the driver hands them over as
// doubles (1234567.90 arrives as 1234567.9000000001), so they are rounded to
// the column's scale.
QVariant RoundToScale(const QVariant &value, int scale);
