/*
 * Builds the raw bytes of an outgoing mail from a TMailMessage. Header texts are stripped of
 * control characters, then written as plain ASCII, as a quoted display name or as RFC 2047
 * Q-encoded words. The body and attachment go into a multipart/mixed message, the body in
 * quoted-printable and the attachment in base64. ComposeMessage drives the other helpers, which
 * share no state; only the boundary and the Message-ID change from call to call, through the
 * global random generator and the clock.
 */
#include "mailmessage.h"

#include <QRandomGenerator>

namespace {

// Matches C0 controls, DEL and the C1 range 0x80 to 0x9F; 0xA0 and everything above it are kept.
bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

// Control characters go; a tab or line break inside a subject reads as a
// blank.
QString CleanText(const QString &text)
{
    // Tab, CR and LF are tested before IsControl, which also matches them, so they become a blank
    // instead of vanishing: "a\tb" gives "a b".
    QString clean;
    clean.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            clean += QLatin1Char(' ');
        else if (!IsControl(c.unicode()))
            clean += c;
    }
    return clean;
}

// Only 0x20 to 0x7E pass, so a tab or any non-ASCII character sends the text to the encoded form.
bool IsPlainAscii(const QString &text)
{
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() > 0x7E)
            return false;
    return true;
}

// True when every character is below 0x100, so toLatin1 loses nothing and the ISO-8859-1 charset
// can be named.
bool FitsLatin1(const QString &text)
{
    for (const QChar c : text)
        if (c.unicode() > 0xFF || c.isSurrogate())
            return false;
    return true;
}

// Formats a byte as the "=XX" escape shared by the Q encoding and quoted-printable: 10 gives
// "=0A", 233 gives "=E9".
QByteArray Hex(unsigned char byte) { return '=' + QByteArray::number(byte, 16).rightJustified(2, '0').toUpper(); }

// One code point in the Q encoding, safe in a subject and in a phrase.
QByteArray QAtom(const QByteArray &bytes)
{
    QByteArray atom;
    for (const char ch : bytes) {
        const auto byte = static_cast<unsigned char>(ch);
        // Letters, digits and these five signs are the only bytes left bare; everything else is
        // escaped, "=", "?", "_" and quotes included, so the result can sit inside an encoded word
        // in a phrase. Example: "é" gives "=E9" as ISO-8859-1 and "=C3=A9" as UTF-8.
        if ((byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z')
            || byte == '!' || byte == '*' || byte == '+' || byte == '-' || byte == '/')
            atom += ch;
        else if (byte == ' ')
            atom += '_';
        else
            atom += Hex(byte);
    }
    return atom;
}

// A display name with an address: quoted when it holds special characters
// ("Pravik 2.0 - Tavo" has a dot), encoded when it is not ASCII.
QByteArray Mailbox(const QString &name, const QString &address, int first)
{
    const QByteArray addr = CleanAddress(address).toUtf8();
    const QString display = CleanText(name);
    if (display.isEmpty())
        return addr;
    // Encoded names are left unquoted, because inside a quoted string an encoded word would not be
    // decoded; first is the room taken on the line by the header name.
    if (!IsPlainAscii(display) || display.contains(QLatin1String("=?")))
        return EncodeHeaderText(display, first) + " <" + addr + '>';
    QByteArray quoted = display.toLatin1();
    // Backslashes are doubled before quotes are escaped; the other order would also double the
    // backslash just added in front of each quote.
    quoted.replace('\\', "\\\\").replace('"', "\\\"");
    return '"' + quoted + "\" <" + addr + '>';
}

// One body line in quoted-printable, with soft breaks before 76 characters.
QByteArray QuotedPrintable(const QByteArray &line)
{
    QByteArray out;
    int length = 0;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const auto byte = static_cast<unsigned char>(line[i]);
        const bool last = i == line.size() - 1;
        // A blank stays as it is except as the line's last byte, where it becomes "=20" or "=09"
        // so that trailing white space survives; "=" itself is always escaped.
        const QByteArray atom = (byte >= 33 && byte <= 126 && byte != '=') || ((byte == ' ' || byte == '\t') && !last)
                                    ? QByteArray(1, line[i])
                                    : Hex(byte);
        // Each atom goes whole onto one line. With 74 characters written, a 3-character "=E9"
        // would reach 77, so "=" and CRLF end the line first and no line passes 76 characters.
        if (length + atom.size() > 75) {
            out += "=\r\n";
            length = 0;
        }
        out += atom;
        length += int(atom.size());
    }
    return out;
}

