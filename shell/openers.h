#pragma once

#include <functional>

// Windows that one subsystem opens but another builds. The program fills
// these at start-up (wiring.cpp), so no library depends on one above it:
// the control panel opens the consultation and settings windows, the
// consultation window opens the growth chart. An empty opener does nothing.
struct TWindowOpeners
{
    std::function<void()> Consultas;
    std::function<void()> Configuracoes;
    std::function<void()> Graficos;
};
TWindowOpeners &WindowOpeners();

// Runs an opener if the program wired one.
void OpenWindow(const std::function<void()> &opener);
