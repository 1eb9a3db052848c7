// Files 045 to 049: the payments of the month (of commitments, of extra-budgetary lines
// and of retentions), the retentions made on commitments and the invoices of the
// commitments paid in the month.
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

// A date inside a key of the error log, as the user reads it: dd/mm/aaaa.
std::string dataLegivel(const Col& c) { return c.data().texto(); }

// An amount read as currency: a sum without any amount counts as zero.
std::string valorOuZero(const Col& c) {
    // Only a null amount, for example a sum over entries that all lack a value, becomes the zero
    // figure. Decimal and integer values go through the exact decimal reading, and any other kind
    // falls back to the floating reading. Every branch formats with two decimal places.
    const Valor& v = c.valor();
    // The zero is built as a decimal with two places, so it is formatted the same way as a real
    // two-place amount.
    if (v.nulo()) return format::VALOR_TEXTO(2, format::Decimal{0, 2});
    if (v.tipo() == Valor::Tipo::Decimal || v.tipo() == Valor::Tipo::Inteiro)
        return format::VALOR_TEXTO(2, v.decimal());
    // This is reached by any value type other than Decimal or Inteiro; such amounts are formatted
    // from their floating-point reading.
    return format::VALOR_TEXTO(2, v.real());
}

// This is the same zero figure as the null case of valorOuZero. It takes no column and fills the
// record-048 amounts that are always zero.
std::string valorZero() { return format::VALOR_TEXTO(2, format::Decimal{0, 2}); }

// ---------------------------------------------------------------------------------------
// 045. PAGAMENTO DE EMPENHOS

struct Linha045 : LinhaSelecao {
    // Each column is tied to this row and carries the name of a column that SQL_045 returns.
    // B.TPEM is selected and grouped on but has no column here. The query's GROUP BY 1 to 13
    // covers the first thirteen selected expressions, so every output column except the sum stays
    // a grouping key.
    Col UNIDADE{this, "UNIDADE"}, NEMPG{this, "NEMPG"}, DTPAG{this, "DTPAG"}, ORGAO{this, "ORGAO"},
        TIPO{this, "TIPO"}, CONTA{this, "CONTA"}, ANO{this, "ANO"}, COMP{this, "COMP"}, MES{this, "MES"},
        CHEQN{this, "CHEQN"}, NUMSUB{this, "NUMSUB"}, ORDPGSEQ{this, "ORDPGSEQ"}, VALOR{this, "VALOR"};
};

// The payments of the entity's budget lines, and of its lines of account 3211 (type "2",
// organ from the commitment's former location) even when extra-budgetary. Shares marked
// as discounts (cheque text "DESCON...") are no payments; a share without any cheque
// text is a payment all the same. The payment order is that of the first share (in the
// order they were entered) of the commitment on the day.
const char* const SQL_045 =
    "SELECT C.UNIDADE, R.NEMPG, R.DTLAN AS \"DTPAG\", B.TPEM, CASE SUBSTRING(C.BALCO FROM 1 FOR 4) WHEN '3211' THEN "
    "SUBSTRING( B.CODLO_ANT FROM 1 FOR 4) ELSE (C.PODER||C.ORGAO) END AS \"ORGAO\", CASE SUBSTRING(C.BALCO FROM 1 "
    "FOR 4) WHEN '3211' THEN '2' ELSE '1' END AS \"TIPO\", CASE COALESCE(E.BANCO, '000') WHEN '000' THEN E.BALCO_TCE "
    "ELSE (E.BALCO_TCE||'-'||E.CONTA) END AS \"CONTA\", EXTRACT(YEAR FROM B.DATAE) AS ANO, EXTRACT(YEAR FROM "
    "R.DTLAN) AS COMP, EXTRACT(MONTH FROM R.DTLAN) AS MES, R.CHEQN, CASE WHEN B.TPEM = 'GL' THEN R.NUMSUB ELSE "
    "R.NEMPG END AS \"NUMSUB\", (SELECT FIRST 1 R1.ORDPGSEQ FROM RATEIO_PAGAMENTO R1 INNER JOIN DESPES B1 ON "
    "B1.PKEMP = R1.PKEMP WHERE (R1.NEMPG = R.NEMPG) AND (R1.DTLAN = R.DTLAN) ORDER BY R1.ID) AS \"ORDPGSEQ\", "
    "SUM(R.VALOR) AS VALOR FROM RATEIO_PAGAMENTO R INNER JOIN DESPES B ON B.PKEMP = R.PKEMP INNER JOIN DESFOR D ON "
    "D.CODIF = B.CODIF INNER JOIN DESDIS C ON C.FICHA = B.FICHA INNER JOIN TABEMPRESA Z ON Z.EMPRESA = C.EMPRESA "
    "INNER JOIN DESCON E ON E.CONTA = R.CONTA WHERE (Z.CODAUDESP = ?) AND ((R.DTLAN >= ? AND R.DTLAN <= ?)) AND "
    "(NOT COALESCE(R.CHEQN, '') LIKE 'DESCON%') AND ((C.EXTRA = 'N') OR (C.BALCO LIKE '3211%')) AND (B.VADEM > 0) "
    "GROUP BY 1,2,3,4,5,6,7,8,9,10,11,12,13";

