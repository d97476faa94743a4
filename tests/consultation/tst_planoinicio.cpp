/*
 * Drives the consultation window's "[+] Plano" button through the plan-start dialog and the
 * prescription-type dialog. It checks what each choice leads to: notices shown, whether the
 * meal-plan editor comes up, and the standard-plan rows written to CONSULTAS_PLANO. Each test row
 * gets a fresh ProgramaDeTeste from init and loses it in cleanup. Modal windows are handled by
 * callbacks armed with WhenModalWindow before the click: Escolhe queues the button clicks, and
 * QuandoEditor notes the editor's state and closes it. Because the editor empties the working
 * tables on closing, table contents must be read inside that callback, through enquantoAberto or
 * the fields QuandoEditor fills.
 */
#include "consultafixture.h"
#include "dialogs.h"
#include "imagebutton.h"
#include "kvComboBox.h"
#include "kvDateEdit.h"
#include "kvEdit.h"
#include "messagerecorder.h"
#include "planopadrao.h"
#include "testmain.h"
#include "ui_untConsulta_LocPaciente.h"
#include "ui_untEscolhaDoPlano.h"
#include "ui_untEscolhaTipoPlano.h"
#include "untEscolhaDoPlano.h"
#include "untEscolhaTipoPlano.h"
#include "untPlano.h"
#include "untPlanoDados.h"
#include "widgetactions.h"

#include <functional>
#include <QFile>
#include <QPushButton>

// "[+] Plano" past its checks: the plan-start and prescription-type
// choices, the standard plans written to the working table, and the
// hand-over to the meal-plan editor. Real clicks on real windows over a
// copy of the shipped database.
class TestPlanoInicio : public QObject
{
    Q_OBJECT

    std::unique_ptr<ProgramaDeTeste> m_programa;

    // What the editor held when it came up.
    struct Editor
    {
        // Stays false unless the editor callback ran, so the tests use it to tell whether the
        // chain reached the editor.
        bool aberto = false;
        // The -1 values mark counts that were never taken, because the editor did not come up.
        int linhasDia1 = -1;
        int linhasGravadas = -1;
        // Holds, in order: vGet, name, age, weight, target weight, height, BMI and the editor
        // query's filter; editorReceivesThePatient compares against exactly this order.
        QStringList copia;
        int sexo = -1;
        int etnia = -1;
        int itensSexo = 0;
        QDate data;
        // Whatever the test reads while the editor is up; the editor
        // empties the working tables when it closes.
        std::function<void()> enquantoAberto;
    };

    // Returns an open consultation with every field filled. Weight 7000 and height 175 are typed
    // as digits, and editorReceivesThePatient expects them to reach the editor as 70,00 and 1,75,
    // with BMI 22,86 (70 / 1,75² = 22,857).
    TfrmConsulta_LocPaciente *ConsultaPreenchida(const QString &idade)
    {
        TfrmConsulta_LocPaciente *c = m_programa->AbreConsulta();
        Escreve(c->txtDesPaciente, QStringLiteral("joão"));
        c->cboSexo->setCurrentIndex(1);
        c->cboEtnia->setCurrentIndex(2);
        // A leap day, so the date the editor receives shows whether the day is carried over as
        // set.
        c->txtDataC->setDate(QDate(2024, 2, 29));
        // The age picks the standard plan: below 18 the children's plan (16 rows), from 18 the
        // adult plan (20 rows).
        Digita(c->txtIdadeC, idade);
        Digita(c->txtPesoC, QStringLiteral("7000"));
        Digita(c->txtEstaturaC, QStringLiteral("175"));
        Digita(c->txtPesoAlvo, QStringLiteral("6500"));
        Escreve(c->memProntuario, QStringLiteral("nada a copiar"));
        return c;
    }

