/*
 * A three-page wizard that turns the patient's sex, age, weight, height, activity level and weight
 * goal into a daily energy target and hands it to the plan editor. The constructor sets the type
 * sizes, wires the buttons, goal boxes and shortcuts, shows page 1 and copies the patient from
 * frmPlano through FormCreate. Every page change goes through MudaPagina, which runs
 * ConfereEntradas for each page left forward, then MostraPagina and TabControl1Change, which
 * presets the goal on page 2 through DefineOperacao and computes vGet on page 3. The three goal
 * boxes behave as one choice through MarcacaoMudou.
 */
#include "untTutorialValorCalorico.h"
#include "ui_untTutorialValorCalorico.h"

#include "application.h"
#include "calculoget.h"
#include "dialogs.h"
#include "kvComboBox.h"
#include "kvEdit.h"
#include "kvEditValue.h"
#include "untPlano.h"
#include "windowref.h"

#include <QShortcut>

// A closed window deletes itself and this pointer then reads null, so AbreTutorialValorCalorico
// builds a fresh window the next time.
QPointer<TfrmTutorialValorCalorico> frmTutorialValorCalorico;

namespace {

// These values are the tab indexes of TabControl1, and TabControl1Change indexes its header table
// with them, so the tab order and the table order must agree.
enum Pagina { Paciente = 0, Objetivo = 1, Resultado = 2 };

// The cast truncates toward zero: 1843.9 gives "1843".
QString TextoInteiro(double valor) { return QString::number(static_cast<qint64>(valor)); }

// Type sizes are counted in the pixels of the window's layout: at 20
// points the title alone would be wider than the window.
void Fonte(QWidget *controle, int pixels, bool negrito = false)
{
    QFont fonte = controle->font();
    fonte.setPixelSize(pixels);
    fonte.setBold(negrito);
    controle->setFont(fonte);
}

// Only the labels and check boxes on the first two pages take 14 pixels; page 3's result and note
// are set one by one, and the note is drawn in red.
void Tipografia(Ui::TfrmTutorialValorCalorico &ui)
{
    Fonte(ui.lblTitulo, 20, true);
    Fonte(ui.lblCabecalho, 14);
    for (QWidget *pagina : {ui.TabItem1, ui.TabItem2}) {
        for (QLabel *rotulo : pagina->findChildren<QLabel *>())
            Fonte(rotulo, 14);
        for (QCheckBox *caixa : pagina->findChildren<QCheckBox *>())
            Fonte(caixa, 14);
    }
    Fonte(ui.lblResultado, 22, true);
    Fonte(ui.lblObservacao, 14, true);
    QPalette vermelho = ui.lblObservacao->palette();
    vermelho.setColor(QPalette::WindowText, Qt::red);
    ui.lblObservacao->setPalette(vermelho);
}

} // namespace

TfrmTutorialValorCalorico::TfrmTutorialValorCalorico(QWidget *parent)
    : TkvForm(parent), ui(std::make_unique<Ui::TfrmTutorialValorCalorico>())
{
    ui->setupUi(this);
    // Closing frees the window, so the next opening starts afresh.
    setAttribute(Qt::WA_DeleteOnClose);
    Tipografia(*ui);
    // The indicator has one dot per tab.
    ui->indPaginas->SetPaginas(ui->TabControl1->count());
    connect(ui->indPaginas, &TIndicadorPaginas::PaginaPedida, this,
            Guarded([this](int pagina) { MudaPagina(pagina); }));
    connect(ui->btnAvancar, &QPushButton::clicked, this, Guarded(this, &TfrmTutorialValorCalorico::btnAvancarClick));
    connect(ui->btnVoltar, &QPushButton::clicked, this, Guarded(this, &TfrmTutorialValorCalorico::btnVoltarClick));
    connect(ui->btnReiniciar, &QPushButton::clicked, this,
            Guarded(this, &TfrmTutorialValorCalorico::btnReiniciarClick));
    connect(ui->btnCancelar, &QPushButton::clicked, this, Guarded(this, &TfrmTutorialValorCalorico::btnCancelarClick));
    connect(ui->btnFinalizar, &QPushButton::clicked, this,
            Guarded(this, &TfrmTutorialValorCalorico::btnFinalizarClick));
    connect(ui->chkManter, &QCheckBox::toggled, this, Guarded(this, &TfrmTutorialValorCalorico::chkManterChange));
    connect(ui->chkGanhar, &QCheckBox::toggled, this, Guarded(this, &TfrmTutorialValorCalorico::chkGanharChange));
    connect(ui->chkPerder, &QCheckBox::toggled, this, Guarded(this, &TfrmTutorialValorCalorico::chkPerderChange));
    // Ctrl+Tab and Ctrl+Shift+Tab turn the pages, as in every paged area,
    // whichever control has the focus; forward they pass the same checks
    // as "Avançar >".
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab), this), &QShortcut::activated, this,
            Guarded([this] { PaginaVizinha(1); }));
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), this), &QShortcut::activated, this,
            Guarded([this] { PaginaVizinha(-1); }));
    // Page 1 as it stands after a change to it, with the focus left to
    // FormCreate.
    MostraPagina(Paciente);
    FormCreate();
}

