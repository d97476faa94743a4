/*
 * Shows a file dialog for one existing file, or hands the set-up dialog to a test responder kept
 * in a function-local static.
 */
#include "opendialog.h"

#include <QFileDialog>

namespace {

OpenDialogResponder &Responder()
{
    static OpenDialogResponder responder;
    return responder;
}

} // namespace

void SetOpenDialogResponder(OpenDialogResponder responder) { Responder() = std::move(responder); }

bool TOpenDialog::Execute(QWidget *parent)
{
    // A set responder answers in place of the real dialog, and its result is returned as is.
    if (Responder())
        return Responder()(*this);
    QFileDialog dialog(parent, Title);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    FileName = dialog.selectedFiles().first();
    return true;
}
