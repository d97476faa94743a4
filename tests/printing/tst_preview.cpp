/*
 * Opens the preview window on its own with CreateWindowIfEmpty, on a report prepared once in
 * initTestCase, and prints with Button2 while the print responder names the output file. Success
 * shows no message and leaves a PDF whose text pdftotext reads; a file that cannot be written
 * shows one Error message naming the path and leaves no file. cleanup removes the responder and
 * closes the preview with Button1, then waits for the frmPreview reference to empty.
 */
#include "handover.h"
#include "messagerecorder.h"
#include "numberformat.h"
#include "printdialogs.h"
#include "report.h"
#include "testmain.h"
#include "ui_untPreview.h"
#include "untPreview.h"
#include "widgetactions.h"
#include "windowref.h"

#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

// The preview window's "Imprimir": what was printed, and a print that fails
// said to the user instead of passing in silence.
class TestPreview : public QObject
{
    Q_OBJECT

    TMemoryDataSet m_data{{QStringLiteral("NOME")}, {{QStringLiteral("Conceição")}}};
    TReport m_report;
    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        UseDecimalComma();
        SetUpPatientReport(m_report, m_data);
        // Prepared once here; each row of the test prints these same pages.
        m_report.PrepareReport();
    }

    void cleanup()
    {
        SetPrintDialogResponder(nullptr);
        if (frmPreview)
            ClickCentre(frmPreview->ui->Button1);
        QTRY_VERIFY(frmPreview.isNull());
    }

    void printResultIsToldWhenItFails_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("errors");

        QTest::newRow("printed") << "impresso.pdf" << QStringList();
        QTest::newRow("file in a missing folder")
            << "falta/impresso.pdf"
            << QStringList{QStringLiteral("Ocorreu um Erro Durante a Impressão. O Relatório não foi Impresso.\n"
                                          "Verifique se é possível gravar o arquivo \"%1\".")};
    }

    void printResultIsToldWhenItFails()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, errors);
        const QString path = m_dir.filePath(file);
        // %1 becomes the full path, so the expected message names the exact file.
        for (QString &error : errors)
            error = error.arg(path);

        TfrmPreview *preview = CreateWindowIfEmpty(frmPreview);
        preview->SetReport(&m_report);
        preview->show();
        QVERIFY(QTest::qWaitForWindowExposed(preview));
        // The one data row fills a single page.
        QCOMPARE(preview->ui->frxPreview1->pageCount(), 1);

        SetPrintDialogResponder([&](QPrinter &printer) {
            printer.setOutputFileName(path);
            return true;
        });
        MessageRecorder messages;
        ClickCentre(preview->ui->Button2);
        QCOMPARE(messages.Texts(), errors);
        // Every message must be an error; the row that prints expects none.
        for (const MessageRecorder::Message &message : messages.Messages())
            QCOMPARE(message.kind, MessageKind::Error);
        // The window stays open for another try.
        QVERIFY(frmPreview && frmPreview->isVisible());
        if (!errors.isEmpty()) {
            // A failed print leaves no file at the path.
            QVERIFY(!QFile::exists(path));
            return;
        }
        QProcess pdftotext;
        pdftotext.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
        QVERIFY(pdftotext.waitForFinished(30000));
        QVERIFY(QString::fromUtf8(pdftotext.readAllStandardOutput()).contains(QStringLiteral("Paciente Conceição")));
    }
};

PRAVIK_TEST_MAIN(TestPreview)
#include "tst_preview.moc"
