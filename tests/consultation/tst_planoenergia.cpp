#include "editorfixture.h"
#include "testmain.h"
#include "ui_untGetCriancas.h"
#include "ui_untTutorialValorCalorico.h"
#include "untGetFeminino2.h"
#include "untGetMasculino2.h"
#include "untTutorialValorCalorico.h"

#include <QLabel>
#include <QStackedWidget>

// The editor's calculator button as the program wires it: the real energy
// windows, driven with real clicks and keys, hand their value to the plan
// footer.
class TestPlanoEnergia : public TesteDoEditor
{
    Q_OBJECT

    // The plan's rows before the window, as the table holds them, shown
    // and pending; the calculators must leave all of it as it was.
    struct Plano
    {
        QStringList Gravadas;
        QStringList Lista;
        int Registros = 0;
    };
    static Plano EstadoDoPlano(const EditorDeTeste &e)
    {
        return Plano{e.Gravadas(), EditorDeTeste::Lista(), frmPlano->qryPlano.RecordCount()};
    }
    // Takes the later state first, then the snapshot, and also requires no pending updates.
    static void ComparaPlano(const Plano &depois, const Plano &antes)
    {
        QCOMPARE(depois.Gravadas, antes.Gravadas);
        QCOMPARE(depois.Lista, antes.Lista);
        QCOMPARE(depois.Registros, antes.Registros);
        QCOMPARE(frmPlano->qryPlano.UpdatesPending(), 0);
    }

    // The footer with the target at its end replaced: only the target moves.
    static QString ComMeta(const QString &rodape, const QString &meta)
    {
        // The target is the footer's last 5 characters, so " de     0" becomes " de  2386"; an
        // empty footer, as on an empty plan, stays empty.
        return rodape.isEmpty() ? rodape : rodape.chopped(5) + meta.rightJustified(5);
    }

    static QString Rodape() { return EditorDeTeste::Ui().kvEdit1->text(); }

    static PacienteDeTeste Paciente(int sexo, const QString &idade, const QString &pesoAlvo)
    {
        PacienteDeTeste paciente;
        paciente.Sexo = sexo;
        paciente.Idade = idade;
        paciente.PesoAlvo = pesoAlvo;
        return paciente;
    }

private slots:
    void adultoPeloTutorial_data()
    {
        QTest::addColumn<QStringList>("linhas");
        QTest::newRow("plan with rows") << QStringList{"01 - CAFÉ|11|2", "03 - ALMOÇO|16|1"};
        QTest::newRow("empty plan") << QStringList{};
    }
    // Walks the adult tutorial's three pages by keys and clicks with the editor's patient,
    // finishes it, then opens it again and cancels, checking that only the target changes.
    void adultoPeloTutorial()
    {
        QFETCH(QStringList, linhas);
        WireProgram();
        EditorDeTeste e;
        e.GravaLinhas(linhas);
        e.Abre(Paciente(0, QStringLiteral("35"), QStringLiteral("70,00")));
        // Weight and height are set on the editor, and the window's first page shows them.
        frmPlano->txtPesoC->setText(QStringLiteral("70,00"));
        frmPlano->txtEstaturaC->setText(QStringLiteral("1,75"));
        QCOMPARE(EditorDeTeste::Ui().btnTutorial->text(), QStringLiteral("Tutorial Valor Calórico"));
        const QString antes = Rodape();
        QCOMPARE(antes.isEmpty(), linhas.isEmpty());
        QVERIFY(antes.isEmpty() || antes.endsWith(QStringLiteral(" de     0")));
        const Plano plano = EstadoDoPlano(e);

        QStringList paginas;
        WhenModal([&](QWidget *modal) {
            auto *janela = qobject_cast<TfrmTutorialValorCalorico *>(modal);
            QVERIFY(janela);
            QVERIFY(QTest::qWaitForWindowActive(janela));
            const auto &u = *janela->ui;
            // Page 1 holds the editor's patient; the activity has the focus.
            QCOMPARE(u.cboSexo->currentText(), QStringLiteral("MASCULINO"));
            // The age "35" comes out with two decimals.
            QCOMPARE(u.txtIdade->text(), QStringLiteral("35,00"));
            QCOMPARE(u.txtPeso->text(), QStringLiteral("70,00"));
            QCOMPARE(u.txtEstatura->text(), QStringLiteral("1,75"));
            // The focus lands once the window system has activated it.
            QTRY_COMPARE(QApplication::focusWidget(), u.cboNivel);
            QTest::keyClick(u.cboNivel, Qt::Key_Home);
            QCOMPARE(u.cboNivel->currentText(), QStringLiteral("SEDENTÁRIO (Caminhada de 0 Km por dia)"));
            paginas << u.lblCabecalho->text();

            // Enter moves on to "Avançar >" and presses it.
            QTest::keyClick(u.cboNivel, Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget(), u.btnAvancar);
            QTest::keyClick(u.btnAvancar, Qt::Key_Return);
            QCOMPARE(u.TabControl1->currentIndex(), 1);
            paginas << u.lblCabecalho->text();
            // Weight and target alike: keep the weight.
            QVERIFY(u.chkManter->isChecked());

            ClickCentre(u.btnAvancar);
            QCOMPARE(u.TabControl1->currentIndex(), 2);
            paginas << u.lblCabecalho->text();
            QCOMPARE(u.lblResultado->text(), QStringLiteral("2386 Kcal por dia"));
            // The editor's target changes only on "Finalizar".
            QCOMPARE(frmPlano->vGet, QStringLiteral("0"));
            ClickCentre(u.btnFinalizar);
        });
        ClickCentre(EditorDeTeste::Ui().btnTutorial);

        QCOMPARE(paginas, (QStringList{QStringLiteral("Confirme, complete ou corrija as informações abaixo"),
                                       QStringLiteral("Seu paciente deseja"),
                                       QStringLiteral("Para atingir o objetivo proposto, seu paciente deverá consumir")}));
        // The finished window is deleted, so the next opening builds a new one.
        QVERIFY(frmTutorialValorCalorico.isNull());
        QCOMPARE(frmPlano->vGet, QStringLiteral("2386"));
        QCOMPARE(Rodape(), ComMeta(antes, QStringLiteral("2386")));
        QVERIFY(antes.isEmpty() || Rodape().endsWith(QStringLiteral(" de  2386")));
        ComparaPlano(EstadoDoPlano(e), plano);

        // Opened again: a fresh window; "Cancelar" leaves the target.
        QString idade;
        WhenModal([&](QWidget *modal) {
            auto *janela = qobject_cast<TfrmTutorialValorCalorico *>(modal);
            QVERIFY(janela);
            idade = janela->ui->txtIdade->text();
            // A new window opens on page 0 with no result, and the age is read again from the
            // patient.
            QCOMPARE(janela->ui->TabControl1->currentIndex(), 0);
            QCOMPARE(janela->ui->lblResultado->text(), QStringLiteral("Kcal por dia"));
            ClickCentre(janela->ui->btnCancelar);
        });
        ClickCentre(EditorDeTeste::Ui().btnTutorial);
        QCOMPARE(idade, QStringLiteral("35,00"));
        QCOMPARE(frmPlano->vGet, QStringLiteral("2386"));
        QCOMPARE(Rodape(), ComMeta(antes, QStringLiteral("2386")));
        ComparaPlano(EstadoDoPlano(e), plano);
        // No message is shown on either path.
        QCOMPARE(e.Textos(), QStringList());
    }

