#pragma once

#include <QString>
#include <exception>

// Errors that travel up to the application's default error handler, which
// shows their text. EAbort is the one silent error: nobody shows it.
class Exception : public std::exception
{
public:
    explicit Exception(QString message) : m_message(std::move(message)), m_utf8(m_message.toUtf8()) {}
    const QString &Message() const { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

// Raised by the data layer: connection, statement and fetch failures.
class EDatabaseError : public Exception
{
public:
    using Exception::Exception;
};

// The server can no longer be reached over the connection the statement
// used (server restarted, network cut, attachment ended by the server). The
// connection knows it and connects again for the next statement.
class EConnectionLost : public EDatabaseError
{
public:
    EConnectionLost(QString message, QString serverText)
        : EDatabaseError(std::move(message)), m_serverText(std::move(serverText))
    {
    }
    // The server's own text, without the explanation around it.
    const QString &ServerText() const { return m_serverText; }

private:
    QString m_serverText;
};

// Raised when a text cannot be read as a number.
class EConvertError : public Exception
{
public:
    using Exception::Exception;
};

// Raised when a file the program needs cannot be read.
class EInOutError : public Exception
{
public:
    using Exception::Exception;
};

// The silent abort: stops the current action without a message.
class EAbort : public Exception
{
public:
    EAbort() : Exception(QStringLiteral("Operation aborted")) {}
};

[[noreturn]] inline void Abort() { throw EAbort(); }
