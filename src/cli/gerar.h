#pragma once
// `siga gerar`: the monthly generation run from the command line.
#include <optional>
#include <string>

namespace siga::cli {

struct OpcoesGerar {
    std::string instalacao;
    std::optional<std::string> mes, unidade, nome, cpf, saida, entidade, dataMandato, tipoAto;
    // Writes the error report (PDF) of the run's log here when the run has ended.
    std::optional<std::string> relatorio;
    bool mostrarTodos = false;
    bool json = false;
    // Writes to stderr, per produced file, its time, statements, rows read and records.
    bool tempos = false;
};

// Exit status: 0 every file generated, 1 generated with logged inconsistencies, 2 the run
// was refused by a check or failed, 130 cancelled (Ctrl-C).
int comandoGerar(const OpcoesGerar& op);

}  // namespace siga::cli
