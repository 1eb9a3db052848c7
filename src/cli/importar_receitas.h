#pragma once
// `siga importar-receitas PLANILHA [--saida PASTA]`: the court revenue table
// ESP_RECEITA_2012_BA.XML rebuilt from a spreadsheet (.xls or .csv), as "Gerar Arquivos
// XML" of "Importar Tabelas de XLS" does. The default folder is the installation's court
// tables folder (CAMINHO "TD").
#include <string>

namespace siga::cli {

// 0 written; 2 not written (the old table stays), with the reason.
int comandoImportarReceitas(const std::string& instalacao, const std::string& planilha, const std::string& saida);

}  // namespace siga::cli
