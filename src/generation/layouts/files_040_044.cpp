// Files 040, 041 and 044: the commitments of the month with their creditor, bidding and
// contract, the reinforcements and annulments of commitments, and the liquidations. The
// numbers 042 and 043 have no step at all.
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

// ---------------------------------------------------------------------------------------
// What the three files share

// The commitment's description: line breaks dropped, cleaned, at most 250 characters; the
// field is 255 wide, so its last five characters are always spaces.
constexpr std::size_t LIMITE_DESCRICAO = 250;
constexpr int LARGURA_DESCRICAO = 255;

std::string descricaoEmpenho(std::string_view produ) {
    const std::string limpa = LIMPA_TEXTO(format::TIRA_ENTER(produ));
    return std::string(format::primeirosCaracteres(limpa, LIMITE_DESCRICAO));
}

// ---------------------------------------------------------------------------------------
// 040. EMPENHOS

struct Linha040 : LinhaSelecao {
    Col UNIDADE{this, "UNIDADE"}, NEMPG{this, "NEMPG"}, NUMLIC{this, "NUMLIC"}, ORGAO{this, "ORGAO"},
        PROJATIV{this, "PROJATIV"}, CATEC{this, "CATEC"}, VADEM{this, "VADEM"}, PRODU{this, "PRODU"},
        TPEM{this, "TPEM"}, DATAE{this, "DATAE"}, CONTRATO{this, "CONTRATO"}, NOME{this, "NOME"}, ANO{this, "ANO"},
        MES{this, "MES"}, INSMF{this, "INSMF"}, FUNCAO{this, "FUNCAO"}, SUBFUNCAO{this, "SUBFUNCAO"},
        PROGRAMA{this, "PROGRAMA"}, CODIF{this, "CODIF"}, PROC{this, "PROC"},
        CONTRATO_CADASTRADO{this, "CONTRATO_CADASTRADO"}, LICITACAO_CADASTRADA{this, "LICITACAO_CADASTRADA"};
    Col FONCODIGO{this, "FONCODIGO"};
    std::string fonte;  // FONTE_TCE of FONCODIGO
};

// The commitments of the month on the entity's budget lines, reinforcements apart. Whether
// the contract and the bidding process the commitment cites are registered comes with the
// row, compared as stored: no statement per commitment, and a code holding an apostrophe
// is a code like any other.
const char* const SQL_040 =
    "SELECT B.UNIDADE, A.NEMPG, A.PROCLIC AS NUMLIC, (B.PODER||B.ORGAO) AS ORGAO, B.PROJATIV, B.FONCODIGO, A.CATEC, "
    "A.VADEM, A.PRODU, A.TPEM, A.DATAE, A.CONTRATO, C.NOME, EXTRACT(YEAR FROM A.DATAE) AS ANO, "
    "EXTRACT(MONTH FROM A.DATAE) AS MES, C.INSMF, B.ORGAO, B.FUNCAO, B.SUBFUNCAO, B.PROGRAMA, C.CODIF, A.PROC, "
    "CASE WHEN EXISTS (SELECT 1 FROM CONTRATOS K WHERE K.CODIGO = A.CONTRATO) THEN 'S' ELSE 'N' END "
    "AS CONTRATO_CADASTRADO, "
    "CASE WHEN EXISTS (SELECT 1 FROM CADLIC L WHERE L.PROCLIC = A.PROCLIC) THEN 'S' ELSE 'N' END "
    "AS LICITACAO_CADASTRADA "
    "FROM DESPES A INNER JOIN DESDIS B ON B.FICHA = A.FICHA INNER JOIN TABEMPRESA Z ON Z.EMPRESA = B.EMPRESA "
    "INNER JOIN DESFOR C ON C.CODIF = A.CODIF WHERE (Z.CODAUDESP = ?) AND (A.VADEM > 0) AND (B.EXTRA = 'N') AND "
    "((A.REFORCO = 'N') OR (A.REFORCO IS NULL)) AND (A.DATAE >= ? AND A.DATAE <= ?) ORDER BY A.NEMPG";

