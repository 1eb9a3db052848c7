/*
 * Holds the TABEMPRESA companies with their editable CODAUDESP code, checks typed codes before
 * they go in and saves edits in one transaction. When the save meets rows changed or removed by
 * someone else, it rolls back, rereads those rows' originals and builds a message naming each one
 * with its current code.
 */
#include "relationships/entidades.h"

#include <algorithm>
#include <limits>

#include "format/funcoes.h"
#include "format/texto.h"

namespace siga::relationships {

using database::Valor;

// Blank text gives a null value that clears the code; more than 10 characters or any non-digit
// gives nullopt. Ten digits fit in int64, and values above the int32 maximum are then refused:
// "2147483648" fails, " 42 " gives 42.
std::optional<Valor> codigoDigitado(std::string_view texto) {
    const std::string_view t = format::apara(texto);
    if (t.empty()) return Valor(nullptr);
    if (t.size() > 10) return std::nullopt;
    std::int64_t n = 0;
    for (char ch : t) {
        if (ch < '0' || ch > '9') return std::nullopt;
        n = n * 10 + (ch - '0');
    }
    if (n > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    return Valor(static_cast<long long>(n));
}

RelacionamentoEntidades::RelacionamentoEntidades()
    : lista_(database::DefinicaoListaEditavel{
          "TABEMPRESA", "select EMPRESA, NOME, CODAUDESP from TABEMPRESA order by EMPRESA", {"EMPRESA"}, {"CODAUDESP"}}) {}

void RelacionamentoEntidades::carregar(database::Transacao& t) { lista_.carregar(t); }

std::size_t RelacionamentoEntidades::colunaEmpresa() const { return static_cast<std::size_t>(lista_.indiceColuna("EMPRESA")); }
std::size_t RelacionamentoEntidades::colunaNome() const { return static_cast<std::size_t>(lista_.indiceColuna("NOME")); }
std::size_t RelacionamentoEntidades::colunaCodigo() const {
    return static_cast<std::size_t>(lista_.indiceColuna("CODAUDESP"));
}

std::string RelacionamentoEntidades::empresa(std::size_t l) const { return lista_.valor(l, colunaEmpresa()).texto(); }
std::string RelacionamentoEntidades::nome(std::size_t l) const { return lista_.valor(l, colunaNome()).texto(); }
std::string RelacionamentoEntidades::codigo(std::size_t l) const { return lista_.valor(l, colunaCodigo()).texto(); }

// Only the searched text is trimmed; it is compared with each row's company text as read.
std::optional<std::size_t> RelacionamentoEntidades::linhaDaEmpresa(std::string_view e) const {
    const std::string_view procurada = format::apara(e);
    for (std::size_t l = 0; l < linhas(); ++l)
        if (empresa(l) == procurada) return l;
    return std::nullopt;
}

bool RelacionamentoEntidades::definirCodigo(std::size_t linha, std::string_view texto) {
    auto v = codigoDigitado(texto);
    // A rejected text leaves the row unchanged.
    if (!v) return false;
    lista_.definir(linha, colunaCodigo(), std::move(*v));
    return true;
}

ResultadoSalvar RelacionamentoEntidades::salvar(database::Conexao& con) {
    ResultadoSalvar r;
    database::Transacao t(con);
    // aplicar returns the rows in conflict; an empty result means every edit went through and the
    // transaction is committed.
    const std::vector<std::size_t> conflitos = lista_.aplicar(t);
    if (conflitos.empty()) {
        t.commit();
        lista_.confirmar();
        r.salvo = true;
        r.mensagem = textos::SALVO;
        return r;
    }
    // None of the edits stays in the database; the originals are reread in a separate transaction
    // so the message can show each conflicting row's current code, or say it was removed.
    t.rollback();
    std::vector<std::size_t> removidas;
    {
        database::Transacao leitura(con);
        removidas = lista_.releituraOriginais(leitura, conflitos);
        leitura.commit();
    }
    r.mensagem = textos::CONFLITO;
    for (std::size_t l : conflitos) {
        const Valor& atual = lista_.original(l, colunaCodigo());
        const bool removida = std::find(removidas.begin(), removidas.end(), l) != removidas.end();
        std::string linha = empresa(l) + " - " + nome(l) +
                            (removida ? std::string(" (excluída por outro usuário)")
                                      : " (agora: " + (atual.nulo() ? std::string("sem código") : atual.texto()) + ")");
        r.mensagem += "\r" + linha;
        r.conflitos.push_back(std::move(linha));
    }
    r.mensagem += "\r";
    r.mensagem += textos::CONFLITO_FIM;
    return r;
}

}  // namespace siga::relationships