// The error-log key names the commitment and its payment day, for example "EMPENHO 123 PAGO EM "
// followed by the dd/mm/aaaa date. That pair matches one group of SQL_045 unless the same
// commitment was paid that day from several accounts or cheques.
std::string chave045(const Linha045& l) { return "EMPENHO " + l.NEMPG.texto() + " PAGO EM " + dataLegivel(l.DTPAG); }

// Step 45 writes PagEmp2.txt with 141-character records. Each row of SQL_045, which is one payment
// group, gives one detail record through registroPorLinha. The query's placeholders are the unit
// code and then the two period dates, which is why unidadeEPeriodo is used.
Passo passo045() {
    using C = Campo<Linha045>;
    // Every field either reads the row's columns or is fixed. The managing unit comes from the
    // generation context (l.c->unidade), not from the query, and the Órgão field keeps only the
    // first four characters of the query's ORGAO.
    return produzido<Linha045>({
        .numero = 45, .rotulo = "045. PAGAMENTO DE EMPENHOS", .nomeArquivo = "PagEmp2.txt", .tag = "PagEmp2",
        .inicial = SEMPRE, .comprimentoRegistro = 141,
        .campos = {
            C::tipoRegistro(),
            C::numero("Unidade Gestora", 4, [](const Linha045& l) { return l.c->unidade; }),
            C::numero("Unidade Orçamentária", 4, [](const Linha045& l) { return l.UNIDADE.texto(); }),
            C::numero("Número do Empenho", 10, [](const Linha045& l) { return l.NEMPG.texto(); }),
            C::data("Data do Pagamento", [](const Linha045& l) { return dataTce(l.DTPAG); }),
            C::numero("Ano do Empenho", 4, [](const Linha045& l) { return l.ANO.texto(); }),
            C::monetario("Valor do Pagamento", 16, [](const Linha045& l) { return valorOuZero(l.VALOR); }),
            {"Conta", 34, [](const Linha045& l) { return l.CONTA.texto(); }},
            C::fixo("Código Fixo", 1, "2"),
            // The layout takes the cheque's first eight characters: a longer text is cut there.
            {"Número do Cheque", 8,
             [](const Linha045& l) {
                 // The cheque text is first cut to eight characters and then formatted as an
                 // eight-wide number. A cheque text of "123456789012" therefore contributes only
                 // "12345678".
                 return format::FORMATA_NUMERO(format::primeirosCaracteres(l.CHEQN.texto(), 8), 8);
             }},
            C::numero("Ordem de Pagamento", 20, [](const Linha045& l) { return l.ORDPGSEQ.texto(); }),
            C::numero("Competência", 6, [](const Linha045& l) { return competencia(l.COMP, l.MES); }),
            C::numero("Órgão", 4, [](const Linha045& l) { return quatroPrimeiros(l.ORGAO.texto()); }),
            C::numero("Subempenho", 10, [](const Linha045& l) { return l.NUMSUB.texto(); }),
            {"Tipo de Pagamento", 1, [](const Linha045& l) { return l.TIPO.texto(); }},
            C::sequencia(),
        },
        .chave = chave045,
        .selecoes = {selecao<Linha045>(SQL_045, unidadeEPeriodo)},
        .gerar = registroPorLinha<Linha045>,
    });
}

// ---------------------------------------------------------------------------------------
// 046. PAGAMENTO EXTRA-ORÇAMENTÁRIO