// A number of process as the court writes it, NNNN/YY; nothing for a blank one.
std::string processoTce(const Col& numero, const Comum& c) {
    return format::FORMATA_NUMERO_ANO(numero.texto(), "/", c.ano);
}

// Ordinary "3", global "2", anything else (estimative, none) "1".
std::string tipoEmpenho(std::string_view tpem) {
    const std::string_view t = format::apara(tpem);
    if (t == "OR") return "3";
    if (t == "GL") return "2";
    return "1";
}

// A creditor without a document goes with the court's placeholder.
const char* const DOCUMENTO_AUSENTE = "11111111111";

std::string documentoCredor(const Col& insmf) {
    const std::string doc = insmf.texto();
    if (format::apara(doc).empty()) return DOCUMENTO_AUSENTE;
    return SO_NUMEROS(doc);
}

// The expense nature: the first eight digits of the local item, as the layout's number
// field keeps them. A longer local item cut this way is the layout's rule, not a number
// out of range: it is not reported.
std::string naturezaDespesa(std::string_view catec) { return format::FORMATA_NUMERO(SO_NUMEROS(catec), 8); }

bool temContrato(const Linha040& l) { return !EM_BRANCO_OU_NULO(l.CONTRATO.valor()); }
bool temLicitacao(const Linha040& l) { return !EM_BRANCO_OU_NULO(l.NUMLIC.valor()); }
std::string simNao(bool sim) { return sim ? "S" : "N"; }

// The exemption process goes only when the commitment cites no bidding process.
std::string processoDispensa(const Linha040& l) { return temLicitacao(l) ? std::string() : processoTce(l.PROC, *l.c); }

std::string chave040(const Linha040& l) { return "EMPENHO " + l.NEMPG.texto(); }

const char* const TIPO_EMPENHOS = "EMPENHOS";
const char* const SOLUCAO_CONTRATO = "INFORME NO MODULO CONTAS MENU \"CADASTRO AUXILIARES\" - \"CONTRATOS\"";
const char* const SOLUCAO_LICITACAO = "INFORME NO MODULO COMPRAS MENU \"LICITACOES\"";

// The record is written first; the checks only report.
void verificar040(SaidaArquivo<Linha040>& arq, const Linha040& l) {
    const std::string empenho = " - EMP. " + l.NEMPG.texto() + ")";
    if (!format::VALIDA_CPF_CNPJ(l.INSMF.texto()))
        arq.erro(TIPO_EMPENHOS, "(FORN. " + l.CODIF.texto() + empenho, ERRO_CPF_CNPJ, SOLUCAO_FORNECEDORES);
    if (temContrato(l) && l.CONTRATO_CADASTRADO.texto() != "S")
        arq.erro(TIPO_EMPENHOS, "(COD. " + l.CONTRATO.texto() + empenho, "NUMERO DO CONTRATO NAO ENCONTRADO",
                 SOLUCAO_CONTRATO);
    if (temLicitacao(l) && l.LICITACAO_CADASTRADA.texto() != "S")
        arq.erro(TIPO_EMPENHOS, "(COD. " + l.NUMLIC.texto() + empenho, "NUMERO DA LICITACAO NAO ENCONTRADO",
                 SOLUCAO_LICITACAO);
}

void gerar040(ContextoGeracao& ctx, SaidaArquivo<Linha040>& arq) {
    paraCadaLinha(ctx, arq, [&](Linha040& l) {
        l.fonte = ctx.fontes.FONTE_TCE(l.FONCODIGO.texto());
        arq.detalhe(l);
        verificar040(arq, l);
    });
}

