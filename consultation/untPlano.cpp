/*
 * Runs the meal-plan editor window on top of a TPlanoDados that owns the rows, totals and texts.
 * Portion buttons go through AlteraPorcoes into Dados, and AtualizaLista then turns qryPlano's
 * rows into list lines, keeping m_linhaDoItem so a clicked line maps back to its row. Showing the
 * window recalculates texts, chart and list. The tutorial button's caption, chosen from the
 * consultation age, decides which energy window it opens. Closing goes through done, which empties
 * the working tables first and closes only if that succeeded.
 */
#include "untPlano.h"
#include "ui_untPlano.h"

#include "application.h"
#include "dialogs.h"
#include "openers.h"
#include "planoligacoes.h"
#include "untConsulta_LocPaciente.h"
#include "untImprimir.h"
#include "untModulo.h"
#include "untPlanoObs.h"
#include "windowref.h"

#include <QLinearGradient>
#include <QListWidgetItem>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QScrollBar>
#include <QShowEvent>

// Other windows reach the editor through this reference; QPointer turns null once the window is
// destroyed, which the checks before each use rely on.
QPointer<TfrmPlano> frmPlano;

namespace {

// The tutorial button's caption doubles as its mode: btnTutorialClick compares its text with
// CaptionInfantil.
const QString CaptionInfantil = QStringLiteral("Gasto Energético Basal");
const QString CaptionAdulto = QStringLiteral("Tutorial Valor Calórico");

// The list's fixed-width lines need a monospaced face. Sizes are in
// pixels: the 85 columns of a line fit the pane at 11 pixels a character
// height.
QFont FonteMonoespacada(int pixels, bool negrito)
{
    // If this face is missing, the Monospace style hint still steers font matching towards a
    // fixed-width face.
    QFont fonte(QStringLiteral("Courier New"));
    fonte.setStyleHint(QFont::Monospace);
    // A pixel size, unlike a point size, keeps the line width the same on screens of any DPI.
    fonte.setPixelSize(pixels);
    fonte.setBold(negrito);
    return fonte;
}

// Copies the palette, changes one role and sets it back, so the other roles keep what the widget
// had.
void PintaTexto(QWidget *widget, QPalette::ColorRole papel, const QColor &cor)
{
    QPalette paleta = widget->palette();
    paleta.setColor(papel, cor);
    widget->setPalette(paleta);
}

// The window's colours: each food-group panel fades from its colour at the
// bottom to white at the top, green "Adicionar", red "Remover", the brown
// strip of column titles, the blue note link.
void Colore(Ui::TfrmPlano &ui)
{
    // Only frames under layGrupos whose dynamic property Cor names a valid colour are painted;
    // frames without it are skipped.
    for (QFrame *painel : ui.layGrupos->findChildren<QFrame *>()) {
        const QColor cor(painel->property("Cor").toString());
        if (!cor.isValid())
            continue;
        // In ObjectMode the points are fractions of the panel's own box: (0,1) is its bottom edge
        // and (0,0) its top, so stop 0, the group colour, sits at the bottom.
        QLinearGradient degrade(0, 1, 0, 0);
        degrade.setCoordinateMode(QGradient::ObjectMode);
        degrade.setColorAt(0, cor);
        degrade.setColorAt(1, Qt::white);
        QPalette paleta = painel->palette();
        paleta.setBrush(QPalette::Window, QBrush(degrade));
        painel->setPalette(paleta);
        // Without auto-fill the Window brush would not be painted behind the frame.
        painel->setAutoFillBackground(true);
    }
    // The same name prefix the constructor uses to tell adding from removing also picks the text
    // colour.
    for (QPushButton *botao : ui.layGrupos->findChildren<QPushButton *>())
        PintaTexto(botao, QPalette::ButtonText,
                   botao->objectName().startsWith(QLatin1String("btnAdiciona")) ? QColor(0x00, 0x80, 0x00) : QColor(Qt::red));
    QPalette titulos = ui.layTitulos->palette();
    titulos.setColor(QPalette::Window, QColor(0x8B, 0x5A, 0x2B));
    titulos.setColor(QPalette::WindowText, Qt::white);
    ui.layTitulos->setPalette(titulos);
    ui.layTitulos->setAutoFillBackground(true);
    PintaTexto(ui.lblObs, QPalette::WindowText, Qt::blue);
    PintaTexto(ui.kvEdit1, QPalette::Text, Qt::red);
}

// Draws the plan list's lines as they are: one run of fixed-width text,
// never elided, laid out by the font alone. The list redraws after every
// portion change, and the general item painter's text layout costs several
// times this.
class TDesenhoLinhas : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The list has one column, so each call paints one whole line inside option.rect.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The highlight is filled first so the text is drawn over it.
        const bool selecionada = option.state & QStyle::State_Selected;
        if (selecionada)
            painter->fillRect(option.rect, option.palette.brush(QPalette::Highlight));
        // Header lines carry their own font and colour as item data (set in AtualizaLista); plain
        // lines fall back to the option's font and the palette's text colour.
        const QVariant fonte = index.data(Qt::FontRole);
        painter->setFont(fonte.isValid() ? fonte.value<QFont>() : option.font);
        const QVariant cor = index.data(Qt::ForegroundRole);
        painter->setPen(selecionada ? option.palette.color(QPalette::HighlightedText)
                        : cor.isValid()  ? cor.value<QBrush>().color()
                                         : option.palette.color(QPalette::Text));
        // The 3-pixel inset keeps the text off the left edge; TextSingleLine keeps the line on one
        // line whatever it holds.
        painter->drawText(option.rect.adjusted(3, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                          index.data(Qt::DisplayRole).toString());
    }
};

