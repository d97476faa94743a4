#pragma once

#include <QString>

// Opens a file or bundle with the desktop's opener ("open" on macOS,
// "xdg-open" elsewhere), without a shell, so blanks and shell characters in
// the path need no quoting. Waits for the opener to return; its result is
// of no interest to the callers.
void OpenWithDesktop(const QString &path);

// The opener program; tests replace it with a recorder.
QString &DesktopOpener();
