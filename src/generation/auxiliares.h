#pragma once
// Small lookups and code mappings the court files share.
#include <string>
#include <string_view>
#include <unordered_map>

#include "courttables/tabela_tce.h"
#include "database/conexao.h"

namespace siga::generation {

// "b" for a 14-digit document (CNPJ), "a" for anything else (CPF, empty).
std::string TIPO_PESSOA(std::string_view documento, std::string_view a, std::string_view b);

// The court's class of an account from its first nine characters; empty when the account
// does not begin with 1 to 6.
std::string CLASSE_CONTA(std::string_view conta);

// The eight-digit court expense code of an element: itself when the court table lists it,
// otherwise its nearest listed parent (digits zeroed from the right).
std::string DEVOLVE_DESDIS(std::string_view elemento, const courttables::TabelaTce& CdsEspDesp);

// Court source codes of the local sources, read once per run so that no record costs a query.
class FontesTce {
public:
    FontesTce() = default;
    // Reads every FONCODIGO row in one statement.
    static FontesTce carregar(database::Transacao& t);

    // FONTE_TCE: the court code of a local source (empty when not related), "0" when the
    // source does not exist.
    std::string FONTE_TCE(std::string_view codigo) const;

    void definir(std::string codigo, std::string codigoTce) { mapa_[std::move(codigo)] = std::move(codigoTce); }

private:
    std::unordered_map<std::string, std::string> mapa_;
};

}  // namespace siga::generation
