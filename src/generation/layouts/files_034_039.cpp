// Files 034 to 039: the budget alterations of the month, the revenue collected, the
// alterations of the revenue forecast, the monthly movement of the court's chart of
// accounts and the reconciliation items of the bank accounts. File 035 is listed but
// never written.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "format/funcoes.h"
#include "format/utf8.h"
#include "generation/layouts/layouts.h"
#include "generation/layouts/layouts_comum.h"
#include "generation/layouts/regras_comuns.h"

namespace siga::generation::layouts {

using database::Valor;
using format::LIMPA_TEXTO;
using format::SO_NUMEROS;

namespace {

// An amount greater than zero; a null amount is not.
bool positivo(const Valor& v) { return !v.nulo() && v.decimal().valor > 0; }

// ---------------------------------------------------------------------------------------
// 034. ALTERAÇÃO ORÇAMENTARIA

struct Linha034 : LinhaSelecao {
    Col PROJATIV{this, "PROJATIV"}, IE{this, "IE"}, DECRETO{this, "DECRETO"}, UNIDADE{this, "UNIDADE"},
        CATEC{this, "CATEC"}, FONCODIGO{this, "FONCODIGO"}, FUNCAO{this, "FUNCAO"}, SUBFUNCAO{this, "SUBFUNCAO"},
        PROGRAMA{this, "PROGRAMA"}, ALT{this, "ALT"}, VALOR{this, "VALOR"}, DOTAC{this, "DOTAC"},
        FICHA{this, "FICHA"}, DTLAN{this, "DTLAN"}, HISTORICO{this, "HISTORICO"}, LEI{this, "LEI"},
        DTLEI{this, "DTLEI"}, ORGAO{this, "ORGAO"}, PUBLICACAO{this, "PUBLICACAO"}, ANO{this, "ANO"},
        MES{this, "MES"};
    std::string fonte;  // FONTE_TCE of FONCODIGO
};

// The kind of the action altered: the first character of its cleaned code, through the
// number field; a code beginning with 0 is a special operation (3). It is not the rule of
// the appropriation and the commitments (`tipoProjetoAtividade`, the code's first digit):
// here a code that begins with anything but a digit gives that first character.
std::string tipoProjetoAtividadeAlterada(std::string_view projativ) {
    const std::string limpo = LIMPA_TEXTO(projativ);
    const std::string primeiro(format::primeirosCaracteres(limpo, 1));
    return primeiro == "0" ? std::string("3") : primeiro;
}

// The court's alteration type of a kind of alteration (IE), by whether the budget line
// had an initial appropriation and whether the summed amount is greater than zero. A
// kind the court does not list has no type (two spaces).
std::string tipoAlteracao(std::string_view ie, bool comDotacao, bool valorPositivo) {
    const std::string_view k = format::apara(ie);
    if (k == "8" || k == "9") return valorPositivo ? "20" : "19";
    if (k == "1") return !valorPositivo ? "19" : comDotacao ? "6" : "4";
    if (k == "2") return comDotacao ? "9" : "7";
    if (k == "3") return comDotacao ? "12" : "10";
    if (k == "4") return comDotacao ? "15" : "13";
    if (k == "5") return "12";
    return {};
}

std::string tipoAlteracao(const Linha034& l) {
    return tipoAlteracao(l.IE.texto(), l.DOTAC.valor().decimal().valor != 0, positivo(l.VALOR.valor()));
}

// The record in the error log: the budget line, the decree, the kind and the date of the
// alterations summed.
std::string chave034(const Linha034& l) {
    return "FICHA " + l.FICHA.texto() + " DECRETO " + l.DECRETO.texto() + " IE " + l.IE.texto() + " DATA " +
           l.ALT.texto();
}

const char* const SQL_034 =
    "SELECT C.PROJATIV, B.IE, B.DECRETO, C.UNIDADE, C.CATEC, C.FONCODIGO, C.FUNCAO, C.SUBFUNCAO, C.PROGRAMA, "
    "B.DTLAN AS ALT, SUM((B.VALOR)) AS VALOR, C.DOTAC, C.FICHA, D.DTLAN, D.HISTORICO, B.DECRETO AS LEI, "
    "B.DTLAN AS DTLEI, (C.PODER||C.ORGAO) AS ORGAO, D.DTLAN AS PUBLICACAO, EXTRACT(YEAR FROM B.DTLAN) AS ANO, "
    "EXTRACT(MONTH FROM B.DTLAN) AS MES FROM DESDIS C INNER JOIN TABEMPRESA Z ON Z.EMPRESA = C.EMPRESA "
    "INNER JOIN DESALD B ON B.FICHA = C.FICHA INNER JOIN CADDECRETO D ON D.DECRETO = B.DECRETO "
    "WHERE (Z.CODAUDESP = ?) AND (B.DTLAN >= ? AND B.DTLAN <= ?) "
    "GROUP BY C.PROJATIV, B.IE, B.DECRETO, C.UNIDADE, C.CATEC, C.FONCODIGO, C.FUNCAO, C.SUBFUNCAO, C.PROGRAMA, "
    "B.DTLAN, D.DTLAN, C.DOTAC, C.FICHA, D.HISTORICO, B.DECRETO, B.DTLAN, C.ORGAO, C.PODER";

void gerar034(ContextoGeracao& ctx, SaidaArquivo<Linha034>& arq) {
    paraCadaLinha(ctx, arq, [&](Linha034& l) {
        l.fonte = ctx.fontes.FONTE_TCE(l.FONCODIGO.texto());
        arq.detalhe(l);
    });
}

Passo passo034() {
    using C = Campo<Linha034>;
    return produzido<Linha034>({
        .numero = 34, .rotulo = "034. ALTERAÇÃO ORÇAMENTARIA", .nomeArquivo = "AltOrc.txt", .tag = "AltOrc",
        .inicial = SEMPRE, .comprimentoRegistro = 237,
        .campos = {
            C::tipoRegistro(),
            C::numero("Unidade Gestora", 4, [](const Linha034& l) { return l.c->unidade; }),
            C::numero("Número do Projeto/Atividade", 4, [](const Linha034& l) { return l.PROJATIV.texto(); }),
            C::numero("Tipo do Projeto/Atividade", 1,
                      [](const Linha034& l) { return tipoProjetoAtividadeAlterada(l.PROJATIV.texto()); }),
            C::numero("Código Fixo", 1, [](const Linha034&) { return std::string("1"); }),
            C::numero("Tipo de Alteração", 2, [](const Linha034& l) { return tipoAlteracao(l); }),
            C::numero("Número do Decreto", 16, [](const Linha034& l) { return l.DECRETO.texto(); }),
            C::numero("Unidade Orçamentária", 4, [](const Linha034& l) { return l.UNIDADE.texto(); }),
            C::numero("Natureza da Despesa", 8,
                      [](const Linha034& l) { return oitoPrimeirosDigitos(l.CATEC.texto()); }),
            C::numero("Fonte de Recurso", 4, [](const Linha034& l) { return l.fonte; }),
            C::numero("Função", 2, [](const Linha034& l) { return l.FUNCAO.texto(); }),
            C::numero("Ano", 4, [](const Linha034& l) { return l.ANO.texto(); }),
            C::numero("Subfunção", 4, [](const Linha034& l) { return l.SUBFUNCAO.texto(); }),
            C::numero("Programa", 4, [](const Linha034& l) { return l.PROGRAMA.texto(); }),
            C::data("Data da Alteração", [](const Linha034& l) { return dataTce(l.ALT); }),
            // Entries whose amounts are all missing sum to nothing: written as zero and
            // logged, the run goes on.
            C::quantia("Valor da Alteração", 16, [](const Linha034& l) { return valorAbsoluto(l.VALOR.valor()); },
                       "VALOR DA ALTERAÇÃO ORÇAMENTÁRIA"),
            C::numero("Competência", 6,
                      [](const Linha034& l) { return competencia(l.ANO, l.MES); }),
            C::data("Data do Decreto", [](const Linha034& l) { return dataTce(l.DTLAN); }),
            {"Texto do Decreto", 100, [](const Linha034& l) { return LIMPA_TEXTO(l.HISTORICO.texto()); }},
            C::numero("Número da Lei", 10, [](const Linha034& l) { return SO_NUMEROS(l.LEI.texto()); }),
            C::data("Data da Lei", [](const Linha034& l) { return dataTce(l.DTLEI); }),
            C::numero("Órgão", 4, [](const Linha034& l) { return quatroPrimeiros(l.ORGAO.texto()); }),
            C::data("Data da Publicação", [](const Linha034& l) { return dataTce(l.PUBLICACAO); }),
            C::sequencia(),
        },
        .chave = chave034,
        .selecoes = {selecao<Linha034>(SQL_034, unidadeEPeriodo)},
        .gerar = gerar034,
    });
}

// ---------------------------------------------------------------------------------------
// 036. RECEITA ARRECADADA

struct Linha036 : LinhaSelecao {
    Col CONTA{this, "CONTA"}, CODRE{this, "CODRE"}, DTLAN{this, "DTLAN"}, VALOR{this, "VALOR"};
};

std::string chave036(const Linha036& l) {
    return "RECEITA " + l.CODRE.texto() + " CONTA " + l.CONTA.texto() + " DATA " + l.DTLAN.texto();
}

// The account is the court account of a cash account (no bank, or bank 000) alone, and
// of a bank account followed by a hyphen and the local account number.
const char* const SQL_036 =
    "SELECT CASE COALESCE(DESCON.BANCO,'000') WHEN '000' THEN DESCON.BALCO_TCE "
    "ELSE (DESCON.BALCO_TCE||'-'||DESCON.CONTA) END AS CONTA, RECDIS.CODRE, RECEIT.DTLAN, "
    "SUM(RECEIT.VAREC) AS \"VALOR\" FROM RECEIT INNER JOIN RECDIS ON RECEIT.FICHA = RECDIS.FICHA "
    "INNER JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = RECDIS.EMPRESA INNER JOIN DESCON ON DESCON.CONTA = RECEIT.CONTA "
    "WHERE (RECDIS.EXTRA='N') AND (RECEIT.DTLAN >= ? AND RECEIT.DTLAN <= ?) AND (TABEMPRESA.CODAUDESP = ?) "
    "GROUP BY CASE COALESCE(DESCON.BANCO,'000') WHEN '000' THEN DESCON.BALCO_TCE "
    "ELSE (DESCON.BALCO_TCE||'-'||DESCON.CONTA) END , RECDIS.CODRE, RECEIT.DTLAN HAVING SUM(RECEIT.VAREC) <> 0";

Passo passo036() {
    using C = Campo<Linha036>;
    return produzido<Linha036>({
        .numero = 36, .rotulo = "036. RECEITA ARRECADADA", .nomeArquivo = "RecLanc2.txt", .tag = "RecLanc2",
        .inicial = SEMPRE, .comprimentoRegistro = 215,
        .campos = {
            C::tipoRegistro(),
            C::numero("Unidade Gestora", 4, [](const Linha036& l) { return l.c->unidade; }),
            C::fixo("Tipo de Receita", 1, "1"),
            {"Item da Receita", 8, [](const Linha036& l) { return itemDeReceita(l.CODRE.texto(), 8); }},
            C::numero("Competência", 6, [](const Linha036& l) { return l.c->ano + l.c->mes; }),
            {"Conta", 34, [](const Linha036& l) { return l.CONTA.texto(); }},
            C::brancos("Brancos", 34),
            C::brancos("Brancos", 34),
            {"Item da Receita", 8, [](const Linha036& l) { return itemDeReceita(l.CODRE.texto(), 8); }},
            C::brancos("Brancos", 8),
            C::brancos("Brancos", 8),
            C::fixo("Código Fixo", 1, "2"),
            C::brancos("Brancos", 1),
            C::brancos("Brancos", 1),
            // A negative sum (deductions beyond the collection) goes as its magnitude, with
            // the same revenue type.
            C::quantia("Valor Arrecadado", 16, [](const Linha036& l) { return valorAbsoluto(l.VALOR.valor()); },
                       "VALOR ARRECADADO"),
            C::fixo("Valor Zero", 16, "0000000000000000"),
            C::fixo("Valor Zero", 16, "0000000000000000"),
            C::data("Data do Lançamento", [](const Linha036& l) { return dataTce(l.DTLAN); }),
            C::sequencia(),
        },
        .chave = chave036,
        .selecoes = {selecao<Linha036>(SQL_036, periodoEUnidade)},
        .gerar = registroPorLinha<Linha036>,
    });
}

// ---------------------------------------------------------------------------------------
// 037. ATUALIZAÇÃO PREVISTA RECEITA

struct Linha037 : LinhaSelecao {
    Col DTLAN{this, "DTLAN"}, VALOR{this, "VALOR"}, COD_TCE{this, "COD_TCE"}, ANO{this, "ANO"}, MES{this, "MES"},
        FICHA{this, "FICHA"};
};

// "1" for an increase of the forecast, "2" for anything else (a reduction, zero, none).
std::string tipoAtualizacao(const Valor& valor) { return positivo(valor) ? "1" : "2"; }

std::string chave037(const Linha037& l) {
    return "FICHA " + l.FICHA.texto() + " RECEITA " + l.COD_TCE.texto() + " DATA " + l.DTLAN.texto();
}

// The revenue item (FICHA) is read besides the layout's columns: it names the entry in
// the error log when its amount is missing.
const char* const SQL_037 =
    "SELECT A.DTLAN, A.VALOR, B.EMPRESA, B.COD_TCE, EXTRACT(YEAR FROM A.DTLAN) AS ANO, "
    "EXTRACT(MONTH FROM A.DTLAN) AS MES, A.FICHA FROM RECALP A INNER JOIN RECDIS B ON A.FICHA = B.FICHA "
    "INNER JOIN TABEMPRESA Z ON Z.EMPRESA = B.EMPRESA WHERE (Z.CODAUDESP = ?) AND A.DTLAN >= ? AND A.DTLAN <= ?";

Passo passo037() {
    using C = Campo<Linha037>;
    return produzido<Linha037>({
        .numero = 37, .rotulo = "037. ATUALIZAÇÃO PREVISTA RECEITA", .nomeArquivo = "APrevRec.txt",
        .tag = "APrevRec", .inicial = SEMPRE, .comprimentoRegistro = 50,
        .campos = {
            C::tipoRegistro(),
            C::numero("Exercício", 4, [](const Linha037& l) { return l.c->ano; }),
            C::numero("Unidade Gestora", 4, [](const Linha037& l) { return l.c->unidade; }),
            {"Item da Receita do TCE", 8,
             [](const Linha037& l) { return oitoPrimeirosDigitos(l.COD_TCE.texto()); }},
            {"Tipo de Atualização", 1, [](const Linha037& l) { return tipoAtualizacao(l.VALOR.valor()); }},
            C::quantia("Valor da Atualização", 16, [](const Linha037& l) { return l.VALOR.valor(); },
                       "VALOR DA ATUALIZAÇÃO DA PREVISÃO"),
            C::numero("Competência", 6,
                      [](const Linha037& l) { return competencia(l.ANO, l.MES); }),
            C::sequencia(),
        },
        .chave = chave037,
        .selecoes = {selecao<Linha037>(SQL_037, unidadeEPeriodo)},
        .gerar = registroPorLinha<Linha037>,
    });
}

// ---------------------------------------------------------------------------------------
// 038. MOVIMENTO CONTABIL MENSAL

struct Linha038 : LinhaSelecao {
    Col BALCO{this, "BALCO"}, CREDI{this, "CREDI"}, DEBIT{this, "DEBIT"}, IE{this, "IE"}, ANO{this, "ANO"},
        MES{this, "MES"};
};

// The court's movement type: by the kind of entry (IE), then every budget-control account
// (classes 5 and 6) is "3".
std::string tipoMovimento(std::int64_t ie, std::string_view balco) {
    const std::string_view inicio = balco.substr(0, 1);
    if (inicio == "5" || inicio == "6") return "3";
    if (ie < 2) return "1";
    if (ie <= 31) return "3";
    return "2";
}

std::string chave038(const Linha038& l) { return "CONTA " + l.BALCO.texto() + " IE " + l.IE.texto(); }

const char* const SQL_038 =
    "SELECT A.BALCO, SUM(A.CREDI) AS CREDI, SUM(A.DEBIT) AS DEBIT, A.IE, EXTRACT(YEAR FROM A.DATAE) AS ANO, "
    "EXTRACT(MONTH FROM A.DATAE) AS MES FROM CONDIA_TCE A INNER JOIN CONPLA_TCE B ON B.BALCO = A.BALCO "
    "INNER JOIN TABEMPRESA Z ON Z.EMPRESA = A.UG WHERE Z.CODAUDESP = ? AND A.DATAE >= ? AND A.DATAE <= ? "
    "AND B.TIPO = 'A' GROUP BY A.BALCO, A.IE, EXTRACT(YEAR FROM A.DATAE), EXTRACT(MONTH FROM A.DATAE) "
    "ORDER BY A.BALCO, A.IE";

Passo passo038() {
    using C = Campo<Linha038>;
    return produzido<Linha038>({
        .numero = 38, .rotulo = "038. MOVIMENTO CONTABIL MENSAL", .nomeArquivo = "MovConta.txt",
        .tag = "MovConta", .inicial = SEMPRE, .comprimentoRegistro = 92,
        .campos = {
            C::tipoRegistro(),
            C::numero("Ano", 4, [](const Linha038& l) { return l.ANO.texto(); }),
            C::numero("Unidade Gestora", 4, [](const Linha038& l) { return l.c->unidade; }),
            {"Conta Contábil", 34, [](const Linha038& l) { return l.BALCO.texto(); }},
            {"Tipo de Movimento", 1,
             [](const Linha038& l) { return tipoMovimento(l.IE.valor().inteiro(), l.BALCO.texto()); }},
            C::numero("Competência", 6,
                      [](const Linha038& l) { return competencia(l.ANO, l.MES); }),
            // Debits and credits are logged apart: a group may lack both.
            C::quantia("Débitos", 16, [](const Linha038& l) { return l.DEBIT.valor(); }, "DÉBITOS",
                       [](const Linha038& l) { return chave038(l) + " DEBITOS"; }),
            C::quantia("Créditos", 16, [](const Linha038& l) { return l.CREDI.valor(); }, "CRÉDITOS",
                       [](const Linha038& l) { return chave038(l) + " CREDITOS"; }),
            C::sequencia(),
        },
        .chave = chave038,
        .selecoes = {selecao<Linha038>(SQL_038, unidadeEPeriodo)},
        .gerar = registroPorLinha<Linha038>,
    });
}

// ---------------------------------------------------------------------------------------
// 039. CONCILIAÇÃO

struct Linha039 : LinhaSelecao {
    Col CONTA{this, "CONTA"}, REG{this, "REG"}, GRUPO{this, "GRUPO"}, NOME{this, "NOME"}, DTLAN{this, "DTLAN"},
        CHEQN{this, "CHEQN"}, VALOR{this, "VALOR"}, SALDO{this, "SALDO"};
    std::string lancamento;  // the entry number, 0 when blank
    std::string dataItem;    // ddmmyyyy
};

// The entry number: 0 when the column is blank.
std::string numeroLancamento(const Col& reg) {
    if (format::apara(reg.texto()).empty()) return "0";
    return std::to_string(reg.valor().inteiro());
}

// The item's date as the court takes it: its own date when it falls in the reference
// month, the month's first day when it is older, the month's last day when it has none.
std::string dataDoItem(const format::Data& dtlan, const Periodo& periodo) {
    if (!format::DATA_VALIDA(dtlan)) return SO_NUMEROS(periodo.fimSql());
    if (dtlan.mes() == periodo.inicio.mes() && dtlan.ano() == periodo.inicio.ano()) return dataTce(dtlan);
    return SO_NUMEROS(periodo.inicioSql());
}

// The court's item type of a reconciliation group: 0 the book balance, 1 and 2 entries
// the bank has not yet taken, 3 and 4 bank lines not yet in the cash book.
std::string tipoItemConciliacao(std::int64_t grupo) {
    switch (grupo) {
        case 0: return "3";
        case 1: return "2";
        case 2: return "1";
        case 3: return "4";
        case 4: return "8";
        default: return {};
    }
}

// The book balance goes as the balance; the items as their amount.
bool ehItem(const Linha039& l) { return l.GRUPO.valor().inteiro() > 0; }

std::string chave039(const Linha039& l) { return "CONTA " + l.CONTA.texto() + " REG " + l.lancamento; }

// CONCILIA_TC takes the month's last day, the statement the managing unit (`fimEUnidade`).
const char* const SQL_039 =
    "SELECT CASE COALESCE(B.BANCO,'000') WHEN '000' THEN B.BALCO_TCE ELSE (B.BALCO_TCE||'-'||B.CONTA) END AS CONTA, "
    "COALESCE(A.REG, 0) AS REG, A.GRUPO, A.NOME, A.DTLAN, A.CHEQN, COALESCE((A.CREDI+A.DEBIT), 0) AS VALOR, "
    "COALESCE(A.SALDO, 0) AS SALDO, A.ORIGEM_LANCAMENTO FROM CONCILIA_TC(?) A INNER JOIN DESCON B ON B.CONTA = A.CONTA "
    "INNER JOIN TABEMPRESA Z ON Z.EMPRESA = B.EMPRESA INNER JOIN CONPLA_TCE P ON P.BALCO = B.BALCO_TCE "
    "WHERE (Z.CODAUDESP = ?) AND (A.GRUPO < 5) AND (B.BALCO NOT LIKE '3111%') "
    "AND (CAST(A.SALDO AS NUMERIC(14,2)) <> 0)";

void gerar039(ContextoGeracao& ctx, SaidaArquivo<Linha039>& arq) {
    int tratadas = 0;
    paraCadaLinha(ctx, arq, [&](Linha039& l) {
        arq.contarLinhas(++tratadas);
        l.lancamento = numeroLancamento(l.REG);
        l.dataItem = dataDoItem(l.DTLAN.data(), ctx.periodo);
        arq.detalhe(l);
    });
    if (tratadas > 0) arq.contarLinhas(tratadas, true);
}

Passo passo039() {
    using C = Campo<Linha039>;
    return produzido<Linha039>({
        .numero = 39, .rotulo = "039. CONCILIAÇÃO", .nomeArquivo = "Concilia.txt", .tag = "Concilia",
        .inicial = SEMPRE, .comprimentoRegistro = 202,
        .campos = {
            C::tipoRegistro(),
            C::numero("Ano", 4, [](const Linha039& l) { return l.dataItem.substr(4, 4); }),
            C::numero("Unidade Gestora", 4, [](const Linha039& l) { return l.c->unidade; }),
            {"Conta", 34, [](const Linha039& l) { return l.CONTA.texto(); }},
            C::numero("Competência", 6,
                      [](const Linha039& l) { return l.dataItem.substr(4, 4) + l.dataItem.substr(2, 2); }),
            C::fixo("Código Fixo", 1, "0"),
            C::numero("Tipo do Item", 1,
                      [](const Linha039& l) { return tipoItemConciliacao(l.GRUPO.valor().inteiro()); }),
            {"Descrição", 100, [](const Linha039& l) { return LIMPA_TEXTO(l.NOME.texto()); }},
            C::data("Data do Item", [](const Linha039& l) { return l.dataItem; }),
            C::quantia("Valor", 16, [](const Linha039& l) { return ehItem(l) ? l.VALOR.valor() : l.SALDO.valor(); },
                       [](const Linha039& l) { return std::string(ehItem(l) ? "VALOR" : "SALDO"); }),
            C::numero("Número do Lançamento", 8, [](const Linha039& l) { return l.lancamento; }),
            {"Tipo de Documento", 1, [](const Linha039& l) { return tipoDocumento(l.CHEQN.texto()); }},
            numeroDoDocumento<Linha039>(
                "Número do Documento", Formato::Numero, [](const Linha039& l) { return l.CHEQN.texto(); },
                [](const Linha039& l) { return l.lancamento; }),
            C::sequencia(),
        },
        .chave = chave039,
        .selecoes = {selecao<Linha039>(SQL_039, fimEUnidade)},
        .gerar = gerar039,
    });
}

}  // namespace

std::vector<Passo> passos_034_039() {
    return {
        passo034(),
        naoProduzido(35, "035. PROJETO ATIVIDADE", "Dispensa.txt", SEMPRE),
        passo036(),
        passo037(),
        passo038(),
        passo039(),
    };
}

}  // namespace siga::generation::layouts
