#include "kvComboBox.h"
#include "kvDateEdit.h"
#include "kvEdit.h"
#include "kvEditValue.h"
#include "kvMemo.h"
#include "roadfixture.h"
#include "roadplan.h"
#include "testmain.h"
#include "untConfig.h"
#include "untConsulta_LocPaciente.h"
#include "untEscolhaDoPlano.h"
#include "untGetCriancas.h"
#include "untGetMasculino2.h"
#include "untGraficos.h"
#include "untPlano.h"
#include "untPlanoObs.h"
#include "untTutorialValorCalorico.h"

#include "desenhotabelaget.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QJsonArray>
#include <QLabel>
#include <QLineSeries>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>

// The road of one consultation, walked as a nutritionist walks it: from the
// control panel of a started program, through the real windows, with real
// clicks and keys, on a fresh copy of the shipped database served by the
// real server, e-mailing through a local SMTP server. Every step checks
// what the user sees: texts on the screen, the PDFs written (read back with
// poppler), the mail received, the rows left in the tables.
class TestRoad : public QObject
{
    Q_OBJECT

    LocalSmtpServers m_servers;
    QTemporaryDir m_files;  // where the user saves the exports
    QTemporaryDir m_system; // the system's temporary folder
    std::unique_ptr<RoadProgram> m_program;
    // The last export: the name the window proposed and the file written.
    QString m_proposed;
    QString m_pdf;

    struct Patient
    {
        QString typed;  // the name as typed
        QString name;   // as the window shows it
        int sex;        // 0 MASCULINO, 1 FEMININO
        QString age, weight, height, target; // digits as typed
        QString clinical;
        QStringList shown; // name, sex, age, weight, height, BMI, target, clinical text, as shown
    };
    static Patient Ana()
    {
        return {QStringLiteral("ana d'ávila conceição"),
                QStringLiteral("ANA D'ÁVILA CONCEIÇÃO"),
                1,
                QStringLiteral("35"),
                QStringLiteral("7250"),
                QStringLiteral("168"),
                QStringLiteral("6500"),
                QStringLiteral("cansaço à tarde"),
                {QStringLiteral("ANA D'ÁVILA CONCEIÇÃO"), QStringLiteral("FEMININO"), QStringLiteral("35"),
                 QStringLiteral("72,50"), QStringLiteral("1,68"), QStringLiteral("25,69"), QStringLiteral("65,00"),
                 QStringLiteral("CANSAÇO À TARDE")}};
    }
    static Patient Joao()
    {
        return {QStringLiteral("joão d'ângelo"),
                QStringLiteral("JOÃO D'ÂNGELO"),
                0,
                QStringLiteral("10"),
                QStringLiteral("3200"),
                QStringLiteral("138"),
                QString(),
                QString(),
                {QStringLiteral("JOÃO D'ÂNGELO"), QStringLiteral("MASCULINO"), QStringLiteral("10"),
                 QStringLiteral("32,00"), QStringLiteral("1,38"), QStringLiteral("16,80"), QStringLiteral("0,00"),
                 QString()}};
    }

    static QStringList Shown(TfrmConsulta_LocPaciente *c)
    {
        return {c->txtDesPaciente->text(), c->cboSexo->currentText(), c->txtIdadeC->text(),
                c->txtPesoC->text(),       c->txtEstaturaC->text(),   c->txtIMCC->text(),
                c->txtPesoAlvo->text(),    c->memProntuario->toPlainText()};
    }

    // ---- The control panel and the consultation window ----

    // "Consultas" on the control panel; `walk` goes on in the consultation
    // window, which "Fechar" closes afterwards.
    void Consultation(const std::function<void(TfrmConsulta_LocPaciente *)> &walk)
    {
        QVERIFY(QTest::qWaitForWindowExposed(frmMenu));
        auto came = OnWindow<TfrmConsulta_LocPaciente>(
            [walk](TfrmConsulta_LocPaciente *c) {
                QCOMPARE(c->windowTitle(), QStringLiteral("Consultas"));
                walk(c);
                if (!QTest::currentTestFailed())
                    Press(c, QStringLiteral("Fechar"));
            },
            LongDeadline());
        Press(frmMenu, QStringLiteral("Consultas"));
        QVERIFY(*came);
        QTRY_VERIFY(frmConsulta_LocPaciente.isNull());
    }

