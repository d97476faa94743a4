/*
 * Tests of the cached-update dataset against a live database. Each test builds a Notas fixture: a
 * fresh database, three note rows and a TCachedQuery on its own connection. The test drives the
 * query with a short operation script through Executa, then compares what the dataset shows
 * (Mostradas) with what the table holds as read on a separate connection (Gravadas). Changes wait
 * in the update log until ApplyUpdates, which returns the count of failed rows and reports the
 * same count to the after-apply hook. Failed entries stay pending until CommitUpdates, and a lost
 * connection keeps unwritten entries for a retry.
 */
#include "attachments.h"
#include "cachedquery.h"
#include "datasetmodel.h"
#include "errors.h"
#include "testmain.h"

#include <QAbstractItemModelTester>
#include <QBuffer>
#include <QImage>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace {

// Rows as "key:text". Notas inserts them, and the table must still hold exactly these whenever
// nothing has been written.
const QStringList Inicial{"1:um", "2:dois", "3:tres"};

QString Unico()
{
    // Static counter, so each call yields a new name ("cached-1", "cached-2", …). Gravadas can
    // then open a second connection while the fixture's own is still alive.
    static int n = 0;
    return QStringLiteral("cached-%1").arg(++n);
}

QString Texto(const QVariant &v)
{
    // A note can come back as a QByteArray; that is decoded as UTF-8, and any other type goes
    // through toString.
    return v.typeId() == QMetaType::QByteArray ? QString::fromUtf8(v.toByteArray()) : v.toString();
}

// The note table with three rows, and a dataset over it.
struct Notas
{
    // Members are built in declaration order: db, then connection, then q. The query therefore
    // gets a connection that exists but has no parameters until the body sets them.
    Notas() : connection(Unico()), q(&connection, QStringLiteral("SELECT OBS_COD__, OBS_OBS__ FROM CONSULTAS_PLANO_OBS ORDER BY OBS_COD__"))
    {
        connection.SetParams(db.Params());
        for (const QString &linha : Inicial) {
            const QStringList partes = linha.split(QLatin1Char(':'));
            // The rows are inserted directly through db, so they are in the table before any test
            // opens q.
            db.Exec(QStringLiteral("INSERT INTO CONSULTAS_PLANO_OBS (OBS_COD__, OBS_OBS__) VALUES (%1, '%2')")
                        .arg(partes[0], partes[1]));
        }
        // The key column locates rows when edits and deletions are written; the changed-key case
        // shows that the old key value is used.
        q.SetKeyField(QStringLiteral("OBS_COD__"));
    }

    // The rows as the dataset shows them, "key:text".
    QStringList Mostradas() const
    {
        QStringList linhas;
        // Reads by index through Value, without moving the dataset's current row.
        for (int i = 0; i < q.RecordCount(); ++i)
            linhas << q.Value(i, 0).toString() + QLatin1Char(':') + Texto(q.Value(i, 1));
        return linhas;
    }

    // The rows the table holds, read on a connection of their own.
    QStringList Gravadas() const
    {
        // A connection of its own sees only what was actually written, never the dataset's cached
        // rows.
        TConnection outra(Unico());
        outra.SetParams(db.Params());
        TQuery t(&outra, QStringLiteral("SELECT OBS_COD__, OBS_OBS__ FROM CONSULTAS_PLANO_OBS ORDER BY OBS_COD__"));
        t.Open();
        QStringList linhas;
        for (t.First(); !t.Eof(); t.Next())
            linhas << t.FieldAsString(QStringLiteral("OBS_COD__")) + QLatin1Char(':')
                          + t.FieldAsString(QStringLiteral("OBS_OBS__"));
        return linhas;
    }

