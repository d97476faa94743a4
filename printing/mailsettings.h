#pragma once

#include <QString>

// The mail server and the one mailbox through which reports are e-mailed.
// They live in the [Email] section of the settings file beside the program,
// never in the code, and are read anew for every send.
struct TMailSettings
{
    QString Host;
    int Port = 587;
    QString UserName;
    QString Password;
    QString From;      // sender address
    QString ReplyTo;
    QString ReceiptTo; // where read receipts go
    int ConnectTimeout = 30;   // seconds: connection, greeting, TLS and login
    int TransferTimeout = 120; // seconds: the whole send
    // A CA certificate (PEM) trusted besides the system's store; empty for
    // the system's store alone. A relative path is taken from the folder of
    // the settings file.
    QString CAFile;
};

// Reads the [Email] section. A missing file, a section without server or
// mailbox, a value that is not a positive number or a CA file that cannot
// be read raise EInOutError with a Portuguese text naming the file.
TMailSettings LoadMailSettings(const QString &iniPath);

// The settings file of the running program (beside the program, as the data
// module found it).
QString ProgramSettingsFile();

// The system's temporary folder: TMPDIR, else TMP, else TEMP (the first that
// is set and not empty), else "/tmp".
QString TemporaryFolder();

// Full path of the e-mail attachment: "IMPRESSO.pdf" in the temporary folder.
QString AttachmentPath();
