#pragma once

#include <QString>
#include <functional>

class QWidget;

// The file-open dialog: any existing file, no file-type filter. Set up
// before each run, as the windows use it.
class TOpenDialog
{
public:
    QString Title;    // empty: the system's own title
    QString FileName; // the chosen path, after Execute

    // Shows the dialog; true when a file was chosen (then in FileName).
    bool Execute(QWidget *parent = nullptr);
};

// Tests answer the dialog without a modal loop: the responder sees the
// dialog as set up, sets FileName and returns true for "open" (false:
// cancelled). Pass nullptr to restore the real dialog.
using OpenDialogResponder = std::function<bool(TOpenDialog &dialog)>;
void SetOpenDialogResponder(OpenDialogResponder responder);