TfrmTutorialValorCalorico::~TfrmTutorialValorCalorico() = default;

void TfrmTutorialValorCalorico::FormCreate()
{
    // With no editor open the fields stay as the form set them up.
    if (frmPlano) {
        ui->cboSexo->setCurrentIndex(frmPlano->cboSexo->currentIndex());
        // The consultation's age in whole years; an age that is no number
        // reads 0, which page 1 then reports as not informed.
        bool lida = false;
        // "35" reads as 35; "35 anos" fails to parse and becomes 0.
        const qint64 idade = frmPlano->txtIdade->text().trimmed().toLongLong(&lida);
        ui->txtIdade->SetValue(lida ? double(idade) : 0);
        // Both sides carry two decimals, so the texts keep their values.
        ui->txtPeso->setText(frmPlano->txtPesoC->text());
        ui->txtEstatura->setText(frmPlano->txtEstaturaC->text());
    }
    ui->cboNivel->setFocus();
}

void TfrmTutorialValorCalorico::MudaPagina(int destino)
{
    // Going back skips every check. Going forward from page 1 to page 3 checks page 1, shows page
    // 2 (which presets the goal), checks page 2 and only then shows page 3.
    int atual = ui->TabControl1->currentIndex();
    if (destino < atual) {
        MostraPagina(destino);
        return;
    }
    // Forward one page at a time, as "Avançar >" goes: each page is entered
    // (page 2 presets the goal) and checked before the next one.
    while (atual < destino) {
        if (!ConfereEntradas(atual))
            return;
        MostraPagina(++atual);
    }
}

void TfrmTutorialValorCalorico::MostraPagina(int pagina)
{
    ui->TabControl1->setCurrentIndex(pagina);
    ui->indPaginas->SetAtual(pagina);
    TabControl1Change();
}

void TfrmTutorialValorCalorico::TabControl1Change()
{
    const int pagina = ui->TabControl1->currentIndex();
    static const QString cabecalhos[] = {
        QStringLiteral("Confirme, complete ou corrija as informações abaixo"),
        QStringLiteral("Seu paciente deseja"),
        QStringLiteral("Para atingir o objetivo proposto, seu paciente deverá consumir"),
    };
    // pagina must lie in 0..2 to index cabecalhos.
    ui->lblCabecalho->setText(cabecalhos[pagina]);
    // Shown before hidden, so the focus never falls out of the bar.
    ui->btnReiniciar->setVisible(pagina == Resultado);
    ui->btnFinalizar->setVisible(pagina == Resultado);
    ui->btnVoltar->setVisible(pagina == Objetivo);
    ui->btnAvancar->setVisible(pagina != Resultado);
    ui->btnCancelar->setVisible(pagina != Resultado);
    switch (pagina) {
    case Paciente:
        ui->cboNivel->setFocus();
        break;
    case Objetivo:
        DefineOperacao();
        break;
    case Resultado:
        // Page 2's check has already run CalculaGet on these same entries, so nothing can be
        // thrown here when the page is reached through MudaPagina.
        vGet = CalculaGet();
        ui->lblResultado->setText(TextoInteiro(vGet) + QStringLiteral(" Kcal por dia"));
        ui->btnFinalizar->setFocus();
        break;
    }
}

