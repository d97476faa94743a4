#pragma once

#include <QDialog>
#include <QPointer>
#include <memory>

class TReport;
class QPrinter;
namespace Ui {
class TfrmPreview;
}

// The preview window: the prepared pages of a report, page by page, and
// "Imprimir" to print them.
class TfrmPreview : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmPreview(QWidget *parent = nullptr);
    ~TfrmPreview() override;

    // Shows the pages the report has prepared. The report must outlive the
    // window; the window keeps nothing of it after it is destroyed.
    void SetReport(TReport *report);

    // "Imprimir": the print dialog, then the pages on the chosen printer or
    // file. A print that fails raises Exception saying so.
    void Button2Click();
    void Button1Click(); // "Fechar"

    std::unique_ptr<Ui::TfrmPreview> ui;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void PaintPreview(QPrinter *printer);

    TReport *m_report = nullptr;
};

extern QPointer<TfrmPreview> frmPreview;
