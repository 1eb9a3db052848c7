#pragma once
// A court file described as data, and the writer that puts one court file on disk.
//
// A description follows the file's layout table: number, status label, file name,
// header tag, record length and the ordered fields of the detail record, each with its
// width and how its text is built from the row being written. The record type is the
// first field and the sequence number (made with `CampoTce<C>::sequencia()`) the last;
// the writer fills the sequence number in.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "generation/registro.h"
#include "platform/arquivo_atomico.h"

namespace siga::generation {

// A failure writing or reading a court file: the message is Portuguese and names the
// file and the cause.
class ErroArquivoTce : public std::runtime_error {
public:
    ErroArquivoTce(std::filesystem::path arquivo, const std::string& mensagem)
        : std::runtime_error(mensagem), arquivo_(std::move(arquivo)) {}
    const std::filesystem::path& arquivo() const { return arquivo_; }

private:
    std::filesystem::path arquivo_;
};

// A record whose length differs from the layout's: refused, never written.
class ErroRegistroTce : public ErroArquivoTce {
public:
    ErroRegistroTce(const std::string& nomeArquivo, int sequencia, int comprimento,
                    int esperado);
    int sequencia() const { return sequencia_; }

private:
    int sequencia_;
};

// A description that cannot produce its records (widths that do not add up ...).
class ErroDescricaoTce : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// Portuguese words for an errno value, for the messages above
// (platform::descricaoErroSistema).
std::string causaDoErro(int codigoErro);

// One field of a detail record.
template <class Contexto>
struct CampoTce {
    std::string nome;
    int largura = 0;
    // The field's text for a row; the framing removes CR and LF and applies
    // FORMATA_TEXTO of the width afterwards. Empty only for the sequence number.
    std::function<std::string(const Contexto&)> valor;
    bool ehSequencia = false;

    static CampoTce sequencia() {
        return CampoTce{"Sequence number", LARGURA_SEQUENCIA, {}, true};
    }
    static CampoTce tipoRegistro() {
        return CampoTce{"Record type", 1, [](const Contexto&) { return std::string(TIPO_DETALHE); }};
    }
    static CampoTce brancos(std::string nome, int largura) {
        return CampoTce{std::move(nome), largura, [](const Contexto&) { return std::string(); }};
    }
};

template <class Contexto>
struct DescricaoArquivo {
    int numero = 0;
    std::string rotulo;       // "002. CONTA CONTÁBIL"
    std::string nomeArquivo;  // "ContaCont.txt"
    std::string tag;          // "ContaCont"
    int comprimentoRegistro = 0;
    std::vector<CampoTce<Contexto>> campos;
};

// What the checks of a description look at, without the builders' row type.
struct FormaCampo {
    std::string nome;
    int largura = 0;
    bool temValor = false;
    bool ehSequencia = false;
};
struct FormaDescricao {
    int numero = 0;
    std::string nomeArquivo;
    std::string tag;
    int comprimentoRegistro = 0;
    std::vector<FormaCampo> campos;
};

// Every fault of a description, in Portuguese; empty when it is sound: the widths add
// up to the record length, every width is positive, every field but the sequence
// number has a builder, the sequence number (width 10) is the last field and occurs
// once, the file has a number, a name and a tag of 1 to 15 characters.
std::vector<std::string> problemasDescricao(const FormaDescricao& forma);

template <class Contexto>
FormaDescricao formaDe(const DescricaoArquivo<Contexto>& d) {
    FormaDescricao f{d.numero, d.nomeArquivo, d.tag, d.comprimentoRegistro, {}};
    for (const auto& c : d.campos)
        f.campos.push_back(FormaCampo{c.nome, c.largura, static_cast<bool>(c.valor), c.ehSequencia});
    return f;
}

template <class Contexto>
std::vector<std::string> problemasDescricao(const DescricaoArquivo<Contexto>& d) {
    return problemasDescricao(formaDe(d));
}

// Throws ErroDescricaoTce listing every fault of the description.
void validarDescricao(const FormaDescricao& forma);
template <class Contexto>
void validarDescricao(const DescricaoArquivo<Contexto>& d) {
    validarDescricao(formaDe(d));
}

// One field's text as it goes into a record: CR and LF removed, then FORMATA_TEXTO.
std::string textoDoCampo(int largura, std::string_view texto);

// Throws ErroRegistroTce when the record (in characters) is not `esperado` long.
void confereComprimento(const std::string& registro, int esperado,
                        const std::string& nomeArquivo, int sequencia);

// The detail record of a row, with its sequence number; refused (ErroRegistroTce) when
// its length differs from the declared one.
template <class Contexto>
std::string montaRegistro(const DescricaoArquivo<Contexto>& d, const Contexto& linha,
                          int sequencia) {
    std::string registro;
    registro.reserve(static_cast<std::size_t>(d.comprimentoRegistro > 0 ? d.comprimentoRegistro : 0));
    for (const auto& campo : d.campos) {
        if (campo.ehSequencia)
            registro += textoDoCampo(campo.largura, campoSequencia(sequencia));
        else if (campo.valor)
            registro += textoDoCampo(campo.largura, campo.valor(linha));
        else
            registro += textoDoCampo(campo.largura, "");
    }
    confereComprimento(registro, d.comprimentoRegistro, d.nomeArquivo, sequencia);
    return registro;
}

// Writes one court file in the output folder. The records go to a temporary file of
// that folder (platform::ArquivoAtomico); `concluir()` adds the trailer and renames the
// finished file over its real name in one step, so the real name never holds a
// half-written file, and an old file of that name stays intact until then. Lines end
// with CR LF and the text is written in Windows-1252 ("?" for a character it cannot
// hold).
//
// A new run rewrites every file it produces: a file that fails or is dropped before it
// is concluded takes an old file of its real name with it, so no file of an earlier
// run is left looking like this run's. Every I/O failure throws ErroArquivoTce.
class EscritorArquivoTce {
public:
    EscritorArquivoTce(const std::filesystem::path& pasta, std::string nomeArquivo,
                       int comprimentoRegistro);
    template <class Contexto>
    EscritorArquivoTce(const std::filesystem::path& pasta, const DescricaoArquivo<Contexto>& d)
        : EscritorArquivoTce(pasta, (validarDescricao(d), d.nomeArquivo), d.comprimentoRegistro) {}

