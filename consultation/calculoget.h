#pragma once

#include "errors.h"

#include <QtGlobal>

// The adult energy requirement of the calculator: the adult equations of the
// Dietary Reference Intakes (Institute of Medicine, United States and
// Canada) with the activity factor of the chosen level, plus or minus 253
// kcal per day for each kilogram per month to gain or lose.

// Raised when the entries cannot give a requirement; the text says which.
class ECalculoGet : public Exception
{
public:
    using Exception::Exception;
};

enum class TObjetivoPeso { Manter, Ganhar, Perder };

// The activity factor of a sex index (0 "MASCULINO", any other index the
// female factors) and an activity index (0 sedentary, 1 low active, 2
// active, 3 very active). Without an activity (any other index, -1 when the
// box has no item selected) the factor is 0.
double FatorAtividade(int sexo, int nivel);

// Kilocalories per day for an adult: age in years, weight in kilograms,
// height in metres; for a gain or a loss, the kilograms and the months to
// reach them (both ignored when keeping the weight). The sum of the
// equation and the goal adjustment, truncated toward zero; a large enough
// loss gives a negative result, which is returned as it is.
// Raises ECalculoGet when a gain or loss has no time to reach it (months
// not above 0: the adjustment would divide by zero) and when the result is
// no number of the 64-bit range (absurd kilograms).
qint64 CalculaGetAdulto(int sexo, double idade, double peso, double estatura, int nivel,
                        TObjetivoPeso objetivo, double quilos, double meses);
