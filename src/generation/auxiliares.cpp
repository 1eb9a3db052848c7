#include "generation/auxiliares.h"

#include "format/funcoes.h"
#include "format/texto.h"

namespace siga::generation {

std::string TIPO_PESSOA(std::string_view documento, std::string_view a, std::string_view b) {
    return std::string(format::SO_NUMEROS(documento).size() == 14 ? b : a);
}

std::string CLASSE_CONTA(std::string_view conta) {
    // Account codes are ASCII digits, so the first nine bytes are its first nine characters.
    std::string_view c = conta.substr(0, 9);
    std::string r;
    if (c.empty()) return r;
    // In order, each later match overriding the earlier one.
    if (c[0] == '1') r = "5";
    if (c.substr(0, 4) == "1111") r = "1";
    if (c[0] == '3') r = "2";
    if (c[0] == '4') r = "3";
    if (c[0] == '5') r = "7";
    if (c[0] == '6') r = "8";
    if (c[0] == '2') r = "6";
    return r;
}

std::string DEVOLVE_DESDIS(std::string_view elemento, const courttables::TabelaTce& CdsEspDesp) {
    std::string codigo = format::SO_NUMEROS(elemento).substr(0, 8);
    if (CdsEspDesp.contem(codigo)) return codigo;
    // Positions 8 down to 2; a shorter code only zeroes the positions it has.
    for (std::size_t pos = 8; pos >= 2; --pos) {
        if (pos > codigo.size()) continue;
        codigo[pos - 1] = '0';
        if (CdsEspDesp.contem(codigo)) break;
    }
    return codigo;
}

FontesTce FontesTce::carregar(database::Transacao& t) {
    FontesTce f;
    database::Comando q(t, "SELECT FONCODIGO.FONCODIGO, FONCODIGO.FONCODIGOTCE FROM FONCODIGO");
    q.abrir();
    while (q.proxima()) {
        // The first row of a code wins, as the lookup by code did.
        f.mapa_.emplace(format::semEspacosFinais(q["FONCODIGO"].texto()), q["FONCODIGOTCE"].texto());
    }
    return f;
}

std::string FontesTce::FONTE_TCE(std::string_view codigo) const {
    auto it = mapa_.find(std::string(format::semEspacosFinais(codigo)));
    return it == mapa_.end() ? std::string("0") : it->second;
}

}  // namespace siga::generation
