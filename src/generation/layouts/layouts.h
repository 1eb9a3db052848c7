#pragma once
// The groups of court files, each a layouts file that registers its files.
#include <vector>

#include "generation/passos.h"

namespace siga::generation::layouts {

// The registrations of one group of court files, one block per file.
std::vector<Passo> passos_001_008();
std::vector<Passo> passos_009_014();
std::vector<Passo> passos_015_023();
std::vector<Passo> passos_024_033();
std::vector<Passo> passos_034_039();
std::vector<Passo> passos_040_044();
std::vector<Passo> passos_045_049();
std::vector<Passo> passos_050_067();
std::vector<Passo> passos_068_086();
std::vector<Passo> passos_087_099();

inline constexpr std::vector<Passo> (*GRUPOS[])() = {passos_001_008, passos_009_014, passos_015_023,
                                                      passos_024_033, passos_034_039, passos_040_044,
                                                      passos_045_049, passos_050_067, passos_068_086, passos_087_099};

// Every selection of every registered file (the benchmark runs them bare).
std::vector<Selecao> todasSelecoes();

}  // namespace siga::generation::layouts