    // Types the patient field by field, moving on with Enter as the window
    // is made for; leaving the height shows the body mass index.
    static void TypePatient(TfrmConsulta_LocPaciente *c, const Patient &p)
    {
        const auto next = [](QWidget *field) {
            Key(Qt::Key_Return);
            QTRY_COMPARE(QApplication::focusWidget(), field);
        };
        QTRY_COMPARE(QApplication::focusWidget(), c->txtDesPaciente);
        Type(p.typed);
        QCOMPARE(c->txtDesPaciente->text(), p.name);
        next(c->cboSexo);
        Key(Qt::Key_Home);
        for (int i = 0; i < p.sex; ++i)
            Key(Qt::Key_Down);
        next(c->cboEtnia);
        next(c->txtDataC);
        next(c->txtIdadeC);
        Type(p.age);
        next(c->txtPesoC);
        Type(p.weight);
        next(c->txtEstaturaC);
        Type(p.height);
        // No body mass index while the height is being typed.
        QCOMPARE(c->txtIMCC->text(), QStringLiteral("0,00"));
        next(c->txtPesoAlvo);
        QCOMPARE(c->txtIMCC->text(), p.shown.at(5));
        Type(p.target);
        next(c->memProntuario);
        Type(p.clinical);
        QCOMPARE(Shown(c), p.shown);
    }

    // ---- The print-options window ----

    // "Gerar PDF", saved under the name the window proposes in the user's
    // folder (m_pdf; empty when no file was written).
    void ExportPdf(TfrmImprimir *window)
    {
        m_pdf.clear();
        m_proposed.clear();
        SetSaveDialogResponder([this](TSaveDialog &dialog) {
            m_proposed = dialog.FileName;
            dialog.FileName = m_files.filePath(dialog.FileName);
            return true;
        });
        m_program->Messages.Clear();
        Press(window, QStringLiteral("Gerar PDF"));
        SetSaveDialogResponder(nullptr);
        m_pdf = QFile::exists(m_files.filePath(m_proposed)) ? m_files.filePath(m_proposed) : QString();
        QCOMPARE(m_program->Messages.Texts(), QStringList{QStringLiteral("Relatório Exportado com Sucesso.")});
    }

    // Presses the button with `caption` on `window`, which hands a report
    // to the print-options window; there the report is exported as PDF,
    // `more` may go on, and "Fechar" closes it. The PDF's text, "" when
    // nothing was exported.
    QString PrintToPdf(QWidget *window, const QString &caption, const std::function<void(TfrmImprimir *)> &more = {})
    {
        m_pdf.clear();
        auto came = OnWindow<TfrmImprimir>(
            [this, more](TfrmImprimir *w) {
                ExportPdf(w);
                if (more && !QTest::currentTestFailed())
                    more(w);
                Press(w, QStringLiteral("Fechar"));
            },
            PrintDeadline());
        Press(window, caption);
        if (!*came || m_pdf.isEmpty())
            return QString();
        return PdfText(m_pdf);
    }

    // Abandons the plan, confirming; the editor closes.
    void Abandon(TfrmPlano *p)
    {
        m_program->Messages.Clear();
        m_program->Messages.QueueAnswer(MessageAnswer::Yes);
        Press(p, QStringLiteral("Abandonar as Alterações do Plano Atual"));
        QCOMPARE(m_program->Messages.Texts(), QStringList{QStringLiteral("Deseja realmente abandonar o plano atual?.")});
    }