struct Linha046 : LinhaSelecao {
    // SQL_046 also returns E.BALCO, which has no column here. TIPO is the constant '3' from the
    // query, so every record of this file has the same payment type.
    Col TIPO{this, "TIPO"}, PAGAMENTO{this, "PAGAMENTO"}, DTPAG{this, "DTPAG"}, ANO{this, "ANO"}, MES{this, "MES"},
        VALOR{this, "VALOR"}, FORNCEDOR{this, "FORNCEDOR"}, CPF_CNPJ{this, "CPF_CNPJ"}, CONTA{this, "CONTA"},
        CHEQN{this, "CHEQN"};
};

// The payments of the entity's extra-budgetary lines of account 3237.
const char* const SQL_046 =
    "SELECT '3' AS \"TIPO\", R.ORDPGSEQ AS \"PAGAMENTO\", R.DTLAN AS \"DTPAG\", EXTRACT(YEAR FROM R.DTLAN) AS "
    "\"ANO\", EXTRACT(MONTH FROM R.DTLAN) AS \"MES\", SUM(R.VALOR) AS \"VALOR\", D.NOME AS \"FORNCEDOR\", D.INSMF AS "
    "\"CPF_CNPJ\", E.BALCO, CASE COALESCE(E.BANCO,'000') WHEN '000' THEN E.BALCO_TCE ELSE "
    "(E.BALCO_TCE||'-'||E.CONTA) END AS CONTA, R.CHEQN FROM RATEIO_PAGAMENTO R INNER JOIN DESPES B ON B.PKEMP = "
    "R.PKEMP INNER JOIN DESFOR D ON D.CODIF = B.CODIF INNER JOIN DESDIS C ON C.FICHA = B.FICHA INNER JOIN TABEMPRESA "
    "Z ON Z.EMPRESA = C.EMPRESA INNER JOIN DESCON E ON E.CONTA = R.CONTA WHERE (Z.CODAUDESP = ?) AND ((R.DTLAN >= ? "
    "AND R.DTLAN <= ?)) AND (C.EXTRA = 'S') AND (B.VADEM > 0) AND (C.BALCO LIKE '3237%') GROUP BY R.ORDPGSEQ, "
    "R.DTLAN, D.NOME, D.INSMF, E.BALCO, CASE COALESCE(E.BANCO,'000') WHEN '000' THEN E.BALCO_TCE ELSE "
    "(E.BALCO_TCE||'-'||E.CONTA) END, R.CHEQN";

// The key uses the payment order (ORDPGSEQ, read as PAGAMENTO) rather than a commitment, because
// SQL_046 groups by payment order, date, creditor, account and cheque.
std::string chave046(const Linha046& l) {
    // An example is "PAGAMENTO 77 DE " followed by the dd/mm/aaaa date. Two rows that share an
    // order and day but differ in creditor or cheque get the same key.
    return "PAGAMENTO " + l.PAGAMENTO.texto() + " DE " + dataLegivel(l.DTPAG);
}

// Step 46 writes PagExtraorc.txt with 443-character records, one for each SQL_046 group of
// account-3237 extra-budgetary payments.
Passo passo046() {
    using C = Campo<Linha046>;
    // The payment order fills both the payment number and the payment order field. The competence
    // is built from the year and month of the same launch date as the payment. The creditor's
    // document feeds both the CPF/CNPJ field, with digits only, and the person type.
    return produzido<Linha046>({
        .numero = 46, .rotulo = "046. PAGAMENTO EXTRA-ORÇAMENTÁRIO", .nomeArquivo = "PagExtraorc.txt",
        .tag = "PagExtraorc", .inicial = SEMPRE, .comprimentoRegistro = 443,
        .campos = {
            C::tipoRegistro(),
            C::numero("Unidade Gestora", 4, [](const Linha046& l) { return l.c->unidade; }),
            {"Tipo de Pagamento", 1, [](const Linha046& l) { return l.TIPO.texto(); }},
            C::numero("Número do Pagamento", 10, [](const Linha046& l) { return l.PAGAMENTO.texto(); }),
            C::data("Data do Pagamento", [](const Linha046& l) { return dataTce(l.DTPAG); }),
            C::numero("Ano", 4, [](const Linha046& l) { return l.ANO.texto(); }),
            C::monetario("Valor do Pagamento", 16, [](const Linha046& l) { return valorOuZero(l.VALOR); }),
            C::fixo("Descrição", 255, "PAGAMENTO DE DESPESA EXTRA-ORÇAMENTARIA"),
            {"Nome do Credor", 50, [](const Linha046& l) { return LIMPA_TEXTO(l.FORNCEDOR.texto()); }},
            {"CPF/CNPJ do Credor", 14, [](const Linha046& l) { return SO_NUMEROS(l.CPF_CNPJ.texto()); }},
            C::numero("Tipo de Pessoa", 1,
                      [](const Linha046& l) { return tipoPessoa(l.CPF_CNPJ); }),
            {"Conta", 34, [](const Linha046& l) { return l.CONTA.texto(); }},
            {"Tipo de Documento", 1, [](const Linha046& l) { return tipoDocumento(l.CHEQN.texto()); }},
            // Kind "5" (no cheque): "0" and seven spaces.
            numeroDoDocumento<Linha046>(
                "Número do Documento", Formato::Texto, [](const Linha046& l) { return l.CHEQN.texto(); },
                [](const Linha046&) { return std::string("0"); }),
            C::numero("Ordem de Pagamento", 20, [](const Linha046& l) { return l.PAGAMENTO.texto(); }),
            C::numero("Competência", 6, [](const Linha046& l) { return competencia(l.ANO, l.MES); }),
            C::sequencia(),
        },
        .chave = chave046,
        .selecoes = {selecao<Linha046>(SQL_046, unidadeEPeriodo)},
        .gerar = registroPorLinha<Linha046>,
    });
}

