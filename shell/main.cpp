/*
 * Starts up with the program path, runs the event loop, then deletes the control panel.
 */
#include "application.h"
#include "untMenu.h"
#include "untModulo.h"

int main(int argc, char **argv)
{
    TApplication app(argc, argv);
    StartUp(QString::fromUtf8(argv[0]));
    const int result = app.exec();
    delete frmMenu;
    return result;
}