Passo passo040() {
    using C = Campo<Linha040>;
    return produzido<Linha040>({
        .numero = 40, .rotulo = "040. EMPENHOS", .nomeArquivo = "Empenho.txt", .tag = "Empenho",
        .inicial = SEMPRE, .comprimentoRegistro = 500,
        .campos = {
            C::tipoRegistro(),
            C::numero("Unidade Gestora", 4, [](const Linha040& l) { return l.c->unidade; }),
            C::numero("Unidade Orçamentária", 4, [](const Linha040& l) { return l.UNIDADE.texto(); }),
            C::numero("Número do Empenho", 10, [](const Linha040& l) { return l.NEMPG.texto(); }),
            {"Processo Licitatório", 36, [](const Linha040& l) { return processoTce(l.NUMLIC, *l.c); }},
            C::numero("Exercício", 4, [](const Linha040& l) { return l.ANO.texto(); }),
            {"Tipo do Projeto/Atividade", 1,
             [](const Linha040& l) { return tipoProjetoAtividade(l.PROJATIV.texto()); }},
            C::numero("Projeto/Atividade", 4, [](const Linha040& l) { return l.PROJATIV.texto(); }),
            C::numero("Fonte de Recurso", 4, [](const Linha040& l) { return l.fonte; }),
            C::brancos("Brancos", 14),
            {"Natureza da Despesa", 8, [](const Linha040& l) { return naturezaDespesa(l.CATEC.texto()); }},
            C::quantia("Valor do Empenho", 16, [](const Linha040& l) { return l.VADEM.valor(); }, "VALOR DO EMPENHO"),
            {"Descrição", LARGURA_DESCRICAO, [](const Linha040& l) { return descricaoEmpenho(l.PRODU.texto()); }},
            {"Tipo do Empenho", 1, [](const Linha040& l) { return tipoEmpenho(l.TPEM.texto()); }},
            C::data("Data do Empenho", [](const Linha040& l) { return dataTce(l.DATAE); }),
            {"Contrato", 16, [](const Linha040& l) { return l.CONTRATO.texto(); }},
            {"Nome do Credor", 50, [](const Linha040& l) { return LIMPA_TEXTO(l.NOME.texto()); }},
            C::numero("Competência", 6,
                      [](const Linha040& l) { return competencia(l.ANO, l.MES); }),
            {"CPF/CNPJ do Credor", 14, [](const Linha040& l) { return documentoCredor(l.INSMF); }},
            {"Tipo de Pessoa", 1, [](const Linha040& l) { return tipoPessoa(l.INSMF); }},
            C::numero("Órgão", 4, [](const Linha040& l) { return quatroPrimeiros(l.ORGAO.texto()); }),
            {"Processo de Dispensa", 16, processoDispensa},
            C::fixo("Código Fixo", 1, "0"),
            C::numero("Função", 2, [](const Linha040& l) { return l.FUNCAO.texto(); }),
            C::numero("Subfunção", 4, [](const Linha040& l) { return l.SUBFUNCAO.texto(); }),
            C::numero("Programa", 4, [](const Linha040& l) { return l.PROGRAMA.texto(); }),
            {"Possui Contrato", 1, [](const Linha040& l) { return simNao(temContrato(l)); }},
            {"Possui Licitação", 1, [](const Linha040& l) { return simNao(temLicitacao(l)); }},
            C::sequencia(),
        },
        .chave = chave040,
        .selecoes = {selecao<Linha040>(SQL_040, unidadeEPeriodo)},
        .gerar = gerar040,
    });
}

// ---------------------------------------------------------------------------------------
// 041. MOVIMENTAÇÃO DE EMPENHOS

struct Linha041 : LinhaSelecao {
    Col UNIDADE{this, "UNIDADE"}, NEMPG{this, "NEMPG"}, ORGAO{this, "ORGAO"}, DATAE{this, "DATAE"}, ANO{this, "ANO"},
        TIPO{this, "TIPO"}, PRODU{this, "PRODU"}, VADEM{this, "VADEM"};
};

