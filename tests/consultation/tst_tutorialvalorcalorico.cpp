/*
 * Drives the adult calorie calculator window through its three pages (patient, goal, result) with
 * simulated clicks and keys, over a test plan editor that holds the patient. init gives each case
 * a fresh EditorDeTeste, and cleanup deletes the window held in the frmTutorialValorCalorico
 * reference and then the editor, so no case sees another's window. Abre opens the window under
 * frmPlano with the target weight set, and the static helpers read its state through its ui as
 * short strings: the page, the visible bottom buttons, the checked goal box and the four goal
 * fields. The tests check page moves, refusals recorded by MessageRecorder, and that only
 * Finalizar writes the result into frmPlano->vGet.
 */
#include "energiafixture.h"
#include "indicadorpaginas.h"
#include "messagerecorder.h"
#include "testmain.h"
#include "ui_untTutorialValorCalorico.h"
#include "untTutorialValorCalorico.h"
#include "widgetactions.h"
#include "windowref.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>

// The adult calculator, driven with real clicks and keys over a plan
// editor that holds the patient.
class TestTutorialValorCalorico : public QObject
{
    Q_OBJECT

    std::unique_ptr<EditorDeTeste> m_editor;

    // Dereferences the global window reference, so every helper built on it is valid only between
    // Abre and the window's closing.
    static Ui::TfrmTutorialValorCalorico &Ui() { return *frmTutorialValorCalorico->ui; }
    // Page 0 is the patient, 1 the goal, 2 the result.
    static int Pagina() { return Ui().TabControl1->currentIndex(); }
    static QWidget *Foco() { return QApplication::focusWidget(); }

    // The target weight is set on the window after it is created and before it is activated.
    static TfrmTutorialValorCalorico *Abre(double pesoAlvo)
    {
        TfrmTutorialValorCalorico *janela = CreateWindowIfEmpty(frmTutorialValorCalorico, frmPlano.data());
        janela->vPesoAlvo = pesoAlvo;
        // Only a warning, so a window that never becomes active shows up later as failed focus
        // comparisons.
        if (!Ativa(janela))
            qWarning("calculator not active");
        return janela;
    }

    // Names of the buttons shown in the bottom bar, left to right.
    static QStringList BotoesVisiveis()
    {
        QStringList nomes;
        // Hidden buttons are skipped; page 1, for example, yields btnAvancar and btnCancelar.
        for (QPushButton *b : {Ui().btnReiniciar, Ui().btnVoltar, Ui().btnAvancar, Ui().btnCancelar, Ui().btnFinalizar})
            if (b->isVisible())
                nomes << b->objectName();
        return nomes;
    }

    static bool Selecionado(const TkvEditValue *campo)
    {
        // True when the field has focus and all its text is selected; an empty field with focus
        // also counts, since both texts are then empty.
        return campo->hasFocus() && campo->selectedText() == campo->text();
    }

    // Which goal box is checked: "M", "G", "P", or "" for none; "*" for more.
    static QString Objetivo()
    {
        QString marcadas;
        if (Ui().chkManter->isChecked())
            marcadas += QLatin1Char('M');
        if (Ui().chkGanhar->isChecked())
            marcadas += QLatin1Char('G');
        if (Ui().chkPerder->isChecked())
            marcadas += QLatin1Char('P');
        // Two or more boxes checked, such as M and P giving "MP", all report as "*".
        return marcadas.size() > 1 ? QStringLiteral("*") : marcadas;
    }

    // Ganhar kilograms, months; Perder kilograms, months; then which of the
    // four are enabled (G and/or P pairs).
    static QString Campos()
    {
        const auto &u = Ui();
        QString pares;
        if (u.txtPesoG->isEnabled() && u.txtTempoG->isEnabled())
            pares += QLatin1Char('G');
        if (u.txtPesoP->isEnabled() && u.txtTempoP->isEnabled())
            pares += QLatin1Char('P');
        // A pair counts only when both of its fields are enabled. For example, "0,00|0|5,00|0|P"
        // means 5 kg to lose, months not yet entered, and only the Perder pair enabled.
        return QStringList{u.txtPesoG->text(), u.txtTempoG->text(), u.txtPesoP->text(), u.txtTempoP->text(), pares}
            .join(QLatin1Char('|'));
    }

    // The patient columns of a table of cases: the editor's sex index, age,
    // weight and height texts, the activity item (-1: none) and the target
    // weight.
    static void ColunasPaciente()
    {
        // A sex index of -1 leaves the sex unset, for the missing-sex check.
        QTest::addColumn<int>("sexo");
        QTest::addColumn<QString>("idade");
        QTest::addColumn<QString>("peso");
        QTest::addColumn<QString>("estatura");
        QTest::addColumn<int>("nivel");
        QTest::addColumn<double>("pesoAlvo");
    }

