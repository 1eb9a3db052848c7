/*
 * Parses Windows-style settings files into a list of typed lines and writes them back with every
 * untouched line intact. ConteudoIni::analisar decodes the bytes, refusing UTF-16 and binary data
 * and taking valid UTF-8 as is and anything else as Windows-1252. It splits the text into lines
 * and classifies each one as blank, comment, section header or key; the queries walk that list,
 * tracking whether the current section matches. definir edits or inserts lines in place, and
 * serializar joins the stored texts back. ArquivoIni ties this to disk: each call loads the file
 * afresh, and gravar loads, applies every definir and only then saves, so a refused file or name
 * leaves the file untouched.
 */
#include "settings/ini_file.h"

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "format/texto.h"
#include "format/utf8.h"
#include "format/win1252.h"
#include "platform/arquivo_atomico.h"
#include "settings/caminhos_utf8.h"

namespace siga::settings {

namespace fs = std::filesystem;
using format::aparaBrancos;
using format::igualSemCaixa;

namespace {

// The UTF-8 byte-order mark: it is stripped when reading and put in front when writing text that
// Windows-1252 cannot hold.
constexpr std::string_view kBomUtf8 = "\xEF\xBB\xBF";
// Settings files are a few kilobytes; anything this large is not one.
constexpr std::uintmax_t kTamanhoMaximo = 16u * 1024u * 1024u;

// Quotes the path, in UTF-8, for error messages.
std::string nomeArquivo(const fs::path& arquivo) { return "\"" + utf8DeCaminho(arquivo) + "\""; }

// Every refusal of a file's content goes through here, so all of them share one message shape
// ending in the cause and a period.
[[noreturn]] void naoEConfiguracao(const fs::path& arquivo, const std::string& causa) {
    throw ErroArquivoConfiguracao("O arquivo " + nomeArquivo(arquivo) +
                                  " não é um arquivo de configurações válido: " + causa + ".");
}

// A short excerpt of a refused line for the message.
std::string trecho(std::string_view linha) {
    // Trims the line, keeps at most 40 characters as format::primeirosCaracteres counts them, and
    // appends "..." only when something was cut, so a 50-character line shows its first 40 and the
    // ellipsis.
    const std::string_view t = aparaBrancos(linha);
    const std::string_view inicio = format::primeirosCaracteres(t, 40);
    return std::string(inicio) + (inicio.size() < t.size() ? "..." : "");
}

// Bytes to UTF-8 text, refusing what is plainly not a text settings file.
std::string decodificar(std::string_view bytes, const fs::path& arquivo) {
    // Either UTF-16 byte-order mark is refused outright; without this check, the NUL bytes of
    // UTF-16 text would be reported below as binary data.
    if (bytes.size() >= 2 && ((bytes[0] == '\xFF' && bytes[1] == '\xFE') ||
                              (bytes[0] == '\xFE' && bytes[1] == '\xFF')))
        naoEConfiguracao(arquivo,
                         "está gravado em UTF-16, formato não suportado (salve-o como ANSI ou UTF-8)");
    // The mark is dropped before the checks, so it never reaches a line's text; comBom is kept so
    // that byte positions are reported as offsets in the file.
    bool comBom = bytes.substr(0, kBomUtf8.size()) == kBomUtf8;
    if (comBom) bytes.remove_prefix(kBomUtf8.size());
    // A DOS end-of-file mark at the very end is tolerated.
    if (!bytes.empty() && bytes.back() == '\x1A') bytes.remove_suffix(1);
    // Control bytes other than tab, LF, CR, VT and FF mean the file is not text, and that includes
    // a 0x1A anywhere but the very end. Bytes 0x80 and above pass, since they may be Windows-1252
    // or UTF-8.
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\v' && c != '\f') {
            char buf[96];
            // The reported position counts the stripped mark back in: a NUL right after a BOM is
            // reported at position 3.
            std::snprintf(buf, sizeof buf, "contém dados binários (byte 0x%02X na posição %zu)", c,
                          i + (comBom ? kBomUtf8.size() : 0));
            naoEConfiguracao(arquivo, buf);
        }
    }
    // Valid UTF-8 wins; a single byte 0xE9 that is invalid as UTF-8 makes the whole file be
    // converted as Windows-1252.
    if (format::utf8Valido(bytes)) return std::string(bytes);
    return format::win1252ParaUtf8(bytes);
}

