#pragma once
// The rules several court files apply alike: how a date, a competence, a code's first
// characters or digits, a project/activity kind, a person's kind and a payment's document
// go into a record. A file's own rules stay beside its registration.
#include <functional>
#include <string>
#include <string_view>

#include "database/valor.h"
#include "format/funcoes.h"
#include "format/utf8.h"
#include "generation/auxiliares.h"
#include "generation/layouts/layouts_comum.h"

namespace siga::generation::layouts {

// A date field: ddmmyyyy, or nothing (eight spaces once framed) when there is no date.
inline std::string dataTce(const format::Data& d) { return format::FORMATA_DATA(d); }
inline std::string dataTce(const Col& c) { return dataTce(c.data()); }

// yyyymm from the year and month a statement extracted from a date: the year, then the
// month with two digits.
inline std::string competencia(const Col& ano, const Col& mes) {
    return ano.texto() + format::ZEROS_ESQUERDA(mes.texto(), 2);
}

// The first four characters: organ and budget unit codes go so.
inline std::string quatroPrimeiros(std::string_view texto) {
    return std::string(format::primeirosCaracteres(texto, 4));
}

// The first eight digits of a code, whatever its separators.
inline std::string oitoPrimeirosDigitos(std::string_view codigo) { return format::SO_NUMEROS(codigo).substr(0, 8); }

// A local revenue item as the court's item fields take it: its digits through
// FORMATA_NUMERO of the width, which keeps the first digits of a longer local code (the
// court's item is the code's first eight digits). A code cut this way is the layout's
// rule, not an amount out of range: it is not reported.
inline std::string itemDeReceita(std::string_view codigo, int largura) {
    return format::FORMATA_NUMERO(format::SO_NUMEROS(codigo), largura);
}

// An amount sent as a positive number: a negative one is turned positive first, so it
// keeps all the digits of its field. A null amount stays null.
inline database::Valor valorAbsoluto(const database::Valor& v) {
    using database::Valor;
    if (v.nulo()) return v;
    if (v.tipo() == Valor::Tipo::Decimal || v.tipo() == Valor::Tipo::Inteiro) {
        format::Decimal d = v.decimal();
        if (d.valor < 0) d.valor = -d.valor;
        return Valor(d);
    }
    const double r = v.real();
    return Valor(r < 0 ? -r : r);
}

// The kind of a project/activity as the appropriation and the commitments take it: the
// first digit of its code; a code beginning with 0 is a special operation (3). No digit,
// no kind.
inline std::string tipoProjetoAtividade(std::string_view projativ) {
    const std::string d = format::SO_NUMEROS(projativ);
    if (d.empty()) return {};
    return d[0] == '0' ? std::string("3") : d.substr(0, 1);
}

// The court's kind of person of a CPF or CNPJ: "2" for a company (fourteen digits), "1"
// for anyone else.
inline std::string tipoPessoa(const Col& documento) { return TIPO_PESSOA(documento.texto(), "1", "2"); }

// A payment's document is a cheque when its number holds a digit; any other payment (a
// transfer, a debit) is not.
inline bool ehCheque(std::string_view cheqn) { return !format::SO_NUMEROS(cheqn).empty(); }

// The court's kind of document: "1" a cheque, "5" any other.
inline std::string tipoDocumento(std::string_view cheqn) { return ehCheque(cheqn) ? "1" : "5"; }

// The cheque's number as the court's eight places take it: its digits, without leading
// zeros; a longer number keeps its first eight digits, as the layout cuts it.
inline std::string numeroDoCheque(std::string_view cheqn) {
    return format::FORMATA_NUMERO(format::LIMPA_TEXTO(cheqn), 8);
}

// The number of the document a payment went by, in the court's eight places: a cheque's
// number (`numeroDoCheque`), or what `outro` gives for any other payment. A cheque number
// of more than eight digits is cut as the layout says, and the cut goes to the error log
// as any number too wide for its field (the record's key and the field's name).
template <class L>
CampoTce<L> numeroDoDocumento(std::string nome, Formato formato, std::function<std::string(const L&)> cheqn,
                              std::function<std::string(const L&)> outro) {
    CampoTce<L> c{std::move(nome), 8,
                  [cheqn, outro = std::move(outro)](const L& l) {
                      const std::string n = cheqn(l);
                      return ehCheque(n) ? numeroDoCheque(n) : outro(l);
                  },
                  formato};
    c.cortado = [cheqn = std::move(cheqn)](const L& l) {
        const std::string n = cheqn(l);
        return ehCheque(n) ? digitosAlemDaLargura(format::LIMPA_TEXTO(n), 8) : std::string();
    };
    return c;
}

// A supplier's document that fails its check digits, and where the user corrects it.
inline constexpr const char* ERRO_CPF_CNPJ = "CPF/CNPJ INVALIDO";
inline constexpr const char* SOLUCAO_FORNECEDORES =
    "INFORME NO MODULO CONTAS MENU \"CADASTRO AUXILIARES\" - \"FORNECEDORES\"";

}  // namespace siga::generation::layouts
