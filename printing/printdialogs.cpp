/*
 * Runs the save-file and print dialogs, each replaceable by a responder held in a function-local
 * static. When a responder is set, Execute and ExecutePrintDialog call it and show no dialog.
 */
#include "printdialogs.h"

#include <QPrintDialog>
#include <QPrinter>

namespace {

SaveDialogResponder &SaveResponder()
{
    static SaveDialogResponder responder;
    return responder;
}

PrintDialogResponder &PrintResponder()
{
    static PrintDialogResponder responder;
    return responder;
}

// "PDF|*.pdf|Todos|*.*" as the file dialog writes filters: "PDF (*.pdf)".
QStringList NameFilters(const QString &filter)
{
    QStringList filters;
    const QStringList parts = filter.split(QLatin1Char('|'));
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters << QStringLiteral("%1 (%2)").arg(parts[i], QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' ')));
    return filters;
}

} // namespace

void SetSaveDialogResponder(SaveDialogResponder responder) { SaveResponder() = std::move(responder); }
void SetPrintDialogResponder(PrintDialogResponder responder) { PrintResponder() = std::move(responder); }

bool TSaveDialog::Execute(QWidget *parent)
{
    if (SaveResponder())
        return SaveResponder()(*this);
    QFileDialog dialog(parent, Title);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOptions(Options);
    dialog.setNameFilters(NameFilters(Filter));
    dialog.setDefaultSuffix(DefaultExt);
    dialog.selectFile(FileName);
    // FileName changes only on acceptance, so a cancel leaves the proposed name in place.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    FileName = dialog.selectedFiles().first();
    return true;
}

bool ExecutePrintDialog(QPrinter &printer, QWidget *parent)
{
    if (PrintResponder())
        return PrintResponder()(printer);
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}
