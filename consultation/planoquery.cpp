/*
 * Specializes the cached dataset for the plan table. The constructor declares each plan field as
 * stored or calculated and sets the key, generator and meal index. The other methods lay plan
 * rules over the base calls. Calculation callbacks get a TPlanoRegistro holding the row's values
 * and hand them back, even on a throw. FieldByName also answers the total names from sums cached
 * against the change stamp. Insere, AlteraCorrente and ExcluiCorrente cancel the pending edit when
 * a step fails.
 */
#include "planoquery.h"

#include "errors.h"
#include "planosql.h"

#include <QRegularExpression>

#include <array>

namespace {

// Meal names compare character by character by code, so each main meal is
// followed by its extra; a row without a meal comes first.
int ComparaRefeicao(const TRowValues &a, const TRowValues &b)
{
    const QVariant &ra = a[PLA_REF__];
    const QVariant &rb = b[PLA_REF__];
    // With a null and b set the result is 0 - 1 = -1, so a comes first. Two nulls give 0.
    if (ra.isNull() || rb.isNull())
        return int(rb.isNull()) - int(ra.isNull());
    return QString::compare(ra.toString(), rb.toString(), Qt::CaseSensitive);
}

void Soma(QVariant &total, const QVariant &valor)
{
    if (valor.isNull())
        return;
    // A null total takes the first non-null value, and null values are skipped, so a sum over only
    // nulls stays null.
    total = QVariant((total.isNull() ? 0.0 : total.toDouble()) + valor.toDouble());
}

} // namespace

TPlanoQuery::TPlanoQuery(TConnection *connection) : TCachedQuery(connection, SelectPlano())
{
    SetName(QStringLiteral("qryPlano"));
    for (int i = 0; i < PlanoCampoCount; ++i)
        AddField(PlanoCampoNome(TPlanoCampo(i)),
                 PlanoCampoGravado(TPlanoCampo(i)) ? TFieldKind::Data : TFieldKind::Calculated);
    SetKeyField(PlanoCampoNome(PLA_COD__));
    SetKeyGenerator(GeradorPlano());
    SetIndex(ComparaRefeicao);
}

void TPlanoQuery::SetOnCalcFields(CalcFields calc)
{
    if (!calc) {
        TCachedQuery::SetOnCalcFields(nullptr);
        return;
    }
    // The row's values move into the record for the callback and move back afterwards, on the
    // error path too. The row therefore always gets back what the callback left.
    TCachedQuery::SetOnCalcFields([calc = std::move(calc)](TRowValues &valores) {
        TPlanoRegistro registro(std::move(valores));
        try {
            calc(registro);
        } catch (...) {
            valores = std::move(registro.Valores);
            throw;
        }
        valores = std::move(registro.Valores);
    });
}

QVariant TPlanoQuery::FieldByName(const QString &field) const
{
    const int campo = PlanoCampoPorNome(field);
    // This is the name's position in PlanoTotaisNomes, matched in upper case: -1 if it is not a
    // total, 0 for the per-meal total, 1 to 4 for the plan totals. Those positions index the array
    // below, so 1 gives PLA_TOT_P and 4 gives PLA_PRO_T.
    const int total = int(PlanoTotaisNomes().indexOf(field.toUpper()));
    if (campo < 0 && total < 0)
        throw EDatabaseError(QStringLiteral("Campo '%1' não encontrado").arg(field));
    if (total > 0) {
        const TPlanoTotais &t = Totais();
        return std::array<QVariant, 5>{QVariant(), t.PLA_TOT_P, t.PLA_CAR_T, t.PLA_GOR_T, t.PLA_PRO_T}[total];
    }
    // Plan totals need no current row. Field values and the meal total do, and without one they
    // read as null.
    if (RecNo() < 0)
        return QVariant();
    if (total == 0) {
        const QVariant refeicao = TCachedQuery::FieldByName(PlanoCampoNome(PLA_REF__));
        return Totais().TotalRefeicao(refeicao.isNull() ? QString() : refeicao.toString());
    }
    return TCachedQuery::FieldByName(field);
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
    // Accepts one field, an equals sign and a signed integer, with an optional semicolon. For
    // example, "PLA_DIA__ = 1" keeps rows whose PLA_DIA__ is 1.
    static const QRegularExpression forma(QStringLiteral("^\\s*(\\w+)\\s*=\\s*(-?\\d+)\\s*;?\\s*$"));
    int campo = -1;
    int valor = 0;
    if (!filter.trimmed().isEmpty()) {
        const QRegularExpressionMatch m = forma.match(filter);
        campo = m.hasMatch() ? PlanoCampoPorNome(m.captured(1)) : -1;
        bool ok = false;
        valor = m.hasMatch() ? m.captured(2).toInt(&ok) : 0;
        // Unknown or calculated fields, and numbers beyond int range, are refused before anything
        // is assigned, so a bad text keeps the previous filter.
        if (campo < 0 || !ok || !PlanoCampoGravado(TPlanoCampo(campo)))
            throw EDatabaseError(QStringLiteral("Filtro inválido: %1").arg(filter));
    }
    m_filtro = filter;
    if (campo < 0)
        SetRowFilter(nullptr);
    else
        SetRowFilter([campo, valor](const TRowValues &linha) {
            const QVariant &v = linha[campo];
            return !v.isNull() && v.toInt() == valor;
        });
}

