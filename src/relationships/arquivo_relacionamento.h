#pragma once
// The chart-of-accounts relationship file: one installation's relationship (the local
// account, its court code and court sequence) written as a client-dataset data packet with
// the fields BALCO, SIGFIS and SEQTCE, and read back into another installation's list.
//
// A file is read whole and checked before the list is touched: a file that cannot be read,
// that lacks the fields, that names an account the chart does not have or a court code the
// court chart does not have changes nothing, and the message says what is wrong.
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "courttables/datapacket.h"
#include "courttables/tabela_tce.h"
#include "database/conexao.h"
#include "relationships/plano_contas.h"

namespace siga::relationships {

namespace textos_arquivo {
inline constexpr const char* NAO_LIDO = "O arquivo de relacionamento não pôde ser lido. Nada foi importado.\r";
inline constexpr const char* SEM_CAMPOS =
    "O arquivo não é um Relacionamento do Plano de Contas (campos BALCO, SIGFIS e SEQTCE). Falta: ";
inline constexpr const char* COM_PROBLEMAS = "O arquivo de relacionamento tem problemas. Nada foi importado.";
inline constexpr const char* SEM_ELENCO =
    "\rSem o Elenco de Contas do TCM não é possível conferir os códigos do arquivo. Nada foi importado.";
}  // namespace textos_arquivo

// The packet of the rows of the list that carry a court code (not blank after trimming),
// in the list's order.
courttables::PacoteDados pacoteRelacionamento(const RelacionamentoPlanoContas& rel);

// The whole relationship, whatever part of the chart `rel` shows: the related accounts of
// the opening list as `t` reads them, each with the values of `rel` where `rel` shows it
// (its unsaved edits included: a code emptied there is left out), and the related accounts
// only `rel` shows; in account order. For the opening list itself, pacoteRelacionamento.
courttables::PacoteDados pacoteRelacionamentoCompleto(const RelacionamentoPlanoContas& rel, database::Transacao& t);

// Writes the relationship file (replacing one that exists; a failed write leaves no
// half-written file). Throws courttables::ErroPacoteDados naming the file. Returns the
// rows written.
std::size_t exportarRelacionamento(const RelacionamentoPlanoContas& rel, const std::filesystem::path& arquivo);
// The same for the whole relationship (pacoteRelacionamentoCompleto).
std::size_t exportarRelacionamento(const RelacionamentoPlanoContas& rel, const std::filesystem::path& arquivo,
                                   database::Transacao& t);

// "Arquivo:", two line breaks, the file, two line breaks, "Salvo com Sucesso!".
std::string mensagemExportado(const std::filesystem::path& arquivo);
// The same, saying that the file holds every related account (`contas` of them) although
// the list shows only part of the chart.
std::string mensagemExportadoCompleto(const std::filesystem::path& arquivo, std::size_t contas);

struct ResultadoImportacao {
    bool importado = false;
    std::string mensagem;  // "Operação Concluída com Sucesso!" or what is wrong
    std::vector<std::string> problemas;
    std::size_t aplicadas = 0;   // rows of the file put into the list
    std::size_t ignoradas = 0;   // rows whose account the chart has but the list does not show
};

// Reads a relationship file into the list (nothing is saved: "&Salvar" does it). `t`
// reads the accounts of the chart; `elenco` is the court chart (nullptr when it could not
// be read: then nothing is imported, `semElenco` saying why).
ResultadoImportacao importarRelacionamento(RelacionamentoPlanoContas& rel, const std::filesystem::path& arquivo,
                                           database::Transacao& t, const courttables::TabelaTce* elenco,
                                           const std::string& semElenco = {});

}  // namespace siga::relationships