// Runs a handler when the left button is released over a widget that has
// no click of its own (the note link).
class TClique : public QObject
{
public:
    // Parented to the target widget, so the filter is deleted with it and needs no other owner.
    TClique(QWidget *alvo, std::function<void()> acao) : QObject(alvo), m_acao(std::move(acao))
    {
        alvo->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Fires only for a left-button release inside the widget's rect, so pressing on the link
        // and dragging off it before releasing runs nothing.
        if (event->type() == QEvent::MouseButtonRelease
            && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton
            && static_cast<QWidget *>(watched)->rect().contains(static_cast<QMouseEvent *>(event)->position().toPoint())) {
            // The release is consumed, so the widget itself does not see it.
            Guard(m_acao);
            return true;
        }
        return false;
    }

private:
    std::function<void()> m_acao;
};

} // namespace

// qryPlano and vGet bind to members of Dados, which the class declares before them, so Dados is
// already built when they are initialised. frmModulo must exist before this window is created.
TfrmPlano::TfrmPlano(QWidget *parent)
    : TkvForm(parent),
      Dados(&frmModulo->BancoDados),
      qryPlano(Dados.qryPlano),
      vGet(Dados.vGet),
      ui(std::make_unique<Ui::TfrmPlano>()),
      Auxiliar(&frmModulo->BancoDados),
      Relatorios(&frmModulo->BancoDados)
{
    ui->setupUi(this);
    // These public pointers alias the generated widgets, so the consultation window can fill the
    // patient copy without reaching into ui.
    txtDesPaciente = ui->txtDesPaciente;
    cboSexo = ui->cboSexo;
    cboEtnia = ui->cboEtnia;
    txtIdade = ui->txtIdade;
    txtDataC = ui->txtDataC;
    txtPesoC = ui->txtPesoC;
    txtPesoAlvo = ui->txtPesoAlvo;
    txtEstaturaC = ui->txtEstaturaC;
    txtIMCC = ui->txtIMCC;

    Colore(*ui);
    ui->kvEdit1->setFont(FonteMonoespacada(14, true));
    ui->lblObs->raise();
    ui->lstGrupos->setFont(FonteMonoespacada(11, false));
    // The list owns the delegate through its parent and deletes it.
    ui->lstGrupos->setItemDelegate(new TDesenhoLinhas(ui->lstGrupos));
    // The Brazilian locale makes the spin box read and show the increment with a decimal comma.
    ui->txtIncremento->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // Dados draws the macronutrient chart through this pointer; while it is null AtualizaDados
    // computes the totals and returns.
    Dados.Series1 = ui->Chart1;

    // These keep Dados' meal and increment in step with the widgets; AlteraPorcoes reads both
    // widgets again before each change anyway.
    connect(ui->txtRefeicao, &QComboBox::currentIndexChanged, this,
            Guarded([this](int indice) { Dados.RefeicaoIndex = indice; }));
    connect(ui->txtIncremento, &QDoubleSpinBox::valueChanged, this,
            Guarded([this](double valor) { Dados.Incremento = valor; }));
    connect(ui->lstGrupos, &QListWidget::currentRowChanged, this, Guarded(this, &TfrmPlano::lstGruposCurrentRowChanged));
    connect(ui->lstGrupos, &QListWidget::itemClicked, this, Guarded(this, &TfrmPlano::lstGruposItemClick));
    // Every button under layGrupos is a portion button: its name prefix picks adding or removing,
    // and its Tag property names the group AlteraPorcoes passes on.
    for (QPushButton *botao : ui->layGrupos->findChildren<QPushButton *>()) {
        if (botao->objectName().startsWith(QLatin1String("btnAdiciona")))
            connect(botao, &QPushButton::clicked, this, Guarded([this, botao](bool) { AdicionaPorcao(botao); }));
        else
            connect(botao, &QPushButton::clicked, this, Guarded([this, botao](bool) { RemovePorcao(botao); }));
    }
    connect(ui->btnAdicionarPlanoFavoritos, &QPushButton::clicked, this,
            Guarded(this, &TfrmPlano::btnAdicionarPlanoFavoritosClick));
    connect(ui->btnImprimir, &QPushButton::clicked, this, Guarded(this, &TfrmPlano::btnImprimirClick));
    connect(ui->btnTutorial, &QPushButton::clicked, this, Guarded(this, &TfrmPlano::btnTutorialClick));
    connect(ui->btnCardapio, &QPushButton::clicked, this, Guarded(this, &TfrmPlano::btnCardapioClick));
    connect(ui->btnExcluir, &QPushButton::clicked, this, Guarded(this, &TfrmPlano::btnExcluirClick));
    // TClique parents itself to the label, so the label owns it and no pointer needs keeping.
    new TClique(ui->lblObs, [this] { lblObsClick(); });
    // Runs after the connections above, so the meal index FormCreate sets also reaches Dados
    // through the selector's signal.
    FormCreate();
}

