#include "generation/lista_status.h"

#include <stdexcept>
#include <system_error>

#include "generation/registro.h"

namespace fs = std::filesystem;

namespace siga::generation {

std::string legendaStatus(const std::string& status) {
    if (status == STATUS_DADOS_INCORRETOS) return "Dados incorretos no arquivo";
    if (status == STATUS_GERADO) return "Gerado com Sucesso";
    if (status == STATUS_SENDO_PREENCHIDO) return "Sendo Preenchido";
    if (status == STATUS_SEM_INFORMACAO) return "Nenhuma Informação Encontrada";
    if (status == STATUS_NAO_GERADO) return "Não Gerado";
    return "";
}

std::string textoTamanhoKb(std::uintmax_t bytes) {
    // Hundredths of a kilobyte, rounded half away from zero, in integers.
    const std::uintmax_t centesimos = (bytes * 200 + 1024) / 2048;
    std::string texto = std::to_string(centesimos / 100);
    const unsigned fracao = static_cast<unsigned>(centesimos % 100);
    if (fracao != 0) {
        texto += ',';
        texto += static_cast<char>('0' + fracao / 10);
        if (fracao % 10 != 0) texto += static_cast<char>('0' + fracao % 10);
    }
    return texto + " Kb";
}

std::string tamanhoDoArquivoKb(const fs::path& caminho) {
    std::error_code ec;
    const auto bytes = fs::file_size(caminho, ec);
    if (ec) return "1 Kb";
    return textoTamanhoKb(bytes);
}

ListaStatus::ListaStatus(fs::path pastaSaida, FonteData hoje)
    : pastaSaida_(std::move(pastaSaida)), hoje_(std::move(hoje)) {}

void ListaStatus::limpar() {
    linhas_.clear();
    atual_.reset();
    avisa(std::nullopt);
}

void ListaStatus::avisa(std::optional<std::size_t> linha) {
    if (observador_) observador_(linha);
}

// The current row, when it is the row of this file. A status for another file never
// touches someone else's row.
LinhaStatus* ListaStatus::linhaAtual(const std::string& nomeArquivo) {
    if (!atual_ || *atual_ >= linhas_.size()) return nullptr;
    LinhaStatus& l = linhas_[*atual_];
    return l.nomeArquivo == nomeArquivo ? &l : nullptr;
}

void ListaStatus::ESCREVE_ESTATUS(const std::string& nomeArquivo, const std::string& status,
                                  int numero, const std::string& rotulo) {
    if (legendaStatus(status).empty())
        throw std::invalid_argument("código de status desconhecido: " + status);

    const bool semDados = status == STATUS_SEM_INFORMACAO || status == STATUS_NAO_GERADO;
    if (semDados && somentePreenchidos_) {
        if (linhaAtual(nomeArquivo)) {
            linhas_.erase(linhas_.begin() + static_cast<std::ptrdiff_t>(*atual_));
            atual_.reset();
            avisa(std::nullopt);
        }
        return;
    }
    if (status == STATUS_SENDO_PREENCHIDO) {
        LinhaStatus l;
        l.numero = numero;
        l.rotulo = rotulo;
        l.nomeArquivo = nomeArquivo;
        linhas_.push_back(std::move(l));
        atual_ = linhas_.size() - 1;
        avisa(atual_);
        return;
    }
    LinhaStatus* l = linhaAtual(nomeArquivo);
    if (!l) return;
    if (!semDados) {
        const fs::path caminho = pastaSaida_ / nomeArquivo;
        l->linhas = std::to_string(CONTA_LINHAS(caminho) - 1);
        l->data = hoje_ ? hoje_().texto() : std::string();
        l->tamanho = tamanhoDoArquivoKb(caminho);
        l->caminho = caminho.string();
    }
    l->status = status;
    avisa(atual_);
}

void ListaStatus::registraFalha(const std::string& nomeArquivo, const std::string& mensagem) {
    if (LinhaStatus* l = linhaAtual(nomeArquivo)) {
        l->falha = mensagem;
        avisa(atual_);
    }
}

void ListaStatus::renomearAtual(const std::string& nomeArquivo, const std::string& novoNome) {
    if (LinhaStatus* l = linhaAtual(nomeArquivo)) {
        l->nomeArquivo = novoNome;
        avisa(atual_);
    }
}

void ListaStatus::registraNaoDisponivel(const std::string& nomeArquivo,
                                        const std::string& observacao) {
    if (LinhaStatus* l = linhaAtual(nomeArquivo)) {
        l->status = STATUS_NAO_GERADO;
        l->observacao = observacao;
        avisa(atual_);
    }
}

}  // namespace siga::generation
