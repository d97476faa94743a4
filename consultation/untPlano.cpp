#include "untPlano.h"
#include "ui_untPlano.h"

#include "untModulo.h"

QPointer<TfrmPlano> frmPlano;

TfrmPlano::TfrmPlano(QWidget *parent)
    : TkvForm(parent),
      Dados(&frmModulo->BancoDados),
      qryPlano(Dados.qryPlano),
      vGet(Dados.vGet),
      ui(std::make_unique<Ui::TfrmPlano>())
{
    ui->setupUi(this);
    txtDesPaciente = ui->txtDesPaciente;
    cboSexo = ui->cboSexo;
    cboEtnia = ui->cboEtnia;
    txtIdade = ui->txtIdade;
    txtDataC = ui->txtDataC;
    txtPesoC = ui->txtPesoC;
    txtPesoAlvo = ui->txtPesoAlvo;
    txtEstaturaC = ui->txtEstaturaC;
    txtIMCC = ui->txtIMCC;
    FormCreate();
}

TfrmPlano::~TfrmPlano() = default;

void TfrmPlano::FormCreate()
{
    Dados.MontaRefeicoes();
    vGet = QStringLiteral("0");
}
