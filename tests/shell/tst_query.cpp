#include "connection.h"
#include "errors.h"
#include "query.h"
#include "testdatabase.h"
#include "testmain.h"

// The data layer against the real server.
class TestQuery : public QObject
{
    Q_OBJECT

private slots:
    void readsRowsWithBoundParameters()
    {
        TestDatabase db;
        TConnection connection(QStringLiteral("tst"));
        connection.SetParams(db.Params());
        TQuery query(&connection, QStringLiteral("SELECT REF_DES__, REF_CAL__ FROM REFERENCIAS WHERE REF_COD__ = :COD"));
        query.SetParam(QStringLiteral("COD"), 12);
        query.Open();
        QCOMPARE(query.RecordCount(), 1);
        QCOMPARE(query.FieldAsString(QStringLiteral("REF_DES__")), QStringLiteral("Grupo 02 - Feijões"));
        QCOMPARE(query.FieldByName(QStringLiteral("REF_CAL__")).toDouble(), 20.0);

        // A text meant to break the statement is only a value, which no
        // row holds.
        TQuery byName(&connection, QStringLiteral("SELECT REF_COD__ FROM REFERENCIAS WHERE REF_DES__ = :DES"));
        byName.SetParam(QStringLiteral("DES"), QStringLiteral("Grupo 02 - Feijões' OR '1'='1"));
        byName.Open();
        QCOMPARE(byName.RecordCount(), 0);
    }

    void roundsScaledNumbersAndSeesOwnWrites()
    {
        TestDatabase db;
        TConnection connection(QStringLiteral("tst"));
        connection.SetParams(db.Params());
        TQuery insert(&connection,
                      QStringLiteral("INSERT INTO CONSULTAS_PLANO (PLA_COD__, PLA_DIA__, PLA_REF__, PLA_ITE__, PLA_QTD__, PLA_QTD_G) "
                                     "VALUES (GEN_ID(GEN_CONSULTAS_PLANO_ID, 1), 1, :REF, 11, 1.5, :G)"));
        insert.SetParam(QStringLiteral("REF"), QStringLiteral("02.1 - EXTRA - COLAÇÃO"));
        insert.SetParam(QStringLiteral("G"), 1234567.90);
        QCOMPARE(insert.ExecSQL(), 1);

        TQuery select(&connection, QStringLiteral("SELECT PLA_REF__, PLA_QTD_G FROM CONSULTAS_PLANO"));
        select.Open();
        QCOMPARE(select.RecordCount(), 1);
        QCOMPARE(select.FieldAsString(QStringLiteral("PLA_REF__")), QStringLiteral("02.1 - EXTRA - COLAÇÃO"));
        QCOMPARE(select.FieldByName(QStringLiteral("PLA_QTD_G")).toDouble(), 1234567.90);

        TQuery remove(&connection, QStringLiteral("DELETE FROM CONSULTAS_PLANO"));
        remove.ExecSQL();
        select.Close();
        select.Open();
        QCOMPARE(select.RecordCount(), 0);
        QVERIFY(select.Eof());
        QVERIFY(select.FieldByName(QStringLiteral("PLA_REF__")).isNull());
    }

    void statementErrorCarriesServerText()
    {
        TestDatabase db;
        TConnection connection(QStringLiteral("tst"));
        connection.SetParams(db.Params());
        TQuery query(&connection, QStringLiteral("SELECT * FROM NAO_EXISTE"));
        try {
            query.Open();
            QFAIL("no error");
        } catch (const EDatabaseError &e) {
            QVERIFY2(e.Message().contains(QStringLiteral("NAO_EXISTE")), qPrintable(e.Message()));
        }
    }
};

PRAVIK_TEST_MAIN(TestQuery)
#include "tst_query.moc"
