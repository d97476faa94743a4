/*
 * Runs the desktop opener on one path and waits; the opener's name is a replaceable static string.
 */
#include "launcher.h"

#include <QProcess>

QString &DesktopOpener()
{
#ifdef Q_OS_MACOS
    static QString opener = QStringLiteral("open");
#else
    static QString opener = QStringLiteral("xdg-open");
#endif
    return opener;
}

void OpenWithDesktop(const QString &path)
{
    QProcess::execute(DesktopOpener(), {path});
}