    // Watches for the editor, notes what it holds and closes it.
    std::shared_ptr<Editor> QuandoEditor()
    {
        auto editor = std::make_shared<Editor>();
        // Armed before the button is clicked; everything about the editor is read here, because it
        // empties the working tables once it closes.
        WhenModalWindow<TfrmPlano>([this, editor](TfrmPlano *p) {
            editor->aberto = true;
            // The editor query's row count under its own filter, compared with the rows written to
            // show they are all listed under day 1.
            editor->linhasDia1 = p->qryPlano.RecordCount();
            // Counts every row in the working table, whatever its day, as it stands while the
            // editor is up.
            editor->linhasGravadas = int(m_programa->Consulta(QStringLiteral("SELECT PLA_COD__ FROM CONSULTAS_PLANO")).size());
            editor->copia = QStringList{p->vGet, p->txtDesPaciente->text(), p->txtIdade->text(), p->txtPesoC->text(),
                                        p->txtPesoAlvo->text(), p->txtEstaturaC->text(), p->txtIMCC->text(),
                                        p->qryPlano.Filter()};
            editor->sexo = p->cboSexo->currentIndex();
            editor->etnia = p->cboEtnia->currentIndex();
            editor->itensSexo = p->cboSexo->count();
            editor->data = p->txtDataC->date();
            // Runs after the fields are captured and before the editor is closed, so its queries
            // see the tables the editor is working on.
            if (editor->enquantoAberto)
                editor->enquantoAberto();
            // Closing the modal editor lets the test's click return.
            p->done(0);
        });
        return editor;
    }

    // Clicks the plan-start buttons named, in order, then the
    // prescription-type buttons named; "-" skips a dialog.
    static void Escolhe(const QStringList &inicio, const QStringList &tipo)
    {
        // The type-dialog watcher is armed from inside the first dialog's callback. With an empty
        // tipo list nothing is armed for the second dialog.
        WhenModalWindow<TfrmEscolhaDoPlano>([inicio, tipo](TfrmEscolhaDoPlano *e) {
            // The second dialog comes up only once the first has closed.
            if (!tipo.isEmpty())
                WhenModalWindow<TfrmEscolhaTipoPlano>([tipo](TfrmEscolhaTipoPlano *t) {
                    for (const QString &botao : tipo)
                        ClickCentre(t->findChild<TImageButton *>(botao));
                });
            // Buttons are clicked in list order. A button that only shows a notice leaves the
            // dialog up for the next name, as in {"btnProntos", "btnUltima", "btnCancelar"}.
            for (const QString &botao : inicio)
                ClickCentre(e->findChild<TImageButton *>(botao));
        });
    }

    // "[+] Plano", "Plano Padrão" when writing the plan fails: one error
    // box with the data layer's text, and no editor.
    QString PlanoPadraoFalha(TfrmConsulta_LocPaciente *c)
    {
        // Records the message boxes shown while it lives, so it must exist before the click.
        MessageRecorder mensagens;
        Escolhe({QStringLiteral("btnPadrao")}, {});
        auto visto = QuandoEditor();
        ClickCentre(c->ui->btnAddPlanos);
        // The checks run inside a lambda, so a failing QCOMPARE returns only from the lambda and
        // the function still hands back the text.
        [&] {
            QCOMPARE(mensagens.Messages().size(), 1);
            QCOMPARE(mensagens.Messages().first().kind, MessageKind::Error);
            QVERIFY(!visto->aberto);
            QVERIFY(!frmPlano);
        }();
        // value(0) gives an empty string when nothing was recorded, so the callers' contains()
        // checks fail instead of indexing past the end.
        return mensagens.Texts().value(0);
    }

    // The plan rows as "meal|group|portions|day|grams|measure", in key order.
    QStringList LinhasGravadas(int depoisDe = -1) const
    {
        QStringList linhas;
        const auto tabela = m_programa->Consulta(
            QStringLiteral("SELECT PLA_REF__, PLA_ITE__, PLA_QTD__, PLA_DIA__, PLA_QTD_G, PLA_MED__ "
                           "FROM CONSULTAS_PLANO WHERE PLA_COD__ > %1 ORDER BY PLA_COD__")
                .arg(depoisDe));
        for (const QVariantList &r : tabela)
            linhas << QStringLiteral("%1|%2|%3|%4|%5|%6")
                          .arg(r[0].toString())
                          .arg(r[1].toInt())
                          .arg(r[2].toDouble())
                          .arg(r[3].toInt())
                          .arg(r[4].toDouble())
                          .arg(r[5].isNull() ? QStringLiteral("null") : r[5].toString());
        return linhas;
    }

    // Builds the strings that freshly written standard rows should read as: day 1, grams 0, no
    // measure. The first adult row becomes "01 - CAFÉ|11|2|1|0|null".
    static QStringList LinhasEsperadas(const QList<TLinhaPlanoPadrao> &plano)
    {
        QStringList linhas;
        for (const TLinhaPlanoPadrao &l : plano)
            linhas << QStringLiteral("%1|%2|%3|1|0|null").arg(l.Refeicao).arg(l.Grupo).arg(l.Porcoes);
        return linhas;
    }

private slots:
    // QTest calls init before each data row, so every row starts from a fresh program and database
    // copy.
    void init() { m_programa = std::make_unique<ProgramaDeTeste>(); }
    void cleanup() { m_programa.reset(); }