    // "[+] Plano", then "Plano Padrão" with its caption for the patient's
    // age; `walk` goes on in the editor, and must leave it.
    void StandardPlan(TfrmConsulta_LocPaciente *c, const QString &caption,
                      const std::function<void(TfrmPlano *)> &walk)
    {
        auto editor = std::make_shared<std::shared_ptr<bool>>();
        auto choice = OnWindow<TfrmEscolhaDoPlano>([caption, walk, editor](TfrmEscolhaDoPlano *e) {
            QCOMPARE(e->windowTitle(), QStringLiteral("Escolha do Plano"));
            Press(e, caption);
            // The editor comes once the choice has closed and the standard
            // rows are in the table.
            *editor = OnWindow<TfrmPlano>(
                [walk](TfrmPlano *p) {
                    QCOMPARE(p->windowTitle(), QStringLiteral("Plano Alimentar"));
                    walk(p);
                },
                LongDeadline());
        });
        Press(c, QStringLiteral("[+] Plano"));
        QVERIFY(*choice);
        QVERIFY(*editor && **editor);
        QTRY_VERIFY(frmPlano.isNull());
    }

    // ---- The adult's plan, step by step inside the editor ----

    // Portions added and removed in "02 - COLAÇÃO" with increments 1 and
    // 0,5: the meal's lines, the footer and the bars follow each click.
    static void ChangePortions(TfrmPlano *p)
    {
        const QString meal = QStringLiteral("02 - COLAÇÃO");
        const QString fruit = QStringLiteral("Grupo 03 - Frutas");
        const QString dairy = QStringLiteral("Grupo 05 - Laticínios");
        // A click on a row of the meal chooses the meal.
        ClickRow(p, meal);
        QCOMPARE(ChosenMeal(p), meal);
        auto *increment = p->findChild<QDoubleSpinBox *>(QStringLiteral("txtIncremento"));
        QCOMPARE(increment->text(), QStringLiteral("1,0"));

        struct Step
        {
            Qt::Key incrementKey; // Key_unknown: left as it is
            QString increment;
            QString group;
            QString button;
            QStringList mealLines;
            QString total;
            QStringList bars; // grams of each nutrient, share of the energy
        };
        const QList<Step> steps{
            {Qt::Key_unknown, "1,0", dairy, "Adicionar",
             {"#02 - COLAÇÃO|190,00", "Grupo 03 - Frutas|35,00|2,00|70,00", "Grupo 05 - Laticínios|120,00|1,00|120,00"},
             "2046",
             {"Carboidratos (230,40 gr)=44,98%", "Gorduras (68,70 gr)=30,18%", "Proteinas (127,20 gr)=24,84%"}},
            {Qt::Key_Down, "0,5", fruit, "Adicionar",
             {"#02 - COLAÇÃO|207,50", "Grupo 03 - Frutas|35,00|2,50|87,50", "Grupo 05 - Laticínios|120,00|1,00|120,00"},
             "2063",
             {"Carboidratos (234,20 gr)=45,33%", "Gorduras (68,85 gr)=29,99%", "Proteinas (127,50 gr)=24,68%"}},
            {Qt::Key_unknown, "0,5", dairy, "Remover",
             {"#02 - COLAÇÃO|147,50", "Grupo 03 - Frutas|35,00|2,50|87,50", "Grupo 05 - Laticínios|120,00|0,50|60,00"},
             "2003",
             {"Carboidratos (230,30 gr)=45,91%", "Gorduras (65,75 gr)=29,49%", "Proteinas (123,35 gr)=24,59%"}},
            // More than is left: the row goes.
            {Qt::Key_Up, "1,0", dairy, "Remover", {"#02 - COLAÇÃO|87,50", "Grupo 03 - Frutas|35,00|2,50|87,50"}, "1943",
             {"Carboidratos (226,40 gr)=46,53%", "Gorduras (62,65 gr)=28,97%", "Proteinas (119,20 gr)=24,50%"}},
        };
        for (const Step &step : steps) {
            if (step.incrementKey != Qt::Key_unknown) {
                Enter(increment);
                Key(step.incrementKey);
            }
            QCOMPARE(increment->text(), step.increment);
            QPushButton *button = GroupButton(p, step.group, step.button);
            QVERIFY2(button, qPrintable(step.group + QLatin1Char(' ') + step.button));
            ClickCentre(button);
            QCOMPARE(MealLines(p, meal), ListLines(step.mealLines));
            QCOMPARE(ChosenMeal(p), meal);
            QCOMPARE(PlanFooter(p), FooterLine(step.total, QStringLiteral("0")));
            QCOMPARE(PlanBars(p), step.bars);
        }
    }

