/*
 * Runs TQuery and TConnection against a live database that TestDatabase copies fresh for each
 * test, with each test building its own connection from the copy's parameters. The tests cover
 * bound parameters, the round trip of scaled numbers, what happens when the attachment is lost,
 * and how statement errors are reported. A lost connection is staged with EndAttachment, which
 * ends the attachment from a second connection. The tests then require EConnectionLost on the next
 * statement, Connected turning false, and a new attachment on the statement after that.
 */
#include "attachments.h"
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
        // SetParam fills the named parameter :COD before Open, and a row with code 12 is expected
        // in the copied database.
        TQuery query(&connection, QStringLiteral("SELECT REF_DES__, REF_CAL__ FROM REFERENCIAS WHERE REF_COD__ = :COD"));
        query.SetParam(QStringLiteral("COD"), 12);
        query.Open();
        QCOMPARE(query.RecordCount(), 1);
        QCOMPARE(query.FieldAsString(QStringLiteral("REF_DES__")), QStringLiteral("Grupo 02 - Feijões"));
        QCOMPARE(query.FieldByName(QStringLiteral("REF_CAL__")).toDouble(), 20.0);

        // A text meant to break the statement is only a value, and a quote
        // in a value is only a character.
        db.Exec(QStringLiteral("INSERT INTO REFERENCIAS (REF_COD__, REF_DES__) VALUES (90, 'Grupo d''Água')"));
        TQuery byName(&connection, QStringLiteral("SELECT REF_COD__ FROM REFERENCIAS WHERE REF_DES__ = :DES"));
        // Pasted into the statement text, this value would make the WHERE clause match every row;
        // bound as a parameter, it matches none.
        byName.SetParam(QStringLiteral("DES"), QStringLiteral("x' OR '1'='1"));
        byName.Open();
        QCOMPARE(byName.RecordCount(), 0);
        // Closing and then opening with the new parameter value runs the statement afresh.
        byName.Close();
        // The quote is passed as is here, whereas the INSERT above had to double it inside its
        // literal.
        byName.SetParam(QStringLiteral("DES"), QStringLiteral("Grupo d'Água"));
        byName.Open();
        QCOMPARE(byName.RecordCount(), 1);
        QCOMPARE(byName.FieldByName(QStringLiteral("REF_COD__")).toInt(), 90);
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
        // ExecSQL returns the number of rows affected, which is one for this insert.
        QCOMPARE(insert.ExecSQL(), 1);

        // The select runs on the same connection as the insert, which must see the row just
        // written.
        TQuery select(&connection, QStringLiteral("SELECT PLA_REF__, PLA_QTD_G FROM CONSULTAS_PLANO"));
        select.Open();
        QCOMPARE(select.RecordCount(), 1);
        QCOMPARE(select.FieldAsString(QStringLiteral("PLA_REF__")), QStringLiteral("02.1 - EXTRA - COLAÇÃO"));
        // The value read back must equal the bound double exactly, which shows the scaled column
        // brings back the same number.
        QCOMPARE(select.FieldByName(QStringLiteral("PLA_QTD_G")).toDouble(), 1234567.90);

        TQuery remove(&connection, QStringLiteral("DELETE FROM CONSULTAS_PLANO"));
        remove.ExecSQL();
        select.Close();
        // The select is reopened so that it runs again after the delete.
        select.Open();
        QCOMPARE(select.RecordCount(), 0);
        QVERIFY(select.Eof());
        // On an empty result, a field reads as a null variant rather than throwing.
        QVERIFY(select.FieldByName(QStringLiteral("PLA_REF__")).isNull());
    }

    void lostConnectionIsNoticedAndTheNextStatementReconnects_data()
    {
        QTest::addColumn<bool>("select");
        QTest::newRow("a query") << true;
        QTest::newRow("a statement") << false;
    }
    void lostConnectionIsNoticedAndTheNextStatementReconnects()
    {
        QFETCH(bool, select);
        TestDatabase db;
        TConnection connection(QStringLiteral("tst"));
        connection.SetParams(db.Params());
        TQuery query(&connection, select ? QStringLiteral("SELECT COUNT(*) AS N FROM REFERENCIAS")
                                         : QStringLiteral("UPDATE CONFIGURACOES SET CON_COD__ = CON_COD__"));
        // This either reruns the SELECT and returns its count, or runs the UPDATE and returns the
        // rows it changed. Either way, the same number can be compared before the loss and after
        // the reconnect.
        const auto run = [&] {
            if (!select)
                return query.ExecSQL();
            query.Close();
            query.Open();
            return query.FieldByName(QStringLiteral("N")).toInt();
        };
        const int expected = run();
        // This ends this connection's attachment on the server and keeps its number to compare
        // with later.
        const qlonglong first = EndAttachment(db, connection);
        QVERIFY(connection.Connected()); // nothing has told it yet

        try {
            run();
            QFAIL("no error");
        } catch (const EConnectionLost &e) {
            QVERIFY2(e.Message().startsWith(QStringLiteral("A conexão com o banco de dados foi perdida")),
                     qPrintable(e.Message()));
            // The message consists of the Portuguese lead-in followed by the server's own text.
            QVERIFY(e.Message().endsWith(e.ServerText()));
            QVERIFY2(e.ServerText().contains(QStringLiteral("shutdown")), qPrintable(e.ServerText()));
        }
        // Only the failed statement marks the connection as lost.
        QVERIFY(!connection.Connected());

        // The next run reconnects on its own and gives the same result as before the loss.
        QCOMPARE(run(), expected);
        QVERIFY(connection.Connected());
        // A different attachment number proves that a real reconnect took place.
        QVERIFY(AttachmentId(connection) != first);
    }

    void statementErrorsKeepTheConnection()
    {
        TestDatabase db;
        TConnection connection(QStringLiteral("tst"));
        connection.SetParams(db.Params());
        const qlonglong id = AttachmentId(connection);
        // Code 1 is already in the copied settings table, so this insert breaks the primary key.
        TQuery insert(&connection, QStringLiteral("INSERT INTO CONFIGURACOES (CON_COD__) VALUES (1)"));
        try {
            insert.ExecSQL();
            QFAIL("no error");
        } catch (const EConnectionLost &) {
            QFAIL("a refused row is not a lost connection");
        } catch (const EDatabaseError &e) {
            QVERIFY2(e.Message().contains(QStringLiteral("PRIMARY")), qPrintable(e.Message()));
        }
        QVERIFY(connection.Connected());
        // The attachment number is unchanged, so no reconnect took place.
        QCOMPARE(AttachmentId(connection), id);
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
            // The server's message must name the missing table.
            QVERIFY2(e.Message().contains(QStringLiteral("NAO_EXISTE")), qPrintable(e.Message()));
        }
    }
};

PRAVIK_TEST_MAIN(TestQuery)
#include "tst_query.moc"