    // G<n> go to row, E edit, P post, C cancel, I insert, A append, D delete,
    // X cancel updates, S:<text> sets the note, K:<n> sets the key.
    void Executa(const QStringList &operacoes)
    {
        // The first character picks the action. "G1" goes to row 1 via mid(1). "S:DOIS" and "K:7"
        // skip the colon with mid(2). Any other letter fails the test.
        for (const QString &op : operacoes) {
            const QChar c = op.at(0);
            if (c == QLatin1Char('G'))
                q.SetRecNo(op.mid(1).toInt());
            else if (c == QLatin1Char('E'))
                q.Edit();
            else if (c == QLatin1Char('P'))
                q.Post();
            else if (c == QLatin1Char('C'))
                q.Cancel();
            else if (c == QLatin1Char('I'))
                q.Insert();
            else if (c == QLatin1Char('A'))
                q.Append();
            else if (c == QLatin1Char('D'))
                q.Delete();
            else if (c == QLatin1Char('X'))
                q.CancelUpdates();
            else if (c == QLatin1Char('S'))
                q.SetFieldValue(QStringLiteral("OBS_OBS__"), op.mid(2));
            else if (c == QLatin1Char('K'))
                q.SetFieldValue(QStringLiteral("OBS_COD__"), op.mid(2).toInt());
            else
                QTest::qFail(qPrintable(QStringLiteral("unknown operation ") + op), __FILE__, __LINE__);
        }
    }

    // Destroyed in reverse order: q before connection, and connection before db.
    TestDatabase db;
    TConnection connection;
    TCachedQuery q;
};

} // namespace

