#pragma once

#include <array>

// The estimated energy requirement of children and adolescents from 3 to 18
// years at the reference weight and height of each age (Dietary Reference
// Intakes, Institute of Medicine, United States and Canada), one table per
// sex. The energy windows show it; nothing computes with it.

constexpr int NiveisAtividade = 4; // sedentary, low active, active, very active

struct TLinhaGet
{
    int Idade;      // years
    double Peso;    // kg, one decimal
    double Altura;  // m, two decimals
    std::array<int, NiveisAtividade> Energia; // kcal per day, by activity level
};

using TTabelaGet = std::array<TLinhaGet, 16>; // ages 3 to 18

extern const TTabelaGet TabelaGetMasculino;
extern const TTabelaGet TabelaGetFeminino;
