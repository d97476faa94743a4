#pragma once

#include <QString>
#include <QStringList>

// The statements with which a cached dataset writes its change log and
// reads rows back. Table, field and generator names come from the program
// and the statement's own columns, never from the user; they are checked
// all the same. Values always travel as parameters: ":P0", ":P1"... for the
// fields in order, ":OLD_KEY" for the key a row had when it was read.
namespace UpdateSQL {

// A plain unquoted name: letters, digits, "_" and "$", a letter first.
bool IsIdentifier(const QString &name);
// Raises EDatabaseError when the name is not a plain identifier.
const QString &CheckIdentifier(const QString &name);

// The table named after the statement's first FROM; empty when there is none.
QString TableOf(const QString &select);

QString Insert(const QString &table, const QStringList &fields);
QString Update(const QString &table, const QStringList &fields, const QString &key);
QString Delete(const QString &table, const QString &key);
// The row whose key is :OLD_KEY, as the table holds it.
QString SelectByKey(const QString &table, const QStringList &fields, const QString &key);
QString NextValue(const QString &generator);

QString ParamName(int field); // "P0", "P1"...

} // namespace UpdateSQL
