#pragma once
// The steps of a generation run: every court file number from 001 to 099 that has a step,
// in the order the run takes them. Each step is the one registration of its court file
// (number, status label, file name, header tag, flags, the shape of its record, its
// selections and its code), written as one block in the layouts file of its group; the
// step table, the status list and the benchmark read these registrations.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "database/valor.h"
#include "generation/descricao.h"

namespace siga::database {
class Comando;
}

namespace siga::generation {

struct ContextoGeracao;
class ArquivoEmGeracao;

enum class TipoPasso {
    // The file is written from the accounting data.
    Produzido,
    // This layout version does not produce the file: its row goes to "2" and at once
    // to "4" ("Não Gerado"); no file is touched.
    NaoProduzido,
    // A file this build does not write yet: its row says so, with status "4".
    NaoDisponivel,
};

// A file's selection: its statement and how its bound values come from the run. The
// files open their selections through these, and the benchmark runs them bare.
struct Selecao {
    int numero = 0;
    std::string sql;
    std::function<std::vector<database::Valor>(const ContextoGeracao&)> parametros;
    // When a file has one selection per kind of month: whether this one serves the run.
    std::function<bool(const ContextoGeracao&)> vale = {};
    // Resolves, on the prepared statement, every column the file reads from it; throws
    // database::ErroBanco naming a column the statement does not return.
    std::function<void(const database::Comando&)> vincular = {};
};

// The code of a produced file: opens its selection and writes through `arquivo`.
using GeradorArquivo = std::function<void(ContextoGeracao&, ArquivoEmGeracao&)>;

struct Passo {
    int numero = 0;           // 1 .. 99
    std::string rotulo;       // "002. CONTA CONTÁBIL", as the status line shows it
    std::string nomeArquivo;  // "ContaCont.txt"
    std::string tag;          // header tag, "ContaCont"; empty when never produced
    TipoPasso tipo = TipoPasso::Produzido;
    // An initial file: its step does not run at all (no status row, no file, no
    // progress) when "Não Exportar Arquivos Iniciais" is on.
    bool inicial = false;
    // Steps of the overall progress bar this step advances (file 001 advances two).
    int avancoGeral = 1;
    // A long file may go in parts, each a complete file of its own under nomeDaParte().
    bool emPartes = false;
    // The detail record: its length and fields (produced files only).
    int comprimentoRegistro = 0;
    std::vector<FormaCampo> campos;
    // The statements the file reads, every one it may open.
    std::vector<Selecao> selecoes;
    GeradorArquivo gerar;

    // Files 050 to 099 belong to the run's second stage.
    bool segundaEtapa() const { return numero >= 50; }
    FormaDescricao forma() const { return FormaDescricao{numero, nomeArquivo, tag, comprimentoRegistro, campos}; }
};

// The name of part `parte` (1, 2 ...) of a file written in parts: "Dotacao.txt" gives
// "Dotacao_1.txt", "Dotacao_2.txt" ...
std::string nomeDaParte(std::string_view nomeArquivo, std::size_t parte);
// The part number when `nome` is exactly a part's name of `nomeArquivo` (a number from 1,
// without leading zeros); 0 otherwise.
std::size_t parteDoNome(std::string_view nomeArquivo, std::string_view nome);

// Every step in run order (001 .. 099), from the registrations of every group. Numbers
// without a step are absent.
const std::vector<Passo>& PASSOS();

// The step of a file number, or nullptr when the number has no step.
const Passo* passoDoArquivo(int numero);

// Overall progress maximum of a run: the steps that run, file 001 counting twice (90
// with the initial files, 68 without).
int maximoProgressoGeral(bool naoExportarIniciais);

// Every fault of the registrations: a number registered twice, a step out of 1..99, a
// produced step without code or with a description that does not add up. Empty when
// they are sound.
std::vector<std::string> problemasRegistros(const std::vector<Passo>& passos);

}  // namespace siga::generation
