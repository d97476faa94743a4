/*
 * Works out the program's folder from the start path, then opens the database file and settings
 * query in that folder and shows the control panel. StartUp still shows the panel when opening
 * fails.
 */
#include "untModulo.h"

#include "application.h"
#include "untMenu.h"

#include <QDir>
#include <QFileInfo>

QPointer<TfrmModulo> frmModulo;

QString ProgramDirectoryFromPath(const QString &programPath)
{
    // Examples: "/opt/p/app" gives "/opt/p/"; "bin/app" gives "bin/", which is then made absolute
    // against the current folder; "app" has no slash and falls back to the executable's folder.
    const qsizetype slash = programPath.lastIndexOf(QLatin1Char('/'));
    QString directory = slash < 0 ? QString() : programPath.left(slash + 1);
    // Started through PATH there is no folder in argv[0]; the executable's
    // own folder is meant.
    if (directory.isEmpty())
        directory = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    if (QDir::isRelativePath(directory))
        directory = QDir::cleanPath(QDir::current().absoluteFilePath(directory)) + QLatin1Char('/');
    return directory;
}

TfrmModulo::TfrmModulo(const QString &programPath, QObject *parent)
    : QObject(parent),
      qryConfig(&BancoDados, QStringLiteral("SELECT * FROM CONFIGURACOES")),
      datConfig{QStringLiteral("qryConfig"), &qryConfig},
      m_programDirectory(ProgramDirectoryFromPath(programPath))
{
}

void TfrmModulo::DataModuleCreate()
{
    ConnectionParams params = LoadConnectionParams(m_programDirectory + QLatin1String(SettingsFileName));
    // The database always lies in the program folder, whatever the settings file names.
    params.Database = m_programDirectory + QLatin1String(DatabaseFileName);
    BancoDados.SetParams(params);
    BancoDados.Close();
    BancoDados.Open();
    qryConfig.Open();
    if (!frmMenu) {
        frmMenu = new TfrmMenu();
        frmMenu->show();
    }
}

void StartUp(const QString &programPath)
{
    frmModulo = new TfrmModulo(programPath, qApp);
    try {
        frmModulo->DataModuleCreate();
    } catch (...) {
        HandleException(std::current_exception());
    }
    // Also reached when DataModuleCreate threw before creating the panel; the check keeps it to
    // one panel.
    if (!frmMenu) {
        frmMenu = new TfrmMenu();
        frmMenu->show();
    }
}
