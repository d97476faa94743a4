#pragma once

// The system asking the program to end (SIGTERM at logout or shutdown,
// SIGINT from Ctrl+C in a terminal) ends it as answering Yes to the
// control panel's quit question does, without the question.
//
// The database client library sets handlers of its own for both signals and
// on a signal runs its shutdown in a thread of its own, which races the
// program's own exit. So the program takes both signals out of the normal
// delivery altogether: HoldEndSignals() blocks them, first thing in main,
// before any thread exists (every thread inherits the block), and
// EndOnSignals(), once the application object exists, reads them from a
// descriptor watched by the event loop. A signal that comes while the
// program is still starting closes start-up's message box, and
// EndRequested() then tells the program not to run its event loop.
void HoldEndSignals();
void EndOnSignals();
bool EndRequested();

// Undoes HoldEndSignals() for the calling thread. Child processes need no
// such step: QProcess starts them with no signal blocked.
void ReleaseEndSignals();
