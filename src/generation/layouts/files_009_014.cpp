// Files 009 to 014: the revenue and expense items of the managing unit related to the
// court's codes, the resource sources, the revenue forecast and the budget appropriation
// (written in parts when long). File 014 (credit limits) is listed but never written:
// its step is a "not produced" step of the step table and has no code here.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "courttables/tabela_tce.h"
#include "format/funcoes.h"
#include "format/utf8.h"
#include "generation/auxiliares.h"
#include "generation/layouts/layouts.h"
#include "generation/layouts/layouts_comum.h"

namespace siga::generation::layouts {

using courttables::TabelaTce;
using database::Comando;
using database::Valor;
using format::FORMATA_NUMERO;
using format::LIMPA_TEXTO;
using format::SO_NUMEROS;

namespace {

std::vector<Valor> unidade(const ContextoGeracao& ctx) { return {Valor(ctx.unidade)}; }
std::vector<Valor> semParametros(const ContextoGeracao&) { return {}; }

// The digits of the first eight characters of a code: the court's item codes have eight.
std::string digitosDosOitoPrimeiros(std::string_view codigo) {
    return SO_NUMEROS(format::primeirosCaracteres(codigo, 8));
}

// The first eight digits of a code, whatever its separators.
std::string oitoPrimeirosDigitos(std::string_view codigo) { return SO_NUMEROS(codigo).substr(0, 8); }

// ---------------------------------------------------------------------------------------
// 009. ITENS DA RECEITA

struct Linha009 {
    const Comum* c = nullptr;
    std::string CODRE, NOMRE, COD_TCE;
    std::string tipoItem;
};

// The court's revenue table, loaded once per run by the first file that needs it.
const TabelaTce& tabelaReceitaTce(ContextoGeracao& ctx) {
    return ctx.compartilhado<TabelaTce>(std::string(courttables::ESP_RECEITA.arquivo), [&] {
        return std::make_unique<TabelaTce>(
            TabelaTce::carregar(ctx.pastaTabelas / std::string(courttables::ESP_RECEITA.arquivo)));
    });
}

// "1" for an item the court takes entries on (TIPO "S"), "2" for any other or unknown code.
std::string tipoItemReceita(const TabelaTce& receitas, std::string_view codTce) {
    const auto linha = receitas.localizar(digitosDosOitoPrimeiros(codTce));
    return linha && receitas.tipo(*linha) == "S" ? "1" : "2";
}

// The stored code, separators and all, must be one of the court's codes.
bool codigoReceitaInvalido(const TabelaTce& receitas, std::string_view codTce) {
    return !receitas.contem(codTce);
}

// The court code is a heading ("N"): it takes no entries.
bool receitaNaoRecebeLancamento(const TabelaTce& receitas, std::string_view codTce) {
    const auto linha = receitas.localizar(digitosDosOitoPrimeiros(format::apara(codTce)));
    return linha && receitas.tipo(*linha) == "N";
}

const DescricaoArquivo<Linha009>& descricao009() {
    using C = CampoTce<Linha009>;
    static const DescricaoArquivo<Linha009> d{
        9, "009. ITENS DA RECEITA", "EspRec.txt", "EspRec", 86,
        {
            C::tipoRegistro(),
            {"Managing unit", 4, [](const Linha009& l) { return FORMATA_NUMERO(l.c->unidade, 4); }},
            {"Local revenue item", 8, [](const Linha009& l) { return FORMATA_NUMERO(SO_NUMEROS(l.CODRE), 8); }},
            {"Revenue item name", 50, [](const Linha009& l) { return LIMPA_TEXTO(l.NOMRE); }},
            {"Court revenue item", 8, [](const Linha009& l) { return l.COD_TCE; }},
            {"Exercise year", 4, [](const Linha009& l) { return FORMATA_NUMERO(l.c->ano, 4); }},
            {"Court item kind", 1, [](const Linha009& l) { return l.tipoItem; }},
            C::sequencia(),
        }};
    return d;
}

const char* const SQL_009 =
    "SELECT DISTINCT A.CODRE, B.NOMRE, A.COD_TCE FROM RECDIS A INNER JOIN TABEMPRESA Z ON Z.EMPRESA = A.EMPRESA "
    "INNER JOIN RECTAB B ON B.CODRE = A.CODRE WHERE A.EXTRA='N' AND Z.CODAUDESP = ?";
const Selecao SELECAO_009{9, SQL_009, unidade};

const char* const TIPO_ESPECIFICACAO_RECEITA = "ESPECIFICACAO DA RECEITA";
const char* const SOLUCAO_RELACIONAMENTO_RECEITA =
    "INFORME NO MODULO ATUAL MENU \"RELACIONAMENTO DAS TABELAS\", \"RELACIONAMENTO DA RECEITA ORÇAMENTÁRIA\"";

void gerar009(ContextoGeracao& ctx, ArquivoEmGeracao& arq) {
    const Comum comum = Comum::de(ctx);
    Comando q(ctx.transacao, SELECAO_009.sql);
    q.abrir(SELECAO_009.parametros(ctx));
    const TabelaTce* receitas = nullptr;
    while (q.proxima()) {
        if (!arq.iniciado()) {
            receitas = &tabelaReceitaTce(ctx);
            arq.iniciar();
        }
        Linha009 l{&comum, q["CODRE"].texto(), q["NOMRE"].texto(), q["COD_TCE"].texto(), {}};
        l.tipoItem = tipoItemReceita(*receitas, l.COD_TCE);
        arq.detalhe(descricao009(), l);

        // The record stays either way; the user relates the item to a valid court code.
        if (codigoReceitaInvalido(*receitas, l.COD_TCE))
            arq.erro(TIPO_ESPECIFICACAO_RECEITA, l.COD_TCE, "CODIGO INVALIDO", SOLUCAO_RELACIONAMENTO_RECEITA);
        if (receitaNaoRecebeLancamento(*receitas, l.COD_TCE))
            arq.erro(TIPO_ESPECIFICACAO_RECEITA, l.COD_TCE, "CODIGO NÃO RECEBE LANÇAMENTO",
                     SOLUCAO_RELACIONAMENTO_RECEITA);
    }
}

// ---------------------------------------------------------------------------------------
// 010. ITENS DESPESA

struct Linha010 {
    const Comum* c = nullptr;
    std::string CATEC, NOME, TIPO;
    std::string itemTce;  // DEVOLVE_DESDIS of CATEC
    std::string tipoItem;
};

// "2" for an item whose account is synthetic ("S", or no account at all), "1" otherwise;
// an item detailed beyond the element (characters 10 and 11 not "00") is always "1".
std::string tipoItemDespesa(std::string_view tipoConta, std::string_view catec) {
    if (format::subtexto(catec, 9, 2) != "00") return "1";
    return format::apara(tipoConta) == "S" ? "2" : "1";
}

const DescricaoArquivo<Linha010>& descricao010() {
    using C = CampoTce<Linha010>;
    static const DescricaoArquivo<Linha010> d{
        10, "010. ITENS DESPESA", "EspDesp.txt", "EspDesp", 136,
        {
            C::tipoRegistro(),
            {"Managing unit", 4, [](const Linha010& l) { return FORMATA_NUMERO(l.c->unidade, 4); }},
            {"Local expense item", 8,
             [](const Linha010& l) { return FORMATA_NUMERO(oitoPrimeirosDigitos(l.CATEC), 8); }},
            {"Court expense item", 8, [](const Linha010& l) { return FORMATA_NUMERO(l.itemTce, 8); }},
            {"Expense item name", 100, [](const Linha010& l) { return LIMPA_TEXTO(l.NOME); }},
            {"Exercise year", 4, [](const Linha010& l) { return FORMATA_NUMERO(l.c->ano, 4); }},
            {"Item kind", 1, [](const Linha010& l) { return l.tipoItem; }},
            C::sequencia(),
        }};
    return d;
}

const char* const SQL_010 =
    "SELECT DISTINCT A.CATEC, A.NOME, COALESCE(C.TIPO, 'S') AS TIPO FROM TABCATEC A LEFT JOIN CONPLA_TCE C "
    "ON C.BALCO = (3||A.CATEGORIA||A.GRUPO||A.MODALIDADE||A.ELEMENTO||A.DESDOBRO)";
const Selecao SELECAO_010{10, SQL_010, semParametros};

const char* const SOLUCAO_FICHA_DESPESA =
    "INFORME NO MODULO CONTAS MENU \"DESPESA\" - \"FICHA DA DESPESA\" - \"MANUTENCAO DAS FICHAS\", ORCAMENTARIO";

void gerar010(ContextoGeracao& ctx, ArquivoEmGeracao& arq) {
    const Comum comum = Comum::de(ctx);
    percorrerSelecao(ctx, arq, SELECAO_010, [&](const Comando& q) {
        Linha010 l{&comum, q["CATEC"].texto(), q["NOME"].texto(), q["TIPO"].texto(), {}, {}};
        l.itemTce = DEVOLVE_DESDIS(l.CATEC, ctx.CdsEspDesp);
        // An item the court does not know, even by a parent code, cannot be sent.
        if (!ctx.CdsEspDesp.contem(oitoPrimeirosDigitos(l.itemTce))) {
            arq.erro("ESPECIFICACAO DA DESPESA", l.itemTce + " - (" + l.CATEC + ")", "CODIGO INVALIDO",
                     SOLUCAO_FICHA_DESPESA);
            arq.avancar();
            return;
        }
        l.tipoItem = tipoItemDespesa(l.TIPO, l.CATEC);
        arq.detalhe(descricao010(), l);
    });
}

// ---------------------------------------------------------------------------------------
// 011. FONTE DE RECURSO

struct Linha011 {
    const Comum* c = nullptr;
    std::string FONCODIGO, FONCODIGODESC, FONCODIGOTCE;
};

bool fonteSemRelacionamento(const Linha011& l) { return format::EM_BRANCO(l.FONCODIGOTCE); }

const DescricaoArquivo<Linha011>& descricao011() {
    using C = CampoTce<Linha011>;
    static const DescricaoArquivo<Linha011> d{
        11, "011. FONTE DE RECURSO", "Fonte.txt", "Fonte", 107,
        {
            C::tipoRegistro(),
            {"Managing unit", 4, [](const Linha011& l) { return FORMATA_NUMERO(l.c->unidade, 4); }},
            {"Court source code", 4, [](const Linha011& l) { return FORMATA_NUMERO(l.FONCODIGOTCE, 4); }},
            {"Local source code", 4, [](const Linha011& l) { return FORMATA_NUMERO(l.FONCODIGO, 4); }},
            {"Source description", 80, [](const Linha011& l) { return LIMPA_TEXTO(l.FONCODIGODESC); }},
            {"Exercise year", 4, [](const Linha011& l) { return FORMATA_NUMERO(l.c->ano, 4); }},
            C::sequencia(),
        }};
    return d;
}

const char* const SQL_011 = "SELECT * FROM FONCODIGO";
const Selecao SELECAO_011{11, SQL_011, semParametros};

void gerar011(ContextoGeracao& ctx, ArquivoEmGeracao& arq) {
    const Comum comum = Comum::de(ctx);
    percorrerSelecao(ctx, arq, SELECAO_011, [&](const Comando& q) {
        Linha011 l{&comum, q["FONCODIGO"].texto(), q["FONCODIGODESC"].texto(), q["FONCODIGOTCE"].texto()};
        arq.detalhe(descricao011(), l);
        if (fonteSemRelacionamento(l))
            arq.erro("FONTE DE RECURSO", l.FONCODIGO,
                     "NÃO EXISTE RELACIONAMENTO ENTRE OS COGIDOS DO \"ORLA\" COM O \"SIGFIS\"",
                     "INFORME NO MODULO ATUAL MENU \"RELACIONAMENTO DAS TABELAS\", "
                     "\"RELACIONAMENTO DAS FONTES DE RECURSO\"");
    });
}

// ---------------------------------------------------------------------------------------
// 012. PREVISÃO DE RECEITA

struct Linha012 {
    const Comum* c = nullptr;
    std::string CODRE;
    std::string previsao;  // the amount field, already encoded
};

// The forecast goes as a positive amount: a negative sum is negated.
Valor valorAbsoluto(const Valor& v) {
    if (v.nulo()) return v;
    if (v.tipo() == Valor::Tipo::Decimal || v.tipo() == Valor::Tipo::Inteiro) {
        format::Decimal d = v.decimal();
        if (d.valor < 0) d.valor = -d.valor;
        return Valor(d);
    }
    const double r = v.real();
    return Valor(r < 0 ? -r : r);
}

const DescricaoArquivo<Linha012>& descricao012() {
    using C = CampoTce<Linha012>;
    static const DescricaoArquivo<Linha012> d{
        12, "012. PREVISÃO DE RECEITA", "PrevRec.txt", "PrevRec", 43,
        {
            C::tipoRegistro(),
            {"Exercise year", 4, [](const Linha012& l) { return FORMATA_NUMERO(l.c->ano, 4); }},
            {"Managing unit", 4, [](const Linha012& l) { return FORMATA_NUMERO(l.c->unidade, 4); }},
            {"Revenue item", 8, [](const Linha012& l) { return FORMATA_NUMERO(SO_NUMEROS(l.CODRE), 8); }},
            {"Forecast amount", 16, [](const Linha012& l) { return l.previsao; }},
            C::sequencia(),
        }};
    return d;
}

const char* const SQL_012 =
    "SELECT B.CODRE, SUM(B.TOTOR) AS TOTOR FROM RECDIS B INNER JOIN TABEMPRESA Z ON Z.EMPRESA = B.EMPRESA "
    "WHERE Z.CODAUDESP = ? AND B.EXTRA = 'N' GROUP BY B.CODRE";
const Selecao SELECAO_012{12, SQL_012, unidade};

void gerar012(ContextoGeracao& ctx, ArquivoEmGeracao& arq) {
    const Comum comum = Comum::de(ctx);
    percorrerSelecao(ctx, arq, SELECAO_012, [&](const Comando& q) {
        Linha012 l{&comum, q["CODRE"].texto(), {}};
        l.previsao = arq.valor(valorAbsoluto(q["TOTOR"]), 16, "PREVISÃO DA RECEITA", "RECEITA " + l.CODRE);
        arq.detalhe(descricao012(), l);
    });
}

// ---------------------------------------------------------------------------------------
// 013. DOTAÇÃO ORÇAMENTÁRIA

struct Linha013 {
    const Comum* c = nullptr;
    std::string CATEC, UNIDADE, PROJATIV, FONCODIGO, FUNCAO, SUBFUNCAO, PROGRAMA, ORGAO;
    Valor DOTAC;
    std::string fonte;     // FONTE_TCE of FONCODIGO
    std::string dotacao;   // the amount field, encoded when the record is written
};

// The first digit of the project/activity code; a code beginning with 0 is an
// "operação especial" (3). No code, no type.
std::string tipoAcao(std::string_view projativ) {
    const std::string d = SO_NUMEROS(projativ);
    if (d.empty()) return {};
    return d[0] == '0' ? std::string("3") : d.substr(0, 1);
}

const DescricaoArquivo<Linha013>& descricao013() {
    using C = CampoTce<Linha013>;
    static const DescricaoArquivo<Linha013> d{
        13, "013. DOTAÇÃO ORÇAMENTÁRIA", "Dotacao.txt", "Dotacao", 83,
        {
            C::tipoRegistro(),
            {"Managing unit", 4, [](const Linha013& l) { return FORMATA_NUMERO(l.c->unidade, 4); }},
            {"Expense item", 8,
             [](const Linha013& l) { return FORMATA_NUMERO(oitoPrimeirosDigitos(l.CATEC), 8); }},
            {"Budget unit", 4,
             [](const Linha013& l) { return FORMATA_NUMERO(format::primeirosCaracteres(l.UNIDADE, 4), 4); }},
            {"Exercise year", 4, [](const Linha013& l) { return l.c->ano; }},
            {"Action type", 1, [](const Linha013& l) { return tipoAcao(l.PROJATIV); }},
            {"Project/activity", 4, [](const Linha013& l) { return FORMATA_NUMERO(l.PROJATIV, 4); }},
            {"Resource source", 4, [](const Linha013& l) { return FORMATA_NUMERO(l.fonte, 4); }},
            {"Function", 2, [](const Linha013& l) { return FORMATA_NUMERO(l.FUNCAO, 2); }},
            {"Subfunction", 4, [](const Linha013& l) { return FORMATA_NUMERO(l.SUBFUNCAO, 4); }},
            {"Programme", 4, [](const Linha013& l) { return FORMATA_NUMERO(l.PROGRAMA, 4); }},
            {"Appropriation", 16, [](const Linha013& l) { return l.dotacao; }},
            C::brancos("Blank", 1),
            {"Fixed code", 6, [](const Linha013&) { return std::string("000000"); }},
            {"Fixed code", 6, [](const Linha013&) { return std::string("000000"); }},
            {"Organ", 4, [](const Linha013& l) { return FORMATA_NUMERO(l.ORGAO, 4); }},
            C::sequencia(),
        }};
    return d;
}

// January: every budgetary distribution line of the unit, plus a zero line for each local
// item under an analytic account whose ancestor is the expense code of one of those lines.
const char* const SQL_013_JANEIRO =
    "SELECT DISTINCT A.EMPRESA, A.CATEC, A.CODLO, A.PROJATIV, A.FONCODIGO, A.FUNCAO, A.SUBFUNCAO, A.PROGRAMA, "
    "A.DOTAC,(A.PODER||A.ORGAO) AS ORGAO, A.UNIDADE, C.TIPO FROM DESDIS A INNER JOIN TABEMPRESA Z ON "
    "Z.EMPRESA = A.EMPRESA INNER JOIN CONPLA_TCE C ON C.BALCO = "
    "(3||A.CATEGORIA||A.GRUPO||A.MODALIDADE||A.ELEMENTO||A.DESDOBRO) WHERE (Z.CODAUDESP = ?) AND (A.EXTRA = 'N') "
    "UNION "
    "SELECT DISTINCT Y.EMPRESA, T.CATEC, Y.CODLO, Y.PROJATIV, Y.FONCODIGO, Y.FUNCAO, Y.SUBFUNCAO, Y.PROGRAMA, "
    "0 AS DOTAC,(Y.PODER||Y.ORGAO) AS ORGAO, Y.UNIDADE, X.TIPO FROM TABCATEC T INNER JOIN CONPLA_TCE X ON "
    "SUBSTRING(X.BALCO FROM 1 FOR 7) = (3||T.CATEGORIA||T.GRUPO||T.MODALIDADE||T.ELEMENTO) INNER JOIN DESDIS Y ON "
    "(((3||Y.CATEGORIA||Y.GRUPO||Y.MODALIDADE||Y.ELEMENTO||Y.DESDOBRO) = X.N6) OR "
    "((3||Y.CATEGORIA||Y.GRUPO||Y.MODALIDADE||Y.ELEMENTO||Y.DESDOBRO) = X.N5) OR "
    "((3||Y.CATEGORIA||Y.GRUPO||Y.MODALIDADE||Y.ELEMENTO||Y.DESDOBRO) = X.N4) OR "
    "((3||Y.CATEGORIA||Y.GRUPO||Y.MODALIDADE||Y.ELEMENTO||Y.DESDOBRO) = X.N3) OR "
    "((3||Y.CATEGORIA||Y.GRUPO||Y.MODALIDADE||Y.ELEMENTO||Y.DESDOBRO) = X.N2) OR "
    "((3||Y.CATEGORIA||Y.GRUPO||Y.MODALIDADE||Y.ELEMENTO||Y.DESDOBRO) = X.N1)) "
    "INNER JOIN TABEMPRESA Z ON Z.EMPRESA = Y.EMPRESA WHERE (Z.CODAUDESP = ?) AND (X.TIPO <> 'S') ORDER BY 1";
std::vector<Valor> unidadeDuasVezes(const ContextoGeracao& ctx) { return {Valor(ctx.unidade), Valor(ctx.unidade)}; }
const Selecao SELECAO_013_JANEIRO{13, SQL_013_JANEIRO, unidadeDuasVezes,
                                   [](const ContextoGeracao& ctx) { return ctx.periodo.mes == "01"; }};

// Other months: the lines added during the month.
const char* const SQL_013_MENSAL =
    "SELECT DISTINCT A.EMPRESA, A.CATEC, A.CODLO, A.PROJATIV, A.FONCODIGO, A.FUNCAO, A.SUBFUNCAO, A.PROGRAMA, "
    "A.DOTAC,(A.PODER||A.ORGAO) AS ORGAO, A.UNIDADE, C.TIPO FROM DESDIS A INNER JOIN TABEMPRESA Z ON "
    "Z.EMPRESA = A.EMPRESA INNER JOIN CONPLA_TCE C ON C.BALCO = "
    "(3||A.CATEGORIA||A.GRUPO||A.MODALIDADE||A.ELEMENTO||A.DESDOBRO) WHERE (Z.CODAUDESP = ?) AND "
    "(A.DT_INSERIR>= ? AND A.DT_INSERIR<= ?) AND (A.EXTRA = 'N') ORDER BY 1";
std::vector<Valor> unidadeEPeriodo(const ContextoGeracao& ctx) {
    return {Valor(ctx.unidade), Valor(ctx.periodo.inicio), Valor(ctx.periodo.fim)};
}
const Selecao SELECAO_013_MENSAL{13, SQL_013_MENSAL, unidadeEPeriodo,
                                  [](const ContextoGeracao& ctx) { return ctx.periodo.mes != "01"; }};

const Selecao& selecao013(const ContextoGeracao& ctx) {
    return SELECAO_013_JANEIRO.vale(ctx) ? SELECAO_013_JANEIRO : SELECAO_013_MENSAL;
}

// The court takes at most this many appropriation records per file; a longer file goes
// in parts Dotacao_1.txt, Dotacao_2.txt ...
constexpr std::size_t REGISTROS_POR_PARTE = 4900;

const std::string PREFIXO_PARTE = "Dotacao_";
const std::string EXTENSAO_PARTE = ".txt";

std::string nomeParte(std::size_t numero) { return PREFIXO_PARTE + std::to_string(numero) + EXTENSAO_PARTE; }

// "Dotacao_<n>.txt" exactly, n a part number as this file writes it (1, 2, ... 10 ...).
bool ehNomeDeParte(const std::string& nome) {
    if (nome.size() <= PREFIXO_PARTE.size() + EXTENSAO_PARTE.size()) return false;
    if (nome.compare(0, PREFIXO_PARTE.size(), PREFIXO_PARTE) != 0) return false;
    if (nome.compare(nome.size() - EXTENSAO_PARTE.size(), EXTENSAO_PARTE.size(), EXTENSAO_PARTE) != 0) return false;
    const std::string n = nome.substr(PREFIXO_PARTE.size(), nome.size() - PREFIXO_PARTE.size() - EXTENSAO_PARTE.size());
    return n[0] != '0' && std::all_of(n.begin(), n.end(), [](unsigned char ch) { return std::isdigit(ch) != 0; });
}

// The parts of an earlier, longer run would stay beside this run's files and be sent with
// them: every old part goes before anything is written.
void apagaPartesAntigas(const std::filesystem::path& pasta) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::vector<fs::path> antigas;
    for (fs::directory_iterator it(pasta, ec), fim; !ec && it != fim; it.increment(ec)) {
        std::error_code ecTipo;
        if (it->is_directory(ecTipo)) continue;
        // The name as UTF-8: a name the ANSI code page cannot hold must not stop the run.
        const auto nome = it->path().filename().u8string();
        if (ehNomeDeParte(std::string(nome.begin(), nome.end()))) antigas.push_back(it->path());
    }
    if (ec)
        throw ErroArquivoTce(pasta, "Não foi possível ler a pasta de saída \"" + pasta.string() +
                                        "\": " + causaDoErro(ec.value()) + ".");
    for (const auto& p : antigas) {
        std::error_code ecRemove;
        if (!fs::remove(p, ecRemove) && ecRemove)
            throw ErroArquivoTce(p, "Não foi possível excluir o arquivo antigo \"" + p.string() + "\": " +
                                        causaDoErro(ecRemove.value()) + ".");
    }
}

void escreve013(ArquivoEmGeracao& arq, Linha013& l) {
    l.dotacao = arq.valor(l.DOTAC, 16, "DOTAÇÃO",
                          l.CATEC + " UO " + l.UNIDADE + " PA " + l.PROJATIV + " FT " + l.FONCODIGO);
    arq.detalhe(descricao013(), l);
}

void gerar013(ContextoGeracao& ctx, ArquivoEmGeracao& arq) {
    apagaPartesAntigas(std::filesystem::path(ctx.parametros.pastaSaida));

    const Comum comum = Comum::de(ctx);
    const Selecao& s = selecao013(ctx);
    // Whether the file is split depends on the number of rows, known only at the end of
    // the selection: the rows are held in memory.
    std::vector<Linha013> linhas;
    Comando q(ctx.transacao, s.sql);
    q.abrir(s.parametros(ctx));
    while (q.proxima()) {
        Linha013 l;
        l.c = &comum;
        l.CATEC = q["CATEC"].texto();
        l.UNIDADE = q["UNIDADE"].texto();
        l.PROJATIV = q["PROJATIV"].texto();
        l.FONCODIGO = q["FONCODIGO"].texto();
        l.FUNCAO = q["FUNCAO"].texto();
        l.SUBFUNCAO = q["SUBFUNCAO"].texto();
        l.PROGRAMA = q["PROGRAMA"].texto();
        l.ORGAO = q["ORGAO"].texto();
        l.DOTAC = q["DOTAC"];
        l.fonte = ctx.fontes.FONTE_TCE(l.FONCODIGO);
        linhas.push_back(std::move(l));
    }
    if (linhas.empty()) return;

    if (linhas.size() <= REGISTROS_POR_PARTE) {
        arq.iniciar(static_cast<int>(linhas.size()));
        for (auto& l : linhas) escreve013(arq, l);
        return;
    }
    // Each part is a file of its own; the first takes over the status row of Dotacao.txt.
    for (std::size_t inicio = 0, parte = 1; inicio < linhas.size(); inicio += REGISTROS_POR_PARTE, ++parte) {
        const std::size_t fim = std::min(inicio + REGISTROS_POR_PARTE, linhas.size());
        arq.novaParte(nomeParte(parte));
        arq.iniciar(static_cast<int>(fim - inicio));
        for (std::size_t i = inicio; i < fim; ++i) escreve013(arq, linhas[i]);
    }
}

}  // namespace

std::vector<std::pair<int, GeradorArquivo>> geradores_009_014() {
    return {{9, gerar009}, {10, gerar010}, {11, gerar011}, {12, gerar012}, {13, gerar013}};
}

std::vector<Selecao> selecoes_009_014() {
    return {SELECAO_009, SELECAO_010, SELECAO_011, SELECAO_012, SELECAO_013_JANEIRO, SELECAO_013_MENSAL};
}

std::vector<FormaDescricao> descricoes_009_014() {
    return {formaDe(descricao009()), formaDe(descricao010()), formaDe(descricao011()),
            formaDe(descricao012()), formaDe(descricao013())};
}

}  // namespace siga::generation::layouts
