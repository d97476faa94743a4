#include "serverprobe.h"

#include "connection.h"

#include <QElapsedTimer>

#include <ibase.h>

namespace {

void AddString(QByteArray &dpb, char tag, const QByteArray &value)
{
    dpb.append(tag);
    dpb.append(char(value.size()));
    dpb.append(value);
}

void AddInteger(QByteArray &dpb, char tag, quint32 value)
{
    // Parameter-block integers are little-endian whatever the machine.
    dpb.append(tag);
    dpb.append(char(4));
    for (int i = 0; i < 4; ++i)
        dpb.append(char((value >> (8 * i)) & 0xFF));
}

QString StatusText(const ISC_STATUS *status)
{
    QString text;
    char buffer[512];
    const ISC_STATUS *cursor = status;
    while (fb_interpret(buffer, sizeof buffer, &cursor)) {
        if (!text.isEmpty())
            text += QStringLiteral(" - ");
        text += QString::fromUtf8(buffer);
    }
    return text;
}

} // namespace

TProbeResult ProbeDatabase(const ConnectionParams &params, int timeoutSeconds)
{
    TProbeResult result;
    const QByteArray user = params.UserName.toUtf8();
    const QByteArray password = params.Password.toUtf8();
    if (user.size() > 255 || password.size() > 255) {
        result.ServerText = QStringLiteral("Nome de usuário ou senha longos demais.");
        return result;
    }
    QByteArray dpb;
    dpb.append(char(isc_dpb_version1));
    AddString(dpb, char(isc_dpb_user_name), user);
    AddString(dpb, char(isc_dpb_password), password);
    if (timeoutSeconds > 0)
        AddInteger(dpb, char(isc_dpb_connect_timeout), quint32(timeoutSeconds));

    // The same "host/port:path" the driver builds, in the same encoding.
    QString target = params.Database;
    if (!params.Server.isEmpty())
        target = params.Server + QLatin1Char('/') + QString::number(params.Port) + QLatin1Char(':') + params.Database;
    const QByteArray name = target.toLocal8Bit();

    ISC_STATUS_ARRAY status{};
    isc_db_handle handle = 0;
    QElapsedTimer clock;
    clock.start();
    isc_attach_database(status, short(name.size()), name.constData(), &handle, short(dpb.size()), dpb.constData());
    const bool failed = status[0] == 1 && status[1] != 0;
    if (!failed) {
        ISC_STATUS_ARRAY detach{};
        isc_detach_database(detach, &handle);
        result.Reached = true;
        return result;
    }
    result.ServerText = StatusText(status);
    // The client gives up with its own "rejected" text when the limit runs
    // out; only the time taken tells the two apart.
    result.TimedOut = timeoutSeconds > 0 && clock.elapsed() >= qint64(timeoutSeconds) * 1000 - 250;
    return result;
}