    // The note: the default text seeded on the first opening, a line added
    // with the keyboard, confirmed.
    static void EditNote(TfrmPlano *p)
    {
        auto came = OnWindow<TfrmPlanoObs>([](TfrmPlanoObs *obs) {
            QCOMPARE(obs->windowTitle(), QStringLiteral("Observações do Plano"));
            auto *memo = obs->findChild<TkvMemo *>(QStringLiteral("memOBS"));
            QCOMPARE(memo->toPlainText(), QStringLiteral("Beba no mínimo 2 litros de água por dia, fora das refeições.\n"
                                                         "Mastigue bem os alimentos e faça as refeições em horários "
                                                         "regulares.\n"
                                                         "Prefira preparações cozidas, assadas ou grelhadas a frituras."));
            QTRY_COMPARE(QApplication::focusWidget(), memo);
            Key(Qt::Key_End, Qt::ControlModifier);
            Type(QStringLiteral("\ncaminhada leve após o jantar"));
            // Typing turns the whole note to upper case.
            QCOMPARE(memo->toPlainText(), QStringLiteral("BEBA NO MÍNIMO 2 LITROS DE ÁGUA POR DIA, FORA DAS REFEIÇÕES.\n"
                                                         "MASTIGUE BEM OS ALIMENTOS E FAÇA AS REFEIÇÕES EM HORÁRIOS "
                                                         "REGULARES.\n"
                                                         "PREFIRA PREPARAÇÕES COZIDAS, ASSADAS OU GRELHADAS A FRITURAS.\n"
                                                         "CAMINHADA LEVE APÓS O JANTAR"));
            Press(obs, QStringLiteral("Confirmar"));
        });
        QLabel *link = nullptr;
        for (QLabel *label : p->findChildren<QLabel *>())
            if (label->text() == QStringLiteral("Adicione uma observação ao plano"))
                link = label;
        QVERIFY(link);
        QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(12, link->height() / 2));
        QVERIFY(*came);
        QTRY_VERIFY(frmPlanoObs.isNull());
    }

    // The adult calculator from the editor's button: the patient's data on
    // page 1, losing the weight above the target in 6 months, "Finalizar".
    static void AdultCalculator(TfrmPlano *p)
    {
        auto came = OnWindow<TfrmTutorialValorCalorico>([](TfrmTutorialValorCalorico *t) {
            auto *header = t->findChild<QLabel *>(QStringLiteral("lblCabecalho"));
            QCOMPARE(header->text(), QStringLiteral("Confirme, complete ou corrija as informações abaixo"));
            QCOMPARE(t->findChild<TkvComboBox *>(QStringLiteral("cboSexo"))->currentText(), QStringLiteral("FEMININO"));
            QCOMPARE(t->findChild<TkvEditValue *>(QStringLiteral("txtIdade"))->text(), QStringLiteral("35,00"));
            QCOMPARE(t->findChild<TkvEditValue *>(QStringLiteral("txtPeso"))->text(), QStringLiteral("72,50"));
            QCOMPARE(t->findChild<TkvEditValue *>(QStringLiteral("txtEstatura"))->text(), QStringLiteral("1,68"));
            auto *level = t->findChild<TkvComboBox *>(QStringLiteral("cboNivel"));
            QTRY_COMPARE(QApplication::focusWidget(), level);
            Key(Qt::Key_Home);
            Key(Qt::Key_Down);
            QCOMPARE(level->currentText(), QStringLiteral("POUCO ATIVO (Caminhada de 4 Km por dia)"));
            // Enter moves on to "Avançar >", and presses it.
            Key(Qt::Key_Return);
            QTRY_COMPARE(QApplication::focusWidget(), Button(t, QStringLiteral("Avançar >")));
            Key(Qt::Key_Return);
            QCOMPARE(header->text(), QStringLiteral("Seu paciente deseja"));
            QVERIFY(t->findChild<QCheckBox *>(QStringLiteral("chkPerder"))->isChecked());
            auto *kilos = t->findChild<TkvEditValue *>(QStringLiteral("txtPesoP"));
            QCOMPARE(kilos->text(), QStringLiteral("7,50"));
            QTRY_COMPARE(QApplication::focusWidget(), kilos);
            Key(Qt::Key_Return);
            QTRY_COMPARE(QApplication::focusWidget(), t->findChild<TkvEditValue *>(QStringLiteral("txtTempoP")));
            Type(QStringLiteral("6"));
            Press(t, QStringLiteral("Avançar >"));
            QCOMPARE(header->text(), QStringLiteral("Para atingir o objetivo proposto, seu paciente deverá consumir"));
            QCOMPARE(t->findChild<QLabel *>(QStringLiteral("lblResultado"))->text(), QStringLiteral("1921 Kcal por dia"));
            Press(t, QStringLiteral("Finalizar"));
        });
        Press(p, QStringLiteral("Tutorial Valor Calórico"));
        QVERIFY(*came);
        QTRY_VERIFY(frmTutorialValorCalorico.isNull());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_files.isValid() && m_system.isValid());
        const QSettings shipped(QStringLiteral(PRAVIK_SETTINGS_FILE), QSettings::IniFormat);
        QVERIFY2(m_servers.Start(shipped.value(QStringLiteral("Email/UserName")).toString(),
                                 shipped.value(QStringLiteral("Email/Password")).toString()),
                 qPrintable(m_servers.Error()));
        qputenv("TMPDIR", m_system.path().toUtf8());
        WireProgram();
    }

    void init()
    {
        m_program = std::make_unique<RoadProgram>(m_servers, QStringLiteral("Consultório Dra. Ana"));
        QCOMPARE(m_program->Messages.Texts(), QStringList());
    }

    void cleanup() { m_program.reset(); }

    // The consultation and its sheet.
    void consultationSheet()
    {
        const Patient ana = Ana();
        Consultation([&](TfrmConsulta_LocPaciente *c) {
            TypePatient(c, ana);
            const QStringList lines = PdfLines(PrintToPdf(c, QStringLiteral("Imprimir")));
            QCOMPARE(m_proposed, QStringLiteral("Medidas Atuais - ANA D'ÁVILA CONCEIÇÃO.pdf"));
            const QString order = InOrder(
                lines, {"Consultório de Nutrição", "Atendimento Nutricional Individualizado", "CONSULTA DATA: 06/03/2015",
                        "ANA D'ÁVILA CONCEIÇÃO", "PESO (Kg): 72,50 ESTATURA (m): 1,68 IMC (Kg/m2): 25,69 IDADE: 35",
                        "CANSAÇO À TARDE", "Rua das Palmeiras, 120 - Centro - Telefone (11) 3000-0000",
                        "contato@consultorionutricao.com.br"});
            QVERIFY2(order.isEmpty(), qPrintable(order));
            QCOMPARE(PdfPages(m_pdf), (QStringList{"Pages: 1", "Page size: 595 x 842 pts (A4)"}));
            // Printing changed nothing on the screen.
            QCOMPARE(Shown(c), ana.shown);
        });
    }

    // The adult's standard plan: portions, the note, the calculator, the
    // plan report exported and e-mailed, the substitution list; then the
    // plan abandoned.
    void adultPlan()
    {
        const Patient ana = Ana();
        Consultation([&](TfrmConsulta_LocPaciente *c) {
            TypePatient(c, ana);
            StandardPlan(c, QStringLiteral("Plano Padrão\n2000 cal"), [&](TfrmPlano *p) {
                // The 20 rows under their meal headers.
                QCOMPARE(PlanList(p), ListLines(AdultStandardPlan()));
                QCOMPARE(PlanFooter(p), FooterLine(QStringLiteral("1926"), QStringLiteral("0")));
                QCOMPARE(PlanBars(p), (QStringList{"Carboidratos (222,60 gr)=46,17%", "Gorduras (62,50 gr)=29,17%",
                                                   "Proteinas (118,90 gr)=24,66%"}));
                ChangePortions(p);
                if (QTest::currentTestFailed())
                    return;
                EditNote(p);
                AdultCalculator(p);
                QCOMPARE(PlanFooter(p), FooterLine(QStringLiteral("1943"), QStringLiteral("1921")));
                PlanReport(p);
                SubstitutionList(p);
                // Printing wrote the plan; abandoning empties both tables.
                QCOMPARE(m_program->Count(QStringLiteral("CONSULTAS_PLANO")), 20);
                QCOMPARE(m_program->Count(QStringLiteral("CONSULTAS_PLANO_OBS")), 1);
                Abandon(p);
            });
            if (QTest::currentTestFailed())
                return;
            QCOMPARE(m_program->Count(QStringLiteral("CONSULTAS_PLANO")), 0);
            QCOMPARE(m_program->Count(QStringLiteral("CONSULTAS_PLANO_OBS")), 0);
            // The consultation window keeps its values.
            QCOMPARE(Shown(c), ana.shown);
        });
    }

    // The growth chart of the consultation's patient and its report.
    void growthChart()
    {
        const Patient ana = Ana();
        Consultation([&](TfrmConsulta_LocPaciente *c) {
            TypePatient(c, ana);
            auto came = OnWindow<TfrmGraficos>(
                [this](TfrmGraficos *g) {
                    QCOMPARE(g->windowTitle(), QStringLiteral("Acompanhamento Gráfico"));
                    // The girls' curves: nine percentiles, the median from
                    // 13,3 at birth to 21,4 at 19 years.
                    QCOMPARE(g->graficoP->chart()->series().size(), 9);
                    QCOMPARE(g->Series[5]->points().first(), QPointF(0, 13.3));
                    QCOMPARE(g->Series[5]->points().last(), QPointF(228, 21.4));
                    const QString text = PrintToPdf(g, QStringLiteral("Imprimir"));
                    QCOMPARE(m_proposed, QStringLiteral("Gráfico IMC - ANA D'ÁVILA CONCEIÇÃO.pdf"));
                    QCOMPARE(PdfPages(m_pdf), (QStringList{"Pages: 1", "Page size: 842 x 595 pts (A4)"}));
                    const QString order = InOrder(PdfLines(text), {"Consultório de Nutrição",
                                                                   "ACOMPANHAMENTO GRÁFICO - IMC x IDADE (OMS)",
                                                                   "contato@consultorionutricao.com.br"});
                    QVERIFY2(order.isEmpty(), qPrintable(order));
                    for (const char *legend : {"0,10%", "50%", "99,9%"})
                        QVERIFY2(text.contains(QString::fromUtf8(legend)), legend);
                    Press(g, QStringLiteral("Fechar"));
                },
                LongDeadline());
            Press(c, QStringLiteral("Gráfico IMC x Idade"));
            QVERIFY(*came);
            QTRY_VERIFY(frmGraficos.isNull());
            QCOMPARE(Shown(c), ana.shown);
        });
    }

    // A boy of 10: the children's standard plan and the boys' energy table.
    void childPlan()
    {
        const Patient joao = Joao();
        Consultation([&](TfrmConsulta_LocPaciente *c) {
            TypePatient(c, joao);
            StandardPlan(c, QStringLiteral("Plano Padrão\n1100 cal"), [&](TfrmPlano *p) {
                QCOMPARE(PlanList(p), ListLines(ChildStandardPlan()));
                QCOMPARE(PlanFooter(p), FooterLine(QStringLiteral("1094"), QStringLiteral("0")));
                auto energy = std::make_shared<QString>();
                auto came = OnWindow<TfrmGetMasculino2>([energy](TfrmGetMasculino2 *g) {
                    QCOMPARE(g->windowTitle(),
                             QStringLiteral("Pravik - Gasto Energético Total em Crianças e Adolecentes do sexo Masculino"));
                    // The boy's row of the table, read as drawn: age 10, a
                    // low-active boy's column.
                    auto *table = g->findChild<TImagemTabelaGet *>(QStringLiteral("imgTabela"));
                    QCOMPARE(table->Tabela(), &TabelaGetMasculino);
                    for (const TCelulaGet &cell : CelulasTabelaGet(*table->Tabela(), table->rect())) {
                        if (cell.Linha == 2 + 10 - 3 && cell.Coluna == 0)
                            QCOMPARE(cell.Texto, QStringLiteral("10"));
                        if (cell.Linha == 2 + 10 - 3 && cell.Coluna == 4)
                            *energy = cell.Texto;
                    }
                    QVERIFY(!energy->isEmpty());
                    auto *field = g->findChild<QLineEdit *>(QStringLiteral("txtGet"));
                    QTRY_COMPARE(QApplication::focusWidget(), field);
                    QCOMPARE(field->selectedText(), QStringLiteral("0"));
                    Type(QString(*energy).remove(QLatin1Char('.')));
                    Press(g, QStringLiteral("Confirme o Valor Calórico do Plano"));
                });
                Press(p, QStringLiteral("Gasto Energético Basal"));
                QVERIFY(*came);
                QTRY_VERIFY(frmGetMasculino2.isNull());
                QCOMPARE(PlanFooter(p), FooterLine(QStringLiteral("1094"), QString(*energy).remove(QLatin1Char('.'))));
                QCOMPARE(m_program->Count(QStringLiteral("CONSULTAS_PLANO")), 16);
                Abandon(p);
            });
            if (QTest::currentTestFailed())
                return;
            QCOMPARE(m_program->Count(QStringLiteral("CONSULTAS_PLANO")), 0);
            QCOMPARE(Shown(c), joao.shown);
        });
    }

    // A new letterhead: saved in the settings window, printed only after
    // the program has started again.
    void newHeaderAfterARestart()
    {
        const QString header = QStringLiteral("Clínica Bem Nutrir\nDra. Joana D'Arc Simões");
        auto came = OnWindow<TfrmConfig>([&](TfrmConfig *w) {
            QCOMPARE(w->windowTitle(), QStringLiteral("Configurações Gerais do Programa"));
            Press(w, QStringLiteral("Alterar"));
            QTRY_COMPARE(QApplication::focusWidget(), w->findChild<QWidget *>(QStringLiteral("txtCabecalho")));
            Key(Qt::Key_A, Qt::ControlModifier);
            Type(header);
            m_program->Messages.Clear();
            Press(w, QStringLiteral("Confirmar"));
            QCOMPARE(m_program->Messages.Texts(), QStringList{MensagemReiniciar});
            Press(w, QStringLiteral("Fechar"));
        });
        Press(frmMenu, QStringLiteral("Configurações"));
        QVERIFY(*came);
        QTRY_VERIFY(frmConfig.isNull());

        // The sheet's first lines: the header printed until a restart, and after.
        const auto printedHeader = [this] {
            QStringList lines;
            Consultation([&](TfrmConsulta_LocPaciente *c) {
                QTRY_COMPARE(QApplication::focusWidget(), c->txtDesPaciente);
                Type(QStringLiteral("maria"));
                lines = PdfLines(PrintToPdf(c, QStringLiteral("Imprimir"))).mid(0, 2);
            });
            return lines;
        };
        QCOMPARE(printedHeader(),
                 (QStringList{"Consultório de Nutrição", "Atendimento Nutricional Individualizado"}));
        m_program->Messages.Clear();
        m_program->Restart();
        QCOMPARE(m_program->Messages.Texts(), QStringList());
        QCOMPARE(printedHeader(), header.split(QLatin1Char('\n')));
    }

