/*
 * Builds the SQL text a cached dataset uses to write and re-read rows. Every builder passes each
 * name through CheckIdentifier, which throws EDatabaseError before any text is returned. Value
 * placeholders are numbered with ParamName in field order, so Pi always goes with fields[i], and
 * the key is always :OLD_KEY. TableOf reads the table back from a SELECT.
 */
#include "updatesql.h"

#include "errors.h"

#include <QRegularExpression>

namespace UpdateSQL {

bool IsIdentifier(const QString &name)
{
    // At most 63 characters: one letter plus up to 62 more. Names are never quoted, so a name that
    // would need quotes is refused.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]{0,62}$"));
    return plain.match(name).hasMatch();
}

const QString &CheckIdentifier(const QString &name)
{
    if (!IsIdentifier(name))
        throw EDatabaseError(QStringLiteral("Nome inválido para o banco de dados: '%1'.").arg(name));
    return name;
}

QString TableOf(const QString &select)
{
    // The first FROM in the text is taken, wherever it stands. The name is uppercased to match how
    // unquoted names are stored.
    static const QRegularExpression from(QStringLiteral("\\bFROM\\s+([A-Za-z][A-Za-z0-9_$]*)"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = from.match(select);
    return m.hasMatch() ? m.captured(1).toUpper() : QString();
}

QString ParamName(int field) { return QStringLiteral("P%1").arg(field); }

QString Insert(const QString &table, const QStringList &fields)
{
    // With no fields, the row gets every column's default.
    if (fields.isEmpty())
        return QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(CheckIdentifier(table));
    QStringList values;
    for (int i = 0; i < fields.size(); ++i) {
        CheckIdentifier(fields[i]);
        values << QLatin1Char(':') + ParamName(i);
    }
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(CheckIdentifier(table), fields.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")));
}

QString Update(const QString &table, const QStringList &fields, const QString &key)
{
    QStringList sets;
    for (int i = 0; i < fields.size(); ++i)
        sets << CheckIdentifier(fields[i]) + QStringLiteral(" = :") + ParamName(i);
    // Example: table CLIENTE, fields NOME and CIDADE, and key ID give "UPDATE CLIENTE SET NOME =
    // :P0, CIDADE = :P1 WHERE ID = :OLD_KEY".
    return QStringLiteral("UPDATE %1 SET %2 WHERE %3 = :OLD_KEY")
        .arg(CheckIdentifier(table), sets.join(QStringLiteral(", ")), CheckIdentifier(key));
}

QString Delete(const QString &table, const QString &key)
{
    return QStringLiteral("DELETE FROM %1 WHERE %2 = :OLD_KEY").arg(CheckIdentifier(table), CheckIdentifier(key));
}

QString SelectByKey(const QString &table, const QStringList &fields, const QString &key)
{
    for (const QString &field : fields)
        CheckIdentifier(field);
    return QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :OLD_KEY")
        .arg(fields.join(QStringLiteral(", ")), CheckIdentifier(table), CheckIdentifier(key));
}

QString NextValue(const QString &generator)
{
    // GEN_ID with step 1 advances the generator and returns the new value. RDB$DATABASE holds one
    // row, so the statement yields exactly one value.
    return QStringLiteral("SELECT GEN_ID(%1, 1) AS NEXT_VALUE FROM RDB$DATABASE").arg(CheckIdentifier(generator));
}

} // namespace UpdateSQL
