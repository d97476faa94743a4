/*
 * Date field that reports the focus entering and leaving through EnterKvControl and
 * LeaveKvControl.
 */
#include "kvDateEdit.h"

#include "activecontrol.h"
#include "application.h"

#include <QFocusEvent>

TkvDateEdit::TkvDateEdit(QWidget *parent) : QDateEdit(parent)
{
    setCalendarPopup(true);
    // Dates are written the Brazilian way whatever the system says.
    setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
}

// Calling QWidget's version skips QDateTimeEdit's, which would step between day, month and year
// sections.
bool TkvDateEdit::focusNextPrevChild(bool next) { return QWidget::focusNextPrevChild(next); }

void TkvDateEdit::focusInEvent(QFocusEvent *event)
{
    Guard([&] {
        QDateEdit::focusInEvent(event);
        EnterKvControl(this, event);
    });
}

void TkvDateEdit::focusOutEvent(QFocusEvent *event)
{
    Guard([&] {
        QDateEdit::focusOutEvent(event);
        LeaveKvControl(this, event);
    });
}