    // Under 18 the button opens the table of the patient's sex; the value
    // typed there becomes the target.
    void criancaPelaTabela_data()
    {
        QTest::addColumn<int>("sexo");
        QTest::addColumn<QString>("idade");
        QTest::addColumn<QStringList>("linhas");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("digitado");

        QTest::newRow("girl of 10") << 1 << "10" << QStringList{"01 - CAFÉ|11|2", "01 - CAFÉ|15|1"}
                                    << "Pravik - Gasto Energético Total em Crianças e Adolecentes do sexo Feminino"
                                    << "1500";
        QTest::newRow("boy of 17, empty plan")
            << 0 << "17" << QStringList{} << "Pravik - Gasto Energético Total em Crianças e Adolecentes do sexo Masculino"
            << "2796";
    }
    // For a child the editor opens the table window of the patient's sex; the value typed there,
    // confirmed, becomes vGet and the footer's target.
    void criancaPelaTabela()
    {
        QFETCH(int, sexo);
        QFETCH(QString, idade);
        QFETCH(QStringList, linhas);
        QFETCH(QString, titulo);
        QFETCH(QString, digitado);
        WireProgram();
        EditorDeTeste e;
        e.GravaLinhas(linhas);
        // The target weight plays no part for children.
        e.Abre(Paciente(sexo, idade, QStringLiteral("0,00")));
        QCOMPARE(EditorDeTeste::Ui().btnTutorial->text(), QStringLiteral("Gasto Energético Basal"));
        const QString antes = Rodape();
        QCOMPARE(antes.isEmpty(), linhas.isEmpty());
        const Plano plano = EstadoDoPlano(e);

        QString aberta;
        WhenModal([&](QWidget *modal) {
            auto *janela = qobject_cast<TfrmGetCriancas *>(modal);
            QVERIFY(janela);
            QVERIFY(QTest::qWaitForWindowActive(janela));
            // The title names the sex, telling the feminine and masculine windows apart.
            aberta = janela->windowTitle();
            // The field has the focus, its "0" selected: typing replaces it.
            QTRY_COMPARE(QApplication::focusWidget(), janela->ui->txtGet);
            QCOMPARE(janela->ui->txtGet->selectedText(), QStringLiteral("0"));
            QTest::keyClicks(janela->ui->txtGet, digitado);
            QCOMPARE(frmPlano->vGet, QStringLiteral("0"));
            ClickCentre(janela->ui->btnConfirmar);
        });
        ClickCentre(EditorDeTeste::Ui().btnTutorial);

        QCOMPARE(aberta, titulo);
        // Both table windows are gone once the value is confirmed.
        QVERIFY(frmGetFeminino2.isNull() && frmGetMasculino2.isNull());
        QCOMPARE(frmPlano->vGet, digitado);
        QCOMPARE(Rodape(), ComMeta(antes, digitado));
        // The typed value is padded to 5 after " de ", so "1500" shows as " 1500".
        QVERIFY(antes.isEmpty() || Rodape().endsWith(QStringLiteral(" de ") + digitado.rightJustified(5)));
        ComparaPlano(EstadoDoPlano(e), plano);
        QCOMPARE(e.Textos(), QStringList());
    }
};

PRAVIK_TEST_MAIN(TestPlanoEnergia)
#include "tst_planoenergia.moc"
