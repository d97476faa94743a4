#pragma once

#include <QFocusEvent>

class QWidget;

// Every window has one active-control reference: the kv input control that
// last received the focus and has not lost it since, or nothing. The kv
// edits, the combo box, the numeric field and the date field write it on
// entry and clear it on exit; the window base reads it to decide whether
// Enter moves the focus. The memo and other controls never touch it.
QWidget *ActiveControl(const QWidget *window);
// A window may also name its initial active control itself.
void SetActiveControl(QWidget *window, QWidget *control);

// The focus passing to another window, a pop-up or a message box and back
// is not entering or leaving a control: the user is still in the same
// field when the box closes, and selecting its text then would let the
// next key wipe what was typed.
bool IsFieldChange(Qt::FocusReason reason);

// Whether a kv control writes the active-control reference.
enum class TActiveControlUse { Records, Never };

// The focus handling every kv control shares, run after the toolkit's own.
// Entering records the control (unless it never records itself) whenever
// it gets the focus, also when its window opens or comes back to the
// front, so that Enter acts at once in the field a window opens in. Only a
// move between fields emits the control's entered() and returns true, for
// the control's own entry handling to follow. Leaving for another field
// emits exited() and then clears the reference, and returns true.
void RecordActiveControl(QWidget *control);
void ClearActiveControl(QWidget *control);

template <class Control>
bool EnterKvControl(Control *control, const QFocusEvent *event,
                    TActiveControlUse use = TActiveControlUse::Records)
{
    if (use == TActiveControlUse::Records)
        RecordActiveControl(control);
    if (!IsFieldChange(event->reason()))
        return false;
    emit control->entered();
    return true;
}

template <class Control>
bool LeaveKvControl(Control *control, const QFocusEvent *event,
                    TActiveControlUse use = TActiveControlUse::Records)
{
    if (!IsFieldChange(event->reason()))
        return false;
    emit control->exited();
    if (use == TActiveControlUse::Records)
        ClearActiveControl(control);
    return true;
}
