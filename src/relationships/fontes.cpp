/*
 * Edits the local resource sources through a ListaEditavel over FONCODIGO, where definir reaches
 * only the description, type and court code columns. carregar fills the list, definir and
 * escolherCodigoTce change cells through valorDigitado, and situacao weighs a row's court code
 * against the court table. salvar writes every edit in one transaction; when rows conflict it
 * rolls back, re-reads those rows' originals in a second transaction and builds the message from
 * them, so the edits stay on top of the other user's values.
 */
#include "relationships/fontes.h"

#include <algorithm>

#include "format/texto.h"
#include "format/utf8.h"

namespace siga::relationships {

using database::Valor;

namespace {
// A blank cell is written as null; a cell read as empty text and typed empty again keeps
// what was read, so the row does not count as changed.
Valor valorDigitado(const database::ListaEditavel& l, std::size_t linha, std::size_t coluna, std::string_view texto) {
    // Blanks around the text are dropped first, so "  12 " is stored as "12".
    const std::string_view t = format::apara(texto);
    if (!t.empty()) return Valor(std::string(t));
    const Valor& lido = l.original(linha, coluna);
    // A cell read as null or as blanks keeps that value when typed empty, so it stays equal to its
    // original and the row does not count as changed.
    if (lido.nulo() || format::apara(lido.texto()).empty()) return lido;
    // Emptying a cell that held text writes null.
    return Valor(nullptr);
}
}  // namespace

std::vector<FonteTce> fontesTce(const courttables::TabelaTce& tabela) {
    std::vector<FonteTce> v;
    v.reserve(tabela.tamanho());
    // One FonteTce per table row, in the table's order.
    for (std::size_t l = 0; l < tabela.tamanho(); ++l) v.push_back({tabela.ano(l), tabela.codigo(l), tabela.descricao(l)});
    return v;
}

const char* textoSituacao(SituacaoFonte s) {
    switch (s) {
        case SituacaoFonte::Relacionada: return "relacionada";
        case SituacaoFonte::SemCodigo: return "sem código do TCM";
        case SituacaoFonte::ForaDaTabela: return "código fora da tabela do TCM";
    }
    // Reached only for a value outside the enum.
    return "";
}

RelacionamentoFontes::RelacionamentoFontes()
    : lista_(database::DefinicaoListaEditavel{
          "FONCODIGO", "select FONCODIGO, FONCODIGODESC, TIPO, FONCODIGOTCE from FONCODIGO order by FONCODIGO",
          {"FONCODIGO"}, {"FONCODIGODESC", "TIPO", "FONCODIGOTCE"}}) {}

void RelacionamentoFontes::carregar(database::Transacao& t) { lista_.carregar(t); }

std::size_t RelacionamentoFontes::coluna(std::string_view nome) const {
    return static_cast<std::size_t>(lista_.indiceColuna(nome));
}

std::string RelacionamentoFontes::fonte(std::size_t l) const { return lista_.valor(l, coluna("FONCODIGO")).texto(); }
std::string RelacionamentoFontes::descricao(std::size_t l) const {
    return lista_.valor(l, coluna("FONCODIGODESC")).texto();
}
std::string RelacionamentoFontes::tipo(std::size_t l) const { return lista_.valor(l, coluna("TIPO")).texto(); }
std::string RelacionamentoFontes::codigoTce(std::size_t l) const {
    // Trimmed, so a cell of blanks reads as "" and situacao counts it as SemCodigo.
    return std::string(format::apara(lista_.valor(l, coluna("FONCODIGOTCE")).texto()));
}

std::optional<std::size_t> RelacionamentoFontes::linhaDaFonte(std::string_view f) const {
    // Both sides are trimmed, so " 01" finds "01 "; the first match in row order wins.
    const std::string_view procurada = format::apara(f);
    for (std::size_t l = 0; l < linhas(); ++l)
        if (format::apara(fonte(l)) == procurada) return l;
    return std::nullopt;
}

std::string RelacionamentoFontes::definir(std::size_t linha, std::string_view nome, std::string_view texto) {
    struct Limite {
        const char* coluna;
        std::size_t largura;
        const char* recusa;
    };
    // The only columns this screen edits, with their widths; any other name, FONCODIGO included,
    // falls through to the refusal at the end.
    static const Limite limites[] = {{"FONCODIGOTCE", 4, textos_fontes::CODIGO_LONGO},
                                     {"FONCODIGODESC", 250, textos_fontes::DESCRICAO_LONGA},
                                     {"TIPO", 1, textos_fontes::TIPO_LONGO}};
    for (const Limite& lim : limites) {
        // Column names match without regard to case, so "tipo" reaches TIPO.
        if (!format::igualSemCaixa(nome, lim.coluna)) continue;
        // The width is measured on the trimmed text: "  12345 " has 5 > 4 and is refused with
        // nothing changed.
        if (format::comprimento(format::apara(texto)) > lim.largura) return lim.recusa;
        const std::size_t c = coluna(lim.coluna);
        lista_.definir(linha, c, valorDigitado(lista_, linha, c, texto));
        return {};
    }
    return "A coluna " + std::string(nome) + " não pode ser alterada nesta tela.";
}

bool RelacionamentoFontes::escolherCodigoTce(std::size_t linha, std::int64_t codigo) {
    // Negative codes are refused; 7 becomes "7", and a code of five digits such as 12345 is
    // refused by the width check in definir.
    return codigo >= 0 && definir(linha, "FONCODIGOTCE", std::to_string(codigo)).empty();
}

SituacaoFonte RelacionamentoFontes::situacao(std::size_t linha, const courttables::TabelaTce* tabela) const {
    const std::string c = codigoTce(linha);
    if (c.empty()) return SituacaoFonte::SemCodigo;
    // Without a table any non-empty code counts as related.
    if (tabela && !tabela->contem(c)) return SituacaoFonte::ForaDaTabela;
    return SituacaoFonte::Relacionada;
}

ResultadoSalvarFontes RelacionamentoFontes::salvar(database::Conexao& con) {
    ResultadoSalvarFontes r;
    database::Transacao t(con);
    // aplicar gives the rows whose read values no longer match the database.
    const std::vector<std::size_t> conflitos = lista_.aplicar(t);
    if (conflitos.empty()) {
        // Commit comes before confirmar, so the list takes the edits as saved only once the
        // database holds them.
        t.commit();
        lista_.confirmar();
        r.salvo = true;
        r.mensagem = textos_fontes::SALVO;
        return r;
    }
    t.rollback();
    std::vector<std::size_t> removidas;
    {
        database::Transacao leitura(con);
        // Replaces the originals of the conflicting rows and returns those that no longer exist.
        removidas = lista_.releituraOriginais(leitura, conflitos);
        leitura.commit();
    }
    r.mensagem = textos_fontes::CONFLITO;
    const std::size_t cTce = coluna("FONCODIGOTCE");
    for (std::size_t l : conflitos) {
        const bool removida = std::find(removidas.begin(), removidas.end(), l) != removidas.end();
        // After the re-read this is the other user's value, or null for "sem código".
        const Valor& atual = lista_.original(l, cTce);
        std::string linha = fonte(l) + " - " + descricao(l) +
                            (removida ? std::string(" (excluída por outro usuário)")
                                      : " (agora: " + (atual.nulo() ? std::string("sem código") : atual.texto()) + ")");
        r.mensagem += "\r" + linha;
        r.conflitos.push_back(std::move(linha));
    }
    r.mensagem += "\r";
    r.mensagem += textos_fontes::CONFLITO_FIM;
    return r;
}

}  // namespace siga::relationships
