/*
 * Drives the whole editor through EditorDeTeste. Rows are stored with GravaLinhas, the plan is
 * opened with Abre and portions are changed with Pressiona. ImprimePdf presses a button and
 * returns the PDF text exported from the print-options window, or an empty string when nothing is
 * printed. PdfLines splits that text into lines, and InOrder returns an empty string when the
 * expected lines appear in that order, or otherwise text to show. The plan report is checked for
 * totals, the patient's name, empty plans, unknown groups, a long note and failures while saving;
 * the substitution list is checked against lines rebuilt from REFERENCIAS_ITENS.
 */
#include "editorfixture.h"
#include "pdftext.h"
#include "testmain.h"

// The plan report and the substitution list, handed over by the editor's
// buttons, exported as PDF from the print-options window and read back.
class TestPlanoRelatorios : public TesteDoEditor
{
    Q_OBJECT

    static QStringList Paginas(const QString &texto)
    {
        // Pages are separated by form feeds. Blank pieces at the end are dropped, so text ending
        // in a form feed does not count an extra empty page.
        QStringList paginas = texto.split(QLatin1Char('\f'));
        while (!paginas.isEmpty() && paginas.last().trimmed().isEmpty())
            paginas.removeLast();
        return paginas;
    }

    // Shorthands for the two buttons pressed here: the plan report and the substitution list.
    static QPushButton *Imprimir() { return EditorDeTeste::Ui().btnImprimir; }
    static QPushButton *Cardapio() { return EditorDeTeste::Ui().btnCardapio; }


private slots:
    void twoMealsWithTotalsAndUnsavedPortions()
    {
        EditorDeTeste e;
        // 150,5 kcal at breakfast: 75 + 20 + 1,5 x 37.
        e.GravaLinhas({"01 - CAFÉ|11|1", "01 - CAFÉ|12|1", "01 - CAFÉ|17|1,5", "03 - ALMOÇO|16|2"});
        e.Abre();
        // Not yet saved when "Imprimir" is pressed: 1,5 x 8 = 12.
        EditorDeTeste::Pressiona(QStringLiteral("03 - ALMOÇO"), 14, 1.5, QStringLiteral("A"));
        const QString texto = e.ImprimePdf(Imprimir());
        QVERIFY(!texto.isEmpty());
        // Lunch lists group 16, stored first, before group 14, just pressed: 2 × 65 + 12 = 142.
        // Meal totals are cut to whole calories, so breakfast's 150,5 prints as 150.
        const QString ordem = InOrder(PdfLines(texto), {
            "Consultório de Nutrição",
            "PACIENTE: MARIA DA SILVA",
            "REFEIÇÃO GRUPO QUANTIDADE",
            "01 - CAFÉ",
            "Grupo 01 - Carboidratos 1 PORÇÃO(ÕES)",
            "Grupo 02 - Feijões 1 PORÇÃO(ÕES)",
            "Grupo 07 - Gorduras 1,5 PORÇÃO(ÕES)",
            "Total de 150 calorias",
            "03 - ALMOÇO",
            "Grupo 06 - Carnes 2 PORÇÃO(ÕES)",
            "Grupo 04 - Verduras 1,5 PORÇÃO(ÕES)",
            "Total de 142 calorias",
            // The sum of the rows, not of the truncated meal totals.
            "Total de 292 calorias",
            "OBSERVAÇÕES",
            "Rua das Palmeiras, 120 - Centro - Telefone (11) 3000-0000",
        });
        QVERIFY2(ordem.isEmpty(), qPrintable(ordem));
        // Exactly three totals: one per meal and one for the plan.
        QCOMPARE(texto.count(QStringLiteral("Total de")), 3);
        // No message was shown.
        QCOMPARE(e.Textos(), QStringList());
        // Printing wrote the change log.
        QCOMPARE(frmPlano->qryPlano.UpdatesPending(), 0);
        // Four stored rows plus the pressed one, now written.
        QCOMPARE(e.Contagem(QStringLiteral("CONSULTAS_PLANO")), 5);

        // The next print reads the plan again.
        EditorDeTeste::Pressiona(QStringLiteral("01 - CAFÉ"), 17, 0.5, QStringLiteral("R"));
        const QStringList segunda = PdfLines(e.ImprimePdf(Imprimir()));
        QVERIFY(segunda.contains(QStringLiteral("Grupo 07 - Gorduras 1 PORÇÃO(ÕES)")));
        QVERIFY(segunda.contains(QStringLiteral("Total de 132 calorias")));
        QVERIFY(segunda.contains(QStringLiteral("Total de 274 calorias")));
    }

