#pragma once

#include <Qt>

class QWidget;

// Every window has one active-control reference: the kv input control that
// last received the focus and has not lost it since, or nothing. The kv
// edits, the combo box, the numeric field and the date field write it on
// entry and clear it on exit; the window base reads it to decide whether
// Enter moves the focus. Other controls never touch it.
QWidget *ActiveControl(const QWidget *window);
// A window may also name its initial active control itself.
void SetActiveControl(QWidget *window, QWidget *control);

// Entry and exit handling of the kv controls: record the control in its
// window, or empty its window's reference.
void RecordActiveControl(QWidget *control);
void ClearActiveControl(QWidget *control);

// The focus passing to another window, a pop-up or a message box and back
// is not entering or leaving a control: the user is still in the same
// field when the box closes, and selecting its text then would let the
// next key wipe what was typed.
bool IsFieldChange(Qt::FocusReason reason);
