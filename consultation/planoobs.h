#pragma once

#include "dataset.h"

#include <QVector>
#include <functional>

class TConnection;

// The plan's note (qryObservacoes): the rows of CONSULTAS_PLANO_OBS (at
// most one, key OBS_COD__ = 1) in memory, with cached updates. An edit of
// the current row's text is posted into a change log and reaches the table
// only when the log is applied, as an UPDATE located by the key.
class TObservacoesQuery : public TDataSet
{
public:
    explicit TObservacoesQuery(TConnection *connection);

    void Open() override;
    void Close() override;
    bool Active() const override { return m_active; }
    int RecordCount() const override { return int(m_linhas.size()); }
    int RecNo() const override { return m_corrente; }
    void SetRecNo(int row) override;
    QVariant FieldByName(const QString &field) const override;
    QStringList FieldNames() const override;

    // The current row into edit mode; the edit lasts until Post or Cancel.
    void Edit();
    bool Editando() const { return m_editando; }
    // OBS_OBS__ of the current row as text (empty when it has none).
    QString Texto() const;
    // Sets OBS_OBS__ of the row being edited.
    void SetTexto(const QString &texto);
    // Ends the edit: the text goes into the change log.
    void Post();
    // Ends the edit: the row keeps the text it had before it.
    void Cancel();

    // Writes the change log; returns the number of rows that failed (a row
    // the table refuses or no longer holds). Not reaching the server at all
    // is raised, with nothing written. Runs the after-apply handler.
    int ApplyUpdates();
    // Forgets the change log; the rows keep their texts.
    void CommitUpdates();
    int UpdatesPending() const;

    void SetAfterApplyUpdates(std::function<void(int)> handler) { m_afterApply = std::move(handler); }

private:
    struct Linha
    {
        QVariant Codigo;
        QVariant Texto;
        QVariant TextoAntes; // while editing: the text before the edit
        bool Alterada = false;
    };

    void ChecaCorrente() const;

    TConnection *m_connection;
    std::function<void(int)> m_afterApply;
    QVector<Linha> m_linhas;
    int m_corrente = -1;
    bool m_active = false;
    bool m_editando = false;
};