TfrmPlano::~TfrmPlano() = default;

void TfrmPlano::FormCreate()
{
    Dados.MontaRefeicoes();
    // Clearing a filled box can report index -1 through the signal above; adding the meals to the
    // empty box selects the first, and the next line sets the index explicitly.
    ui->txtRefeicao->clear();
    ui->txtRefeicao->addItems(Dados.Refeicoes);
    ui->txtRefeicao->setCurrentIndex(Dados.RefeicaoIndex);
    // The energy target stays zero until an energy window confirms a value.
    vGet = QStringLiteral("0");
}

void TfrmPlano::showEvent(QShowEvent *event)
{
    TkvForm::showEvent(event);
    // Only shows the program asks for run FormShow; a spontaneous show from the window system
    // leaves list and texts as they are.
    if (!event->spontaneous())
        Guard([this] { FormShow(); });
}

void TfrmPlano::FormShow()
{
    ConfiguraAmbiente();
    // The rows were opened and filtered before the window came up: the
    // texts, bars and list now show them as they stand.
    Dados.AtualizaTextos();
    Dados.AtualizaDados();
    AtualizaLista();
}

double TfrmPlano::IdadeConsulta() const
{
    // A linked age function comes first; an empty one falls through to the consultation window and
    // then to the copied text.
    if (const auto &idade = PlanoLigacoes().IdadeConsulta)
        return idade();
    // The consultation under way stays open beneath the editor.
    if (frmConsulta_LocPaciente)
        return frmConsulta_LocPaciente->txtIdadeC->GetValue();
    // The copy holds the consultation's age text; like the age field, only
    // its digits count.
    QString digitos;
    // Example: "35 anos" keeps "35" and gives 35; a text without digits gives 0, which puts the
    // editor in the under-18 mode.
    for (const QChar c : txtIdade->text())
        if (c.isDigit())
            digitos += c;
    return digitos.isEmpty() ? 0 : digitos.toDouble();
}

void TfrmPlano::ConfiguraAmbiente()
{
    ui->txtRefeicao->setFocus();
    // Below 18 the button opens a children's energy table; 18 and above it opens the calorie
    // tutorial.
    ui->btnTutorial->setText(IdadeConsulta() < 18.0 ? CaptionInfantil : CaptionAdulto);
}

void TfrmPlano::AdicionaPorcao(QObject *Sender) { AlteraPorcoes(Sender, &TPlanoDados::AdicionaPorcao); }

void TfrmPlano::RemovePorcao(QObject *Sender) { AlteraPorcoes(Sender, &TPlanoDados::RemovePorcao); }

// Both portion buttons share this path; the member pointer picks TPlanoDados::AdicionaPorcao or
// RemovePorcao.
void TfrmPlano::AlteraPorcoes(QObject *Sender, void (TPlanoDados::*operacao)(int))
{
    Dados.RefeicaoIndex = ui->txtRefeicao->currentIndex();
    Dados.Incremento = ui->txtIncremento->value();
    // On a failure the list is refreshed first and the exception passed on to the handler's Guard.
    try {
        (Dados.*operacao)(Sender->property("Tag").toInt());
    } catch (...) {
        // The rows may have changed before the failure.
        AtualizaLista();
        throw;
    }
    AtualizaLista();
}