    // The row's patient in the editor, then the calculator opened on it
    // with the row's activity chosen.
    TfrmTutorialValorCalorico *AbreComOPaciente()
    {
        QFETCH(int, sexo);
        QFETCH(QString, idade);
        QFETCH(QString, peso);
        QFETCH(QString, estatura);
        QFETCH(int, nivel);
        QFETCH(double, pesoAlvo);
        // The editor is filled before the window opens, so the window reads this patient when it
        // opens.
        m_editor->Paciente(sexo, idade, peso, estatura);
        TfrmTutorialValorCalorico *janela = Abre(pesoAlvo);
        // -1 clears the activity combo to provoke the missing-activity refusal; any other value is
        // picked as a user would.
        if (nivel < 0)
            Ui().cboNivel->setCurrentIndex(-1);
        else
            Escolhe(Ui().cboNivel, nivel);
        return janela;
    }

    // Centre of the page indicator's dot for a page, used as a click point.
    static QPoint Ponto(int pagina) { return Ui().indPaginas->AreaPonto(pagina).center(); }

private slots:
    void init() { m_editor = std::make_unique<EditorDeTeste>(); }

    void cleanup()
    {
        // The reference turns null once its window is gone, as the QTRY_VERIFY checks below rely
        // on. This lets the next case's Abre build a new window.
        if (frmTutorialValorCalorico)
            delete frmTutorialValorCalorico;
        m_editor.reset();
    }

    void abreComOPacienteDoEditor_data()
    {
        QTest::addColumn<int>("sexo");
        QTest::addColumn<QString>("idade");
        QTest::addColumn<QString>("peso");
        QTest::addColumn<QString>("estatura");
        QTest::addColumn<QString>("idadeMostrada");

        // The age is shown with two decimals, and an empty age shows as "0,00".
        QTest::newRow("man of 35") << 0 << "35" << "70,00" << "1,75" << "35,00";
        QTest::newRow("woman of 30") << 1 << "30" << "60,00" << "1,65" << "30,00";
        QTest::newRow("odd weight and height") << 1 << "102" << "49,10" << "0,98" << "102,00";
        QTest::newRow("age not filled in") << 0 << "" << "70,00" << "1,75" << "0,00";
    }
    void abreComOPacienteDoEditor()
    {
        QFETCH(int, sexo);
        QFETCH(QString, idade);
        QFETCH(QString, peso);
        QFETCH(QString, estatura);
        QFETCH(QString, idadeMostrada);
        m_editor->Paciente(sexo, idade, peso, estatura);

        TfrmTutorialValorCalorico *janela = Abre(70);
        QCOMPARE(janela->windowTitle(), QStringLiteral("Tutorial  para o Cálculo do Valor Calórico do Plano"));
        QCOMPARE(janela->size(), QSize(603, 282));
        QCOMPARE(Ui().cboSexo->currentIndex(), sexo);
        QCOMPARE(Ui().txtIdade->text(), idadeMostrada);
        QCOMPARE(Ui().txtPeso->text(), peso);
        QCOMPARE(Ui().txtEstatura->text(), estatura);
        // The calculator's weight must hold the same value as the editor's txtPesoC, not just the
        // same text.
        QCOMPARE(Ui().txtPeso->GetValue(), frmPlano->txtPesoC->GetValue());

        // Page 1 as a page change leaves it, the activity first and focused.
        QCOMPARE(Pagina(), 0);
        QCOMPARE(Ui().indPaginas->Atual(), 0);
        QCOMPARE(Ui().lblCabecalho->text(), QStringLiteral("Confirme, complete ou corrija as informações abaixo"));
        QCOMPARE(BotoesVisiveis(), (QStringList{"btnAvancar", "btnCancelar"}));
        QCOMPARE(Ui().cboNivel->currentIndex(), 0);
        QCOMPARE(Foco(), Ui().cboNivel);
        QCOMPARE(Objetivo(), QString());
        // On opening, the goal fields are zeroed and neither pair is enabled.
        QCOMPARE(Campos(), QStringLiteral("0,00|0|0,00|0|"));
        QCOMPARE(janela->vGet, 0.0);
    }