// ---------------------------------------------------------------------------------------
// 047. RETENÇÃO EMPENHO

struct Linha047 : LinhaSelecao {
    // ANO and EXERCICIO are both the year of the revenue entry's date, so the Ano and Exercício
    // fields always carry the same value.
    Col NEMPG{this, "NEMPG"}, DTPAG{this, "DTPAG"}, CONTA{this, "CONTA"}, ORGAO{this, "ORGAO"},
        UNIDADE{this, "UNIDADE"}, TPEM{this, "TPEM"}, ANO{this, "ANO"}, MES{this, "MES"},
        EXERCICIO{this, "EXERCICIO"}, NUMSUB{this, "NUMSUB"}, VAREC{this, "VAREC"};
};

// The revenue entries of the month made on a commitment: what was retained from its
// payments. The account is the revenue item's court account, or "4" and eight digits of
// its code when it has none.
const char* const SQL_047 =
    "SELECT B.NEMPG, A.DTLAN AS DTPAG, COALESCE(D.BALCO_TCE, ('4'||SUBSTRING(D.CODRE FROM 1 FOR 4)||SUBSTRING(D.CODRE "
    "FROM 6 FOR 2)||SUBSTRING(D.CODRE FROM 9 FOR 2))) AS \"CONTA\", (C.PODER||C.ORGAO) AS ORGAO, C.UNIDADE, B.TPEM, "
    "EXTRACT(YEAR FROM A.DTLAN) AS ANO, EXTRACT(MONTH FROM A.DTLAN) AS MES, EXTRACT(YEAR FROM A.DTLAN) AS EXERCICIO, "
    "CASE WHEN B.TPEM = 'GL' THEN A.NUMSUB ELSE B.NEMPG END AS \"NUMSUB\", SUM(A.VAREC) AS \"VAREC\" FROM RECEIT A "
    "INNER JOIN DESCON T ON T.CONTA = A.CONTA INNER JOIN DESPES B ON B.PKEMP = A.PKEMP INNER JOIN DESDIS C ON C.FICHA "
    "= B.FICHA INNER JOIN RECDIS D ON D.FICHA = A.FICHA INNER JOIN TABEMPRESA Z ON Z.EMPRESA = D.EMPRESA WHERE "
    "(Z.CODAUDESP = ?) AND (A.DTLAN >= ? AND A.DTLAN <= ?) GROUP BY B.NEMPG, A.DTLAN, COALESCE(D.BALCO_TCE, "
    "('4'||SUBSTRING(D.CODRE FROM 1 FOR 4)||SUBSTRING(D.CODRE FROM 6 FOR 2)||SUBSTRING(D.CODRE FROM 9 FOR 2))), "
    "C.PODER, C.ORGAO, C.UNIDADE, B.TPEM, CASE WHEN B.TPEM = 'GL' THEN A.NUMSUB ELSE B.NEMPG END";

