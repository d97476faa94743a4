#pragma once

struct ConnectionParams;

// What the database server did when asked to start a conversation.
enum class TServerAnswer
{
    Answered,    // it answered (whatever it said) or hung up: the driver takes over
    Unreachable, // no address took the connection: the driver says why in its own words
    Silent,      // it took the connection and said nothing within the limit
};

// Opens a connection to the server and sends the first request of the
// Firebird conversation (the one that precedes logging in), then waits at
// most timeoutSeconds for any reply and hangs up. The driver we use for
// statements cannot limit its attach, and a server that takes the
// connection and never answers would hold it for minutes; once the server
// has answered this, the driver's own attach meets a server that answers.
// Nothing is logged in and no password is sent, so this costs one round
// trip, not a second attach.
TServerAnswer ProbeServer(const ConnectionParams &params, int timeoutSeconds);
