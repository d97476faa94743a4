#pragma once

#include "errors.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

struct TMailSettings;

// Nothing reached the server: no connection, no greeting (or a refusal for
// a greeting) within the connect time-out.
class ESmtpConnectError : public Exception
{
public:
    using Exception::Exception;
};

// The server greeted, and then the send failed: TLS (not offered, not
// trusted), login, a refused address or a broken transfer.
class ESmtpSendError : public Exception
{
public:
    using Exception::Exception;
};

// Sends one composed message over SMTP submission through libcurl:
// STARTTLS required, TLS 1.2 or newer, the server's certificate and host
// name checked against the system's CA store (plus the settings' CA file),
// then AUTH LOGIN, the envelope and the data; the connection is closed
// before the call returns, whatever happened. Every recipient is one
// envelope address, taken as it is.
void SendMail(const TMailSettings &settings, const QStringList &recipients, const QByteArray &message);