// The retention's group as the error log names it: commitment (and sub-commitment of a
// global one), date and account.
std::string chave047(const Linha047& l) {
    // Every key starts with the commitment number. The sub-commitment is added only for global
    // commitments, because for other types SQL_047 sets NUMSUB to the commitment number itself.
    std::string chave = "EMPENHO " + l.NEMPG.texto();
    // The type is trimmed before the comparison, so a padded "GL " stored value still counts as
    // global.
    if (format::apara(l.TPEM.texto()) == "GL") chave += " SUB " + l.NUMSUB.texto();
    // The account is part of the key because SQL_047 groups by account: one commitment can have
    // several retentions on one day, one per revenue account. An example is "EMPENHO 10 SUB 3 "
    // followed by the date and " CONTA 412345678".
    return chave + " " + dataLegivel(l.DTPAG) + " CONTA " + l.CONTA.texto();
}

// Step 47 writes Retencao.txt with 115-character records, one for each retention group of SQL_047,
// filtered by unit code and then period.
Passo passo047() {
    using C = Campo<Linha047>;
    // Unlike the payment files, the amount goes through C::quantia with the raw Valor instead of
    // monetario with valorOuZero. The fifth argument names the field for the log entry that
    // C::quantia writes.
    return produzido<Linha047>({
        .numero = 47, .rotulo = "047. RETENÇÃO EMPENHO", .nomeArquivo = "Retencao.txt", .tag = "Retencao",
        .inicial = SEMPRE, .comprimentoRegistro = 115,
        .campos = {
            C::tipoRegistro(),
            C::numero("Unidade Gestora", 4, [](const Linha047& l) { return l.c->unidade; }),
            C::numero("Unidade Orçamentária", 4, [](const Linha047& l) { return l.UNIDADE.texto(); }),
            C::numero("Número do Empenho", 10, [](const Linha047& l) { return l.NEMPG.texto(); }),
            C::numero("Ano", 4, [](const Linha047& l) { return l.ANO.texto(); }),
            C::numero("Exercício", 4, [](const Linha047& l) { return l.EXERCICIO.texto(); }),
            C::data("Data da Retenção", [](const Linha047& l) { return dataTce(l.DTPAG); }),
            {"Conta", 34, [](const Linha047& l) { return l.CONTA.texto(); }},
            // A group whose entries all lack an amount is written with zero and logged: the
            // other retentions of the month still go.
            C::quantia("Valor da Retenção", 16, [](const Linha047& l) { return l.VAREC.valor(); },
                       "Valor da Retenção"),
            C::numero("Competência", 6, [](const Linha047& l) { return competencia(l.ANO, l.MES); }),
            C::numero("Órgão", 4, [](const Linha047& l) { return l.ORGAO.texto(); }),
            C::numero("Subempenho", 10, [](const Linha047& l) { return l.NUMSUB.texto(); }),
            C::sequencia(),
        },
        .chave = chave047,
        .selecoes = {selecao<Linha047>(SQL_047, unidadeEPeriodo)},
        .gerar = registroPorLinha<Linha047>,
    });
}

// ---------------------------------------------------------------------------------------
// 048. PAGAMENTO DE RETENÇÃO

struct Linha048 : LinhaSelecao {
    // CONTA and CONTA_PAG come from the identical CASE expression in SQL_048, so the Conta and
    // Conta Pagadora fields always match. E.BALCO and B.TPEM are selected but have no column here.
    Col UNIDADE{this, "UNIDADE"}, ORGAO{this, "ORGAO"}, NEMPG{this, "NEMPG"}, ANO{this, "ANO"},
        ANO_EMP{this, "ANO_EMP"}, DTPAG{this, "DTPAG"}, CONTA{this, "CONTA"}, CONTA_PAG{this, "CONTA_PAG"},
        VALOR{this, "VALOR"}, MES{this, "MES"}, CHEQN{this, "CHEQN"}, NUMSUB{this, "NUMSUB"};
};