// The editable dataset with cached updates against the real server.
class TestCachedQuery : public QObject
{
    Q_OBJECT

private slots:
    // Columns: the script, the rows shown afterwards, the expected RecNo, the pending log entries,
    // and the table after ApplyUpdates.
    void editing_data()
    {
        QTest::addColumn<QStringList>("operacoes");
        QTest::addColumn<QStringList>("mostradas");
        QTest::addColumn<int>("corrente");
        QTest::addColumn<int>("pendentes");
        QTest::addColumn<QStringList>("gravadas");

        const QStringList dois{"1:um", "2:DOIS", "3:tres"};
        QTest::newRow("edit and post") << QStringList{"G1", "E", "S:DOIS", "P"} << dois << 1 << 1 << dois;
        QTest::newRow("edit and cancel") << QStringList{"G1", "E", "S:DOIS", "C"} << Inicial << 1 << 0 << Inicial;
        // Insert at row 1 puts the new row at index 1 and keeps it current. The table orders by
        // key, so 10 comes last there.
        QTest::newRow("insert before the current row")
            << QStringList{"G1", "I", "K:10", "S:dez", "P"} << QStringList{"1:um", "10:dez", "2:dois", "3:tres"} << 1
            << 1 << QStringList{"1:um", "2:dois", "3:tres", "10:dez"};
        // Append ignores the current row 0 and adds at the end, making index 3 current.
        QTest::newRow("append after the last row")
            << QStringList{"G0", "A", "K:11", "S:onze", "P"} << QStringList{"1:um", "2:dois", "3:tres", "11:onze"}
            << 3 << 1 << QStringList{"1:um", "2:dois", "3:tres", "11:onze"};
        QTest::newRow("insert cancelled: back to the row before")
            << QStringList{"G1", "I", "K:10", "C"} << Inicial << 1 << 0 << Inicial;
        // Deleting index 1 moves "3:tres" into index 1, which stays current.
        QTest::newRow("delete: the next row takes its place")
            << QStringList{"G1", "D"} << QStringList{"1:um", "3:tres"} << 1 << 1 << QStringList{"1:um", "3:tres"};
        // Deleting the last row (index 2) leaves index 1 as the current row.
        QTest::newRow("delete the last row") << QStringList{"G2", "D"} << QStringList{"1:um", "2:dois"} << 1 << 1
                                             << QStringList{"1:um", "2:dois"};
        // An appended row that is posted and then deleted cancels out: no entry remains, and the
        // current row is the last remaining one, index 2.
        QTest::newRow("a new row deleted leaves nothing to write")
            << QStringList{"A", "K:12", "S:doze", "P", "D"} << Inicial << 2 << 0 << Inicial;
        // Setting the note back to its first value nets to no change, so the log ends empty.
        QTest::newRow("changed back leaves nothing to write")
            << QStringList{"G0", "E", "S:x", "P", "E", "S:um", "P"} << Inicial << 0 << 0 << Inicial;
        // Moving with G2 while in edit state posts the edit; the script has no P.
        QTest::newRow("moving to another row posts the edit")
            << QStringList{"G0", "E", "S:UM", "G2"} << QStringList{"1:UM", "2:dois", "3:tres"} << 2 << 1
            << QStringList{"1:UM", "2:dois", "3:tres"};
        // The shown order keeps the row in place with key 7. The table reorders by key, and the
        // update found the row under the old key 1.
        QTest::newRow("a changed key is located by the old one")
            << QStringList{"G0", "E", "K:7", "P"} << QStringList{"7:um", "2:dois", "3:tres"} << 0 << 1
            << QStringList{"2:dois", "3:tres", "7:um"};
        // Two entries: the deletion of key 1 and the insertion of key 1, written in the order they
        // were made.
        QTest::newRow("written in the order made: delete, then insert the same key")
            << QStringList{"G0", "D", "A", "K:1", "S:novo", "P"} << QStringList{"2:dois", "3:tres", "1:novo"} << 2 << 2
            << QStringList{"1:novo", "2:dois", "3:tres"};
        // X drops the edit, the deletion and the insertion together, and the current row returns
        // to 0.
        QTest::newRow("cancel updates undoes edits, deletions and insertions")
            << QStringList{"G0", "E", "S:x", "P", "G1", "D", "A", "K:20", "S:vinte", "P", "X"} << Inicial << 0 << 0
            << Inicial;
    }
    // Every script must end in Browse state with nothing written. One apply must fail no row, call
    // the hook exactly once, empty the log and leave the shown rows as they were.
    void editing()
    {
        QFETCH(QStringList, operacoes);
        QFETCH(QStringList, mostradas);
        QFETCH(int, corrente);
        QFETCH(int, pendentes);
        QFETCH(QStringList, gravadas);
        Notas n;
        int aplicacoes = 0;
        // The hook receives the failure count of the apply that calls it.
        n.q.SetAfterApplyUpdates([&](int falhas) {
            ++aplicacoes;
            QCOMPARE(falhas, 0);
        });
        n.q.Open();
        n.Executa(operacoes);
        QCOMPARE(n.Mostradas(), mostradas);
        QCOMPARE(n.q.RecNo(), corrente);
        QCOMPARE(n.q.State(), TDataSetState::Browse);
        QCOMPARE(n.q.UpdatesPending(), pendentes);
        // Nothing reaches the table before the apply.
        QCOMPARE(n.Gravadas(), Inicial);

        QCOMPARE(n.q.ApplyUpdates(), 0);
        QCOMPARE(aplicacoes, 1);
        QCOMPARE(n.q.UpdatesPending(), 0);
        QCOMPARE(n.Gravadas(), gravadas);
        QCOMPARE(n.Mostradas(), mostradas);
    }

    // On an empty dataset RecNo is -1, and Edit switches to Insert state instead of editing.
    void editOnEmptyDatasetInserts()
    {
        Notas n;
        n.db.Exec(QStringLiteral("DELETE FROM CONSULTAS_PLANO_OBS"));
        n.q.Open();
        QCOMPARE(n.q.RecNo(), -1);
        n.q.Edit();
        QCOMPARE(n.q.State(), TDataSetState::Insert);
        n.Executa({"K:1", "S:nota"});
        n.q.Post();
        QCOMPARE(n.q.ApplyUpdates(), 0);
        QCOMPARE(n.Gravadas(), QStringList{"1:nota"});
    }

