#pragma once

// The system asking the program to end (SIGTERM at logout or shutdown,
// SIGINT from Ctrl+C in a terminal) ends it as answering Yes to the
// control panel's quit question does, without the question. Call once the
// control panel exists, before the event loop runs; until then a signal
// ends the program the system's way, and so does the same signal a second
// time, for a program that cannot end by itself.
void EndOnSignals();
