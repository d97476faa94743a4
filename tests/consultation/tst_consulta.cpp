/*
 * Drives the consultation window with real key and mouse events on top of ProgramaDeTeste. init
 * builds a new program on a fresh copy of the database for every test and waits for the control
 * panel to be exposed. cleanup clears the chart opener and then destroys the program, which ends
 * pending modal watches and deletes the windows. Most tests open the window through AbreConsulta
 * and drive it directly. The first test opens it from the control panel as a modal window, so its
 * checks run inside WhenModalWindow callbacks scheduled before the click. MessageRecorder objects
 * capture the message boxes shown while they live.
 */
#include "consultafixture.h"
#include "dialogs.h"
#include "imagebutton.h"
#include "kvComboBox.h"
#include "kvDateEdit.h"
#include "kvEdit.h"
#include "kvMemo.h"
#include "messagerecorder.h"
#include "openers.h"
#include "testmain.h"
#include "ui_untConsulta_LocPaciente.h"
#include "untEscolhaDoPlano.h"
#include "widgetactions.h"

#include <QPushButton>

// The consultation window on its own: how it opens, its fields, the body
// mass index, the checks before a plan, the notice buttons and the chart
// action. Driven with real keys and clicks.
class TestConsulta : public QObject
{
    Q_OBJECT

    std::unique_ptr<ProgramaDeTeste> m_programa;

    // The values a fresh window shows, field by field, as texts.
    static QStringList Valores(TfrmConsulta_LocPaciente *c)
    {
        // The order here matches ValoresIniciais, so a failed comparison points at the field that
        // differs.
        return {c->txtDesPaciente->text(), c->cboSexo->currentText(), c->cboEtnia->currentText(),
                c->txtDataC->text(),       c->txtIdadeC->text(),      c->txtPesoC->text(),
                c->txtEstaturaC->text(),   c->txtIMCC->text(),        c->txtPesoAlvo->text(),
                c->memProntuario->toPlainText()};
    }
    static QStringList ValoresIniciais()
    {
        // The date text agrees with the QDate(2015, 3, 6) checked in the first test. Age has no
        // decimals, so it shows "0", while the other numeric fields show "0,00".
        return {QString(), QStringLiteral("MASCULINO"), QStringLiteral("BRANCO"), QStringLiteral("06/03/2015"),
                QStringLiteral("0"), QStringLiteral("0,00"), QStringLiteral("0,00"), QStringLiteral("0,00"),
                QStringLiteral("0,00"), QString()};
    }

