/*
 * Keeps the rows of a generation run's status list. A "2" from ESCREVE_ESTATUS appends a row and
 * makes it current. Later status, failure, rename and not-available calls change only that current
 * row, and only when they name its file. After each change the observer gets the row's index, or
 * nothing when a row was removed or the list was cleared.
 */
#include "generation/lista_status.h"

#include <stdexcept>
#include <system_error>

#include "generation/registro.h"
#include "settings/caminhos_utf8.h"

namespace fs = std::filesystem;

namespace siga::generation {

// The enumerators' underlying chars are the codes '0' to '4', so the cast yields a one-character
// string.
std::string codigoSituacao(Situacao s) { return std::string(1, static_cast<char>(s)); }

std::string legendaStatus(Situacao s) {
    switch (s) {
        case Situacao::DadosIncorretos: return "Dados incorretos no arquivo";
        case Situacao::Gerado: return "Gerado com Sucesso";
        case Situacao::SendoPreenchido: return "Sendo Preenchido";
        case Situacao::SemInformacao: return "Nenhuma Informação Encontrada";
        case Situacao::NaoGerado: return "Não Gerado";
    }
    // Reached only for a value outside the enumerators.
    return "";
}

std::string textoTamanhoKb(std::uintmax_t bytes) {
    // Hundredths of a kilobyte, rounded half away from zero, in integers.
    const std::uintmax_t centesimos = (bytes * 200 + 1024) / 2048;
    // For 1536 bytes: (307200 + 1024) / 2048 = 150 hundredths, so the whole part is "1" and the
    // fraction 50 gives ",5" with its trailing zero dropped: "1,5 Kb".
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
    // A missing or unreadable file shows as "1 Kb" instead of raising.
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

void ListaStatus::ESCREVE_ESTATUS(const std::string& nomeArquivo, Situacao status,
                                  int numero, const std::string& rotulo) {
    const bool semDados = status == Situacao::SemInformacao || status == Situacao::NaoGerado;
    if (semDados && somentePreenchidos_) {
        if (linhaAtual(nomeArquivo)) {
            // Erasing shifts the later rows, so the current index is dropped rather than left
            // pointing at another file's row.
            linhas_.erase(linhas_.begin() + static_cast<std::ptrdiff_t>(*atual_));
            atual_.reset();
            avisa(std::nullopt);
        }
        return;
    }
    if (status == Situacao::SendoPreenchido) {
        LinhaStatus l;
        l.numero = numero;
        l.rotulo = rotulo;
        l.nomeArquivo = nomeArquivo;
        linhas_.push_back(std::move(l));
        // The new row stays current until the next "2"; rows of earlier files can no longer be
        // changed by name.
        atual_ = linhas_.size() - 1;
        avisa(atual_);
        return;
    }
    LinhaStatus* l = linhaAtual(nomeArquivo);
    if (!l) return;
    if (!semDados) {
        const fs::path caminho = pastaSaida_ / settings::caminhoDeUtf8(nomeArquivo);
        // CONTA_LINHAS less one, the count of detail records.
        l->linhas = std::to_string(CONTA_LINHAS(caminho) - 1);
        // Without a date source the Data column stays empty.
        l->data = hoje_ ? hoje_().texto() : std::string();
        l->tamanho = tamanhoDoArquivoKb(caminho);
        l->caminho = settings::utf8DeCaminho(caminho);
    }
    // "3"/"4" with the option unchecked only change the state and keep the row's other columns.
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
        l->status = Situacao::NaoGerado;
        l->observacao = observacao;
        avisa(atual_);
    }
}

}  // namespace siga::generation
