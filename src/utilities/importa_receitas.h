#pragma once
// "Importar Tabelas de XLS": the court revenue table ESP_RECEITA_2012_BA.XML rebuilt from a
// spreadsheet, one table row per spreadsheet row (ANO "2011", CODIGO from column A as it
// is, DESCRICAO from column B, TIPO the first letter of column C in capitals), up to the
// first row whose column A is blank. The table in place is replaced only when the whole
// spreadsheet was read and the new table written.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

#include "courttables/datapacket.h"
#include "utilities/planilha.h"

namespace siga::utilities {

namespace textos_importacao {
inline constexpr const char* TITULO_TELA = "Importar Tabelas de XLS";
inline constexpr const char* ROTULO_ARQUIVO = "Selecione o Arquivo XLS";
inline constexpr const char* ROTULO_SALVAR = "Salvar Arquivo em:";
inline constexpr const char* BOTAO_GERAR = "Gerar Arquivos XML";
inline constexpr const char* BOTAO_SAIR = "Sai&r";
inline constexpr const char* FILTRO = "Arquivos do Execel (*.xls);;Planilha CSV (*.csv)";
inline constexpr const char* NAO_LOCALIZADO = "Arquivo Não Localizado, Importação Cancelada!!!";
inline constexpr const char* SUCESSO = "Arquivos Gerados Com Sucesso!";
inline constexpr const char* PASTA_INEXISTENTE = "A pasta onde a tabela seria gravada não existe: ";
inline constexpr const char* NADA_ALTERADO = " A tabela anterior foi mantida.";
// Column A of the first row is already blank: the table would be empty.
// The spreadsheet's path goes between the two texts.
inline constexpr const char* SEM_LINHAS = "A planilha ";
inline constexpr const char* SEM_LINHAS_FIM =
    " não tem nenhum item de receita: a coluna A (código) da primeira linha está em branco, e a importação para "
    "na primeira linha sem código. Importação Cancelada.";
inline constexpr const char* ARQUIVO_TABELA = "ESP_RECEITA_2012_BA.XML";
inline constexpr const char* ANO = "2011";
}  // namespace textos_importacao

// The import stopped; the table in place was not touched. The message says why.
class ErroImportacao : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// After each row: rows done, the total parts (used rows + 1) and the row's DESCRICAO.
using ProgressoImportacao = std::function<void(std::size_t feitas, std::size_t total, const std::string& descricao)>;

// The table a spreadsheet gives (fields ANO, CODIGO, DESCRICAO, TIPO).
courttables::PacoteDados tabelaDaPlanilha(const Planilha& planilha, const ProgressoImportacao& progresso = {});

struct ResultadoImportacao {
    std::filesystem::path arquivo;  // the table written
    std::size_t linhas = 0;         // its rows
};

// Reads `planilha` whole and writes the table into `pasta` (it must exist) under a
// temporary name, renamed over ESP_RECEITA_2012_BA.XML at the end. Throws ErroImportacao
// (missing spreadsheet: "Arquivo Não Localizado, Importação Cancelada!!!"; missing folder,
// unreadable spreadsheet, a spreadsheet without a single item before its first blank code,
// failed write), with the old table left as it was.
ResultadoImportacao importarReceitas(const std::filesystem::path& planilha, const std::filesystem::path& pasta,
                                     const ProgressoImportacao& progresso = {});

}  // namespace siga::utilities
