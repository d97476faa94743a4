/*
 * Drives the print-options window and the preview the way a user would, by clicking their buttons,
 * against one report that initTestCase sets up once over m_data. Each test opens the window
 * through HandOver. The responder hooks a test installs capture that test's locals, so cleanup
 * removes them before closing the window. cleanup then waits for the frmImprimir reference to
 * empty, so the next test gets a new window. The checks cover layout and captions, the proposed
 * file name and filter for each export kind, what an export writes and reports for good and bad
 * paths, and that printing from the preview writes a PDF whose text pdftotext can read.
 */
#include "handover.h"
#include "imagebutton.h"
#include "memorydataset.h"
#include "messagerecorder.h"
#include "numberformat.h"
#include "printdialogs.h"
#include "report.h"
#include "testmain.h"
#include "widgetactions.h"
#include "ui_untImprimir.h"
#include "ui_untPreview.h"
#include "untImprimir.h"
#include "untPreview.h"
#include "windowref.h"

#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

// The print-options window and the preview, driven with real clicks; the
// file and print dialogs and the message boxes answer through their hooks.
class TestImprimir : public QObject
{
    Q_OBJECT

    TMemoryDataSet m_data{{QStringLiteral("NOME")}, {{QStringLiteral("Ação")}}};
    // Shared by every test; proposedFileNames clears its prepared pages to show that an export
    // button prepares it again.
    TReport m_report;
    // QtTest runs slots in declaration order, so this folder is still empty when proposedFileNames
    // checks it; the later tests write here.
    QTemporaryDir m_dir;

    // Every test opens through the same hand-over with the shared report; only the report name and
    // the patient vary.
    TfrmImprimir *OpenWindow(const QString &reportName, const QString &paciente)
    {
        return HandOver(m_report, reportName, paciente);
    }

    static TImageButton *ExportButton(TfrmImprimir *window, const QString &kind)
    {
        // "pdf" picks btnPDF; any other kind, "xls" in the data, picks Image2, the button
        // captioned "Gerar XLS".
        return kind == QLatin1String("pdf") ? window->ui->btnPDF : window->ui->Image2;
    }

    static void CloseWindow()
    {
        // Clicks only when a window exists, so it does no harm after a test that already closed
        // it; QTRY_VERIFY then keeps processing events until the reference is null.
        if (frmImprimir)
            ClickCentre(frmImprimir->ui->btnFechar);
        QTRY_VERIFY(frmImprimir.isNull());
    }

private slots:
    void initTestCase()
    {
        // Set once for the whole run, before any report is prepared or any number is formatted.
        UseDecimalComma();
        // The report reads m_data in place: previewShowsPagesAndPrints replaces m_data after
        // opening the window and expects the new row in the printout.
        SetUpPatientReport(m_report, m_data);
    }

    void cleanup()
    {
        // Responders capture locals by reference (asked, path, printed), so they must go before
        // the next test can trigger a dialog.
        SetSaveDialogResponder(nullptr);
        SetPrintDialogResponder(nullptr);
        // Closing last leaves frmImprimir null, so the next OpenWindow starts from a fresh window.
        CloseWindow();
    }

    void freshWindowEachHandOver()
    {
        TfrmImprimir *window = OpenWindow(QStringLiteral("Medidas Atuais"), QStringLiteral("JOÃO"));
        QCOMPARE(window->windowTitle(), QStringLiteral("Opções de Impressão"));
        // Client width, overall height (the offscreen frame is 2 pixels
        // all round, so the two measures differ there too).
        QCOMPARE(window->width(), 457);
        // 457 is the client width, while 185 is the height including the frame.
        QCOMPARE(window->frameGeometry().height(), 185);
        QVERIFY(window->height() < 185);
        QVERIFY(window->ui->layEmail->isHidden());
        QCOMPARE(window->ui->btnImprimir->Caption(), QStringLiteral("Imprimir"));
        QCOMPARE(window->ui->btnPDF->Caption(), QStringLiteral("Gerar PDF"));
        QCOMPARE(window->ui->Image2->Caption(), QStringLiteral("Gerar XLS"));
        QCOMPARE(window->ui->btnEmail->Caption(), QStringLiteral("E-mail"));
        QCOMPARE(window->ui->btnFechar->text(), QStringLiteral("Fechar"));
        // Keeps "Fechar" within those 185 pixels rather than cut off below them.
        QVERIFY(window->ui->btnFechar->geometry().bottom() < 185);

        // The shadow follows the pointer.
        QTest::mouseMove(window->ui->btnPDF, window->ui->btnPDF->rect().center());
        // The shadow follows hover events, so this polls rather than checking at once.
        QTRY_VERIFY(window->ui->btnPDF->HasShadow());
        // (2, 180) lies on the window but away from btnPDF, so the pointer leaves the button.
        QTest::mouseMove(window, QPoint(2, 180));
        QTRY_VERIFY(!window->ui->btnPDF->HasShadow());

        // "Fechar" frees the window and empties its reference; the next
        // hand-over gets a new one with nothing carried over.
        CloseWindow();
        // The reference was emptied by CloseWindow, so this builds a new window whose patient,
        // report and e-mail row must all be at their defaults.
        TfrmImprimir *second = CreateWindowIfEmpty(frmImprimir);
        QVERIFY(second->vPaciente.isEmpty());
        QVERIFY(!second->frxRelatorio);
        QVERIFY(second->ui->layEmail->isHidden());
        // Shown so that cleanup has a visible window to close with "Fechar".
        second->show();
    }

