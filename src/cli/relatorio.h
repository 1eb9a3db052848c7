#pragma once
// The error report from the command line: `siga gerar --relatorio ARQUIVO.pdf` and
// `siga relatorio-erros [--instalacao PASTA] ARQUIVO.pdf` (from the last LOG_ERROS.XML).
#include <filesystem>
#include <string>
#include <vector>

#include "database/tdm.h"
#include "generation/log_erros.h"

namespace siga::cli {

// Writes the report of these rows, with the client of the session's database in its header.
void gravarRelatorio(database::Tdm& dm, const std::vector<generation::LinhaErro>& linhas,
                     const std::filesystem::path& arquivo);

// 0 written; 2 no log, or the log or the report could not be read or written; 3 the
// database could not be reached.
int comandoRelatorioErros(const std::string& instalacao, const std::string& arquivo);

}  // namespace siga::cli
