#pragma once
// The error log of a generation run (`cdsXML_Erros`): every inconsistency the checks of
// the court files find, one row per kind of error and key, kept in LOG_ERROS.XML so the
// generation screen can show it in its grid and print it as the error report.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "courttables/datapacket.h"

namespace siga::generation {

inline constexpr std::string_view kArquivoLogErros = "LOG_ERROS.XML";

// Sizes of the log's fields, in characters. A longer value is cut to its size.
inline constexpr std::size_t kLarguraStatus = 1;
inline constexpr std::size_t kLarguraTipo = 60;
inline constexpr std::size_t kLarguraId = 60;
inline constexpr std::size_t kLarguraErro = 256;
inline constexpr std::size_t kLarguraCorrigir = 250;

// One row of the log.
struct LinhaErro {
    int SEQ = 0;                // number of the court file whose check found the error
    std::string STATUS = "E";   // always "E"
    std::string TIPO;           // kind of error, at most 60 characters
    std::string ID;             // key of the record concerned ("CHAVE"), at most 60
    std::string ERRO;           // the error, at most 256
    std::string SOLUCAO;        // what the user must do, whole
    std::string CORRIGIR;       // the first 250 characters of SOLUCAO, for the grid

    friend bool operator==(const LinhaErro&, const LinhaErro&) = default;
};

class LogErros {
public:
    LogErros() = default;

    // Adds a row unless the log already holds one with the same TIPO and ID (compared
    // as stored, i.e. after the cut, without regard to letter case): the first report of
    // an error for a key is the one kept. A row added sets the run's error flag.
    // Returns whether a row was added.
    bool ESCREVE_ERRO(int arquivo, std::string_view tipo, std::string_view id,
                      std::string_view erro, std::string_view solucao);

    // Rows in the order they were added.
    const std::vector<LinhaErro>& linhas() const { return linhas_; }
    std::size_t tamanho() const { return linhas_.size(); }
    bool vazio() const { return linhas_.empty(); }

    // The run's error flag: set by every row added, cleared at the start of a run.
    bool houveErro() const { return houveErro_; }
    void limparErro() { houveErro_ = false; }

    // Start of a run: deletes LOG_ERROS.XML in the program folder, empties the log and
    // saves it empty there. When the program folder cannot be written (a permission
    // error), the log goes to the user's data folder instead (pastaDadosUsuario(),
    // created when missing). Throws courttables::ErroPacoteDados, naming the file and
    // the cause, when neither can be written. The error flag is the run's to clear
    // (limparErro).
    void reiniciar(const std::filesystem::path& pastaPrograma);

    // Writes the rows to the file in use. Throws courttables::ErroPacoteDados when it
    // cannot, or when the log has no file yet (neither reset nor loaded).
    void salvar() const;

    // The file the log is kept in; empty before the first reset or load.
    const std::filesystem::path& arquivo() const { return arquivo_; }

    // Reads a saved log; its file becomes the one in use. The error flag stays clear:
    // it belongs to a run, not to the file. Throws courttables::ErroPacoteDados naming
    // the file when it is missing, damaged or not an error log.
    static LogErros carregar(const std::filesystem::path& arquivo);

    // The six stored fields: SEQ, STATUS, TIPO, ID, ERRO and SOLUCAO (a text memo).
    // CORRIGIR is not stored; it is worked out again from SOLUCAO.
    static std::vector<courttables::Campo> campos();
    courttables::PacoteDados pacote() const;

    // Where the log goes when the program folder is not writable: %LOCALAPPDATA%\ORLA8
    // on Windows; $XDG_DATA_HOME/orla8, else $HOME/.local/share/orla8 elsewhere. Empty
    // when the environment names none of these.
    static std::filesystem::path pastaDadosUsuario();

private:
    bool adicionar(LinhaErro linha);
    void esvaziar();

    std::vector<LinhaErro> linhas_;
    std::unordered_set<std::string> chaves_;  // folded TIPO, NUL, folded ID
    bool houveErro_ = false;
    std::filesystem::path arquivo_;
};

}  // namespace siga::generation
