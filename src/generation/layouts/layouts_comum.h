#pragma once
// What the court files' code shares: the run's values every record repeats, and small
// conversions of row values.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "courttables/tabela.h"
#include "database/valor.h"
#include "format/funcoes.h"
#include "generation/geracao.h"
#include "generation/layouts/layouts.h"

namespace siga::generation::layouts {

// The run's values as the records write them.
struct Comum {
    std::string ano;          // exercise year of the reference month, "2012"
    std::string mes;          // "01" .. "12"
    std::string unidade;      // managing unit code as typed
    std::string cpf;          // the responsible official's CPF as typed
    std::string dataMandato;  // "Dt Ini. Mandato:" as typed

    static Comum de(const ContextoGeracao& ctx) {
        return Comum{ctx.periodo.ano, ctx.periodo.mes, ctx.parametros.unidade, ctx.parametros.cpf,
                     ctx.parametros.dataMandato};
    }
};

// A whole number written in a text column (a court sequence, a year), or nullopt.
using courttables::inteiroDeTexto;

// Null, empty or only spaces.
inline bool EM_BRANCO_OU_NULO(const database::Valor& v) { return v.nulo() || format::EM_BRANCO(v.texto()); }

// Walks a file's selection: the file is started (its header written) at the first row, so
// a selection without rows leaves no file, and `porLinha` runs for every row.
template <class F>
void percorrerSelecao(ContextoGeracao& ctx, ArquivoEmGeracao& arq, const Selecao& s, F&& porLinha) {
    database::Comando q(ctx.transacao, s.sql);
    q.abrir(s.parametros(ctx));
    while (q.proxima()) {
        if (!arq.iniciado()) arq.iniciar();
        porLinha(static_cast<const database::Comando&>(q));
    }
}

}  // namespace siga::generation::layouts