    void textosDaJanela()
    {
        Abre(70);
        QCOMPARE(Ui().lblTitulo->text(), QStringLiteral("Tutorial para Cálculo do Valor Calórico do Plano"));
        QCOMPARE(Ui().btnVoltar->text(), QStringLiteral("< Volrar"));
        QCOMPARE(Ui().btnAvancar->text(), QStringLiteral("Avançar >"));
        QCOMPARE(Ui().btnReiniciar->text(), QStringLiteral("Reiniciar o Cálculo"));
        QCOMPARE(Ui().btnCancelar->text(), QStringLiteral("Cancelar"));
        QCOMPARE(Ui().btnFinalizar->text(), QStringLiteral("Finalizar"));
        QCOMPARE(Ui().lblNivel->text(), QStringLiteral("O grua de atividade física do seu paciente é:"));
        QCOMPARE(Ui().lblResultado->text(), QStringLiteral("Kcal por dia"));
        QCOMPARE(Ui().lblObservacao->text(),
                 QStringLiteral("Observação Importante") + QString(109, QLatin1Char(' '))
                     + QStringLiteral("Esse cálculo se baseia em equações internacionais e está sujeito a erros "
                                      "devido a condições individuais, especialmente em relação à composição "
                                      "corporal. Em pacientes muito obesos, frequentemente o valor calórico do "
                                      "plano calculado pode estar superestimado.'"));
        const QStringList niveis{QStringLiteral("SEDENTÁRIO (Caminhada de 0 Km por dia)"),
                                 QStringLiteral("POUCO ATIVO (Caminhada de 4 Km por dia)"),
                                 QStringLiteral("ATIVO (Caminhada de 9,6 Km por dia)"),
                                 QStringLiteral("MUITO ATIVO (Caminhada de 19,3 Km por dia)")};
        QStringList itens;
        for (int i = 0; i < Ui().cboNivel->count(); ++i)
            itens << Ui().cboNivel->itemText(i);
        QCOMPARE(itens, niveis);
        // Months take whole numbers; kilograms take two decimals.
        QCOMPARE(Ui().txtTempoG->GetDecimalPlaces(), 0);
        QCOMPARE(Ui().txtPesoP->GetDecimalPlaces(), 2);
    }

    // Enter moves through page 1 in its order, on to "Avançar >", which
    // it then clicks.
    void ordemDoFocoNaPagina1()
    {
        m_editor->Paciente(0, QStringLiteral("35"), QStringLiteral("70,00"), QStringLiteral("1,75"));
        Abre(75);
        // Starts on the sex combo; each Return below must move the focus to the next widget in the
        // list.
        Ui().cboSexo->setFocus(Qt::TabFocusReason);
        const QList<QWidget *> ordem{Ui().txtIdade, Ui().txtPeso, Ui().txtEstatura, Ui().cboNivel, Ui().btnAvancar};
        for (QWidget *proximo : ordem) {
            QTest::keyClick(Foco(), Qt::Key_Return);
            QCOMPARE(Foco(), proximo);
        }
        // Return on "Avançar >" clicks it.
        QTest::keyClick(Foco(), Qt::Key_Return);
        QCOMPARE(Pagina(), 1);
        // Page 2 in its order too.
        QVERIFY(Selecionado(Ui().txtPesoG));
        QTest::keyClick(Foco(), Qt::Key_Return);
        QCOMPARE(Foco(), Ui().txtTempoG);
        QTest::keyClick(Foco(), Qt::Key_Return);
        QCOMPARE(Foco(), Ui().chkPerder);
    }

    // From the patient to the editor's energy target, as a user goes.
    void calculaEFinaliza_data()
    {
        ColunasPaciente();
        QTest::addColumn<QString>("meses");
        QTest::addColumn<QString>("resultado");

        // An empty months entry types nothing. Activity is the combo item, and results are whole
        // kilocalories as text. A loss larger than the requirement yields a negative figure with
        // no refusal.
        QTest::newRow("man keeping his weight") << 0 << "35" << "70,00" << "1,75" << 0 << 70.0 << "" << "2386";
        QTest::newRow("woman losing 2 kg in 4 months") << 1 << "30" << "60,00" << "1,65" << 2 << 58.0 << "4" << "2254";
        QTest::newRow("man gaining 3 kg in 6 months") << 0 << "40" << "80,00" << "1,80" << 1 << 83.0 << "6" << "2898";
        QTest::newRow("loss beyond the requirement") << 1 << "50" << "90,00" << "1,60" << 0 << 70.0 << "1" << "-3047";
        QTest::newRow("very active woman") << 1 << "30" << "60,00" << "1,65" << 3 << 60.0 << "" << "2697";
    }
    void calculaEFinaliza()
    {
        QFETCH(QString, meses);
        QFETCH(QString, resultado);
        MessageRecorder mensagens;

        TfrmTutorialValorCalorico *janela = AbreComOPaciente();
        ClickCentre(Ui().btnAvancar);
        QCOMPARE(Pagina(), 1);
        if (!meses.isEmpty())
            Digita(Ui().chkGanhar->isChecked() ? Ui().txtTempoG : Ui().txtTempoP, meses);
        ClickCentre(Ui().btnAvancar);

        // No message at all on the way to the result.
        QCOMPARE(mensagens.Texts(), QStringList());
        QCOMPARE(Pagina(), 2);
        QCOMPARE(Ui().indPaginas->Atual(), 2);
        QCOMPARE(Ui().lblCabecalho->text(), QStringLiteral("Para atingir o objetivo proposto, seu paciente deverá consumir"));
        QCOMPARE(BotoesVisiveis(), (QStringList{"btnReiniciar", "btnFinalizar"}));
        QCOMPARE(Ui().lblResultado->text(), resultado + QStringLiteral(" Kcal por dia"));
        QCOMPARE(janela->vGet, resultado.toDouble());
        QCOMPARE(Foco(), Ui().btnFinalizar);
        // The editor's vGet still reads "0" while the result page is shown; only Finalizar writes
        // it.
        QCOMPARE(frmPlano->vGet, QStringLiteral("0"));

        ClickCentre(Ui().btnFinalizar);
        // Polled, so the window may go away after the click has returned.
        QTRY_VERIFY(frmTutorialValorCalorico.isNull());
        // The editor receives the same text shown on the result page.
        QCOMPARE(frmPlano->vGet, resultado);
    }

