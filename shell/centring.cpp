/*
 * Centres a window's frame on a rectangle: the control panel's frame when there is one, else the
 * available area of the window's screen.
 */
#include "centring.h"

#include "untMenu.h"

#include <QScreen>
#include <QWidget>

namespace {

void CentreOn(QWidget *window, const QRect &area)
{
    // move() places the frame.
    QRect frame(QPoint(), window->frameGeometry().size());
    frame.moveCenter(area.center());
    window->move(frame.topLeft());
}

} // namespace

void CentreOnPanel(QWidget *window)
{
    // The panel cannot centre on its own frame, so it goes to the screen.
    if (const QWidget *panel = frmMenu; panel && panel != window)
        CentreOn(window, panel->frameGeometry());
    else
        CentreOnScreen(window);
}

void CentreOnScreen(QWidget *window)
{
    if (const QScreen *screen = window->screen())
        CentreOn(window, screen->availableGeometry());
}
