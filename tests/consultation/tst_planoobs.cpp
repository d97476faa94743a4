#include "editorfixture.h"
#include "kvMemo.h"
#include "testmain.h"
#include "ui_untPlanoObs.h"
#include "untPlanoObs.h"

// The plan's note: the link of the editor, the note window and what the
// plan report prints of it.
class TestPlanoObs : public TesteDoEditor
{
    Q_OBJECT

    // Clicks the link and runs `acao` on the note window once it is up;
    // returns whether it came up.
    static bool AbreNota(const std::function<void(TfrmPlanoObs *)> &acao)
    {
        // Any other modal window is closed at once, so an unexpected dialog cannot hold the click.
        AoAbrirModal quandoAbrir([&](QWidget *modal) {
            auto *janela = qobject_cast<TfrmPlanoObs *>(modal);
            if (!janela) {
                modal->close();
                return;
            }
            acao(janela);
            // Whatever the action did, the window must not stay.
            if (janela->isVisible() && QApplication::activeModalWidget() == janela)
                ClickCentre(janela->ui->btnCancelar);
        });
        QTest::mouseClick(EditorDeTeste::Ui().lblObs, Qt::LeftButton, {}, QPoint(12, 8));
        return quandoAbrir.Abriu();
    }

    static QString Memo(TfrmPlanoObs *janela) { return janela->ui->memOBS->toPlainText(); }

    static QString NotaGravada()
    {
        TQuery nota(&frmModulo->BancoDados, QStringLiteral("SELECT OBS_OBS__ FROM CONSULTAS_PLANO_OBS"));
        nota.Open();
        return nota.RecordCount() == 1 ? nota.FieldAsString(QStringLiteral("OBS_OBS__")) : QStringLiteral("<none>");
    }

    // Read from the program's config query, so a changed default shows only after that query is
    // reopened.
    static QString Padrao() { return frmModulo->qryConfig.FieldAsString(QStringLiteral("CON_OBS_P")); }

