// Files 068 to 086: the agreements of the month with their participants and amendments,
// the register of works inspectors, and the works of the month with their inspectors,
// measurements and contracts. The numbers of public debt, agreement appropriations,
// scholarships, contests, personnel acts, pensions and hired labour are listed and never
// written.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "format/funcoes.h"
#include "format/texto.h"
#include "format/utf8.h"
#include "generation/auxiliares.h"
#include "generation/layouts/layouts.h"
#include "generation/layouts/layouts_comum.h"
#include "generation/layouts/regras_comuns.h"

namespace siga::generation::layouts {

using database::Valor;
using format::LIMPA_TEXTO;
using format::SO_NUMEROS;

namespace {

// ---------------------------------------------------------------------------------------
// 070. CONVENIOS

struct Linha070 : LinhaSelecao {
    // Each Col is built with the row it belongs to and the name of a column that SQL_070 returns.
    // ANO and MES are the aliases of the year and month extracted from DATA, so the competence
    // always matches the agreement date.
    Col NUMCONV{this, "NUMCONV"}, ESPECIF{this, "ESPECIF"}, DATA{this, "DATA"}, DTVENC{this, "DTVENC"},
        LEGISLACAONUM{this, "LEGISLACAONUM"}, VALOR{this, "VALOR"}, DTPUB{this, "DTPUB"}, ANO{this, "ANO"},
        MES{this, "MES"};
};

// The agreements of the managing unit's entities dated in the month.
const char* const SQL_070 =
    "SELECT DISTINCT A.NUMCONV, A.ESPECIF, A.DATA, A.DTVENC, A.LEGISLACAONUM, A.VALOR, A.DTPUB, EXTRACT(YEAR FROM "
    "A.DATA) AS ANO, EXTRACT(MONTH FROM A.DATA) AS MES FROM CADCONV A INNER JOIN TABEMPRESA Z ON Z.EMPRESA = "
    "A.EMPRESA WHERE (Z.CODAUDESP = ?) AND (A.DATA >= ? AND A.DATA <= ?)";

// The key uses the agreement number's raw text rather than the cleaned text written in the file,
// so a log row shows the number as the query returned it.
std::string chave070(const Linha070& l) { return "CONVENIO " + l.NUMCONV.texto(); }

// DATA feeds three fields: the agreement date, the signature date and, through ANO and MES, the
// competence. The three always agree. The selection's three placeholders are the unit's code
// followed by the start and end of the period, in the order SQL_070 lists them.
Passo passo070() {
    using C = Campo<Linha070>;
    // The configuration uses C++20 designated initializers. Its members must stay in the order the
    // configuration type declares them, or the code does not compile.
    return produzido<Linha070>({
        .numero = 70, .rotulo = "070. CONVENIOS", .nomeArquivo = "Convenio.txt", .tag = "Convenio",
        .inicial = SEMPRE, .comprimentoRegistro = 488,
        .campos = {
            C::tipoRegistro(),
            C::numero("Unidade Gestora", 4, [](const Linha070& l) { return l.c->unidade; }),
            {"Número do Convênio", 16, [](const Linha070& l) { return LIMPA_TEXTO(l.NUMCONV.texto()); }},
            {"Objeto do Convênio", 300, [](const Linha070& l) { return LIMPA_TEXTO(l.ESPECIF.texto()); }},
            C::data("Data do Convênio", [](const Linha070& l) { return dataTce(l.DATA); }),
            C::data("Data de Vencimento", [](const Linha070& l) { return dataTce(l.DTVENC); }),
            {"Número da Lei", 50, [](const Linha070& l) { return LIMPA_TEXTO(l.LEGISLACAONUM.texto()); }},
            C::brancos("Brancos", 50),
            C::data("Data da Publicação", [](const Linha070& l) { return dataTce(l.DTPUB); }),
            C::quantia("Valor do Convênio", 16, [](const Linha070& l) { return l.VALOR.valor(); }, "Valor do Convênio"),
            C::numero("Código Fixo", 2, [](const Linha070&) { return std::string("1"); }),
            C::numero("Competência", 6, [](const Linha070& l) { return competencia(l.ANO, l.MES); }),
            C::data("Data de Assinatura", [](const Linha070& l) { return dataTce(l.DATA); }),
            C::fixo("Indicador Fixo", 1, "N"),
            C::sequencia(),
        },
        .chave = chave070,
        .selecoes = {selecao<Linha070>(SQL_070, unidadeEPeriodo)},
        .gerar = registroPorLinha<Linha070>,
    });
}

// ---------------------------------------------------------------------------------------
// 071. PARTICIPANTES DE CONVENIO

struct Linha071 : LinhaSelecao {
    // NOME is the creditor's name from DESFOR. FUNCAO is the agreement's own NOME column, renamed
    // in SQL_071, and it is written as the participant's function. ANO and MES are the year and
    // month of the agreement's DATA.
    Col NUMCONV{this, "NUMCONV"}, INSMF{this, "INSMF"}, NOME{this, "NOME"}, VALOR{this, "VALOR"},
        DATA{this, "DATA"}, ANO{this, "ANO"}, MES{this, "MES"}, DTVENC{this, "DTVENC"}, FUNCAO{this, "FUNCAO"};
};

// The same agreements, each with the creditor registered as its participant; an
// agreement whose creditor is not registered has no participant to send.
const char* const SQL_071 =
    "SELECT A.NUMCONV, B.INSMF, B.NOME, A.VALOR, A.DATA, EXTRACT(YEAR FROM A.DATA) AS ANO, EXTRACT(MONTH FROM A.DATA) "
    "AS MES, A.DTVENC, A.NOME AS FUNCAO FROM CADCONV A INNER JOIN TABEMPRESA Z ON Z.EMPRESA = A.EMPRESA INNER JOIN "
    "DESFOR B ON A.CODIF = B.CODIF WHERE (Z.CODAUDESP = ?) AND (A.DATA >= ? AND A.DATA <= ?)";

// The key is the agreement number alone, with the same text as file 070. Log rows of both files
// about one agreement therefore read alike, and rows repeating one agreement here share the key.
std::string chave071(const Linha071& l) { return "CONVENIO " + l.NUMCONV.texto(); }

// SQL_071 has no DISTINCT, so each joined agreement and creditor row becomes one 286-character
// record. In this record the agreement number comes before the managing unit, unlike in 070.
Passo passo071() {
    using C = Campo<Linha071>;
    // This file uses the plain row generator, which writes each field straight from the row.
    // Nothing is prepared beforehand, unlike in 082.
    return produzido<Linha071>({
        .numero = 71, .rotulo = "071. PARTICIPANTES DE CONVENIO", .nomeArquivo = "PartConv.txt",
        .tag = "PartConv", .inicial = SEMPRE, .comprimentoRegistro = 286,
        .campos = {
            C::tipoRegistro(),
            {"Número do Convênio", 16, [](const Linha071& l) { return LIMPA_TEXTO(l.NUMCONV.texto()); }},
            C::numero("Unidade Gestora", 4, [](const Linha071& l) { return l.c->unidade; }),
            C::numero("Tipo de Pessoa", 1, [](const Linha071& l) { return tipoPessoa(l.INSMF); }),
            // The cleaned text, dots kept: the layout sends the document as typed.
            {"CPF/CNPJ do Participante", 14, [](const Linha071& l) { return LIMPA_TEXTO(l.INSMF.texto()); }},
            {"Nome do Participante", 50, [](const Linha071& l) { return LIMPA_TEXTO(l.NOME.texto()); }},
            C::quantia("Valor da Participação", 16, [](const Linha071& l) { return l.VALOR.valor(); },
                       "Valor da Participação"),
            C::brancos("Brancos", 112),
            C::numero("Competência", 6, [](const Linha071& l) { return competencia(l.ANO, l.MES); }),
            {"Função do Participante", 40, [](const Linha071& l) { return LIMPA_TEXTO(l.FUNCAO.texto()); }},
            C::data("Data do Convênio", [](const Linha071& l) { return dataTce(l.DATA); }),
            C::data("Data de Vencimento", [](const Linha071& l) { return dataTce(l.DTVENC); }),
            C::sequencia(),
        },
        .chave = chave071,
        .selecoes = {selecao<Linha071>(SQL_071, unidadeEPeriodo)},
        .gerar = registroPorLinha<Linha071>,
    });
}

// ---------------------------------------------------------------------------------------
// 072. ADITIVO DE CONVENIO

struct Linha072 : LinhaSelecao {
    // CONVENIO, TERMO, DESCRICAO, DTLAN, DATAENCERRAMENTO and VALOR come from the amendment.
    // LEGISLACAONUM and DTPUB come from its agreement. ANO and MES are the year and month of the
    // amendment's DTLAN.
    Col CONVENIO{this, "CONVENIO"}, TERMO{this, "TERMO"}, DESCRICAO{this, "DESCRICAO"}, DTLAN{this, "DTLAN"},
        DATAENCERRAMENTO{this, "DATAENCERRAMENTO"}, LEGISLACAONUM{this, "LEGISLACAONUM"}, DTPUB{this, "DTPUB"},
        VALOR{this, "VALOR"}, ANO{this, "ANO"}, MES{this, "MES"};
};

// The amendments entered in the month of the agreements linked (by link group and code)
// to commitments on budget lines of the managing unit's entities. The entity of the line
// takes part in DISTINCT: an amendment linked to lines of two entities of the unit goes
// once for each.
const char* const SQL_072 =
    "SELECT DISTINCT DD.EMPRESA, AD.CONVENIO, AD.TERMO, AD.DESCRICAO, AD.DTLAN, AD.DATAENCERRAMENTO, "
    "CO.LEGISLACAONUM, CO.DTPUB, AD.VALOR, EXTRACT(YEAR FROM AD.DTLAN) AS ANO, EXTRACT(MONTH FROM AD.DTLAN) AS MES "
    "FROM CADCONVADITAMENTO AD INNER JOIN CADCONV CO ON CO.CONVENIO = AD.CONVENIO INNER JOIN DESPES DP ON "
    "DP.VINGRUPO = CO.VINGRUPO AND DP.VINCODIGO = CO.VINCODIGO INNER JOIN DESDIS DD ON DD.FICHA = DP.FICHA INNER "
    "JOIN TABEMPRESA Z ON Z.EMPRESA = DD.EMPRESA WHERE (Z.CODAUDESP = ?) AND (AD.DTLAN >= ? AND AD.DTLAN <= ?)";

// The key pairs the agreement with the term because one agreement can carry several amendments.
// When SQL_072 returns one amendment once per entity, the two records share the same key.
std::string chave072(const Linha072& l) { return "CONVENIO " + l.CONVENIO.texto() + " TERMO " + l.TERMO.texto(); }

// DTLAN feeds the amendment date, the signature date and the competence. The law number and the
// publication date belong to the agreement, so every amendment of one agreement repeats them.
Passo passo072() {
    using C = Campo<Linha072>;
    // The 628-character record is built field by field in the listed order, with one record per
    // row of SQL_072.
    return produzido<Linha072>({
        .numero = 72, .rotulo = "072. ADITIVO DE CONVENIO", .nomeArquivo = "AdConv.txt", .tag = "AdConv",
        .inicial = SEMPRE, .comprimentoRegistro = 628,
        .campos = {
            C::tipoRegistro(),
            C::numero("Unidade Gestora", 4, [](const Linha072& l) { return l.c->unidade; }),
            {"Número do Convênio", 16, [](const Linha072& l) { return LIMPA_TEXTO(l.CONVENIO.texto()); }},
            {"Número do Termo Aditivo", 16, [](const Linha072& l) { return LIMPA_TEXTO(l.TERMO.texto()); }},
            C::brancos("Brancos", 17),
            {"Descrição do Aditivo", 300, [](const Linha072& l) { return LIMPA_TEXTO(l.DESCRICAO.texto()); }},
            C::brancos("Brancos", 50),
            C::data("Data do Aditivo", [](const Linha072& l) { return dataTce(l.DTLAN); }),
            // The amendment's own end date, as the contract amendments send theirs.
            C::data("Data de Encerramento", [](const Linha072& l) { return dataTce(l.DATAENCERRAMENTO); }),
            {"Número da Lei", 100, [](const Linha072& l) { return LIMPA_TEXTO(l.LEGISLACAONUM.texto()); }},
            C::brancos("Brancos", 8),
            C::brancos("Brancos", 50),
            C::data("Data da Publicação", [](const Linha072& l) { return dataTce(l.DTPUB); }),
            C::quantia("Valor do Aditivo", 16, [](const Linha072& l) { return l.VALOR.valor(); }, "Valor do Aditivo"),
            C::fixo("Código Fixo", 2, "1"),
            C::numero("Competência", 6, [](const Linha072& l) { return competencia(l.ANO, l.MES); }),
            C::data("Data de Assinatura", [](const Linha072& l) { return dataTce(l.DTLAN); }),
            C::sequencia(),
        },
        .chave = chave072,
        .selecoes = {selecao<Linha072>(SQL_072, unidadeEPeriodo)},
        .gerar = registroPorLinha<Linha072>,
    });
}

// ---------------------------------------------------------------------------------------
// 081. FISCAL DE OBRA

struct Linha081 : LinhaSelecao {
    // SQL_081 selects every column of CADFISCAL, but the row reads only these four by name. The
    // table must therefore keep these column names for the file to fill.
    Col CODIGO{this, "CODIGO"}, NOME{this, "NOME"}, CREA{this, "CREA"}, CPF{this, "CPF"};
};

// The whole register of works inspectors: it belongs to no entity and has no date, so
// every month and every managing unit send all of it.
const char* const SQL_081 = "SELECT * FROM CADFISCAL";

// SQL_081 has no placeholders, so semParametros binds none. The managing unit written in each
// record still comes from the context, which is why every unit sends the whole register under its
// own code.
Passo passo081() {
    using C = Campo<Linha081>;
    // The key is built inline from the inspector's raw code. Each record is 111 characters.
    return produzido<Linha081>({
        .numero = 81, .rotulo = "081. FISCAL DE OBRA", .nomeArquivo = "Fiscal.txt", .tag = "Fiscal",
        .inicial = SEMPRE, .comprimentoRegistro = 111,
        .campos = {
            C::tipoRegistro(),
            C::numero("Unidade Gestora", 4, [](const Linha081& l) { return l.c->unidade; }),
            {"Código do Fiscal", 10, [](const Linha081& l) { return LIMPA_TEXTO(l.CODIGO.texto()); }},
            {"Nome do Fiscal", 50, [](const Linha081& l) { return LIMPA_TEXTO(l.NOME.texto()); }},
            {"Registro no CREA", 16, [](const Linha081& l) { return LIMPA_TEXTO(l.CREA.texto()); }},
            {"CPF do Fiscal", 20, [](const Linha081& l) { return SO_NUMEROS(l.CPF.texto()); }},
            C::sequencia(),
        },
        .chave = [](const Linha081& l) { return "FISCAL " + l.CODIGO.texto(); },
        .selecoes = {selecao<Linha081>(SQL_081, semParametros)},
        .gerar = registroPorLinha<Linha081>,
    });
}

// ---------------------------------------------------------------------------------------
// 082. OBRAS

struct Linha082 : LinhaSelecao {
    // SQL_082 selects A.*, so each name here must be a column of CADOBRA. No ANO or MES is
    // fetched, and file 082 writes no competence field.
    Col NUMERO{this, "NUMERO"}, DATA{this, "DATA"}, DESCRICAO{this, "DESCRICAO"}, PRAZO{this, "PRAZO"},
        DATACON{this, "DATACON"}, DATAREC{this, "DATAREC"}, DATAINI{this, "DATAINI"}, SITUACAO{this, "SITUACAO"},
        VALOR{this, "VALOR"}, NUMLIC{this, "NUMLIC"}, JUSTIFICATIVA{this, "JUSTIFICATIVA"},
        CONTRATO{this, "CONTRATO"}, LOCALIZACAO{this, "LOCALIZACAO"}, CEP{this, "CEP"}, BAIRRO{this, "BAIRRO"},
        FUNCAO{this, "FUNCAO"}, TIPO{this, "TIPO"}, UNIDADE{this, "UNIDADE"}, QUANT{this, "QUANT"};
    // gerar082 fills this field through arq.valor before the record is written. The field writer
    // only copies it, so the amount's log row appears at preparation time.
    std::string valor;       // the amount field, encoded
    // This holds the decimal text of numeroDaUnidade's result ("05" becomes "5"), or stays empty
    // when the unit starts with no number. It is written into the 2-place Unidade field.
    std::string unidade;     // the unit field's number, or nothing
    // This is "0" for a null quantity; otherwise it holds the thousandths digits from
    // digitosDaQuantidade. It is written into the 16-place Quantidade field.
    std::string quantidade;  // the quantity field's digits
};

// The works of the managing unit's entities contracted in the month (contract date).
const char* const SQL_082 =
    "SELECT A.* FROM CADOBRA A INNER JOIN TABEMPRESA Z ON Z.EMPRESA = A.EMPRESA WHERE (Z.CODAUDESP = ?) AND "
    "(A.DATACON >= ? AND A.DATACON <= ?)";

// The raw work number serves as the step's key and also as the base of gerar082's own messages. As
// a result, every log row about one work carries the same "OBRA n" text.
std::string chave082(const Linha082& l) { return "OBRA " + l.NUMERO.texto(); }

// The court's work type from the first two characters of the local type; any other
// beginning, an empty type included, is "8" (other works).
std::string tipoDaObra(std::string_view tipo) {
    // Local types "25" to "32" map in order to court types "1" to "8". The table is static, so it
    // is built once for all rows.
    static const std::pair<std::string_view, const char*> tabela[] = {
        {"25", "1"}, {"26", "2"}, {"27", "3"}, {"28", "4"}, {"29", "5"}, {"30", "6"}, {"31", "7"}, {"32", "8"},
    };
    // Only the first two characters are compared. For example, "27 - PONTE" gives "27" and
    // therefore type "3".
    const std::string_view inicio = format::primeirosCaracteres(tipo, 2);
    // The search is linear over eight distinct entries, so at most one can match.
    for (const auto& [de, para] : tabela)
        if (inicio == de) return para;
    // Any type whose first two characters are not in the table falls here.
    return "8";
}

// The situation: the first character after trimming when it is a digit, else nothing.
std::string situacaoDaObra(std::string_view situacao) {
    // Leading and trailing blanks are removed first, so "  3-EM ANDAMENTO" still yields "3".
    const std::string_view s = format::apara(situacao);
    // An empty or blank situation, or one starting with a letter such as "A", gives an empty
    // string rather than a guessed digit.
    if (s.empty() || s.front() < '0' || s.front() > '9') return {};
    // Only one character is kept, so "12" gives "1"; the field has a single place.
    return std::string(1, s.front());
}

// The unit of measure as the court numbers it: the whole number its first two characters
// write ("05" is 5), or nullopt when they write none.
std::optional<std::int64_t> numeroDaUnidade(std::string_view unidade) {
    // Only the first two characters are parsed. For example, "05 - METRO" reads "05", which is 5.
    // A unit starting "M2" gives nullopt, and gerar082 then writes the field blank and logs the
    // work.
    return inteiroDeTexto(format::primeirosCaracteres(unidade, 2));
}

// The quantity in thousandths, without leading zeros: 12.5 is 12500, 0 is 0.
std::string digitosDaQuantidade(const Valor& v) {
    // Decimal and integer values go through decimal(), which keeps their digits exact. Any other
    // kind is read through real(). Either way the text carries three decimal places.
    const std::string texto = (v.tipo() == Valor::Tipo::Decimal || v.tipo() == Valor::Tipo::Inteiro)
                                  ? format::VALOR_TEXTO(3, v.decimal())
                                  : format::VALOR_TEXTO(3, v.real());
    // After formatting to 16 places, SO_NUMEROS keeps only the digits. The result is the quantity
    // times a thousand: 12.5 becomes "12.500" and then 12500.
    return SO_NUMEROS(format::FORMATA_VALOR(texto, 16));
}

// This is the log type for unit-of-measure errors. A null quantity is logged under the shared
// TIPO_VALOR_NULO instead.
const char* const TIPO_OBRA = "OBRAS";
// This is the advice shown beside a unit error. It asks for exactly what numeroDaUnidade reads: a
// unit that starts with its numeric code.
const char* const SOLUCAO_UNIDADE_OBRA =
    "INFORME NO CADASTRO DA OBRA, NO SISTEMA CONTÁBIL, A UNIDADE DE MEDIDA COMEÇANDO PELO SEU CÓDIGO NUMÉRICO "
    "(EX.: 01) E GERE O ARQUIVO NOVAMENTE";
// This is the advice shown beside a null-quantity log row.
const char* const SOLUCAO_QUANTIDADE_OBRA =
    "INFORME NO CADASTRO DA OBRA, NO SISTEMA CONTÁBIL, A QUANTIDADE E GERE O ARQUIVO NOVAMENTE";

// A unit that does not begin with a number, or a work without a quantity, does not stop
// the file: the field goes blank (the quantity as zero) and the user is told which work
// and which field to correct.
void gerar082(ContextoGeracao& ctx, SaidaArquivo<Linha082>& arq) {
    // The file name is taken once and prefixes every log key written here, so these rows read as
    // belonging to Obra.txt.
    const std::string arquivo = arq.passo().nomeArquivo;
    // The lambda runs once per row of SQL_082. Every prepared member is set inside it before that
    // row's record is written.
    paraCadaLinha(ctx, arq, [&](Linha082& l) {
        // The key is computed once and reused by the amount check and by both messages of the row.
        const std::string chave = chave082(l);
        // The amount is prepared first, so for one work a missing amount is logged before any unit
        // or quantity problem.
        l.valor = arq.valor(l.VALOR.valor(), 16, "Valor da Obra", chave);
        // The unit is read once as text. Both the number check and the message use this copy.
        const std::string unidade = l.UNIDADE.texto();
        // n is an optional. When the first two characters parse, its value becomes the field.
        if (const auto n = numeroDaUnidade(unidade)) {
            // std::to_string drops the leading zero. For example, 5 is written "5" and 12 is
            // written "12", and both fit the two places.
            l.unidade = std::to_string(*n);
        } else {
            // The field is left empty, so the record carries a blank unit, as the message tells
            // the user.
            l.unidade.clear();
            // EM_BRANCO separates the two cases. An empty unit gives "UNIDADE DE MEDIDA NÃO
            // INFORMADA", while a unit such as "M2" gives 'A UNIDADE DE MEDIDA "M2" NÃO COMEÇA POR
            // UM NÚMERO'.
            const std::string erro = format::EM_BRANCO(unidade)
                                         ? std::string("UNIDADE DE MEDIDA NÃO INFORMADA")
                                         : "A UNIDADE DE MEDIDA \"" + unidade + "\" NÃO COMEÇA POR UM NÚMERO";
            // The key reads, for example, "Obra.txt OBRA 15 UNIDADE". The error is only logged,
            // and the work's record is still written below.
            arq.erro(TIPO_OBRA, arquivo + " " + chave + " UNIDADE", erro + " - CAMPO \"Unidade\" GRAVADO EM BRANCO",
                     SOLUCAO_UNIDADE_OBRA);
        }
        // Only a null quantity is treated as missing. A stored zero passes through
        // digitosDaQuantidade, gives "0" and logs nothing.
        if (l.QUANT.nulo()) {
            // "0" is the same text digitosDaQuantidade yields for zero, so a missing quantity and
            // a zero quantity look alike in the file. Only the log separates them.
            l.quantidade = "0";
            // The key ends in QUANTIDADE, so the user can tell this row from the UNIDADE row of
            // the same work.
            arq.erro(TIPO_VALOR_NULO, arquivo + " " + chave + " QUANTIDADE",
                     "VALOR NÃO INFORMADO NO CAMPO \"Quantidade\" - GRAVADO COMO ZERO", SOLUCAO_QUANTIDADE_OBRA);
        } else {
            // For example, a quantity of 3.25 becomes "3250".
            l.quantidade = digitosDaQuantidade(l.QUANT.valor());
        }
        // The record is written only after valor, unidade and quantidade are set, because those
        // three fields read the members rather than the row.
        arq.detalhe(l);
    });
}

// This file uses gerar082 instead of the plain row generator because three of its fields come from
// prepared members. DATAINI feeds both start-date fields, and each record is 794 characters.
Passo passo082() {
    using C = Campo<Linha082>;
    // The selection filters on the contract date DATACON. Files 083, 084 and 086 filter the same
    // works by DATA instead.
    return produzido<Linha082>({
        .numero = 82, .rotulo = "082. OBRAS", .nomeArquivo = "Obra.txt", .tag = "Obra", .inicial = SEMPRE,
        .comprimentoRegistro = 794,
        .campos = {
            C::tipoRegistro(),
            C::numero("Unidade Gestora", 4, [](const Linha082& l) { return l.c->unidade; }),
            {"Número da Obra", 10, [](const Linha082& l) { return LIMPA_TEXTO(l.NUMERO.texto()); }},
            C::data("Data da Obra", [](const Linha082& l) { return dataTce(l.DATA); }),
            {"Descrição da Obra", 255, [](const Linha082& l) { return LIMPA_TEXTO(l.DESCRICAO.texto()); }},
            C::numero("Prazo", 6, [](const Linha082& l) { return l.PRAZO.texto(); }),
            C::data("Data do Contrato", [](const Linha082& l) { return dataTce(l.DATACON); }),
            C::data("Data de Recebimento", [](const Linha082& l) { return dataTce(l.DATAREC); }),
            C::data("Data de Início", [](const Linha082& l) { return dataTce(l.DATAINI); }),
            C::data("Data de Início da Execução", [](const Linha082& l) { return dataTce(l.DATAINI); }),
            C::numero("Situação", 1, [](const Linha082& l) { return situacaoDaObra(l.SITUACAO.texto()); }),
            // Framed by the file's loop: its log row for a missing amount comes before those of
            // the unit and the quantity.
            C::valorEscrito("Valor da Obra", 16, [](const Linha082& l) { return l.valor; }),
            C::brancos("Brancos", 16),
            {"Número da Licitação", 36, [](const Linha082& l) { return LIMPA_TEXTO(l.NUMLIC.texto()); }},
            C::brancos("Brancos", 9),
            {"Justificativa", 255, [](const Linha082& l) { return LIMPA_TEXTO(l.JUSTIFICATIVA.texto()); }},
            C::fixo("Indicador Fixo", 1, "N"),
            {"Obra com Contrato", 1, [](const Linha082& l) { return LIMPA_TEXTO(l.CONTRATO.texto()); }},
            {"Localização", 50, [](const Linha082& l) { return LIMPA_TEXTO(l.LOCALIZACAO.texto()); }},
            {"CEP", 8, [](const Linha082& l) { return LIMPA_TEXTO(l.CEP.texto()); }},
            {"Bairro", 50, [](const Linha082& l) { return LIMPA_TEXTO(l.BAIRRO.texto()); }},
            {"Função", 6,
             [](const Linha082& l) {
                 // The first five characters of the function are kept in a 6-place field. For
                 // example, "12361 ENSINO" gives "12361".
                 return LIMPA_TEXTO(format::primeirosCaracteres(l.FUNCAO.texto(), 5));
             }},
            {"Tipo da Obra", 1, [](const Linha082& l) { return tipoDaObra(l.TIPO.texto()); }},
            C::numero("Unidade", 2, [](const Linha082& l) { return l.unidade; }),
            C::numero("Quantidade", 16, [](const Linha082& l) { return l.quantidade; }),
            C::sequencia(),
        },
        .chave = chave082,
        .selecoes = {selecao<Linha082>(SQL_082, unidadeEPeriodo)},
        .gerar = gerar082,
    });
}

// ---------------------------------------------------------------------------------------
// 083. OBRA FISCAL

struct Linha083 : LinhaSelecao {
    // NUMFISCAL, DTINI and DTFIM come from CADOBRAFISCAL, so each inspector of a work makes one
    // row. ANO and MES come from the work's DATA.
    Col NUMERO{this, "NUMERO"}, NUMFISCAL{this, "NUMFISCAL"}, DTINI{this, "DTINI"}, DTFIM{this, "DTFIM"},
        ANO{this, "ANO"}, MES{this, "MES"};
};

// The inspectors of the managing unit's works dated in the month (the work's own date,
// not its contract date).
const char* const SQL_083 =
    "SELECT A.NUMERO, B.NUMFISCAL, B.DTINI, B.DTFIM, EXTRACT(YEAR FROM A.DATA) AS ANO, EXTRACT(MONTH FROM A.DATA) AS "
    "MES FROM CADOBRA A INNER JOIN CADOBRAFISCAL B ON B.NUMOBRA = A.NUMERO INNER JOIN TABEMPRESA Z ON Z.EMPRESA = "
    "A.EMPRESA WHERE (Z.CODAUDESP = ?) AND (A.DATA >= ? AND A.DATA <= ?)";

// One 73-character record is written per work and inspector pair. The key names both, so two
// inspectors of one work log under different keys.
Passo passo083() {
    using C = Campo<Linha083>;
    // The selection uses the work's own DATA, so a work contracted in one month but dated in
    // another appears here in the month of its date.
    return produzido<Linha083>({
        .numero = 83, .rotulo = "083. OBRA FISCAL", .nomeArquivo = "ObraFis.txt", .tag = "ObraFis",
        .inicial = SEMPRE, .comprimentoRegistro = 73,
        .campos = {
            C::tipoRegistro(),
            C::numero("Unidade Gestora", 4, [](const Linha083& l) { return l.c->unidade; }),
            {"Número da Obra", 10, [](const Linha083& l) { return LIMPA_TEXTO(l.NUMERO.texto()); }},
            C::brancos("Brancos", 16),
            {"Número do Fiscal", 10, [](const Linha083& l) { return LIMPA_TEXTO(l.NUMFISCAL.texto()); }},
            C::numero("Competência", 6, [](const Linha083& l) { return competencia(l.ANO, l.MES); }),
            C::data("Início da Fiscalização", [](const Linha083& l) { return dataTce(l.DTINI); }),
            C::data("Fim da Fiscalização", [](const Linha083& l) { return dataTce(l.DTFIM); }),
            C::sequencia(),
        },
        .chave = [](const Linha083& l) { return "OBRA " + l.NUMERO.texto() + " FISCAL " + l.NUMFISCAL.texto(); },
        .selecoes = {selecao<Linha083>(SQL_083, unidadeEPeriodo)},
        .gerar = registroPorLinha<Linha083>,
    });
}

// ---------------------------------------------------------------------------------------
// 084. OBRA MEDIÇÃO

struct Linha084 : LinhaSelecao {
    // Apart from NUMERO, ANO and MES, every column comes from CADOBRAMEDICAO, and each measurement
    // of a work makes its own row. The competence is the work's month, not the measurement's.
    Col NUMERO{this, "NUMERO"}, NUMMED{this, "NUMMED"}, ANO{this, "ANO"}, MES{this, "MES"}, DTINI{this, "DTINI"},
        DTFIM{this, "DTFIM"}, DTMED{this, "DTMED"}, VALOR{this, "VALOR"}, NOTA{this, "NOTA"}, DTNOTA{this, "DTNOTA"},
        NUMFISCAL1{this, "NUMFISCAL1"}, NUMFISCAL2{this, "NUMFISCAL2"}, CPF{this, "CPF"}, NOME{this, "NOME"};
};

// The measurements of the managing unit's works dated in the month.
const char* const SQL_084 =
    "SELECT A.NUMERO, B.NUMMED, EXTRACT(YEAR FROM A.DATA) AS ANO, EXTRACT(MONTH FROM A.DATA) AS MES, B.DTINI, "
    "B.DTFIM, B.DTMED, B.VALOR, B.NOTA, B.DTNOTA, B.NUMFISCAL1, B.NUMFISCAL2, B.CPF, B.NOME FROM CADOBRA A INNER "
    "JOIN CADOBRAMEDICAO B ON B.NUMOBRA = A.NUMERO INNER JOIN TABEMPRESA Z ON Z.EMPRESA = A.EMPRESA WHERE "
    "(Z.CODAUDESP = ?) AND (A.DATA >= ? AND A.DATA <= ?)";

// The key pairs the work with the measurement number, which separates several measurements of one
// work in the log.
std::string chave084(const Linha084& l) { return "OBRA " + l.NUMERO.texto() + " MEDICAO " + l.NUMMED.texto(); }

// Because the filter is on the work's date, all the work's measurements are sent together,
// whatever their own DTMED. Each record is 240 characters.
Passo passo084() {
    using C = Campo<Linha084>;
    return produzido<Linha084>({
        .numero = 84, .rotulo = "084. OBRA MEDIÇÃO", .nomeArquivo = "ObraMed.txt", .tag = "ObraMed",
        .inicial = SEMPRE, .comprimentoRegistro = 240,
        .campos = {
            C::tipoRegistro(),
            C::numero("Unidade Gestora", 4, [](const Linha084& l) { return l.c->unidade; }),
            {"Número da Obra", 10, [](const Linha084& l) { return LIMPA_TEXTO(l.NUMERO.texto()); }},
            {"Número da Medição", 10, [](const Linha084& l) { return LIMPA_TEXTO(l.NUMMED.texto()); }},
            C::numero("Competência", 6, [](const Linha084& l) { return competencia(l.ANO, l.MES); }),
            C::data("Início do Período", [](const Linha084& l) { return dataTce(l.DTINI); }),
            C::data("Fim do Período", [](const Linha084& l) { return dataTce(l.DTFIM); }),
            C::data("Data da Medição", [](const Linha084& l) { return dataTce(l.DTMED); }),
            C::quantia("Valor Medido", 16, [](const Linha084& l) { return l.VALOR.valor(); }, "Valor Medido"),
            {"Número da Nota Fiscal", 20, [](const Linha084& l) { return LIMPA_TEXTO(l.NOTA.texto()); }},
            C::data("Data da Nota Fiscal", [](const Linha084& l) { return dataTce(l.DTNOTA); }),
            {"Número do Primeiro Fiscal", 10, [](const Linha084& l) { return LIMPA_TEXTO(l.NUMFISCAL1.texto()); }},
            {"Número do Segundo Fiscal", 10, [](const Linha084& l) { return LIMPA_TEXTO(l.NUMFISCAL2.texto()); }},
            // The cleaned text, dots kept, as the layout sends it.
            {"CPF", 11, [](const Linha084& l) { return LIMPA_TEXTO(l.CPF.texto()); }},
            {"Nome", 100, [](const Linha084& l) { return LIMPA_TEXTO(l.NOME.texto()); }},
            C::sequencia(),
        },
        .chave = chave084,
        .selecoes = {selecao<Linha084>(SQL_084, unidadeEPeriodo)},
        .gerar = registroPorLinha<Linha084>,
    });
}

// ---------------------------------------------------------------------------------------
// 086. OBRA CONTRATO

struct Linha086 : LinhaSelecao {
    // CODIGO is the contract code from CONTRATOS. ANO and MES are the year and month of the work's
    // DATA.
    Col NUMERO{this, "NUMERO"}, CODIGO{this, "CODIGO"}, ANO{this, "ANO"}, MES{this, "MES"};
};

// The contracts of the managing unit's works dated in the month.
const char* const SQL_086 =
    "SELECT A.NUMERO, B.CODIGO, EXTRACT(YEAR FROM A.DATA) AS ANO, EXTRACT(MONTH FROM A.DATA) AS MES FROM CADOBRA A "
    "INNER JOIN CONTRATOS B ON B.NUMOBRA = A.NUMERO INNER JOIN TABEMPRESA Z ON Z.EMPRESA = A.EMPRESA WHERE "
    "(Z.CODAUDESP = ?) AND (A.DATA >= ? AND A.DATA <= ?)";

// The link runs from CONTRATOS.NUMOBRA to the work. The inner join means a work with no contract
// pointing at it writes no record, and a work with several contracts writes one record each.
Passo passo086() {
    using C = Campo<Linha086>;
    // Each record is 47 characters, with the key naming both the work and the contract.
    return produzido<Linha086>({
        .numero = 86, .rotulo = "086. OBRA CONTRATO", .nomeArquivo = "ObraContrato.txt", .tag = "ObraContrato",
        .inicial = SEMPRE, .comprimentoRegistro = 47,
        .campos = {
            C::tipoRegistro(),
            C::numero("Unidade Gestora", 4, [](const Linha086& l) { return l.c->unidade; }),
            {"Número da Obra", 10, [](const Linha086& l) { return LIMPA_TEXTO(l.NUMERO.texto()); }},
            {"Número do Contrato", 16, [](const Linha086& l) { return LIMPA_TEXTO(l.CODIGO.texto()); }},
            C::numero("Competência", 6, [](const Linha086& l) { return competencia(l.ANO, l.MES); }),
            C::sequencia(),
        },
        .chave = [](const Linha086& l) { return "OBRA " + l.NUMERO.texto() + " CONTRATO " + l.CODIGO.texto(); },
        .selecoes = {selecao<Linha086>(SQL_086, unidadeEPeriodo)},
        .gerar = registroPorLinha<Linha086>,
    });
}

}  // namespace

// The steps are listed in ascending file number. The layout steps occupy their own places in the
// order, and naoProduzido fills the rest with a number, label and file name.
std::vector<Passo> passos_068_086() {
    // A new vector is built on each call, and each produced step is constructed afresh by its
    // builder.
    return {
        naoProduzido(68, "068. INSCRIÇÃO OPERAÇÃO DE CRÉDITO - DIVIDA FUNDADA", "DivFunda.txt", SEMPRE),
        naoProduzido(69, "069. MOVIMENTAÇÃO DA OPERAÇÃO DE CRÉDITO", "MovDivid.txt", SEMPRE),
        passo070(),
        passo071(),
        passo072(),
        naoProduzido(73, "073. DOTAÇÃO DE CONVÊNIO", "DotConv.txt", SEMPRE),
        naoProduzido(74, "074. BOLSISTA/ESTAGIÁRIO", "Bolsa.txt", SEMPRE),
        naoProduzido(75, "075. CONCURSO", "Concurso.txt", SEMPRE),
        naoProduzido(76, "076. ESPECIALIDADES DE CONCURSO", "Area.txt", SEMPRE),
        naoProduzido(78, "078. ATOS DE PESSOAL", "Pessoal.txt", SEMPRE),
        naoProduzido(79, "079. BENEFICIÁRIOS DE PENSÃO", "BenefPen.txt", SEMPRE),
        naoProduzido(80, "080. PROVENTOS APOSENTADORIA/PENSAO", "ProvApo.txt", SEMPRE),
        passo081(),
        passo082(),
        passo083(),
        passo084(),
        naoProduzido(85, "085. CONTRATAÇÃO DE MÃO DE OBRA", "ContrataMdo.txt", SEMPRE),
        passo086(),
    };
}

}  // namespace siga::generation::layouts
