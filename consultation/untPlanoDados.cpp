/*
 * Does the meal plan's data work outside any window: qryPlano's rows with computed fields, totals
 * and texts, adding and removing portions, the macronutrient chart, and writing or cancelling
 * pending changes. Each row's values come from m_calc through the query's calc hook.
 * AtualizaTextos recalculates every row in one TPassagemReferencias scope and only then lays out
 * the shared header and footer texts. Every change to the rows is followed by AtualizaTextos and
 * then AtualizaDados, which redraws the chart from the totals.
 */
#include "untPlanoDados.h"

#include "dialogs.h"
#include "errors.h"
#include "numberformat.h"

#include <cmath>

const QStringList &RefeicoesPlano()
{
    // The order fixes RefeicaoIndex: a meal's position here is the index the selector and
    // lstGruposItemClick use, and its text is the value stored in PLA_REF__.
    static const QStringList refeicoes{
        QStringLiteral("01 - CAFÉ"),           QStringLiteral("01.1 - EXTRA - CAFÉ"),
        QStringLiteral("02 - COLAÇÃO"),        QStringLiteral("02.1 - EXTRA - COLAÇÃO"),
        QStringLiteral("03 - ALMOÇO"),         QStringLiteral("03.1 EXTRA - ALMOÇO"),
        QStringLiteral("04 - LANCHE"),         QStringLiteral("04.1 - EXTRA - LANCHE"),
        QStringLiteral("05 - JANTAR"),         QStringLiteral("05.1 - EXTRA - JANTAR"),
        QStringLiteral("06 - CEIA"),           QStringLiteral("06.1 - EXTRA - CEIA"),
        QStringLiteral("07 - EXTRA"),          QStringLiteral("07.1 - EXTRA - EXTRA")};
    return refeicoes;
}

TPlanoDados::TPlanoDados(TConnection *connection)
    : qryPlano(connection), qryAuxiliar(connection), m_calc(qryAuxiliar)
{
    qryPlano.SetOnCalcFields([this](TPlanoRegistro &registro) { qryPlanoCalcFields(registro); });
    // Any recalculation the query starts by itself runs inside the same TPassagemReferencias scope
    // on qryAuxiliar that the explicit passes below open.
    qryPlano.SetCalcScope([this](const std::function<void()> &corpo) {
        TPassagemReferencias passagem(qryAuxiliar);
        corpo();
    });
    qryPlano.SetAfterOpen([this] { qryPlanoAfterOpen(); });
    qryPlano.SetAfterApplyUpdates([this](int falhas) { qryPlanoAfterApplyUpdates(falhas); });
}

void TPlanoDados::MontaRefeicoes()
{
    Refeicoes = RefeicoesPlano();
    RefeicaoIndex = 0;
}

QString TPlanoDados::RefeicaoSelecionada() const
{
    return RefeicaoIndex >= 0 && RefeicaoIndex < Refeicoes.size() ? Refeicoes.at(RefeicaoIndex) : QString();
}

double TPlanoDados::IncrementoValido() const
{
    // NaN becomes 1, and any other value is clamped: 0.2 gives 0.5, 12 gives 10, 2.5 stays 2.5.
    if (std::isnan(Incremento))
        return 1;
    return std::clamp(Incremento, 0.5, 10.0);
}

void TPlanoDados::qryPlanoCalcFields(TPlanoRegistro &registro)
{
    m_calc.CalculaValores(registro);
    // Rows with a null PLA_ITE__ get their values but no texts.
    if (registro[PLA_ITE__].isNull() || m_emPassagemTextos)
        return; // a full pass lays the headers and footer out once the totals are known
    const TPlanoTotais &totais = qryPlano.Totais();
    registro[CABECALHO] = TPlanoCalc::Cabecalho(registro, totais);
    registro[RODAPE] = TPlanoCalc::Rodape(totais, vGet);
}

void TPlanoDados::qryPlanoAfterOpen()
{
    // Moving to the first row before laying out texts gives the editor a current row to select.
    qryPlano.First();
    AtualizaTextos();
    AtualizaDados();
}

void TPlanoDados::qryPlanoAfterApplyUpdates(int falhas)
{
    // The failure count reaches the caller through AplicaAlteracoes' return value, not through
    // this hook.
    Q_UNUSED(falhas);
    qryPlano.CommitUpdates();
}

void TPlanoDados::AbrePlano()
{
    qryPlano.Open();
    // The filter limits the rows to day 1, and Filtra recalculates texts and chart for them.
    Filtra(FiltroDia1);
}

void TPlanoDados::Filtra(const QString &filtro)
{
    qryPlano.SetFilter(filtro);
    AtualizaTextos();
    AtualizaDados();
}

void TPlanoDados::AtualizaTextos()
{
    if (!qryPlano.Active())
        return;
    {
        // Every row's group is read afresh, all in one snapshot.
        TPassagemReferencias passagem(qryAuxiliar);
        // The flag is reset on a throw as well, or later single-row recalculations would never lay
        // out texts again.
        m_emPassagemTextos = true;
        try {
            for (int i = 0; i < qryPlano.RecordCount(); ++i)
                qryPlano.RecalculaLinha(i);
        } catch (...) {
            m_emPassagemTextos = false;
            throw;
        }
        m_emPassagemTextos = false;
    }
    // The footer is the same on every row and the header on every row of a
    // meal: each is laid out once.
    const TPlanoTotais &totais = qryPlano.Totais();
    const QString rodape = TPlanoCalc::Rodape(totais, vGet);
    QString cabecalho;
    QVariant refeicao;
    // Example: rows of meals A, A, B compute the header twice, once for each meal, and all three
    // get the same footer.
    for (int i = 0; i < qryPlano.RecordCount(); ++i) {
        const TPlanoRegistro &registro = qryPlano.Registro(i);
        if (registro[PLA_ITE__].isNull())
            continue;
        if (cabecalho.isNull() || registro[PLA_REF__] != refeicao) {
            refeicao = registro[PLA_REF__];
            cabecalho = TPlanoCalc::Cabecalho(registro, totais);
        }
        qryPlano.DefineTextos(i, cabecalho, registro[DETALHE].toString(), rodape);
    }
}