    // The report's lines from "OBSERVAÇÕES" to the letterhead's footer.
    static QStringList NotaImpressa(EditorDeTeste &e)
    {
        QStringList linhas;
        // dentro is set only after the heading line, so the heading itself is not collected. Blank
        // lines are dropped, and the footer line ends the scan.
        bool dentro = false;
        for (const QString &linha : e.ImprimePdf(EditorDeTeste::Ui().btnImprimir).split(QLatin1Char('\n'))) {
            // Whitespace in the PDF text is collapsed, so the lines compare as plain words.
            const QString simples = linha.simplified();
            if (simples.startsWith(QStringLiteral("Rua das Palmeiras")))
                break;
            if (dentro && !simples.isEmpty())
                linhas << simples;
            dentro = dentro || simples == QStringLiteral("OBSERVAÇÕES");
        }
        return linhas;
    }


private slots:
    void firstClickSeedsTheDefaultAndCancelKeepsIt()
    {
        EditorDeTeste e;
        e.GravaLinhas({"01 - CAFÉ|11|1"});
        e.Abre();
        QVERIFY(Padrao().contains(QStringLiteral("Beba no mínimo 2 litros")));
        QPointer<TfrmPlanoObs> primeira;
        QVERIFY(AbreNota([&](TfrmPlanoObs *janela) {
            primeira = janela;
            QCOMPARE(janela->windowTitle(), QStringLiteral("Observações do Plano"));
            QCOMPARE(janela->size(), QSize(810, 554));
            // Shown as stored, mixed case and all, until a key is typed.
            QCOMPARE(Memo(janela), QString(Padrao()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
            QCOMPARE(janela->focusWidget(), janela->ui->memOBS);
            // The row is there before anything is confirmed.
            QCOMPARE(NotaGravada(), Padrao());
            ClickCentre(janela->ui->btnCancelar);
        }));
        QTRY_VERIFY(primeira.isNull());
        QVERIFY(frmPlanoObs.isNull());
        QCOMPARE(NotaGravada(), Padrao());
        // The printed note is the default as stored, mixed case, one report line per note line.
        QCOMPARE(NotaImpressa(e), (QStringList{"Beba no mínimo 2 litros de água por dia, fora das refeições.",
                                                "Mastigue bem os alimentos e faça as refeições em horários regulares.",
                                                "Prefira preparações cozidas, assadas ou grelhadas a frituras."}));
        // No message box was shown at any point.
        QCOMPARE(e.Textos(), QStringList());
    }

    void neverClickedPrintsNoNote()
    {
        EditorDeTeste e;
        e.GravaLinhas({"01 - CAFÉ|11|1"});
        e.Abre();
        QVERIFY(!Padrao().isEmpty());
        // Without a click no note row exists, so even a non-empty default prints nothing.
        QCOMPARE(NotaImpressa(e), QStringList());
        QCOMPARE(NotaGravada(), QStringLiteral("<none>"));
    }

    void typedTextConfirmedPrintsAndReopens()
    {
        EditorDeTeste e;
        e.GravaLinhas({"01 - CAFÉ|11|1"});
        e.Abre();
        QVERIFY(AbreNota([&](TfrmPlanoObs *janela) {
            TkvMemo *memo = janela->ui->memOBS;
            // Ctrl+A selects the seeded default, so the typed text replaces it; the lowercase
            // typing shows in upper case.
            QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(memo, QStringLiteral("beba agua"));
            QTest::keyClick(memo, Qt::Key_Return);
            QTest::keyClicks(memo, QStringLiteral("caminhe 30 min"));
            // Enter made a line; the memo kept the focus.
            QCOMPARE(Memo(janela), QStringLiteral("BEBA AGUA\nCAMINHE 30 MIN"));
            QCOMPARE(janela->focusWidget(), memo);
            ClickCentre(janela->ui->btnConfirmar);
            QVERIFY(!janela->isVisible());
        }));
        QCOMPARE(NotaGravada(), QStringLiteral("BEBA AGUA\nCAMINHE 30 MIN"));
        QVERIFY(AbreNota([&](TfrmPlanoObs *janela) {
            QCOMPARE(Memo(janela), QStringLiteral("BEBA AGUA\nCAMINHE 30 MIN"));
            ClickCentre(janela->ui->btnCancelar);
        }));
        QCOMPARE(NotaImpressa(e), (QStringList{"BEBA AGUA", "CAMINHE 30 MIN"}));

        // Typed, then cancelled: the stored note stays.
        QVERIFY(AbreNota([&](TfrmPlanoObs *janela) {
            QTest::keyClicks(janela->ui->memOBS, QStringLiteral(" e corra"));
            // Without Ctrl+A the typing is added at the cursor, after the text already there.
            QCOMPARE(Memo(janela), QStringLiteral("BEBA AGUA\nCAMINHE 30 MIN E CORRA"));
            ClickCentre(janela->ui->btnCancelar);
        }));
        QCOMPARE(NotaGravada(), QStringLiteral("BEBA AGUA\nCAMINHE 30 MIN"));
        QCOMPARE(e.Textos(), QStringList());
    }

    void emptyDefaultSeedsAnEmptyNote()
    {
        EditorDeTeste e;
        e.db.Exec(QStringLiteral("UPDATE CONFIGURACOES SET CON_OBS_P = NULL"));
        // Reopened so the program reads the NULL default.
        frmModulo->qryConfig.Close();
        frmModulo->qryConfig.Open();
        e.Abre();
        QVERIFY(AbreNota([&](TfrmPlanoObs *janela) {
            QCOMPARE(Memo(janela), QString());
            ClickCentre(janela->ui->btnCancelar);
        }));
        QCOMPARE(NotaGravada(), QString());
    }

    void failedWriteKeepsTheWindowAndTheStoredNote()
    {
        EditorDeTeste e;
        e.GravaLinhas({"01 - CAFÉ|11|1"});
        e.Abre();
        bool ficouAberta = false;
        bool tentouDeNovo = false;
        QVERIFY(AbreNota([&](TfrmPlanoObs *janela) {
            QTest::keyClick(janela->ui->memOBS, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(janela->ui->memOBS, QStringLiteral("nova nota"));
            // The row moves away under the window: the update finds nothing.
            e.db.Exec(QStringLiteral("UPDATE CONSULTAS_PLANO_OBS SET OBS_COD__ = 2"));
            ClickCentre(janela->ui->btnConfirmar);
            ficouAberta = janela->isVisible();
            // Confirming again writes what the memo shows, once it can.
            e.db.Exec(QStringLiteral("UPDATE CONSULTAS_PLANO_OBS SET OBS_COD__ = 1"));
            QCOMPARE(Memo(janela), QStringLiteral("NOVA NOTA"));
            ClickCentre(janela->ui->btnConfirmar);
            tentouDeNovo = !janela->isVisible();
        }));
        QVERIFY(ficouAberta);
        QVERIFY(tentouDeNovo);
        // A failed write shows one information box and leaves the window open with the typed text.
        QCOMPARE(e.Textos(), QStringList{"Erro ao gravar o registro. As alterações serão canceladas"});
        QCOMPARE(e.Mensagens.Messages().first().kind, MessageKind::Information);
        QCOMPARE(NotaGravada(), QStringLiteral("NOVA NOTA"));
    }

    void cancelAfterAFailedWriteLeavesTheOldNote()
    {
        EditorDeTeste e;
        e.GravaLinhas({"01 - CAFÉ|11|1"});
        e.Abre();
        QVERIFY(AbreNota([&](TfrmPlanoObs *janela) {
            QTest::keyClicks(janela->ui->memOBS, QStringLiteral("x"));
            e.db.Exec(QStringLiteral("UPDATE CONSULTAS_PLANO_OBS SET OBS_COD__ = 2"));
            ClickCentre(janela->ui->btnConfirmar);
            QVERIFY(janela->isVisible());
            ClickCentre(janela->ui->btnCancelar);
            QVERIFY(!janela->isVisible());
        }));
        // The stored note is still the default written by the first click.
        QCOMPARE(NotaGravada(), Padrao());
    }

    void seedingWithTheServerGone()
    {
        EditorDeTeste e;
        e.Abre();
        const ConnectionParams bons = frmModulo->BancoDados.Params();
        ConnectionParams fora = bons;
        // With port 1 the seeding write fails: one error box, and no note window is shown.
        fora.Port = 1;
        frmModulo->BancoDados.SetParams(fora);
        QVERIFY(!AbreNota([](TfrmPlanoObs *) {}));
        QCOMPARE(e.Mensagens.Messages().size(), 1);
        QCOMPARE(e.Mensagens.Messages().first().kind, MessageKind::Error);
        // The window made for the click waits, hidden, for the next one.
        QPointer<TfrmPlanoObs> escondida = frmPlanoObs;
        QVERIFY(escondida && !escondida->isVisible());

        frmModulo->BancoDados.SetParams(bons);
        QVERIFY(AbreNota([&](TfrmPlanoObs *janela) {
            // The second click shows the very window object the failed click made.
            QCOMPARE(janela, escondida.data());
            QCOMPARE(Memo(janela), QString(Padrao()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
            ClickCentre(janela->ui->btnCancelar);
        }));
        QCOMPARE(NotaGravada(), Padrao());
    }

    void aNewPlanSeedsTheDefaultAgain()
    {
        EditorDeTeste e;
        e.Abre();
        QVERIFY(AbreNota([&](TfrmPlanoObs *janela) {
            QTest::keyClick(janela->ui->memOBS, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(janela->ui->memOBS, QStringLiteral("so deste plano"));
            ClickCentre(janela->ui->btnConfirmar);
        }));
        QCOMPARE(NotaGravada(), QStringLiteral("SO DESTE PLANO"));
        // Answers Yes to the delete confirmation. Deleting the plan closes the editor and removes
        // the note row.
        e.Mensagens.QueueAnswer(MessageAnswer::Yes);
        ClickCentre(EditorDeTeste::Ui().btnExcluir);
        QTRY_VERIFY(frmPlano.isNull());
        QCOMPARE(NotaGravada(), QStringLiteral("<none>"));

        e.Abre();
        // The second plan gets the default again, not the previous plan's note.
        QVERIFY(AbreNota([&](TfrmPlanoObs *janela) {
            QCOMPARE(Memo(janela), QString(Padrao()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
            ClickCentre(janela->ui->btnCancelar);
        }));
    }
};

PRAVIK_TEST_MAIN(TestPlanoObs)
#include "tst_planoobs.moc"