    // An update writes only the columns the user changed, then reads the whole row back from the
    // table.
    void setsOnlyChangedColumnsAndReadsRowsBack()
    {
        TestDatabase db;
        TConnection connection(Unico());
        connection.SetParams(db.Params());
        TCachedQuery q(&connection, QStringLiteral("SELECT * FROM CONFIGURACOES"));
        q.SetKeyField(QStringLiteral("CON_COD__"));
        q.Open();
        QCOMPARE(q.UpdateTable(), QStringLiteral("CONFIGURACOES"));

        // The 30×35 white PNG is built in memory, so the blob round trip can compare exact bytes.
        QImage branco(30, 35, QImage::Format_RGB32);
        branco.fill(Qt::white);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(branco.save(&buffer, "PNG"));

        q.Edit();
        q.SetFieldValue(QStringLiteral("CON_CAB__"), QStringLiteral("Consultório Ação\nSegunda linha"));
        q.SetFieldValue(QStringLiteral("CON_LOG__"), png);
        q.Post();
        // Meanwhile another user changes a column this one left alone.
        db.Exec(QStringLiteral("UPDATE CONFIGURACOES SET CON_ROD__ = 'Rodapé de outro'"));
        QCOMPARE(q.ApplyUpdates(), 0);

        TQuery t(&connection, QStringLiteral("SELECT * FROM CONFIGURACOES"));
        t.Open();
        QCOMPARE(t.FieldAsString(QStringLiteral("CON_CAB__")), QStringLiteral("Consultório Ação\nSegunda linha"));
        QCOMPARE(t.FieldByName(QStringLiteral("CON_LOG__")).toByteArray(), png);
        QCOMPARE(t.FieldAsString(QStringLiteral("CON_ROD__")), QStringLiteral("Rodapé de outro"));
        // The table has the last word on what the row holds.
        QCOMPARE(q.FieldAsString(QStringLiteral("CON_ROD__")), QStringLiteral("Rodapé de outro"));
    }

    // antes runs before the dataset is opened; depois runs after the edits and before the apply.
    // Each case makes exactly one of the three logged changes fail.
    void failedRows_data()
    {
        QTest::addColumn<QString>("antes");  // done before the rows are read
        QTest::addColumn<QString>("depois"); // done by another user after
        QTest::addColumn<QStringList>("gravadas");

        // The update of key 1 finds no row and counts as the one failure. "2:DOIS" and "4:quatro"
        // are still written.
        QTest::newRow("row deleted by another user")
            << QString() << "DELETE FROM CONSULTAS_PLANO_OBS WHERE OBS_COD__ = 1"
            << QStringList{"2:DOIS", "3:tres", "4:quatro"};
        // The update is located by key 1, which no longer exists, so row 9 keeps "um".
        QTest::newRow("row's key changed by another user")
            << QString() << "UPDATE CONSULTAS_PLANO_OBS SET OBS_COD__ = 9 WHERE OBS_COD__ = 1"
            << QStringList{"2:DOIS", "3:tres", "4:quatro", "9:um"};
        // The trigger raises RECUSADO only when the note becomes 'UM', so only row 1 is refused.
        QTest::newRow("a trigger refuses the row")
            << "CREATE TRIGGER RECUSA FOR CONSULTAS_PLANO_OBS BEFORE UPDATE AS BEGIN "
               "IF (NEW.OBS_OBS__ = 'UM') THEN EXCEPTION RECUSADO; END"
            << QString() << QStringList{"1:um", "2:DOIS", "3:tres", "4:quatro"};
        // Key 4 is already taken, so the insert fails and the other user's row stays.
        QTest::newRow("the key of a new row is taken meanwhile")
            << QString() << "INSERT INTO CONSULTAS_PLANO_OBS (OBS_COD__, OBS_OBS__) VALUES (4, 'de outro')"
            << QStringList{"1:UM", "2:DOIS", "3:tres", "4:de outro"};
    }
    void failedRows()
    {
        QFETCH(QString, antes);
        QFETCH(QString, depois);
        QFETCH(QStringList, gravadas);
        Notas n;
        // Created before antes, because the trigger in antes raises this exception.
        n.db.Exec(QStringLiteral("CREATE EXCEPTION RECUSADO 'Registro recusado'"));
        if (!antes.isEmpty())
            n.db.Exec(antes);
        QList<int> ganchos;
        n.q.SetAfterApplyUpdates([&](int falhas) { ganchos << falhas; });
        n.q.Open();
        n.Executa({"G0", "E", "S:UM", "P", "G1", "E", "S:DOIS", "P", "A", "K:4", "S:quatro", "P"});
        if (!depois.isEmpty())
            n.db.Exec(depois);

        // One failed row: the return value, and the single hook call with 1.
        QCOMPARE(n.q.ApplyUpdates(), 1);
        QCOMPARE(ganchos, QList<int>{1});
        QCOMPARE(n.Gravadas(), gravadas);
        // The failed change waits in the log, as the user left it, until
        // the log is committed; the rows in memory keep their values.
        QCOMPARE(n.q.UpdatesPending(), 1);
        QCOMPARE(n.Mostradas(), (QStringList{"1:UM", "2:DOIS", "3:tres", "4:quatro"}));
        // After CommitUpdates the log is empty, so a later apply writes nothing and the table
        // stays as it was.
        n.q.CommitUpdates();
        QCOMPARE(n.q.UpdatesPending(), 0);
        QCOMPARE(n.Mostradas(), (QStringList{"1:UM", "2:DOIS", "3:tres", "4:quatro"}));
        QCOMPARE(n.q.ApplyUpdates(), 0);
        QCOMPARE(n.Gravadas(), gravadas);
    }