// The payments of the entity's other extra-budgetary lines (neither 3211 nor 3237): the
// retentions paid over and the like. A line without an account is one of these too.
const char* const SQL_048 =
    "SELECT C.UNIDADE, (C.PODER||C.ORGAO) AS \"ORGAO\", B.NEMPG, EXTRACT(YEAR FROM R.DTLAN) AS \"ANO\", EXTRACT(YEAR "
    "FROM B.DATAE) AS \"ANO_EMP\", R.DTLAN AS \"DTPAG\", E.BALCO, CASE COALESCE(E.BANCO,'000') WHEN '000' THEN "
    "E.BALCO_TCE ELSE (E.BALCO_TCE||'-'||E.CONTA) END AS CONTA, CASE COALESCE(E.BANCO,'000') WHEN '000' THEN "
    "E.BALCO_TCE ELSE (E.BALCO_TCE||'-'||E.CONTA) END AS CONTA_PAG, SUM(R.VALOR) AS \"VALOR\", EXTRACT(MONTH FROM "
    "R.DTLAN) AS \"MES\", R.CHEQN, B.TPEM, CASE WHEN B.TPEM = 'GL' THEN R.NUMSUB ELSE B.NEMPG END AS \"NUMSUB\" FROM "
    "RATEIO_PAGAMENTO R INNER JOIN DESPES B ON B.PKEMP = R.PKEMP INNER JOIN DESFOR D ON D.CODIF = B.CODIF INNER JOIN "
    "DESDIS C ON C.FICHA = B.FICHA INNER JOIN TABEMPRESA Z ON Z.EMPRESA = C.EMPRESA INNER JOIN DESCON E ON E.CONTA = "
    "R.CONTA WHERE (Z.CODAUDESP = ?) AND ((R.DTLAN >= ? AND R.DTLAN <= ?)) AND (C.EXTRA = 'S') AND (B.VADEM > 0) AND "
    "(NOT COALESCE(C.BALCO, '') LIKE '3211%') AND (NOT COALESCE(C.BALCO, '') LIKE '3237%') GROUP BY C.UNIDADE, "
    "(C.PODER||C.ORGAO), B.NEMPG, EXTRACT(YEAR FROM R.DTLAN), EXTRACT(YEAR FROM B.DATAE), R.DTLAN, E.BALCO, CASE "
    "COALESCE(E.BANCO,'000') WHEN '000' THEN E.BALCO_TCE ELSE (E.BALCO_TCE||'-'||E.CONTA) END, EXTRACT(MONTH FROM "
    "R.DTLAN), R.CHEQN, B.TPEM, CASE WHEN B.TPEM = 'GL' THEN R.NUMSUB ELSE B.NEMPG END";

// This is the same text as chave045. The two steps write different files, so their log entries are
// told apart by the step they belong to.
std::string chave048(const Linha048& l) { return "EMPENHO " + l.NEMPG.texto() + " PAGO EM " + dataLegivel(l.DTPAG); }

// Step 48 writes PagRetencao.txt with 288-character records. These are the extra-budgetary
// payments outside accounts 3211 and 3237, one record per SQL_048 group.
Passo passo048() {
    using C = Campo<Linha048>;
    // The summed VALOR fills both Valor do Pagamento and Valor Pago, and two further amount fields
    // are always zero. Year fields come from two dates: ANO, which drives the competence, is the
    // payment year, while ANO_EMP is the commitment's year.
    return produzido<Linha048>({
        .numero = 48, .rotulo = "048. PAGAMENTO DE RETENÇÃO", .nomeArquivo = "PagRetencao.txt",
        .tag = "PagRetencao", .inicial = SEMPRE, .comprimentoRegistro = 288,
        .campos = {
            C::tipoRegistro(),
            C::numero("Unidade Gestora", 4, [](const Linha048& l) { return l.c->unidade; }),
            C::numero("Unidade Orçamentária", 4, [](const Linha048& l) { return l.UNIDADE.texto(); }),
            C::numero("Órgão", 4, [](const Linha048& l) { return l.ORGAO.texto(); }),
            C::numero("Número do Empenho", 10, [](const Linha048& l) { return l.NEMPG.texto(); }),
            C::numero("Subempenho", 10, [](const Linha048& l) { return l.NUMSUB.texto(); }),
            {"Conta", 34, [](const Linha048& l) { return l.CONTA.texto(); }},
            C::monetario("Valor do Pagamento", 16, [](const Linha048& l) { return valorOuZero(l.VALOR); }),
            C::numero("Competência", 6, [](const Linha048& l) { return competencia(l.ANO, l.MES); }),
            C::data("Data do Pagamento", [](const Linha048& l) { return dataTce(l.DTPAG); }),
            {"Conta Pagadora", 34, [](const Linha048& l) { return l.CONTA_PAG.texto(); }},
            C::brancos("Brancos", 34),
            C::brancos("Brancos", 34),
            {"Tipo de Documento", 1, [](const Linha048& l) { return tipoDocumento(l.CHEQN.texto()); }},
            C::brancos("Brancos", 1),
            C::brancos("Brancos", 1),
            // Kind "5" (no cheque): eight spaces.
            numeroDoDocumento<Linha048>(
                "Número do Documento", Formato::Texto, [](const Linha048& l) { return l.CHEQN.texto(); },
                [](const Linha048&) { return std::string(); }),
            C::brancos("Brancos", 8),
            C::brancos("Brancos", 8),
            C::monetario("Valor Pago", 16, [](const Linha048& l) { return valorOuZero(l.VALOR); }),
            C::monetario("Valor Zero", 16, [](const Linha048&) { return valorZero(); }),
            C::monetario("Valor Zero", 16, [](const Linha048&) { return valorZero(); }),
            C::numero("Ano do Empenho", 4, [](const Linha048& l) { return l.ANO_EMP.texto(); }),
            C::sequencia(),
        },
        .chave = chave048,
        .selecoes = {selecao<Linha048>(SQL_048, unidadeEPeriodo)},
        .gerar = registroPorLinha<Linha048>,
    });
}

