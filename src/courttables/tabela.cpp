/*
 * Implements Tabela, an in-memory table over a PacoteDados whose rows hold one Valor per field,
 * along with the text-to-number parsers its typed accessors use. The constructors reject field
 * names that repeat when case is ignored, and for a loaded packet they also reject rows whose
 * width differs from the field count. adicionarLinha keeps that width, so later loops index rows
 * by field position without checking. Reads go through valor, which range-checks the row and the
 * field. Writes go through the index form of definir, which normalizes or validates by fieldtype
 * before storing. origem_ is used only in error messages.
 */
#include "courttables/tabela.h"

#include <algorithm>
#include <charconv>
#include <numeric>

#include "format/texto.h"
#include "format/utf8.h"

namespace siga::courttables {

using format::aparaBrancosXml;
using format::igualSemCaixa;

namespace {

// Suffix that names the source file in error messages; it is empty when the table has no origin,
// so the message then ends at the cause.
std::string naTabela(const std::string& origem) {
    return origem.empty() ? std::string() : " (arquivo \"" + origem + "\")";
}

// How many characters a text field with this definition holds; nullopt: no limit.
std::optional<std::size_t> capacidade(const Campo& campo) {
    // Non-text fields, a missing WIDTH and a WIDTH of zero or less all mean no cut; e.g.
    // string.uni with WIDTH 60 holds 30 characters, while string with WIDTH 60 holds 60.
    if (!tipoTexto(campo.tipo) || !campo.largura || *campo.largura <= 0) return std::nullopt;
    // A wide-string WIDTH counts bytes of two-byte characters.
    if (campo.tipo == "string.uni") return static_cast<std::size_t>(*campo.largura / 2);
    return static_cast<std::size_t>(*campo.largura);
}

// Gives the shortest text that reads back as the same double, e.g. 2.0 gives "2" and 0.1 gives
// "0.1"; std::to_string, with its fixed six decimals, is used only if to_chars reports an error.
std::string textoReal(double valor) {
    char buffer[64];
    const auto [fim, erro] = std::to_chars(buffer, buffer + sizeof buffer, valor);
    return erro == std::errc() ? std::string(buffer, fim) : std::to_string(valor);
}

// Three-way comparison of two values of one field, for ordering.
int comparar(const Valor& a, const Valor& b, bool numerico) {
    // Null sorts before any text: a null against a value gives 0 - 1 = -1, and two nulls give 0.
    if (!a || !b) return (a ? 1 : 0) - (b ? 1 : 0);
    if (numerico) {
        const auto na = realDeTexto(*a);
        const auto nb = realDeTexto(*b);
        // When both values parse they compare by value, so "9" comes before "10", the reverse of
        // text order.
        if (na && nb) return *na < *nb ? -1 : (*nb < *na ? 1 : 0);
        if (na || nb) return na ? -1 : 1;  // numbers before anything unreadable
    }
    // Text fields, and numeric fields where neither value parses, fall back to
    // std::string::compare, byte by byte.
    const int c = a->compare(*b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

}  // namespace

// Trims XML blanks, drops one leading '+' that from_chars would refuse, and then requires the
// whole rest to parse: "12a" and "+ 5" give nullopt, and so does a value outside the int64 range.
std::optional<std::int64_t> inteiroDeTexto(std::string_view texto) {
    texto = aparaBrancosXml(texto);
    if (!texto.empty() && texto.front() == '+') texto.remove_prefix(1);
    if (texto.empty()) return std::nullopt;
    std::int64_t n = 0;
    const auto [fim, erro] = std::from_chars(texto.data(), texto.data() + texto.size(), n);
    if (erro != std::errc() || fim != texto.data() + texto.size()) return std::nullopt;
    return n;
}

// Uses the same trimming and '+' handling as inteiroDeTexto; from_chars in its general format
// accepts both the fixed form and the exponent form.
std::optional<double> realDeTexto(std::string_view texto) {
    texto = aparaBrancosXml(texto);
    if (!texto.empty() && texto.front() == '+') texto.remove_prefix(1);
    if (texto.empty()) return std::nullopt;
    // The comma becomes the decimal point only when no '.' is present: "1,5" reads as 1.5, but
    // "1.234,5" keeps its comma and fails the whole-text check below.
    std::string t(texto);
    // Some writers use the regional decimal comma.
    if (t.find('.') == std::string::npos) std::replace(t.begin(), t.end(), ',', '.');
    double n = 0;
    const auto [fim, erro] = std::from_chars(t.data(), t.data() + t.size(), n);
    if (erro != std::errc() || fim != t.data() + t.size()) return std::nullopt;
    return n;
}

// Field names must be distinct when case is ignored, since indiceCampo looks them up that way; the
// pairwise check throws on the second occurrence.
Tabela::Tabela(std::vector<Campo> campos) {
    for (std::size_t i = 0; i < campos.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (igualSemCaixa(campos[i].nome, campos[j].nome))
                throw ErroTabela("Campo \"" + campos[i].nome + "\" repetido na tabela");
    pacote_.campos = std::move(campos);
}

// Both invariants are checked before the packet is taken, so a failing constructor leaves nothing
// half-built, and its message carries the origin.
Tabela::Tabela(PacoteDados pacote, std::string origem) : origem_(std::move(origem)) {
    for (std::size_t i = 0; i < pacote.campos.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (igualSemCaixa(pacote.campos[i].nome, pacote.campos[j].nome))
                throw ErroTabela("Campo \"" + pacote.campos[i].nome + "\" repetido na tabela" +
                                 naTabela(origem_));
    // Every row must hold one value per field, because localizar and ordenarPor index rows by
    // field position without a range check.
    for (const auto& linha : pacote.linhas)
        if (linha.size() != pacote.campos.size())
            throw ErroTabela("Linha com número de valores diferente do de campos" +
                             naTabela(origem_));
    pacote_ = std::move(pacote);
}

Tabela Tabela::carregar(const std::filesystem::path& arquivo) {
    return Tabela(lerPacoteDados(arquivo), textoCaminho(arquivo));
}

// Returns the whole packet by value, rows included.
PacoteDados Tabela::pacote() const { return pacote_; }

void Tabela::gravar(const std::filesystem::path& arquivo) const {
    gravarPacoteDados(pacote_, arquivo);
}

// A linear, case-insensitive search; the first match is the only one, because the constructors
// refuse repeated names.
std::optional<std::size_t> Tabela::indiceCampo(std::string_view nome) const {
    for (std::size_t i = 0; i < pacote_.campos.size(); ++i)
        if (igualSemCaixa(pacote_.campos[i].nome, nome)) return i;
    return std::nullopt;
}

std::size_t Tabela::campo(std::string_view nome) const {
    if (const auto i = indiceCampo(nome)) return *i;
    throw ErroTabela("Campo \"" + std::string(nome) + "\" não existe na tabela" + naTabela(origem_));
}

// The shared row range check; it throws std::out_of_range rather than ErroTabela.
std::vector<Valor>& Tabela::linhaValida(std::size_t linha) {
    if (linha >= pacote_.linhas.size())
        throw std::out_of_range("Linha " + std::to_string(linha) + " fora da tabela");
    return pacote_.linhas[linha];
}

const std::vector<Valor>& Tabela::linhaValida(std::size_t linha) const {
    if (linha >= pacote_.linhas.size())
        throw std::out_of_range("Linha " + std::to_string(linha) + " fora da tabela");
    return pacote_.linhas[linha];
}

const Valor& Tabela::valor(std::size_t linha, std::size_t indice) const {
    const auto& valores = linhaValida(linha);
    if (indice >= valores.size())
        throw std::out_of_range("Campo " + std::to_string(indice) + " fora da tabela");
    return valores[indice];
}

const Valor& Tabela::valor(std::size_t linha, std::string_view nome) const {
    return valor(linha, campo(nome));
}

// Null and empty text both come back as an empty string; nulo tells them apart.
std::string Tabela::texto(std::size_t linha, std::string_view nome) const {
    const Valor& v = valor(linha, nome);
    return v ? *v : std::string();
}

std::optional<std::int64_t> Tabela::inteiro(std::size_t linha, std::string_view nome) const {
    const Valor& v = valor(linha, nome);
    // A whitespace-only value such as "  " gives nullopt rather than an error.
    if (!v || aparaBrancosXml(*v).empty()) return std::nullopt;
    if (const auto n = inteiroDeTexto(*v)) return n;
    // The field is looked up again only to put its stored spelling in the message.
    throw ErroTabela("Valor \"" + *v + "\" do campo \"" + pacote_.campos[campo(nome)].nome +
                     "\" não é um número inteiro" + naTabela(origem_));
}

std::optional<double> Tabela::real(std::size_t linha, std::string_view nome) const {
    const Valor& v = valor(linha, nome);
    if (!v || aparaBrancosXml(*v).empty()) return std::nullopt;
    if (const auto n = realDeTexto(*v)) return n;
    throw ErroTabela("Valor \"" + *v + "\" do campo \"" + pacote_.campos[campo(nome)].nome +
                     "\" não é um número" + naTabela(origem_));
}

// The new row holds campos.size() null values, which keeps the row-width invariant.
std::size_t Tabela::adicionarLinha() {
    pacote_.linhas.emplace_back(pacote_.campos.size());
    return pacote_.linhas.size() - 1;
}

void Tabela::definir(std::size_t linha, std::size_t indice, Valor novo) {
    auto& valores = linhaValida(linha);
    if (indice >= valores.size())
        throw std::out_of_range("Campo " + std::to_string(indice) + " fora da tabela");
    const Campo& c = pacote_.campos[indice];
    // A null value passes through every branch unchanged.
    if (novo) {
        // Integer fields store the canonical form: " +012 " becomes "12", and a blank text becomes
        // null.
        if (tipoInteiro(c.tipo)) {
            const auto n = inteiroDeTexto(*novo);
            if (!n && !aparaBrancosXml(*novo).empty())
                throw ErroTabela("Valor \"" + *novo + "\" inválido para o campo inteiro \"" +
                                 c.nome + "\"");
            novo = n ? Valor(std::to_string(*n)) : std::nullopt;
        } else if (tipoNumerico(c.tipo)) {
            if (!aparaBrancosXml(*novo).empty() && !realDeTexto(*novo))
                throw ErroTabela("Valor \"" + *novo + "\" inválido para o campo numérico \"" +
                                 c.nome + "\"");
            const std::string_view aparado = aparaBrancosXml(*novo);
            novo = aparado.empty() ? std::nullopt : Valor(std::string(aparado));
        } else if (const auto limite = capacidade(c)) {
            if (format::comprimento(*novo) > *limite)
                novo = std::string(format::primeirosCaracteres(*novo, *limite));
        }
    }
    valores[indice] = std::move(novo);
}

void Tabela::definir(std::size_t linha, std::string_view nome, Valor novo) {
    definir(linha, campo(nome), std::move(novo));
}

void Tabela::definirInteiro(std::size_t linha, std::string_view nome,
                            std::optional<std::int64_t> novo) {
    // Goes through the index form of definir, so the field's type checks still apply.
    definir(linha, campo(nome), novo ? Valor(std::to_string(*novo)) : std::nullopt);
}

void Tabela::definirReal(std::size_t linha, std::string_view nome, std::optional<double> novo) {
    // For example, 2.0 becomes "2" and fits an integer field, while 2.5 becomes "2.5" and makes
    // definir throw for that field.
    definir(linha, campo(nome), novo ? Valor(textoReal(*novo)) : std::nullopt);
}

void Tabela::excluirLinha(std::size_t linha) {
    // Called only for its range check; every later row moves down one index.
    linhaValida(linha);
    pacote_.linhas.erase(pacote_.linhas.begin() + static_cast<std::ptrdiff_t>(linha));
}

// The fields and the PARAMS attributes are kept.
void Tabela::esvaziar() { pacote_.linhas.clear(); }

// An exact, case-sensitive match with no trimming; an empty text matches an empty value but never
// a null.
std::optional<std::size_t> Tabela::localizar(std::string_view nome, std::string_view procurado) const {
    const std::size_t i = campo(nome);
    for (std::size_t l = 0; l < pacote_.linhas.size(); ++l) {
        const Valor& v = pacote_.linhas[l][i];
        if (v && *v == procurado) return l;
    }
    return std::nullopt;
}

// The condition receives each row index in turn and reads values through this table's accessors.
std::vector<std::size_t> Tabela::filtrar(const std::function<bool(std::size_t)>& condicao) const {
    std::vector<std::size_t> resultado;
    for (std::size_t l = 0; l < pacote_.linhas.size(); ++l)
        if (condicao(l)) resultado.push_back(l);
    return resultado;
}

void Tabela::ordenarPor(std::string_view nome) { ordenarPor(std::vector<std::string>{std::string(nome)}); }

// All names are resolved before any row moves, so an unknown field throws with the rows untouched;
// with no names the order stays as it is.
void Tabela::ordenarPor(const std::vector<std::string>& nomes) {
    std::vector<std::pair<std::size_t, bool>> chaves;  // field index, numeric
    for (const auto& nome : nomes) {
        const std::size_t i = campo(nome);
        chaves.emplace_back(i, tipoNumerico(pacote_.campos[i].tipo));
    }
    auto& linhas = pacote_.linhas;
    std::vector<std::size_t> ordem(linhas.size());
    std::iota(ordem.begin(), ordem.end(), std::size_t{0});
    // Keys are tried in the given order and the first one that differs decides; rows equal on
    // every key keep their relative order.
    std::stable_sort(ordem.begin(), ordem.end(), [&](std::size_t a, std::size_t b) {
        for (const auto& [i, numerico] : chaves) {
            const int c = comparar(linhas[a][i], linhas[b][i], numerico);
            if (c != 0) return c < 0;
        }
        return false;
    });
    std::vector<std::vector<Valor>> ordenadas;
    ordenadas.reserve(linhas.size());
    // The sort works on a permutation of indices, and the rows are then moved once into their new
    // order.
    for (const std::size_t l : ordem) ordenadas.push_back(std::move(linhas[l]));
    linhas = std::move(ordenadas);
}

}  // namespace siga::courttables