    void proposedFileNames_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reportName");
        QTest::addColumn<QString>("paciente");
        QTest::addColumn<QString>("proposed");
        QTest::addColumn<QString>("filter");

        // The proposed name is the report name, " - ", the patient and the extension: "Medidas
        // Atuais" + " - " + "JOÃO" + ".pdf".
        QTest::newRow("sheet, patient") << "pdf" << "Medidas Atuais" << "JOÃO" << "Medidas Atuais - JOÃO.pdf" << "PDF|*.pdf";
        // With an empty patient the separator is dropped as well, leaving "Medidas Atuais.pdf".
        QTest::newRow("sheet, no patient") << "pdf" << "Medidas Atuais" << "" << "Medidas Atuais.pdf" << "PDF|*.pdf";
        QTest::newRow("growth, xls") << "xls" << "Gráfico IMC" << "MARIA" << "Gráfico IMC - MARIA.xls" << "XLS|*.xls";
        // The patient goes in as given: leading and trailing spaces and the slash stay in the
        // proposed name.
        QTest::newRow("nothing trimmed") << "xls" << "Gráfico IMC" << " ANA / B " << "Gráfico IMC -  ANA / B .xls" << "XLS|*.xls";
        // With both strings empty, only the extension is proposed.
        QTest::newRow("plan, pdf") << "pdf" << "" << "" << ".pdf" << "PDF|*.pdf";
        QTest::newRow("list, xls") << "xls" << "" << "" << ".xls" << "XLS|*.xls";
    }

    void proposedFileNames()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reportName);
        QFETCH(QString, paciente);
        QFETCH(QString, proposed);
        QFETCH(QString, filter);

        TfrmImprimir *window = OpenWindow(reportName, paciente);
        // Emptied here, so the check inside the responder shows that the click itself prepared the
        // report before asking for a file.
        m_report.ClearPreparedPages();
        MessageRecorder messages;
        int asked = 0;
        // The dialog counts as cancelled when the responder returns false.
        SetSaveDialogResponder([&](TSaveDialog &dialog) {
            ++asked;
            // The report is ready before the dialog shows.
            [&] {
                QVERIFY(!m_report.PreparedPages().isEmpty());
                QCOMPARE(dialog.Title, QStringLiteral("Salva Como"));
                QCOMPARE(dialog.FileName, proposed);
                QCOMPARE(dialog.DefaultExt, kind);
                QCOMPARE(dialog.Filter, filter);
                QVERIFY(dialog.Options.testFlag(QFileDialog::DontConfirmOverwrite));
            }();
            return false; // cancelled
        });
        ClickCentre(ExportButton(window, kind));
        // One click asks for a file exactly once.
        QCOMPARE(asked, 1);
        // A cancelled dialog ends the export without a word.
        QVERIFY(messages.Messages().isEmpty());
        // Cancelling writes nothing into the test folder.
        QVERIFY(QDir(m_dir.path()).isEmpty());
    }

    void exportWritesReplacesAndReports_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("start");
        QTest::addColumn<QString>("message");

        const QString ok = QStringLiteral("Relatório Exportado com Sucesso.");
        const QString failed = QStringLiteral("Ocorreu um Erro Durante a Exportação. O Relatório não foi Exportado.");
        // A PDF file begins with "%PDF"; the spreadsheet export is checked to begin with an XML
        // declaration.
        QTest::newRow("pdf") << "pdf" << "saída.pdf" << QByteArray("%PDF") << ok;
        QTest::newRow("xls") << "xls" << "saída.xls" << QByteArray("<?xml") << ok;
        // The "falta" subfolder does not exist, so the export cannot create the file and must
        // report the failure.
        QTest::newRow("pdf, missing folder") << "pdf" << "falta/saída.pdf" << QByteArray() << failed;
        QTest::newRow("xls, missing folder") << "xls" << "falta/saída.xls" << QByteArray() << failed;
    }

    void exportWritesReplacesAndReports()
    {
        QFETCH(QString, kind);
        QFETCH(QString, file);
        QFETCH(QByteArray, start);
        QFETCH(QString, message);

        const QString path = m_dir.filePath(file);
        // Only the rows that succeed get an old file first, so the check for "antigo" shows the
        // export replaces the file rather than keeping or appending to it.
        if (!start.isEmpty()) {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("conteúdo antigo que deve sumir");
        }
        TfrmImprimir *window = OpenWindow(QStringLiteral("Medidas Atuais"), QString());
        MessageRecorder messages;
        SetSaveDialogResponder([&](TSaveDialog &dialog) {
            // Accepting means writing the chosen full path into FileName and returning true.
            dialog.FileName = path;
            return true;
        });
        ClickCentre(ExportButton(window, kind));
        // Exactly one message, success or failure.
        QCOMPARE(messages.Texts(), QStringList{message});
        // Both the success and the failure text come as an Information message.
        QCOMPARE(messages.Messages().first().kind, MessageKind::Information);
        QFile written(path);
        if (start.isEmpty()) {
            // A failed export leaves no file behind.
            QVERIFY(!written.exists());
        } else {
            QVERIFY(written.open(QIODevice::ReadOnly));
            const QByteArray bytes = written.readAll();
            QVERIFY(bytes.startsWith(start));
            QVERIFY(!bytes.contains("antigo"));
        }
        // The window stays open for more.
        QVERIFY(frmImprimir && frmImprimir->isVisible());
    }

    void previewShowsPagesAndPrints()
    {
        TfrmImprimir *window = OpenWindow(QStringLiteral("Medidas Atuais"), QString());
        const QString printed = m_dir.filePath(QStringLiteral("impresso.pdf"));
        SetPrintDialogResponder([&](QPrinter &printer) {
            printer.setOutputFileName(printed);
            return true;
        });
        // Replaced after the window opened and before "Imprimir" is clicked; the printout must
        // show "Conceição", not the row from initTestCase.
        m_data = TMemoryDataSet({QStringLiteral("NOME")}, {{QStringLiteral("Conceição")}});

        bool seen = false;
        // Clicking "Imprimir" runs the preview modally and ClickCentre returns only when it
        // closes, so this timer acts from inside that modal loop.
        QTimer poll;
        poll.setInterval(50);
        connect(&poll, &QTimer::timeout, this, [&] {
            auto *preview = qobject_cast<TfrmPreview *>(QApplication::activeModalWidget());
            // The seen flag makes the checks and clicks run on the first visible preview only,
            // even though the timer keeps firing.
            if (!preview || !preview->isVisible() || seen)
                return;
            seen = true;
            QCOMPARE(preview->windowTitle(), QStringLiteral("Preview de Impressão"));
            QCOMPARE(preview->size(), QSize(1132, 650));
            QCOMPARE(preview->ui->frxPreview1->pageCount(), 1);
            // Button2 prints through the print responder, then Button1 closes the preview and ends
            // the modal loop.
            ClickCentre(preview->ui->Button2);
            ClickCentre(preview->ui->Button1);
        });
        // After 20 seconds this closes whatever modal window is open, so a stuck preview makes the
        // test fail instead of hanging it.
        QTimer guard;
        guard.setSingleShot(true);
        connect(&guard, &QTimer::timeout, this, [] {
            if (QWidget *modal = QApplication::activeModalWidget())
                modal->close();
        });
        poll.start();
        guard.start(20000);
        ClickCentre(window->ui->btnImprimir);
        QVERIFY(seen);
        // The preview is freed only after its modal loop has ended, so this polls.
        QTRY_VERIFY(frmPreview.isNull());

        // Printed what was prepared at that moment.
        QProcess pdftotext;
        // The external pdftotext tool writes the PDF's text to standard output when given "-" as
        // the output file.
        pdftotext.start(QStringLiteral("pdftotext"), {printed, QStringLiteral("-")});
        QVERIFY(pdftotext.waitForFinished(30000));
        QVERIFY(QString::fromUtf8(pdftotext.readAllStandardOutput()).contains(QStringLiteral("Paciente Conceição")));
    }
};

PRAVIK_TEST_MAIN(TestImprimir)
#include "tst_imprimir.moc"