// ---------------------------------------------------------------------------------------
// 049. NOTA FISCAL

struct Linha049 : LinhaSelecao {
    // DTPAG is the payment day taken from the payment shares, and DTLAN is the invoice's own date.
    // They feed the payment date and invoice date fields respectively.
    Col ORGAO{this, "ORGAO"}, UNIDADE{this, "UNIDADE"}, NEMPG{this, "NEMPG"}, DTPAG{this, "DTPAG"}, NOTA{this, "NOTA"},
        ANO{this, "ANO"}, MES{this, "MES"}, SERIE{this, "SERIE"}, INSMF{this, "INSMF"}, NOME{this, "NOME"},
        DTLAN{this, "DTLAN"}, SUBEM{this, "SUBEM"}, VALOR{this, "VALOR"};
};

// The invoices of the commitments of the entity's budget lines paid in the month, one
// group per payment day. Each invoice meets each payment day of its commitment once,
// however many shares paid it that day, so its amount is counted once.
const char* const SQL_049 =
    "SELECT (C.PODER||C.ORGAO) AS ORGAO, C.UNIDADE, P.NEMPG, P.DTLAN AS DTPAG, A.NOTA, EXTRACT(YEAR FROM P.DTLAN) AS "
    "ANO, EXTRACT(MONTH FROM P.DTLAN) AS MES, A.SERIE, D.INSMF, D.NOME, A.DTLAN, E.TPEM, CASE WHEN E.TPEM = 'GL' THEN "
    "E.SUBEM ELSE P.NEMPG END AS \"SUBEM\", SUM(A.VALOR) AS VALOR FROM NOTA A INNER JOIN (SELECT DISTINCT R.PKEMP, "
    "R.NEMPG, R.DTLAN FROM RATEIO_PAGAMENTO R WHERE R.DTLAN >= ? AND R.DTLAN <= ? AND R.DTLAN IS NOT NULL) P ON "
    "P.PKEMP = A.PKEMP INNER JOIN DESPES E ON E.PKEMP = A.PKEMP INNER JOIN DESDIS C ON C.FICHA = E.FICHA INNER JOIN "
    "TABEMPRESA Z ON Z.EMPRESA = C.EMPRESA INNER JOIN DESFOR D ON D.CODIF = E.CODIF WHERE (Z.CODAUDESP = ?) AND "
    "(C.EXTRA = 'N') AND (A.NOTA <> '000000000000') GROUP BY C.PODER, C.ORGAO, C.UNIDADE, P.NEMPG, P.DTLAN, A.NOTA, "
    "A.SERIE, D.INSMF, D.NOME, A.DTLAN, E.TPEM, CASE WHEN E.TPEM = 'GL' THEN E.SUBEM ELSE P.NEMPG END";

// The invoice number is part of the key because a commitment paid on one day can carry several
// invoices, each forming its own group in SQL_049.
std::string chave049(const Linha049& l) {
    // An example is "EMPENHO 123 NOTA " followed by the stored invoice text, " PAGO EM " and the
    // dd/mm/aaaa date.
    return "EMPENHO " + l.NEMPG.texto() + " NOTA " + l.NOTA.texto() + " PAGO EM " + dataLegivel(l.DTPAG);
}

// The invoice number the court takes: characters 3 to 12 of the stored twelve.
std::string numeroDaNota(std::string_view nota) { return LIMPA_TEXTO(format::subtexto(nota, 2, 10)); }

// An invoice group without any amount: the record goes with zero, the user is told.
bool notaSemValor(const Linha049& l) { return l.VALOR.nulo(); }

