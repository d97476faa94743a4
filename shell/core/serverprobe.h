#pragma once

#include <QString>

struct ConnectionParams;

// What one attempt to reach the database server gave.
struct TProbeResult
{
    bool Reached = false;  // the server answered and let us in
    bool TimedOut = false; // the server took the connection and never answered
    QString ServerText;    // the client library's text of the failure
};

// Attaches to the database once, with the client library's own connect
// timeout, and lets go again at once. The driver we use for statements
// cannot pass that timeout, and a server that accepts the connection and
// then says nothing would hold it for minutes; once this attempt has been
// answered, the driver's own attach meets a server that answers.
TProbeResult ProbeDatabase(const ConnectionParams &params, int timeoutSeconds);