    // Each entry into page 2 sets the goal from the current and the target
    // weight.
    void objetivoPreDefinido_data()
    {
        QTest::addColumn<QString>("peso");
        QTest::addColumn<double>("pesoAlvo");
        QTest::addColumn<QString>("objetivo");
        QTest::addColumn<QString>("campos");

        // Months always start at 0. The difference is carried to two decimals: 50,00 against 49,1
        // leaves 0,90 to lose, and 49,99 against 50 leaves 0,01 to gain.
        QTest::newRow("equal: keep") << "70,00" << 70.0 << "M" << "0,00|0|0,00|0|";
        QTest::newRow("below the target: gain") << "70,00" << 75.0 << "G" << "5,00|0|0,00|0|G";
        QTest::newRow("above the target: lose") << "75,00" << 70.0 << "P" << "0,00|0|5,00|0|P";
        QTest::newRow("difference at two decimals") << "50,00" << 49.1 << "P" << "0,00|0|0,90|0|P";
        QTest::newRow("a cent to gain") << "49,99" << 50.0 << "G" << "0,01|0|0,00|0|G";
    }
    void objetivoPreDefinido()
    {
        QFETCH(QString, peso);
        QFETCH(double, pesoAlvo);
        QFETCH(QString, objetivo);
        QFETCH(QString, campos);
        m_editor->Paciente(0, QStringLiteral("35"), peso, QStringLiteral("1,75"));

        Abre(pesoAlvo);
        ClickCentre(Ui().btnAvancar);
        QCOMPARE(Pagina(), 1);
        QCOMPARE(Ui().indPaginas->Atual(), 1);
        QCOMPARE(Ui().lblCabecalho->text(), QStringLiteral("Seu paciente deseja"));
        QCOMPARE(BotoesVisiveis(), (QStringList{"btnVoltar", "btnAvancar", "btnCancelar"}));
        QCOMPARE(Objetivo(), objetivo);
        QCOMPARE(Campos(), campos);
        // Keeping leaves nothing to type, so the focus goes to "Avançar >"; otherwise the goal's
        // kilograms field is focused with its text selected.
        if (objetivo == QLatin1String("M"))
            QCOMPARE(Foco(), Ui().btnAvancar);
        else
            QVERIFY(Selecionado(objetivo == QLatin1String("G") ? Ui().txtPesoG : Ui().txtPesoP));
    }

