#pragma once
// What the search box of a pick list finds, as the user types: the rows whose code begins
// with the text, or whose description holds it anywhere; letter case and accents do not
// count ("acao" finds "AÇÃO"), and a code typed with or without its separators finds it
// ("11111" and "1.1.1.1.1" both find "1.1.1.1.1.01.00").
#include <string>
#include <string_view>

#include "format/funcoes.h"
#include "format/texto.h"

namespace siga::relationships {

// A text as the search compares it: without accents, in lower case.
inline std::string chavePesquisa(std::string_view texto) { return format::dobrarCaixa(format::TIRA_ACENTOS(texto)); }

class Pesquisa {
public:
    explicit Pesquisa(std::string_view texto) : chave_(chavePesquisa(format::apara(texto))) {
        // Only digits and the separators of codes: the digits alone are compared too.
        bool soCodigo = true;
        for (char c : chave_)
            soCodigo = soCodigo && ((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '/' || c == ' ');
        if (soCodigo) digitos_ = format::SO_NUMEROS(chave_);
    }

    bool vazia() const { return chave_.empty(); }

    bool casaCodigo(std::string_view codigo) const {
        if (vazia()) return true;
        const std::string c = chavePesquisa(format::apara(codigo));
        if (c.starts_with(chave_)) return true;
        return !digitos_.empty() && format::SO_NUMEROS(c).starts_with(digitos_);
    }
    bool casaDescricao(std::string_view descricao) const {
        return vazia() || chavePesquisa(descricao).find(chave_) != std::string::npos;
    }
    bool casa(std::string_view codigo, std::string_view descricao) const {
        return vazia() || casaCodigo(codigo) || casaDescricao(descricao);
    }

private:
    std::string chave_;
    std::string digitos_;
};

}  // namespace siga::relationships
