/*
 * Exercises the plan editor's data layer through a PlanoDeTeste fixture. Each operation string
 * "kind|meal|group|portions" goes through Executa, where A adds portions and R removes them. The
 * editor's rows come back from Linhas in meal order, and AplicaAlteracoes writes the pending
 * change log and returns how many rows failed. LinhasGravadas reads the table itself, so what the
 * editor shows can be compared with what was written. The tests cover merging and clamping of
 * portions, meal order, the day filter, cancelling before and after an apply, keys drawn from
 * GEN_CONSULTAS_PLANO_ID, and what database failures and a lost attachment leave pending.
 */
#include "attachments.h"
#include "errors.h"
#include "messagerecorder.h"
#include "planofixture.h"
#include "query.h"
#include "testmain.h"

// Adding and removing portions, the change log and the keys of the plan.
class TestPlanoOperacoes : public QObject
{
    Q_OBJECT

    // The rows the table holds, as "meal|group|portions", in key order.
    static QStringList LinhasGravadas(PlanoDeTeste &p)
    {
        // Reads CONSULTAS_PLANO over the fixture's own connection, not through the editor's query,
        // so neither its day filter nor its unapplied changes play a part. Rows come back in
        // PLA_COD__ order, which is the order the keys were drawn: the opened row first, then rows
        // added later.
        TQuery query(&p.connection, QStringLiteral("SELECT PLA_REF__, PLA_ITE__, PLA_QTD__, PLA_DIA__, PLA_QTD_G "
                                                   "FROM CONSULTAS_PLANO ORDER BY PLA_COD__"));
        query.Open();
        QStringList linhas;
        for (query.First(); !query.Eof(); query.Next()) {
            // Day 1 and a decimal quantity of 0 are the rule; anything else shows.
            const QString resto = query.FieldByName(QStringLiteral("PLA_DIA__")).toInt() != 1
                                          || query.FieldByName(QStringLiteral("PLA_QTD_G")).toDouble() != 0
                                      ? QStringLiteral("|?")
                                      : QString();
            // Under the decimal comma FloatToStr prints 3.5 as "3,5" and 2.0 as "2", so a row
            // reads like the expected strings. "|?" is appended only when the day or PLA_QTD_G
            // break the rule.
            linhas << query.FieldAsString(QStringLiteral("PLA_REF__")) + QLatin1Char('|')
                          + query.FieldAsString(QStringLiteral("PLA_ITE__")) + QLatin1Char('|')
                          + FloatToStr(query.FieldByName(QStringLiteral("PLA_QTD__")).toDouble()) + resto;
        }
        return linhas;
    }

    // Lists PLA_COD__ in the order the editor's query holds its records, which is meal order.
    // Comparing it with the draw order checks both the sort and the drawing.
    static QList<int> Chaves(const TPlanoQuery &q)
    {
        QList<int> chaves;
        for (int i = 0; i < q.RecordCount(); ++i)
            chaves << q.Registro(i)[PLA_COD__].toInt();
        return chaves;
    }

private slots:
    // Operation and expected strings write decimals with a comma, as "0,5", so the setting must
    // hold before any test parses or formats them.
    void initTestCase() { UseDecimalComma(); }