QByteArray Base64Lines(const QByteArray &data)
{
    const QByteArray encoded = data.toBase64();
    QByteArray out;
    out.reserve(encoded.size() + encoded.size() / 76 * 2 + 2);
    // Cuts the text into lines of 76 base64 characters, each ended by CRLF, with the last line
    // shorter; empty data yields nothing.
    for (qsizetype i = 0; i < encoded.size(); i += 76)
        out += encoded.mid(i, 76) + "\r\n";
    return out;
}

QByteArray RandomHex(int bytes)
{
    // Returns 2 × bytes hexadecimal digits, each byte drawn from the process-wide generator.
    QByteArray raw(bytes, Qt::Uninitialized);
    for (char &c : raw)
        c = char(QRandomGenerator::global()->bounded(256));
    return raw.toHex();
}

QByteArray MessageId(const QString &sender)
{
    // section(-1) gives the text after the last "@", and the whole text when there is none, hence
    // the separate contains test. A domain that is empty, is not plain ASCII or holds ">" (which
    // would close the id) falls back to "localhost".
    QString domain = CleanAddress(sender).section(QLatin1Char('@'), -1);
    if (!sender.contains(QLatin1Char('@')) || domain.isEmpty() || !IsPlainAscii(domain) || domain.contains(QLatin1Char('>')))
        domain = QStringLiteral("localhost");
    // The id has the shape "<", 16 hex digits, ".", seconds since the epoch, "@", the domain, ">".
    return '<' + RandomHex(8) + '.' + QByteArray::number(QDateTime::currentSecsSinceEpoch()) + '@' + domain.toLatin1() + '>';
}

} // namespace

