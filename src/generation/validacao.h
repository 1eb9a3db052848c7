#pragma once
// Checks a folder of court files before it is sent: every file against the description
// that writes it (the registrations of PASSOS()), so the writer and the checker read the
// same layouts. Each file is read once, line by line.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "generation/passos.h"

namespace siga::generation {

// What the user says the folder must hold; every item is optional.
struct OpcoesValidacao {
    std::optional<std::string> unidade;  // managing unit code, digits ("1234")
    std::optional<int> ano;              // exercise year (2012)
    std::optional<int> mes;              // reference month, 1 to 12
};

// One problem of a file. `linha` and `coluna` count from 1; 0 when the problem is the
// file as a whole (linha 0) or a whole line (coluna 0).
struct ProblemaValidacao {
    std::string arquivo;
    int linha = 0;
    int coluna = 0;
    std::string campo;      // the layout's field name, or what is wrong with ("Arquivo" ...)
    std::string descricao;  // Portuguese, for the accountant
};

// "Arquivo.txt:LINHA:COLUNA: campo: descrição".
std::string textoProblema(const ProblemaValidacao& p);

// What was found in one file.
struct ArquivoValidado {
    std::string nome;
    int numero = 0;        // the court file number; 0 when the name is unknown
    int linhas = 0;        // lines read
    std::size_t problemas = 0;  // every problem found, listed or not
};

struct ResultadoValidacao {
    std::vector<ArquivoValidado> arquivos;     // in name order
    std::vector<ProblemaValidacao> problemas;  // by file, line and column
    std::size_t problemasNaoListados = 0;      // beyond the limit of each file
    bool limpo() const { return problemas.empty() && problemasNaoListados == 0 && !arquivos.empty(); }
    std::size_t totalProblemas() const { return problemas.size() + problemasNaoListados; }
};

// The folder does not exist, is not a folder or cannot be listed.
class ErroPastaValidacao : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A file whose lines all break the layout would bury the others: past this many
// problems a file's further problems are only counted.
inline constexpr std::size_t LIMITE_PROBLEMAS_POR_ARQUIVO = 100;

// The files of a folder (not its subfolders): each name in UTF-8 and its path, in name
// order. Throws ErroPastaValidacao, naming the folder, when it does not exist, is not a
// folder or cannot be listed.
std::vector<std::pair<std::string, std::filesystem::path>> arquivosDaPasta(const std::filesystem::path& pasta);

// The run's own companions a folder of court files may hold beside them: a batch's error
// log (LOG_ERROS.XML) and its PDF report. They are not court files, nor strangers.
bool companheiroDaGeracao(std::string_view nome);

// Checks every file of `pasta` (subfolders are not looked into, nor the run's companions)
// against `passos`.
// Throws ErroPastaValidacao when the folder cannot be read.
ResultadoValidacao validarPasta(const std::filesystem::path& pasta, const OpcoesValidacao& opcoes,
                                const std::vector<Passo>& passos = PASSOS());

// Checks one file's bytes against its step's description; `nome` is the name the
// problems carry. The problems are in line order; at most LIMITE_PROBLEMAS_POR_ARQUIVO are
// listed, `naoListados` counts the rest.
std::vector<ProblemaValidacao> validarConteudo(const std::string& nome, std::string_view bytes, const Passo& passo,
                                               const OpcoesValidacao& opcoes, int* linhasLidas = nullptr,
                                               std::size_t* naoListados = nullptr);

}  // namespace siga::generation
