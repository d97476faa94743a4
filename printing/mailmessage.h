#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

// One e-mail as the program sends it: sender, recipients, subject, a
// plain-text body in ISO-8859-1 and at most one attached file. Composing it
// needs no network, so what goes out can be checked byte for byte.
struct TMailMessage
{
    QString SenderName;
    QString Sender;
    QString ReplyTo;
    QString ReceiptTo;      // read receipt (Disposition-Notification-To)
    QStringList Recipients; // all of them in To; the message has no Cc
    QString Subject;
    QDateTime Date;
    QStringList Body;       // lines

    bool HasAttachment = false;
    QString AttachmentName;
    QString AttachmentType;        // "application/pdf"
    QString AttachmentDescription; // Content-Description of its part
    QByteArray Attachment;
};

// The whole message as it goes to the server: RFC 5322 headers (non-ASCII
// words RFC 2047 encoded, the date written here, highest priority), a
// multipart/mixed body with the text part in quoted-printable ISO-8859-1 and
// the attachment in base64. Lines end in CRLF. Control characters inside an
// address or the subject are dropped, so no typed text can add a header.
QByteArray ComposeMessage(const TMailMessage &message);

// An address as typed, without the blanks and control characters around it.
QString TrimAddress(const QString &text);
// The address with every control character removed: what the envelope and
// the headers carry.
QString CleanAddress(const QString &address);

// RFC 5322 date: "Tue, 04 Jun 2024 09:05:03 -0300" (English names, whatever
// the locale).
QByteArray MailDate(const QDateTime &date);
// A header text: as it is when plain printable ASCII, otherwise RFC 2047
// encoded words (ISO-8859-1 when the text fits, UTF-8 otherwise), folded so
// that no line passes 76 characters. `first` is the length of what precedes
// the text on its line (the header name).
QByteArray EncodeHeaderText(const QString &text, int first = 0);