// One pair of matching quotes around a value is not part of it, as Windows reads it.
std::string semAspas(std::string_view v) {
    // Only a pair of the same quote is removed: "x" and 'x' give x, "x' stays as it is, and ""
    // gives the empty text.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return std::string(v.substr(1, v.size() - 2));
    return std::string(v);
}

// Refuses names that would read back differently. The parser trims names, cuts a section name at
// its first "]" and a key at its first "=", and takes lines starting with ";", "#" or "[" as
// comments or headers. It throws std::invalid_argument, which ArquivoIni::gravar neither catches
// nor rewraps.
void validarNome(std::string_view nome, bool secao) {
    const char* oque = secao ? "seção" : "chave";
    if (nome.empty() || aparaBrancos(nome).size() != nome.size())
        throw std::invalid_argument(std::string("Nome de ") + oque + " inválido: \"" +
                                    std::string(nome) + "\"");
    for (char c : nome)
        if (c == '\r' || c == '\n' || c == '\0' || (secao && c == ']') || (!secao && c == '='))
            throw std::invalid_argument(std::string("Nome de ") + oque + " inválido: \"" +
                                        std::string(nome) + "\"");
    if (!secao && (nome.front() == ';' || nome.front() == '#' || nome.front() == '['))
        throw std::invalid_argument("Nome de chave inválido: \"" + std::string(nome) + "\"");
}

// The value as it goes into the file so that reading it back gives the same text.
std::string valorParaGravar(std::string_view valor) {
    // CR, LF and NUL are dropped rather than refused. Blanks around the value stay in the line but
    // are trimmed away when the line is read.
    std::string v;
    v.reserve(valor.size());
    for (char c : valor)
        if (c != '\r' && c != '\n' && c != '\0') v += c;
    // A value that itself starts and ends with the same quote would lose them when read:
    // an outer pair keeps them.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = "\"" + v + "\"";
    // Example: the value 'a', quotes included, is written as "'a'", which semAspas turns back into
    // 'a'.
    return v;
}

// Returns the whole file and sets existe. A missing file, or a missing folder on the way, gives
// empty bytes with existe false, which carregar turns into empty content rather than an error.
std::string lerBytes(const fs::path& arquivo, bool& existe) {
    std::error_code ec;
    fs::file_status st = fs::status(arquivo, ec);
    existe = false;
    if (ec) {
        // not_a_directory covers a path in which some parent part is a file; both cases count as
        // absent.
        if (ec == std::errc::no_such_file_or_directory || ec == std::errc::not_a_directory)
            return {};
        throw ErroArquivoConfiguracao("Não foi possível ler o arquivo de configurações " +
                                      nomeArquivo(arquivo) + ": " + descricaoErroSistema(ec) + ".");
    }
    if (!fs::exists(st)) return {};
    existe = true;
    // Because gravar loads before it saves, these refusals also keep a folder or a special file at
    // the path from being replaced.
    if (fs::is_directory(st))
        throw ErroArquivoConfiguracao("Não foi possível ler o arquivo de configurações " +
                                      nomeArquivo(arquivo) + ": o caminho é uma pasta.");
    if (!fs::is_regular_file(st))
        naoEConfiguracao(arquivo, "não é um arquivo comum");
    // A size that cannot be read is not an error here; the file is then read whatever its size.
    std::uintmax_t tamanho = fs::file_size(arquivo, ec);
    if (!ec && tamanho > kTamanhoMaximo) naoEConfiguracao(arquivo, "é grande demais");

    std::ifstream in(arquivo, std::ios::binary);
    if (!in) {
        // The cause is taken from errno, since std::ifstream itself reports none.
        std::error_code causa(errno, std::generic_category());
        throw ErroArquivoConfiguracao("Não foi possível ler o arquivo de configurações " +
                                      nomeArquivo(arquivo) + ": " + descricaoErroSistema(causa) +
                                      ".");
    }
    std::ostringstream ss;
    // Copies the whole file through the stream buffer; in.bad() catches a read failure during the
    // copy.
    ss << in.rdbuf();
    if (in.bad())
        throw ErroArquivoConfiguracao("Não foi possível ler o arquivo de configurações " +
                                      nomeArquivo(arquivo) + ": erro de leitura.");
    // Moving out of the stream hands over its buffer instead of copying it.
    return std::move(ss).str();
}

