#include "wiring.h"

#include "openers.h"
#include "report.h"
#include "untModulo.h"

void WireProgram()
{
    RegisterGlobalDataSet(QStringLiteral("qryConfig"),
                          []() -> TDataSet * { return frmModulo ? frmModulo->datConfig.DataSet : nullptr; });
}
