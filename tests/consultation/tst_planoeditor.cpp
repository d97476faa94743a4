/*
 * Tests the meal-plan editor by opening it over a database through the EditorDeTeste fixture and
 * driving it with clicks, keys and panel presses. Each test then compares the list lines, the
 * footer, the chart bars and the recorded messages with expected text. Each test builds its own
 * EditorDeTeste, optionally seeds rows with GravaLinhas, and calls Abre before reading Ui() or
 * frmPlano, since both refer to the open editor. A press is written as "meal|group|quantity|A or
 * R". Linha, Cabecalho and Rodape rebuild the editor's fixed-width text, so expectations read as
 * plain strings.
 */
#include "editorfixture.h"
#include "messagerecorder.h"
#include "planoligacoes.h"
#include "testmain.h"

#include <QLegend>
#include <QListWidget>
#include <QScrollBar>
#include <QValueAxis>

// The meal-plan editor window driven with real clicks on a real database:
// the panels' buttons, the list, the footer and the bars, the calculator
// button, abandoning and closing.
class TestPlanoEditor : public TesteDoEditor
{
    Q_OBJECT

    static QString B(int n) { return QString(n, QLatin1Char(' ')); }

    // A list line laid out in its columns.
    static QString Linha(const QString &nome, const QString &cal, const QString &qtd, const QString &total)
    {
        // Columns are 50 + 4 + 8 + 4 + 6 + 4 + 9 = 85 characters wide: the name is padded on the
        // right and the three numbers on the left, so a row of group 11 with "75,00", "2,00" and
        // "150,00" lines its commas up under the header.
        return nome.leftJustified(50) + B(4) + cal.rightJustified(8) + B(4) + qtd.rightJustified(6) + B(4)
               + total.rightJustified(9);
    }
    // Pads the meal name to 38 characters before the label; "01 - CAFÉ" has 9, so 29 spaces follow
    // it, and the meal total takes the last 10 characters.
    static QString Cabecalho(const QString &refeicao, const QString &total)
    {
        return refeicao + B(38 - int(refeicao.size())) + QStringLiteral("TOTAL DE CALORIAS :") + total.rightJustified(10);
    }
    // The plan total and the target each take 5 characters, so Rodape("150", "0") ends in "150 de
    // 0"; the energy tests rely on the target being the last 5 characters.
    static QString Rodape(const QString &total, const QString &meta)
    {
        return B(28) + QStringLiteral("TOTAL DE CALORIAS DO PLANO :") + total.rightJustified(5) + QStringLiteral(" de ")
               + meta.rightJustified(5);
    }

    // Reads the chart back as "label=mark" per bar in bar order, so a whole chart compares as one
    // list.
    static QStringList Marcas()
    {
        QStringList marcas;
        TGraficoPlano *grafico = EditorDeTeste::Ui().Chart1;
        for (int i = 0; i < grafico->Barras(); ++i)
            marcas << grafico->Rotulo(i) + QLatin1Char('=') + grafico->Marca(i);
        return marcas;
    }

    // Clicks at the centre of the row's visual rectangle in the viewport, as a user would, rather
    // than setting the current item directly.
    static void ClicaItem(int linha)
    {
        QListWidget *lista = EditorDeTeste::Ui().lstGrupos;
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(lista->item(linha)).center());
    }


