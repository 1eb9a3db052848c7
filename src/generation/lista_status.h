#pragma once
// The status list of a generation run (`lstStatus`): one row per court file with its
// state, line count, date, size and path. The screen shows this model.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "format/data.h"

namespace siga::generation {

// The state of a file's row (its icon), with the code the screen and the JSON summary
// show ("0" to "4").
enum class Situacao : char {
    DadosIncorretos = '0',
    Gerado = '1',
    SendoPreenchido = '2',
    SemInformacao = '3',
    NaoGerado = '4',
};

// "0" .. "4".
std::string codigoSituacao(Situacao s);
// The legend of a state: "Gerado com Sucesso" ...
std::string legendaStatus(Situacao s);

// Column titles.
inline constexpr const char* COLUNA_ARQUIVO = "Arquivo Gerado";
inline constexpr const char* COLUNA_LINHAS = "Linhas";
inline constexpr const char* COLUNA_DATA = "Data";
inline constexpr const char* COLUNA_TAMANHO = "Tamanho";
inline constexpr const char* COLUNA_CAMINHO = "Arquivo Gerado em...";

inline constexpr const char* OPCAO_SOMENTE_PREENCHIDOS = "Mostrar Somente os Itens Preenchidos";

struct LinhaStatus {
    int numero = 0;           // the court file's number (0 when not given)
    std::string rotulo;       // "002. CONTA CONTÁBIL"
    std::string nomeArquivo;  // the row's caption, "ContaCont.txt"
    Situacao status = Situacao::SendoPreenchido;
    std::string linhas;       // detail records, filled for status "0" and "1"
    std::string data;         // "dd/mm/aaaa"
    std::string tamanho;      // "1,5 Kb"
    std::string caminho;      // output folder + file name
    std::string falha;        // why writing the file failed, when it did
    std::string observacao;   // a note for the user (a file this build does not write yet)
};

// The size column: kilobytes of 1024 bytes rounded to two decimals (half away from
// zero), decimal comma, no trailing zeros, then " Kb".
std::string textoTamanhoKb(std::uintmax_t bytes);
// The size column of a file; "1 Kb" when the file cannot be found.
std::string tamanhoDoArquivoKb(const std::filesystem::path& caminho);

class ListaStatus {
public:
    using FonteData = std::function<format::Data()>;

    // `hoje` gives the date of the "Data" column.
    ListaStatus(std::filesystem::path pastaSaida, FonteData hoje);

    void setPastaSaida(std::filesystem::path pasta) { pastaSaida_ = std::move(pasta); }
    void setMostrarSomentePreenchidos(bool sim) { somentePreenchidos_ = sim; }
    bool mostrarSomentePreenchidos() const { return somentePreenchidos_; }

    // Keeps the file's row:
    // - "2" adds a row (caption = file name) that is the current row until the next "2";
    // - "3"/"4" with "Mostrar Somente os Itens Preenchidos" checked remove the current
    //   row, otherwise set its state;
    // - "0"/"1" fill lines (CONTA_LINHAS - 1: the detail records), today's date, the size
    //   and the full path of the written file, then set the state.
    // Throws ErroArquivoTce when a written file cannot be read.
    void ESCREVE_ESTATUS(const std::string& nomeArquivo, Situacao status,
                         int numero = 0, const std::string& rotulo = {});

    // Writing the current file failed: its row keeps status "2" and says why.
    void registraFalha(const std::string& nomeArquivo, const std::string& mensagem);

    // The current row of `nomeArquivo` goes over to another file name (a file written in
    // parts whose first part takes the row of the whole file).
    void renomearAtual(const std::string& nomeArquivo, const std::string& novoNome);

    // A file this build cannot write yet: its row goes to "4" with the note, and stays
    // even with "Mostrar Somente os Itens Preenchidos", since the gap is the user's to see.
    void registraNaoDisponivel(const std::string& nomeArquivo, const std::string& observacao);

    void limpar();
    const std::vector<LinhaStatus>& linhas() const { return linhas_; }
    // Index of the current row, when there is one.
    std::optional<std::size_t> atual() const { return atual_; }

    // Called after every change with the index of the row changed (the screen scrolls
    // to it and lets pending input through); `std::nullopt` when a row was removed.
    void setObservador(std::function<void(std::optional<std::size_t>)> f) { observador_ = std::move(f); }

private:
    LinhaStatus* linhaAtual(const std::string& nomeArquivo);
    void avisa(std::optional<std::size_t> linha);

    std::filesystem::path pastaSaida_;
    FonteData hoje_;
    bool somentePreenchidos_ = false;
    std::vector<LinhaStatus> linhas_;
    std::optional<std::size_t> atual_;
    std::function<void(std::optional<std::size_t>)> observador_;
};

}  // namespace siga::generation