bool TfrmTutorialValorCalorico::ConfereEntradas(int pagina)
{
    if (pagina == Paciente) {
        QWidget *cancelar = ui->btnCancelar;
        // On page 1 every refusal moves the focus to Cancelar; that is not a TkvEditValue, so
        // Recusa only focuses it.
        if (ui->cboSexo->currentIndex() < 0)
            return Recusa(QStringLiteral("Sexo Inválido ou não Informado."), cancelar);
        // Zero and negative values are both refused.
        if (!(ui->txtIdade->GetValue() > 0))
            return Recusa(QStringLiteral("Idade Inválida ou não Informada."), cancelar);
        if (!(ui->txtPeso->GetValue() > 0))
            return Recusa(QStringLiteral("Peso Inválido ou não Informado."), cancelar);
        if (!(ui->txtEstatura->GetValue() > 0))
            return Recusa(QStringLiteral("Estatura Inválida ou não Informada."), cancelar);
        if (ui->cboNivel->currentIndex() < 0)
            return Recusa(QStringLiteral("Atividade Física Inválida ou não Informada."), cancelar);
        return true;
    }
    if (pagina == Objetivo) {
        const QString tempo = QStringLiteral("Tempo para Atingir o Objetivo Inválido ou não Informado.");
        // Only the fields of the checked goal are checked; Manter has none.
        if (ui->chkGanhar->isChecked()) {
            if (!(ui->txtPesoG->GetValue() > 0))
                return Recusa(QStringLiteral("Peso a ganhar Inválido ou não Informado."), ui->txtPesoG);
            if (!(ui->txtTempoG->GetValue() > 0))
                return Recusa(tempo, ui->txtTempoG);
        }
        if (ui->chkPerder->isChecked()) {
            if (!(ui->txtPesoP->GetValue() > 0))
                return Recusa(QStringLiteral("Peso a perder Inválido ou não Informado."), ui->txtPesoP);
            if (!(ui->txtTempoP->GetValue() > 0))
                return Recusa(tempo, ui->txtTempoP);
        }
        // Absurd entries give no whole number of kilocalories: refused here,
        // before page 3, with the calculation's own reason.
        try {
            // The result is discarded: only the exception matters here.
            CalculaGet();
        } catch (const ECalculoGet &e) {
            MessageInformation(e.Message());
            if (ui->chkGanhar->isChecked())
                Seleciona(ui->txtPesoG);
            else if (ui->chkPerder->isChecked())
                Seleciona(ui->txtPesoP);
            else
                ui->btnAvancar->setFocus();
            return false;
        }
        return true;
    }
    // The result page has no forward check, so MudaPagina can never move past it.
    return false; // nothing lies beyond the result
}

bool TfrmTutorialValorCalorico::Recusa(const QString &motivo, QWidget *foco)
{
    MessageInformation(QStringLiteral("Impossível Continuar. ") + motivo);
    // A value field also gets its text selected, so the next keystroke replaces the rejected
    // value.
    if (auto *campo = qobject_cast<TkvEditValue *>(foco))
        Seleciona(campo);
    else
        foco->setFocus();
    return false;
}

void TfrmTutorialValorCalorico::btnAvancarClick() { MudaPagina(ui->TabControl1->currentIndex() + 1); }

// Voltar is shown only on page 2, so going back always lands on page 1.
void TfrmTutorialValorCalorico::btnVoltarClick() { MostraPagina(Paciente); }

// The entries are kept. Page 2 is entered again on the way forward, so DefineOperacao presets the
// goal from vPesoAlvo once more.
void TfrmTutorialValorCalorico::btnReiniciarClick() { MostraPagina(Paciente); }

void TfrmTutorialValorCalorico::btnCancelarClick() { close(); }

void TfrmTutorialValorCalorico::btnFinalizarClick()
{
    // The editor gets the truncated text, for example "1843". If the editor is gone, the window
    // closes without writing anything.
    if (frmPlano)
        frmPlano->vGet = TextoInteiro(vGet);
    close();
}

void TfrmTutorialValorCalorico::DefineOperacao()
{
    // The doubles are compared exactly. For example, a weight of 68.5 and a target of 64 check
    // Perder and set 4.5 kg to lose, with 0 months left for the user to enter. Checking a box that
    // was unchecked zeroes all four goal fields through MarcacaoMudou, so the values set after
    // setChecked are the ones that remain.
    const double peso = ui->txtPeso->GetValue();
    if (peso == vPesoAlvo) {
        ui->chkManter->setChecked(true);
        ui->btnAvancar->setFocus();
    } else if (peso < vPesoAlvo) {
        ui->chkGanhar->setChecked(true);
        ui->txtPesoG->SetValue(vPesoAlvo - peso);
        ui->txtTempoG->SetValue(0);
        Seleciona(ui->txtPesoG);
    } else {
        ui->chkPerder->setChecked(true);
        ui->txtPesoP->SetValue(peso - vPesoAlvo);
        ui->txtTempoP->SetValue(0);
        Seleciona(ui->txtPesoP);
    }
}