// The reinforcements of the month ("A"), and the annulments ("D") under the number of the
// commitment each annuls; each summed per commitment, budget line, organ and date.
const char* const SQL_041 =
    "SELECT B.UNIDADE, A.NEMPG, A.FICHA, (B.PODER||B.ORGAO) AS ORGAO, A.DATAE, EXTRACT(YEAR FROM A.DATAE) AS ANO, "
    "EXTRACT(MONTH FROM A.DATAE) AS MES, CAST('A' AS VARCHAR(1)) AS \"TIPO\", (SELECT FIRST 1 H.PRODU FROM DESPES H "
    "WHERE H.NEMPG = A.NEMPG AND H.FICHA = A.FICHA) AS PRODU, SUM(A.VADEM) AS \"VADEM\" FROM DESPES A INNER JOIN "
    "DESDIS B ON B.FICHA = A.FICHA INNER JOIN TABEMPRESA Z ON Z.EMPRESA = B.EMPRESA INNER JOIN DESFOR C ON "
    "C.CODIF = A.CODIF WHERE (Z.CODAUDESP = ?) AND (A.VADEM > 0) AND (B.EXTRA = 'N') AND (A.REFORCO = 'S') AND "
    "(A.DATAE >= ? AND A.DATAE <= ?) GROUP BY 1,2,3,4,5,6,7,8 "
    "UNION "
    "SELECT B.UNIDADE, E.NEMPG, A.FICHA, (B.PODER||B.ORGAO) AS ORGAO, A.DATAE, EXTRACT(YEAR FROM A.DATAE) ANO, "
    "EXTRACT(MONTH FROM A.DATAE) AS MES, CAST('D' AS VARCHAR(1)) AS \"TIPO\", (SELECT FIRST 1 H.PRODU FROM DESPES H "
    "WHERE H.NEMPG = E.NEMPG AND H.FICHA = A.FICHA) AS PRODU, SUM(A.VADEM) AS \"VADEM\" FROM DESPES A INNER JOIN "
    "DESDIS B ON B.FICHA = A.FICHA INNER JOIN TABEMPRESA Z ON Z.EMPRESA = B.EMPRESA INNER JOIN DESFOR C ON "
    "C.CODIF = A.CODIF INNER JOIN DESPES E ON E.PKEMP = A.PKEMPA WHERE (Z.CODAUDESP = ? OR B.EMPRESA IS NULL) AND "
    "(A.VADEM < 0) AND (B.EXTRA = 'N') AND (A.DATAE >= ? AND A.DATAE <= ?) GROUP BY 1,2,3,4,5,6,7,8 ORDER BY 2,5";

// What the status line shows while the movements are written.
const char* const ROTULO_041_ABERTO = "V.15. MOVIMENTAÇÃO DE  EMPENHOS";

std::string chave041(const Linha041& l) {
    return "EMPENHO " + l.NEMPG.texto() + " " + l.TIPO.texto() + " " + format::FORMATA_DATA(l.DATAE.data());
}

void gerar041(ContextoGeracao& ctx, SaidaArquivo<Linha041>& arq) {
    arq.arquivo().rotuloStatus(ROTULO_041_ABERTO);
    registroPorLinha(ctx, arq);
}

Passo passo041() {
    using C = Campo<Linha041>;
    return produzido<Linha041>({
        .numero = 41, .rotulo = "041. MOVIMENTAÇÃO DE EMPENHOS", .nomeArquivo = "MovEmp.txt", .tag = "MovEmp",
        .inicial = SEMPRE, .comprimentoRegistro = 317,
        .campos = {
            C::tipoRegistro(),
            C::numero("Unidade Gestora", 4, [](const Linha041& l) { return l.c->unidade; }),
            C::numero("Unidade Orçamentária", 4, [](const Linha041& l) { return quatroPrimeiros(l.UNIDADE.texto()); }),
            C::numero("Número do Empenho", 10, [](const Linha041& l) { return l.NEMPG.texto(); }),
            C::numero("Exercício", 4, [](const Linha041& l) { return l.ANO.texto(); }),
            C::numero("Órgão", 4, [](const Linha041& l) { return quatroPrimeiros(l.ORGAO.texto()); }),
            {"Tipo da Movimentação", 1, [](const Linha041& l) { return l.TIPO.texto(); }},
            C::data("Data da Movimentação", [](const Linha041& l) { return dataTce(l.DATAE); }),
            // An annulment's negative sum goes as its magnitude (the amount's framing drops the sign).
            C::quantia("Valor da Movimentação", 16, [](const Linha041& l) { return l.VADEM.valor(); },
                       "VALOR DA MOVIMENTAÇÃO"),
            {"Descrição", LARGURA_DESCRICAO, [](const Linha041& l) { return descricaoEmpenho(l.PRODU.texto()); }},
            C::sequencia(),
        },
        .chave = chave041,
        .selecoes = {selecao<Linha041>(SQL_041, unidadeEPeriodoDuasVezes)},
        .gerar = gerar041,
    });
}

