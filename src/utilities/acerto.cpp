/*
 * Carries out the DT_INSERIR adjustment. Texts, lookup definitions and code columns are tables
 * indexed by GrupoAcerto. AcertoGeral fixes the exercise's twelve references when it is built, and
 * executar checks the reference and the code, confirms the record exists, and updates its date in
 * one transaction. exercicioDaBase reads the exercise from the client record, so that an
 * AcertoGeral can be built for it.
 */
#include "utilities/acerto.h"

#include <cstdint>
#include <limits>

#include "format/data.h"
#include "format/texto.h"

namespace siga::utilities {

using database::Valor;
using Situacao = ResultadoAcerto::Situacao;

const TextosGrupo& textosGrupo(GrupoAcerto g) {
    // Rows follow the enum's order Programa, Acao, Unidade, Ficha; reordering the enum without
    // this table would hand each group another group's texts.
    static const TextosGrupo t[] = {
        {" Acerto de Cadastro de Programas (Orçamento) ", "Informe o Programa:", "Digite um Programa Antes de Executar ...",
         "Programa Não Encontrada, Verifique a Existencia dessa Conta"},
        {" Acerto de Cadastro de Ação (Orçamento)", "Informe a Ação:", "Digite uma Ação Antes de Executar ...",
         "Ação Não Encontrada, Verifique a Existencia dessa Conta"},
        {" Acerto de Cadastro de Unidades Orçamentárias (Orçamento)", "Informe a Unidade:",
         "Digite uma Unidade Antes de Executar ...", "Unidade Não Encontrada, Verifique a Existencia dessa Unidade"},
        {" Acerto de Dotação (Orçamento)", "Informe a Ficha:", "Digite uma Ficha Antes de Executar ...",
         "Ficha Não Encontrada, Verifique a Existencia dessa Ficha"},
    };
    return t[static_cast<int>(g)];
}

DefinicaoConsulta consultaDoGrupo(GrupoAcerto g) {
    switch (g) {
        case GrupoAcerto::Programa:
            // Each definition gives the base statement (filtro), the LIKE clause appended when
            // there is a search (campo), then the code and description columns used by
            // filtrarConsulta.
            return {"SELECT DISTINCT A.PROGRAMA, A.NOME, B.OBJETIVOS, DT_INSERIR  FROM TABPROGRAMA A  LEFT JOIN "
                    "PPATABPROGRAMAS B ON B.PROGRAMA = A.PROGRAMA ",
                    " where UPPER(A.PROGRAMA) LIKE ", "PROGRAMA", "NOME"};
        case GrupoAcerto::Acao:
            return {"SELECT DISTINCT TABPROJATIV.PROJATIV, TABPROJATIV.NOME, DT_INSERIR FROM TABPROJATIV ",
                    " where UPPER(PROJATIV) LIKE ", "PROJATIV", "NOME"};
        case GrupoAcerto::Unidade:
            return {"SELECT DISTINCT TABUNIDADE.CODLO AS CODLO, TABUNIDADE.NOME, TABUNIDADE.DT_INSERIR FROM TABUNIDADE "
                    "LEFT JOIN DESORC ON DESORC.CODLO = TABUNIDADE.CODLO",
                    " where UPPER(TABUNIDADE.CODLO) LIKE ", "CODLO", "NOME"};
        case GrupoAcerto::Ficha:
            // For Ficha the typed search is matched against CATEC in the statement, while FICHA is
            // the column taken as the code.
            return {"SELECT DISTINCT DESDIS.FICHA, DESDIS.CATEC, DESDIS.DT_INSERIR FROM DESDIS ",
                    " where UPPER(DESDIS.CATEC) LIKE ", "FICHA", "CATEC"};
    }
    // Reached by no enumerator; any other value gets an empty definition.
    return {};
}

const char* colunaCodigoDoGrupo(GrupoAcerto g) {
    // Same enum order as the text table above.
    static const char* const c[] = {"PROGRAMA", "PROJATIV", "CODLO", "FICHA"};
    return c[static_cast<int>(g)];
}

std::vector<std::string> referenciasDoExercicio(int exercicio) {
    std::vector<std::string> r;
    // Outside 2007 to 2012 the list stays empty, and executar then refuses every reference.
    if (exercicio < 2007 || exercicio > 2012) return r;
    // Months are zero-padded: exercise 2010 gives "01.2010" through "12.2010".
    for (int m = 1; m <= 12; ++m) r.push_back((m < 10 ? "0" : "") + std::to_string(m) + "." + std::to_string(exercicio));
    return r;
}

int exercicioDaBase(database::Transacao& t) {
    // Only the first CADCLI row is read; an empty table gives 0.
    database::Comando c(t, "SELECT MEXER FROM CADCLI");
    c.abrir();
    if (!c.proxima()) return 0;
    const std::string mexer(format::apara(c["MEXER"].texto()));
    // At most four digits after trimming: " 2010 " gives 2010, while "20a0" or "12345" give 0.
    if (mexer.empty() || mexer.size() > 4) return 0;
    int ano = 0;
    for (char ch : mexer) {
        if (ch < '0' || ch > '9') return 0;
        ano = ano * 10 + (ch - '0');
    }
    return ano;
}

// The references are computed once here and reused by every executar.
AcertoGeral::AcertoGeral(int exercicio) : exercicio_(exercicio), referencias_(referenciasDoExercicio(exercicio)) {}

namespace {

// The record number as typed: digits only, within the integer column. Blanks around it
// are dropped, as the database drops them from a number.
bool numeroDaFicha(std::string_view texto, long long& ficha) {
    const std::string_view t = format::apara(texto);
    // At most ten digits, so n cannot overflow a long long; the int32 check then refuses, for
    // example, "2147483648".
    if (t.empty() || t.size() > 10) return false;
    long long n = 0;
    for (char ch : t) {
        if (ch < '0' || ch > '9') return false;
        n = n * 10 + (ch - '0');
    }
    if (n > std::numeric_limits<std::int32_t>::max()) return false;
    ficha = n;
    return true;
}

struct Comandos {
    const char* existencia;
    const char* atualizacao;
};

// The codes are compared as texts of their own size: a code longer than the column is
// simply not found, as it would be in the statement with the code written into it.
Comandos comandos(GrupoAcerto g) {
    // Each group has a lookup by key and an update that binds the date first and the key second.
    switch (g) {
        case GrupoAcerto::Programa:
            return {"SELECT A.PROGRAMA, A.NOME FROM TABPROGRAMA A WHERE A.PROGRAMA = CAST(? AS VARCHAR(100))",
                    "UPDATE TABPROGRAMA SET DT_INSERIR = ? WHERE PROGRAMA = CAST(? AS VARCHAR(100))"};
        case GrupoAcerto::Acao:
            return {"SELECT * FROM TABPROJATIV WHERE PROJATIV = CAST(? AS VARCHAR(100))",
                    "UPDATE TABPROJATIV SET DT_INSERIR = ? WHERE PROJATIV = CAST(? AS VARCHAR(100))"};
        case GrupoAcerto::Unidade:
            return {"SELECT * FROM TABUNIDADE WHERE CODLO = CAST(? AS VARCHAR(100))",
                    "UPDATE TABUNIDADE SET DT_INSERIR = ? WHERE CODLO = CAST(? AS VARCHAR(100))"};
        case GrupoAcerto::Ficha:
            // Ficha compares the key as an integer, so it is bound as a number and not cast to
            // text.
            return {"SELECT DISTINCT DESDIS.FICHA, DESDIS.CATEC, DESDIS.DT_INSERIR FROM DESDIS  WHERE DESDIS.FICHA = ?",
                    "UPDATE DESDIS SET DT_INSERIR = ? WHERE FICHA = ?"};
    }
    return {};
}

ResultadoAcerto resultado(Situacao s, std::string mensagem, bool semTitulo = false) {
    ResultadoAcerto r;
    r.situacao = s;
    r.mensagem = std::move(mensagem);
    r.semTitulo = semTitulo;
    return r;
}

}  // namespace

ResultadoAcerto AcertoGeral::executar(database::Conexao& con, GrupoAcerto grupo, std::string_view referencia,
                                      std::string_view codigo) const {
    bool valida = false;
    // The reference must equal one of the exercise's own, so an empty reference list refuses all
    // of them.
    for (const std::string& r : referencias_) valida = valida || r == referencia;
    if (!valida) return resultado(Situacao::SemReferencia, textos_acerto::SEM_REFERENCIA, true);
    // Only an exactly empty code counts as missing here; a code of blanks goes on to the lookup,
    // or to numeroDaFicha for Ficha.
    if (codigo.empty()) return resultado(Situacao::SemCodigo, textosGrupo(grupo).semCodigo, true);

    Valor chave;
    if (grupo == GrupoAcerto::Ficha) {
        long long ficha = 0;
        if (!numeroDaFicha(codigo, ficha)) return resultado(Situacao::CodigoInvalido, textos_acerto::FICHA_INVALIDA);
        chave = Valor(ficha);
    } else {
        chave = Valor(std::string(codigo));
    }
    // "MM.AAAA": the first day of that month.
    const int mes = std::stoi(std::string(referencia.substr(0, 2)));
    const int ano = std::stoi(std::string(referencia.substr(3)));
    const Comandos c = comandos(grupo);
    try {
        database::Transacao t(con);
        database::Comando existe(t, c.existencia);
        existe.abrir({chave});
        // When nothing is found, the cursor is closed and the transaction rolled back before
        // returning, so nothing stays open.
        if (!existe.proxima()) {
            existe.fechar();
            t.rollback();
            return resultado(Situacao::NaoEncontrado, textosGrupo(grupo).naoEncontrado);
        }
        // The lookup cursor is closed before the update runs in the same transaction.
        existe.fechar();
        t.executar(c.atualizacao, {Valor(format::Data(ano, mes, 1)), chave});
        t.commit();
    } catch (const std::exception& e) {
        // Any failure in the lookup, the update or the commit becomes Erro, titled, with the
        // database's text kept in detalhe.
        ResultadoAcerto r = resultado(Situacao::Erro, textos_acerto::ERRO);
        r.detalhe = e.what();
        return r;
    }
    return resultado(Situacao::Efetuado, textos_acerto::SUCESSO);
}

}  // namespace siga::utilities
