#include "planoquery.h"

#include "errors.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

// Meal names compare character by character by code, so each main meal is
// followed by its extra; a row without a meal comes first.
bool AntesNoIndice(const TPlanoRegistro &a, quint64 idA, const TPlanoRegistro &b, quint64 idB)
{
    const QVariant &ra = a[PLA_REF__];
    const QVariant &rb = b[PLA_REF__];
    if (ra.isNull() != rb.isNull())
        return ra.isNull();
    const int c = ra.isNull() ? 0 : QString::compare(ra.toString(), rb.toString(), Qt::CaseSensitive);
    if (c != 0)
        return c < 0;
    return idA < idB;
}

void Soma(QVariant &total, const QVariant &valor)
{
    if (valor.isNull())
        return;
    total = QVariant((total.isNull() ? 0.0 : total.toDouble()) + valor.toDouble());
}

} // namespace

TPlanoQuery::TPlanoQuery(TConnection *connection) : m_connection(connection), m_sql(connection) {}

void TPlanoQuery::ChecaAtivo() const
{
    if (!m_active)
        throw EDatabaseError(QStringLiteral("qryPlano: operação não permitida com a consulta fechada."));
}

void TPlanoQuery::Calcula(TPlanoRegistro &registro) const
{
    registro.LimpaCalculados();
    if (m_onCalcFields)
        m_onCalcFields(registro);
}

void TPlanoQuery::EmLote(const std::function<void()> &corpo) const
{
    if (m_calcScope)
        m_calcScope(corpo);
    else
        corpo();
}

bool TPlanoQuery::Visivel(const TPlanoRegistro &registro) const
{
    if (m_filtroCampo < 0)
        return true;
    const QVariant &valor = registro[TPlanoCampo(m_filtroCampo)];
    return !valor.isNull() && valor.toInt() == m_filtroValor;
}

void TPlanoQuery::Open()
{
    if (m_active)
        return;
    const QVector<TPlanoRegistro> lidos = m_sql.Carrega();
    std::vector<Entrada> linhas;
    linhas.reserve(lidos.size());
    quint64 id = 0;
    EmLote([&] {
        for (TPlanoRegistro registro : lidos) {
            Calcula(registro);
            linhas.push_back(Entrada{registro, TPlanoRegistro(), Estado::Inalterado, ++id, 0});
        }
    });
    m_linhas = std::move(linhas);
    m_excluidas.clear();
    m_proximoId = id;
    m_proximaSeq = 0;
    m_active = true;
    m_correnteId = 0;
    Reindexa();
    First();
    if (m_afterOpen)
        m_afterOpen();
}

void TPlanoQuery::Close()
{
    m_active = false;
    m_linhas.clear();
    m_excluidas.clear();
    m_visiveis.clear();
    m_corrente = -1;
    m_correnteId = 0;
    m_eof = true;
    m_totaisSujos = true;
}

void TPlanoQuery::SetRecNo(int row)
{
    m_corrente = (row >= 0 && row < RecordCount()) ? row : -1;
    m_correnteId = m_corrente < 0 ? 0 : m_linhas[m_visiveis[m_corrente]].Id;
    m_eof = m_corrente < 0;
}

QVariant TPlanoQuery::FieldByName(const QString &field) const
{
    const int campo = PlanoCampoPorNome(field);
    const int total = int(PlanoTotaisNomes().indexOf(field.toUpper()));
    if (campo < 0 && total < 0)
        throw EDatabaseError(QStringLiteral("Campo '%1' não encontrado").arg(field));
    if (total > 0) {
        const TPlanoTotais &t = Totais();
        return std::array<QVariant, 5>{QVariant(), t.PLA_TOT_P, t.PLA_CAR_T, t.PLA_GOR_T, t.PLA_PRO_T}[total];
    }
    if (m_corrente < 0)
        return QVariant();
    const TPlanoRegistro &registro = Registro(m_corrente);
    if (total == 0)
        return registro[PLA_REF__].isNull() ? Totais().TotalRefeicao(QString()) :
                                              Totais().TotalRefeicao(registro[PLA_REF__].toString());
    return registro[TPlanoCampo(campo)];
}

QStringList TPlanoQuery::FieldNames() const
{
    QStringList nomes;
    for (int i = 0; i < PlanoCampoCount; ++i)
        nomes << PlanoCampoNome(TPlanoCampo(i));
    return nomes + PlanoTotaisNomes();
}

