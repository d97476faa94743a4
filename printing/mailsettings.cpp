/*
 * Reads the mail server settings from the [Email] section of an INI file into a TMailSettings,
 * starting from the struct's defaults. It throws EInOutError naming the file whenever the file, a
 * number, a required value or the CA file is unusable. It also gives the paths the sending uses:
 * the settings file beside the program and the PDF attachment in the temporary folder.
 */
#include "mailsettings.h"

#include "errors.h"
#include "untModulo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace {

// A missing or blank key keeps fallback. "0", "-5" or "abc" throw instead of being ignored, with
// the raw value in the text. Serves the port as well as the time-outs.
int PositiveNumber(const QSettings &ini, const QString &key, int fallback, const QString &iniPath)
{
    const QVariant value = ini.value(key);
    if (!value.isValid() || value.toString().trimmed().isEmpty())
        return fallback;
    bool ok = false;
    const int seconds = value.toString().trimmed().toInt(&ok);
    if (!ok || seconds <= 0)
        throw EInOutError(QStringLiteral("Valor inválido para %1 na seção [Email] de %2: \"%3\".")
                              .arg(key, iniPath, value.toString()));
    return seconds;
}

} // namespace

TMailSettings LoadMailSettings(const QString &iniPath)
{
    const QFileInfo info(iniPath);
    // Checked before QSettings opens the file, so a missing file is reported as such and not as a
    // section without a server.
    if (!info.isFile() || !info.isReadable())
        throw EInOutError(QStringLiteral("Arquivo de configuração não encontrado ou ilegível: %1")
                              .arg(info.absoluteFilePath()));
    QSettings ini(iniPath, QSettings::IniFormat);
    if (ini.status() != QSettings::NoError)
        throw EInOutError(QStringLiteral("Arquivo de configuração inválido: %1").arg(iniPath));

    TMailSettings settings;
    ini.beginGroup(QStringLiteral("Email"));
    settings.Host = ini.value(QStringLiteral("Host")).toString().trimmed();
    settings.Port = PositiveNumber(ini, QStringLiteral("Port"), settings.Port, iniPath);
    settings.UserName = ini.value(QStringLiteral("UserName")).toString().trimmed();
    // Unlike the other values, the password is not trimmed: blanks around it are kept as part of
    // it.
    settings.Password = ini.value(QStringLiteral("Password")).toString();
    settings.From = ini.value(QStringLiteral("From")).toString().trimmed();
    // The mailbox answers for itself unless told otherwise.
    settings.ReplyTo = ini.value(QStringLiteral("ReplyTo"), settings.From).toString().trimmed();
    settings.ReceiptTo = ini.value(QStringLiteral("ReceiptTo"), settings.From).toString().trimmed();
    settings.ConnectTimeout = PositiveNumber(ini, QStringLiteral("ConnectTimeout"), settings.ConnectTimeout, iniPath);
    settings.TransferTimeout = PositiveNumber(ini, QStringLiteral("TransferTimeout"), settings.TransferTimeout, iniPath);
    settings.CAFile = ini.value(QStringLiteral("CAFile")).toString().trimmed();
    ini.endGroup();

    if (settings.Host.isEmpty() || settings.UserName.isEmpty() || settings.From.isEmpty())
        throw EInOutError(QStringLiteral("A seção [Email] de %1 não informa o servidor, o usuário e o remetente.")
                              .arg(iniPath));
    if (!settings.CAFile.isEmpty()) {
        // A relative CAFile is resolved against the settings file's folder and an absolute one is
        // kept; the resolved path is what is checked and returned.
        settings.CAFile = info.absoluteDir().absoluteFilePath(settings.CAFile);
        const QFileInfo ca(settings.CAFile);
        if (!ca.isFile() || !ca.isReadable())
            throw EInOutError(QStringLiteral("Certificado CA indicado em %1 não encontrado ou ilegível: %2")
                                  .arg(iniPath, settings.CAFile));
    }
    return settings;
}

QString ProgramSettingsFile()
{
    // The folder is joined to the file name with no separator added, so both branches must end in
    // "/".
    const QString folder = frmModulo ? frmModulo->ProgramDirectory()
                                     : QCoreApplication::applicationDirPath() + QLatin1Char('/');
    return folder + QLatin1String(SettingsFileName);
}

QString TemporaryFolder()
{
    for (const char *name : {"TMPDIR", "TMP", "TEMP"}) {
        const QString value = qEnvironmentVariable(name);
        if (!value.isEmpty())
            return value;
    }
    return QStringLiteral("/tmp");
}

QString AttachmentPath()
{
    return QDir(TemporaryFolder()).absoluteFilePath(QStringLiteral("IMPRESSO.pdf"));
}
