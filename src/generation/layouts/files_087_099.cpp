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

Passo passo087() {
    using C = Campo<Linha087>;
    return produzido<Linha087>({
        .numero = 87, .rotulo = "087. REGULARIZAÇÃO", .nomeArquivo = "Regulariza.txt", .tag = "Regulariza",
        .inicial = SEMPRE, .comprimentoRegistro = 207,
        .campos = {
            C::tipoRegistro(),
            {"Exercício", 4, [](const Linha087& l) { return l.c->ano; }},
            C::numero("Unidade Gestora", 4, [](const Linha087& l) { return l.c->unidade; }),
            {"Conta", 34, [](const Linha087& l) { return l.CONTA.texto(); }},
            C::numero("Competência do Lançamento", 6,
                      [](const Linha087& l) { return competenciaDaData(l.DTLAN.data()); }),
            C::brancos("Brancos", 1),
            C::numero("Código Fixo", 1, [](const Linha087&) { return std::string("1"); }),
            C::data("Data do Lançamento", [](const Linha087& l) { return dataTce(l.DTLAN); }),
            C::data("Data da Conciliação", [](const Linha087& l) { return dataTce(l.DTCONCILIA); }),
            C::numero("Número do Lançamento", 8, [](const Linha087& l) { return l.REG.texto(); }),
            C::numero("Competência da Conciliação", 6,
                      [](const Linha087& l) { return competenciaDaData(l.DTCONCILIA.data()); }),
            {"Histórico", 100, [](const Linha087& l) { return LIMPA_TEXTO(l.NOME.texto()); }},
            // An entry whose debit or credit is missing sums to nothing: written as zero and
            // logged, the run goes on.
            C::quantia("Valor", 16, [](const Linha087& l) { return l.VALOR.valor(); }, "VALOR"),
            C::sequencia(),
        },
        .chave = chave087,
        .selecoes = {selecao<Linha087>(SQL_087, parametros087)},
        .gerar = registroPorLinha<Linha087>,
    });
}

// ---------------------------------------------------------------------------------------
// 091. CONSUMO DE COMBUSTÍVEL

struct Linha091 : LinhaSelecao {
    Col PLACA{this, "PLACA"}, COMBUSTIVEL{this, "COMBUSTIVEL"}, CONSUMO{this, "CONSUMO"}, VALOR{this, "VALOR"};
    std::string combustivel;  // the court's fuel code, empty when the vehicle's fuel has none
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
        const std::string combustivel = l.COMBUSTIVEL.texto();
        l.combustivel = codigoCombustivel091(combustivel);
        arq.detalhe(l);
        // The record goes without a fuel code rather than with a wrong one.
        if (l.combustivel.empty())
            arq.erro(TIPO_COMBUSTIVEL, l.PLACA.texto(), erroCombustivel(combustivel), SOLUCAO_COMBUSTIVEL);
    });
}

Passo passo091() {
    using C = Campo<Linha091>;
    return produzido<Linha091>({
        .numero = 91, .rotulo = "091. CONSUMO DE COMBUSTÍVEL", .nomeArquivo = "Combustivel.txt",
        .tag = "Combustivel", .inicial = SEMPRE, .comprimentoRegistro = 61,
        .campos = {
            C::tipoRegistro(),
            C::numero("Unidade Gestora", 4, [](const Linha091& l) { return l.c->unidade; }),
            {"Placa", 15, [](const Linha091& l) { return l.PLACA.texto(); }},
            C::numero("Combustível", 2, [](const Linha091& l) { return l.combustivel; }),
            C::quantia("Consumo", 7, [](const Linha091& l) { return l.CONSUMO.valor(); }, "CONSUMO"),
            C::quantia("Valor", 16, [](const Linha091& l) { return l.VALOR.valor(); }, "VALOR"),
            C::numero("Competência", 6, [](const Linha091& l) { return l.c->ano + l.c->mes; }),
            C::sequencia(),
        },
        .chave = chave091,
        .selecoes = {selecao<Linha091>(SQL_091, limitesDoPeriodo)},
        .gerar = gerar091,
    });
}

// ---------------------------------------------------------------------------------------
// 092. RESTOS A PAGAR