    void standardPlansAreTheTables()
    {
        // Spot checks of the two tables: size, first and last rows, and
        // every meal is one of the editor's meal slots, spelled alike.
        QCOMPARE(PlanoPadraoAdulto().size(), 20);
        QCOMPARE(PlanoPadraoInfantil().size(), 16);
        QCOMPARE(LinhasEsperadas({PlanoPadraoAdulto().first(), PlanoPadraoAdulto().last()}),
                 (QStringList{QStringLiteral("01 - CAFÉ|11|2|1|0|null"), QStringLiteral("06 - CEIA|15|1|1|0|null")}));
        QCOMPARE(LinhasEsperadas({PlanoPadraoInfantil().at(3), PlanoPadraoInfantil().at(13)}),
                 (QStringList{QStringLiteral("02 - COLAÇÃO|13|2|1|0|null"), QStringLiteral("05 - JANTAR|14|6|1|0|null")}));
        for (const auto *plano : {&PlanoPadraoAdulto(), &PlanoPadraoInfantil()})
            for (const TLinhaPlanoPadrao &l : *plano)
                QVERIFY2(RefeicoesPlano().contains(l.Refeicao), qPrintable(l.Refeicao));
        // The age threshold is 18 inclusive: 17.99 still gets the children's plan.
        QCOMPARE(&PlanoPadraoDaIdade(17.99), &PlanoPadraoInfantil());
        QCOMPARE(&PlanoPadraoDaIdade(18), &PlanoPadraoAdulto());
    }

    void choiceDialogsLookAndCaption_data()
    {
        QTest::addColumn<QString>("idade");
        QTest::addColumn<QString>("legenda");
        // The "Plano Padrão" caption follows the same age rule: 1100 cal below 18, 2000 cal from
        // 18, and age 1 is on the children's side.
        QTest::newRow("17") << "17" << "Plano Padrão\n1100 cal";
        QTest::newRow("18") << "18" << "Plano Padrão\n2000 cal";
        QTest::newRow("1") << "1" << "Plano Padrão\n1100 cal";
    }

    void choiceDialogsLookAndCaption()
    {
        QFETCH(QString, idade);
        QFETCH(QString, legenda);
        TfrmConsulta_LocPaciente *c = ConsultaPreenchida(idade);

        QStringList inicio;
        QSize tamanhoInicio;
        QStringList tipo;
        QSize tamanhoTipo;
        // Values are gathered into locals and compared after the click returns, because a QCOMPARE
        // inside the callback would only leave the callback.
        WhenModalWindow<TfrmEscolhaDoPlano>([&](TfrmEscolhaDoPlano *e) {
            // A failed check must still let the dialog close.
            [&] {
                tamanhoInicio = e->size();
                inicio << e->windowTitle() << e->ui->lblTitulo->text();
                for (TImageButton *b : {e->ui->btnBranco, e->ui->btnPadrao, e->ui->btnProntos, e->ui->btnUltima,
                                        e->ui->btnCancelar}) {
                    inicio << b->Caption();
                    QCOMPARE(b->Scale(), 0.5);
                    QCOMPARE(b->PictureSize(), QSize(256, 256));
                    QVERIFY(!b->HasShadow());
                }
            }();
            // Armed before "Em Branco" is clicked, since that click is what brings up the type
            // dialog.
            WhenModalWindow<TfrmEscolhaTipoPlano>([&](TfrmEscolhaTipoPlano *t) {
                tamanhoTipo = t->size();
                tipo << t->windowTitle() << t->ui->lblTitulo->text() << t->ui->btnCP->Caption()
                     << t->ui->btnCR->Caption() << t->ui->Image1->Caption();
                // Image1 carries the "Cancelar" caption, so clicking it ends the chain without the
                // editor.
                ClickCentre(t->ui->Image1);
            });
            ClickCentre(e->ui->btnBranco);
        });
        ClickCentre(c->ui->btnAddPlanos);

        QCOMPARE(tamanhoInicio, QSize(815, 231));
        QCOMPARE(inicio, (QStringList{QStringLiteral("Escolha do Plano"), QStringLiteral("Qual o tipo de plano deseja usar?"),
                                      QStringLiteral("Em Branco"), legenda, QStringLiteral("Planos prontos"),
                                      QStringLiteral("Última Consulta"), QStringLiteral("Cancelar")}));
        QCOMPARE(tamanhoTipo, QSize(515, 200));
        QCOMPARE(tipo, (QStringList{QStringLiteral("Escolha do tipo de prescrição"),
                                    QStringLiteral("Qual o tipo de prescrição deseja usar?"), QStringLiteral("Grupos"),
                                    QStringLiteral("Alimentos"), QStringLiteral("Cancelar")}));
        // QTRY waits until both global window pointers have cleared after the dialogs closed.
        QTRY_VERIFY(!frmEscolhaDoPlano && !frmEscolhaTipoPlano);
    }

