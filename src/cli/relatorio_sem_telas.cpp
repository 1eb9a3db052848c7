// The error report's commands in a build without Qt (the Windows cross-build): the PDF
// cannot be drawn there, and both commands say so instead of failing half-way.
#include "relatorio.h"

#include <iostream>
#include <stdexcept>

namespace siga::cli {

namespace {

constexpr const char* kSemRelatorio =
    "esta versão do programa não grava o relatório de erros em PDF; abra-o no programa de telas "
    "(Visualizar Erros) ou veja o LOG_ERROS.XML";

}  // namespace

void gravarRelatorio(database::Tdm&, const std::vector<generation::LinhaErro>&, const std::filesystem::path&) {
    throw std::runtime_error(std::string("Relatório de erros não gravado: ") + kSemRelatorio + ".");
}

int comandoRelatorioErros(const std::string&, const std::string&) {
    std::cerr << "Erro: " << kSemRelatorio << ".\n";
    return 2;
}

}  // namespace siga::cli
