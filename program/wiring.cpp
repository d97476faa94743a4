/*
 * Fills the registries that lower subsystems read: the report engine's qryConfig, and the window
 * openers and link plan, which get functions that open windows built higher up.
 */
#include "wiring.h"

#include "openers.h"
#include "planoligacoes.h"
#include "report.h"
#include "untConfig.h"
#include "untConsulta_LocPaciente.h"
#include "untGetFeminino2.h"
#include "untGetMasculino2.h"
#include "untGraficos.h"
#include "untMenu.h"
#include "untModulo.h"
#include "untTutorialValorCalorico.h"
#include "windowref.h"

void WireProgram()
{
    RegisterGlobalDataSet(QStringLiteral("qryConfig"),
                          []() -> TDataSet * { return frmModulo ? frmModulo->datConfig.DataSet : nullptr; });

    TWindowOpeners &janelas = WindowOpeners();
    janelas.Consultas = [] { ShowModalWindow(frmConsulta_LocPaciente, frmMenu); };
    janelas.Configuracoes = AbreConfig;
    janelas.Graficos = AbreGraficos;

    TPlanoLigacoes &plano = PlanoLigacoes();
    plano.GetMasculino2 = AbreGetMasculino2;
    plano.GetFeminino2 = AbreGetFeminino2;
    plano.TutorialValorCalorico = AbreTutorialValorCalorico;
}