    // "Avançar >" refuses the first entry that fails, says why and stays.
    void conferencias_data()
    {
        ColunasPaciente();
        QTest::addColumn<QString>("noObjetivo"); // keys on page 2: "field:keys"
        QTest::addColumn<int>("pagina");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("foco");

        const QString tempo = QStringLiteral("Tempo para Atingir o Objetivo Inválido ou não Informado.");
        // Page 1 is checked in the order sex, age, weight, height, activity. Only the first
        // failure is reported, as "age before weight" shows, and page 1 failures leave the focus
        // on btnCancelar.
        QTest::newRow("no sex") << -1 << "35" << "70,00" << "1,75" << 0 << 70.0 << "" << 0
                                << "Sexo Inválido ou não Informado." << "btnCancelar";
        QTest::newRow("age 0") << 0 << "0" << "70,00" << "1,75" << 0 << 70.0 << "" << 0
                               << "Idade Inválida ou não Informada." << "btnCancelar";
        QTest::newRow("weight 0") << 0 << "35" << "0,00" << "1,75" << 0 << 70.0 << "" << 0
                                  << "Peso Inválido ou não Informado." << "btnCancelar";
        QTest::newRow("height 0") << 1 << "35" << "70,00" << "0,00" << 0 << 70.0 << "" << 0
                                  << "Estatura Inválida ou não Informada." << "btnCancelar";
        QTest::newRow("no activity") << 1 << "35" << "70,00" << "1,75" << -1 << 70.0 << "" << 0
                                     << "Atividade Física Inválida ou não Informada." << "btnCancelar";
        QTest::newRow("age before weight") << 0 << "0" << "0,00" << "0,00" << 0 << 70.0 << "" << 0
                                           << "Idade Inválida ou não Informada." << "btnCancelar";
        // "\b" is Backspace, used to erase the preset kilograms.
        QTest::newRow("gain, kilograms erased") << 0 << "35" << "70,00" << "1,75" << 0 << 75.0 << "txtPesoG:\b\b\b" << 1
                                                << "Peso a ganhar Inválido ou não Informado." << "txtPesoG";
        QTest::newRow("gain, no months") << 0 << "35" << "70,00" << "1,75" << 0 << 75.0 << "" << 1 << tempo << "txtTempoG";
        QTest::newRow("lose, kilograms erased") << 0 << "35" << "75,00" << "1,75" << 0 << 70.0 << "txtPesoP:\b\b\b" << 1
                                                << "Peso a perder Inválido ou não Informado." << "txtPesoP";
        QTest::newRow("lose, no months") << 0 << "35" << "75,00" << "1,75" << 0 << 70.0 << "" << 1 << tempo << "txtTempoP";
        QTest::newRow("lose, months erased") << 0 << "35" << "75,00" << "1,75" << 0 << 70.0 << "txtTempoP:3\b" << 1
                                             << tempo << "txtTempoP";
        // A huge weight over one month yields a result outside the 64-bit range, which is refused
        // with its own message.
        QTest::newRow("lose, result beyond 64 bits")
            << 0 << "35" << "75,00" << "1,75" << 0 << 70.0 << "txtPesoP:9000000000000000000;txtTempoP:1" << 1
            << "O valor calórico calculado está fora dos limites. Verifique o peso e o tempo informados." << "txtPesoP";
        QTest::newRow("gain, result beyond 64 bits")
            << 0 << "35" << "70,00" << "1,75" << 0 << 75.0 << "txtPesoG:9000000000000000000;txtTempoG:1" << 1
            << "O valor calórico calculado está fora dos limites. Verifique o peso e o tempo informados." << "txtPesoG";
    }
    void conferencias()
    {
        QFETCH(QString, noObjetivo);
        QFETCH(int, pagina);
        QFETCH(QString, mensagem);
        QFETCH(QString, foco);
        MessageRecorder mensagens;

        TfrmTutorialValorCalorico *janela = AbreComOPaciente();
        if (pagina == 1) {
            ClickCentre(Ui().btnAvancar);
            QCOMPARE(Pagina(), 1);
            // Steps are separated by ";", and SkipEmptyParts means an empty entry types nothing.
            for (const QString &passo : noObjetivo.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
                const QString campo = passo.section(QLatin1Char(':'), 0, 0);
                // The field is found by object name; section(":", 1) takes everything after the
                // first colon as the keys.
                Digita(janela->findChild<QWidget *>(campo), passo.section(QLatin1Char(':'), 1));
            }
        }
        // A snapshot of the goal fields, to prove a refused step changes none of them.
        const QString antes = Campos();
        ClickCentre(Ui().btnAvancar);

        // Exactly one message, made of the "Impossível Continuar. " prefix and the reason, shown
        // as information.
        QCOMPARE(mensagens.Texts(), QStringList{QStringLiteral("Impossível Continuar. ") + mensagem});
        QCOMPARE(mensagens.Messages().first().kind, MessageKind::Information);
        QCOMPARE(Pagina(), pagina);
        QCOMPARE(Ui().indPaginas->Atual(), pagina);
        QCOMPARE(Campos(), antes);
        QCOMPARE(Foco(), janela->findChild<QWidget *>(foco));
        // When the refusal lands on a value field, its whole text is selected for retyping.
        if (auto *campo = qobject_cast<TkvEditValue *>(Foco()))
            QVERIFY(Selecionado(campo));
        // The result label keeps its bare text, so no calculation was made.
        QCOMPARE(Ui().lblResultado->text(), QStringLiteral("Kcal por dia"));
    }

