/*
 * Holds the single TPlanoLigacoes, made on first use and shared by every caller.
 */
#include "planoligacoes.h"

TPlanoLigacoes &PlanoLigacoes()
{
    static TPlanoLigacoes ligacoes;
    return ligacoes;
}
