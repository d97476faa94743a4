/*
 * Stores each window's active control as a QPointer in a dynamic property of the window. A
 * destroyed control, or a window never set, reads back as nullptr.
 */
#include "activecontrol.h"

#include <QPointer>
#include <QVariant>
#include <QWidget>

namespace {
// Kept on the window itself, so every window has one, plain or kv.
constexpr char ActiveControlProperty[] = "_kvActiveControl";
}

QWidget *ActiveControl(const QWidget *window)
{
    if (!window)
        return nullptr;
    return window->property(ActiveControlProperty).value<QPointer<QWidget>>().data();
}

void SetActiveControl(QWidget *window, QWidget *control)
{
    if (window)
        window->setProperty(ActiveControlProperty, QVariant::fromValue(QPointer<QWidget>(control)));
}

void RecordActiveControl(QWidget *control) { SetActiveControl(control->window(), control); }

void ClearActiveControl(QWidget *control) { SetActiveControl(control->window(), nullptr); }

bool IsFieldChange(Qt::FocusReason reason)
{
    // Only window activation and pop-ups are excluded. Every other reason, such as a tab or a
    // mouse click, counts as a field change.
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}
