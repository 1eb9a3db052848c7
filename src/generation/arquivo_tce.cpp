/*
 * Writes one court file through a temporary platform::ArquivoAtomico and builds the errors that
 * report its failures. The writer moves from Aberto to Concluido through concluir, or to
 * Descartado through descartar, removerAntigo, a failed write or the destructor; each public write
 * first checks it is still Aberto. The header must come first, each detail must end with the next
 * sequence number, and concluir appends the trailer. Leaving an open writer without concluding
 * also deletes the old file of the real name.
 */
#include "generation/arquivo_tce.h"

#include <system_error>

#include "format/funcoes.h"
#include "format/utf8.h"
#include "format/win1252.h"
#include "platform/erro_sistema.h"

namespace fs = std::filesystem;

namespace siga::generation {

namespace {

// The UTF-8 form of the path, so the Portuguese messages carry the name whatever the platform's
// narrow encoding.
std::string entreAspas(const fs::path& p) {
    const std::u8string u = p.u8string();
    return "\"" + std::string(u.begin(), u.end()) + "\"";
}

}  // namespace

ErroRegistroTce::ErroRegistroTce(const std::string& nomeArquivo, int sequencia,
                                 int comprimento, int esperado)
    : ErroArquivoTce(nomeArquivo,
                     "Registro " + std::to_string(sequencia) + " do arquivo \"" + nomeArquivo +
                         "\" com " + std::to_string(comprimento) +
                         " caracteres, mas o leiaute exige " + std::to_string(esperado) +
                         ". O registro não foi gravado."),
      sequencia_(sequencia) {}

std::string causaDoErro(int codigoErro) {
    // Wraps the errno value in the generic category so the platform describes it.
    return platform::descricaoErroSistema(std::error_code(codigoErro, std::generic_category()));
}

void confereComprimento(const std::string& registro, int esperado,
                        const std::string& nomeArquivo, int sequencia) {
    const auto n = format::comprimento(registro);
    // A non-positive expected length refuses every record, even an empty one.
    if (n != static_cast<std::size_t>(esperado < 0 ? 0 : esperado) || esperado <= 0)
        throw ErroRegistroTce(nomeArquivo, sequencia, static_cast<int>(n), esperado);
}

EscritorArquivoTce::EscritorArquivoTce(const fs::path& pasta, std::string nomeArquivo,
                                       int comprimentoRegistro)
    : nomeArquivo_(std::move(nomeArquivo)),
      comprimentoRegistro_(comprimentoRegistro),
      caminho_(pasta / nomeArquivo_) {
    estado_ = Estado::Descartado;  // nothing to clean up until the file is open
    std::error_code ec;
    if (!fs::is_directory(pasta, ec))
        throw ErroArquivoTce(caminho_, "Não foi possível criar o arquivo " + entreAspas(caminho_) +
                                           ": a pasta de saída " + entreAspas(pasta) +
                                           " não existe.");
    try {
        saida_.emplace(caminho_);
    } catch (const platform::ErroArquivo& e) {
        // The file this run should write cannot be: an old one must not pass for it.
        try {
            apagaAntigo();
        } catch (const ErroArquivoTce&) {
            // the file that cannot be created is the one to tell
        }
        throw ErroArquivoTce(caminho_, e.what());
    }
    // Kept so that caminhoTemporario still answers after saida_ is reset.
    temporario_ = saida_->temporario();
    estado_ = Estado::Aberto;
}

EscritorArquivoTce::~EscritorArquivoTce() {
    // A concluded or already abandoned writer has nothing to remove.
    if (estado_ != Estado::Aberto) return;
    abandona();
    try {
        apagaAntigo();
    } catch (...) {
        // a destructor does not throw; the run already reports why it stopped
    }
}

void EscritorArquivoTce::abandona() noexcept {
    saida_.reset();  // removes the temporary file
    estado_ = Estado::Descartado;
}

void EscritorArquivoTce::apagaAntigo() {
    std::error_code ec;
    // symlink_status also sees a link whose target is gone, so such a link is removed too; a name
    // that is absent is not an error.
    if (fs::exists(fs::symlink_status(caminho_, ec)) && !fs::remove(caminho_, ec))
        throw ErroArquivoTce(caminho_, "Não foi possível excluir o arquivo antigo " +
                                           entreAspas(caminho_) + ": " +
                                           platform::descricaoErroSistema(ec) + ".");
}

void EscritorArquivoTce::falha(const std::string& mensagem) {
    abandona();
    try {
        apagaAntigo();
    } catch (const ErroArquivoTce&) {
        // the failure that stopped the file is the one to tell
    }
    throw ErroArquivoTce(caminho_, mensagem);
}

void EscritorArquivoTce::exigeAberto() const {
    if (estado_ != Estado::Aberto)
        throw std::logic_error("arquivo " + nomeArquivo_ + " já foi concluído ou descartado");
}

void EscritorArquivoTce::escreveLinha(const std::string& registroUtf8) {
    const std::string bytes = format::utf8ParaWin1252(registroUtf8);
    try {
        saida_->escrever(bytes);
        saida_->escrever("\r\n");
    } catch (const platform::ErroArquivo& e) {
        falha(e.what());
    }
    // Reached only when both writes succeeded, because falha always throws; the size counts the
    // cp1252 bytes plus CR LF.
    ++linhas_;
    tamanho_ += bytes.size() + 2;
}

void EscritorArquivoTce::escreveHeader(std::string_view tag, const Relogio& agora,
                                       std::string_view codigoUnidade,
                                       std::string_view nomeEntidade) {
    exigeAberto();
    if (headerEscrito_) throw std::logic_error("header do arquivo " + nomeArquivo_ + " já gravado");
    escreveLinha(MONTA_HEADER(tag, agora, codigoUnidade, nomeEntidade));
    headerEscrito_ = true;
}

void EscritorArquivoTce::escreveDetalhe(const std::string& registro, int comprimento) {
    exigeAberto();
    if (!headerEscrito_)
        throw std::logic_error("detalhe antes do header no arquivo " + nomeArquivo_);
    // Example: after the header linhas_ is 1, so the first detail must carry sequence 2 in its
    // last LARGURA_SEQUENCIA characters.
    confereComprimento(registro, comprimento, nomeArquivo_, proximaSequencia());
    // The sequence number closes the record; a record carrying another number would
    // break the file's numbering.
    const auto n = format::comprimento(registro);
    const auto sequencia =
        std::string(format::ultimosCaracteres(registro, static_cast<std::size_t>(LARGURA_SEQUENCIA)));
    // The length check runs first, so a record of the wrong length throws ErroRegistroTce rather
    // than this logic_error.
    if (n < static_cast<std::size_t>(LARGURA_SEQUENCIA) || sequencia != campoSequencia(proximaSequencia()))
        throw std::logic_error("registro do arquivo " + nomeArquivo_ +
                               " não termina com a sequência " + std::to_string(proximaSequencia()));
    escreveLinha(registro);
    ++detalhes_;
}

void EscritorArquivoTce::concluir() {
    exigeAberto();
    if (!headerEscrito_) throw std::logic_error("arquivo " + nomeArquivo_ + " sem header");
    // The trailer takes the sequence after the last detail and is counted in linhas_ like any
    // other line.
    escreveLinha(MONTA_TRAILLER(proximaSequencia()));
    try {
        saida_->concluir();
    } catch (const platform::ErroArquivo& e) {
        falha(e.what());
    }
    // Reset after the rename so the destructor, seeing Concluido, leaves the finished file alone.
    saida_.reset();
    estado_ = Estado::Concluido;
}

void EscritorArquivoTce::descartar() {
    if (estado_ != Estado::Aberto) return;
    abandona();
    // Unlike in the destructor, a failure to delete the old file propagates here.
    apagaAntigo();
}

void EscritorArquivoTce::removerAntigo() {
    // Allowed from Aberto or Descartado; resetting an already empty saida_ does nothing further.
    if (estado_ == Estado::Concluido)
        throw std::logic_error("arquivo " + nomeArquivo_ + " concluído não pode ser removido");
    abandona();
    apagaAntigo();
}

}  // namespace siga::generation
