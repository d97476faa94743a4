#include "kvComboBox.h"

#include "activecontrol.h"

#include <QEnterEvent>
#include <QFocusEvent>
#include <QStyleOptionComboBox>

TkvComboBox::TkvComboBox(QWidget *parent) : QComboBox(parent) {}

void TkvComboBox::initStyleOption(QStyleOptionComboBox *option) const
{
    QComboBox::initStyleOption(option);
    if (m_hover)
        option->state |= QStyle::State_MouseOver;
    else
        option->state &= ~QStyle::State_MouseOver;
}

void TkvComboBox::SetHoverLook(bool on)
{
    if (m_hover == on)
        return;
    m_hover = on;
    update();
}

void TkvComboBox::focusInEvent(QFocusEvent *event)
{
    QComboBox::focusInEvent(event);
    if (!IsFieldChange(event->reason()))
        return;
    RecordActiveControl(this);
    SetHoverLook(true);
}

void TkvComboBox::focusOutEvent(QFocusEvent *event)
{
    QComboBox::focusOutEvent(event);
    if (!IsFieldChange(event->reason()))
        return;
    // Off even with the pointer over the box; it comes back when the
    // pointer enters again.
    SetHoverLook(false);
    ClearActiveControl(this);
}

void TkvComboBox::enterEvent(QEnterEvent *event)
{
    QComboBox::enterEvent(event);
    SetHoverLook(true);
}

void TkvComboBox::leaveEvent(QEvent *event)
{
    QComboBox::leaveEvent(event);
    SetHoverLook(hasFocus());
}
