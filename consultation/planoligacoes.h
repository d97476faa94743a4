#pragma once

#include <functional>

// What the meal-plan editor reaches in windows that are built apart from
// it: the consultation window's age and the energy windows. Whoever builds
// those windows fills these once (the program's wiring, or the windows' own
// unit); an empty entry means the window is not there, and the editor then
// does without it.
struct TPlanoLigacoes
{
    // Replaces the age in years of the consultation under way. Empty: the
    // editor reads the consultation window's age field, or its own copy of
    // the age when it was opened without one.
    std::function<double()> IdadeConsulta;

    // Each creates its window when its global reference is empty and shows
    // it modally; it returns when the window has closed. The adult
    // calculator gets the target weight before it is shown.
    std::function<void()> GetMasculino2;
    std::function<void()> GetFeminino2;
    std::function<void(double vPesoAlvo)> TutorialValorCalorico;
};

TPlanoLigacoes &PlanoLigacoes();
