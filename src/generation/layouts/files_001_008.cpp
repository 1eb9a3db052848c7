// Files 001 to 008: offices (never written), the chart of accounts of the month, the
// multi-year plan's programmes and indicators, and the budget structure of the managing
// unit (organs, budget units, programmes, projects/activities).
#include <filesystem>
#include <memory>
#include <string>

#include "courttables/tabela_tce.h"
#include "format/funcoes.h"
#include "format/utf8.h"
#include "generation/auxiliares.h"
#include "generation/layouts/layouts.h"
#include "generation/layouts/layouts_comum.h"
#include "generation/listas_ppa.h"

namespace siga::generation::layouts {

using database::Comando;
using database::Valor;
using format::FORMATA_NUMERO;
using format::LIMPA_TEXTO;

namespace {

// ---------------------------------------------------------------------------------------
// 002. CONTA CONTÁBIL

struct Linha002 {
    const Comum* c = nullptr;
    std::string BALCO, SEQ_TCE, TITCO, D_C, FONCODIGO, BANCO, AGENCIA, CONTA;
    std::string fonte;
};

bool semBanco(const Linha002& l) { return l.BANCO == "000"; }

std::string classe002(const Linha002& l) {
    if (l.BALCO.rfind("1111", 0) == 0 && semBanco(l)) return "4";
    return CLASSE_CONTA(l.BALCO);
}

const DescricaoArquivo<Linha002>& descricao002() {
    using C = CampoTce<Linha002>;
    static const DescricaoArquivo<Linha002> d{
        2, "002. CONTA CONTÁBIL", "ContaCont.txt", "ContaCont", 184,
        {
            C::tipoRegistro(),
            {"Exercise year", 4, [](const Linha002& l) { return FORMATA_NUMERO(l.c->ano, 4); }},
            {"Managing unit", 4, [](const Linha002& l) { return FORMATA_NUMERO(l.c->unidade, 4); }},
            {"Account code", 34, [](const Linha002& l) { return l.BALCO; }},
            {"Account class", 1, [](const Linha002& l) { return FORMATA_NUMERO(classe002(l), 1); }},
            {"Reference period", 6, [](const Linha002& l) { return FORMATA_NUMERO(l.c->ano + l.c->mes, 6); }},
            C::brancos("Blank", 34),
            {"Court sequence", 4, [](const Linha002& l) { return FORMATA_NUMERO(l.SEQ_TCE, 4); }},
            {"Resource source", 4, [](const Linha002& l) { return FORMATA_NUMERO(l.fonte, 4); }},
            {"Account title", 50, [](const Linha002& l) { return LIMPA_TEXTO(l.TITCO); }},
            {"Fixed code", 4, [](const Linha002&) { return std::string("S"); }},
            {"Nature", 1,
             [](const Linha002& l) { return l.D_C == "D" || l.D_C == "C" ? l.D_C : std::string("M"); }},
            {"Court type", 1, [](const Linha002&) { return std::string("1"); }},
            {"Bank", 4,
             [](const Linha002& l) { return semBanco(l) ? std::string() : format::ESPACOS_ESQUERDA(4, l.BANCO); }},
            {"Agency", 12,
             [](const Linha002& l) { return semBanco(l) ? std::string() : LIMPA_TEXTO(l.AGENCIA); }},
            {"Bank account number", 10,
             [](const Linha002& l) { return semBanco(l) ? std::string() : LIMPA_TEXTO(l.CONTA); }},
            C::sequencia(),
        }};
    return d;
}

// New analytic accounts of the month: bank accounts first moved in the month or sent in
// the period, then every account first moved in the month.
const char* const SQL_002 =
    "SELECT DISTINCT CASE COALESCE(C.BANCO,'000') WHEN '000' THEN A.BALCO ELSE (A.BALCO||'-'||C.CONTA) END AS BALCO, "
    "A.CODIGO_TCE, A.SEQ_TCE, COALESCE(C.NOME_COMPLETO, A.TITCO) AS TITCO, A.D_C, C.FONCODIGO, "
    "COALESCE(C.BANCO,'000') AS BANCO, C.AGENCIA, C.CONTA FROM CONPLA_TCE A LEFT JOIN DESCON C ON C.BALCO_TCE = A.BALCO "
    "WHERE (A.BALCO IS NOT NULL) AND (A.TIPO = 'A') AND (COALESCE(C.BANCO,'000') <> '000') AND "
    "((EXISTS (SELECT DISTINCT L.BALCO FROM CONDIA_TCE L WHERE EXTRACT(MONTH FROM L.DATAE)=? AND L.BALCO = A.BALCO) "
    "AND NOT EXISTS (SELECT DISTINCT L.BALCO FROM CONDIA_TCE L WHERE EXTRACT(MONTH FROM L.DATAE)<? AND L.BALCO = A.BALCO)) "
    "OR (C.DT_INSERIR>= ? AND C.DT_INSERIR <=?)) "
    "UNION "
    "SELECT DISTINCT A.BALCO, A.CODIGO_TCE, A.SEQ_TCE, A.TITCO, A.D_C, NULL, '000' AS BANCO, NULL, NULL "
    "FROM CONPLA_TCE A WHERE (A.BALCO IS NOT NULL) AND (A.TIPO = 'A') AND "
    "EXISTS (SELECT DISTINCT L.BALCO FROM CONDIA_TCE L WHERE EXTRACT(MONTH FROM L.DATAE)=? AND L.BALCO = A.BALCO) "
    "AND NOT EXISTS (SELECT DISTINCT L.BALCO FROM CONDIA_TCE L WHERE EXTRACT(MONTH FROM L.DATAE)<? AND L.BALCO = A.BALCO) "
    "ORDER BY 1";

std::vector<Valor> mesEPeriodo(const ContextoGeracao& ctx) {
    const int mes = ctx.periodo.numeroMes();
    return {Valor(mes), Valor(mes), Valor(ctx.periodo.inicio), Valor(ctx.periodo.fim), Valor(mes), Valor(mes)};
}
std::vector<Valor> unidade(const ContextoGeracao& ctx) { return {Valor(ctx.unidade)}; }
std::vector<Valor> unidadeDuasVezes(const ContextoGeracao& ctx) { return {Valor(ctx.unidade), Valor(ctx.unidade)}; }

const Selecao SELECAO_002{2, SQL_002, mesEPeriodo};

const char* const SOLUCAO_RELACIONAMENTO_CONTAS =
    "INFORME NO MODULO ATUAL MENU \"RELACIONAMENTO DAS TABELAS\" - \"RELACIONAMENTO DO PLANO DE CONTAS\"";
const char* const SOLUCAO_CONTA_CORRENTE =
    "INFORME NO MODULO CONTAS MENU \"CONTA CORRENTE\" - \"MANUTENCAOO\", ORCAMENTARIO";

// The court's chart of accounts, read once per run when the file is there.
struct PlanoContasTce {
    bool presente = false;
    courttables::TabelaTce tabela;
};

void gerar002(ContextoGeracao& ctx, ArquivoEmGeracao& arq) {
    const Comum comum = Comum::de(ctx);
    auto& plano = ctx.compartilhado<PlanoContasTce>("PLANO_CONTAS", [&] {
        auto p = std::make_unique<PlanoContasTce>();
        const auto arquivo = ctx.pastaTabelas / std::string(courttables::PLANO_CONTAS.arquivo);
        std::error_code ec;
        if (std::filesystem::is_regular_file(arquivo, ec)) {
            p->tabela = courttables::TabelaTce::carregar(arquivo);
            p->presente = true;
        }
        return p;
    });

    const auto& d = descricao002();
    percorrerSelecao(ctx, arq, SELECAO_002, [&](const Comando& q) {
        Linha002 l;
        l.c = &comum;
        l.BALCO = q["BALCO"].texto();
        l.SEQ_TCE = std::string(format::apara(q["SEQ_TCE"].texto()));
        l.TITCO = q["TITCO"].texto();
        l.D_C = q["D_C"].texto();
        l.FONCODIGO = q["FONCODIGO"].texto();
        l.BANCO = q["BANCO"].texto();
        l.AGENCIA = q["AGENCIA"].texto();
        l.CONTA = q["CONTA"].texto();

        if (!l.SEQ_TCE.empty() && plano.presente) {
            // Only the court's analytic accounts (TIPO "S") are sent.
            std::optional<std::size_t> linhaTce;
            if (auto seq = inteiroDeTexto(l.SEQ_TCE)) linhaTce = plano.tabela.localizarPorSeq(*seq);
            if (!linhaTce) {
                arq.erro("CONTA CONTÁBIL", l.BALCO,
                         "SEQUÊNCIA DO TCE " + l.SEQ_TCE + " NÃO ENCONTRADA NO ELENCO DE CONTAS DO TCE",
                         SOLUCAO_RELACIONAMENTO_CONTAS);
                arq.avancar();
                return;
            }
            if (plano.tabela.tipo(*linhaTce) != "S") {
                arq.avancar();
                return;
            }
        }

        l.fonte = EM_BRANCO_OU_NULO(q["FONCODIGO"]) ? std::string("0") : ctx.fontes.FONTE_TCE(l.FONCODIGO);
        arq.detalhe(d, l);

        if (l.SEQ_TCE.empty())
            arq.erro("CONTA CONTÁBIL", l.CONTA, "INFORMAÇÃO DE RELACIONAMENTO DE CODIGO DO TCE INVÁLIDO",
                     SOLUCAO_RELACIONAMENTO_CONTAS);
        if (CLASSE_CONTA(l.BALCO) == "1" && !semBanco(l)) {
            if (format::EM_BRANCO(l.AGENCIA))
                arq.erro("CONTA CONTABIL", l.BALCO + "-" + l.CONTA, "INFORMAÇÃO DE AGENCIA INVÁLIDO",
                         SOLUCAO_CONTA_CORRENTE);
            if (format::EM_BRANCO(l.CONTA))
                arq.erro("CONTA CONTABIL", l.BALCO + "-" + l.CONTA, "INFORMAÇÃO DE CONTA INVÁLIDO",
                         SOLUCAO_CONTA_CORRENTE);
        }
    });
}

// ---------------------------------------------------------------------------------------
// Plan years of files 003 and 004

struct AnosPlano {
    std::string ANOINI, ANOFIM;
};

AnosPlano anosDoPlano(ContextoGeracao& ctx) {
    return ctx.compartilhado<AnosPlano>("ANOS_PPA", [&] {
        auto a = std::make_unique<AnosPlano>();
        Comando q(ctx.transacao,
                  "SELECT ANOINI, ANOFIM FROM PPA_CADASTRO WHERE MODULO = 'PPA' AND TIPO_LANC = 'NV' "
                  "ORDER BY CODLEI");
        q.abrir();
        if (q.proxima()) {
            a->ANOINI = q["ANOINI"].texto();
            a->ANOFIM = q["ANOFIM"].texto();
        }
        q.fechar();
        return a;
    });
}

// The plan in force at the period end, built once per run for files 003 and 004.
ListasPpa& programasPpa(ContextoGeracao& ctx) {
    return ctx.compartilhado<ListasPpa>("PROGRAMAS_PPA", [&] {
        auto l = std::make_unique<ListasPpa>(ctx.transacao);
        l->CARREGA_PROGRAMAS_PPA("PPA", ctx.periodo.fim);
        return l;
    });
}

std::string valorReal(double v, int largura) {
    return format::FORMATA_VALOR(format::VALOR_TEXTO(2, v), largura);
}

// ---------------------------------------------------------------------------------------
// 003. PROGRAMAS PPA

struct Linha003 {
    const Comum* c = nullptr;
    const ProgramaPpa* p;
    const AnosPlano* anos;
};

const DescricaoArquivo<Linha003>& descricao003() {
    using C = CampoTce<Linha003>;
    static const DescricaoArquivo<Linha003> d{
        3, "003. PROGRAMAS PPA", "ProgramaPPA.txt", "ProgramaPPA", 219,
        {
            C::tipoRegistro(),
            {"Programme code", 4, [](const Linha003& l) { return FORMATA_NUMERO(l.p->PROGRAMA, 4); }},
            C::brancos("Blank", 2),
            {"Programme name", 50, [](const Linha003& l) { return LIMPA_TEXTO(l.p->NOMEPROGRAMA); }},
            {"Managing unit", 4, [](const Linha003& l) { return FORMATA_NUMERO(l.c->unidade, 4); }},
            C::brancos("Blank", 4),
            {"Objective", 120,
             [](const Linha003& l) {
                 return std::string(format::primeirosCaracteres(LIMPA_TEXTO(format::TIRA_ENTER(l.p->OBJETIVO)), 120));
             }},
            {"Programme total", 16, [](const Linha003& l) { return valorReal(l.p->TOTALPROG, 16); }},
            {"Plan first year", 4, [](const Linha003& l) { return FORMATA_NUMERO(l.anos->ANOINI, 4); }},
            {"Plan last year", 4, [](const Linha003& l) { return FORMATA_NUMERO(l.anos->ANOFIM, 4); }},
            C::sequencia(),
        }};
    return d;
}

void gerar003(ContextoGeracao& ctx, ArquivoEmGeracao& arq) {
    const Comum comum = Comum::de(ctx);
    const auto& programas = programasPpa(ctx).CdsPrograma();
    if (programas.empty()) return;
    const AnosPlano anos = anosDoPlano(ctx);
    arq.iniciar(static_cast<int>(programas.size()));
    for (const auto& p : programas) arq.detalhe(descricao003(), Linha003{&comum, &p, &anos});
}

// ---------------------------------------------------------------------------------------
// 004. INDICADORES PROGRAMA

struct Linha004 {
    const Comum* c = nullptr;
    const std::string* programa;
    const MetaPpa* m;
    const AnosPlano* anos;
};

const DescricaoArquivo<Linha004>& descricao004() {
    using C = CampoTce<Linha004>;
    static const DescricaoArquivo<Linha004> d{
        4, "004. INDICADORES PROGRAMA", "IndProg.txt", "IndProg", 185,
        {
            C::tipoRegistro(),
            {"Indicator code", 6, [](const Linha004& l) { return FORMATA_NUMERO(std::to_string(l.m->CODMETA), 6); }},
            {"Managing unit", 4, [](const Linha004& l) { return FORMATA_NUMERO(l.c->unidade, 4); }},
            {"Programme code", 4, [](const Linha004& l) { return FORMATA_NUMERO(*l.programa, 4); }},
            {"Indicator", 120, [](const Linha004& l) { return LIMPA_TEXTO(l.m->INDICADOR); }},
            {"Reference index", 16, [](const Linha004& l) { return valorReal(l.m->INDICER, 16); }},
            {"Final index", 16, [](const Linha004& l) { return valorReal(l.m->INDICEF, 16); }},
            {"Plan first year", 4, [](const Linha004& l) { return FORMATA_NUMERO(l.anos->ANOINI, 4); }},
            {"Plan last year", 4, [](const Linha004& l) { return FORMATA_NUMERO(l.anos->ANOFIM, 4); }},
            C::sequencia(),
        }};
    return d;
}

void gerar004(ContextoGeracao& ctx, ArquivoEmGeracao& arq) {
    const Comum comum = Comum::de(ctx);
    ListasPpa& listas = programasPpa(ctx);
    // The indicator list is refilled per programme; a list of its own keeps the
    // programme list of file 003 untouched.
    ListasPpa indicadores(ctx.transacao);
    const auto programas = listas.CdsPrograma();
    if (programas.empty()) return;
    const AnosPlano anos = anosDoPlano(ctx);
    arq.iniciar(static_cast<int>(programas.size()));
    for (const auto& p : programas) {
        // Indicators belong to the programme's key; the record shows its code.
        indicadores.CARREGA_INDICADORES_PPA(std::to_string(p.CODPROG), ctx.periodo.fim);
        for (const auto& m : indicadores.CdsMetasPPA())
            arq.escreve(descricao004(), Linha004{&comum, &p.PROGRAMA, &m, &anos});
        arq.avancar();
    }
}

// ---------------------------------------------------------------------------------------
// 005. ORGÃO

struct Linha005 {
    const Comum* c = nullptr;
    std::string ORGAO, NOME, TIPO;
};

const DescricaoArquivo<Linha005>& descricao005() {
    using C = CampoTce<Linha005>;
    static const DescricaoArquivo<Linha005> d{
        5, "005. ORGÃO", "Orgao.txt", "Orgao", 101,
        {
            C::tipoRegistro(),
            {"Exercise year", 4, [](const Linha005& l) { return FORMATA_NUMERO(l.c->ano, 4); }},
            {"Managing unit", 4, [](const Linha005& l) { return FORMATA_NUMERO(l.c->unidade, 4); }},
            {"Organ code", 4, [](const Linha005& l) { return FORMATA_NUMERO(l.ORGAO, 4); }},
            {"Organ name", 50, [](const Linha005& l) { return LIMPA_TEXTO(l.NOME); }},
            {"Entity type", 6,
             [](const Linha005& l) {
                 return FORMATA_NUMERO(l.TIPO == "1" || l.TIPO == "2" ? l.TIPO : std::string("3"), 6);
             }},
            {"Responsible CPF", 11, [](const Linha005& l) { return format::SO_NUMEROS(l.c->cpf); }},
            {"Fixed code", 1, [](const Linha005&) { return std::string("1"); }},
            {"Mandate start date", 8, [](const Linha005& l) { return format::SO_NUMEROS(l.c->dataMandato); }},
            {"Fixed code", 2, [](const Linha005&) { return FORMATA_NUMERO("1", 2); }},
            C::sequencia(),
        }};
    return d;
}

const char* const SQL_005 =
    "SELECT DISTINCT (A.PODER||A.ORGAO) AS ORGAO, A.NOME, B.EMPRESA, Z.TIPO FROM TABORGAO A "
    "INNER JOIN DESORC B ON B.PODER = A.PODER INNER JOIN TABEMPRESA Z ON Z.EMPRESA = B.EMPRESA "
    "WHERE (Z.CODAUDESP = ?)";
const Selecao SELECAO_005{5, SQL_005, unidade};

void gerar005(ContextoGeracao& ctx, ArquivoEmGeracao& arq) {
    const Comum comum = Comum::de(ctx);
    percorrerSelecao(ctx, arq, SELECAO_005, [&](const Comando& q) {
        Linha005 l{&comum, q["ORGAO"].texto(), q["NOME"].texto(), std::string(format::apara(q["TIPO"].texto()))};
        arq.detalhe(descricao005(), l);
    });
}

// ---------------------------------------------------------------------------------------
// 006. UNIDADE ORÇAMENTARIA

struct Linha006 {
    const Comum* c = nullptr;
    std::string ORGAO, NOME, UNIDADE;
};

const DescricaoArquivo<Linha006>& descricao006() {
    using C = CampoTce<Linha006>;
    static const DescricaoArquivo<Linha006> d{
        6, "006. UNIDADE ORÇAMENTARIA", "UnidOrca.txt", "UnidOrca", 83,
        {
            C::tipoRegistro(),
            {"Exercise year", 4, [](const Linha006& l) { return FORMATA_NUMERO(l.c->ano, 4); }},
            {"Managing unit", 4, [](const Linha006& l) { return FORMATA_NUMERO(l.c->unidade, 4); }},
            {"Budget unit code", 4, [](const Linha006& l) { return FORMATA_NUMERO(l.UNIDADE, 4); }},
            {"Budget unit name", 50, [](const Linha006& l) { return LIMPA_TEXTO(l.NOME); }},
            {"Fixed code", 6, [](const Linha006&) { return format::ZEROS_ESQUERDA("0", 6); }},
            {"Organ code", 4, [](const Linha006& l) { return FORMATA_NUMERO(l.ORGAO, 4); }},
            C::sequencia(),
        }};
    return d;
}

const char* const SQL_006 =
    "SELECT DISTINCT (A.PODER||A.ORGAO) AS ORGAO, A.NOME, A.UNIDADE FROM TABUNIDADE A "
    "INNER JOIN DESORC B ON B.CODLO = A.CODLO INNER JOIN TABEMPRESA Z ON Z.EMPRESA = B.EMPRESA "
    "WHERE (Z.CODAUDESP = ?)";
const Selecao SELECAO_006{6, SQL_006, unidade};

void gerar006(ContextoGeracao& ctx, ArquivoEmGeracao& arq) {
    const Comum comum = Comum::de(ctx);
    percorrerSelecao(ctx, arq, SELECAO_006, [&](const Comando& q) {
        arq.detalhe(descricao006(), Linha006{&comum, q["ORGAO"].texto(), q["NOME"].texto(), q["UNIDADE"].texto()});
    });
}

// ---------------------------------------------------------------------------------------
// 007. PROGRAMA

struct Linha007 {
    const Comum* c = nullptr;
    std::string PROGRAMA, NOME, valor;
};

const DescricaoArquivo<Linha007>& descricao007() {
    using C = CampoTce<Linha007>;
    static const DescricaoArquivo<Linha007> d{
        7, "007. PROGRAMA", "Programa.txt", "Programa", 211,
        {
            C::tipoRegistro(),
            {"Programme code", 4, [](const Linha007& l) { return FORMATA_NUMERO(l.PROGRAMA, 4); }},
            {"Fixed code", 1, [](const Linha007&) { return std::string("0"); }},
            {"Fixed code", 1, [](const Linha007&) { return std::string("0"); }},
            {"Programme name", 50,
             [](const Linha007& l) { return std::string(format::primeirosCaracteres(LIMPA_TEXTO(l.NOME), 50)); }},
            {"Managing unit", 4, [](const Linha007& l) { return FORMATA_NUMERO(l.c->unidade, 4); }},
            {"Exercise year", 4, [](const Linha007& l) { return FORMATA_NUMERO(l.c->ano, 4); }},
            C::brancos("Blank", 120),
            {"Programme appropriation", 16, [](const Linha007& l) { return l.valor; }},
            C::sequencia(),
        }};
    return d;
}

const char* const SQL_007 =
    "SELECT A.PROGRAMA, A.NOME, SUM(B.DOTAC) AS VALOR FROM TABPROGRAMA A INNER JOIN DESORC B "
    "ON A.PROGRAMA = B.PROGRAMA INNER JOIN TABEMPRESA Z ON Z.EMPRESA = B.EMPRESA WHERE "
    "Z.CODAUDESP = ? GROUP BY A.PROGRAMA, A.NOME "
    "UNION "
    "SELECT A.PROGRAMA, A.NOME, SUM(B.DOTAC) AS VALOR FROM TABPROGRAMA A INNER JOIN DESDIS B "
    "ON A.PROGRAMA = B.PROGRAMA INNER JOIN TABEMPRESA Z ON Z.EMPRESA = B.EMPRESA WHERE "
    "Z.CODAUDESP = ? GROUP BY A.PROGRAMA, A.NOME";
const Selecao SELECAO_007{7, SQL_007, unidadeDuasVezes};

void gerar007(ContextoGeracao& ctx, ArquivoEmGeracao& arq) {
    const Comum comum = Comum::de(ctx);
    // A programme in both the budget and the distribution with different sums gives two
    // records: UNION removes identical rows only.
    percorrerSelecao(ctx, arq, SELECAO_007, [&](const Comando& q) {
        Linha007 l{&comum, q["PROGRAMA"].texto(), q["NOME"].texto(), {}};
        l.valor = arq.valor(q["VALOR"], 16, "VALOR DO PROGRAMA", "PROGRAMA " + l.PROGRAMA);
        arq.detalhe(descricao007(), l);
    });
}

// ---------------------------------------------------------------------------------------
// 008. PROJETO ATIVIDADE

struct Linha008 {
    const Comum* c = nullptr;
    std::string TIPOATIV, PROJATIV, NOME, FUNCAO, SUBFUNCAO, PROGRAMA;
};

const DescricaoArquivo<Linha008>& descricao008() {
    using C = CampoTce<Linha008>;
    static const DescricaoArquivo<Linha008> d{
        8, "008. PROJETO ATIVIDADE", "ProjAtv.txt", "ProjAtv", 655,
        {
            C::tipoRegistro(),
            {"Exercise year", 4, [](const Linha008& l) { return FORMATA_NUMERO(l.c->ano, 4); }},
            {"Managing unit", 4, [](const Linha008& l) { return FORMATA_NUMERO(l.c->unidade, 4); }},
            {"Action type", 1, [](const Linha008& l) { return FORMATA_NUMERO(l.TIPOATIV, 1); }},
            {"Project/activity code", 4, [](const Linha008& l) { return FORMATA_NUMERO(l.PROJATIV, 4); }},
            {"Project/activity name", 255, [](const Linha008& l) { return LIMPA_TEXTO(l.NOME); }},
            C::brancos("Blank", 120),
            {"Fixed code", 6, [](const Linha008&) { return std::string("000000"); }},
            {"Function", 2, [](const Linha008& l) { return FORMATA_NUMERO(l.FUNCAO, 2); }},
            {"Subfunction", 4, [](const Linha008& l) { return FORMATA_NUMERO(l.SUBFUNCAO, 4); }},
            {"Programme code", 4, [](const Linha008& l) { return FORMATA_NUMERO(l.PROGRAMA, 4); }},
            C::brancos("Blank", 120),
            C::brancos("Blank", 120),
            C::sequencia(),
        }};
    return d;
}

const char* const SQL_008 =
    "SELECT CASE WHEN A.TIPO = '1' THEN '1' WHEN A.TIPO = '2' THEN '2' WHEN A.TIPO IN ('3','4') "
    "THEN '3' END AS TIPOATIV, A.PROJATIV, A.NOME, B.FUNCAO, B.SUBFUNCAO, B.PROGRAMA FROM "
    "TABPROJATIV A INNER JOIN DESORC B ON B.PROJATIV = A.PROJATIV INNER JOIN TABEMPRESA Z ON "
    "Z.EMPRESA = B.EMPRESA WHERE Z.CODAUDESP = ? "
    "UNION "
    "SELECT CASE WHEN A.TIPO = '1' THEN '1' WHEN A.TIPO = '2' THEN '2' WHEN A.TIPO IN ('3','4') "
    "THEN '3' END AS TIPOATIV, A.PROJATIV, A.NOME, B.FUNCAO, B.SUBFUNCAO, B.PROGRAMA FROM "
    "TABPROJATIV A INNER JOIN DESDIS B ON B.PROJATIV = A.PROJATIV INNER JOIN TABEMPRESA Z ON "
    "Z.EMPRESA = B.EMPRESA WHERE B.DOTAC = 0 AND B.EXTRA = 'N' AND Z.CODAUDESP = ? GROUP BY "
    "B.EMPRESA, A.PROJATIV, A.NOME, A.TIPO, B.FUNCAO, B.SUBFUNCAO, B.PROGRAMA";
const Selecao SELECAO_008{8, SQL_008, unidadeDuasVezes};

void gerar008(ContextoGeracao& ctx, ArquivoEmGeracao& arq) {
    const Comum comum = Comum::de(ctx);
    // The second half adds projects/activities found only in zero-appropriation,
    // budgetary distribution lines.
    percorrerSelecao(ctx, arq, SELECAO_008, [&](const Comando& q) {
        Linha008 l{&comum,
                   q["TIPOATIV"].texto(),
                   q["PROJATIV"].texto(),
                   q["NOME"].texto(),
                   q["FUNCAO"].texto(),
                   q["SUBFUNCAO"].texto(),
                   q["PROGRAMA"].texto()};
        arq.detalhe(descricao008(), l);
    });
}

}  // namespace

std::vector<std::pair<int, GeradorArquivo>> geradores_001_008() {
    return {{2, gerar002}, {3, gerar003}, {4, gerar004}, {5, gerar005},
            {6, gerar006}, {7, gerar007}, {8, gerar008}};
}

std::vector<Selecao> selecoes_001_008() {
    return {SELECAO_002, SELECAO_005, SELECAO_006, SELECAO_007, SELECAO_008};
}

std::vector<FormaDescricao> descricoes_001_008() {
    return {formaDe(descricao002()), formaDe(descricao003()), formaDe(descricao004()),
            formaDe(descricao005()), formaDe(descricao006()), formaDe(descricao007()),
            formaDe(descricao008())};
}

}  // namespace siga::generation::layouts
