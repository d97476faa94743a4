#pragma once

#include <QFileDialog>
#include <QString>
#include <functional>

class QPrinter;
class QWidget;

// The save-file dialog of the exports, set up field by field before each
// run, as the windows use it.
class TSaveDialog
{
public:
    QString Title;
    QString DefaultExt;   // without the dot: "pdf"
    QString Filter;       // "PDF|*.pdf": description and pattern pairs
    QString FileName;     // proposed name in, chosen path out
    QFileDialog::Options Options;

    // Shows the dialog; true when a file was chosen (then in FileName).
    bool Execute(QWidget *parent = nullptr);
};

// Tests answer the dialogs without a modal loop: the responder sees the
// dialog as set up, may change FileName, and returns true for "save"
// (false: cancelled). Pass nullptr to restore the real dialog.
using SaveDialogResponder = std::function<bool(TSaveDialog &dialog)>;
void SetSaveDialogResponder(SaveDialogResponder responder);

// The print dialog before printing: true to print on the printer as the
// dialog left it. Replaceable in the same way.
using PrintDialogResponder = std::function<bool(QPrinter &printer)>;
void SetPrintDialogResponder(PrintDialogResponder responder);
bool ExecutePrintDialog(QPrinter &printer, QWidget *parent = nullptr);