void TPlanoQuery::SetFilter(const QString &filter)
{
    static const QRegularExpression forma(QStringLiteral("^\\s*(\\w+)\\s*=\\s*(-?\\d+)\\s*;?\\s*$"));
    int campo = -1;
    int valor = 0;
    if (!filter.trimmed().isEmpty()) {
        const QRegularExpressionMatch m = forma.match(filter);
        campo = m.hasMatch() ? PlanoCampoPorNome(m.captured(1)) : -1;
        bool ok = false;
        valor = m.hasMatch() ? m.captured(2).toInt(&ok) : 0;
        if (campo < 0 || !ok || !PlanoCampoGravado(TPlanoCampo(campo)))
            throw EDatabaseError(QStringLiteral("Filtro inválido: %1").arg(filter));
    }
    m_filtro = filter;
    m_filtroCampo = campo;
    m_filtroValor = valor;
    if (m_active) {
        Reindexa();
        if (m_corrente < 0)
            First();
    }
}

const TPlanoRegistro &TPlanoQuery::Registro(int row) const
{
    if (row < 0 || row >= RecordCount())
        throw EDatabaseError(QStringLiteral("qryPlano: registro %1 fora do intervalo.").arg(row));
    return m_linhas[m_visiveis[row]].Atual;
}

int TPlanoQuery::Localiza(const QString &refeicao, int grupo) const
{
    for (int i = 0; i < RecordCount(); ++i) {
        const TPlanoRegistro &r = Registro(i);
        if (!r[PLA_REF__].isNull() && r[PLA_REF__].toString() == refeicao && !r[PLA_ITE__].isNull()
            && r[PLA_ITE__].toInt() == grupo)
            return i;
    }
    return -1;
}

TPlanoQuery::Entrada &TPlanoQuery::EntradaCorrente()
{
    ChecaAtivo();
    if (m_corrente < 0)
        throw EDatabaseError(QStringLiteral("qryPlano: não há registro corrente."));
    return m_linhas[m_visiveis[m_corrente]];
}

void TPlanoQuery::Insere(TPlanoRegistro valores)
{
    ChecaAtivo();
    // The key comes first: a row is never posted without one, and a key
    // drawn for a row that fails later is simply not used.
    valores[PLA_COD__] = m_sql.NovaChave();
    Calcula(valores);
    const quint64 id = ++m_proximoId;
    m_linhas.push_back(Entrada{valores, TPlanoRegistro(), Estado::Inserido, id, ++m_proximaSeq});
    m_correnteId = id;
    Reindexa();
    m_eof = m_corrente < 0;
}

void TPlanoQuery::AlteraCorrente(TPlanoCampo campo, const QVariant &valor)
{
    if (!PlanoCampoGravado(campo))
        throw EDatabaseError(QStringLiteral("qryPlano: o campo %1 não pode ser alterado.").arg(PlanoCampoNome(campo)));
    Entrada &entrada = EntradaCorrente();
    TPlanoRegistro novo = entrada.Atual;
    novo[campo] = valor;
    Calcula(novo);
    if (entrada.estado == Estado::Inalterado) {
        entrada.Base = entrada.Atual;
        entrada.estado = Estado::Alterado;
        entrada.Seq = ++m_proximaSeq;
    }
    entrada.Atual = novo;
    Reindexa();
}

void TPlanoQuery::ExcluiCorrente()
{
    Entrada &entrada = EntradaCorrente();
    const int posicao = m_corrente;
    if (entrada.estado != Estado::Inserido) {
        Entrada excluida = entrada;
        if (excluida.estado == Estado::Inalterado) {
            excluida.Base = excluida.Atual;
            excluida.Seq = ++m_proximaSeq;
        }
        excluida.estado = Estado::Excluido;
        m_excluidas.push_back(excluida);
    }
    m_linhas.erase(m_linhas.begin() + m_visiveis[posicao]);
    m_correnteId = 0;
    Reindexa();
    // The row that followed takes the deleted row's place; after the last
    // row, the new last row.
    SetRecNo(std::min(posicao, RecordCount() - 1));
}

void TPlanoQuery::RecalculaLinha(int row)
{
    Registro(row);
    TPlanoRegistro &registro = m_linhas[m_visiveis[row]].Atual;
    TPlanoRegistro novo = registro;
    Calcula(novo);
    registro = novo;
    m_totaisSujos = true;
}

void TPlanoQuery::DefineTextos(int row, const QString &cabecalho, const QString &detalhe, const QString &rodape)
{
    Registro(row);
    TPlanoRegistro &registro = m_linhas[m_visiveis[row]].Atual;
    registro[CABECALHO] = cabecalho;
    registro[DETALHE] = detalhe;
    registro[RODAPE] = rodape;
}