// ---------------------------------------------------------------------------------------
// 044. LIQUIDAÇÃO DESPESA

struct Linha044 : LinhaSelecao {
    Col NEMPG{this, "NEMPG"}, DATAE{this, "DATAE"}, ORGAO{this, "ORGAO"}, UNIDADE{this, "UNIDADE"}, ANO{this, "ANO"},
        MES{this, "MES"}, VADEM{this, "VADEM"};
};

// The liquidations of the month of the entity's budget lines, summed per commitment,
// date, organ and budget unit; their annulments (negative) stay out.
const char* const SQL_044 =
    "SELECT D.NEMPG, A.DATAE, (B.PODER||B.ORGAO) AS ORGAO, B.UNIDADE, EXTRACT(YEAR FROM A.DATAE) AS ANO, "
    "EXTRACT(MONTH FROM A.DATAE) AS MES, SUM(A.VADEM) AS VADEM FROM VIEWLIQ A INNER JOIN DESPES D ON "
    "D.PKEMP = A.PKEMP INNER JOIN DESDIS B ON B.FICHA = D.FICHA INNER JOIN TABEMPRESA Z ON Z.EMPRESA = B.EMPRESA "
    "INNER JOIN DESFOR C ON C.CODIF = D.CODIF WHERE (Z.CODAUDESP = ?) AND (A.DATAE >= ? AND A.DATAE <= ?) AND "
    "(B.EXTRA = 'N') AND (A.VADEM > 0) GROUP BY D.NEMPG, A.DATAE, B.PODER, B.ORGAO, B.UNIDADE";

std::string chave044(const Linha044& l) {
    return "EMPENHO " + l.NEMPG.texto() + " LIQUIDAÇÃO " + format::FORMATA_DATA(l.DATAE.data());
}

Passo passo044() {
    using C = Campo<Linha044>;
    return produzido<Linha044>({
        .numero = 44, .rotulo = "044. LIQUIDAÇÃO DESPESA", .nomeArquivo = "LiqEmp.txt", .tag = "LiqEmp",
        .inicial = SEMPRE, .comprimentoRegistro = 77,
        .campos = {
            C::tipoRegistro(),
            C::numero("Unidade Orçamentária", 4, [](const Linha044& l) { return l.UNIDADE.texto(); }),
            C::numero("Número do Empenho", 10, [](const Linha044& l) { return l.NEMPG.texto(); }),
            C::numero("Unidade Gestora", 4, [](const Linha044& l) { return l.c->unidade; }),
            C::data("Data da Liquidação", [](const Linha044& l) { return dataTce(l.DATAE); }),
            C::quantia("Valor da Liquidação", 16, [](const Linha044& l) { return l.VADEM.valor(); },
                       "VALOR DA LIQUIDAÇÃO"),
            C::numero("Exercício", 4, [](const Linha044& l) { return l.ANO.texto(); }),
            C::numero("Competência", 6,
                      [](const Linha044& l) { return competencia(l.ANO, l.MES); }),
            C::numero("Órgão", 4, [](const Linha044& l) { return quatroPrimeiros(l.ORGAO.texto()); }),
            C::numero("Número Fixo", 10, [](const Linha044&) { return std::string("0"); }),
            C::sequencia(),
        },
        .chave = chave044,
        .selecoes = {selecao<Linha044>(SQL_044, unidadeEPeriodo)},
        .gerar = registroPorLinha<Linha044>,
    });
}

}  // namespace

std::vector<Passo> passos_040_044() {
    return {
        passo040(),
        passo041(),
        passo044(),
    };
}

}  // namespace siga::generation::layouts
