/*
 * Shows a report's prepared pages in a fixed-size preview dialog and prints them on request.
 * SetReport stores the report and asks the preview widget to redraw, which makes the widget emit
 * paintRequested, so PaintPreview draws the pages on the printer the widget supplies. Button2Click
 * runs the print dialog and prints the same pages.
 */
#include "untPreview.h"

#include "application.h"
#include "centring.h"
#include "errors.h"
#include "printdialogs.h"
#include "printexport.h"
#include "report.h"
#include "ui_untPreview.h"

#include <QPrinter>

QPointer<TfrmPreview> frmPreview;

TfrmPreview::TfrmPreview(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::TfrmPreview>())
{
    ui->setupUi(this);
    // A title bar without its close button, so the window is closed through Button1.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(1132, 650);
    ui->frxPreview1->setZoomMode(QPrintPreviewWidget::FitToWidth);
    connect(ui->Button2, &QPushButton::clicked, this, Guarded(this, &TfrmPreview::Button2Click));
    connect(ui->Button1, &QPushButton::clicked, this, Guarded(this, &TfrmPreview::Button1Click));
    connect(ui->frxPreview1, &QPrintPreviewWidget::paintRequested, this, Guarded(this, &TfrmPreview::PaintPreview));
    ui->Button2->setFocus();
}

TfrmPreview::~TfrmPreview() = default;

void TfrmPreview::SetReport(TReport *report)
{
    m_report = report;
    // updatePreview emits paintRequested, which runs PaintPreview with the new report.
    ui->frxPreview1->updatePreview();
}

void TfrmPreview::PaintPreview(QPrinter *printer)
{
    // Before SetReport there is no report and the preview stays empty; a render that fails raises
    // instead.
    if (m_report && !PrintPages(m_report->PreparedPages(), *printer, true))
        throw Exception(QStringLiteral("Ocorreu um Erro ao Mostrar o Relatório na Tela."));
}

void TfrmPreview::Button2Click()
{
    if (!m_report)
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(m_report->ReportName());
    // A cancelled dialog ends here without printing and without an error.
    if (!ExecutePrintDialog(printer, this))
        return;
    if (PrintPages(m_report->PreparedPages(), printer))
        return;
    // The print dialog also prints to a file, which may not be writable.
    QString message = QStringLiteral("Ocorreu um Erro Durante a Impressão. O Relatório não foi Impresso.");
    if (!printer.outputFileName().isEmpty())
        message += QStringLiteral("\nVerifique se é possível gravar o arquivo \"%1\".").arg(printer.outputFileName());
    throw Exception(message);
}

void TfrmPreview::Button1Click() { close(); }

void TfrmPreview::showEvent(QShowEvent *event)
{
    Guard([&] {
        CentreOnPanel(this);
        QDialog::showEvent(event);
    });
}
