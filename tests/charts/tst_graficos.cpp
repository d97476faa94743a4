#include "graficosfixture.h"
#include "imagebutton.h"
#include "kvComboBox.h"
#include "kvEdit.h"
#include "messagerecorder.h"
#include "testmain.h"
#include "ui_untGraficos.h"
#include "untImprimir.h"
#include "widgetactions.h"
#include "windowref.h"

#include <QChart>
#include <QChartView>
#include <QLegend>
#include <QLineSeries>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QValueAxis>

// The growth-chart window as the consultation window's chart action opens
// it, on a fresh database, driven with real clicks.
class TestGraficos : public TesteDeGraficos
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // The consultation beneath the chart window, with a patient typed in.
    static void Consulta(const QString &sexo, const QString &nome = QStringLiteral("MARIA DA SILVA"))
    {
        // Created through the shared reference but shown without exec, so the test keeps control
        // and can click its chart button.
        TfrmConsulta_LocPaciente *consulta = CreateWindowIfEmpty(frmConsulta_LocPaciente);
        consulta->cboSexo->setCurrentIndex(consulta->cboSexo->findText(sexo));
        // Confirms the sex text is one of the combo's items.
        QCOMPARE(consulta->cboSexo->currentText(), sexo);
        consulta->txtDesPaciente->setText(nome);
        consulta->show();
        QVERIFY(QTest::qWaitForWindowExposed(consulta));
        QVERIFY(BotaoGrafico());
    }

    // The consultation window's chart control.
    static QPushButton *BotaoGrafico()
    {
        return frmConsulta_LocPaciente->findChild<QPushButton *>(QStringLiteral("btnGrafico"));
    }

    // The chart action; `acao` acts on the chart window once it is up and
    // must close it.
    static void AbreGrafico(const std::function<void(TfrmGraficos *)> &acao)
    {
        // The callback is set up before the click that opens the chart window; acao must close the
        // window so the click returns.
        WhenModal([&](QWidget *modal) {
            auto *janela = qobject_cast<TfrmGraficos *>(modal);
            QVERIFY2(janela, modal->metaObject()->className());
            // The window shown is the one the global reference points at.
            QCOMPARE(frmGraficos.data(), janela);
            acao(janela);
        });
        ClickCentre(BotaoGrafico());
    }

    static void Fecha(TfrmGraficos *janela) { ClickCentre(janela->ui->btnFechar); }

    static QList<QLineSeries *> Series(TfrmGraficos *janela)
    {
        QList<QLineSeries *> series;
        for (QAbstractSeries *serie : janela->graficoP->chart()->series())
            series << qobject_cast<QLineSeries *>(serie);
        return series;
    }

