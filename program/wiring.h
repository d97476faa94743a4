#pragma once

// Connects the subsystems of the program at start-up: the windows that a
// lower subsystem opens but a higher one builds, and the data module's
// letterhead dataset as the report engine's "qryConfig". Called once,
// before the data module is created.
void WireProgram();