    void failedRowIsWrittenByALaterApplyUntilCommitted()
    {
        Notas n;
        // "comprida" is eight characters, so the check refuses it on the first apply. Its entry
        // stays pending, and the second apply writes it once the constraint is dropped.
        n.db.Exec(QStringLiteral("ALTER TABLE CONSULTAS_PLANO_OBS ADD CONSTRAINT CURTA CHECK (CHAR_LENGTH(OBS_OBS__) < 6)"));
        n.q.Open();
        n.Executa({"G0", "E", "S:comprida", "P"});
        QCOMPARE(n.q.ApplyUpdates(), 1);
        n.db.Exec(QStringLiteral("ALTER TABLE CONSULTAS_PLANO_OBS DROP CONSTRAINT CURTA"));
        QCOMPARE(n.q.ApplyUpdates(), 0);
        QCOMPARE(n.Gravadas(), (QStringList{"1:comprida", "2:dois", "3:tres"}));
    }

    void writtenRowIsNeverFailedByItsReadBack()
    {
        Notas n;
        // The table rewrites what it is given: new keys move, texts turn
        // upper case.
        n.db.Exec(QStringLiteral("CREATE TRIGGER MUDA FOR CONSULTAS_PLANO_OBS BEFORE INSERT OR UPDATE AS BEGIN "
                                 "IF (INSERTING) THEN NEW.OBS_COD__ = NEW.OBS_COD__ + 100; "
                                 "NEW.OBS_OBS__ = UPPER(NEW.OBS_OBS__); END"));
        bool calculoFalha = false;
        TCachedQuery &q = n.q;
        // Fields are declared explicitly; index 2 is the calculated column, the first three
        // characters of the note.
        q.AddField(QStringLiteral("OBS_COD__"));
        q.AddField(QStringLiteral("OBS_OBS__"));
        q.AddField(QStringLiteral("INICIO"), TFieldKind::Calculated);
        q.SetOnCalcFields([&](TRowValues &linha) {
            if (calculoFalha)
                throw EDatabaseError(QStringLiteral("cálculo recusado"));
            linha[2] = Texto(linha[1]).left(3);
        });
        q.Open();
        // Before any write, row 1's note "dois" gives "doi".
        QCOMPARE(q.Value(1, 2).toString(), QStringLiteral("doi"));

        // Read back and calculated again.
        n.Executa({"G1", "E", "S:dois!", "P"});
        QCOMPARE(q.ApplyUpdates(), 0);
        QCOMPARE(Texto(q.Value(1, 1)), QStringLiteral("DOIS!"));
        // The read back brought "DOIS!" from the table and recalculated the column as "DOI".
        QCOMPARE(q.Value(1, 2).toString(), QStringLiteral("DOI"));

        // A new row the key of which moved cannot be read back; one whose
        // calculation fails on the way back keeps what was written.
        n.Executa({"A", "K:4", "S:quatro", "P", "G2", "E", "S:tres!", "P"});
        calculoFalha = true;
        QCOMPARE(q.ApplyUpdates(), 0);
        QCOMPARE(q.UpdatesPending(), 0);
        calculoFalha = false;
        // Key 4 was stored as 104 and could not be found again, and row 3's read back failed in
        // the calculation. Both still count as written: no failures and no pending entries, while
        // the dataset keeps what the user typed.
        QCOMPARE(n.Gravadas(), (QStringList{"1:um", "2:DOIS!", "3:TRES!", "104:QUATRO"}));
        QCOMPARE(n.Mostradas(), (QStringList{"1:um", "2:DOIS!", "3:tres!", "4:quatro"}));
    }