struct Linha092 : LinhaSelecao {
    Col ANO_RESTO{this, "ANO_RESTO"}, FONCODIGO{this, "FONCODIGO"}, NATUREZA{this, "NATUREZA"},
        VALOR{this, "VALOR"};
    std::string fonte;  // FONTE_TCE of FONCODIGO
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
        arq.detalhe(l);
    });
}

Passo passo092() {
    using C = Campo<Linha092>;
    return produzido<Linha092>({
        .numero = 92, .rotulo = "092. RESTOS A PAGAR", .nomeArquivo = "RestoPagar.txt", .tag = "RestoPagar",
        .inicial = INICIAL, .comprimentoRegistro = 87,
        .campos = {
            C::tipoRegistro(),
            C::numero("Unidade Gestora", 4, [](const Linha092& l) { return l.c->unidade; }),
            C::numero("Competência", 6, [](const Linha092& l) { return l.c->ano + l.c->mes; }),
            C::numero("Código Fixo", 2, [](const Linha092&) { return std::string("1"); }),
            C::numero("Fonte de Recurso", 4, [](const Linha092& l) { return l.fonte; }),
            C::fixo("Função", 2, "00"),
            C::fixo("Subfunção", 4, "0000"),
            C::numero("Natureza", 2, [](const Linha092& l) { return l.NATUREZA.texto(); }),
            C::numero("Ano dos Restos a Pagar", 4, [](const Linha092& l) { return l.ANO_RESTO.texto(); }),
            // The same amount twice: the log keeps the first report of a record's amount only.
            C::quantia("Valor", 16, [](const Linha092& l) { return l.VALOR.valor(); }, "VALOR"),
            C::quantia("Valor", 16, [](const Linha092& l) { return l.VALOR.valor(); }, "VALOR"),
            C::fixo("Valor Zero", 16, "0000000000000000"),
            C::sequencia(),
        },
        .chave = chave092,
        .selecoes = {selecao<Linha092>(SQL_092, inicioDoPeriodo)},
        .gerar = gerar092,
    });
}

// ---------------------------------------------------------------------------------------
// 093. MOVIMENTAÇÃO DE RESTOS A PAGAR

struct Linha093 : LinhaSelecao {
    Col DATAE{this, "DATAE"}, ANO_RESTO{this, "ANO_RESTO"}, ANO{this, "ANO"}, FONCODIGO{this, "FONCODIGO"},
        FUNCAO{this, "FUNCAO"}, SUBFUNCAO{this, "SUBFUNCAO"}, NATUREZA{this, "NATUREZA"}, VALOR{this, "VALOR"};
    std::string fonte;  // FONTE_TCE of FONCODIGO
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
        arq.detalhe(l);
    });
}

Passo passo093() {
    using C = Campo<Linha093>;
    return produzido<Linha093>({
        .numero = 93, .rotulo = "093. MOVIMENTAÇÃO DE RESTOS A PAGAR", .nomeArquivo = "MovRestoPagar.txt",
        .tag = "MovRestoPagar", .inicial = SEMPRE, .comprimentoRegistro = 67,
        .campos = {
            C::tipoRegistro(),
            C::numero("Unidade Gestora", 4, [](const Linha093& l) { return l.c->unidade; }),
            C::numero("Competência", 6, [](const Linha093& l) { return competenciaDaData(l.DATAE.data()); }),
            C::numero("Código Fixo", 2, [](const Linha093&) { return std::string("9"); }),
            C::numero("Ano dos Restos a Pagar", 4, [](const Linha093& l) { return l.ANO_RESTO.texto(); }),
            C::numero("Ano", 4, [](const Linha093& l) { return l.ANO.texto(); }),
            C::numero("Fonte de Recurso", 4, [](const Linha093& l) { return l.fonte; }),
            C::numero("Função", 2, [](const Linha093& l) { return l.FUNCAO.texto(); }),
            C::numero("Subfunção", 4, [](const Linha093& l) { return l.SUBFUNCAO.texto(); }),
            C::numero("Natureza", 2, [](const Linha093& l) { return l.NATUREZA.texto(); }),
            C::data("Data do Cancelamento", [](const Linha093& l) { return dataTce(l.DATAE); }),
            // The cancellation goes as its magnitude.
            C::quantia("Valor", 16, [](const Linha093& l) { return valorAbsoluto(l.VALOR.valor()); }, "VALOR"),
            C::sequencia(),
        },
        .chave = chave093,
        .selecoes = {selecao<Linha093>(SQL_093, limitesDoPeriodo)},
        .gerar = gerar093,
    });
}

