/*
 * Checks, character by character, the texts the editor computes for each record of its query.
 * DETALHE holds a group's name, calories, portions and total in fixed-width columns. CABECALHO
 * holds the meal total, and RODAPE holds the plan total against the energy target vGet. B(n)
 * builds runs of blanks so each expected string shows its widths. CriaGrupo adds group 90 with the
 * name, calories and grams a case needs, and p.serie records the macronutrient bars and how often
 * the chart was cleared.
 */
#include "messagerecorder.h"
#include "planofixture.h"
#include "testmain.h"

// The texts, totals and bars of the plan, character for character.
class TestPlanoTextos : public QObject
{
    Q_OBJECT

    static QString B(int n) { return QString(n, QLatin1Char(' ')); }

private slots:
    // Expected strings write decimals with a comma, as "112,50".
    void initTestCase() { UseDecimalComma(); }

    // DETALHE is the name padded to 50 and never cut, then 4 blanks and calories right-aligned in
    // 8, 4 blanks and portions in 6, and 4 blanks and the total in 9. A wider value pushes the
    // rest right.
    void detalhe_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("cal");
        QTest::addColumn<QStringList>("operacoes");
        QTest::addColumn<QString>("detalhe");

        const QString cafe = QStringLiteral("01 - CAFÉ");
        // 1 + 0,5 merge into one row of 1,5 portions, and 75 × 1,5 = 112,50.
        const QStringList umEMeio{"A|" + cafe + "|90|1", "A|" + cafe + "|90|0,5"};
        const QString nome10 = QStringLiteral("Grupo Teste");
        QTest::newRow("75 kcal, 1,5 portions")
            << nome10 << "75" << umEMeio
            << nome10 + B(50 - 11) + B(4) + B(3) + "75,00" + B(4) + B(2) + "1,50" + B(4) + B(3) + "112,50";
        const QString nome50(50, QLatin1Char('X'));
        QTest::newRow("name of 50 characters")
            << nome50 << "75" << umEMeio << nome50 + B(4) + B(3) + "75,00" + B(4) + B(2) + "1,50" + B(4) + B(3) + "112,50";
        const QString nome55(55, QLatin1Char('Y'));
        QTest::newRow("longer name shifts, never cut")
            << nome55 << "75" << umEMeio << nome55 + B(4) + B(3) + "75,00" + B(4) + B(2) + "1,50" + B(4) + B(3) + "112,50";
        // 33,339 prints as 33,33, and 3 × 33,339 = 100,017 prints as 100,01: both are cut, not
        // rounded.
        QTest::newRow("decimals cut, not rounded")
            << nome10 << "33.339" << QStringList{"A|" + cafe + "|90|3"}
            << nome10 + B(39) + B(4) + B(3) + "33,33" + B(4) + B(2) + "3,00" + B(4) + B(3) + "100,01";
        // "123456,00" is 9 wide, one over the calorie column, so the line grows by one. In the
        // total column it just fits.
        QTest::newRow("wide energy shifts")
            << nome10 << "123456" << QStringList{"A|" + cafe + "|90|1"}
            << nome10 + B(39) + B(4) + "123456,00" + B(4) + B(2) + "1,00" + B(4) + "123456,00";
        // 16 characters padded with 34 blanks: the padding counts characters, accented ones
        // included.
        QTest::newRow("accented name") << QStringLiteral("Açúcares e Doces") << "55" << QStringList{"A|" + cafe + "|90|1"}
                                       << QStringLiteral("Açúcares e Doces") + B(34) + B(4) + B(3) + "55,00" + B(4)
                                              + B(2) + "1,00" + B(4) + B(4) + "55,00";
        // No group is created here and group 77 is not in REFERENCIAS. The result is a blank name,
        // an empty whole part in the calorie column and a total of 0,00.
        QTest::newRow("group code REFERENCIAS does not know")
            << QString() << QString() << QStringList{"A|" + cafe + "|77|1"}
            << B(50) + B(4) + B(5) + ",00" + B(4) + B(2) + "1,00" + B(4) + B(5) + "0,00";
    }
    void detalhe()
    {
        QFETCH(QString, nome);
        QFETCH(QString, cal);
        QFETCH(QStringList, operacoes);
        QFETCH(QString, detalhe);
        PlanoDeTeste p;
        // A null name means the case creates no group.
        if (!nome.isNull())
            p.CriaGrupo(90, nome, cal);
        p.dados.AbrePlano();
        p.Executa(operacoes);
        // The operations of each case merge into one row.
        QCOMPARE(p.dados.qryPlano.RecordCount(), 1);
        p.dados.qryPlano.First();
        QCOMPARE(p.dados.qryPlano.FieldAsString(QStringLiteral("DETALHE")), detalhe);
    }

    void unknownGroupAddsNothing()
    {
        PlanoDeTeste p;
        p.dados.AbrePlano();
        p.Executa({"A|01 - CAFÉ|11|2", "A|01 - CAFÉ|77|1"});
        TPlanoQuery &q = p.dados.qryPlano;
        QCOMPARE(q.RecordCount(), 2);
        // Only group 11 counts toward the plan total, 2 × 75 = 150, and toward the carbohydrate
        // total.
        QCOMPARE(q.FieldByName(QStringLiteral("PLA_TOT_P")).toDouble(), 150.0);
        QCOMPARE(q.FieldByName(QStringLiteral("PLA_CAR_T")).toDouble(), 30.0);
        // Record 1 is the group-77 row, added after the group-11 row in the same meal.
        q.SetRecNo(1);
        QCOMPARE(q.FieldByName(QStringLiteral("PLA_ITE__")).toInt(), 77);
        QVERIFY(q.FieldByName(QStringLiteral("PLA_CAL__")).isNull());
        QCOMPARE(q.FieldByName(QStringLiteral("PLA_CAL_I")).toDouble(), 0.0);
        QCOMPARE(q.FieldAsString(QStringLiteral("PLA_ITE_D")), QString());
        QCOMPARE(q.FieldByName(QStringLiteral("PLA_TOT_R")).toDouble(), 150.0);
    }

    // CABECALHO pads the meal name to 38, then adds the label and the meal total right-aligned in
    // 10. RODAPE is 28 blanks, the label, the plan total's whole part in 5, " de " and vGet in 5.
    // So 9 + 29 + 19 + 10 = 67 and 28 + 28 + 5 + 4 + 5 = 70.
    void cabecalhoERodape_data()
    {
        QTest::addColumn<QString>("refeicao");
        QTest::addColumn<QString>("cal");
        QTest::addColumn<QString>("vGet");
        QTest::addColumn<QString>("cabecalho");
        QTest::addColumn<QString>("rodape");

        const QString rotulo = QStringLiteral("TOTAL DE CALORIAS :");
        const QString rotuloPlano = QStringLiteral("TOTAL DE CALORIAS DO PLANO :");
        QTest::newRow("383 kcal breakfast")
            << "01 - CAFÉ" << "383" << "0" << QStringLiteral("01 - CAFÉ") + B(29) + rotulo + B(4) + "383,00"
            << B(28) + rotuloPlano + B(2) + "383" + " de " + B(4) + "0";
        // 112,999 is cut to 112,99 in the header and to 112 in the footer.
        QTest::newRow("meal total cut to two decimals")
            << "03 - ALMOÇO" << "112.999" << "0" << QStringLiteral("03 - ALMOÇO") + B(27) + rotulo + B(4) + "112,99"
            << B(28) + rotuloPlano + B(2) + "112" + " de " + B(4) + "0";
        QTest::newRow("22-character meal")
            << "02.1 - EXTRA - COLAÇÃO" << "1926" << "2386"
            << QStringLiteral("02.1 - EXTRA - COLAÇÃO") + B(16) + rotulo + B(3) + "1926,00"
            << B(28) + rotuloPlano + B(1) + "1926" + " de " + B(1) + "2386";
        // 1925,9 drops to 1925 in the footer instead of rounding to 1926.
        QTest::newRow("plan total dropped, not rounded")
            << "07.1 - EXTRA - EXTRA" << "1925.9" << "2386"
            << QStringLiteral("07.1 - EXTRA - EXTRA") + B(18) + rotulo + B(3) + "1925,90"
            << B(28) + rotuloPlano + B(1) + "1925" + " de " + B(1) + "2386";
    }
    void cabecalhoERodape()
    {
        QFETCH(QString, refeicao);
        QFETCH(QString, cal);
        QFETCH(QString, vGet);
        QFETCH(QString, cabecalho);
        QFETCH(QString, rodape);
        PlanoDeTeste p;
        p.CriaGrupo(90, QStringLiteral("Grupo Teste"), cal);
        p.dados.AbrePlano();
        p.Executa({"A|" + refeicao + "|90|1"});
        // The energy target arrives after the rows, as from a calculator.
        p.dados.vGet = vGet;
        p.dados.AtualizaTextos();
        p.dados.qryPlano.First();
        QCOMPARE(p.dados.qryPlano.FieldAsString(QStringLiteral("CABECALHO")), cabecalho);
        QCOMPARE(p.dados.qryPlano.FieldAsString(QStringLiteral("RODAPE")), rodape);
        // Both widths hold in every case.
        QCOMPARE(cabecalho.size(), 67);
        QCOMPARE(rodape.size(), 70);
    }

    void textsFollowEveryRow()
    {
        // Headers carry their own meal's total; the footer is the same on
        // every row and follows the energy target without touching the rows.
        PlanoDeTeste p;
        p.dados.AbrePlano();
        // Lunch is 2 × 75 + 65 = 215, breakfast is 120 from group 15, and the plan is 335.
        p.Executa({"A|03 - ALMOÇO|11|2", "A|01 - CAFÉ|15|1", "A|03 - ALMOÇO|16|1"});
        p.dados.vGet = QStringLiteral("2000");
        p.dados.AtualizaTextos();
        TPlanoQuery &q = p.dados.qryPlano;
        // Recomputing the texts adds nothing to the log beyond the three adds.
        QCOMPARE(q.UpdatesPending(), 3);
        const QStringList esperados{"01 - CAFÉ|120", "03 - ALMOÇO|215", "03 - ALMOÇO|215"};
        int i = 0;
        for (q.First(); !q.Eof(); q.Next(), ++i) {
            const QStringList e = esperados.at(i).split(QLatin1Char('|'));
            QVERIFY(q.FieldAsString(QStringLiteral("CABECALHO")).startsWith(e.at(0)));
            QVERIFY(q.FieldAsString(QStringLiteral("CABECALHO")).endsWith(B(4) + e.at(1) + ",00"));
            // The plan total 335 and the target 2000, each right-aligned in 5.
            QCOMPARE(q.FieldAsString(QStringLiteral("RODAPE")).right(14), QStringLiteral("  335 de  2000"));
        }
        QCOMPARE(i, 3);
    }

    void bars_data()
    {
        QTest::addColumn<QString>("car");
        QTest::addColumn<QString>("gor");
        QTest::addColumn<QString>("pro");
        QTest::addColumn<QList<double>>("valores");
        QTest::addColumn<QStringList>("rotulos");
        // The values are calorie shares from grams at 4, 9 and 4 per gram: 400, 450 and 300 of
        // 1150 give 34,78, 39,13 and 26,09.
        QTest::newRow("100/50/75 g") << "100" << "50" << "75" << QList<double>{34.78, 39.13, 26.09}
                                     << QStringList{"Carboidratos (100,00 gr)", "Gorduras (50,00 gr)",
                                                    "Proteinas (75,00 gr)"};
        // Labels round grams to two decimals with thousands grouped, so 1234,567 becomes
        // "1.234,57" and 0,005 becomes "0,01". The protein share is so small that its value rounds
        // to 0.
        QTest::newRow("thousands grouped, grams rounded")
            << "1234.567" << "0" << "0.005" << QList<double>{100.0, 0.0, 0.0}
            << QStringList{"Carboidratos (1.234,57 gr)", "Gorduras (0,00 gr)", "Proteinas (0,01 gr)"};
    }
    void bars()
    {
        QFETCH(QString, car);
        QFETCH(QString, gor);
        QFETCH(QString, pro);
        QFETCH(QList<double>, valores);
        QFETCH(QStringList, rotulos);
        PlanoDeTeste p;
        p.CriaGrupo(90, QStringLiteral("Grupo Teste"), QStringLiteral("999"), car, gor, pro);
        p.dados.AbrePlano();
        p.Executa({"A|01 - CAFÉ|90|1"});
        // One add fills the chart with three bars.
        const QList<SerieGravada::Barra> &barras = p.serie.Barras;
        QCOMPARE(barras.size(), 3);
        double soma = 0;
        const QList<QRgb> cores{0xFFFFFF00, 0xFF008000, 0xFFFF0000};
        for (int i = 0; i < 3; ++i) {
            // Values are compared at two decimals. Labels and colours must match exactly, in
            // carbohydrate, fat and protein order.
            QCOMPARE(std::round(barras[i].valor * 100) / 100, valores[i]);
            QCOMPARE(barras[i].rotulo, rotulos[i]);
            QCOMPARE(barras[i].cor, cores[i]);
            soma += barras[i].valor;
        }
        // The three shares sum to 100 within 1e-9.
        QCOMPARE(std::round(soma * 1e9) / 1e9, 100.0);
    }

    void emptyPlan()
    {
        PlanoDeTeste p;
        MessageRecorder mensagens;
        p.dados.AbrePlano();
        TPlanoQuery &q = p.dados.qryPlano;
        // An empty plan opens with no record, null texts and totals, a cleared chart and no bars.
        QCOMPARE(q.RecordCount(), 0);
        QVERIFY(q.Eof());
        QVERIFY(q.FieldByName(QStringLiteral("RODAPE")).isNull());
        QVERIFY(q.FieldByName(QStringLiteral("PLA_TOT_P")).isNull());
        QVERIFY(p.serie.Limpezas > 0);
        QVERIFY(p.serie.Barras.isEmpty());

        p.dados.vGet = QStringLiteral("2386");
        // With no rows, AtualizaTextos adds no record and logs nothing.
        p.dados.AtualizaTextos();
        QCOMPARE(q.RecordCount(), 0);
        QCOMPARE(q.UpdatesPending(), 0);

        const int limpezas = p.serie.Limpezas;
        // A removal that finds no row raises one information message and leaves the chart alone,
        // so the clear count is unchanged.
        p.Executa({"R|01 - CAFÉ|11|1"});
        QCOMPARE(mensagens.Texts(),
                 QStringList{QStringLiteral("O Grupo escolhido para ser Removido não existe nessa Refeição.")});
        QCOMPARE(mensagens.Messages().first().kind, MessageKind::Information);
        QCOMPARE(p.serie.Limpezas, limpezas);

        // Back to nothing after a removal that deletes the last row.
        p.Executa({"A|01 - CAFÉ|11|1", "R|01 - CAFÉ|11|1"});
        QCOMPARE(q.RecordCount(), 0);
        QVERIFY(q.FieldByName(QStringLiteral("PLA_CAR_T")).isNull());
        // Deleting the last row empties the totals and the bars again.
        QVERIFY(p.serie.Barras.isEmpty());
    }

    void groupValuesAreReadAfresh()
    {
        // Another program's change to a food group shows at the next
        // calculation, not after a restart.
        PlanoDeTeste p;
        p.dados.AbrePlano();
        p.Executa({"A|01 - CAFÉ|11|1"});
        p.dados.qryPlano.First();
        QVERIFY(p.dados.qryPlano.FieldAsString(QStringLiteral("DETALHE")).endsWith(B(4) + "75,00"));
        // Changed outside the editor, between two adds.
        p.db.Exec(QStringLiteral("UPDATE REFERENCIAS SET REF_CAL__ = 80, REF_DES__ = 'Grupo Novo' WHERE REF_COD__ = 11"));
        p.Executa({"A|01 - CAFÉ|11|1"});
        p.dados.qryPlano.First();
        // The second add reads group 11 again: the new name padded to 50, 80 calories, and 2 × 80
        // = 160.
        QCOMPARE(p.dados.qryPlano.FieldAsString(QStringLiteral("DETALHE")),
                 QStringLiteral("Grupo Novo") + B(40) + B(4) + B(3) + "80,00" + B(4) + B(2) + "2,00" + B(4) + B(3)
                     + "160,00");
        QCOMPARE(p.dados.qryPlano.FieldByName(QStringLiteral("PLA_TOT_P")).toDouble(), 160.0);
    }
};

PRAVIK_TEST_MAIN(TestPlanoTextos)
#include "tst_planotextos.moc"
