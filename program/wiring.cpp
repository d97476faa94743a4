#include "wiring.h"

#include "openers.h"
#include "report.h"
#include "untConsulta_LocPaciente.h"
#include "untMenu.h"
#include "untModulo.h"
#include "windowref.h"

void WireProgram()
{
    WindowOpeners().Consultas = [] { ShowModalWindow(frmConsulta_LocPaciente, frmMenu); };
    RegisterGlobalDataSet(QStringLiteral("qryConfig"),
                          []() -> TDataSet * { return frmModulo ? frmModulo->datConfig.DataSet : nullptr; });
}