    void choiceButtonsCastAShadowUnderThePointer()
    {
        // The offscreen platform finds the window under the pointer without
        // regard to stacking: the dialogs are tried alone on the screen.
        m_programa->AbreConsulta()->hide();
        frmMenu->hide();
        // The dialogs are built directly instead of through the button, so no choice chain runs
        // and each one can be shown by itself.
        auto *inicio = CreateWindowIfEmpty(frmEscolhaDoPlano, frmConsulta_LocPaciente.data());
        auto *tipo = CreateWindowIfEmpty(frmEscolhaTipoPlano, frmConsulta_LocPaciente.data());
        for (QDialog *dialogo : std::initializer_list<QDialog *>{inicio, tipo}) {
            dialogo->show();
            dialogo->activateWindow();
            // Waits until the dialog is the active window before the mouse is moved over it.
            QVERIFY(QTest::qWaitFor([dialogo] { return QApplication::activeWindow() == dialogo; }));
            const QList<TImageButton *> botoes = dialogo->findChildren<TImageButton *>();
            // Five start buttons, and three type buttons (Grupos, Alimentos, Cancelar).
            QCOMPARE(botoes.size(), dialogo == inicio ? 5 : 3);
            for (TImageButton *botao : botoes) {
                QCOMPARE(botao->Scale(), 0.5);
                QCOMPARE(botao->PictureSize(), QSize(256, 256));
                QVERIFY(!botao->Picture().isEmpty() && QFile::exists(botao->Picture()));
                QVERIFY(dialogo->rect().contains(botao->geometry()));
                QVERIFY(!botao->HasShadow());
                QTest::mouseMove(botao, botao->rect().center());
                QTRY_VERIFY(botao->HasShadow());
                // Moving to a point near the dialog's corner, away from the button, must take the
                // shadow off again.
                QTest::mouseMove(dialogo, QPoint(2, 2));
                QTRY_VERIFY(!botao->HasShadow());
            }
            delete dialogo;
        }
    }

    void choicesDecideWhatHappens_data()
    {
        QTest::addColumn<QString>("idade");
        QTest::addColumn<QStringList>("inicio");
        QTest::addColumn<QStringList>("tipo");
        QTest::addColumn<int>("avisos");
        QTest::addColumn<bool>("editor");
        // avisos is how many EditionNoticeText boxes are expected, editor is whether the editor
        // comes up, and linhas is how many rows are written before it does.
        QTest::addColumn<int>("linhas");

        const QStringList nenhum;
        QTest::newRow("Cancelar") << "40" << QStringList{"btnCancelar"} << nenhum << 0 << false << 0;
        QTest::newRow("Em Branco, Cancelar") << "40" << QStringList{"btnBranco"} << QStringList{"Image1"} << 0 << false << 0;
        QTest::newRow("Em Branco, Grupos") << "40" << QStringList{"btnBranco"} << QStringList{"btnCP"} << 0 << true << 0;
        // "Alimentos" gives one notice and leaves the type dialog up, so "Grupos" then opens the
        // editor.
        QTest::newRow("Em Branco, Alimentos, Grupos")
            << "40" << QStringList{"btnBranco"} << QStringList{"btnCR", "btnCP"} << 1 << true << 0;
        QTest::newRow("Planos prontos, Última Consulta, Cancelar")
            << "40" << QStringList{"btnProntos", "btnUltima", "btnCancelar"} << nenhum << 2 << false << 0;
        QTest::newRow("Plano Padrão at 17") << "17" << QStringList{"btnPadrao"} << nenhum << 0 << true << 16;
        QTest::newRow("Plano Padrão at 18") << "18" << QStringList{"btnPadrao"} << nenhum << 0 << true << 20;
        // At age 70 the adult plan applies (20 rows); "Planos prontos" first gives its notice and
        // keeps the dialog open.
        QTest::newRow("Planos prontos, Plano Padrão") << "70" << QStringList{"btnProntos", "btnPadrao"} << nenhum << 1 << true << 20;
    }

