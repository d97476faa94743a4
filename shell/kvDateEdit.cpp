#include "kvDateEdit.h"

#include "activecontrol.h"

#include <QFocusEvent>

TkvDateEdit::TkvDateEdit(QWidget *parent) : QDateEdit(parent)
{
    setCalendarPopup(true);
    // Dates are written the Brazilian way whatever the system says.
    setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
}

bool TkvDateEdit::focusNextPrevChild(bool next) { return QWidget::focusNextPrevChild(next); }

void TkvDateEdit::focusInEvent(QFocusEvent *event)
{
    QDateEdit::focusInEvent(event);
    if (!IsFieldChange(event->reason()))
        return;
    emit entered();
    RecordActiveControl(this);
}

void TkvDateEdit::focusOutEvent(QFocusEvent *event)
{
    QDateEdit::focusOutEvent(event);
    if (!IsFieldChange(event->reason()))
        return;
    emit exited();
    ClearActiveControl(this);
}