void TfrmPlano::AtualizaLista()
{
    // The lines the rows call for: a header before the first row of each
    // meal (-1), then the row's line (its index).
    QStringList textos;
    QVector<int> linhas;
    // An inactive query gives no lines, so the list empties and the footer is cleared below.
    const int total = qryPlano.Active() ? qryPlano.RecordCount() : 0;
    for (int i = 0; i < total; ++i) {
        const TPlanoRegistro &registro = qryPlano.Registro(i);
        // A header opens each run of rows of one meal. Example: rows of meals A, A, B give texts
        // [header A, row 0, row 1, header B, row 2] and lines [-1, 0, 1, -1, 2].
        if (i == 0 || registro[PLA_REF__] != qryPlano.Registro(i - 1)[PLA_REF__]) {
            textos << registro[CABECALHO].toString();
            linhas << -1;
        }
        textos << registro[DETALHE].toString();
        linhas << i;
    }

    QListWidget *lista = ui->lstGrupos;
    // While set, the row-change handler does not move qryPlano's current row as items are replaced
    // or reselected here.
    m_montandoLista = true;
    // The same shape means the same count with headers in exactly the same places; then every item
    // keeps its place and only changed texts are set.
    bool mesmaForma = lista->count() == textos.size();
    for (qsizetype i = 0; mesmaForma && i < linhas.size(); ++i)
        mesmaForma = (linhas[i] < 0) == (m_linhaDoItem[i] < 0);
    if (mesmaForma) {
        // Portions changed, no line came or went: only the changed lines
        // are redrawn, and the list stays where the user left it.
        for (int i = 0; i < textos.size(); ++i)
            if (lista->item(i)->text() != textos[i])
                lista->item(i)->setText(textos[i]);
    } else {
        // Built once and shared by every header item of every rebuild.
        static const QFont fonteCabecalho = FonteMonoespacada(14, true);
        // The scroll position is saved and restored around the rebuild, and with updates off the
        // list does not repaint after each added item.
        const int rolagem = lista->verticalScrollBar()->value();
        lista->setUpdatesEnabled(false);
        lista->clear();
        for (int i = 0; i < textos.size(); ++i) {
            auto *item = new QListWidgetItem(textos[i], lista);
            if (linhas[i] < 0) {
                item->setFont(fonteCabecalho);
                item->setForeground(Qt::blue);
                item->setSizeHint(QSize(0, 21));
                // Without the selectable flag a header line cannot be selected; the row-change
                // handler also ignores it.
                item->setFlags(Qt::ItemIsEnabled);
            } else {
                item->setSizeHint(QSize(0, 18));
            }
        }
        lista->verticalScrollBar()->setValue(rolagem);
        lista->setUpdatesEnabled(true);
    }
    m_linhaDoItem = linhas;

    // With no rows corrente is -1, and it must not be looked up, since indexOf(-1) would find a
    // header line.
    const int corrente = total > 0 ? qryPlano.RecNo() : -1;
    const int itemCorrente = int(linhas.indexOf(corrente));
    if (corrente >= 0 && itemCorrente >= 0) {
        lista->setCurrentRow(itemCorrente);
        lista->scrollToItem(lista->item(itemCorrente));
    }
    // Cleared only after the reselection above, so that selection does not move the current record
    // again.
    m_montandoLista = false;
    // The footer comes from the current row; with no rows it is emptied.
    ui->kvEdit1->setText(corrente >= 0 ? qryPlano.Registro(corrente)[RODAPE].toString() : QString());
}

void TfrmPlano::lstGruposCurrentRowChanged(int linhaLista)
{
    // Skips changes made while the list is rebuilt and indexes outside the lines, such as -1 when
    // the list loses its current item.
    if (m_montandoLista || linhaLista < 0 || linhaLista >= m_linhaDoItem.size())
        return;
    const int linha = m_linhaDoItem.at(linhaLista);
    if (linha < 0)
        return; // a meal header stands for no row
    // Moving the query's current row keeps the footer and any later operation on the record the
    // user picked.
    qryPlano.SetRecNo(linha);
    ui->kvEdit1->setText(qryPlano.Registro(linha)[RODAPE].toString());
}

void TfrmPlano::lstGruposItemClick(QListWidgetItem *item)
{
    if (!item)
        return;
    // Dados takes the meal from the query's current row, and the selector then shows
    // Dados.RefeicaoIndex; an index of -1 leaves the selector without a meal.
    Dados.lstGruposItemClick(item->text());
    SelecionaRefeicaoDosDados();
}

