#include "generation/log_erros.h"

#include <atomic>
#include <chrono>
#include <limits>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "courttables/tabela.h"
#include "format/funcoes.h"
#include "format/texto.h"
#include "format/utf8.h"
#include "platform/erro_sistema.h"
#include "settings/caminhos_utf8.h"
#include "settings/instalacao.h"

namespace siga::generation {

namespace fs = std::filesystem;
using courttables::ErroPacoteDados;

namespace {

// The text as the packet can hold it: a byte that is not UTF-8 becomes U+FFFD and a
// NUL is dropped, so one bad value never keeps the whole log from being saved.
std::string textoValido(std::string_view texto) {
    if (format::utf8Valido(texto) && texto.find('\0') == std::string_view::npos)
        return std::string(texto);
    std::string saida;
    saida.reserve(texto.size());
    for (std::size_t i = 0; i < texto.size();) {
        const auto c = format::decodificaUtf8(texto, i);
        if (!c.valido)
            format::anexaUtf8(saida, 0xFFFD);
        else if (c.codigo != 0)
            saida.append(texto.substr(i, c.bytes));
        i += c.bytes;
    }
    return saida;
}

std::string cortado(std::string_view texto, std::size_t largura) {
    return std::string(format::primeirosCaracteres(texto, largura));
}

std::string chave(std::string_view tipo, std::string_view id) {
    std::string k = format::dobrarCaixa(tipo);
    k += '\0';  // never inside a stored value
    k += format::dobrarCaixa(id);
    return k;
}

bool permissaoNegada(const std::error_code& erro) {
    return erro == std::errc::permission_denied || erro == std::errc::operation_not_permitted ||
           erro == std::errc::read_only_file_system;
}

// Whether the folder refuses new entries: a failed save does not say why, so a
// short-lived subfolder tells a permission problem from any other fault.
bool pastaSemPermissao(const fs::path& pasta) {
    static std::atomic<unsigned> contador{0};
    const auto marca = std::chrono::steady_clock::now().time_since_epoch().count();
    const fs::path sonda =
        (pasta.empty() ? fs::path(".") : pasta) /
        (".log_erros_sonda" + std::to_string(marca) + "-" + std::to_string(++contador));
    std::error_code erro;
    if (fs::create_directory(sonda, erro)) {
        fs::remove(sonda, erro);
        return false;
    }
    return permissaoNegada(erro);
}

// The outcome of recreating the empty log in one folder.
struct Recriacao {
    bool negado = false;   // the folder refused it for lack of permission
    std::string mensagem;  // why, when it was refused
};

Recriacao recriar(const courttables::PacoteDados& vazio, const fs::path& arquivo) {
    // The empty log replaces the old one in a single step: a run stopped at this point
    // (killed, power cut) leaves the previous log or the new one, never no log at all.
    try {
        courttables::gravarPacoteDados(vazio, arquivo);
        return {};
    } catch (const ErroPacoteDados& e) {
        if (pastaSemPermissao(arquivo.parent_path())) return {true, e.what()};
    }
    // The old log could not be replaced where it is (a read-only file on Windows, say):
    // it is deleted first, then the empty one saved.
    std::error_code erro;
    fs::remove(arquivo, erro);
    if (erro) {
        const std::string mensagem = "Não foi possível excluir o arquivo \"" +
                                     courttables::textoCaminho(arquivo) +
                                     "\": " + platform::descricaoErroSistema(erro);
        if (permissaoNegada(erro)) return {true, mensagem};
        throw ErroPacoteDados(mensagem);
    }
    try {
        courttables::gravarPacoteDados(vazio, arquivo);
    } catch (const ErroPacoteDados& e) {
        if (pastaSemPermissao(arquivo.parent_path())) return {true, e.what()};
        throw;
    }
    return {};
}

}  // namespace

bool LogErros::ESCREVE_ERRO(int arquivo, std::string_view tipo, std::string_view id,
                            std::string_view erro, std::string_view solucao) {
    LinhaErro linha;
    linha.SEQ = arquivo;
    linha.TIPO = textoValido(tipo);
    linha.ID = textoValido(id);
    linha.ERRO = textoValido(erro);
    linha.SOLUCAO = textoValido(solucao);
    if (!adicionar(std::move(linha))) return false;
    houveErro_ = true;
    return true;
}

bool LogErros::adicionar(LinhaErro linha) {
    linha.STATUS = cortado(linha.STATUS, kLarguraStatus);
    linha.TIPO = cortado(linha.TIPO, kLarguraTipo);
    linha.ID = cortado(linha.ID, kLarguraId);
    linha.ERRO = cortado(linha.ERRO, kLarguraErro);
    linha.CORRIGIR = cortado(linha.SOLUCAO, kLarguraCorrigir);
    if (!chaves_.insert(chave(linha.TIPO, linha.ID)).second) return false;
    linhas_.push_back(std::move(linha));
    return true;
}

void LogErros::esvaziar() {
    linhas_.clear();
    chaves_.clear();
}

std::vector<courttables::Campo> LogErros::campos() {
    return {
        courttables::campoInteiro("SEQ"),
        courttables::campoTexto("STATUS", static_cast<int>(kLarguraStatus)),
        courttables::campoTexto("TIPO", static_cast<int>(kLarguraTipo)),
        courttables::campoTexto("ID", static_cast<int>(kLarguraId)),
        courttables::campoTexto("ERRO", static_cast<int>(kLarguraErro)),
        courttables::campoMemo("SOLUCAO"),
    };
}

courttables::PacoteDados LogErros::pacote() const {
    courttables::PacoteDados p;
    p.campos = campos();
    p.linhas.reserve(linhas_.size());
    for (const LinhaErro& l : linhas_)
        p.linhas.push_back({std::to_string(l.SEQ), l.STATUS, l.TIPO, l.ID, l.ERRO, l.SOLUCAO});
    return p;
}

fs::path LogErros::pastaDadosUsuario() {
#ifdef _WIN32
    if (const auto local = settings::variavelAmbiente("LOCALAPPDATA"))
        return settings::caminhoDeUtf8(*local) / "ORLA8";
    return {};
#else
    // A relative XDG_DATA_HOME is not valid and is passed over.
    if (const auto xdg = settings::variavelAmbiente("XDG_DATA_HOME")) {
        const fs::path pasta = settings::caminhoDeUtf8(*xdg);
        if (pasta.is_absolute()) return pasta / "orla8";
    }
    if (const auto home = settings::variavelAmbiente("HOME"))
        return settings::caminhoDeUtf8(*home) / ".local" / "share" / "orla8";
    return {};
#endif
}

void LogErros::reiniciar(const fs::path& pastaPrograma) {
    esvaziar();
    arquivo_.clear();
    const courttables::PacoteDados vazio = pacote();

    const fs::path noPrograma = pastaPrograma / fs::path(kArquivoLogErros);
    const Recriacao programa = recriar(vazio, noPrograma);
    if (!programa.negado) {
        arquivo_ = noPrograma;
        return;
    }

    // A program folder under a protected location (Program Files, /opt) is read-only
    // for the user: the log goes to the user's own data folder.
    const fs::path pasta = pastaDadosUsuario();
    if (pasta.empty()) throw ErroPacoteDados(programa.mensagem);
    std::error_code erro;
    fs::create_directories(pasta, erro);
    if (erro)
        throw ErroPacoteDados(programa.mensagem + "; a pasta alternativa \"" +
                              courttables::textoCaminho(pasta) +
                              "\" não pôde ser criada: " + platform::descricaoErroSistema(erro));
    const fs::path alternativo = pasta / fs::path(kArquivoLogErros);
    const Recriacao usuario = recriar(vazio, alternativo);
    if (usuario.negado) throw ErroPacoteDados(programa.mensagem + "; " + usuario.mensagem);
    arquivo_ = alternativo;
}

void LogErros::salvar() const {
    if (arquivo_.empty())
        throw ErroPacoteDados("O log de erros ainda não tem arquivo: reinicie-o antes de gravar");
    courttables::gravarPacoteDados(pacote(), arquivo_);
}

LogErros LogErros::carregar(const fs::path& arquivo) {
    const courttables::Tabela tabela = courttables::Tabela::carregar(arquivo);
    const std::string nome = courttables::textoCaminho(arquivo);

    auto indice = [&](std::string_view campo) {
        const auto i = tabela.indiceCampo(campo);
        if (!i)
            throw ErroPacoteDados("O arquivo \"" + nome + "\" não é um log de erros: falta o campo \"" +
                                  std::string(campo) + "\"");
        return *i;
    };
    const std::size_t seq = indice("SEQ"), status = indice("STATUS"), tipo = indice("TIPO"),
                      id = indice("ID"), erro = indice("ERRO"), solucao = indice("SOLUCAO");

    LogErros log;
    for (std::size_t i = 0; i < tabela.tamanho(); ++i) {
        LinhaErro linha;
        const std::string textoSeq = tabela.valor(i, seq).value_or("");
        const auto n = courttables::inteiroDeTexto(textoSeq);
        if (n && *n >= std::numeric_limits<int>::min() && *n <= std::numeric_limits<int>::max())
            linha.SEQ = static_cast<int>(*n);
        else if (n || !format::apara(textoSeq).empty())
            throw ErroPacoteDados("O arquivo \"" + nome + "\" não é um log de erros válido: SEQ \"" +
                                  textoSeq + "\" na linha " + std::to_string(i + 1));
        linha.STATUS = tabela.valor(i, status).value_or("E");
        linha.TIPO = tabela.valor(i, tipo).value_or("");
        linha.ID = tabela.valor(i, id).value_or("");
        linha.ERRO = tabela.valor(i, erro).value_or("");
        linha.SOLUCAO = tabela.valor(i, solucao).value_or("");
        log.adicionar(std::move(linha));
    }
    log.arquivo_ = arquivo;
    return log;
}

}  // namespace siga::generation
