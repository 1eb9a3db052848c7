// Files 087 to 099, the end of the run's second stage: the cash-book entries of earlier
// months reconciled in the month, the fuel consumption per vehicle, the remaining payables
// at the start of the year (January only) and their cancellations in the month, and the
// transfers between the entity's accounts. The partnership, salary and advertising files
// are listed but never written.
#include <string>
#include <string_view>
#include <vector>

#include "format/funcoes.h"
#include "generation/layouts/layouts.h"
#include "generation/layouts/layouts_comum.h"
#include "generation/layouts/regras_comuns.h"

namespace siga::generation::layouts {

using database::Valor;
using format::LIMPA_TEXTO;

namespace {

// yyyymm of a date; empty for no date (the number field is then blank).
std::string competenciaDaData(const format::Data& d) {
    const std::string ddmmaaaa = dataTce(d);
    if (ddmmaaaa.size() != 8) return {};
    return ddmmaaaa.substr(4, 4) + ddmmaaaa.substr(2, 2);
}

// ---------------------------------------------------------------------------------------
// 087. REGULARIZAÇÃO

struct Linha087 : LinhaSelecao {
    Col REG{this, "REG"}, DTLAN{this, "DTLAN"}, NOME{this, "NOME"}, VALOR{this, "VALOR"},
        DTCONCILIA{this, "DTCONCILIA"}, CONTA{this, "CONTA"};
    std::string valor;  // the amount field, encoded
};

std::string chave087(const Linha087& l) { return "CONTA " + l.CONTA.texto() + " LANCAMENTO " + l.REG.texto(); }

// Entries of the entity's accounts of the court chart, made before the month and
// reconciled in it, with a debit or a credit. The account is the court account alone for
// a cash account (no bank, or bank 000), followed by a hyphen and the local account number
// for a bank account.
const char* const SQL_087 =
    "SELECT A.REG, A.DTLAN, A.CHEQN, A.NOME, (A.CREDI+A.DEBIT) AS VALOR, A.CONCILIADO, A.DTCONCILIA, "
    "CASE COALESCE(B.BANCO,'000') WHEN '000' THEN B.BALCO_TCE ELSE (B.BALCO_TCE||'-'||B.CONTA) END AS CONTA "
    "FROM ORDCAI A INNER JOIN DESCON B ON B.CONTA = A.CONTA INNER JOIN TABEMPRESA Z ON Z.EMPRESA = B.EMPRESA "
    "INNER JOIN CONPLA_TCE P ON P.BALCO = B.BALCO_TCE WHERE (Z.CODAUDESP = ?) AND (A.DTCONCILIA >= ? And "
    "A.DTCONCILIA <= ?) AND (A.DTLAN < ?) AND ((A.DEBIT <> 0) OR (A.CREDI <> 0))";

std::vector<Valor> parametros087(const ContextoGeracao& ctx) {
    return {Valor(ctx.unidade), Valor(ctx.periodo.inicio), Valor(ctx.periodo.fim), Valor(ctx.periodo.inicio)};
}

void gerar087(ContextoGeracao& ctx, SaidaArquivo<Linha087>& arq) {
    paraCadaLinha(ctx, arq, [&](Linha087& l) {
        // An entry whose debit or credit is missing sums to nothing: written as zero and
        // logged, the run goes on.
        l.valor = arq.valor(l.VALOR.valor(), 16, "VALOR", chave087(l));
        arq.detalhe(l);
    });
}

// ---------------------------------------------------------------------------------------
// 091. CONSUMO DE COMBUSTÍVEL

struct Linha091 : LinhaSelecao {
    Col PLACA{this, "PLACA"}, COMBUSTIVEL{this, "COMBUSTIVEL"}, CONSUMO{this, "CONSUMO"}, VALOR{this, "VALOR"};
    std::string combustivel;  // the court's fuel code, empty when the vehicle's fuel has none
    std::string consumo, valor;  // the quantity and amount fields, encoded
};

// The court's fuel code of a vehicle's fuel, compared whole: gasoline, alcohol, diesel,
// flex. Any other fuel, or none, has no code.
std::string codigoCombustivel091(std::string_view combustivel) {
    if (combustivel == "G") return "01";
    if (combustivel == "A") return "02";
    if (combustivel == "D") return "03";
    if (combustivel == "F") return "05";
    return {};
}

const char* const TIPO_COMBUSTIVEL = "CONSUMO DE COMBUSTÍVEL";
const char* const SOLUCAO_COMBUSTIVEL =
    "INFORME NO CADASTRO DO VEÍCULO O COMBUSTÍVEL G (GASOLINA), A (ÁLCOOL), D (DIESEL) OU F (FLEX) E GERE O "
    "ARQUIVO NOVAMENTE";

std::string erroCombustivel(std::string_view combustivel) {
    if (combustivel.empty()) return "VEÍCULO SEM COMBUSTÍVEL INFORMADO - CONSUMO ENVIADO SEM O CÓDIGO DO COMBUSTÍVEL";
    return "COMBUSTÍVEL \"" + std::string(combustivel) +
           "\" DO VEÍCULO NÃO TEM CÓDIGO NO TCM - CONSUMO ENVIADO SEM O CÓDIGO DO COMBUSTÍVEL";
}

std::string chave091(const Linha091& l) { return "PLACA " + l.PLACA.texto(); }

// The requisitions of every entity: the stock system keeps no entity on them.
const char* const SQL_091 =
    "SELECT VEICULO.PLACA, VEICULO.COMBUSTIVEL, SUM(ICADREQ.QUAN2) AS CONSUMO, SUM(ICADREQ.VATO2) AS VALOR "
    "FROM ICADREQ INNER JOIN REQUI ON ICADREQ.REQUI=REQUI.REQUI INNER JOIN CADEST ON ICADREQ.CADPRO=CADEST.CADPRO "
    "INNER JOIN VEICULO ON ICADREQ.PLACA=VEICULO.PLACA INNER JOIN DESTINO ON VEICULO.DESTINO = DESTINO.COD "
    "INNER JOIN CENTROCUSTO ON ICADREQ.CODCCUSTO = CENTROCUSTO.CODCCUSTO WHERE (ICADREQ.PLACA IS NOT NULL) AND "
    "(ICADREQ.QUAN2>0) AND (REQUI.DTPAG>= ? And REQUI.DTPAG <= ?) GROUP BY VEICULO.PLACA, VEICULO.COMBUSTIVEL "
    "ORDER BY VEICULO.PLACA";

void gerar091(ContextoGeracao& ctx, SaidaArquivo<Linha091>& arq) {
    paraCadaLinha(ctx, arq, [&](Linha091& l) {
        const std::string chave = chave091(l);
        l.consumo = arq.valor(l.CONSUMO.valor(), 7, "CONSUMO", chave);
        l.valor = arq.valor(l.VALOR.valor(), 16, "VALOR", chave);
        const std::string combustivel = l.COMBUSTIVEL.texto();
        l.combustivel = codigoCombustivel091(combustivel);
        arq.detalhe(l);
        // The record goes without a fuel code rather than with a wrong one.
        if (l.combustivel.empty())
            arq.erro(TIPO_COMBUSTIVEL, l.PLACA.texto(), erroCombustivel(combustivel), SOLUCAO_COMBUSTIVEL);
    });
}

// ---------------------------------------------------------------------------------------
// 092. RESTOS A PAGAR

struct Linha092 : LinhaSelecao {
    Col ANO_RESTO{this, "ANO_RESTO"}, FONCODIGO{this, "FONCODIGO"}, NATUREZA{this, "NATUREZA"},
        VALOR{this, "VALOR"};
    std::string fonte;  // FONTE_TCE of FONCODIGO
    std::string valor;  // the amount field, encoded
};

std::string chave092(const Linha092& l) {
    return "ANO " + l.ANO_RESTO.texto() + " FONTE " + l.FONCODIGO.texto() + " NATUREZA " + l.NATUREZA.texto();
}

// The commitments with something left to pay at the start of the year, on the payables'
// budget lines (account 3211), of every entity, summed by year, source and former
// classification. The amount summed is the commitment's own.
const char* const SQL_092 =
    "SELECT DISTINCT D.ANO_RESTO, D.FRC AS \"FONCODIGO\", SUBSTRING(COALESCE(D.CFPRO_ANT,'') FROM 1 FOR 2) AS FUNCAO, "
    "SUBSTRING(COALESCE(D.CFPRO_ANT,'') FROM 4 FOR 3) AS SUBFUNCAO, SUBSTRING(COALESCE(D.CATEC_ANT,'') FROM 3 FOR 1) "
    "AS NATUREZA, SUM(D.VADEM) AS VALOR FROM CALCULA_APAGAR(?) A INNER JOIN DESDIS B ON B.FICHA = A.FICHA "
    "INNER JOIN DESPES D ON D.PKEMP = A.PKEMP WHERE (B.BALCO LIKE '3211%') AND (A.VADEM > 0) GROUP BY 1,2,3,4,5";

std::vector<Valor> inicioDoPeriodo(const ContextoGeracao& ctx) { return {Valor(ctx.periodo.inicio)}; }

void gerar092(ContextoGeracao& ctx, SaidaArquivo<Linha092>& arq) {
    paraCadaLinha(ctx, arq, [&](Linha092& l) {
        l.fonte = ctx.fontes.FONTE_TCE(l.FONCODIGO.texto());
        l.valor = arq.valor(l.VALOR.valor(), 16, "VALOR", chave092(l));
        arq.detalhe(l);
    });
}

// ---------------------------------------------------------------------------------------
// 093. MOVIMENTAÇÃO DE RESTOS A PAGAR

struct Linha093 : LinhaSelecao {
    Col DATAE{this, "DATAE"}, ANO_RESTO{this, "ANO_RESTO"}, ANO{this, "ANO"}, FONCODIGO{this, "FONCODIGO"},
        FUNCAO{this, "FUNCAO"}, SUBFUNCAO{this, "SUBFUNCAO"}, NATUREZA{this, "NATUREZA"}, VALOR{this, "VALOR"};
    std::string fonte;  // FONTE_TCE of FONCODIGO
    std::string valor;  // the amount field, encoded
};

// Short enough for the log's key with the file's name: payables' year, date, source,
// function.subfunction and nature.
std::string chave093(const Linha093& l) {
    return "RESTOS " + l.ANO_RESTO.texto() + " " + l.DATAE.texto() + " FONTE " + l.FONCODIGO.texto() + " " +
           l.FUNCAO.texto() + "." + l.SUBFUNCAO.texto() + " " + l.NATUREZA.texto();
}

// The cancellations of payables in the month (negative entries on the payables' budget
// lines), of every entity.
const char* const SQL_093 =
    "SELECT DISTINCT A.DATAE, A.ANO_RESTO, EXTRACT(YEAR FROM A.DATAE) AS ANO, B.FONCODIGO, B.FUNCAO, B.SUBFUNCAO, "
    "SUBSTRING(COALESCE(A.CATEC,'') FROM 3 FOR 1) AS NATUREZA, SUM(A.VADEM) AS VALOR FROM DESPES A "
    "INNER JOIN DESDIS B ON B.FICHA = A.FICHA WHERE (A.VADEM < 0) AND (A.DATAE >= ? AND A.DATAE <= ?) AND "
    "(B.BALCO LIKE '3211%') GROUP BY 1,2,3,4,5,6,7";

void gerar093(ContextoGeracao& ctx, SaidaArquivo<Linha093>& arq) {
    paraCadaLinha(ctx, arq, [&](Linha093& l) {
        l.fonte = ctx.fontes.FONTE_TCE(l.FONCODIGO.texto());
        // The cancellation goes as its magnitude.
        l.valor = arq.valor(valorAbsoluto(l.VALOR.valor()), 16, "VALOR", chave093(l));
        arq.detalhe(l);
    });
}

// ---------------------------------------------------------------------------------------
// 095. MOVIEMTAÇÃO BANCÁRIA

struct Linha095 : LinhaSelecao {
    Col NTRANSF{this, "NTRANSF"}, DTLAN{this, "DTLAN"}, CONTA{this, "CONTA"}, VALOR{this, "VALOR"},
        NOME{this, "NOME"}, CHEQUE{this, "CHEQUE"}, TIPO{this, "TIPO"}, MOV{this, "MOV"};
    std::string valor;  // the amount field, encoded
};

std::string chave095(const Linha095& l) { return "TRANSFERENCIA " + l.NTRANSF.texto() + " MOVIMENTO " + l.MOV.texto(); }

// Each transfer of the month from the entity's accounts, twice: once as movement 8 and
// once as movement 2, both on the origin account, shown as in the reconciled entries.
const char* const SQL_095 =
    "SELECT T.NTRANSF, T.DTLAN, CASE COALESCE(B.BANCO,'000') WHEN '000' THEN B.BALCO_TCE "
    "ELSE (B.BALCO_TCE||'-'||B.CONTA) END AS CONTA, B.BALCO, T.VALOR, T.NOME, COALESCE(T.CHEQN, T.NTRANSF) AS CHEQUE, "
    "CASE T.TIPODOCFINAN WHEN 2 THEN 1 WHEN 3 THEN 2 WHEN 5 THEN 3 WHEN 6 THEN 4 WHEN 1 THEN 5 ELSE 5 END AS TIPO, "
    "'8' AS MOV FROM TRANSFERENCIA T INNER JOIN DESCON B ON B.CONTA = T.CONTAORIGEM INNER JOIN TABEMPRESA Z ON "
    "Z.EMPRESA = B.EMPRESA WHERE (Z.CODAUDESP = ?) AND (T.DTLAN >= ? AND T.DTLAN <= ?) "
    "UNION "
    "SELECT T.NTRANSF, T.DTLAN, CASE COALESCE(B.BANCO,'000') WHEN '000' THEN B.BALCO_TCE "
    "ELSE (B.BALCO_TCE||'-'||B.CONTA) END AS CONTA, B.BALCO, T.VALOR, T.NOME, COALESCE(T.CHEQN, T.NTRANSF) AS CHEQUE, "
    "CASE T.TIPODOCFINAN WHEN 2 THEN 1 WHEN 3 THEN 2 WHEN 5 THEN 3 WHEN 6 THEN 4 WHEN 1 THEN 5 ELSE 5 END AS TIPO, "
    "'2' AS MOV FROM TRANSFERENCIA T INNER JOIN DESCON B ON B.CONTA = T.CONTAORIGEM INNER JOIN TABEMPRESA Z ON "
    "Z.EMPRESA = B.EMPRESA WHERE (Z.CODAUDESP = ?) AND (T.DTLAN >= ? AND T.DTLAN <= ?) ORDER BY 1";

void gerar095(ContextoGeracao& ctx, SaidaArquivo<Linha095>& arq) {
    paraCadaLinha(ctx, arq, [&](Linha095& l) {
        l.valor = arq.valor(l.VALOR.valor(), 16, "VALOR", chave095(l));
        arq.detalhe(l);
    });
}

}  // namespace

std::vector<Passo> passos_087_099() {
    using C087 = Campo<Linha087>;
    using C091 = Campo<Linha091>;
    using C092 = Campo<Linha092>;
    using C093 = Campo<Linha093>;
    using C095 = Campo<Linha095>;
    return {
        produzido<Linha087>({
            .numero = 87, .rotulo = "087. REGULARIZAÇÃO", .nomeArquivo = "Regulariza.txt", .tag = "Regulariza",
            .inicial = SEMPRE, .comprimentoRegistro = 207,
            .campos = {
                C087::tipoRegistro(),
                {"Exercício", 4, [](const Linha087& l) { return l.c->ano; }},
                C087::numero("Unidade Gestora", 4, [](const Linha087& l) { return l.c->unidade; }),
                {"Conta", 34, [](const Linha087& l) { return l.CONTA.texto(); }},
                C087::numero("Competência do Lançamento", 6,
                             [](const Linha087& l) { return competenciaDaData(l.DTLAN.data()); }),
                C087::brancos("Brancos", 1),
                C087::numero("Código Fixo", 1, [](const Linha087&) { return std::string("1"); }),
                C087::data("Data do Lançamento", [](const Linha087& l) { return dataTce(l.DTLAN); }),
                C087::data("Data da Conciliação", [](const Linha087& l) { return dataTce(l.DTCONCILIA); }),
                C087::numero("Número do Lançamento", 8, [](const Linha087& l) { return l.REG.texto(); }),
                C087::numero("Competência da Conciliação", 6,
                             [](const Linha087& l) { return competenciaDaData(l.DTCONCILIA.data()); }),
                {"Histórico", 100, [](const Linha087& l) { return LIMPA_TEXTO(l.NOME.texto()); }},
                C087::valorEscrito("Valor", 16, [](const Linha087& l) { return l.valor; }),
                C087::sequencia(),
            },
            .chave = chave087,
            .selecoes = {selecao<Linha087>(87, SQL_087, parametros087)},
            .gerar = gerar087,
        }),

        naoProduzido(88, "088. TERMO DE PARCERIA/SUBVENÇÃO/OSCIP", "Termoparc.txt", SEMPRE),
        naoProduzido(89, "089. PRORROGAÇÃO DE TERMO DE PARCERIA/SUBVENÇÃO/OSCIP", "Prorrogparc.txt", SEMPRE),
        naoProduzido(90, "090. FOLHA DE PAGAMENTO SALÁRIOS", "Salarioeduc.txt", SEMPRE),

        produzido<Linha091>({
            .numero = 91, .rotulo = "091. CONSUMO DE COMBUSTÍVEL", .nomeArquivo = "Combustivel.txt",
            .tag = "Combustivel", .inicial = SEMPRE, .comprimentoRegistro = 61,
            .campos = {
                C091::tipoRegistro(),
                C091::numero("Unidade Gestora", 4, [](const Linha091& l) { return l.c->unidade; }),
                {"Placa", 15, [](const Linha091& l) { return l.PLACA.texto(); }},
                C091::numero("Combustível", 2, [](const Linha091& l) { return l.combustivel; }),
                C091::valorEscrito("Consumo", 7, [](const Linha091& l) { return l.consumo; }),
                C091::valorEscrito("Valor", 16, [](const Linha091& l) { return l.valor; }),
                C091::numero("Competência", 6, [](const Linha091& l) { return l.c->ano + l.c->mes; }),
                C091::sequencia(),
            },
            .chave = chave091,
            .selecoes = {selecao<Linha091>(91, SQL_091, limitesDoPeriodo)},
            .gerar = gerar091,
        }),

        produzido<Linha092>({
            .numero = 92, .rotulo = "092. RESTOS A PAGAR", .nomeArquivo = "RestoPagar.txt", .tag = "RestoPagar",
            .inicial = INICIAL, .comprimentoRegistro = 87,
            .campos = {
                C092::tipoRegistro(),
                C092::numero("Unidade Gestora", 4, [](const Linha092& l) { return l.c->unidade; }),
                C092::numero("Competência", 6, [](const Linha092& l) { return l.c->ano + l.c->mes; }),
                C092::numero("Código Fixo", 2, [](const Linha092&) { return std::string("1"); }),
                C092::numero("Fonte de Recurso", 4, [](const Linha092& l) { return l.fonte; }),
                C092::fixo("Função", 2, "00"),
                C092::fixo("Subfunção", 4, "0000"),
                C092::numero("Natureza", 2, [](const Linha092& l) { return l.NATUREZA.texto(); }),
                C092::numero("Ano dos Restos a Pagar", 4, [](const Linha092& l) { return l.ANO_RESTO.texto(); }),
                C092::valorEscrito("Valor", 16, [](const Linha092& l) { return l.valor; }),
                C092::valorEscrito("Valor", 16, [](const Linha092& l) { return l.valor; }),
                C092::fixo("Valor Zero", 16, "0000000000000000"),
                C092::sequencia(),
            },
            .chave = chave092,
            .selecoes = {selecao<Linha092>(92, SQL_092, inicioDoPeriodo)},
            .gerar = gerar092,
        }),

        produzido<Linha093>({
            .numero = 93, .rotulo = "093. MOVIMENTAÇÃO DE RESTOS A PAGAR", .nomeArquivo = "MovRestoPagar.txt",
            .tag = "MovRestoPagar", .inicial = SEMPRE, .comprimentoRegistro = 67,
            .campos = {
                C093::tipoRegistro(),
                C093::numero("Unidade Gestora", 4, [](const Linha093& l) { return l.c->unidade; }),
                C093::numero("Competência", 6, [](const Linha093& l) { return competenciaDaData(l.DATAE.data()); }),
                C093::numero("Código Fixo", 2, [](const Linha093&) { return std::string("9"); }),
                C093::numero("Ano dos Restos a Pagar", 4, [](const Linha093& l) { return l.ANO_RESTO.texto(); }),
                C093::numero("Ano", 4, [](const Linha093& l) { return l.ANO.texto(); }),
                C093::numero("Fonte de Recurso", 4, [](const Linha093& l) { return l.fonte; }),
                C093::numero("Função", 2, [](const Linha093& l) { return l.FUNCAO.texto(); }),
                C093::numero("Subfunção", 4, [](const Linha093& l) { return l.SUBFUNCAO.texto(); }),
                C093::numero("Natureza", 2, [](const Linha093& l) { return l.NATUREZA.texto(); }),
                C093::data("Data do Cancelamento", [](const Linha093& l) { return dataTce(l.DATAE); }),
                C093::valorEscrito("Valor", 16, [](const Linha093& l) { return l.valor; }),
                C093::sequencia(),
            },
            .chave = chave093,
            .selecoes = {selecao<Linha093>(93, SQL_093, limitesDoPeriodo)},
            .gerar = gerar093,
        }),

        naoProduzido(94, "094. FAIXA SALARIAL", "FaixaSalario.txt", SEMPRE),

        produzido<Linha095>({
            .numero = 95, .rotulo = "095. MOVIEMTAÇÃO BANCÁRIA", .nomeArquivo = "MovBancaria.txt",
            .tag = "MovBancaria", .inicial = SEMPRE, .comprimentoRegistro = 202,
            .campos = {
                C095::tipoRegistro(),
                {"Exercício", 4, [](const Linha095& l) { return l.c->ano; }},
                C095::numero("Unidade Gestora", 4, [](const Linha095& l) { return l.c->unidade; }),
                {"Conta", 34, [](const Linha095& l) { return l.CONTA.texto(); }},
                C095::numero("Competência", 6, [](const Linha095& l) { return competenciaDaData(l.DTLAN.data()); }),
                C095::numero("Tipo de Movimento", 1, [](const Linha095& l) { return l.MOV.texto(); }),
                C095::fixo("Código Fixo", 1, "0"),
                {"Histórico", 100, [](const Linha095& l) { return LIMPA_TEXTO(l.NOME.texto()); }},
                C095::data("Data da Transferência", [](const Linha095& l) { return dataTce(l.DTLAN); }),
                C095::valorEscrito("Valor", 16, [](const Linha095& l) { return l.valor; }),
                C095::numero("Número da Transferência", 8, [](const Linha095& l) { return l.NTRANSF.texto(); }),
                C095::numero("Tipo de Documento", 1, [](const Linha095& l) { return l.TIPO.texto(); }),
                // The layout keeps the cheque's first eight digits: a longer number is cut there.
                {"Número do Cheque", 8, [](const Linha095& l) { return numeroDoCheque(l.CHEQUE.texto()); }},
                C095::sequencia(),
            },
            .chave = chave095,
            .selecoes = {selecao<Linha095>(95, SQL_095, unidadeEPeriodoDuasVezes)},
            .gerar = gerar095,
        }),

        naoProduzido(96, "096. DESPESAS COM PUBLICIDADE", "Publicidade.txt", SEMPRE),
        naoProduzido(97, "097. EXECUTOR DA PUBLICIDADE", "Executpubli.txt", SEMPRE),
        naoProduzido(98, "098. DESPESAS COM PUBLICIDADE-EMPRESA", "PublicidEmp.txt", SEMPRE),
        naoProduzido(99, "099. EXERCUTOR DA PUBLICIDADE-EMPRESA", "ExecPublEmp.txt", SEMPRE),
    };
}

}  // namespace siga::generation::layouts