TPlanoRegistro TPlanoQuery::Registro(int row) const { return TPlanoRegistro(Row(row)); }

int TPlanoQuery::Localiza(const QString &refeicao, int grupo) const
{
    for (int i = 0; i < RecordCount(); ++i) {
        const TRowValues &r = Row(i);
        if (!r[PLA_REF__].isNull() && r[PLA_REF__].toString() == refeicao && !r[PLA_ITE__].isNull()
            && r[PLA_ITE__].toInt() == grupo)
            return i;
    }
    return -1;
}

void TPlanoQuery::ChecaCorrente() const
{
    if (!Active())
        throw EDatabaseError(QStringLiteral("qryPlano: operação não permitida com a consulta fechada."));
    if (RecNo() < 0)
        throw EDatabaseError(QStringLiteral("qryPlano: não há registro corrente."));
}

void TPlanoQuery::Insere(const TPlanoRegistro &valores)
{
    // The key comes first (Append draws it): a row is never posted without
    // one, and a key drawn for a row that fails later is simply not used.
    Append();
    // Every stored field but the key is copied, so a null in the record is written as null. Any
    // failure cancels the appended row and rethrows.
    try {
        for (TPlanoCampo campo : PlanoCamposGravados())
            if (campo != PLA_COD__)
                SetFieldValue(campo, valores[campo]);
        Post();
    } catch (...) {
        Cancel();
        throw;
    }
}

void TPlanoQuery::AlteraCorrente(TPlanoCampo campo, const QVariant &valor)
{
    // The field is checked first, then the current row, and both before Edit, so a refusal leaves
    // the dataset's state unchanged.
    if (!PlanoCampoGravado(campo))
        throw EDatabaseError(QStringLiteral("qryPlano: o campo %1 não pode ser alterado.").arg(PlanoCampoNome(campo)));
    ChecaCorrente();
    Edit();
    try {
        SetFieldValue(campo, valor);
        Post();
    } catch (...) {
        Cancel();
        throw;
    }
}

void TPlanoQuery::ExcluiCorrente()
{
    ChecaCorrente();
    Delete();
}

void TPlanoQuery::DefineTextos(int row, const QString &cabecalho, const QString &detalhe, const QString &rodape)
{
    SetCalcValue(row, CABECALHO, cabecalho);
    SetCalcValue(row, DETALHE, detalhe);
    SetCalcValue(row, RODAPE, rodape);
}

const TPlanoTotais &TPlanoQuery::Totais() const
{
    // Sums are rebuilt only when the dataset's change stamp differs from the stored one. The
    // stored stamp starts at ~0, so the first read normally sums.
    if (m_totaisDe != ChangeStamp()) {
        TPlanoTotais t;
        for (int i = 0; i < RecordCount(); ++i) {
            const TRowValues &r = Row(i);
            Soma(t.PLA_TOT_P, r[PLA_CAL_I]);
            Soma(t.PLA_CAR_T, r[PLA_CAR_I]);
            Soma(t.PLA_GOR_T, r[PLA_GOR_I]);
            Soma(t.PLA_PRO_T, r[PLA_PRO_I]);
            const QString refeicao = r[PLA_REF__].isNull() ? QString() : r[PLA_REF__].toString();
            Soma(t.PLA_TOT_R[refeicao], r[PLA_CAL_I]);
        }
        m_totais = t;
        m_totaisDe = ChangeStamp();
    }
    return m_totais;
}
