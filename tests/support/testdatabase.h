#pragma once

#include "connection.h"

#include <QString>

// A fresh copy of the shipped database in a folder of its own that the
// Firebird server can reach, removed again with the object. The folder can
// also serve as a program folder: it gets the settings file beside the
// database.
class TestDatabase
{
public:
    // folderName: the last part of the folder's path (blanks and accents
    // welcome); a unique name is made when empty.
    explicit TestDatabase(const QString &folderName = QString());
    ~TestDatabase();
    TestDatabase(const TestDatabase &) = delete;
    TestDatabase &operator=(const TestDatabase &) = delete;

    // Folder with trailing "/".
    QString Folder() const { return m_folder; }
    QString DatabasePath() const;
    // Connection parameters for this copy, from the shipped settings file.
    ConnectionParams Params() const;
    // A path to a program file inside the folder, as argv[0] would give it.
    QString ProgramPath() const { return m_folder + QStringLiteral("Pravik20Tavo"); }

    // Runs SQL on the copy through its own short-lived connection.
    void Exec(const QString &sql) const;

private:
    QString m_root;
    QString m_folder;
};
