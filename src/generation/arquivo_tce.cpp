#include "generation/arquivo_tce.h"

#include <cerrno>
#include <system_error>

#include "format/funcoes.h"
#include "format/utf8.h"
#include "format/win1252.h"

namespace fs = std::filesystem;

namespace siga::generation {

namespace {

std::string entreAspas(const fs::path& p) { return "\"" + p.string() + "\""; }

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
    switch (codigoErro) {
        case ENOENT: return "a pasta ou o arquivo não existe";
        case ENOTDIR: return "o caminho não é uma pasta";
        case EISDIR: return "existe uma pasta com esse nome";
        case EACCES:
        case EPERM: return "sem permissão de acesso";
        case ENOSPC: return "disco cheio";
        case EROFS: return "disco protegido contra gravação";
        case 0: return "erro de entrada e saída";
        default: {
            const auto texto = std::generic_category().message(codigoErro);
            return "erro de entrada e saída (" + std::to_string(codigoErro) + ": " + texto + ")";
        }
    }
}

void confereComprimento(const std::string& registro, int esperado,
                        const std::string& nomeArquivo, int sequencia) {
    const auto n = format::comprimento(registro);
    if (n != static_cast<std::size_t>(esperado < 0 ? 0 : esperado) || esperado <= 0)
        throw ErroRegistroTce(nomeArquivo, sequencia, static_cast<int>(n), esperado);
}

EscritorArquivoTce::EscritorArquivoTce(const fs::path& pasta, std::string nomeArquivo,
                                       int comprimentoRegistro)
    : nomeArquivo_(std::move(nomeArquivo)),
      comprimentoRegistro_(comprimentoRegistro),
      caminho_(pasta / nomeArquivo_),
      temporario_(pasta / (nomeArquivo_ + ".tmp")) {
    estado_ = Estado::Descartado;  // nothing to clean up until the file is open
    std::error_code ec;
    if (!fs::is_directory(pasta, ec))
        throw ErroArquivoTce(caminho_, "Não foi possível criar o arquivo " + entreAspas(caminho_) +
                                           ": a pasta de saída " + entreAspas(pasta) +
                                           " não existe.");
    // A new run rewrites every file it produces: an old file never survives under the
    // name of a file being written.
    if (fs::exists(fs::symlink_status(caminho_, ec)) && !fs::remove(caminho_, ec))
        throw ErroArquivoTce(caminho_, "Não foi possível excluir o arquivo antigo " +
                                           entreAspas(caminho_) + ": " +
                                           causaDoErro(ec.value()) + ".");
    errno = 0;
    saida_.open(temporario_, std::ios::binary | std::ios::trunc | std::ios::out);
    if (!saida_) {
        const int erro = errno;
        throw ErroArquivoTce(caminho_, "Não foi possível criar o arquivo " + entreAspas(caminho_) +
                                           ": " + causaDoErro(erro) + ".");
    }
    estado_ = Estado::Aberto;
}

EscritorArquivoTce::~EscritorArquivoTce() {
    if (estado_ == Estado::Aberto) fechaERemoveTemporario();
}

void EscritorArquivoTce::fechaERemoveTemporario() noexcept {
    if (saida_.is_open()) saida_.close();
    std::error_code ec;
    fs::remove(temporario_, ec);
    estado_ = Estado::Descartado;
}

void EscritorArquivoTce::falha(const std::string& mensagem) {
    fechaERemoveTemporario();
    throw ErroArquivoTce(caminho_, mensagem);
}

void EscritorArquivoTce::exigeAberto() const {
    if (estado_ != Estado::Aberto)
        throw std::logic_error("arquivo " + nomeArquivo_ + " já foi concluído ou descartado");
}

void EscritorArquivoTce::escreveLinha(const std::string& registroUtf8) {
    std::string bytes = format::utf8ParaWin1252(registroUtf8);
    bytes += "\r\n";
    errno = 0;
    saida_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!saida_)
        falha("Falha ao gravar o arquivo " + entreAspas(caminho_) + ": " + causaDoErro(errno) + ".");
    ++linhas_;
    tamanho_ += bytes.size();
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
    confereComprimento(registro, comprimento, nomeArquivo_, proximaSequencia());
    // The sequence number closes the record; a record carrying another number would
    // break the file's numbering.
    const auto n = format::comprimento(registro);
    const auto sequencia =
        std::string(format::ultimosCaracteres(registro, static_cast<std::size_t>(LARGURA_SEQUENCIA)));
    if (n < static_cast<std::size_t>(LARGURA_SEQUENCIA) || sequencia != campoSequencia(proximaSequencia()))
        throw std::logic_error("registro do arquivo " + nomeArquivo_ +
                               " não termina com a sequência " + std::to_string(proximaSequencia()));
    escreveLinha(registro);
    ++detalhes_;
}

void EscritorArquivoTce::concluir() {
    exigeAberto();
    if (!headerEscrito_) throw std::logic_error("arquivo " + nomeArquivo_ + " sem header");
    escreveLinha(MONTA_TRAILLER(proximaSequencia()));
    errno = 0;
    saida_.flush();
    if (!saida_)
        falha("Falha ao gravar o arquivo " + entreAspas(caminho_) + ": " + causaDoErro(errno) + ".");
    saida_.close();
    if (saida_.fail())
        falha("Falha ao fechar o arquivo " + entreAspas(caminho_) + ": " + causaDoErro(errno) + ".");
    std::error_code ec;
    if (fs::exists(fs::symlink_status(caminho_, ec)) && !fs::remove(caminho_, ec))
        falha("Não foi possível excluir o arquivo antigo " + entreAspas(caminho_) + ": " +
              causaDoErro(ec.value()) + ".");
    fs::rename(temporario_, caminho_, ec);
    if (ec)
        falha("Não foi possível gravar o arquivo " + entreAspas(caminho_) + ": " +
              causaDoErro(ec.value()) + ".");
    estado_ = Estado::Concluido;
}

void EscritorArquivoTce::descartar() {
    if (estado_ == Estado::Aberto) fechaERemoveTemporario();
}

void EscritorArquivoTce::removerAntigo() {
    if (estado_ == Estado::Concluido)
        throw std::logic_error("arquivo " + nomeArquivo_ + " concluído não pode ser removido");
    descartar();
    std::error_code ec;
    if (fs::exists(fs::symlink_status(caminho_, ec)) && !fs::remove(caminho_, ec))
        throw ErroArquivoTce(caminho_, "Não foi possível excluir o arquivo antigo " +
                                           entreAspas(caminho_) + ": " +
                                           causaDoErro(ec.value()) + ".");
}

}  // namespace siga::generation