    void lostConnectionKeepsEveryChangeForARetry()
    {
        Notas n;
        QList<int> ganchos;
        n.q.SetAfterApplyUpdates([&](int falhas) { ganchos << falhas; });
        n.q.Open();
        n.Executa({"G0", "E", "S:UM", "P", "G1", "D", "A", "K:4", "S:quatro", "P"});
        // Ends the server attachment of the fixture's connection, so the next apply meets a lost
        // connection.
        EndAttachment(n.db, n.connection);

        try {
            n.q.ApplyUpdates();
            QFAIL("no error");
        } catch (const EConnectionLost &e) {
            // The message must begin with the program's own text and end with the server's text.
            QVERIFY2(e.Message().startsWith(QStringLiteral("A conexão com o banco de dados foi perdida durante a "
                                                           "gravação. As alterações que ainda não foram gravadas "
                                                           "foram mantidas")),
                     qPrintable(e.Message()));
            QVERIFY(!e.ServerText().isEmpty());
            QVERIFY(e.Message().endsWith(e.ServerText()));
        }
        // The hook is not called when the apply throws. The connection is marked disconnected, all
        // three entries stay, and the table is untouched.
        QVERIFY(ganchos.isEmpty());
        QVERIFY(!n.connection.Connected());
        QCOMPARE(n.q.UpdatesPending(), 3);
        QCOMPARE(n.Gravadas(), Inicial);

        // The server is reachable again: the retry connects and writes all.
        QCOMPARE(n.q.ApplyUpdates(), 0);
        QCOMPARE(ganchos, QList<int>{0});
        QCOMPARE(n.Gravadas(), (QStringList{"1:UM", "3:tres", "4:quatro"}));
    }

