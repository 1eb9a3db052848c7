#pragma once
// `siga plano-contas`: the chart-of-accounts relationship from the command line. Without a
// subcommand it lists the accounts of the relationship screen with their court code and
// sequence, and what each still lacks; `exportar ARQUIVO` writes the relationship file and
// `importar ARQUIVO` reads one and saves it, with the screen's rules and messages.
#include <string>

namespace siga::cli {

struct OpcoesPlanoContas {
    std::string instalacao;
    bool pendentes = false;  // list only the accounts still missing a relationship
    bool json = false;
    std::string exportar;    // file to write
    std::string importar;    // file to read
};

// 0 listed, written or imported and saved; 2 refused (file unreadable or wrong, unknown
// account or court code, folder missing, save not done); 3 the database could not be reached.
int comandoPlanoContas(const OpcoesPlanoContas& op);

}  // namespace siga::cli