    // Each row gives the operations run in turn, the lines the editor must then show, and how many
    // messages they raise. A refused removal raises one message and changes nothing.
    void portions_data()
    {
        QTest::addColumn<QStringList>("operacoes");
        QTest::addColumn<QStringList>("linhas");
        QTest::addColumn<int>("mensagens");

        // Adding to an existing meal and group pair sums the portions, 1 + 1 = 2, rather than
        // adding a second row.
        QTest::newRow("same pair twice: one row") << QStringList{"A|01 - CAFÉ|11|1", "A|01 - CAFÉ|11|1"}
                                                  << QStringList{"01 - CAFÉ|11|2"} << 0;
        // The 22-character meal name is kept whole, and 1 + 2,5 = 3,5.
        QTest::newRow("22-character meal twice")
            << QStringList{"A|02.1 - EXTRA - COLAÇÃO|12|1", "A|02.1 - EXTRA - COLAÇÃO|12|2,5"}
            << QStringList{"02.1 - EXTRA - COLAÇÃO|12|3,5"} << 0;
        QTest::newRow("removal leaves 0,5") << QStringList{"A|03 - ALMOÇO|16|1,5", "R|03 - ALMOÇO|16|1"}
                                            << QStringList{"03 - ALMOÇO|16|0,5"} << 0;
        QTest::newRow("removal of the whole count deletes") << QStringList{"A|03 - ALMOÇO|16|1", "R|03 - ALMOÇO|16|1"}
                                                            << QStringList{} << 0;
        // Any result at or below zero deletes the row; here 0,5 − 1.
        QTest::newRow("removal from 0,5 deletes") << QStringList{"A|03 - ALMOÇO|16|0,5", "R|03 - ALMOÇO|16|1"}
                                                  << QStringList{} << 0;
        QTest::newRow("removal of more than there is deletes")
            << QStringList{"A|03 - ALMOÇO|16|2", "R|03 - ALMOÇO|16|10"} << QStringList{} << 0;
        // Removal matches the meal name exactly. "01.1 - EXTRA - CAFÉ" has no group-11 row, even
        // though "01 - CAFÉ" has one.
        QTest::newRow("removal from another meal is refused")
            << QStringList{"A|01 - CAFÉ|11|1", "R|01.1 - EXTRA - CAFÉ|11|1"} << QStringList{"01 - CAFÉ|11|1"} << 1;
        QTest::newRow("removal of another group is refused")
            << QStringList{"A|01 - CAFÉ|11|1", "R|01 - CAFÉ|12|1"} << QStringList{"01 - CAFÉ|11|1"} << 1;
        // "03 - ALMOÇO" sorts before "03.1 EXTRA - ALMOÇO" because a blank precedes a full stop.
        // Within one meal, the group-14 row, added earlier, stays ahead of the group-12 row.
        QTest::newRow("meal order, each main meal before its extra")
            << QStringList{"A|07.1 - EXTRA - EXTRA|18|1", "A|03.1 EXTRA - ALMOÇO|13|1", "A|01.1 - EXTRA - CAFÉ|11|1",
                           "A|03 - ALMOÇO|14|1", "A|01 - CAFÉ|15|1", "A|03 - ALMOÇO|12|1"}
            << QStringList{"01 - CAFÉ|15|1",  "01.1 - EXTRA - CAFÉ|11|1", "03 - ALMOÇO|14|1",
                           "03 - ALMOÇO|12|1", "03.1 EXTRA - ALMOÇO|13|1", "07.1 - EXTRA - EXTRA|18|1"}
            << 0;
        QTest::newRow("increment below the spin box's least")
            << QStringList{"A|01 - CAFÉ|11|0", "A|05 - JANTAR|11|-3"}
            << QStringList{"01 - CAFÉ|11|0,5", "05 - JANTAR|11|0,5"} << 0;
        QTest::newRow("increment above the spin box's most") << QStringList{"A|01 - CAFÉ|11|25"}
                                                             << QStringList{"01 - CAFÉ|11|10"} << 0;
    }
    void portions()
    {
        QFETCH(QStringList, operacoes);
        QFETCH(QStringList, linhas);
        QFETCH(int, mensagens);
        PlanoDeTeste p;
        // Created before the operations so that it captures every message they raise.
        MessageRecorder recorder;
        p.dados.AbrePlano();
        p.Executa(operacoes);
        QCOMPARE(p.Linhas(), linhas);
        QCOMPARE(recorder.Messages().size(), mensagens);
        // What the plan shows is what it writes.
        QCOMPARE(p.dados.AplicaAlteracoes(), 0);
        QStringList gravadas = LinhasGravadas(p);
        // The table returns key order while the expected lines are in meal order, as the
        // meal-order row shows, so both sides are sorted before comparing.
        std::sort(gravadas.begin(), gravadas.end());
        std::sort(linhas.begin(), linhas.end());
        QCOMPARE(gravadas, linhas);
    }