[[noreturn]] void falhaGravar(const fs::path& arquivo, const std::string& causa) {
    throw ErroArquivoConfiguracao("Não foi possível gravar o arquivo de configurações " +
                                  nomeArquivo(arquivo) + ": " + causa + ".");
}

}  // namespace

// ---------------------------------------------------------------------------------------
// ConteudoIni

ConteudoIni ConteudoIni::analisar(std::string_view bytes, const fs::path& arquivo) {
    // Decoding comes first, so every check below sees UTF-8 text and any refusal happens before a
    // single line is kept.
    const std::string texto = decodificar(bytes, arquivo);
    ConteudoIni c;
    std::size_t pos = 0;
    std::size_t numero = 0;
    // Example: "a\r\nb\rc\n" gives the lines a, b and c. A break at the very end adds no empty
    // line, because pos then equals the size, and empty input gives no lines.
    while (pos < texto.size()) {
        // CR LF, LF or a lone CR end a line.
        std::size_t fim = texto.find_first_of("\r\n", pos);
        std::string_view linha = std::string_view(texto).substr(
            pos, fim == std::string::npos ? std::string::npos : fim - pos);
        if (fim == std::string::npos)
            pos = texto.size();
        else if (texto[fim] == '\r' && fim + 1 < texto.size() && texto[fim + 1] == '\n')
            pos = fim + 2;
        else
            pos = fim + 1;
        // numero counts from 1 and is used only in messages.
        ++numero;

        Linha l;
        l.texto = std::string(linha);
        std::string_view t = aparaBrancos(linha);
        if (t.empty()) {
            l.tipo = TipoLinha::Branca;
        } else if (t.front() == ';' || t.front() == '#') {
            l.tipo = TipoLinha::Comentario;
        } else if (t.front() == '[') {
            // Anything after the first "]" is ignored, so "[Geral] resto" is the section Geral;
            // the name is trimmed, and "[]" gives an empty name.
            std::size_t fecha = t.find(']');
            if (fecha == std::string_view::npos)
                naoEConfiguracao(arquivo, "a linha " + std::to_string(numero) + " (\"" + trecho(t) +
                                              "\") abre uma seção sem fechar com \"]\"");
            l.tipo = TipoLinha::Secao;
            l.nome = std::string(aparaBrancos(t.substr(1, fecha - 1)));
        } else if (std::size_t igual = t.find('='); igual != std::string_view::npos) {
            l.tipo = TipoLinha::Chave;
            l.nome = std::string(aparaBrancos(t.substr(0, igual)));
            l.valor = semAspas(aparaBrancos(t.substr(igual + 1)));
        } else {
            // Any other non-blank line makes the whole file refused, which also stops gravar from
            // rewriting it.
            naoEConfiguracao(arquivo, "a linha " + std::to_string(numero) + " (\"" + trecho(t) +
                                          "\") não é uma seção, uma chave=valor nem um comentário");
        }
        // Every line is kept, comments and blanks included, so serializar can reproduce them.
        c.linhas_.push_back(std::move(l));
    }
    return c;
}