    // The three boxes are one choice; the checked one stays checked.
    void caixasDeObjetivo()
    {
        m_editor->Paciente(0, QStringLiteral("35"), QStringLiteral("75,00"), QStringLiteral("1,75"));
        Abre(70);
        ClickCentre(Ui().btnAvancar);
        // Weight 75 against a target of 70 presets a loss of 5 kg.
        QCOMPARE(Objetivo(), QStringLiteral("P"));
        Digita(Ui().txtTempoP, QStringLiteral("3"));
        QCOMPARE(Campos(), QStringLiteral("0,00|0|5,00|3|P"));

        // Clicking the checked box: still checked, its figures back at 0.
        ClickCentre(Ui().chkPerder);
        QCOMPARE(Objetivo(), QStringLiteral("P"));
        QCOMPARE(Campos(), QStringLiteral("0,00|0|0,00|0|P"));
        QVERIFY(Selecionado(Ui().txtPesoP));

        Digita(Ui().txtPesoP, QStringLiteral("400"));
        // Switching to gain clears the loss figures typed so far and moves the selection to the
        // gain kilograms.
        ClickCentre(Ui().chkGanhar);
        QCOMPARE(Objetivo(), QStringLiteral("G"));
        QCOMPARE(Campos(), QStringLiteral("0,00|0|0,00|0|G"));
        QVERIFY(Selecionado(Ui().txtPesoG));

        Digita(Ui().txtPesoG, QStringLiteral("250"));
        // Keeping clears all four fields, disables both pairs and sends the focus to "Avançar >".
        ClickCentre(Ui().chkManter);
        QCOMPARE(Objetivo(), QStringLiteral("M"));
        QCOMPARE(Campos(), QStringLiteral("0,00|0|0,00|0|"));
        QCOMPARE(Foco(), Ui().btnAvancar);

        // Clicking the already checked "keep" box leaves it checked.
        ClickCentre(Ui().chkManter);
        QCOMPARE(Objetivo(), QStringLiteral("M"));
        QCOMPARE(Foco(), Ui().btnAvancar);

        // The space bar on a box is a click too.
        Ui().chkGanhar->setFocus(Qt::TabFocusReason);
        // Space on the focused box acts as a click.
        QTest::keyClick(Ui().chkGanhar, Qt::Key_Space);
        QCOMPARE(Objetivo(), QStringLiteral("G"));
        QCOMPARE(Campos(), QStringLiteral("0,00|0|0,00|0|G"));
    }

    // Back to page 1 keeps every entry; going forward again presets the
    // goal anew and computes again.
    void voltaEReinicia()
    {
        MessageRecorder mensagens;
        m_editor->Paciente(0, QStringLiteral("40"), QStringLiteral("80,00"), QStringLiteral("1,80"));
        Abre(83);
        Escolhe(Ui().cboNivel, 1);
        ClickCentre(Ui().btnAvancar);
        Digita(Ui().txtTempoG, QStringLiteral("6"));

        ClickCentre(Ui().btnVoltar);
        QCOMPARE(Pagina(), 0);
        QCOMPARE(Ui().indPaginas->Atual(), 0);
        QCOMPARE(BotoesVisiveis(), (QStringList{"btnAvancar", "btnCancelar"}));
        QCOMPARE(Foco(), Ui().cboNivel);
        // Going back keeps the goal: 3 kg to gain (83 - 80) and the 6 months typed.
        QCOMPARE(Campos(), QStringLiteral("3,00|6|0,00|0|G"));

        // Forward again: the goal is preset anew, the months back at 0.
        ClickCentre(Ui().btnAvancar);
        // Re-entering page 2 recomputes the kilograms and sets the months back to 0.
        QCOMPARE(Campos(), QStringLiteral("3,00|0|0,00|0|G"));
        Digita(Ui().txtTempoG, QStringLiteral("6"));
        ClickCentre(Ui().btnAvancar);
        QCOMPARE(Ui().lblResultado->text(), QStringLiteral("2898 Kcal por dia"));

        // Reiniciar returns to page 1 keeping the activity, the weight and the goal fields.
        ClickCentre(Ui().btnReiniciar);
        QCOMPARE(Pagina(), 0);
        QCOMPARE(Ui().lblCabecalho->text(), QStringLiteral("Confirme, complete ou corrija as informações abaixo"));
        QCOMPARE(BotoesVisiveis(), (QStringList{"btnAvancar", "btnCancelar"}));
        QCOMPARE(Foco(), Ui().cboNivel);
        QCOMPARE(Ui().cboNivel->currentIndex(), 1);
        QCOMPARE(Ui().txtPeso->text(), QStringLiteral("80,00"));
        QCOMPARE(Campos(), QStringLiteral("3,00|6|0,00|0|G"));

        // A new weight: the goal follows it.
        Digita(Ui().txtPeso, QStringLiteral("8100"));
        ClickCentre(Ui().btnAvancar);
        QCOMPARE(Objetivo(), QStringLiteral("G"));
        QCOMPARE(Campos(), QStringLiteral("2,00|0|0,00|0|G"));
        Digita(Ui().txtTempoG, QStringLiteral("6"));
        ClickCentre(Ui().btnAvancar);
        // 280,8 + 1,11 x (15,91 x 81 + 539,6 x 1,8) + 2 / 6 x 253 = 2873,72
        QCOMPARE(Ui().lblResultado->text(), QStringLiteral("2873 Kcal por dia"));
        QCOMPARE(mensagens.Texts(), QStringList());

        // Weight reaches the target now: keep, straight through.
        ClickCentre(Ui().btnReiniciar);
        // 83,00 equals the target, so the goal becomes keep, and the next "Avançar >" reaches the
        // result without months.
        Digita(Ui().txtPeso, QStringLiteral("8300"));
        ClickCentre(Ui().btnAvancar);
        QCOMPARE(Objetivo(), QStringLiteral("M"));
        ClickCentre(Ui().btnAvancar);
        QCOMPARE(Pagina(), 2);
        QCOMPARE(mensagens.Texts(), QStringList());
    }

