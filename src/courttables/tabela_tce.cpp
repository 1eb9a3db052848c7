/*
 * Implements TabelaTce, a court code table built on a Tabela that must have a CODIGO column and
 * may also have DESCRICAO, TIPO, SEQ and ANO. The constructor resolves these column positions
 * once, then indexar builds three row-index caches: code to first row, SEQ value to rows, and an
 * uppercased description for each row. Lookups and filters read these caches, so their results
 * hold only while the rows keep the order and content they had at the last indexar.
 * ordenarPorCodigo reorders the rows and then rebuilds the caches.
 */
#include "courttables/tabela_tce.h"

#include "format/texto.h"

namespace siga::courttables {

using format::maiusculasLatinas;

// An optional column that is absent stays nullopt, and its accessor then returns empty text or
// nullopt.
TabelaTce::TabelaTce(Tabela tabela) : tabela_(std::move(tabela)) {
    campoCodigo_ = tabela_.indiceCampo("CODIGO");
    if (!campoCodigo_)
        throw ErroTabela(tabela_.origem().empty()
                             ? std::string("Tabela do TCM sem a coluna CODIGO")
                             : "Arquivo \"" + tabela_.origem() + "\" inválido: falta a coluna CODIGO");
    campoDescricao_ = tabela_.indiceCampo("DESCRICAO");
    campoTipo_ = tabela_.indiceCampo("TIPO");
    campoSeq_ = tabela_.indiceCampo("SEQ");
    campoAno_ = tabela_.indiceCampo("ANO");
    // With an integer-typed CODIGO, codes compare by value in the index (see chaveCodigo).
    codigoInteiro_ = tipoInteiro(tabela_.campos()[*campoCodigo_].tipo);
    indexar();
}

TabelaTce TabelaTce::carregar(const std::filesystem::path& arquivo) {
    return TabelaTce(Tabela::carregar(arquivo));
}

// Checks the required columns by case-insensitive name before building the wrapper; CODIGO is
// checked again by the constructor.
TabelaTce TabelaTce::carregar(const std::filesystem::path& arquivo, std::initializer_list<std::string_view> exigidas) {
    Tabela t = Tabela::carregar(arquivo);
    for (std::string_view coluna : exigidas)
        if (!t.temCampo(coluna))
            throw ErroTabela("Arquivo \"" + t.origem() + "\" inválido: falta a coluna " + std::string(coluna));
    return TabelaTce(std::move(t));
}

// With an integer CODIGO, "007", " 7" and "+7" all map to the key "7"; a text that does not parse,
// or any code in a text CODIGO, is used exactly as given.
std::string TabelaTce::chaveCodigo(std::string_view codigo) const {
    if (codigoInteiro_) {
        if (const auto n = inteiroDeTexto(codigo)) return std::to_string(*n);
    }
    return std::string(codigo);
}

// Clears and refills every cache from the current rows. Rows with a null CODIGO, or with a SEQ
// that is null or not an integer, are left out of those indexes, and porSeq_ lists rows in table
// order.
void TabelaTce::indexar() {
    porCodigo_.clear();
    porSeq_.clear();
    descricoesMaiusculas_.clear();
    const std::size_t n = tabela_.tamanho();
    porCodigo_.reserve(n);
    descricoesMaiusculas_.reserve(campoDescricao_ ? n : 0);
    for (std::size_t l = 0; l < n; ++l) {
        if (const Valor& c = tabela_.valor(l, *campoCodigo_))
            porCodigo_.try_emplace(chaveCodigo(*c), l);  // the first row of a code wins
        if (const auto s = seq(l)) porSeq_[*s].push_back(l);
        // When DESCRICAO exists there is one entry per row, a null description giving an
        // uppercased empty text, so filtrar can index it by row.
        if (campoDescricao_) descricoesMaiusculas_.push_back(maiusculasLatinas(descricao(l)));
    }
}

namespace {
// Returns empty text both when the column is absent and when the value is null.
std::string textoDe(const Tabela& t, std::size_t linha, const std::optional<std::size_t>& campo) {
    if (!campo) return {};
    const Valor& v = t.valor(linha, *campo);
    return v ? *v : std::string();
}
}  // namespace

std::string TabelaTce::codigo(std::size_t linha) const { return textoDe(tabela_, linha, campoCodigo_); }
std::string TabelaTce::descricao(std::size_t linha) const { return textoDe(tabela_, linha, campoDescricao_); }
std::string TabelaTce::tipo(std::size_t linha) const { return textoDe(tabela_, linha, campoTipo_); }
std::string TabelaTce::ano(std::size_t linha) const { return textoDe(tabela_, linha, campoAno_); }

std::optional<std::int64_t> TabelaTce::seq(std::size_t linha) const {
    if (!campoSeq_) return std::nullopt;
    const Valor& v = tabela_.valor(linha, *campoSeq_);
    return v ? inteiroDeTexto(*v) : std::nullopt;
}

// The query is keyed the same way, so "07" finds the row coded "7" in an integer CODIGO.
std::optional<std::size_t> TabelaTce::localizar(std::string_view codigo) const {
    const auto it = porCodigo_.find(chaveCodigo(codigo));
    if (it == porCodigo_.end()) return std::nullopt;
    return it->second;
}

std::vector<std::size_t> TabelaTce::filtrarPorSeq(std::int64_t valor) const {
    const auto it = porSeq_.find(valor);
    return it == porSeq_.end() ? std::vector<std::size_t>{} : it->second;
}

// Returns the first row in table order with that SEQ, as of the last indexar.
std::optional<std::size_t> TabelaTce::localizarPorSeq(std::int64_t valor) const {
    const auto it = porSeq_.find(valor);
    if (it == porSeq_.end() || it->second.empty()) return std::nullopt;
    return it->second.front();
}

std::vector<std::size_t> TabelaTce::filtrarPorPrefixo(std::string_view prefixo) const {
    FiltroTce f;
    f.prefixoCodigo = prefixo;
    return filtrar(f);
}

std::vector<std::size_t> TabelaTce::filtrarPorDescricao(std::string_view texto, bool ignorarCaixa) const {
    FiltroTce f;
    f.descricaoContem = texto;
    f.ignorarCaixa = ignorarCaixa;
    return filtrar(f);
}

// Conditions combine with AND; an empty prefix, an empty description text and an unset seq each
// impose nothing, so a default FiltroTce returns every row.
std::vector<std::size_t> TabelaTce::filtrar(const FiltroTce& filtro) const {
    const std::string procurado =
        filtro.ignorarCaixa ? maiusculasLatinas(filtro.descricaoContem) : filtro.descricaoContem;

    const auto atende = [&](std::size_t l) {
        if (!filtro.prefixoCodigo.empty()) {
            const Valor& c = tabela_.valor(l, *campoCodigo_);
            // The prefix test runs on the code as stored, case-sensitive and without the
            // normalization that chaveCodigo applies.
            if (!c || !c->starts_with(filtro.prefixoCodigo)) return false;
        }
        if (!procurado.empty()) {
            // When there is a description to find, rows with a null description never match, and
            // neither does any row of a table without DESCRICAO.
            if (!campoDescricao_ || !tabela_.valor(l, *campoDescricao_)) return false;
            const std::string& d =
                filtro.ignorarCaixa ? descricoesMaiusculas_[l] : *tabela_.valor(l, *campoDescricao_);
            if (d.find(procurado) == std::string::npos) return false;
        }
        return true;
    };

    std::vector<std::size_t> resultado;
    // With a SEQ the candidates come from the SEQ index instead of a full scan; the result is in
    // table order either way.
    if (filtro.seq) {
        for (const std::size_t l : filtrarPorSeq(*filtro.seq))
            if (atende(l)) resultado.push_back(l);
        return resultado;
    }
    for (std::size_t l = 0; l < tabela_.tamanho(); ++l)
        if (atende(l)) resultado.push_back(l);
    return resultado;
}

void TabelaTce::ordenarPorCodigo() {
    if (!campoCodigo_) return;
    // Tabela::ordenarPor compares numerically when CODIGO has a numeric fieldtype; reindexing
    // afterwards is required because every cached row index has moved.
    tabela_.ordenarPor(tabela_.campos()[*campoCodigo_].nome);
    indexar();
}

}  // namespace siga::courttables