// ---------------------------------------------------------------------------------------
// 095. MOVIEMTAÇÃO BANCÁRIA

struct Linha095 : LinhaSelecao {
    Col NTRANSF{this, "NTRANSF"}, DTLAN{this, "DTLAN"}, CONTA{this, "CONTA"}, VALOR{this, "VALOR"},
        NOME{this, "NOME"}, CHEQUE{this, "CHEQUE"}, TIPO{this, "TIPO"}, MOV{this, "MOV"};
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

Passo passo095() {
    using C = Campo<Linha095>;
    return produzido<Linha095>({
        .numero = 95, .rotulo = "095. MOVIEMTAÇÃO BANCÁRIA", .nomeArquivo = "MovBancaria.txt",
        .tag = "MovBancaria", .inicial = SEMPRE, .comprimentoRegistro = 202,
        .campos = {
            C::tipoRegistro(),
            {"Exercício", 4, [](const Linha095& l) { return l.c->ano; }},
            C::numero("Unidade Gestora", 4, [](const Linha095& l) { return l.c->unidade; }),
            {"Conta", 34, [](const Linha095& l) { return l.CONTA.texto(); }},
            C::numero("Competência", 6, [](const Linha095& l) { return competenciaDaData(l.DTLAN.data()); }),
            C::numero("Tipo de Movimento", 1, [](const Linha095& l) { return l.MOV.texto(); }),
            C::fixo("Código Fixo", 1, "0"),
            {"Histórico", 100, [](const Linha095& l) { return LIMPA_TEXTO(l.NOME.texto()); }},
            C::data("Data da Transferência", [](const Linha095& l) { return dataTce(l.DTLAN); }),
            C::quantia("Valor", 16, [](const Linha095& l) { return l.VALOR.valor(); }, "VALOR"),
            C::numero("Número da Transferência", 8, [](const Linha095& l) { return l.NTRANSF.texto(); }),
            C::numero("Tipo de Documento", 1, [](const Linha095& l) { return l.TIPO.texto(); }),
            // The layout keeps the cheque's first eight digits: a longer number is cut there.
            // The cheque's number, or the transfer's when the entry has no cheque text.
            numeroDoDocumento<Linha095>(
                "Número do Cheque", Formato::Texto, [](const Linha095& l) { return l.CHEQUE.texto(); },
                [](const Linha095&) { return std::string(); }),
            C::sequencia(),
        },
        .chave = chave095,
        .selecoes = {selecao<Linha095>(SQL_095, unidadeEPeriodoDuasVezes)},
        .gerar = registroPorLinha<Linha095>,
    });
}

}  // namespace

std::vector<Passo> passos_087_099() {
    return {
        passo087(),
        naoProduzido(88, "088. TERMO DE PARCERIA/SUBVENÇÃO/OSCIP", "Termoparc.txt", SEMPRE),
        naoProduzido(89, "089. PRORROGAÇÃO DE TERMO DE PARCERIA/SUBVENÇÃO/OSCIP", "Prorrogparc.txt", SEMPRE),
        naoProduzido(90, "090. FOLHA DE PAGAMENTO SALÁRIOS", "Salarioeduc.txt", SEMPRE),
        passo091(),
        passo092(),
        passo093(),
        naoProduzido(94, "094. FAIXA SALARIAL", "FaixaSalario.txt", SEMPRE),
        passo095(),
        naoProduzido(96, "096. DESPESAS COM PUBLICIDADE", "Publicidade.txt", SEMPRE),
        naoProduzido(97, "097. EXECUTOR DA PUBLICIDADE", "Executpubli.txt", SEMPRE),
        naoProduzido(98, "098. DESPESAS COM PUBLICIDADE-EMPRESA", "PublicidEmp.txt", SEMPRE),
        naoProduzido(99, "099. EXERCUTOR DA PUBLICIDADE-EMPRESA", "ExecPublEmp.txt", SEMPRE),
    };
}

}  // namespace siga::generation::layouts