    void cancelarNaoEscreve_data()
    {
        QTest::addColumn<int>("pagina");
        QTest::newRow("on page 1") << 0;
        QTest::newRow("on page 2") << 1;
    }
    void cancelarNaoEscreve()
    {
        QFETCH(int, pagina);
        m_editor->Paciente(0, QStringLiteral("35"), QStringLiteral("70,00"), QStringLiteral("1,75"));
        // A known figure is placed in the editor's vGet so that cancelling can be seen to leave it
        // untouched.
        frmPlano->vGet = QStringLiteral("1800");
        Abre(70);
        // Zero or one click reaches page 1 or page 2 before cancelling.
        for (int i = 0; i < pagina; ++i)
            ClickCentre(Ui().btnAvancar);
        QCOMPARE(Pagina(), pagina);
        ClickCentre(Ui().btnCancelar);
        QTRY_VERIFY(frmTutorialValorCalorico.isNull());
        QCOMPARE(frmPlano->vGet, QStringLiteral("1800"));
    }

    // Moving forward by the page indicator or the keyboard passes the same
    // checks as "Avançar >", page by page; going back checks nothing.
    void outrosCaminhos_data()
    {
        QTest::addColumn<QString>("peso");
        QTest::addColumn<int>("inicio"); // the page reached with "Avançar >" first
        QTest::addColumn<QString>("como");
        QTest::addColumn<int>("pagina");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("foco");

        // The target weight is 70,00.
        const QString tempo = QStringLiteral("Impossível Continuar. Tempo para Atingir o Objetivo Inválido ou não Informado.");
        const QString peso = QStringLiteral("Impossível Continuar. Peso Inválido ou não Informado.");
        // "dot:N" clicks the indicator dot of page N, counted from 0. "key:X" presses End, Home or
        // Right on the focused indicator, and "ctrl:next"/"ctrl:prev" press Ctrl+Tab or
        // Ctrl+Shift+Tab. Space separates steps. A jump stops at the first page whose check fails,
        // where the refusal's focus applies.
        QTest::newRow("dot 3 from page 1, losing") << "75,00" << 0 << "dot:2" << 1 << tempo << "txtTempoP";
        QTest::newRow("dot 3 from page 1, no weight") << "0,00" << 0 << "dot:2" << 0 << peso << "btnCancelar";
        QTest::newRow("dot 3 from page 1, keeping") << "70,00" << 0 << "dot:2" << 2 << "" << "btnFinalizar";
        QTest::newRow("dot 2 from page 1") << "75,00" << 0 << "dot:1" << 1 << "" << "txtPesoP";
        QTest::newRow("dot 2 from page 1, no weight") << "0,00" << 0 << "dot:1" << 0 << peso << "btnCancelar";
        QTest::newRow("dot 3 from page 2, no months") << "75,00" << 1 << "dot:2" << 1 << tempo << "txtTempoP";
        QTest::newRow("End key on the dots") << "75,00" << 0 << "key:End" << 1 << tempo << "txtTempoP";
        QTest::newRow("Right key on the dots, no weight") << "0,00" << 0 << "key:Right" << 0 << peso << "btnCancelar";
        QTest::newRow("Ctrl+Tab on page 2, no months") << "75,00" << 1 << "ctrl:next" << 1 << tempo << "txtTempoP";
        QTest::newRow("Ctrl+Tab on page 1, no weight") << "0,00" << 0 << "ctrl:next" << 0 << peso << "btnCancelar";
        QTest::newRow("Ctrl+Tab twice, keeping") << "70,00" << 0 << "ctrl:next ctrl:next" << 2 << "" << "btnFinalizar";
        QTest::newRow("back: dot 1 from page 3") << "70,00" << 2 << "dot:0" << 0 << "" << "cboNivel";
        QTest::newRow("back: dot 2 from page 3") << "70,00" << 2 << "dot:1" << 1 << "" << "btnAvancar";
        QTest::newRow("back: Ctrl+Shift+Tab on page 2") << "75,00" << 1 << "ctrl:prev" << 0 << "" << "cboNivel";
        QTest::newRow("back: Home key on the dots") << "75,00" << 1 << "key:Home" << 0 << "" << "cboNivel";
    }
    void outrosCaminhos()
    {
        QFETCH(QString, peso);
        QFETCH(int, inicio);
        QFETCH(QString, como);
        QFETCH(int, pagina);
        QFETCH(QString, mensagem);
        QFETCH(QString, foco);
        m_editor->Paciente(0, QStringLiteral("35"), peso, QStringLiteral("1,75"));
        MessageRecorder mensagens;

        TfrmTutorialValorCalorico *janela = Abre(70);
        for (int i = 0; i < inicio; ++i)
            ClickCentre(Ui().btnAvancar);
        QCOMPARE(Pagina(), inicio);
        // The result text before moving, to show that a refused or backward move computes nothing.
        const QString resultado = Ui().lblResultado->text();

        for (const QString &passo : como.split(QLatin1Char(' '))) {
            const QString tipo = passo.section(QLatin1Char(':'), 0, 0);
            const QString qual = passo.section(QLatin1Char(':'), 1);
            if (tipo == QLatin1String("dot")) {
                QTest::mouseClick(Ui().indPaginas, Qt::LeftButton, {}, Ponto(qual.toInt()));
            } else if (tipo == QLatin1String("ctrl")) {
                if (qual == QLatin1String("next"))
                    QTest::keyClick(Foco(), Qt::Key_Tab, Qt::ControlModifier);
                else
                    QTest::keyClick(Foco(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
            } else {
                Ui().indPaginas->setFocus(Qt::TabFocusReason);
                // Any key word other than End or Home falls through to Right.
                const Qt::Key tecla = qual == QLatin1String("End")    ? Qt::Key_End
                                      : qual == QLatin1String("Home") ? Qt::Key_Home
                                                                       : Qt::Key_Right;
                QTest::keyClick(Ui().indPaginas, tecla);
            }
        }

        QCOMPARE(mensagens.Texts(), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
        QCOMPARE(Pagina(), pagina);
        QCOMPARE(Ui().indPaginas->Atual(), pagina);
        QCOMPARE(Foco(), janela->findChild<QWidget *>(foco));
        // Page 3 shows only what passed the checks.
        QCOMPARE(Ui().lblResultado->text(), pagina == 2 ? QStringLiteral("2386 Kcal por dia") : resultado);
    }

    // The editor's way in: created when the reference is empty, the target
    // weight handed over, shown modally; each opening starts afresh.
    void abertoPeloEditor()
    {
        // The last argument is the editor's target weight, read back below through txtPesoAlvo.
        m_editor->Paciente(0, QStringLiteral("35"), QStringLiteral("70,00"), QStringLiteral("1,75"), QStringLiteral("70,00"));
        bool modal = false;
        // The handler is registered before the call that opens the window modally; it drives the
        // window while it is shown, and this case then checks that it ran on the calculator
        // window.
        WhenModal([&](QWidget *janela) {
            // Keys go where the focus is once the window is the active one.
            QVERIFY(QTest::qWaitForWindowActive(janela));
            modal = janela == frmTutorialValorCalorico && janela->isModal();
            // Activity item 2 with weight equal to the target, so the goal is keep.
            Escolhe(Ui().cboNivel, 2);
            ClickCentre(Ui().btnAvancar);
            QTest::keyClick(Foco(), Qt::Key_Return); // "Avançar >" has the focus when keeping
            ClickCentre(Ui().btnFinalizar);
        });
        AbreTutorialValorCalorico(frmPlano->txtPesoAlvo->GetValue());
        QVERIFY(modal);
        QVERIFY(frmTutorialValorCalorico.isNull());
        // 662 - 333,55 + 1,25 x (1113,7 + 944,3) = 2900,95
        QCOMPARE(frmPlano->vGet, QStringLiteral("2900"));

        // A second opening: the first activity again, the editor's new data.
        frmPlano->txtPesoC->setText(QStringLiteral("72,00"));
        // A second opening must start over on page 1 with the first activity and the editor's new
        // weight, not the last run's choices.
        WhenModal([&](QWidget *) {
            QCOMPARE(Ui().cboNivel->currentIndex(), 0);
            QCOMPARE(Ui().txtPeso->text(), QStringLiteral("72,00"));
            QCOMPARE(Pagina(), 0);
            ClickCentre(Ui().btnCancelar);
        });
        AbreTutorialValorCalorico(70);
        QVERIFY(frmTutorialValorCalorico.isNull());
        // Cancelling the second opening leaves the first result in the editor.
        QCOMPARE(frmPlano->vGet, QStringLiteral("2900"));
    }
};

PRAVIK_TEST_MAIN(TestTutorialValorCalorico)
#include "tst_tutorialvalorcalorico.moc"