private slots:
    void showsTheCurvesOfTheConsultationSex_data()
    {
        QTest::addColumn<QString>("sexo");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QPointF>("primeiraMediana");
        QTest::addColumn<QPointF>("ultimaMediana");
        QTest::newRow("MASCULINO") << "MASCULINO" << "M" << QPointF(0, 13.4) << QPointF(228, 22.2);
        QTest::newRow("FEMININO") << "FEMININO" << "F" << QPointF(0, 13.3) << QPointF(228, 21.4);
    }
    void showsTheCurvesOfTheConsultationSex()
    {
        QFETCH(QString, sexo);
        QFETCH(QString, codigo);
        QFETCH(QPointF, primeiraMediana);
        QFETCH(QPointF, ultimaMediana);
        Consulta(sexo);
        // Set inside the callback to prove it ran at all.
        bool viu = false;
        AbreGrafico([&](TfrmGraficos *janela) {
            viu = true;
            QCOMPARE(janela->windowTitle(), QStringLiteral("Acompanhamento Gráfico"));
            QCOMPARE(janela->size(), QSize(960, 543));
            QCOMPARE(janela->ui->TabControl1->tabText(0), QStringLiteral("IMC x Idade"));
            QCOMPARE(janela->ui->btnImprimir->text(), QStringLiteral("Imprimir"));
            QVERIFY(janela->graficoP->isVisible());

            // The report's rows: those of the patient's sex only.
            TQuery &linhas = janela->qryGraficoP;
            QVERIFY(linhas.Active());
            // 229 rows for the sex in the database against 230 points per series below, so the
            // curves are not drawn one point per row.
            QCOMPARE(linhas.RecordCount(), 229);
            // (The driver pads a CHAR(1) of the UTF-8 database to its four bytes.)
            for (linhas.First(); !linhas.Eof(); linhas.Next())
                QCOMPARE(linhas.FieldAsString(QStringLiteral("OMS_SEX__")).trimmed(), codigo);

            QChart *grafico = janela->graficoP->chart();
            QCOMPARE(grafico->title(), QStringLiteral("OMS - IMC x IDADE"));
            QVERIFY(!grafico->legend()->isVisible());
            const QList<QLineSeries *> series = Series(janela);
            QCOMPARE(series.size(), 9);
            for (int s = 0; s < series.size(); ++s) {
                QVERIFY(series[s]);
                // The series are named Series3 to Series11 in order.
                QCOMPARE(series[s]->objectName(), QStringLiteral("Series%1").arg(s + 3));
                const QList<QPointF> pontos = series[s]->points();
                QCOMPARE(pontos.size(), 230);
                // The step at 24 months.
                QCOMPARE(pontos[24].x(), 24.0);
                QCOMPARE(pontos[25].x(), 24.0);
            }
            // The median values match the built-in table's first and last rows for the sex.
            QCOMPARE(series[5]->points().first(), primeiraMediana);
            QCOMPARE(series[5]->points().last(), ultimaMediana);

            // Both scales take in every curve.
            const auto *idade = qobject_cast<QValueAxis *>(grafico->axes(Qt::Horizontal).value(0));
            const auto *imc = qobject_cast<QValueAxis *>(grafico->axes(Qt::Vertical).value(0));
            QVERIFY(idade && imc);
            QCOMPARE(idade->titleText(), QStringLiteral("Idade (meses)"));
            QCOMPARE(imc->titleText(), QStringLiteral("IMC (Kg/m2)"));
            // The age axis covers months 0 to 228; the IMC axis reaches from the lowest curve's
            // first point to the highest curve's last point.
            QVERIFY(idade->min() <= 0 && idade->max() >= 228);
            QVERIFY(imc->min() <= series[0]->points().first().y());
            QVERIFY(imc->max() >= series[8]->points().last().y());
            Fecha(janela);
        });
        QVERIFY(viu);
        // WA_DeleteOnClose deletes the window later from the event loop, so the reference is
        // polled until it empties.
        QTRY_VERIFY(frmGraficos.isNull());
        // The consultation stays as it was beneath.
        QVERIFY(frmConsulta_LocPaciente && frmConsulta_LocPaciente->isVisible());
    }

    // Each opening is a fresh window: the curves once, not twice.
    void reopeningDrawsTheCurvesOnce()
    {
        Consulta(QStringLiteral("FEMININO"));
        // Kept to wait for the first window's deletion, so the second opening has to create a new
        // window.
        QPointer<TfrmGraficos> primeira;
        AbreGrafico([&](TfrmGraficos *janela) {
            primeira = janela;
            Fecha(janela);
        });
        QTRY_VERIFY(primeira.isNull());
        QList<qsizetype> pontos;
        AbreGrafico([&](TfrmGraficos *janela) {
            for (const QLineSeries *serie : Series(janela))
                pontos << serie->count();
            Fecha(janela);
        });
        // Nine series of 230 points each; a window reused after the first opening would have
        // appended a second set.
        QCOMPARE(pontos, QList<qsizetype>(9, 230));
    }

    // "Imprimir" hands the growth report over with the name as typed, and
    // the PDF export writes the landscape report.
    void printingHandsOverTheReportAndTheNameAsTyped()
    {
        // Blanks and an accented letter in the name check that it is passed on untrimmed.
        const QString nome = QStringLiteral("  ANA LÚCIA  ");
        Consulta(QStringLiteral("MASCULINO"), nome);
        const QString caminho = m_dir.filePath(QStringLiteral("grafico.pdf"));
        QString proposto;
        // Stands in for the save dialog: it records the proposed file name and sends the export
        // into the test's temporary folder.
        SetSaveDialogResponder([&](TSaveDialog &dialogo) {
            proposto = dialogo.FileName;
            dialogo.FileName = caminho;
            return true;
        });
        MessageRecorder mensagens;
        bool entregue = false;
        AbreGrafico([&](TfrmGraficos *janela) {
            // A second modal, the print-options window, opens from the chart window's print
            // button.
            WhenModal([&](QWidget *modal) {
                auto *imprimir = qobject_cast<TfrmImprimir *>(modal);
                QVERIFY(imprimir);
                QCOMPARE(imprimir, frmImprimir.data());
                QCOMPARE(imprimir->frxRelatorio, &janela->RelatorioIMC);
                QCOMPARE(imprimir->vPaciente, nome);
                entregue = true;
                // PDF export first, then the window is closed so the print click returns and the
                // chart window can be closed.
                ClickCentre(imprimir->findChild<TImageButton *>(QStringLiteral("btnPDF")));
                ClickCentre(imprimir->findChild<QPushButton *>(QStringLiteral("btnFechar")));
            });
            ClickCentre(janela->ui->btnImprimir);
            Fecha(janela);
        });
        QVERIFY(entregue);
        // The proposed name is "Gráfico IMC - ", the name with its blanks, and ".pdf".
        QCOMPARE(proposto, QStringLiteral("Gráfico IMC - ") + nome + QStringLiteral(".pdf"));
        QCOMPARE(mensagens.Texts(), QStringList{QStringLiteral("Relatório Exportado com Sucesso.")});

        const QString texto = TextoDoPdf(caminho);
        // pdftotext ends each page with a form feed, so one form feed means a single page.
        QCOMPARE(texto.count(QLatin1Char('\f')), 1);
        for (const QString &esperado : QStringList{QStringLiteral("ACOMPANHAMENTO GRÁFICO - IMC x IDADE (OMS)"),
                                                   QStringLiteral("IDADE (MESES)")} + Legendas())
            QVERIFY2(texto.contains(esperado), qPrintable(esperado + QStringLiteral(" not in:\n") + texto));
    }

    // Reference rows that cannot be read: the data layer's error in an error
    // box, and no window.
    void unreadableReferenceRowsShowTheErrorAndNoWindow()
    {
        // Without the OMS table the query behind the chart window cannot run.
        m_db->Exec(QStringLiteral("DROP TABLE OMS"));
        Consulta(QStringLiteral("MASCULINO"));
        MessageRecorder mensagens;
        // A window shown by mistake would hold the test: it is closed and
        // counted instead.
        bool abriu = false;
        // Polls every 10 ms for any modal window and closes it, so an unexpected window cannot
        // block the click below.
        QTimer vigia;
        connect(&vigia, &QTimer::timeout, [&] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                abriu = true;
                modal->close();
            }
        });
        vigia.start(10);
        ClickCentre(BotaoGrafico());
        vigia.stop();
        QVERIFY(!abriu);
        QVERIFY(frmGraficos.isNull());
        // Exactly one message, an error whose text names the OMS table.
        QCOMPARE(mensagens.Messages().size(), 1);
        QCOMPARE(mensagens.Messages().first().kind, MessageKind::Error);
        QVERIFY2(mensagens.Messages().first().text.contains(QLatin1String("OMS")),
                 qPrintable(mensagens.Messages().first().text));
    }
};

PRAVIK_TEST_MAIN(TestGraficos)
#include "tst_graficos.moc"