    void choicesDecideWhatHappens()
    {
        QFETCH(QString, idade);
        QFETCH(QStringList, inicio);
        QFETCH(QStringList, tipo);
        QFETCH(int, avisos);
        QFETCH(bool, editor);
        QFETCH(int, linhas);

        TfrmConsulta_LocPaciente *c = ConsultaPreenchida(idade);
        // A snapshot used to show that the whole chain leaves the consultation's fields as they
        // were.
        const QStringList antes{c->txtDesPaciente->text(), c->txtIdadeC->text(), c->txtIMCC->text(),
                                c->memProntuario->toPlainText()};
        MessageRecorder mensagens;
        Escolhe(inicio, tipo);
        auto visto = QuandoEditor();
        ClickCentre(c->ui->btnAddPlanos);

        // QList(avisos, text) holds avisos copies of the notice; for 0 it is empty, so no message
        // box of any kind may appear.
        QCOMPARE(mensagens.Texts(), QStringList(QList<QString>(avisos, EditionNoticeText)));
        QCOMPARE(visto->aberto, editor);
        if (editor) {
            // The rows were in the table before the editor came up, and it
            // lists them under day 1.
            QCOMPARE(visto->linhasGravadas, linhas);
            QCOMPARE(visto->linhasDia1, linhas);
        }
        // Nothing was written, or the editor emptied the table on closing.
        QCOMPARE(int(m_programa->Consulta(QStringLiteral("SELECT PLA_COD__ FROM CONSULTAS_PLANO")).size()), 0);
        QTRY_VERIFY(!frmPlano && !frmEscolhaDoPlano && !frmEscolhaTipoPlano);
        QCOMPARE((QStringList{c->txtDesPaciente->text(), c->txtIdadeC->text(), c->txtIMCC->text(),
                              c->memProntuario->toPlainText()}),
                 antes);
    }

    void editorReceivesThePatient()
    {
        TfrmConsulta_LocPaciente *c = ConsultaPreenchida(QStringLiteral("18"));
        // A target weight of zero, to show that it does not keep the editor from opening.
        Digita(c->txtPesoAlvo, QStringLiteral("0"));
        // Moves the focus off the target weight field before the button is clicked.
        QTest::mouseClick(c->memProntuario, Qt::LeftButton);
        Escolhe({QStringLiteral("btnBranco")}, {QStringLiteral("btnCP")});
        auto visto = QuandoEditor();
        ClickCentre(c->ui->btnAddPlanos);

        QVERIFY(visto->aberto);
        // Numbers travel as the texts shown; a target weight of 0,00 stops nothing.
        QCOMPARE(visto->copia, (QStringList{QStringLiteral("0"), QStringLiteral("JOÃO"), QStringLiteral("18"),
                                            QStringLiteral("70,00"), QStringLiteral("0,00"), QStringLiteral("1,75"),
                                            QStringLiteral("22,86"), FiltroDia1}));
        QCOMPARE(visto->data, QDate(2024, 2, 29));
        QCOMPARE((QList<int>{visto->sexo, visto->etnia}), (QList<int>{1, 2}));
    }

    void standardRowsFollowTheTableAfterExistingRows_data()
    {
        QTest::addColumn<QString>("idade");
        QTest::addColumn<bool>("adulto");
        QTest::newRow("17: children's plan") << "17" << false;
        QTest::newRow("18: adult plan") << "18" << true;
        QTest::newRow("65: adult plan") << "65" << true;
    }

