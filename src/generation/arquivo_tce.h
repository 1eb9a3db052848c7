#pragma once
// The writer that puts one court file on disk, and its errors.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "generation/descricao.h"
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

// Portuguese words for an errno value, for the messages above
// (platform::descricaoErroSistema).
std::string causaDoErro(int codigoErro);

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

    // Unless the file was concluded: removes the temporary file and an old file of the
    // real name.
    ~EscritorArquivoTce();
    EscritorArquivoTce(const EscritorArquivoTce&) = delete;
    EscritorArquivoTce& operator=(const EscritorArquivoTce&) = delete;

    // The header, sequence 1; first and once.
    void escreveHeader(std::string_view tag, const Relogio& agora,
                       std::string_view codigoUnidade, std::string_view nomeEntidade);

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