    // Each name is printed as typed, trimmed of blanks and control characters at both ends only.
    // Quotes, comment marks and bracketed text pass through unchanged.
    void patientNamePrintsAsTyped_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("impresso");
        QTest::newRow("apostrophe") << "D'ÁVILA" << "D'ÁVILA";
        QTest::newRow("blanks and controls trimmed") << "  \tJOÃO DA COSTA \r " << "JOÃO DA COSTA";
        QTest::newRow("quotes and comment marks")
            << "O'NEIL \"ZÉ\" -- ; /* X */ ' OR 1=1 --" << "O'NEIL \"ZÉ\" -- ; /* X */ ' OR 1=1 --";
        QTest::newRow("brackets are no expression") << "ANA [qryPlano.\"PLA_REF__\"]" << "ANA [qryPlano.\"PLA_REF__\"]";
        QString longo;
        // Sixty words with a trailing blank, more than one line holds. The expected name drops
        // only that blank.
        for (int i = 1; i <= 60; ++i)
            longo += QStringLiteral("SOBRENOME%1 ").arg(i);
        QTest::newRow("a name longer than a line") << longo << longo.trimmed();
    }
    void patientNamePrintsAsTyped()
    {
        QFETCH(QString, nome);
        QFETCH(QString, impresso);
        EditorDeTeste e;
        e.GravaLinhas({"01 - CAFÉ|11|1"});
        PacienteDeTeste paciente;
        paciente.Nome = nome;
        e.Abre(paciente);
        const QString texto = e.ImprimePdf(Imprimir());
        // The report's query carries the name exactly as it prints.
        QCOMPARE(frmPlano->Relatorios.qryRelatorio.FieldAsString(QStringLiteral("PACIENTE")), impresso);
        // A name over several lines pushes the column titles down.
        const QString corrido = PdfLines(texto).join(QLatin1Char(' '));
        QVERIFY2(corrido.contains(QStringLiteral("PACIENTE: ") + impresso + QStringLiteral(" REFEIÇÃO GRUPO QUANTIDADE")),
                 qPrintable(corrido));
        // Printing with nothing pending adds no row.
        QCOMPARE(e.Contagem(QStringLiteral("CONSULTAS_PLANO")), 1);
    }

    void emptyPlan()
    {
        EditorDeTeste e;
        e.Abre();
        const QStringList linhas = PdfLines(e.ImprimePdf(Imprimir()));
        // The name travels in the rows: with none, the label stands alone.
        const QString ordem = InOrder(linhas, {"PACIENTE:", "REFEIÇÃO GRUPO QUANTIDADE", "Total de 0 calorias", "OBSERVAÇÕES"});
        QVERIFY2(ordem.isEmpty(), qPrintable(ordem));
        // No "PORÇÃO" anywhere, so no row was printed.
        QVERIFY(!linhas.join(QLatin1Char('\n')).contains(QStringLiteral("PORÇÃO")));
        // Nothing between the heading and the footer of the letterhead.
        const qsizetype obs = linhas.indexOf(QStringLiteral("OBSERVAÇÕES"));
        QVERIFY(linhas.at(obs + 1).startsWith(QStringLiteral("Rua das Palmeiras")));
    }

    void rowOfAnUnknownGroup()
    {
        EditorDeTeste e;
        // Group 99 is not in REFERENCIAS. Its row is stored before a group-11 row of 2 portions.
        e.GravaLinhas({"01 - CAFÉ|99|1", "01 - CAFÉ|11|2"});
        e.Abre();
        // The unknown group's line has no name, an empty whole part in the calorie column and a
        // total of 0,00, while its portion count still shows.
        QCOMPARE(EditorDeTeste::Lista().at(1), QString(50 + 4 + 5, QLatin1Char(' ')) + QStringLiteral(",00    ")
                                                    + QStringLiteral("  1,00") + QString(9, QLatin1Char(' ')) + QStringLiteral("0,00"));
        const QStringList linhas = PdfLines(e.ImprimePdf(Imprimir()));
        // Its report line carries only the portion count. Both the meal total and the plan total
        // stay at 2 × 75 = 150.
        const QString ordem = InOrder(linhas, {"01 - CAFÉ", "1 PORÇÃO(ÕES)", "Grupo 01 - Carboidratos 2 PORÇÃO(ÕES)",
                                               "Total de 150 calorias", "Total de 150 calorias"});
        QVERIFY2(ordem.isEmpty(), qPrintable(ordem));
    }

    void longNoteGrowsOntoTheNextPage()
    {
        EditorDeTeste e;
        e.GravaLinhas({"01 - CAFÉ|11|1"});
        QStringList nota;
        for (int i = 1; i <= 90; ++i)
            nota << QStringLiteral("LINHA %1 DA OBSERVAÇÃO").arg(i);
        // The note is stored as one text with its 90 lines joined by line breaks, bound as a
        // parameter.
        TQuery insere(&frmModulo->BancoDados, QStringLiteral("INSERT INTO CONSULTAS_PLANO_OBS VALUES (1, :OBS)"));
        insere.SetParam(QStringLiteral("OBS"), nota.join(QLatin1Char('\n')));
        insere.ExecSQL();
        e.Abre();
        const QStringList paginas = Paginas(e.ImprimePdf(Imprimir()));
        // Ninety lines overflow the first page, and the second page takes the rest.
        QCOMPARE(paginas.size(), 2);
        const QStringList primeira = PdfLines(paginas.at(0));
        const QStringList segunda = PdfLines(paginas.at(1));
        QVERIFY(primeira.contains(QStringLiteral("LINHA 1 DA OBSERVAÇÃO")));
        QVERIFY(segunda.contains(QStringLiteral("LINHA 90 DA OBSERVAÇÃO")));
        // Every line once, on one page or the other, and each page keeps its
        // letterhead clear of the note.
        for (const QString &linha : nota)
            QCOMPARE(primeira.count(linha) + segunda.count(linha), 1);
        // The letterhead and the patient line repeat at the top of the second page.
        QVERIFY(segunda.first().startsWith(QStringLiteral("Consultório de Nutrição")));
        QVERIFY(segunda.contains(QStringLiteral("PACIENTE: MARIA DA SILVA")));
        QVERIFY(primeira.last().startsWith(QStringLiteral("contato@")));
        QVERIFY(segunda.last().startsWith(QStringLiteral("contato@")));
    }

    void failedRowsStopThePrint()
    {
        EditorDeTeste e;
        e.GravaLinhas({"01 - CAFÉ|11|1"});
        e.Abre();
        // The press makes an update of the stored row pending.
        EditorDeTeste::Pressiona(QStringLiteral("01 - CAFÉ"), 11, 1, QStringLiteral("A"));
        // The row goes away under the editor: its update finds nothing.
        e.db.Exec(QStringLiteral("DELETE FROM CONSULTAS_PLANO"));
        // No PDF is produced, a single error is shown, and the print-options window never opens.
        QCOMPARE(e.ImprimePdf(Imprimir()), QString());
        QCOMPARE(e.Textos(), QStringList{"Impossível Continuar. Ocorreu um erro durante a gravação do registro."});
        QCOMPARE(e.Mensagens.Messages().first().kind, MessageKind::Error);
        QVERIFY(frmImprimir.isNull());
        // The failed change is no longer pending; the editor shows its rows.
        QCOMPARE(frmPlano->qryPlano.UpdatesPending(), 0);
        QCOMPARE(EditorDeTeste::Lista().size(), 2);
    }

    void serverGoneWhilePrinting()
    {
        EditorDeTeste e;
        e.GravaLinhas({"01 - CAFÉ|11|1"});
        e.Abre();
        EditorDeTeste::Pressiona(QStringLiteral("01 - CAFÉ"), 13, 2, QStringLiteral("A"));
        const QStringList lista = EditorDeTeste::Lista();
        // The working parameters are kept so the connection can be restored below.
        const ConnectionParams bons = frmModulo->BancoDados.Params();
        ConnectionParams fora = bons;
        // Port 1 puts the server out of reach.
        fora.Port = 1;
        frmModulo->BancoDados.SetParams(fora);

        QCOMPARE(e.ImprimePdf(Imprimir()), QString());
        QCOMPARE(e.Mensagens.Messages().size(), 1);
        QCOMPARE(e.Mensagens.Messages().first().kind, MessageKind::Error);
        QCOMPARE(EditorDeTeste::Lista(), lista);
        // Unlike a failed row, an unreachable server leaves the pending change in the log.
        QCOMPARE(frmPlano->qryPlano.UpdatesPending(), 1);

        // Back on line, the pending portions print.
        frmModulo->BancoDados.SetParams(bons);
        const QStringList linhas = PdfLines(e.ImprimePdf(Imprimir()));
        // Now saved and printed: 75 for the stored row plus 2 × 35 for group 13 gives 145.
        QVERIFY(linhas.contains(QStringLiteral("Grupo 03 - Frutas 2 PORÇÃO(ÕES)")));
        QVERIFY(linhas.contains(QStringLiteral("Total de 145 calorias")));
    }

    void substitutionListHasEveryFoodInNameOrder()
    {
        EditorDeTeste e;
        // A group without foods gets no header.
        e.db.Exec(QStringLiteral("INSERT INTO REFERENCIAS (REF_COD__, REF_DES__, REF_CAL__) VALUES (19, 'Grupo Vazio', 10)"));
        e.Abre();
        // A portion left unsaved: the list neither writes nor reads it.
        EditorDeTeste::Pressiona(QStringLiteral("01 - CAFÉ"), 11, 1, QStringLiteral("A"));

        // Expected lines are built straight from the tables. Foods are grouped by group code in
        // QMap key order, and each group's three header lines are followed by its foods sorted by
        // name and measure.
        TQuery alimentos(&frmModulo->BancoDados,
                         QStringLiteral("SELECT ITE_REF__, REF_DES__, REF_CAL__, ITE_DES__, ITE_POR__ FROM REFERENCIAS_ITENS "
                                        "JOIN REFERENCIAS ON REF_COD__ = ITE_REF__"));
        alimentos.Open();
        QMap<int, QStringList> porGrupo;
        QMap<int, QStringList> cabecalhos;
        for (alimentos.First(); !alimentos.Eof(); alimentos.Next()) {
            const int grupo = alimentos.FieldByName(QStringLiteral("ITE_REF__")).toInt();
            porGrupo[grupo] << alimentos.FieldAsString(QStringLiteral("ITE_DES__")) + QLatin1Char(' ')
                                   + alimentos.FieldAsString(QStringLiteral("ITE_POR__"));
            // Assigned once per food, always to the same three lines for the group.
            cabecalhos[grupo] = QStringList{
                QStringLiteral("GRUPO - ") + alimentos.FieldAsString(QStringLiteral("REF_DES__")),
                QStringLiteral("1 PORÇÃO = ") + FloatToStr(alimentos.FieldByName(QStringLiteral("REF_CAL__")).toDouble())
                    + QStringLiteral(" CALORIAS"),
                QStringLiteral("ALIMENTOS MEDIDA DE 1 PORÇÃO")};
        }
        QStringList esperadas;
        int total = 0;
        for (auto it = porGrupo.begin(); it != porGrupo.end(); ++it) {
            std::sort(it->begin(), it->end());
            esperadas << cabecalhos[it.key()] << *it;
            total += int(it->size());
        }
        QCOMPARE(total, 173);

        const QString texto = e.ImprimePdf(Cardapio());
        const QStringList linhas = PdfLines(texto);
        const QString ordem = InOrder(linhas, esperadas);
        QVERIFY2(ordem.isEmpty(), qPrintable(ordem));
        QVERIFY(!texto.contains(QStringLiteral("Grupo Vazio")));
        // Eight headers, since only groups with foods get one and the empty group 19 adds none.
        QCOMPARE(texto.count(QStringLiteral("GRUPO - ")), 8);

        // Logo and header once; the page number on every page.
        const QStringList paginas = Paginas(texto);
        QVERIFY(paginas.size() >= 3);
        for (int i = 0; i < paginas.size(); ++i) {
            const QStringList dela = PdfLines(paginas.at(i));
            // The letterhead opens page 1 only, and each page ends with its own number, counted
            // from 1.
            QCOMPARE(dela.first().startsWith(QStringLiteral("Consultório de Nutrição")), i == 0);
            QCOMPARE(dela.last(), QString::number(i + 1));
        }
        QCOMPARE(e.Contagem(QStringLiteral("CONSULTAS_PLANO")), 0);
        // The list neither writes nor drops the pending portion: the table stays empty and the log
        // keeps it.
        QCOMPARE(frmPlano->qryPlano.UpdatesPending(), 1);
        // A second list reads the same rows from the start.
        QCOMPARE(e.ImprimePdf(Cardapio()), texto);
    }
};

PRAVIK_TEST_MAIN(TestPlanoRelatorios)
#include "tst_planorelatorios.moc"