QString TrimAddress(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    const auto blank = [](QChar c) { return c.isSpace() || IsControl(c.unicode()); };
    // Both loops stop at the first other character, so blanks inside the address stay; an
    // all-blank text gives an empty string.
    while (begin < end && blank(text[begin]))
        ++begin;
    while (end > begin && blank(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

QString CleanAddress(const QString &address)
{
    QString clean;
    clean.reserve(address.size());
    // Unlike CleanText, tabs and line breaks are dropped here rather than turned into blanks.
    for (const QChar c : address)
        if (!IsControl(c.unicode()))
            clean += c;
    return clean;
}

QByteArray MailDate(const QDateTime &date)
{
    static const char *const days[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    static const char *const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const QDate day = date.date();
    const QTime time = date.time();
    // offsetFromUtc is in seconds: -10800 becomes -180 minutes, printed as sign, hours and
    // minutes, "-0300".
    const int offset = date.offsetFromUtc() / 60;
    const int absolute = offset < 0 ? -offset : offset;
    // dayOfWeek runs from 1 (Monday) to 7 and month from 1 to 12, hence the -1 on each index.
    return QString::asprintf("%s, %02d %s %04d %02d:%02d:%02d %c%02d%02d", days[day.dayOfWeek() - 1], day.day(),
                             months[day.month() - 1], day.year(), time.hour(), time.minute(), time.second(),
                             offset < 0 ? '-' : '+', absolute / 60, absolute % 60)
        .toLatin1();
}

QByteArray EncodeHeaderText(const QString &text, int first)
{
    // Plain printable ASCII that fits beside the header name goes out as it is. Text holding "=?"
    // is encoded anyway, so a reader cannot take it for an encoded word; plain text too long for
    // the line is also encoded, so that it can be folded.
    if (IsPlainAscii(text) && !text.contains(QLatin1String("=?")) && first + text.size() <= 76)
        return text.toLatin1();
    const bool latin1 = FitsLatin1(text);
    const QByteArray open = latin1 ? "=?ISO-8859-1?Q?" : "=?UTF-8?Q?";
    QByteArray out;
    QByteArray word;
    // Example: a subject with first = 9 has room 67, so an ISO-8859-1 word holds 67 − 15 − 2 = 50
    // encoded characters and a UTF-8 word 67 − 10 − 2 = 55.
    int room = 76 - first; // the first word shares its line with the header name
    const auto close = [&] {
        if (word.isEmpty())
            return;
        if (!out.isEmpty())
            out += "\r\n ";
        out += open + word + "?=";
        word.clear();
        room = 75; // later words follow the folding blank
    };
    // The text is cut per code point, so the bytes of one UTF-8 character or of a surrogate pair
    // never split across two encoded words.
    for (const char32_t cp : text.toUcs4()) {
        const QString ch = QString::fromUcs4(&cp, 1);
        const QByteArray atom = QAtom(latin1 ? ch.toLatin1() : ch.toUtf8());
        // An encoded word is at most 75 characters long.
        if (!word.isEmpty() && open.size() + word.size() + atom.size() + 2 > qMin<qsizetype>(room, 75))
            close();
        word += atom;
    }
    close();
    return out;
}

QByteArray ComposeMessage(const TMailMessage &message)
{
    // "=_" can occur neither in base64 nor in quoted-printable text.
    const QByteArray boundary = "=_Pravik_" + RandomHex(12);

    QByteArray out;
    const auto header = [&out](const char *name, const QByteArray &value) {
        out += name;
        out += ": ";
        out += value;
        out += "\r\n";
    };
    QByteArray to;
    // All recipients share one To header; each one after the first is folded onto its own line by
    // ",\r\n ".
    for (const QString &recipient : message.Recipients) {
        if (!to.isEmpty())
            to += ",\r\n ";
        to += CleanAddress(recipient).toUtf8();
    }

    header("Date", MailDate(message.Date));
    // 6, 9 and 21 are the lengths of "From: ", "Subject: " and "Content-Description: ", the room
    // EncodeHeaderText leaves for the header name.
    header("From", Mailbox(message.SenderName, message.Sender, 6));
    header("Reply-To", CleanAddress(message.ReplyTo).toUtf8());
    header("To", to);
    header("Subject", EncodeHeaderText(CleanText(message.Subject), 9));
    header("Message-ID", MessageId(message.Sender));
    header("Disposition-Notification-To", CleanAddress(message.ReceiptTo).toUtf8());
    header("X-Priority", "1 (Highest)");
    header("X-MSMail-Priority", "High");
    header("Importance", "High");
    header("MIME-Version", "1.0");
    header("Content-Type", "multipart/mixed; boundary=\"" + boundary + '"');
    // The blank line ends the headers; the line after it is a preamble that only readers without
    // MIME support show.
    out += "\r\nThis is a multi-part message in MIME format.\r\n";

    out += "\r\n--" + boundary + "\r\n";
    out += "Content-Type: text/plain; charset=ISO-8859-1\r\n";
    out += "Content-Transfer-Encoding: quoted-printable\r\n\r\n";
    // Each body line is taken to ISO-8859-1 to match the declared charset, then encoded and ended
    // with CRLF.
    for (const QString &line : message.Body)
        out += QuotedPrintable(line.toLatin1()) + "\r\n";

    if (message.HasAttachment) {
        // Double quotes are removed so the name cannot end the quoted name and filename parameters
        // early.
        const QByteArray name = CleanText(message.AttachmentName).toUtf8().replace('"', "");
        out += "\r\n--" + boundary + "\r\n";
        out += "Content-Type: " + message.AttachmentType.toLatin1() + "; charset=ISO-8859-1; name=\"" + name + "\"\r\n";
        out += "Content-Transfer-Encoding: base64\r\n";
        out += "Content-Disposition: attachment; filename=\"" + name + "\"\r\n";
        out += "Content-Description: " + EncodeHeaderText(CleanText(message.AttachmentDescription), 21) + "\r\n\r\n";
        out += Base64Lines(message.Attachment);
    }
    // The boundary followed by "--" closes the multipart body, with or without an attachment.
    out += "\r\n--" + boundary + "--\r\n";
    return out;
}