    void standardRowsFollowTheTableAfterExistingRows()
    {
        QFETCH(QString, idade);
        QFETCH(bool, adulto);

        // A row left behind (a plan of another day): it stays, and the
        // standard rows come after it.
        const int chaveAntiga = m_programa->Gerador() + 1;
        m_programa->db.Exec(QStringLiteral("INSERT INTO CONSULTAS_PLANO (PLA_COD__, PLA_DIA__, PLA_REF__, PLA_ITE__, "
                                           "PLA_QTD__) VALUES (GEN_ID(GEN_CONSULTAS_PLANO_ID, 1), 2, '07 - EXTRA', 18, 3)"));
        TfrmConsulta_LocPaciente *c = ConsultaPreenchida(idade);
        Escolhe({QStringLiteral("btnPadrao")}, {});
        auto visto = QuandoEditor();
        QStringList gravadas, todas;
        QList<int> chaves;
        // Read while the editor is up, because the editor empties the table when it closes.
        visto->enquantoAberto = [&] {
            gravadas = LinhasGravadas(chaveAntiga);
            // Starting one key lower takes in the leftover day-2 row, so todas begins with it
            // while gravadas does not.
            todas = LinhasGravadas(chaveAntiga - 1);
            for (const auto &linha :
                 m_programa->Consulta(QStringLiteral("SELECT PLA_COD__ FROM CONSULTAS_PLANO ORDER BY PLA_COD__")))
                chaves << linha.first().toInt();
        };
        ClickCentre(c->ui->btnAddPlanos);

        const QStringList esperadas = LinhasEsperadas(adulto ? PlanoPadraoAdulto() : PlanoPadraoInfantil());
        QVERIFY(visto->aberto);
        QCOMPARE(gravadas, esperadas);
        QCOMPARE(todas.value(0), QStringLiteral("07 - EXTRA|18|3|2|0|null"));
        // The keys follow one another from the generator, in table order.
        QCOMPARE(chaves.size(), int(esperadas.size()) + 1);
        for (int i = 0; i < chaves.size(); ++i)
            QCOMPARE(chaves[i], chaveAntiga + i);
        QCOMPARE(m_programa->Gerador(), chaveAntiga + int(esperadas.size()));
        // The leftover row is on day 2, so the editor's day-1 count covers only the standard rows.
        QCOMPARE(visto->linhasDia1, int(esperadas.size()));
    }

    void failedRowStopsThePlanAndKeepsEarlierRows()
    {
        // The fifth row's key is taken already, so its insert is refused.
        const int proxima = m_programa->Gerador() + 1;
        m_programa->db.Exec(QStringLiteral("INSERT INTO CONSULTAS_PLANO (PLA_COD__, PLA_DIA__, PLA_REF__, PLA_ITE__, "
                                           "PLA_QTD__) VALUES (%1, 3, '07 - EXTRA', 18, 1)")
                                .arg(proxima + 4));
        const QString erro = PlanoPadraoFalha(ConsultaPreenchida(QStringLiteral("30")));
        QVERIFY2(erro.contains(QStringLiteral("PK_CONSULTAS_PLANO")), qPrintable(erro));
        // The four rows before the failure were committed one by one.
        QCOMPARE(LinhasGravadas(proxima - 1), LinhasEsperadas(PlanoPadraoAdulto().mid(0, 4)) << QStringLiteral("07 - EXTRA|18|1|3|0|null"));
    }

    void serverGoneShowsTheErrorAndKeepsTheConsultation()
    {
        TfrmConsulta_LocPaciente *c = ConsultaPreenchida(QStringLiteral("30"));
        const QStringList antes{c->txtDesPaciente->text(), c->txtIdadeC->text(), c->txtPesoC->text(),
                                c->txtEstaturaC->text(), c->txtIMCC->text(), c->memProntuario->toPlainText()};
        // The server no longer answers where the program looks for it.
        frmModulo->BancoDados.Close();
        ConnectionParams params = frmModulo->BancoDados.Params();
        params.Port = 1;
        frmModulo->BancoDados.SetParams(params);

        const QString erro = PlanoPadraoFalha(c);
        QVERIFY2(erro.contains(QStringLiteral("Unable to complete network request")), qPrintable(erro));
        QVERIFY(c->isVisible());
        QCOMPARE((QStringList{c->txtDesPaciente->text(), c->txtIdadeC->text(), c->txtPesoC->text(),
                              c->txtEstaturaC->text(), c->txtIMCC->text(), c->memProntuario->toPlainText()}),
                 antes);
        // The working table ends empty: no standard row was written.
        QVERIFY(m_programa->Consulta(QStringLiteral("SELECT PLA_COD__ FROM CONSULTAS_PLANO")).isEmpty());
    }
};

PRAVIK_TEST_MAIN(TestPlanoInicio)
#include "tst_planoinicio.moc"
