#pragma once

#include "connection.h"
#include "dataset.h"
#include "query.h"

#include <QObject>
#include <QPointer>

// The shared data module: the one connection, the settings row read once at
// start-up, and the letterhead dataset of every report.
class TfrmModulo : public QObject
{
public:
    // programPath is the path the program was started by (argv[0]).
    explicit TfrmModulo(const QString &programPath, QObject *parent = nullptr);

    // Builds the database path, opens the connection and the settings query
    // and creates the control panel. Raises the data layer's error at the
    // step that fails; later steps are then skipped.
    void DataModuleCreate();

    // Folder of the program, with its trailing separator.
    const QString &ProgramDirectory() const { return m_programDirectory; }

    TConnection BancoDados;
    TQuery qryConfig;
    TReportDataSet datConfig;

private:
    QString m_programDirectory;
};

extern QPointer<TfrmModulo> frmModulo;

inline constexpr const char *DatabaseFileName = "dadosP20Tavo.fdb";
inline constexpr const char *SettingsFileName = "Pravik20Tavo.ini";

// The folder part of the path the program was started by, with its trailing
// "/", made absolute (the server resolves a relative path against its own
// folder, not ours).
QString ProgramDirectoryFromPath(const QString &programPath);

// Start-up: creates the data module, runs its creation handler (an error is
// shown by the default error handler and start-up goes on), then makes sure
// exactly one control panel exists and is shown.
void StartUp(const QString &programPath);
