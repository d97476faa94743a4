/*
 * Keeps a combo box drawn with its hover look while it holds the focus or the pointer is over it.
 * Focus and pointer events set one flag, and each time the box is drawn the style option takes its
 * mouse-over state from that flag alone.
 */
#include "kvComboBox.h"

#include "activecontrol.h"
#include "application.h"

#include <QEnterEvent>
#include <QFocusEvent>
#include <QStyleOptionComboBox>

TkvComboBox::TkvComboBox(QWidget *parent) : QComboBox(parent) {}

void TkvComboBox::initStyleOption(QStyleOptionComboBox *option) const
{
    QComboBox::initStyleOption(option);
    // Qt's own mouse-over state is replaced, both set and cleared, so the pointer alone cannot
    // switch the look.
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
    Guard([&] {
        QComboBox::focusInEvent(event);
        if (EnterKvControl(this, event))
            SetHoverLook(true);
    });
}

void TkvComboBox::focusOutEvent(QFocusEvent *event)
{
    Guard([&] {
        QComboBox::focusOutEvent(event);
        // Off even with the pointer over the box; it comes back when the
        // pointer enters again.
        if (LeaveKvControl(this, event))
            SetHoverLook(false);
    });
}

void TkvComboBox::enterEvent(QEnterEvent *event)
{
    Guard([&] {
        QComboBox::enterEvent(event);
        SetHoverLook(true);
    });
}

void TkvComboBox::leaveEvent(QEvent *event)
{
    Guard([&] {
        QComboBox::leaveEvent(event);
        // The look outlasts the pointer only while the box keeps the focus.
        SetHoverLook(hasFocus());
    });
}
