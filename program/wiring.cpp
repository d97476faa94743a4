#include "wiring.h"

#include "openers.h"
#include "planoligacoes.h"
#include "report.h"
#include "untConfig.h"
#include "untGetFeminino2.h"
#include "untGetMasculino2.h"
#include "untModulo.h"
#include "untTutorialValorCalorico.h"

void WireProgram()
{
    RegisterGlobalDataSet(QStringLiteral("qryConfig"),
                          []() -> TDataSet * { return frmModulo ? frmModulo->datConfig.DataSet : nullptr; });

    WindowOpeners().Configuracoes = AbreConfig;

    TPlanoLigacoes &plano = PlanoLigacoes();
    plano.GetMasculino2 = AbreGetMasculino2;
    plano.GetFeminino2 = AbreGetFeminino2;
    plano.TutorialValorCalorico = AbreTutorialValorCalorico;
}
