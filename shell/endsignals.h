#pragma once

// The system asking the program to end (SIGTERM at logout or shutdown,
// SIGINT from Ctrl+C in a terminal) ends it as answering Yes to the
// control panel's quit question does, without the question. Call once, at
// the very start, before the database client library sets its own
// handlers: it keeps ours and calls it after closing its attachments. A
// signal that comes while the program is still starting closes start-up's
// message box, and EndRequested() then tells the program not to run its
// event loop.
void EndOnSignals();
bool EndRequested();
