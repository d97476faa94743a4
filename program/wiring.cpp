#include "wiring.h"

#include "openers.h"
#include "planoligacoes.h"
#include "report.h"
#include "untConsulta_LocPaciente.h"
#include "untGraficos.h"
#include "untGetFeminino2.h"
#include "untGetMasculino2.h"
#include "untMenu.h"
#include "untModulo.h"
#include "untTutorialValorCalorico.h"
#include "windowref.h"

void WireProgram()
{
    WindowOpeners().Consultas = [] { ShowModalWindow(frmConsulta_LocPaciente, frmMenu); };
    RegisterGlobalDataSet(QStringLiteral("qryConfig"),
                          []() -> TDataSet * { return frmModulo ? frmModulo->datConfig.DataSet : nullptr; });

    TPlanoLigacoes &plano = PlanoLigacoes();
    plano.GetMasculino2 = AbreGetMasculino2;
    plano.GetFeminino2 = AbreGetFeminino2;
    plano.TutorialValorCalorico = AbreTutorialValorCalorico;

    WindowOpeners().Graficos = AbreGraficos;
}