void TPlanoDados::AdicionaPorcao(int grupo)
{
    const QString refeicao = RefeicaoSelecionada();
    if (refeicao.isEmpty())
        return; // no meal selected: there is nowhere to add to
    const double incremento = IncrementoValido();
    {
        TPassagemReferencias passagem(qryAuxiliar);
        // Localiza returns -1 when the meal has no row for this group.
        const int linha = qryPlano.Localiza(refeicao, grupo);
        if (linha >= 0) {
            qryPlano.SetRecNo(linha);
            // Example: 1.5 portions plus an increment of 0.5 gives 2.
            const double porcoes = qryPlano.Registro(linha)[PLA_QTD__].toDouble() + incremento;
            // A row read with a bad count may still end at 0 or below.
            if (porcoes > 0)
                qryPlano.AlteraCorrente(PLA_QTD__, porcoes);
            else
                qryPlano.ExcluiCorrente();
        } else {
            // A new row starts on day 1 with the increment as its portions and 0 grams.
            TPlanoRegistro novo;
            novo[PLA_REF__] = refeicao;
            novo[PLA_ITE__] = grupo;
            novo[PLA_QTD__] = incremento;
            novo[PLA_DIA__] = 1;
            novo[PLA_QTD_G] = 0.0;
            qryPlano.Insere(novo);
        }
        // Texts are laid out inside the scope; the chart follows once it has closed.
        AtualizaTextos();
    }
    AtualizaDados();
}

void TPlanoDados::RemovePorcao(int grupo)
{
    const QString refeicao = RefeicaoSelecionada();
    const double incremento = IncrementoValido();
    // Example: 1 portion minus an increment of 1.5 gives -0.5, and the row is deleted.
    const int linha = refeicao.isEmpty() ? -1 : qryPlano.Localiza(refeicao, grupo);
    if (linha < 0) {
        MessageInformation(QStringLiteral("O Grupo escolhido para ser Removido não existe nessa Refeição."));
        return;
    }
    {
        TPassagemReferencias passagem(qryAuxiliar);
        qryPlano.SetRecNo(linha);
        const double porcoes = qryPlano.Registro(linha)[PLA_QTD__].toDouble() - incremento;
        if (porcoes > 0)
            qryPlano.AlteraCorrente(PLA_QTD__, porcoes);
        else
            qryPlano.ExcluiCorrente();
        AtualizaTextos();
    }
    AtualizaDados();
}

double TPlanoDados::TotalComoNumero(const QVariant &total) const
{
    // An empty text and a text StrToFloat rejects both count as 0.
    const QString texto = TextoNumero(total);
    if (texto.isEmpty())
        return 0;
    try {
        return StrToFloat(texto);
    } catch (const EConvertError &) {
        return 0;
    }
}

void TPlanoDados::AtualizaDados()
{
    const TPlanoTotais &totais = qryPlano.Totais();
    const double car = TotalComoNumero(totais.PLA_CAR_T);
    const double gor = TotalComoNumero(totais.PLA_GOR_T);
    const double pro = TotalComoNumero(totais.PLA_PRO_T);
    // Grams are turned into kilocalories at 4 per gram for carbohydrate and protein and 9 for fat.
    // Example: 100 g, 20 g and 50 g give 400 + 180 + 200 = 780 kcal, of which carbohydrate is
    // 400/780, about 51.3%.
    const double kcal = 4 * car + 9 * gor + 4 * pro;
    if (!Series1)
        return;
    Series1->Clear();
    // With zero or NaN energy the chart stays empty, and no share is divided by zero.
    if (!(kcal > 0))
        return;
    const QString formato = QStringLiteral("#,##0.00");
    Series1->Add(4 * car / kcal * 100, QStringLiteral("Carboidratos (") + FormatFloat(formato, car) + QStringLiteral(" gr)"),
                 0xFFFFFF00);
    Series1->Add(9 * gor / kcal * 100, QStringLiteral("Gorduras (") + FormatFloat(formato, gor) + QStringLiteral(" gr)"),
                 0xFF008000);
    Series1->Add(4 * pro / kcal * 100, QStringLiteral("Proteinas (") + FormatFloat(formato, pro) + QStringLiteral(" gr)"),
                 0xFFFF0000);
}

void TPlanoDados::lstGruposItemClick(const QString &texto)
{
    // Every meal name in RefeicoesPlano begins with '0'; a line starting with it leaves the meal
    // as it is.
    if (texto.startsWith(QLatin1Char('0')))
        return;
    if (qryPlano.RecNo() < 0)
        return;
    const QVariant refeicao = qryPlano.Registro(qryPlano.RecNo())[PLA_REF__];
    // A meal missing from Refeicoes gives -1, which leaves the selector without a meal.
    RefeicaoIndex = refeicao.isNull() ? -1 : int(Refeicoes.indexOf(refeicao.toString()));
}

int TPlanoDados::AplicaAlteracoes()
{
    // Texts are recalculated even when some rows failed to write.
    const int falhas = qryPlano.ApplyUpdates();
    AtualizaTextos();
    return falhas;
}

void TPlanoDados::CancelaAlteracoes()
{
    // Pending changes are discarded, so texts and chart are rebuilt from the rows as they were
    // last written.
    qryPlano.CancelUpdates();
    AtualizaTextos();
    AtualizaDados();
}
