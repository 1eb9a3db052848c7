#pragma once
// A complete demo installation, built deterministically from a seed: orla.ini in local
// mode, the exercise database, the court tables and the budget-law annexes.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace siga::demo {

// The largest scale: from 2500 on the year's bidding processes (three a month per scale
// step) would take the internal numbers 90000.. of the processes the commitments cite.
inline constexpr int kEscalaMaxima = 2499;

struct OpcoesDemo {
    int escala = 1;               // grows the year's activity linearly
    std::uint64_t semente = 2012;
    int ano = 2012;
};

struct ResumoDemo {
    std::filesystem::path pasta;
    std::filesystem::path banco;
    long linhas = 0;  // rows inserted in the database
};

// Builds the installation in `pasta`, replacing one that is there. Refuses a folder that
// holds other things than a demo installation, so nothing of the user's is deleted.
ResumoDemo construirDemo(const std::filesystem::path& pasta, const OpcoesDemo& opcoes,
                         const std::function<void(const std::string&)>& progresso = {});

}  // namespace siga::demo