    void mealNameStoredReadGroupedAndSelected()
    {
        const QString colacao = QStringLiteral("02.1 - EXTRA - COLAÇÃO");
        PlanoDeTeste p;
        p.dados.AbrePlano();
        // The first and last operations hit the same colação and group-11 pair. Three rows result:
        // one breakfast row and two colação rows, with the group-11 row holding 2 portions.
        p.Executa({"A|" + colacao + "|11|1", "A|01 - CAFÉ|12|1", "A|" + colacao + "|13|1", "A|" + colacao + "|11|1"});
        QCOMPARE(p.dados.AplicaAlteracoes(), 0);

        // A later editor reads the rows back whole and in meal order.
        TPlanoDados outro(&p.connection);
        // A bare TPlanoDados on the same connection. Its meal list is filled before opening
        // because the clicks below look meals up in it.
        outro.MontaRefeicoes();
        outro.AbrePlano();
        TPlanoQuery &q = outro.qryPlano;
        QCOMPARE(q.RecordCount(), 3);
        // Opening leaves the cursor on the first record, the breakfast row, which precedes the
        // colação rows in meal order.
        QCOMPARE(q.RecNo(), 0);
        q.SetRecNo(1);
        QCOMPARE(q.FieldAsString(QStringLiteral("PLA_REF__")), colacao);
        QCOMPARE(q.FieldByName(QStringLiteral("PLA_QTD__")).toDouble(), 2.0);
        // PLA_TOT_R is the meal's total over its rows: 2 portions of group 11 at 75 plus 1 of
        // group 13 at 35 gives 185.
        QCOMPARE(q.FieldByName(QStringLiteral("PLA_TOT_R")).toDouble(), 2 * 75.0 + 35.0);
        QVERIFY(q.FieldAsString(QStringLiteral("CABECALHO")).startsWith(colacao + QLatin1Char(' ')));

        // Clicking the row's line selects its meal; a header changes nothing.
        outro.RefeicaoIndex = 0;
        outro.lstGruposItemClick(q.FieldAsString(QStringLiteral("CABECALHO")));
        QCOMPARE(outro.RefeicaoIndex, 0);
        outro.lstGruposItemClick(q.FieldAsString(QStringLiteral("DETALHE")));
        QCOMPARE(outro.RefeicaoSelecionada(), colacao);
        QCOMPARE(outro.RefeicaoIndex, 3);

        // Removing from it finds the row.
        MessageRecorder recorder;
        outro.Incremento = 1;
        // The click selected the meal and the increment is 1, so the group-11 colação row goes
        // from 2 to 1 portion with no not-found message.
        outro.RemovePorcao(11);
        QVERIFY(recorder.Messages().isEmpty());
        QCOMPARE(q.Registro(1)[PLA_QTD__].toDouble(), 1.0);
    }

    void clickOnRowOfUnknownMealClearsSelection()
    {
        PlanoDeTeste p;
        // The row goes in behind the editor, with a key drawn from the same generator, under a
        // meal name missing from the editor's meal list.
        p.db.Exec(QStringLiteral("INSERT INTO CONSULTAS_PLANO (PLA_COD__, PLA_DIA__, PLA_REF__, PLA_ITE__, PLA_QTD__) "
                                 "VALUES (GEN_ID(GEN_CONSULTAS_PLANO_ID, 1), 1, '08 - OUTRA', 11, 1)"));
        p.dados.AbrePlano();
        p.dados.lstGruposItemClick(p.dados.qryPlano.FieldAsString(QStringLiteral("DETALHE")));
        // A line whose meal is not in Refeicoes sets the index to −1 instead of keeping the old
        // selection.
        QCOMPARE(p.dados.RefeicaoIndex, -1);
        // With no meal selected nothing is added, and removing finds nothing.
        MessageRecorder recorder;
        p.dados.AdicionaPorcao(11);
        p.dados.RemovePorcao(11);
        QCOMPARE(p.Linhas(), QStringList{"08 - OUTRA|11|1"});
        // One message is raised between the two calls, and the outside row keeps its single
        // portion.
        QCOMPARE(recorder.Messages().size(), 1);
    }

