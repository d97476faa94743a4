#pragma once

class QString;
class TCachedQuery;

// The plan's note lives in CONSULTAS_PLANO_OBS as at most one row, key
// OBS_COD__ = 1, its text in OBS_OBS__.
const QString &CampoTextoObservacao();

// Sets up the note window's query (qryObservacoes) on the program's cached
// dataset: every row of the note table, an edit posted into the change log
// and written back, when the log is applied, as an UPDATE located by the
// row's key.
void PreparaObservacoes(TCachedQuery &qryObservacoes);