    // Fills the window as a user would, field by field with the keyboard.
    static void Preenche(TfrmConsulta_LocPaciente *c, const QString &nome, const QString &idade, const QString &peso,
                         const QString &estatura)
    {
        // Escreve only adds characters, so Ctrl+A and Backspace empty the name first. Digita
        // clears the numeric fields on its own.
        QTest::mouseClick(c->txtDesPaciente, Qt::LeftButton);
        QTest::keyClick(c->txtDesPaciente, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(c->txtDesPaciente, Qt::Key_Backspace);
        Escreve(c->txtDesPaciente, nome);
        Digita(c->txtIdadeC, idade);
        Digita(c->txtPesoC, peso);
        Digita(c->txtEstaturaC, estatura);
        // Leaving the height field is what recalculates the body mass index, as the tests below
        // show.
        QTest::keyClick(c->txtEstaturaC, Qt::Key_Tab);
    }

private slots:
    void init()
    {
        m_programa = std::make_unique<ProgramaDeTeste>();
        QVERIFY(QTest::qWaitForWindowExposed(frmMenu));
    }

    void cleanup()
    {
        // Must come before the reset: chartActionOpensTheGrowthChart installs a lambda that holds
        // references to its local variables, and it must not outlive them.
        WindowOpeners().Graficos = nullptr;
        m_programa.reset();
    }

    void opensFromTheControlPanelFreshEachTime()
    {
        // First opening: the layout, the initial values, the focus in the
        // name; the user changes everything and closes the window.
        QPointer<TfrmConsulta_LocPaciente> primeira;
        // QCOMPARE and QVERIFY inside this lambda return only from the lambda on failure. The
        // failure is still recorded, and the outer QVERIFY(*abriu) shows whether the callback ran
        // at all.
        auto abriu = WhenModalWindow<TfrmConsulta_LocPaciente>([&](TfrmConsulta_LocPaciente *c) {
            primeira = c;
            QCOMPARE(c->windowTitle(), QStringLiteral("Consultas"));
            QCOMPARE(c->size(), QSize(1132, 650));
            // Without a close button on the title bar, btnFechar is the only way out that the test
            // uses.
            QVERIFY(!(c->windowFlags() & Qt::WindowCloseButtonHint));
            QCOMPARE(Valores(c), ValoresIniciais());
            QCOMPARE(c->txtDataC->date(), QDate(2015, 3, 6));
            QCOMPARE(c->txtIdadeC->GetDecimalPlaces(), 0);
            QCOMPARE(c->txtPesoC->GetDecimalPlaces(), 2);
            // QTRY_ because the focus can settle in a later pass of the event loop after the
            // window shows.
            QTRY_COMPARE(QApplication::focusWidget(), c->txtDesPaciente);

            Escreve(c->txtDesPaciente, QStringLiteral("maria"));
            // Enter in the name moves on at once, before any other field
            // was visited.
            QTest::keyClick(c->txtDesPaciente, Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget(), c->cboSexo);
            c->cboSexo->setCurrentIndex(1);
            Digita(c->txtIdadeC, QStringLiteral("30"));
            Digita(c->txtPesoC, QStringLiteral("6000"));
            Escreve(c->memProntuario, QStringLiteral("dor"));
            // Typed in lower case, stored in upper case, because the name field converts its
            // input.
            QCOMPARE(c->txtDesPaciente->text(), QStringLiteral("MARIA"));
            ClickCentre(c->ui->btnFechar);
        });
        ClickCentre(frmMenu->Button(QStringLiteral("btnConsultas")));
        QVERIFY(*abriu);
        // The QPointer becomes null once the window object is deleted, so closing the window
        // destroys it. The next line shows that the global pointer is reset as well.
        QTRY_VERIFY(!primeira);
        QVERIFY(!frmConsulta_LocPaciente);

        // Second opening: nothing of the first consultation is left.
        QStringList valores;
        // Replaces the first flag with a new watch. The earlier watch stopped when it ran.
        abriu = WhenModalWindow<TfrmConsulta_LocPaciente>([&](TfrmConsulta_LocPaciente *c) {
            valores = Valores(c);
            ClickCentre(c->ui->btnFechar);
        });
        ClickCentre(frmMenu->Button(QStringLiteral("btnConsultas")));
        QVERIFY(*abriu);
        // The values were read inside the callback, before btnFechar closed the window.
        QCOMPARE(valores, ValoresIniciais());
        QTRY_VERIFY(!frmConsulta_LocPaciente);
    }

    void layoutOfTheWindow()
    {
        TfrmConsulta_LocPaciente *c = m_programa->AbreConsulta();
        const Ui::TfrmConsulta_LocPaciente &ui = *c->ui;
        QCOMPARE(ui.layPaciente->height(), 33);
        QCOMPARE(ui.layMedidas->height(), 35);
        QCOMPARE(c->memProntuario->height(), 415);
        QCOMPARE(c->memProntuario->GetCharCase(), ccUpper);
        QCOMPARE(ui.layBotoes->height(), 47);
        QCOMPARE(ui.layBotoes->palette().color(ui.layBotoes->backgroundRole()), QColor(0xE9, 0xB1, 0x88));
        QCOMPARE(ui.layRodape->height(), 42);
        QCOMPARE(c->cboSexo->width(), 146);
        QCOMPARE(c->cboEtnia->width(), 192);
        QCOMPARE(c->txtDataC->width(), 90);
        QCOMPARE(c->txtDesPaciente->font().family(), QStringLiteral("Arial"));
        QCOMPARE(c->txtDesPaciente->GetCharCase(), ccUpper);
        QVERIFY(c->txtDesPaciente->GetEnterAsTab());
        QVERIFY(!c->txtIMCC->isEnabled());
        for (TkvEditValue *campo : {c->txtIdadeC, c->txtPesoC, c->txtEstaturaC, c->txtIMCC, c->txtPesoAlvo}) {
            QCOMPARE(campo->width(), 55);
            QCOMPARE(campo->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        }
        QStringList sexos, etnias;
        for (int i = 0; i < c->cboSexo->count(); ++i)
            sexos << c->cboSexo->itemText(i);
        for (int i = 0; i < c->cboEtnia->count(); ++i)
            etnias << c->cboEtnia->itemText(i);
        QCOMPARE(sexos, (QStringList{QStringLiteral("MASCULINO"), QStringLiteral("FEMININO")}));
        QCOMPARE(etnias, (QStringList{QStringLiteral("ASIÁTICO"), QStringLiteral("BRANCO"),
                                      QStringLiteral("AFRO-DESCENDENTE")}));

        // The strip, left to right, and the bottom bar.
        const QList<QPushButton *> faixa{ui.btnAddImpressos, ui.btnAddMedidas, ui.btnAddExames, ui.btnAddInquerito,
                                         ui.btnAddPlanos,    ui.btnAddGestante, ui.btnProntuario};
        const QStringList textos{QStringLiteral("[+] Impressos"), QStringLiteral("[+] Medidas"),
                                 QStringLiteral("[+] Exames"),    QStringLiteral("[+] Inquérito"),
                                 QStringLiteral("[+] Plano"),     QStringLiteral("[+] Gestante"),
                                 QStringLiteral("Abrir Prontuário Completo")};
        for (int i = 0; i < faixa.size(); ++i) {
            QCOMPARE(faixa[i]->text(), textos[i]);
            QVERIFY(faixa[i]->font().bold());
            // Each strip button starts where the previous one ends. The first six are 150 wide,
            // and the seventh, btnProntuario, reaches the strip's right edge (checked below).
            if (i > 0)
                QCOMPARE(faixa[i]->x(), faixa[i - 1]->x() + faixa[i - 1]->width());
            if (i < 6)
                QCOMPARE(faixa[i]->width(), 150);
        }
        QCOMPARE(ui.btnProntuario->geometry().right(), ui.layBotoes->width() - 1);
        QCOMPARE(ui.btnFechar->width(), 161);
        QCOMPARE(ui.btnFechar->geometry().right(), ui.layRodape->width() - 1);
        QVERIFY(ui.btnImprimir->width() > 900);

        // The chart action's button lies in the free room under the
        // clinical text, clear of the rows, the text and the strip.
        QVERIFY(ui.btnGrafico->isVisible());
        QVERIFY(c->rect().contains(ui.btnGrafico->geometry()));
        for (QWidget *parte : std::initializer_list<QWidget *>{ui.layPaciente, ui.layMedidas, c->memProntuario,
                                                               ui.layBotoes, ui.layRodape})
            QVERIFY2(!parte->geometry().intersects(ui.btnGrafico->geometry()), qPrintable(parte->objectName()));
        for (QLabel *rotulo : ui.layMedidas->findChildren<QLabel *>())
            QCOMPARE(rotulo->font().pointSize(), 12);
    }

    void enterMovesThroughTheFieldsInOrder()
    {
        TfrmConsulta_LocPaciente *c = m_programa->AbreConsulta();
        QTRY_COMPARE(QApplication::focusWidget(), c->txtDesPaciente);
        // Sent to whatever has focus, which proves the name field really has it. "á" goes as one
        // key event carrying its text.
        Escreve(QApplication::focusWidget(), QStringLiteral("ana d'ávila"));
        QCOMPARE(c->txtDesPaciente->text(), QStringLiteral("ANA D'ÁVILA"));

        const QList<QWidget *> ordem{c->cboSexo,  c->cboEtnia,     c->txtDataC,    c->txtIdadeC,
                                     c->txtPesoC, c->txtEstaturaC, c->txtPesoAlvo, c->memProntuario};
        // Starting in the name field, each Return must land on the next widget in this list.
        for (QWidget *proximo : ordem) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget(), proximo);
        }
        // In the clinical text Enter breaks the line, and typing is upper case.
        Escreve(c->memProntuario, QStringLiteral("linha um"));
        QTest::keyClick(c->memProntuario, Qt::Key_Return);
        Escreve(c->memProntuario, QStringLiteral("dois"));
        QCOMPARE(c->memProntuario->toPlainText(), QStringLiteral("LINHA UM\nDOIS"));
        QCOMPARE(QApplication::focusWidget(), c->memProntuario);

        // Tab goes round to the sex, past the name and the body mass index;
        // Shift+Enter steps back.
        QTest::keyClick(c->memProntuario, Qt::Key_Tab);
        // From the clinical text, Tab wraps to the sex box, skipping the name field.
        QCOMPARE(QApplication::focusWidget(), c->cboSexo);
        QTest::keyClick(c->cboSexo, Qt::Key_Tab);
        QTest::keyClick(c->cboEtnia, Qt::Key_Return, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), c->cboSexo);
    }

    void bodyMassIndexOnLeavingWeightOrHeight_data()
    {
        QTest::addColumn<QString>("peso");
        QTest::addColumn<QString>("estatura");
        QTest::addColumn<bool>("saiDoPeso");
        QTest::addColumn<QString>("imc");

        // Digita types raw digits into two-decimal fields: "7000" shows 70,00 and "175" shows
        // 1,75. The index is then 70 / 1.75² = 22.857, shown as 22,86.
        QTest::newRow("leaving the height") << "7000" << "175" << false << "22,86";
        QTest::newRow("leaving the weight") << "7000" << "175" << true << "22,86";
        QTest::newRow("height 0,00") << "7000" << "0" << false << "0,00";
        QTest::newRow("weight 0,00") << "0" << "175" << true << "0,00";
        QTest::newRow("half to even") << "10125" << "100" << false << "101,25";
    }

    void bodyMassIndexOnLeavingWeightOrHeight()
    {
        QFETCH(QString, peso);
        QFETCH(QString, estatura);
        QFETCH(bool, saiDoPeso);
        QFETCH(QString, imc);

        TfrmConsulta_LocPaciente *c = m_programa->AbreConsulta();
        // The field left last is typed last.
        Digita(saiDoPeso ? c->txtEstaturaC : c->txtPesoC, saiDoPeso ? estatura : peso);
        Digita(saiDoPeso ? c->txtPesoC : c->txtEstaturaC, saiDoPeso ? peso : estatura);
        // Tab leaves the field typed last, which triggers the calculation.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(c->txtIMCC->text(), imc);
    }

    void bodyMassIndexWaitsForTheExit()
    {
        TfrmConsulta_LocPaciente *c = m_programa->AbreConsulta();
        Digita(c->txtPesoC, QStringLiteral("7000"));
        Digita(c->txtEstaturaC, QStringLiteral("175"));
        // Typing the height changes nothing until the field is left.
        QCOMPARE(c->txtIMCC->text(), QStringLiteral("0,00"));
        // Digita's click in the weight field leaves the height field. The index is then computed
        // from 70,00 and 1,75, giving 22,86, before 80,00 is typed.
        Digita(c->txtPesoC, QStringLiteral("8000"));
        QCOMPARE(c->txtIMCC->text(), QStringLiteral("22,86"));
        // Leaving by a click on another field counts as well.
        QTest::mouseClick(c->txtPesoAlvo, Qt::LeftButton);
        // Leaving the weight field gives 80 / 1.75² = 26.12.
        QCOMPARE(c->txtIMCC->text(), QStringLiteral("26,12"));
        // No other field reacts.
        Digita(c->txtIdadeC, QStringLiteral("40"));
        Digita(c->txtPesoAlvo, QStringLiteral("6500"));
        QTest::mouseClick(c->memProntuario, Qt::LeftButton);
        QCOMPARE(c->txtIMCC->text(), QStringLiteral("26,12"));
    }

    void planChecksStopAtTheFirstFailure_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("idade");
        QTest::addColumn<QString>("peso");
        QTest::addColumn<QString>("estatura");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("campo");

        const QString paciente = QStringLiteral("Impossível Continuar. Paciente inválido ou não informado.");
        const QString idade = QStringLiteral("Impossível Continuar. Idade inválida ou não informada.");
        const QString peso = QStringLiteral("Impossível Continuar. Peso inválido ou não informado.");
        const QString estatura = QStringLiteral("Impossível Continuar. Estatura inválida ou não informada.");
        // The rows fix the order of the checks: name, age, weight, height. A name of spaces counts
        // as empty. With both weight and height at 0, only the weight message appears.
        QTest::newRow("empty name") << "" << "30" << "7000" << "175" << paciente << "txtDesPaciente";
        QTest::newRow("blank name, nothing else") << "   " << "0" << "0" << "0" << paciente << "txtDesPaciente";
        QTest::newRow("age 0, the rest filled") << "ANA" << "0" << "7000" << "175" << idade << "txtIdadeC";
        QTest::newRow("weight 0") << "ANA" << "30" << "0" << "175" << peso << "txtPesoC";
        QTest::newRow("weight and height 0") << "ANA" << "30" << "0" << "0" << peso << "txtPesoC";
        QTest::newRow("height 0") << "ANA" << "30" << "7000" << "0" << estatura << "txtEstaturaC";
    }

    void planChecksStopAtTheFirstFailure()
    {
        QFETCH(QString, nome);
        QFETCH(QString, idade);
        QFETCH(QString, peso);
        QFETCH(QString, estatura);
        QFETCH(QString, mensagem);
        QFETCH(QString, campo);

        TfrmConsulta_LocPaciente *c = m_programa->AbreConsulta();
        Preenche(c, nome, idade, peso, estatura);
        const QStringList antes = Valores(c);
        // The focus goes elsewhere first, so it has somewhere to come back from.
        QTest::mouseClick(c->memProntuario, Qt::LeftButton);

        MessageRecorder mensagens;
        // A 500 ms deadline, and the 600 ms wait below lets the watch expire. A false flag then
        // proves the plan-choice window never opened. If it does open, the cancel call closes it
        // so the test cannot hang.
        auto escolha = WhenModalWindow<TfrmEscolhaDoPlano>([](TfrmEscolhaDoPlano *e) { e->btnCancelarClick(); }, 500);
        ClickCentre(c->ui->btnAddPlanos);
        QTest::qWait(600);

        QCOMPARE(mensagens.Texts(), QStringList{mensagem});
        QCOMPARE(mensagens.Messages().first().kind, MessageKind::Plain);
        QVERIFY(!*escolha);
        auto *alvo = c->findChild<QLineEdit *>(campo);
        QCOMPARE(QApplication::focusWidget(), alvo);
        // The field that failed gets the focus back with its whole text selected.
        QCOMPARE(alvo->selectedText(), alvo->text());
        QCOMPARE(Valores(c), antes);
        // ProgramaDeTeste::Consulta reads through its own connection, so this proves no plan row
        // was committed.
        QVERIFY(m_programa->Consulta(QStringLiteral("SELECT PLA_COD__ FROM CONSULTAS_PLANO")).isEmpty());
    }

    void targetWeightIsNotChecked()
    {
        TfrmConsulta_LocPaciente *c = m_programa->AbreConsulta();
        Preenche(c, QStringLiteral("ANA"), QStringLiteral("30"), QStringLiteral("7000"), QStringLiteral("175"));
        MessageRecorder mensagens;
        // The target weight stays at 0,00 and yet the plan-choice window opens. Cancelling it
        // closes it without a message.
        auto escolha = WhenModalWindow<TfrmEscolhaDoPlano>([](TfrmEscolhaDoPlano *e) { ClickCentre(e->findChild<TImageButton *>(QStringLiteral("btnCancelar"))); });
        ClickCentre(c->ui->btnAddPlanos);
        QVERIFY(*escolha);
        QVERIFY(mensagens.Messages().isEmpty());
    }

    void missingFunctionsShowTheNotice_data()
    {
        QTest::addColumn<QString>("botao");
        // Every strip button except btnAddPlanos shows the same notice.
        for (const char *nome : {"btnAddImpressos", "btnAddMedidas", "btnAddExames", "btnAddInquerito",
                                 "btnAddGestante", "btnProntuario"})
            QTest::newRow(nome) << QString::fromLatin1(nome);
    }

    void missingFunctionsShowTheNotice()
    {
        QFETCH(QString, botao);
        TfrmConsulta_LocPaciente *c = m_programa->AbreConsulta();
        Preenche(c, QStringLiteral("ANA"), QStringLiteral("30"), QStringLiteral("7000"), QStringLiteral("175"));
        const QStringList antes = Valores(c);
        MessageRecorder mensagens;
        ClickCentre(c->findChild<QPushButton *>(botao));
        // The notice is an Information box, while the plan checks above use Plain boxes.
        QCOMPARE(mensagens.Texts(), QStringList{EditionNoticeText});
        QCOMPARE(mensagens.Messages().first().kind, MessageKind::Information);
        QVERIFY(c->isVisible());
        QCOMPARE(Valores(c), antes);
    }

    void chartActionOpensTheGrowthChart()
    {
        TfrmConsulta_LocPaciente *c = m_programa->AbreConsulta();
        c->cboSexo->setCurrentIndex(1);
        int aberturas = 0;
        QString sexoLido;
        // The chart window reads the consultation, open beneath it.
        WindowOpeners().Graficos = [&] {
            ++aberturas;
            sexoLido = frmConsulta_LocPaciente && frmConsulta_LocPaciente->isVisible()
                ? frmConsulta_LocPaciente->cboSexo->currentText()
                : QString();
        };
        QCOMPARE(c->ui->btnGrafico->text(), QStringLiteral("Gráfico IMC x Idade"));
        ClickCentre(c->ui->btnGrafico);
        QCOMPARE(aberturas, 1);
        QCOMPARE(sexoLido, QStringLiteral("FEMININO"));

        // Without a chart window in the program the button does nothing.
        WindowOpeners().Graficos = nullptr;
        MessageRecorder mensagens;
        ClickCentre(c->ui->btnGrafico);
        QVERIFY(mensagens.Messages().isEmpty());
        QVERIFY(c->isVisible());
    }
};

PRAVIK_TEST_MAIN(TestConsulta)
#include "tst_consulta.moc"