void TfrmTutorialValorCalorico::chkManterChange() { MarcacaoMudou(ui->chkManter); }

void TfrmTutorialValorCalorico::chkGanharChange() { MarcacaoMudou(ui->chkGanhar); }

void TfrmTutorialValorCalorico::chkPerderChange() { MarcacaoMudou(ui->chkPerder); }

void TfrmTutorialValorCalorico::MarcacaoMudou(QCheckBox *caixa)
{
    QCheckBox *const caixas[] = {ui->chkManter, ui->chkGanhar, ui->chkPerder};
    // Checking one box clears the others, so at most one goal is chosen.
    if (caixa->isChecked()) {
        // The others are unchecked first; their handlers see this one
        // checked and leave everything alone.
        for (QCheckBox *outra : caixas)
            if (outra != caixa)
                outra->setChecked(false);
        // This runs after the others are unchecked, so the chosen goal's fields start at 0.
        ZeraObjetivo();
        const bool ganhar = caixa == ui->chkGanhar;
        const bool perder = caixa == ui->chkPerder;
        ui->txtPesoG->setEnabled(ganhar);
        ui->txtTempoG->setEnabled(ganhar);
        ui->txtPesoP->setEnabled(perder);
        ui->txtTempoP->setEnabled(perder);
        if (ganhar)
            Seleciona(ui->txtPesoG);
        else if (perder)
            Seleciona(ui->txtPesoP);
        else
            ui->btnAvancar->setFocus();
        return;
    }
    // The user unchecked the one checked box: it stays the choice, with its
    // figures back at 0.
    for (QCheckBox *outra : caixas)
        if (outra->isChecked())
            return;
    // Checking the box again emits toggled, and the nested call runs the branch above, which
    // zeroes the figures and moves the focus.
    caixa->setChecked(true);
}

void TfrmTutorialValorCalorico::ZeraObjetivo()
{
    for (TkvEditValue *campo : {ui->txtPesoG, ui->txtTempoG, ui->txtPesoP, ui->txtTempoP})
        campo->SetValue(0);
}

void TfrmTutorialValorCalorico::Seleciona(TkvEditValue *campo)
{
    campo->setFocus();
    campo->selectAll();
}

double TfrmTutorialValorCalorico::CalculaGet() const
{
    // Checked in this order; with no box checked (never the case once page
    // 2 has been entered) the goal counts as a loss.
    TObjetivoPeso objetivo = TObjetivoPeso::Perder;
    // The loss figures are taken by default and replaced only for Ganhar; Manter also passes the
    // loss fields.
    double quilos = ui->txtPesoP->GetValue();
    double meses = ui->txtTempoP->GetValue();
    if (ui->chkManter->isChecked()) {
        objetivo = TObjetivoPeso::Manter;
    } else if (ui->chkGanhar->isChecked()) {
        objetivo = TObjetivoPeso::Ganhar;
        quilos = ui->txtPesoG->GetValue();
        meses = ui->txtTempoG->GetValue();
    }
    // Sex and activity level are passed as combo indexes, so the item order of those combos is
    // what the calculation reads.
    return double(CalculaGetAdulto(ui->cboSexo->currentIndex(), ui->txtIdade->GetValue(), ui->txtPeso->GetValue(),
                                   ui->txtEstatura->GetValue(), ui->cboNivel->currentIndex(), objetivo, quilos,
                                   meses));
}

void TfrmTutorialValorCalorico::PaginaVizinha(int passo)
{
    // On page 3, Ctrl+Tab gives index 3; that is out of range and is ignored.
    const int destino = ui->TabControl1->currentIndex() + passo;
    if (destino >= 0 && destino < ui->TabControl1->count())
        MudaPagina(destino);
}

void AbreTutorialValorCalorico(double pesoAlvo)
{
    // A live window is reused; otherwise a new one is created with the editor as parent. The
    // patient is copied only at creation, because FormCreate runs in the constructor. vPesoAlvo is
    // set before exec, so page 2 sees it when DefineOperacao runs.
    TfrmTutorialValorCalorico *janela = CreateWindowIfEmpty(frmTutorialValorCalorico, frmPlano.data());
    janela->vPesoAlvo = pesoAlvo;
    // This blocks until the window closes; WA_DeleteOnClose then frees it.
    janela->exec();
}