std::optional<std::string> ConteudoIni::valor(std::string_view secao,
                                              std::string_view chave) const {
    // dentro is re-evaluated at each header, so keys before the first header never match and a
    // section repeated later in the file is searched too; the first match in file order wins.
    bool dentro = false;
    for (const Linha& l : linhas_) {
        if (l.tipo == TipoLinha::Secao)
            dentro = igualSemCaixa(l.nome, secao);
        else if (dentro && l.tipo == TipoLinha::Chave && igualSemCaixa(l.nome, chave))
            return l.valor;
    }
    return std::nullopt;
}

std::string ConteudoIni::ler(std::string_view secao, std::string_view chave,
                             std::string_view padrao) const {
    std::optional<std::string> v = valor(secao, chave);
    return v ? *v : std::string(padrao);
}

bool ConteudoIni::temSecao(std::string_view secao) const {
    for (const Linha& l : linhas_)
        if (l.tipo == TipoLinha::Secao && igualSemCaixa(l.nome, secao)) return true;
    return false;
}

std::vector<std::string> ConteudoIni::secoes() const {
    std::vector<std::string> r;
    for (const Linha& l : linhas_) {
        if (l.tipo != TipoLinha::Secao) continue;
        bool repetida = false;
        // Repeats are found without regard to case and keep the spelling of their first
        // occurrence; the scan is quadratic in the number of sections.
        for (const std::string& s : r) repetida = repetida || igualSemCaixa(s, l.nome);
        if (!repetida) r.push_back(l.nome);
    }
    return r;
}

// Keys of every occurrence of the section are listed, so a key written in two such sections
// appears twice.
std::vector<std::string> ConteudoIni::chaves(std::string_view secao) const {
    std::vector<std::string> r;
    bool dentro = false;
    for (const Linha& l : linhas_) {
        if (l.tipo == TipoLinha::Secao)
            dentro = igualSemCaixa(l.nome, secao);
        else if (dentro && l.tipo == TipoLinha::Chave)
            r.push_back(l.nome);
    }
    return r;
}

void ConteudoIni::definir(std::string_view secao, std::string_view chave, std::string_view valor) {
    // Both names are checked before anything changes, so an invalid name leaves the content as it
    // was.
    validarNome(secao, true);
    validarNome(chave, false);
    const std::string gravado = valorParaGravar(valor);

    // The key where it stands, keeping its spelling.
    bool dentro = false;
    // The first matching key in any occurrence of the section is rewritten. Its name keeps the
    // file's spelling, while the original spacing around "=" becomes name=value.
    for (Linha& l : linhas_) {
        if (l.tipo == TipoLinha::Secao) {
            dentro = igualSemCaixa(l.nome, secao);
        } else if (dentro && l.tipo == TipoLinha::Chave && igualSemCaixa(l.nome, chave)) {
            l.texto = l.nome + "=" + gravado;
            // valor is set to what parsing the new text would give, so the content matches what a
            // reload would produce.
            l.valor = semAspas(aparaBrancos(gravado));
            return;
        }
    }

    Linha nova;
    nova.tipo = TipoLinha::Chave;
    nova.nome = std::string(chave);
    nova.texto = nova.nome + "=" + gravado;
    nova.valor = semAspas(aparaBrancos(gravado));

    // After the last key of the first section of that name (or right after its header).
    std::size_t inserir = linhas_.size() + 1;  // none yet
    dentro = false;
    bool achou = false;
    // Only the first section of that name counts: once it is found, the scan stops at the next
    // header. Example: [A], x=1, ;c, [B] gives inserir 2, so the new key goes in before the
    // comment, which stays below it.
    for (std::size_t i = 0; i < linhas_.size(); ++i) {
        const Linha& l = linhas_[i];
        if (l.tipo == TipoLinha::Secao) {
            if (achou) break;
            dentro = igualSemCaixa(l.nome, secao);
            if (dentro) {
                achou = true;
                inserir = i + 1;
            }
        } else if (dentro && l.tipo == TipoLinha::Chave) {
            inserir = i + 1;
        }
    }
    if (achou) {
        linhas_.insert(linhas_.begin() + static_cast<std::ptrdiff_t>(inserir), std::move(nova));
        return;
    }

    // A new section at the end, set apart by a blank line.
    if (!linhas_.empty() && linhas_.back().tipo != TipoLinha::Branca) linhas_.push_back(Linha{});
    // The header uses the caller's spelling of the section, since there is none in the file to
    // copy.
    Linha cabecalho;
    cabecalho.tipo = TipoLinha::Secao;
    cabecalho.nome = std::string(secao);
    cabecalho.texto = "[" + cabecalho.nome + "]";
    linhas_.push_back(std::move(cabecalho));
    linhas_.push_back(std::move(nova));
}