private:
    // "Imprimir": the plan report as PDF, then e-mailed from the same
    // window; the server receives that report byte for byte.
    void PlanReport(TfrmPlano *p)
    {
        const QString address = QStringLiteral("ana.davila@exemplo.com.br");
        const qsizetype before = m_servers.Received().size();
        const QString text = PrintToPdf(p, QStringLiteral("Imprimir"), [&](TfrmImprimir *w) {
            Press(w, QStringLiteral("E-mail"));
            QTRY_COMPARE(QApplication::focusWidget(), w->findChild<QWidget *>(QStringLiteral("txtPara")));
            Type(address);
            m_program->Messages.Clear();
            Press(w, QStringLiteral("Enviar o email"));
            QCOMPARE(m_program->Messages.Texts(), QStringList{QStringLiteral("Email Enviado com Sucesso.")});
        });
        QStringList plan = AdultStandardPlan();
        plan.replace(5, QStringLiteral("#02 - COLAÇÃO|87,50"));
        plan.replace(6, QStringLiteral("Grupo 03 - Frutas|35,00|2,50|87,50"));
        const QStringList expected = QStringList{"Consultório de Nutrição", "PACIENTE: ANA D'ÁVILA CONCEIÇÃO",
                                                 "REFEIÇÃO GRUPO QUANTIDADE"}
                                     + ReportLines(plan, QStringLiteral("1943"))
                                     + QStringList{"OBSERVAÇÕES",
                                                   "BEBA NO MÍNIMO 2 LITROS DE ÁGUA POR DIA, FORA DAS REFEIÇÕES.",
                                                   "MASTIGUE BEM OS ALIMENTOS E FAÇA AS REFEIÇÕES EM HORÁRIOS REGULARES.",
                                                   "PREFIRA PREPARAÇÕES COZIDAS, ASSADAS OU GRELHADAS A FRITURAS.",
                                                   "CAMINHADA LEVE APÓS O JANTAR",
                                                   "Rua das Palmeiras, 120 - Centro - Telefone (11) 3000-0000"};
        const QString order = InOrder(PdfLines(text), expected);
        QVERIFY2(order.isEmpty(), qPrintable(order));

        const QStringList received = m_servers.Received();
        QCOMPARE(received.size(), before + 1);
        QCOMPARE(Envelope(received.last())[QStringLiteral("rcpt")].toArray(), QJsonArray{address});
        const QString attachment = m_files.filePath(QStringLiteral("recebido.pdf"));
        const QJsonObject facts = MailFacts(received.last(), attachment);
        QCOMPARE(facts[QStringLiteral("attachment_name")].toString(), QStringLiteral("IMPRESSO.pdf"));
        const QByteArray sent = FileBytes(m_system.filePath(QStringLiteral("IMPRESSO.pdf")));
        QVERIFY(sent.startsWith("%PDF"));
        QVERIFY(FileBytes(attachment) == sent);
        // And it is the report the user exported.
        QCOMPARE(PdfText(attachment), text);
    }

    // "Lista de Substituição": every food of every group, with its measure.
    void SubstitutionList(TfrmPlano *p)
    {
        const QStringList lines = PdfLines(PrintToPdf(p, QStringLiteral("Lista de Substituição")));
        const QList<QVariantList> foods
            = m_program->Rows(QStringLiteral("SELECT ITE_DES__, ITE_POR__ FROM REFERENCIAS_ITENS"));
        QCOMPARE(foods.size(), 173);
        for (const QVariantList &food : foods) {
            const QString line = (food.at(0).toString() + QLatin1Char(' ') + food.at(1).toString()).simplified();
            QVERIFY2(lines.contains(line), qPrintable(line));
        }
        QCOMPARE(lines.filter(QRegularExpression(QStringLiteral("^GRUPO - Grupo 0[1-8] - "))).size(), 8);
        QCOMPARE(lines.value(0), QStringLiteral("Consultório de Nutrição"));
    }
};

PRAVIK_TEST_MAIN(TestRoad)
#include "tst_road.moc"
