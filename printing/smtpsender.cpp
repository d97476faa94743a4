#include "smtpsender.h"

#include "mailmessage.h"
#include "mailsettings.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace {

struct CurlDeleter
{
    void operator()(CURL *handle) const { curl_easy_cleanup(handle); }
    void operator()(curl_slist *list) const { curl_slist_free_all(list); }
};

// What the transfer reads from and what it learned of the server.
struct Transfer
{
    const QByteArray *message = nullptr;
    qsizetype sent = 0;
    bool greeted = false;   // the server said hello with 220
    QByteArray firstReply;  // its first line, whatever it was
    QByteArray refusal;     // the last 4xx or 5xx line it sent
};

size_t ReadMessage(char *buffer, size_t size, size_t count, void *data)
{
    auto *transfer = static_cast<Transfer *>(data);
    const size_t left = size_t(transfer->message->size() - transfer->sent);
    const size_t chunk = qMin(size * count, left);
    memcpy(buffer, transfer->message->constData() + transfer->sent, chunk);
    transfer->sent += qsizetype(chunk);
    return chunk;
}

// Only the server's lines are looked at; what we send (the login among it)
// is never kept.
int WatchServer(CURL *, curl_infotype type, char *data, size_t size, void *user)
{
    if (type != CURLINFO_HEADER_IN)
        return 0;
    auto *transfer = static_cast<Transfer *>(user);
    const QByteArray line = QByteArray(data, qsizetype(size)).trimmed();
    if (transfer->firstReply.isEmpty()) {
        transfer->firstReply = line;
        transfer->greeted = line.startsWith("220");
    }
    if (line.startsWith('4') || line.startsWith('5'))
        transfer->refusal = line;
    return 0;
}

void Check(CURLcode code)
{
    if (code != CURLE_OK)
        throw ESmtpConnectError(QStringLiteral("Falha ao preparar o envio do email: %1")
                                 .arg(QString::fromUtf8(curl_easy_strerror(code))));
}

QString Describe(CURLcode code, const char *buffer, const Transfer &transfer)
{
    QString text = QString::fromUtf8(buffer).trimmed();
    if (text.isEmpty())
        text = QString::fromUtf8(curl_easy_strerror(code));
    // A refusal reads best in the server's own words (535, 550, ...).
    const QString refusal = QString::fromUtf8(transfer.refusal);
    if (refusal.isEmpty() || text.contains(refusal))
        return text;
    // "RCPT failed: 550" goes on with the rest of the server's line.
    if (text.endsWith(refusal.left(3)))
        return text + refusal.mid(3);
    text += QStringLiteral(" (%1)").arg(refusal);
    return text;
}

} // namespace

void SendMail(const TMailSettings &settings, const QStringList &recipients, const QByteArray &message)
{
    static std::once_flag initialised;
    std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

    const std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl)
        throw ESmtpConnectError(QStringLiteral("Não foi possível iniciar o envio de email (libcurl)."));
    CURL *handle = curl.get();

    const QString host = settings.Host.contains(QLatin1Char(':')) ? QLatin1Char('[') + settings.Host + QLatin1Char(']')
                                                                  : settings.Host;
    const QByteArray url = QStringLiteral("smtp://%1:%2").arg(host).arg(settings.Port).toUtf8();
    const QByteArray user = settings.UserName.toUtf8();
    const QByteArray password = settings.Password.toUtf8();
    const QByteArray from = '<' + CleanAddress(settings.From).toUtf8() + '>';
    const QByteArray caFile = settings.CAFile.toUtf8();

    std::unique_ptr<curl_slist, CurlDeleter> rcpt;
    for (const QString &recipient : recipients) {
        // The list keeps its first node as its head.
        curl_slist *head = curl_slist_append(rcpt.get(), ('<' + CleanAddress(recipient).toUtf8() + '>').constData());
        if (!head)
            throw ESmtpConnectError(QStringLiteral("Memória insuficiente para o envio de email."));
        if (!rcpt)
            rcpt.reset(head);
    }

    Transfer transfer;
    transfer.message = &message;
    char error[CURL_ERROR_SIZE] = {};

    Check(curl_easy_setopt(handle, CURLOPT_URL, url.constData()));
    Check(curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "smtp"));
    Check(curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L));
    Check(curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, error));
    // TLS through STARTTLS or nothing: no login, no data in the clear.
    Check(curl_easy_setopt(handle, CURLOPT_USE_SSL, long(CURLUSESSL_ALL)));
    Check(curl_easy_setopt(handle, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2)));
    Check(curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L));
    Check(curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L));
    // The extra CA file takes the place of libcurl's bundle; the system's
    // certificate folder (libcurl's CA path) stays trusted beside it.
    if (!caFile.isEmpty())
        Check(curl_easy_setopt(handle, CURLOPT_CAINFO, caFile.constData()));
    Check(curl_easy_setopt(handle, CURLOPT_USERNAME, user.constData()));
    Check(curl_easy_setopt(handle, CURLOPT_PASSWORD, password.constData()));
    Check(curl_easy_setopt(handle, CURLOPT_LOGIN_OPTIONS, "AUTH=LOGIN"));
    Check(curl_easy_setopt(handle, CURLOPT_MAIL_FROM, from.constData()));
    Check(curl_easy_setopt(handle, CURLOPT_MAIL_RCPT, rcpt.get()));
    Check(curl_easy_setopt(handle, CURLOPT_UPLOAD, 1L));
    Check(curl_easy_setopt(handle, CURLOPT_READFUNCTION, ReadMessage));
    Check(curl_easy_setopt(handle, CURLOPT_READDATA, &transfer));
    Check(curl_easy_setopt(handle, CURLOPT_INFILESIZE_LARGE, curl_off_t(message.size())));
    Check(curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, long(settings.ConnectTimeout)));
    Check(curl_easy_setopt(handle, CURLOPT_TIMEOUT, long(settings.TransferTimeout)));
    // The server's lines tell whether it was reached at all.
    Check(curl_easy_setopt(handle, CURLOPT_DEBUGFUNCTION, WatchServer));
    Check(curl_easy_setopt(handle, CURLOPT_DEBUGDATA, &transfer));
    Check(curl_easy_setopt(handle, CURLOPT_VERBOSE, 1L));

    const CURLcode code = curl_easy_perform(handle);
    if (code == CURLE_OK)
        return;
    const QString text = Describe(code, error, transfer);
    if (!transfer.greeted)
        throw ESmtpConnectError(QStringLiteral("Não foi possível conectar ao servidor de email %1:%2. %3")
                                    .arg(settings.Host)
                                    .arg(settings.Port)
                                    .arg(text));
    throw ESmtpSendError(text);
}