std::string ConteudoIni::serializar() const {
    std::string texto;
    // Every line, the last one included, ends in CR LF.
    for (const Linha& l : linhas_) {
        texto += l.texto;
        texto += "\r\n";
    }
    // ANSI when it can hold the text; not when the text begins with the three characters
    // whose ANSI bytes are the UTF-8 mark ("ï»¿"): read back, they would be taken for it.
    if (format::representavelWin1252(texto)) {
        std::string ansi = format::utf8ParaWin1252(texto);
        // Example: a first line starting with "ï»¿" converts to the three mark bytes in
        // Windows-1252, so the text is written as UTF-8 with the mark instead.
        if (ansi.compare(0, kBomUtf8.size(), kBomUtf8) != 0) return ansi;
    }
    // With the mark in front and valid UTF-8 after it, decodificar strips the mark and keeps the
    // text unchanged.
    return std::string(kBomUtf8) + texto;
}

// ---------------------------------------------------------------------------------------
// ArquivoIni

ArquivoIni::ArquivoIni(fs::path arquivo) : arquivo_(std::move(arquivo)) {}

ConteudoIni ArquivoIni::carregar() const {
    bool existe = false;
    std::string bytes = lerBytes(arquivo_, existe);
    // An existing but empty file is parsed too and also yields empty content.
    if (!existe) return ConteudoIni{};
    return ConteudoIni::analisar(bytes, arquivo_);
}

std::string ArquivoIni::ler(std::string_view secao, std::string_view chave,
                            std::string_view padrao) const {
    return carregar().ler(secao, chave, padrao);
}

void ArquivoIni::gravar(std::string_view secao, std::string_view chave,
                        std::string_view valor) const {
    gravar(secao, {{std::string(chave), std::string(valor)}});
}

void ArquivoIni::gravar(std::string_view secao,
                        const std::vector<std::pair<std::string, std::string>>& valores) const {
    ConteudoIni conteudo;
    try {
        // A failure to load is rethrown with a note that nothing was written, since salvar is
        // never reached.
        conteudo = carregar();
    } catch (const ErroArquivoConfiguracao& e) {
        throw ErroArquivoConfiguracao(std::string(e.what()) + " O arquivo não foi alterado.");
    }
    // All keys are applied before the single save. A key repeated in valores ends with its last
    // value, because the second definir updates the line the first one wrote. An invalid name also
    // throws here, before any save.
    for (const auto& [chave, valor] : valores) conteudo.definir(secao, chave, valor);
    salvar(conteudo);
}

void ArquivoIni::salvar(const ConteudoIni& conteudo) const {
    const std::string bytes = conteudo.serializar();

    // A link keeps pointing at the settings file: write where it leads.
    fs::path destino = arquivo_;
    std::error_code ec;
    // When arquivo_ is a link, the write is aimed at its resolved target, because a rename onto
    // the link's path would replace the link with a plain file. When the target cannot be
    // resolved, the link path itself is used.
    if (fs::is_symlink(fs::symlink_status(arquivo_, ec))) {
        fs::path alvo = fs::weakly_canonical(arquivo_, ec);
        if (!ec) destino = alvo;
    }
    try {
        platform::gravarArquivoAtomico(destino, bytes);
    } catch (const platform::ErroArquivo& e) {
        // Messages name arquivo_, the path the caller gave, even when the link's target was the
        // one written.
        falhaGravar(arquivo_, e.causa());
    }
}

}  // namespace siga::settings
