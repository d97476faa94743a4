#include "application.h"
#include "endsignals.h"
#include "untMenu.h"
#include "untModulo.h"
#include "wiring.h"

int main(int argc, char **argv)
{
    // Before the application object: its platform starts threads.
    HoldEndSignals();
    TApplication app(argc, argv);
    EndOnSignals();
    WireProgram();
    StartUp(QString::fromUtf8(argv[0]));
    const int result = EndRequested() ? 0 : app.exec();
    delete frmMenu;
    return result;
}