    // Unless the file was concluded: removes the temporary file and an old file of the
    // real name.
    ~EscritorArquivoTce();
    EscritorArquivoTce(const EscritorArquivoTce&) = delete;
    EscritorArquivoTce& operator=(const EscritorArquivoTce&) = delete;

    // The header, sequence 1; first and once.
    void escreveHeader(std::string_view tag, const Relogio& agora,
                       std::string_view codigoUnidade, std::string_view nomeEntidade);

    // A detail record built from a row with the next sequence number.
    template <class Contexto>
    void escreveDetalhe(const DescricaoArquivo<Contexto>& d, const Contexto& linha) {
        escreveDetalhe(montaRegistro(d, linha, proximaSequencia()), d.comprimentoRegistro);
    }
    // A complete detail record (its sequence number included, which must be
    // `proximaSequencia()`), checked against the record length.
    void escreveDetalhe(const std::string& registro) { escreveDetalhe(registro, comprimentoRegistro_); }
    // The same, for a file whose length is known by its description.
    void escreveDetalhe(const std::string& registro, int comprimento);

    // The sequence number the next record takes (= lines written + 1).
    int proximaSequencia() const { return linhas_ + 1; }

    // Writes the trailer, pushes the file to the disk and renames it over its real name.
    void concluir();
    // Drops the temporary file and deletes an old file of the real name. Nothing once
    // concluded.
    void descartar();
    // The selection had no rows: drops the temporary file and deletes any file of the
    // real name.
    void removerAntigo();

    bool concluido() const { return estado_ == Estado::Concluido; }
    // Lines written so far (header, details and, once concluded, the trailer).
    int linhas() const { return linhas_; }
    // Bytes written so far.
    std::uintmax_t tamanho() const { return tamanho_; }
    // Detail records written.
    int detalhes() const { return detalhes_; }

    const std::string& nomeArquivo() const { return nomeArquivo_; }
    const std::filesystem::path& caminho() const { return caminho_; }
    // The temporary file, a name of its own beside the real one (".<name>.<random>.tmp").
    const std::filesystem::path& caminhoTemporario() const { return temporario_; }

private:
    enum class Estado { Aberto, Concluido, Descartado };
    void escreveLinha(const std::string& registroUtf8);
    void exigeAberto() const;
    [[noreturn]] void falha(const std::string& mensagem);
    void abandona() noexcept;
    void apagaAntigo();

    std::string nomeArquivo_;
    int comprimentoRegistro_;
    std::filesystem::path caminho_;
    std::filesystem::path temporario_;
    std::optional<platform::ArquivoAtomico> saida_;
    Estado estado_ = Estado::Aberto;
    bool headerEscrito_ = false;
    int linhas_ = 0;
    int detalhes_ = 0;
    std::uintmax_t tamanho_ = 0;
};

}  // namespace siga::generation