private slots:
    // Each row gives presses in order and what the list, footer, bars and messages must be after
    // the last one; an empty footer and no bars mean the plan holds nothing.
    void panelButtonsChangeListFooterAndBars_data()
    {
        QTest::addColumn<QStringList>("toques");
        QTest::addColumn<QStringList>("lista");
        QTest::addColumn<QString>("rodape");
        QTest::addColumn<QStringList>("barras");
        QTest::addColumn<QStringList>("mensagens");

        const QString carb = QStringLiteral("Grupo 01 - Carboidratos");
        const QString frutas = QStringLiteral("Grupo 03 - Frutas");
        // Two adds of group 11 at 1 merge into one row of 2,00: 2 × 75,00 = 150,00, and the
        // carbohydrates double from 15 to 30 gr.
        QTest::newRow("added twice: one row of 2")
            << QStringList{"01 - CAFÉ|11|1|A", "01 - CAFÉ|11|1|A"}
            << QStringList{Cabecalho("01 - CAFÉ", "150,00"), Linha(carb, "75,00", "2,00", "150,00")}
            << Rodape("150", "0")
            << QStringList{"Carboidratos (30,00 gr)=80,00%", "Gorduras (2,00 gr)=12,00%", "Proteinas (3,00 gr)=8,00%"}
            << QStringList{};
        // 0,5 + 1 − 0,5 leaves one portion of 75,00, so halves add and subtract like whole
        // portions.
        QTest::newRow("half portions")
            << QStringList{"01 - CAFÉ|11|0,5|A", "01 - CAFÉ|11|1|A", "01 - CAFÉ|11|0,5|R"}
            << QStringList{Cabecalho("01 - CAFÉ", "75,00"), Linha(carb, "75,00", "1,00", "75,00")} << Rodape("75", "0")
            << QStringList{"Carboidratos (15,00 gr)=80,00%", "Gorduras (1,00 gr)=12,00%", "Proteinas (1,50 gr)=8,00%"}
            << QStringList{};
        // Meals come out in their code order, not press order; lunch sums fruit 35,00 and two
        // carbohydrate portions 150,00 into 185,00, and the plan into 75 + 185 = 260.
        QTest::newRow("header before each meal, meals in order")
            << QStringList{"03 - ALMOÇO|13|1|A", "01.1 - EXTRA - CAFÉ|11|1|A", "03 - ALMOÇO|11|2|A"}
            << QStringList{Cabecalho("01.1 - EXTRA - CAFÉ", "75,00"), Linha(carb, "75,00", "1,00", "75,00"),
                           Cabecalho("03 - ALMOÇO", "185,00"), Linha(frutas, "35,00", "1,00", "35,00"),
                           Linha(carb, "75,00", "2,00", "150,00")}
            << Rodape("260", "0")
            << QStringList{"Carboidratos (52,60 gr)=80,77%", "Gorduras (3,30 gr)=11,40%", "Proteinas (5,10 gr)=7,83%"}
            << QStringList{};
        // Removing 1 where only 0,5 is left takes the row away, and with no rows the footer and
        // chart are emptied as well.
        QTest::newRow("last portion removed: nothing left")
            << QStringList{"01 - CAFÉ|11|0,5|A", "01 - CAFÉ|11|1|R"} << QStringList{} << QString() << QStringList{}
            << QStringList{};
        // Each removal of a group the chosen meal lacks shows the same message once, here twice,
        // and leaves the plan as it was.
        QTest::newRow("removing a group the meal lacks")
            << QStringList{"01 - CAFÉ|13|1|A", "01 - CAFÉ|11|1|R", "02 - COLAÇÃO|13|1|R"}
            << QStringList{Cabecalho("01 - CAFÉ", "35,00"), Linha(frutas, "35,00", "1,00", "35,00")}
            << Rodape("35", "0")
            << QStringList{"Carboidratos (7,60 gr)=85,63%", "Gorduras (0,30 gr)=7,61%", "Proteinas (0,60 gr)=6,76%"}
            << QStringList(2, QStringLiteral("O Grupo escolhido para ser Removido não existe nessa Refeição."));
    }
    // Replays the presses through the panel buttons of the chosen meal, then checks the resulting
    // state.
    void panelButtonsChangeListFooterAndBars()
    {
        QFETCH(QStringList, toques);
        QFETCH(QStringList, lista);
        QFETCH(QString, rodape);
        QFETCH(QStringList, barras);
        QFETCH(QStringList, mensagens);

        EditorDeTeste e;
        e.Abre();
        MessageRecorder &recorder = e.Mensagens;
        for (const QString &toque : toques) {
            const QStringList p = toque.split(QLatin1Char('|'));
            EditorDeTeste::Pressiona(p[0], p[1].toInt(), StrToFloat(p[2]), p[3]);
        }
        QCOMPARE(EditorDeTeste::Lista(), lista);
        QCOMPARE(EditorDeTeste::Ui().kvEdit1->text(), rodape);
        QCOMPARE(Marcas(), barras);
        QCOMPARE(recorder.Texts(), mensagens);
        // Headers and rows look apart: the fixed-width columns need a
        // monospaced face either way.
        QListWidget *lst = EditorDeTeste::Ui().lstGrupos;
        for (int i = 0; i < lst->count(); ++i) {
            // Meal headers start with the meal code "0…" while group rows start with "Grupo",
            // which tells the two apart.
            const bool cabecalho = lst->item(i)->text().startsWith(QLatin1Char('0'));
            // The item font is resolved against the list font, as an item that sets nothing
            // inherits the list's.
            const QFont fonte = lst->item(i)->font().resolve(lst->font());
            QVERIFY(QFontInfo(fonte).fixedPitch());
            QCOMPARE(fonte.bold(), cabecalho);
            QCOMPARE(lst->visualItemRect(lst->item(i)).height(), cabecalho ? 21 : 18);
        }
        // The changed row is the current one and stands selected.
        if (frmPlano->qryPlano.RecordCount() > 0) {
            QVERIFY(lst->currentItem());
            QCOMPARE(lst->currentItem()->text(),
                     frmPlano->qryPlano.Registro(frmPlano->qryPlano.RecNo())[DETALHE].toString());
        }
    }

    // Checks the meal drop-down fits all 14 meals without scrolling and the increment spin box's
    // steps and limits, then that a button adds the increment to the chosen meal.
    void mealSelectorAndIncrement()
    {
        EditorDeTeste e;
        e.Abre();
        // Every meal at once in the drop-down, the first chosen.
        TkvComboBox *refeicao = EditorDeTeste::Ui().txtRefeicao;
        // 14 meals, the last "07.1 - EXTRA - EXTRA" at index 13; its rectangle must end within the
        // viewport.
        QCOMPARE(refeicao->count(), 14);
        QCOMPARE(refeicao->currentText(), QStringLiteral("01 - CAFÉ"));
        QCOMPARE(refeicao->itemText(13), QStringLiteral("07.1 - EXTRA - EXTRA"));
        refeicao->showPopup();
        QTRY_VERIFY(refeicao->view()->isVisible());
        QVERIFY(!refeicao->view()->verticalScrollBar()->isVisible());
        QVERIFY(refeicao->view()->visualRect(refeicao->model()->index(13, 0)).bottom()
                <= refeicao->view()->viewport()->height());
        refeicao->hidePopup();

        // The increment: one decimal with the comma, steps of 0,5, held
        // within 0,5 and 10 whatever is typed.
        QDoubleSpinBox *incremento = EditorDeTeste::Ui().txtIncremento;
        QCOMPARE(incremento->text(), QStringLiteral("1,0"));
        incremento->setFocus();
        QTest::keyClick(incremento, Qt::Key_Up);
        QCOMPARE(incremento->text(), QStringLiteral("1,5"));
        // Five steps down from 1,5 would reach −1,0; the spin box stops at 0,5.
        for (int i = 0; i < 5; ++i)
            QTest::keyClick(incremento, Qt::Key_Down);
        QCOMPARE(incremento->value(), 0.5);
        incremento->selectAll();
        // "25" typed over the selection and committed by Tab must not leave a value above 10.
        QTest::keyClicks(incremento, QStringLiteral("25"));
        QTest::keyClick(incremento, Qt::Key_Tab);
        QVERIFY(incremento->value() <= 10);
        // Index 4 is "03 - ALMOÇO", as the record check below confirms.
        EditorDeTeste::Ui().txtRefeicao->setCurrentIndex(4);
        ClickCentre(EditorDeTeste::Ui().layGrupos->findChild<QPushButton *>(QStringLiteral("btnAdicionaGrupo01")));
        // Record 0 is the new row, the plan being empty before the click.
        QCOMPARE(frmPlano->qryPlano.Registro(0)[PLA_REF__].toString(), QStringLiteral("03 - ALMOÇO"));
        QCOMPARE(frmPlano->qryPlano.Registro(0)[PLA_QTD__].toDouble(), incremento->value());
    }

    // FormataMarca keeps two decimals with a comma and drops the leading zero below 1: 0.5 gives
    // ",50%" and 0 gives ",00%".
    void barMarks_data()
    {
        QTest::addColumn<double>("valor");
        QTest::addColumn<QString>("marca");
        QTest::newRow("two decimals") << 45.3 << "45,30%";
        QTest::newRow("below 1") << 0.5 << ",50%";
        QTest::newRow("rounded") << 34.78260869 << "34,78%";
        QTest::newRow("whole") << 100.0 << "100,00%";
        QTest::newRow("nothing") << 0.0 << ",00%";
    }
    void barMarks()
    {
        QFETCH(double, valor);
        QFETCH(QString, marca);
        QCOMPARE(TGraficoPlano::FormataMarca(valor), marca);
    }

    // Three bars in fixed colours over a 0–100 axis with 11 ticks, one per 10 %; marks stay inside
    // the widget and left to right.
    void chartStaysFixedAndMarksSitOnTheirBars()
    {
        EditorDeTeste e;
        e.GravaLinhas({"01 - CAFÉ|11|2", "01 - CAFÉ|16|3", "03 - ALMOÇO|17|2"});
        e.Abre();
        TGraficoPlano *grafico = EditorDeTeste::Ui().Chart1;
        QCOMPARE(grafico->Barras(), 3);
        QCOMPARE(grafico->Cor(0), QColor(0xFF, 0xFF, 0x00));
        QCOMPARE(grafico->Cor(1), QColor(0x00, 0x80, 0x00));
        QCOMPARE(grafico->Cor(2), QColor(0xFF, 0x00, 0x00));
        QVERIFY(!grafico->Grafico()->legend()->isVisible());
        QCOMPARE(grafico->EixoValores()->min(), 0.0);
        QCOMPARE(grafico->EixoValores()->max(), 100.0);
        QCOMPARE(grafico->EixoValores()->tickCount(), 11);
        // Each mark stands above its own bar, the highest bar's mark highest.
        double soma = 0;
        for (int i = 0; i < 3; ++i) {
            soma += grafico->Valor(i);
            QVERIFY(grafico->rect().contains(grafico->AreaMarca(i).toRect()));
            if (i > 0)
                QVERIFY(grafico->AreaMarca(i).left() > grafico->AreaMarca(i - 1).right());
        }
        // The three percentages must add up to 100 within rounding.
        QVERIFY(qAbs(soma - 100) < 1e-9);
        // More portions of fat move the marks, the axis stays put.
        EditorDeTeste::Pressiona(QStringLiteral("01 - CAFÉ"), 17, 10, QStringLiteral("A"));
        QVERIFY(grafico->Valor(1) > 40);
        QCOMPARE(grafico->EixoValores()->max(), 100.0);
        QVERIFY(grafico->AreaMarca(1).bottom() < grafico->AreaMarca(0).bottom());
        // The legend puts the grams on a second line, while Rotulo in Marcas keeps them on one.
        QCOMPARE(grafico->Legenda(0), QStringLiteral("Carboidratos\n(40,50 gr)"));
        // Emptied and drawn again, the chart shows the new bars only.
        EditorDeTeste::Pressiona(QStringLiteral("01 - CAFÉ"), 17, 10, QStringLiteral("R"));
        for (const QString &refeicao : {QStringLiteral("01 - CAFÉ"), QStringLiteral("03 - ALMOÇO")})
            for (int grupo : {11, 16, 17})
                EditorDeTeste::Pressiona(refeicao, grupo, 10, QStringLiteral("R"));
        QCOMPARE(grafico->Barras(), 0);
        EditorDeTeste::Pressiona(QStringLiteral("01 - CAFÉ"), 11, 2, QStringLiteral("A"));
        QCOMPARE(Marcas(), (QStringList{"Carboidratos (30,00 gr)=80,00%", "Gorduras (2,00 gr)=12,00%",
                                        "Proteinas (3,00 gr)=8,00%"}));
    }

    // Seeds three meals so the list reads: header, row, header, row 12, row 13, header, row 16 — 7
    // lines.
    void clickOnARowSelectsItsMeal()
    {
        const QString colacao = QStringLiteral("02.1 - EXTRA - COLAÇÃO");
        EditorDeTeste e;
        e.GravaLinhas({"01 - CAFÉ|11|1", colacao + "|12|1", colacao + "|13|2", "03 - ALMOÇO|16|1"});
        e.Abre();
        QStringList esperada = EditorDeTeste::Lista();
        QCOMPARE(esperada.size(), 7);
        QCOMPARE(EditorDeTeste::Ui().txtRefeicao->currentText(), QStringLiteral("01 - CAFÉ"));

        // The second row of the 22-character meal.
        ClicaItem(4);
        QCOMPARE(EditorDeTeste::Ui().txtRefeicao->currentText(), colacao);
        QCOMPARE(frmPlano->qryPlano.Registro(frmPlano->qryPlano.RecNo())[PLA_ITE__].toInt(), 13);
        // A header selects nothing.
        ClicaItem(5);
        QCOMPARE(EditorDeTeste::Ui().txtRefeicao->currentText(), colacao);
        // What the buttons do now goes to that meal.
        EditorDeTeste::Pressiona(colacao, 13, 1, QStringLiteral("A"));
        QCOMPARE(frmPlano->qryPlano.Registro(frmPlano->qryPlano.RecNo())[PLA_QTD__].toDouble(), 3.0);
        QCOMPARE(EditorDeTeste::Lista().size(), 7);
    }

    // Under 18 the button reads "Gasto Energético Basal" and opens the window for the patient's
    // sex (1 female, 0 male); from 18 it opens the adult tutorial with the target weight. A
    // consultation age set through the hook overrides the patient's age.
    void calculatorButton_data()
    {
        QTest::addColumn<QString>("idade");
        QTest::addColumn<double>("idadeConsulta"); // -1: no consultation linked
        QTest::addColumn<int>("sexo");
        QTest::addColumn<QString>("pesoAlvo");
        QTest::addColumn<QString>("legenda");
        QTest::addColumn<QString>("aberta");
        QTest::addColumn<QStringList>("mensagens");

        const QString infantil = QStringLiteral("Gasto Energético Basal");
        const QString adulto = QStringLiteral("Tutorial Valor Calórico");
        const QStringList nada;
        QTest::newRow("17, girl") << "17" << -1.0 << 1 << "0,00" << infantil << "feminino" << nada;
        QTest::newRow("17, boy") << "17" << -1.0 << 0 << "60,00" << infantil << "masculino" << nada;
        QTest::newRow("18, target 60") << "18" << -1.0 << 1 << "60,00" << adulto << "adulto 60" << nada;
        // An adult with target 0,00 opens nothing and gets the error message instead.
        QTest::newRow("18, target 0,00") << "18" << -1.0 << 0 << "0,00" << adulto << ""
                                         << QStringList{"Impossível Continuar. Peso Alvo Inválido ou não Informado."};
        QTest::newRow("consultation's age rules") << "40" << 17.0 << 0 << "0,00" << infantil << "masculino" << nada;
        // The patient's "9" is overridden by the consultation's 18, so the adult tutorial opens
        // with 72,35.
        QTest::newRow("consultation's 18") << "9" << 18.0 << 0 << "72,35" << adulto << "adulto 72,35" << nada;
    }
    void calculatorButton()
    {
        QFETCH(QString, idade);
        QFETCH(double, idadeConsulta);
        QFETCH(int, sexo);
        QFETCH(QString, pesoAlvo);
        QFETCH(QString, legenda);
        QFETCH(QString, aberta);
        QFETCH(QStringList, mensagens);

        QString abertas;
        // Every energy window sets the target before it closes.
        PlanoLigacoes().GetFeminino2 = [&] {
            abertas += QStringLiteral("feminino");
            frmPlano->vGet = QStringLiteral("1850");
        };
        PlanoLigacoes().GetMasculino2 = [&] {
            abertas += QStringLiteral("masculino");
            frmPlano->vGet = QStringLiteral("2100");
        };
        PlanoLigacoes().TutorialValorCalorico = [&](double peso) {
            abertas += QStringLiteral("adulto ") + FloatToStr(peso);
            frmPlano->vGet = QStringLiteral("2386");
        };
        if (idadeConsulta >= 0)
            PlanoLigacoes().IdadeConsulta = [idadeConsulta] { return idadeConsulta; };

        EditorDeTeste e;
        e.GravaLinhas({"01 - CAFÉ|11|2"});
        PacienteDeTeste paciente;
        paciente.Idade = idade;
        paciente.Sexo = sexo;
        paciente.PesoAlvo = pesoAlvo;
        e.Abre(paciente);
        // The caption is set on opening from the age, before any click.
        QCOMPARE(EditorDeTeste::Ui().btnTutorial->text(), legenda);

        MessageRecorder &recorder = e.Mensagens;
        ClickCentre(EditorDeTeste::Ui().btnTutorial);
        QCOMPARE(abertas, aberta);
        QCOMPARE(recorder.Texts(), mensagens);
        // The footer shows the target the window left; no row came or went.
        QCOMPARE(EditorDeTeste::Ui().kvEdit1->text().right(5), frmPlano->vGet.rightJustified(5));
        // Header plus the one seeded row; the calculator neither adds nor removes rows and leaves
        // nothing pending.
        QCOMPARE(EditorDeTeste::Lista().size(), 2);
        QCOMPARE(frmPlano->qryPlano.UpdatesPending(), 0);
    }

    // On an empty plan the calculator sets the target without creating rows, footer or bars; the
    // target shows once a row exists.
    void calculatorOnAnEmptyPlanLeavesItEmpty()
    {
        PlanoLigacoes().TutorialValorCalorico = [](double) { frmPlano->vGet = QStringLiteral("2386"); };
        EditorDeTeste e;
        e.Abre();
        MessageRecorder &recorder = e.Mensagens;
        ClickCentre(EditorDeTeste::Ui().btnTutorial);
        QVERIFY(recorder.Texts().isEmpty());
        QCOMPARE(frmPlano->qryPlano.RecordCount(), 0);
        QVERIFY(EditorDeTeste::Lista().isEmpty());
        QCOMPARE(EditorDeTeste::Ui().kvEdit1->text(), QString());
        QCOMPARE(EditorDeTeste::Ui().Chart1->Barras(), 0);
        // With rows, the footer shows the new target.
        EditorDeTeste::Pressiona(QStringLiteral("01 - CAFÉ"), 11, 1, QStringLiteral("A"));
        QCOMPARE(EditorDeTeste::Ui().kvEdit1->text(), Rodape("75", "2386"));
    }

    // The favourites button only shows the edition notice, leaving the list as it was and the
    // editor open.
    void favouritesShowTheNotice()
    {
        EditorDeTeste e;
        e.GravaLinhas({"01 - CAFÉ|11|2"});
        e.Abre();
        const QStringList antes = EditorDeTeste::Lista();
        MessageRecorder &recorder = e.Mensagens;
        ClickCentre(EditorDeTeste::Ui().btnAdicionarPlanoFavoritos);
        QCOMPARE(recorder.Texts(), QStringList{EditionNoticeText});
        QCOMPARE(EditorDeTeste::Lista(), antes);
        QVERIFY(frmPlano && frmPlano->isVisible());
    }

    // Abandoning asks for confirmation; No keeps everything, Yes closes the editor and empties
    // both plan tables.
    void abandon_data()
    {
        QTest::addColumn<bool>("sim");
        QTest::newRow("No keeps everything") << false;
        QTest::newRow("Yes empties the tables") << true;
    }
    void abandon()
    {
        QFETCH(bool, sim);
        EditorDeTeste e;
        e.GravaLinhas({"01 - CAFÉ|11|2", "03 - ALMOÇO|16|1"});
        // 3 rows in CONSULTAS_PLANO in all; the other day's row is removed on Yes too.
        e.GravaLinhas({"01 - CAFÉ|15|1"}, 2); // another day, never shown
        e.db.Exec(QStringLiteral("INSERT INTO CONSULTAS_PLANO_OBS (OBS_COD__, OBS_OBS__) VALUES (1, 'nota')"));
        e.Abre();
        // One press changes a stored row and one adds a new meal, giving two pending updates that
        // No must keep.
        EditorDeTeste::Pressiona(QStringLiteral("03 - ALMOÇO"), 16, 1, QStringLiteral("A"));
        EditorDeTeste::Pressiona(QStringLiteral("05 - JANTAR"), 12, 1, QStringLiteral("A"));
        const QStringList lista = EditorDeTeste::Lista();
        const int pendentes = frmPlano->qryPlano.UpdatesPending();
        QCOMPARE(pendentes, 2);

        MessageRecorder &recorder = e.Mensagens;
        // The answer is queued before the click because the confirmation is asked while the click
        // is handled.
        recorder.QueueAnswer(sim ? MessageAnswer::Yes : MessageAnswer::No);
        ClickCentre(EditorDeTeste::Ui().btnExcluir);
        QCOMPARE(recorder.Texts(), QStringList{"Deseja realmente abandonar o plano atual?."});
        QCOMPARE(recorder.Messages().first().kind, MessageKind::Confirmation);
        if (!sim) {
            QVERIFY(frmPlano && frmPlano->isVisible());
            QCOMPARE(EditorDeTeste::Lista(), lista);
            QCOMPARE(frmPlano->qryPlano.UpdatesPending(), pendentes);
            QCOMPARE(e.Contagem(QStringLiteral("CONSULTAS_PLANO")), 3);
            QCOMPARE(e.Contagem(QStringLiteral("CONSULTAS_PLANO_OBS")), 1);
            return;
        }
        // On Yes the editor goes away asynchronously, so the pointer is polled until it turns
        // null.
        QTRY_VERIFY(frmPlano.isNull());
        QCOMPARE(e.Contagem(QStringLiteral("CONSULTAS_PLANO")), 0);
        QCOMPARE(e.Contagem(QStringLiteral("CONSULTAS_PLANO_OBS")), 0);
    }

    // Printing writes the pending row to the table, and opening the note window leaves an
    // observation row even when cancelled; abandoning must still empty both tables.
    void closingEmptiesTablesAlsoAfterAPrint()
    {
        EditorDeTeste e;
        e.Abre();
        EditorDeTeste::Pressiona(QStringLiteral("01 - CAFÉ"), 11, 1, QStringLiteral("A"));
        QVERIFY(!e.ImprimePdf(EditorDeTeste::Ui().btnImprimir).isEmpty());
        QCOMPARE(e.Gravadas(), QStringList{"01 - CAFÉ|11|1"});

        // The note seeded, then the plan abandoned.
        AoAbrirModal nota([](QWidget *modal) { ClickCentre(modal->findChild<QPushButton *>(QStringLiteral("btnCancelar"))); });
        // The click point sits inside the note label; the modal is answered by AoAbrirModal.
        QTest::mouseClick(EditorDeTeste::Ui().lblObs, Qt::LeftButton, {}, QPoint(10, 8));
        QVERIFY(nota.Abriu());
        QCOMPARE(e.Contagem(QStringLiteral("CONSULTAS_PLANO_OBS")), 1);

        MessageRecorder &recorder = e.Mensagens;
        recorder.QueueAnswer(MessageAnswer::Yes);
        ClickCentre(EditorDeTeste::Ui().btnExcluir);
        QTRY_VERIFY(frmPlano.isNull());
        QCOMPARE(e.Contagem(QStringLiteral("CONSULTAS_PLANO")), 0);
        QCOMPARE(e.Contagem(QStringLiteral("CONSULTAS_PLANO_OBS")), 0);
    }

    // With the server unreachable, abandoning must keep the editor open and show an error after
    // the confirmation; once the connection is restored, the same action closes it.
    void closingWithTheServerGoneKeepsTheEditorOpen()
    {
        EditorDeTeste e;
        e.GravaLinhas({"01 - CAFÉ|11|2"});
        e.Abre();
        const ConnectionParams bons = frmModulo->BancoDados.Params();
        ConnectionParams fora = bons;
        // Port 1 makes the database unreachable without touching the rows held in the editor.
        fora.Port = 1; // nobody listens there
        frmModulo->BancoDados.SetParams(fora);

        MessageRecorder &recorder = e.Mensagens;
        recorder.QueueAnswer(MessageAnswer::Yes);
        ClickCentre(EditorDeTeste::Ui().btnExcluir);
        // The rows would outlive the plan: the editor stays, the error shows.
        QCOMPARE(recorder.Messages().size(), 2);
        QCOMPARE(recorder.Messages().at(1).kind, MessageKind::Error);
        QVERIFY(frmPlano && frmPlano->isVisible());

        // Reconnects with the saved parameters; the confirmation has to be queued again for the
        // second attempt.
        frmModulo->BancoDados.SetParams(bons);
        recorder.QueueAnswer(MessageAnswer::Yes);
        ClickCentre(EditorDeTeste::Ui().btnExcluir);
        QTRY_VERIFY(frmPlano.isNull());
        QCOMPARE(e.Contagem(QStringLiteral("CONSULTAS_PLANO")), 0);
    }
};

PRAVIK_TEST_MAIN(TestPlanoEditor)
#include "tst_planoeditor.moc"