    // The edits of rows 1 and 2 and the insert of key 4 are applied while another connection holds
    // row 2 locked.
    void connectionLostHalfWayKeepsWhatWasNotWritten()
    {
        Notas n;
        n.q.Open();
        n.Executa({"G0", "E", "S:UM", "P", "G1", "E", "S:DOIS", "P", "A", "K:4", "S:quatro", "P"});
        // The attachment to be ended from another thread once the apply is waiting on the lock.
        const qlonglong id = AttachmentId(n.connection);

        // Another user holds the second row: the apply writes the first and
        // waits on the second, and then its attachment is ended.
        const QString nome = Unico();
        {
            // Scoped so that outro is destroyed before removeDatabase runs for its name.
            QSqlDatabase outro = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), nome);
            const ConnectionParams p = n.db.Params();
            outro.setHostName(p.Server);
            outro.setPort(p.Port);
            outro.setUserName(p.UserName);
            outro.setPassword(p.Password);
            outro.setDatabaseName(p.Database);
            QVERIFY(outro.open());
            QVERIFY(outro.transaction());
            {
                // An uncommitted update on row 2 inside outro's transaction holds the row until
                // the rollback.
                QSqlQuery trava(outro);
                QVERIFY(trava.exec(QStringLiteral("UPDATE CONSULTAS_PLANO_OBS SET OBS_OBS__ = 'travado' WHERE OBS_COD__ = 2")));
            }
            // Runs in its own thread while ApplyUpdates blocks on row 2. SawItWaiting confirms it
            // ended the attachment while the apply was waiting.
            AttachmentEnder ender(n.db.Params(), id, std::chrono::seconds(20));
            ender.start();
            QVERIFY_THROWS_EXCEPTION(EConnectionLost, n.q.ApplyUpdates());
            QVERIFY(ender.wait(30000));
            QVERIFY(ender.SawItWaiting());
            QVERIFY(outro.rollback());
            outro.close();
        }
        QSqlDatabase::removeDatabase(nome);

        // Row 1 was written before the wait. Row 2 and the insert of key 4 stay pending, and the
        // retry writes both.
        QCOMPARE(n.Gravadas(), (QStringList{"1:UM", "2:dois", "3:tres"}));
        QCOMPARE(n.q.UpdatesPending(), 2);
        QCOMPARE(n.q.ApplyUpdates(), 0);
        QCOMPARE(n.Gravadas(), (QStringList{"1:UM", "2:DOIS", "3:tres", "4:quatro"}));
    }

    void unreachableServerWritesNothingAndKeepsTheLog()
    {
        Notas n;
        n.q.Open();
        n.Executa({"G0", "E", "S:UM", "P"});
        ConnectionParams errados = n.db.Params();
        // A port different from the test database's. ApplyUpdates must throw EDatabaseError and
        // keep the single entry until the right parameters are restored.
        errados.Port = 3059;
        n.connection.SetParams(errados);
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, n.q.ApplyUpdates());
        QCOMPARE(n.q.UpdatesPending(), 1);
        n.connection.SetParams(n.db.Params());
        QCOMPARE(n.q.ApplyUpdates(), 0);
        QCOMPARE(n.Gravadas(), (QStringList{"1:UM", "2:dois", "3:tres"}));
    }

    void listModelFollowsEveryChange()
    {
        Notas n;
        TDataSetModel model(&n.q, {QStringLiteral("OBS_OBS__")});
        // The tester checks that the model's change signals stay consistent with its rows through
        // every step below.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        const auto textos = [&] {
            QStringList t;
            for (int i = 0; i < model.rowCount(); ++i)
                t << model.index(i, 0).data().toString();
            return t;
        };
        n.q.Open();
        QCOMPARE(textos(), (QStringList{"um", "dois", "tres"}));
        n.Executa({"G1", "I", "K:10", "S:dez"});
        QCOMPARE(textos(), (QStringList{"um", "dez", "dois", "tres"}));
        // Cancelling the unposted insert removes "dez" from the model again.
        n.Executa({"C"});
        QCOMPARE(textos(), (QStringList{"um", "dois", "tres"}));
        n.Executa({"G2", "E", "S:TRES", "P", "G0", "D"});
        QCOMPARE(textos(), (QStringList{"dois", "TRES"}));
        n.Executa({"A", "K:5", "S:cinco", "P"});
        QCOMPARE(textos(), (QStringList{"dois", "TRES", "cinco"}));
        // The filter tests column 0, the key, so row 2 is hidden.
        n.q.SetRowFilter([](const TRowValues &linha) { return linha[0].toInt() != 2; });
        QCOMPARE(textos(), (QStringList{"TRES", "cinco"}));
        // Cancelling the updates restores keys 1 and 3 with their first texts and drops key 5. Key
        // 2 stays hidden by the filter, giving ["um", "tres"].
        n.q.CancelUpdates();
        QCOMPARE(textos(), (QStringList{"um", "tres"}));
        // A closed dataset leaves the model with no rows.
        n.q.Close();
        QCOMPARE(model.rowCount(), 0);
    }
};

PRAVIK_TEST_MAIN(TestCachedQuery)
#include "tst_cachedquery.moc"