const TPlanoTotais &TPlanoQuery::Totais() const
{
    if (m_totaisSujos) {
        TPlanoTotais t;
        for (int posicao : m_visiveis) {
            const TPlanoRegistro &r = m_linhas[posicao].Atual;
            Soma(t.PLA_TOT_P, r[PLA_CAL_I]);
            Soma(t.PLA_CAR_T, r[PLA_CAR_I]);
            Soma(t.PLA_GOR_T, r[PLA_GOR_I]);
            Soma(t.PLA_PRO_T, r[PLA_PRO_I]);
            const QString refeicao = r[PLA_REF__].isNull() ? QString() : r[PLA_REF__].toString();
            Soma(t.PLA_TOT_R[refeicao], r[PLA_CAL_I]);
        }
        m_totais = t;
        m_totaisSujos = false;
    }
    return m_totais;
}

void TPlanoQuery::Reindexa()
{
    const auto antes = [](const Entrada &a, const Entrada &b) { return AntesNoIndice(a.Atual, a.Id, b.Atual, b.Id); };
    // A change of portions leaves the order as it was: no rows to move then.
    if (!std::is_sorted(m_linhas.begin(), m_linhas.end(), antes))
        std::sort(m_linhas.begin(), m_linhas.end(), antes);
    m_visiveis.clear();
    m_corrente = -1;
    for (int i = 0; i < int(m_linhas.size()); ++i) {
        if (!Visivel(m_linhas[i].Atual))
            continue;
        if (m_linhas[i].Id == m_correnteId)
            m_corrente = int(m_visiveis.size());
        m_visiveis.push_back(i);
    }
    if (m_corrente < 0)
        m_correnteId = 0;
    m_totaisSujos = true;
}

int TPlanoQuery::UpdatesPending() const
{
    return int(m_excluidas.size()
               + std::count_if(m_linhas.begin(), m_linhas.end(),
                               [](const Entrada &e) { return e.estado != Estado::Inalterado; }));
}

int TPlanoQuery::ApplyUpdates()
{
    ChecaAtivo();
    std::vector<Entrada *> pendentes;
    for (Entrada &e : m_linhas)
        if (e.estado != Estado::Inalterado)
            pendentes.push_back(&e);
    for (Entrada &e : m_excluidas)
        pendentes.push_back(&e);
    std::sort(pendentes.begin(), pendentes.end(), [](const Entrada *a, const Entrada *b) { return a->Seq < b->Seq; });

    int falhas = 0;
    if (!pendentes.empty())
        m_sql.Conecta();
    EmLote([&] {
        for (Entrada *e : pendentes) {
            try {
                bool gravado = false;
                switch (e->estado) {
                case Estado::Inserido:
                    gravado = m_sql.Insere(e->Atual);
                    break;
                case Estado::Alterado:
                    gravado = m_sql.Altera(e->Atual, e->Base[PLA_COD__]);
                    break;
                case Estado::Excluido:
                    gravado = m_sql.Exclui(e->Base[PLA_COD__]);
                    break;
                case Estado::Inalterado:
                    gravado = true;
                    break;
                }
                if (!gravado) {
                    ++falhas;
                    continue;
                }
                if (e->estado == Estado::Excluido)
                    continue;
                // The table has the last word on what the row holds.
                if (const auto lido = m_sql.Le(e->Atual[PLA_COD__]); lido && !lido->MesmosGravados(e->Atual)) {
                    TPlanoRegistro novo = *lido;
                    Calcula(novo);
                    e->Atual = novo;
                }
            } catch (const EDatabaseError &) {
                ++falhas;
            }
        }
    });
    Reindexa();
    if (m_afterApply)
        m_afterApply(falhas);
    return falhas;
}

void TPlanoQuery::CommitUpdates()
{
    for (Entrada &e : m_linhas) {
        e.estado = Estado::Inalterado;
        e.Base = TPlanoRegistro();
        e.Seq = 0;
    }
    m_excluidas.clear();
}

void TPlanoQuery::CancelUpdates()
{
    std::vector<Entrada> linhas;
    for (Entrada &e : m_linhas) {
        if (e.estado == Estado::Inserido)
            continue;
        if (e.estado == Estado::Alterado)
            e.Atual = e.Base;
        linhas.push_back(e);
    }
    for (Entrada &e : m_excluidas) {
        e.Atual = e.Base;
        linhas.push_back(e);
    }
    for (Entrada &e : linhas) {
        e.estado = Estado::Inalterado;
        e.Base = TPlanoRegistro();
        e.Seq = 0;
    }
    m_linhas = std::move(linhas);
    m_excluidas.clear();
    Reindexa();
    if (m_corrente < 0)
        First();
}