void TfrmPlano::SelecionaRefeicaoDosDados() { ui->txtRefeicao->setCurrentIndex(Dados.RefeicaoIndex); }

void TfrmPlano::AtualizaTextos()
{
    Dados.AtualizaTextos();
    AtualizaLista();
}

void TfrmPlano::btnTutorialClick()
{
    const TPlanoLigacoes &ligacoes = PlanoLigacoes();
    // Only the caption tells the two modes apart, so ConfiguraAmbiente must have set it before a
    // click.
    if (ui->btnTutorial->text() == CaptionInfantil) {
        const QString sexo = cboSexo->currentText();
        // Only the exact upper-case texts open a window; any other sex returns without refreshing
        // the texts.
        if (sexo == QLatin1String("MASCULINO"))
            OpenWindow(ligacoes.GetMasculino2);
        else if (sexo == QLatin1String("FEMININO"))
            OpenWindow(ligacoes.GetFeminino2);
        else
            return;
    } else {
        const double pesoAlvo = txtPesoAlvo->GetValue();
        // The negated test also rejects a NaN weight, which a plain "<= 0" would let through.
        if (!(pesoAlvo > 0)) {
            MessageError(QStringLiteral("Impossível Continuar. Peso Alvo Inválido ou não Informado."));
            return;
        }
        // With no tutorial linked nothing opens, but the texts are still recalculated below.
        if (ligacoes.TutorialValorCalorico)
            ligacoes.TutorialValorCalorico(pesoAlvo);
    }
    // The window may have set the energy target: the footer shows it.
    AtualizaTextos();
}

void TfrmPlano::btnImprimirClick()
{
    // Pending changes are written before printing, so the report reads the saved plan; the list is
    // refreshed either way because writing recalculates the texts.
    const int falhas = Dados.AplicaAlteracoes();
    AtualizaLista();
    if (falhas > 0) {
        MessageError(QStringLiteral("Impossível Continuar. Ocorreu um erro durante a gravação do registro."));
        return;
    }
    TfrmImprimir *imprimir = CreateWindowIfEmpty(frmImprimir, this);
    // The report is opened for the patient's name before the print window receives it.
    Relatorios.AbreRelatorio(txtDesPaciente->text());
    imprimir->frxRelatorio = &Relatorios.RelatorioGrupo;
    imprimir->exec();
}

void TfrmPlano::btnCardapioClick()
{
    // The list does not depend on the plan: nothing is written first.
    TfrmImprimir *imprimir = CreateWindowIfEmpty(frmImprimir, this);
    imprimir->frxRelatorio = &Relatorios.RelatorioCardapio;
    imprimir->exec();
}

void TfrmPlano::btnExcluirClick()
{
    if (!MessageConfirm(QStringLiteral("Deseja realmente abandonar o plano atual?.")))
        return;
    // Pending changes can be cancelled only on an open query; with none the window just closes.
    if (qryPlano.Active())
        Dados.CancelaAlteracoes();
    close();
}

void TfrmPlano::btnAdicionarPlanoFavoritosClick() { Atualizacao(); }

void TfrmPlano::lblObsClick()
{
    // The notes query is reopened so the window shows the note as it now stands in the table.
    TfrmPlanoObs *obs = CreateWindowIfEmpty(frmPlanoObs, this);
    TCachedQuery &qryObservacoes = obs->qryObservacoes;
    qryObservacoes.Close();
    qryObservacoes.Open();
    // No note yet: one is inserted with the settings row's default text and the query is opened
    // again to read it.
    if (qryObservacoes.RecordCount() == 0) {
        qryObservacoes.Close();
        // The settings row was read at start-up; without it the note
        // starts empty.
        const TQuery &config = frmModulo->qryConfig;
        const QString padrao = config.Active() && config.RecordCount() > 0
                                   ? config.FieldAsString(QStringLiteral("CON_OBS_P"))
                                   : QString();
        Auxiliar.SemeiaObservacao(padrao);
        qryObservacoes.Open();
    }
    // The query is put into edit mode before the notes window opens, so that window edits this
    // row.
    qryObservacoes.Edit();
    obs->exec();
}

// The working tables are emptied on every close, so the editor keeps nothing between openings.
void TfrmPlano::FormClose() { Auxiliar.EsvaziaTabelas(); }

void TfrmPlano::done(int result)
{
    // esvaziou becomes true only after FormClose returns; if it throws, Guard handles the error
    // and the base done is never called, so exec does not return.
    bool esvaziou = false;
    Guard([&] {
        FormClose();
        esvaziou = true;
    });
    if (esvaziou)
        TkvForm::done(result);
}
