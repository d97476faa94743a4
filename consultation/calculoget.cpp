#include "calculoget.h"

#include <cmath>

double FatorAtividade(int sexo, int nivel)
{
    static constexpr double masculino[] = {1.00, 1.11, 1.25, 1.48};
    static constexpr double feminino[] = {1.00, 1.12, 1.27, 1.45};
    if (nivel < 0 || nivel > 3)
        return 0;
    return sexo == 0 ? masculino[nivel] : feminino[nivel];
}

qint64 CalculaGetAdulto(int sexo, double idade, double peso, double estatura, int nivel,
                        TObjetivoPeso objetivo, double quilos, double meses)
{
    const double pa = FatorAtividade(sexo, nivel);
    const double e = sexo == 0 ? 662 - 9.53 * idade + pa * (15.91 * peso + 539.6 * estatura)
                               : 354 - 6.91 * idade + pa * (9.36 * peso + 726 * estatura);

    double d = 0;
    if (objetivo != TObjetivoPeso::Manter) {
        // The calculator checks the months before it gets here; this keeps
        // a 0 from turning into an infinite requirement.
        if (!(meses > 0))
            throw ECalculoGet(QStringLiteral(
                "Impossível Continuar. Tempo para Atingir o Objetivo Inválido ou não Informado."));
        d = quilos / meses * 253;
        if (objetivo == TObjetivoPeso::Perder)
            d = -d;
    }

    // Only a whole number within the 64-bit range converts; anything else
    // (huge kilograms, or not a number at all) is refused, never guessed.
    const double resultado = std::trunc(e + d);
    if (!(resultado >= -0x1p63 && resultado < 0x1p63))
        throw ECalculoGet(QStringLiteral(
            "Impossível Continuar. O valor calórico calculado está fora dos limites. "
            "Verifique o peso e o tempo informados."));
    return static_cast<qint64>(resultado);
}
