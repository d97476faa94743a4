#pragma once

class QWidget;

// Where the program's windows open. Both centre the window's frame, title
// bar included, since that is what the user sees as the window; call them
// when the window is about to show, once the frame is known.

// On the control panel's frame; on the screen while there is no panel.
void CentreOnPanel(QWidget *window);
// On the available area of the window's screen.
void CentreOnScreen(QWidget *window);