// Record 049 has its own generator so that each row can be checked before it is written. Every row
// still yields exactly one detail record, whether or not it carries an amount.
void gerar049(ContextoGeracao& ctx, SaidaArquivo<Linha049>& arq) {
    // paraCadaLinha runs the lambda once for each row that the step's selection returns, with arq
    // taken by reference from the enclosing call.
    paraCadaLinha(ctx, arq, [&](Linha049& l) {
        // A null VALOR means none of the invoice's entries in the group had an amount. The log
        // entry carries the commitment number and the place in the accounting module where the
        // invoice value is entered.
        if (notaSemValor(l))
            arq.erro("NOTA FISCAL", l.NEMPG.texto(), "O VALOR DA NOTA FISCAL ESTA VÁZIO PARA O EMPRENHO",
                     "INFORME NO MODULO CONTAS MENU \"DESPESA\", \"EMPENHOS\", NA ABA \"NOTA\"");
        // The detail record is written after the check and whatever its result, so its amount
        // field falls back to zero through valorOuZero.
        arq.detalhe(l);
    });
}

// Step 49 writes NotaFisc.txt with 302-character records, one for each invoice and payment-day
// group of SQL_049.
Passo passo049() {
    using C = Campo<Linha049>;
    // This step uses periodoEUnidade rather than unidadeEPeriodo because SQL_049's first two
    // placeholders are the period dates inside the DISTINCT subquery, and the unit code comes
    // last. Swapping the binder would compare dates against the unit code.
    return produzido<Linha049>({
        .numero = 49, .rotulo = "049. NOTA FISCAL", .nomeArquivo = "NotaFisc.txt", .tag = "NotaFisc",
        .inicial = SEMPRE, .comprimentoRegistro = 302,
        .campos = {
            C::tipoRegistro(),
            C::numero("Unidade Gestora", 4, [](const Linha049& l) { return l.c->unidade; }),
            C::numero("Unidade Orçamentária", 4, [](const Linha049& l) { return l.UNIDADE.texto(); }),
            C::numero("Número do Empenho", 10, [](const Linha049& l) { return l.NEMPG.texto(); }),
            C::data("Data do Pagamento", [](const Linha049& l) { return dataTce(l.DTPAG); }),
            {"Número da Nota Fiscal", 10, [](const Linha049& l) { return numeroDaNota(l.NOTA.texto()); }},
            C::numero("Ano", 4, [](const Linha049& l) { return l.ANO.texto(); }),
            {"Série da Nota Fiscal", 3, [](const Linha049& l) { return LIMPA_TEXTO(l.SERIE.texto()); }},
            C::brancos("Brancos", 3),
            {"CPF/CNPJ do Emitente", 14, [](const Linha049& l) { return LIMPA_TEXTO(SO_NUMEROS(l.INSMF.texto())); }},
            {"Nome do Emitente", 50, [](const Linha049& l) { return LIMPA_TEXTO(l.NOME.texto()); }},
            C::numero("Tipo de Pessoa", 1,
                      [](const Linha049& l) { return tipoPessoa(l.INSMF); }),
            C::data("Data da Nota Fiscal", [](const Linha049& l) { return dataTce(l.DTLAN); }),
            // A group without any amount goes with zero (its check logs it).
            C::monetario("Valor da Nota Fiscal", 16, [](const Linha049& l) { return valorOuZero(l.VALOR); }),
            C::brancos("Brancos", 16),
            C::brancos("Brancos", 120),
            C::numero("Competência", 6, [](const Linha049& l) { return competencia(l.ANO, l.MES); }),
            C::numero("Órgão", 4, [](const Linha049& l) { return quatroPrimeiros(l.ORGAO.texto()); }),
            C::numero("Subempenho", 10, [](const Linha049& l) { return l.SUBEM.texto(); }),
            C::sequencia(),
        },
        .chave = chave049,
        .selecoes = {selecao<Linha049>(SQL_049, periodoEUnidade)},
        .gerar = gerar049,
    });
}

}  // namespace

// Each of the five steps is built and returned in numeric order, 045 to 049. Each step carries its
// own query, layout and generator, and they share no state beyond the context they are given.
std::vector<Passo> passos_045_049() {
    // Each passoNNN builds a fresh Passo. Adding a file to this group means adding its step to
    // this list.
    return {
        passo045(),
        passo046(),
        passo047(),
        passo048(),
        passo049(),
    };
}

}  // namespace siga::generation::layouts
