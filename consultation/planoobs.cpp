#include "planoobs.h"

#include "connection.h"
#include "errors.h"
#include "query.h"

namespace {

const QString SelectObs = QStringLiteral("SELECT * FROM CONSULTAS_PLANO_OBS");
const QString UpdateObs = QStringLiteral("UPDATE CONSULTAS_PLANO_OBS SET OBS_OBS__ = :OBS_OBS__ WHERE OBS_COD__ = :OBS_COD__");

// Text blobs arrive as UTF-8 bytes.
QString ComoTexto(const QVariant &valor)
{
    if (valor.typeId() == QMetaType::QByteArray)
        return QString::fromUtf8(valor.toByteArray());
    return valor.toString();
}

} // namespace

TObservacoesQuery::TObservacoesQuery(TConnection *connection) : m_connection(connection) {}

void TObservacoesQuery::Open()
{
    if (m_active)
        return;
    TQuery leitura(m_connection, SelectObs);
    leitura.Open();
    QVector<Linha> linhas;
    for (leitura.First(); !leitura.Eof(); leitura.Next())
        linhas.append(Linha{leitura.FieldByName(QStringLiteral("OBS_COD__")), leitura.FieldByName(QStringLiteral("OBS_OBS__")),
                            QVariant(), false});
    m_linhas = std::move(linhas);
    m_active = true;
    m_editando = false;
    First();
}

void TObservacoesQuery::Close()
{
    m_active = false;
    m_editando = false;
    m_linhas.clear();
    m_corrente = -1;
    m_eof = true;
}

void TObservacoesQuery::SetRecNo(int row)
{
    if (m_editando)
        Post();
    m_corrente = row >= 0 && row < m_linhas.size() ? row : -1;
    m_eof = m_corrente < 0;
}

QStringList TObservacoesQuery::FieldNames() const { return {QStringLiteral("OBS_COD__"), QStringLiteral("OBS_OBS__")}; }

QVariant TObservacoesQuery::FieldByName(const QString &field) const
{
    const bool codigo = field.compare(QLatin1String("OBS_COD__"), Qt::CaseInsensitive) == 0;
    if (!codigo && field.compare(QLatin1String("OBS_OBS__"), Qt::CaseInsensitive) != 0)
        throw EDatabaseError(QStringLiteral("Campo '%1' não encontrado").arg(field));
    if (m_corrente < 0)
        return QVariant();
    return codigo ? m_linhas[m_corrente].Codigo : m_linhas[m_corrente].Texto;
}

void TObservacoesQuery::ChecaCorrente() const
{
    if (!m_active || m_corrente < 0)
        throw EDatabaseError(QStringLiteral("qryObservacoes: não há registro para editar."));
}

void TObservacoesQuery::Edit()
{
    ChecaCorrente();
    if (m_editando)
        return;
    m_linhas[m_corrente].TextoAntes = m_linhas[m_corrente].Texto;
    m_editando = true;
}

QString TObservacoesQuery::Texto() const { return m_corrente < 0 ? QString() : ComoTexto(m_linhas[m_corrente].Texto); }

void TObservacoesQuery::SetTexto(const QString &texto)
{
    if (!m_editando)
        throw EDatabaseError(QStringLiteral("qryObservacoes: o registro não está em edição."));
    m_linhas[m_corrente].Texto = texto;
}

void TObservacoesQuery::Post()
{
    if (!m_editando)
        return;
    // A posted row is written, changed or not: after a failed write the
    // text in memory differs from the table's without a change of its own.
    m_linhas[m_corrente].Alterada = true;
    m_editando = false;
}

void TObservacoesQuery::Cancel()
{
    if (!m_editando)
        return;
    m_linhas[m_corrente].Texto = m_linhas[m_corrente].TextoAntes;
    m_editando = false;
}

int TObservacoesQuery::UpdatesPending() const
{
    return int(std::count_if(m_linhas.cbegin(), m_linhas.cend(), [](const Linha &l) { return l.Alterada; }));
}

int TObservacoesQuery::ApplyUpdates()
{
    if (m_editando)
        Post();
    int falhas = 0;
    if (UpdatesPending() > 0) {
        // A server out of reach is an error of its own, not a failed row.
        m_connection->Open();
        for (const Linha &linha : std::as_const(m_linhas)) {
            if (!linha.Alterada)
                continue;
            try {
                TQuery update(m_connection, UpdateObs);
                update.SetParam(QStringLiteral("OBS_OBS__"), ComoTexto(linha.Texto));
                update.SetParam(QStringLiteral("OBS_COD__"), linha.Codigo);
                if (update.ExecSQL() != 1)
                    ++falhas;
            } catch (const EDatabaseError &) {
                ++falhas;
            }
        }
    }
    if (m_afterApply)
        m_afterApply(falhas);
    return falhas;
}

void TObservacoesQuery::CommitUpdates()
{
    for (Linha &linha : m_linhas)
        linha.Alterada = false;
}
