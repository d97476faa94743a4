#pragma once

#include "dataset.h"

#include <QMap>
#include <QMetaType>
#include <QVector>

class TConnection;

// Values bound to the placeholders ":name" of a statement, by name.
using TParams = QMap<QString, QVariant>;

// A column of a result as the data layer sees it.
struct TColumn
{
    QString Name;
    QString Table;     // the table it comes from; empty for an expression
    QMetaType Type;    // the type the driver hands its values over in
    int Scale = 0;     // decimals of a scaled NUMERIC/DECIMAL, else 0
};

// Every row of a SELECT, fetched at once. The server's cursor is let go
// before this returns, so no transaction stays open behind the rows.
struct TResult
{
    QVector<TColumn> Columns;
    QVector<QVector<QVariant>> Rows;

    int ColumnIndex(const QString &name) const; // any letter case; -1 if none
};

// The two ways every statement of the program reaches the server: through
// the one connection, parameters always bound, never pasted into the text;
// failures raise the connection's errors (EDatabaseError, EConnectionLost).
TResult RunSelect(TConnection *connection, const QString &sql, const TParams &params = TParams());
// Runs a statement that returns no rows in auto-commit mode; returns the
// rows it affected.
int RunStatement(TConnection *connection, const QString &sql, const TParams &params = TParams());

// A statement on the one connection. Open runs a SELECT and fetches every
// row into memory, then lets the server's cursor go, so the rows never hold
// a transaction open. ExecSQL runs any other statement in auto-commit mode.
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

    int RecordCount() const override { return int(m_result.Rows.size()); }
    int RecNo() const override { return m_current; }
    void SetRecNo(int row) override;
    QVariant FieldByName(const QString &field) const override;
    QStringList FieldNames() const override;

    TConnection *Connection() const { return m_connection; }

private:
    TConnection *m_connection;
    QString m_sql;
    TParams m_params;
    TResult m_result;
    int m_current = -1;
    bool m_active = false;
};

// Reads a scaled NUMERIC/DECIMAL value: the driver hands them over as
// doubles (1234567.90 arrives as 1234567.9000000001), so they are rounded to
// the column's scale.
QVariant RoundToScale(const QVariant &value, int scale);