    void mealsInOrder()
    {
        PlanoDeTeste p;
        QCOMPARE(p.dados.Refeicoes.size(), 14);
        QCOMPARE(p.dados.RefeicaoIndex, 0);
        QStringList ordenadas = p.dados.Refeicoes;
        std::sort(ordenadas.begin(), ordenadas.end());
        // Sorting a copy and comparing it with the original shows that the list built by the
        // fixture is already in string order.
        QCOMPARE(ordenadas, p.dados.Refeicoes);
        QCOMPARE(p.dados.Refeicoes.at(5), QStringLiteral("03.1 EXTRA - ALMOÇO"));
        for (const QString &r : p.dados.Refeicoes)
            QVERIFY(r.startsWith(QLatin1Char('0')));
    }

    void dayFilter()
    {
        PlanoDeTeste p;
        p.db.Exec(QStringLiteral("INSERT INTO CONSULTAS_PLANO (PLA_COD__, PLA_DIA__, PLA_REF__, PLA_ITE__, PLA_QTD__) "
                                 "VALUES (GEN_ID(GEN_CONSULTAS_PLANO_ID, 1), 2, '01 - CAFÉ', 11, 3)"));
        p.dados.AbrePlano();
        TPlanoQuery &q = p.dados.qryPlano;
        // Opening limits the plan to day 1, so the day-2 row is hidden and the query starts empty.
        QCOMPARE(q.Filter(), QStringLiteral("PLA_DIA__ = 1"));
        QCOMPARE(q.RecordCount(), 0);
        QVERIFY(q.FieldByName(QStringLiteral("PLA_TOT_P")).isNull());
        p.Executa({"A|01 - CAFÉ|11|1"});
        QCOMPARE(p.Linhas(), QStringList{"01 - CAFÉ|11|1"});
        // One portion of group 11 gives a plan total of 75.
        QCOMPARE(q.FieldByName(QStringLiteral("PLA_TOT_P")).toDouble(), 75.0);
        q.SetFilter(QString());
        // Without the filter both days show: the day-2 row and the one just added.
        QCOMPARE(q.RecordCount(), 2);
        // A filter with an OR clause is rejected with EDatabaseError instead of being applied.
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, q.SetFilter(QStringLiteral("PLA_DIA__ = 1 OR 1 = 1")));
    }

    void applyThenCancel()
    {
        PlanoDeTeste p;
        p.db.Exec(QStringLiteral("INSERT INTO CONSULTAS_PLANO (PLA_COD__, PLA_DIA__, PLA_REF__, PLA_ITE__, PLA_QTD__) "
                                 "VALUES (GEN_ID(GEN_CONSULTAS_PLANO_ID, 1), 1, '01 - CAFÉ', 11, 2)"));
        p.dados.AbrePlano();
        TPlanoQuery &q = p.dados.qryPlano;

        // Cancel before any apply: back to the rows as opened.
        p.Executa({"A|01 - CAFÉ|11|1", "A|03 - ALMOÇO|16|1", "R|01 - CAFÉ|11|3"});
        // 2 + 1 = 3, then removing 3 deletes the breakfast row, leaving only lunch.
        QCOMPARE(p.Linhas(), QStringList{"03 - ALMOÇO|16|1"});
        p.dados.CancelaAlteracoes();
        QCOMPARE(p.Linhas(), QStringList{"01 - CAFÉ|11|2"});
        // Cancelling empties the log and computes totals and texts again for the restored row: 2 ×
        // 75 = 150.
        QCOMPARE(q.UpdatesPending(), 0);
        QCOMPARE(q.FieldByName(QStringLiteral("PLA_TOT_P")).toDouble(), 150.0);
        QVERIFY(q.FieldAsString(QStringLiteral("DETALHE")).endsWith(QStringLiteral("150,00")));

        // Apply: the table holds the plan and the log is empty.
        p.Executa({"A|01 - CAFÉ|11|1", "A|03 - ALMOÇO|16|1", "A|05 - JANTAR|12|1"});
        // Three rows changed: the breakfast row updated to 3 and two new rows.
        QCOMPARE(q.UpdatesPending(), 3);
        QCOMPARE(p.dados.AplicaAlteracoes(), 0);
        QCOMPARE(q.UpdatesPending(), 0);
        const QStringList aplicadas{"01 - CAFÉ|11|3", "03 - ALMOÇO|16|1", "05 - JANTAR|12|1"};
        // Compared unsorted because key order matches here: the opened row's key precedes the two
        // drawn later.
        QCOMPARE(LinhasGravadas(p), aplicadas);

        // Cancel after the apply: back to the applied rows, table untouched.
        p.Executa({"R|01 - CAFÉ|11|3", "A|03 - ALMOÇO|16|2", "A|07 - EXTRA|18|1"});
        p.dados.CancelaAlteracoes();
        QCOMPARE(p.Linhas(), aplicadas);
        QCOMPARE(LinhasGravadas(p), aplicadas);
        // Totals are recomputed for the applied rows: 3 × 75 for breakfast, 65 for group 16 and 20
        // for group 12 make 310.
        QCOMPARE(q.FieldByName(QStringLiteral("PLA_TOT_P")).toDouble(), 3 * 75.0 + 65 + 20);

        // A second apply with nothing pending writes nothing.
        QCOMPARE(p.dados.AplicaAlteracoes(), 0);
        QCOMPARE(LinhasGravadas(p), aplicadas);
    }

    void appliedRowsAreReadBack()
    {
        // The table may fill in what the editor never writes.
        PlanoDeTeste p;
        // The trigger fills PLA_MED__ from the quantity on every insert and update.
        p.db.Exec(QStringLiteral("CREATE TRIGGER PLANO_MEDIDA FOR CONSULTAS_PLANO BEFORE INSERT OR UPDATE AS "
                                 "BEGIN NEW.PLA_MED__ = 'MEDIDA ' || NEW.PLA_QTD__; END"));
        p.dados.AbrePlano();
        p.Executa({"A|01 - CAFÉ|11|1", "A|03 - ALMOÇO|16|1"});
        TPlanoQuery &q = p.dados.qryPlano;
        QVERIFY(q.Registro(0)[PLA_MED__].isNull());
        QCOMPARE(p.dados.AplicaAlteracoes(), 0);
        // After the apply the editor holds what the trigger wrote. Only eight characters are
        // compared, so the way the database prints the decimal part plays no role.
        QCOMPARE(q.Registro(0)[PLA_MED__].toString().left(8), QStringLiteral("MEDIDA 1"));
        p.Executa({"A|01 - CAFÉ|11|1"});
        QCOMPARE(p.dados.AplicaAlteracoes(), 0);
        QCOMPARE(q.Registro(0)[PLA_MED__].toString().left(8), QStringLiteral("MEDIDA 2"));
        // The second apply updated only the breakfast row, 1 + 1 = 2. The lunch row keeps the
        // value from the first apply.
        QCOMPARE(q.Registro(1)[PLA_MED__].toString().left(8), QStringLiteral("MEDIDA 1"));
    }

    void failedRowsAreCountedAndForgotten()
    {
        PlanoDeTeste p;
        p.db.Exec(QStringLiteral("INSERT INTO CONSULTAS_PLANO (PLA_COD__, PLA_DIA__, PLA_REF__, PLA_ITE__, PLA_QTD__) "
                                 "VALUES (GEN_ID(GEN_CONSULTAS_PLANO_ID, 1), 1, '01 - CAFÉ', 11, 2)"));
        p.dados.AbrePlano();
        // Behind the editor's back: its row vanishes, and the key it will
        // draw next is already taken.
        p.db.Exec(QStringLiteral("DELETE FROM CONSULTAS_PLANO"));
        // GEN_ID with step 0 reads the generator without moving it. Its value plus one is the key
        // the editor draws next, and this row now takes it.
        p.db.Exec(QStringLiteral("INSERT INTO CONSULTAS_PLANO (PLA_COD__, PLA_DIA__, PLA_REF__, PLA_ITE__, PLA_QTD__) "
                                 "VALUES (GEN_ID(GEN_CONSULTAS_PLANO_ID, 0) + 1, 1, '09 - OUTRA', 12, 1)"));
        p.Executa({"A|01 - CAFÉ|11|1", "A|03 - ALMOÇO|16|1", "A|05 - JANTAR|12|1"});
        // The breakfast update finds its row gone and the lunch insert meets the taken key, so two
        // rows fail. The dinner insert draws the key after that one and succeeds.
        QCOMPARE(p.dados.AplicaAlteracoes(), 2);
        // Failed rows leave the log instead of staying pending, yet the editor keeps showing them.
        QCOMPARE(p.dados.qryPlano.UpdatesPending(), 0);
        QCOMPARE(p.Linhas(), (QStringList{"01 - CAFÉ|11|3", "03 - ALMOÇO|16|1", "05 - JANTAR|12|1"}));
        QCOMPARE(p.dados.AplicaAlteracoes(), 0);
        // Key order: the row inserted outside comes first, then dinner with the following key.
        QCOMPARE(LinhasGravadas(p), (QStringList{"09 - OUTRA|12|1", "05 - JANTAR|12|1"}));
    }

    void keysIncreaseInInsertionOrder()
    {
        PlanoDeTeste p;
        p.dados.AbrePlano();
        TPlanoQuery &q = p.dados.qryPlano;
        p.Executa({"A|03 - ALMOÇO|11|1"});
        const int primeira = q.FieldByName(QStringLiteral("PLA_COD__")).toInt();
        // Drawn at once, before anything is applied.
        TQuery gerador(&p.connection, QStringLiteral("SELECT GEN_ID(GEN_CONSULTAS_PLANO_ID, 0) AS G FROM RDB$DATABASE"));
        gerador.Open();
        // The generator's current value already equals the new row's key, so the key is drawn at
        // the add, not at the apply.
        QCOMPARE(gerador.FieldByName(QStringLiteral("G")).toInt(), primeira);

        p.Executa({"A|03 - ALMOÇO|12|1", "A|01 - CAFÉ|13|1", "A|03 - ALMOÇO|14|1"});
        QCOMPARE(q.FieldByName(QStringLiteral("PLA_ITE__")).toInt(), 14); // the new row is current
        // Keys follow insertion order, from primeira to primeira + 3, while records sit in meal
        // order: breakfast (primeira + 2) first, then the three lunch rows.
        QCOMPARE(Chaves(q), (QList<int>{primeira + 2, primeira, primeira + 1, primeira + 3}));
        QCOMPARE(p.Linhas(), (QStringList{"01 - CAFÉ|13|1", "03 - ALMOÇO|11|1", "03 - ALMOÇO|12|1", "03 - ALMOÇO|14|1"}));

        // A key of a discarded row is not drawn again.
        p.dados.CancelaAlteracoes();
        p.Executa({"A|03 - ALMOÇO|11|1"});
        // The cancel does not roll the generator back, so the next add draws primeira + 4.
        QCOMPARE(Chaves(q), QList<int>{primeira + 4});
    }

    void databaseFailuresReachTheErrorHandler()
    {
        PlanoDeTeste p;
        p.dados.AbrePlano();
        p.Executa({"A|01 - CAFÉ|11|1"});
        // The database can no longer be reached: the next statement fails.
        ConnectionParams errados = p.db.Params();
        // Pointing the connection at a database file that does not exist makes the following
        // statements fail.
        errados.Database = p.db.Folder() + QStringLiteral("sumiu.fdb");
        p.connection.SetParams(errados);
        MessageRecorder recorder;
        // Each kind of change is tried, including a removal, which also reaches the database.
        for (const QString &operacao : {QStringLiteral("A|01 - CAFÉ|11|1"), QStringLiteral("A|03 - ALMOÇO|11|1"),
                                        QStringLiteral("R|01 - CAFÉ|11|0,5")}) {
            try {
                p.Executa({operacao});
                QFAIL("no error");
            } catch (const EDatabaseError &) {
                // HandleException turns each caught error into a message the recorder sees.
                HandleException(std::current_exception());
            }
            // After every failure the editor still shows one portion, and its log keeps the single
            // entry made before the connection broke.
            QCOMPARE(p.Linhas(), QStringList{"01 - CAFÉ|11|1"});
            QCOMPARE(p.dados.qryPlano.UpdatesPending(), 1);
        }
        QCOMPARE(recorder.Messages().size(), 3);
        QCOMPARE(recorder.Messages().first().kind, MessageKind::Error);
        // That pending entry survives, so the apply still reaches the database and throws.
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, p.dados.AplicaAlteracoes());
    }

    void lostConnectionKeepsThePlanAndTheNextActionReconnects()
    {
        PlanoDeTeste p;
        p.dados.AbrePlano();
        p.Executa({"A|01 - CAFÉ|11|1", "A|03 - ALMOÇO|16|1"});
        QCOMPARE(p.dados.AplicaAlteracoes(), 0);
        // Three pending changes: breakfast raised to 2, lunch deleted and dinner added.
        p.Executa({"A|01 - CAFÉ|11|1", "R|03 - ALMOÇO|16|1", "A|05 - JANTAR|12|1"});
        const QStringList plano{"01 - CAFÉ|11|2", "05 - JANTAR|12|1"};
        const QStringList gravadas{"01 - CAFÉ|11|1", "03 - ALMOÇO|16|1"};

        // The server ends the editor's attachment: the print's apply fails
        // loudly and keeps every change.
        EndAttachment(p.db, p.connection);
        QVERIFY_THROWS_EXCEPTION(EConnectionLost, p.dados.AplicaAlteracoes());
        QCOMPARE(p.Linhas(), plano);
        QCOMPARE(p.dados.qryPlano.UpdatesPending(), 3);
        // The table is still as last applied.
        QCOMPARE(LinhasGravadas(p), gravadas);

        // A portion change that meets the lost connection changes nothing;
        // the next one connects again.
        EndAttachment(p.db, p.connection);
        QVERIFY_THROWS_EXCEPTION(EConnectionLost, p.Executa({"A|05 - JANTAR|12|1"}));
        QCOMPARE(p.Linhas(), plano);
        // The same add repeated. The failed one left dinner at 1, so this one takes it to 2, which
        // shows the failure changed nothing.
        p.Executa({"A|05 - JANTAR|12|1"});
        QCOMPARE(p.Linhas(), (QStringList{"01 - CAFÉ|11|2", "05 - JANTAR|12|2"}));

        QCOMPARE(p.dados.AplicaAlteracoes(), 0);
        QCOMPARE(p.dados.qryPlano.UpdatesPending(), 0);
        // The apply writes the update, the delete and the dinner row with both portions.
        QCOMPARE(LinhasGravadas(p), (QStringList{"01 - CAFÉ|11|2", "05 - JANTAR|12|2"}));
    }
};

PRAVIK_TEST_MAIN(TestPlanoOperacoes)
#include "tst_planooperacoes.moc"
