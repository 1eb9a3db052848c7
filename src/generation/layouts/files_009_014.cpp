// Files 009 to 014: the revenue and expense items of the managing unit related to the
// court's codes, the resource sources, the revenue forecast and the budget appropriation
// (written in parts when long). File 014 (credit limits) is listed but never written.
#include <algorithm>
#include <cctype>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "courttables/tabela_tce.h"
#include "format/funcoes.h"
#include "format/utf8.h"
#include "generation/arquivo_tce.h"
#include "generation/auxiliares.h"
#include "generation/layouts/layouts.h"
#include "generation/layouts/layouts_comum.h"
#include "generation/layouts/regras_comuns.h"
#include "settings/caminhos_utf8.h"

namespace siga::generation::layouts {

using courttables::TabelaTce;
using database::Comando;
using database::Valor;
using format::LIMPA_TEXTO;
using format::SO_NUMEROS;

namespace {


// The digits of the first eight characters of a code: the court's item codes have eight.
std::string digitosDosOitoPrimeiros(std::string_view codigo) {
    return SO_NUMEROS(format::primeirosCaracteres(codigo, 8));
}

// ---------------------------------------------------------------------------------------
// 009. ITENS DA RECEITA

struct Linha009 : LinhaSelecao {
    Col CODRE{this, "CODRE"}, NOMRE{this, "NOMRE"}, COD_TCE{this, "COD_TCE"};
    std::string tipoItem;  // "1" or "2", from the court's revenue table
};

// The court's revenue table, loaded once per run by the first file that needs it.
struct TabelaReceitaTce {
    TabelaTce tabela;
};

const TabelaTce& tabelaReceitaTce(ContextoGeracao& ctx) {
    return ctx.compartilhadoDoLote<TabelaReceitaTce>([&] {
                  return std::make_unique<TabelaReceitaTce>(TabelaReceitaTce{
                      TabelaTce::carregar(ctx.pastaTabelas / std::string(courttables::ESP_RECEITA.arquivo), {"TIPO"})});
              })
        .tabela;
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

const char* const SQL_009 =
    "SELECT DISTINCT A.CODRE, B.NOMRE, A.COD_TCE FROM RECDIS A INNER JOIN TABEMPRESA Z ON Z.EMPRESA = A.EMPRESA "
    "INNER JOIN RECTAB B ON B.CODRE = A.CODRE WHERE A.EXTRA='N' AND Z.CODAUDESP = ?";

const char* const TIPO_ESPECIFICACAO_RECEITA = "ESPECIFICACAO DA RECEITA";
const char* const SOLUCAO_RELACIONAMENTO_RECEITA =
    "INFORME NO MODULO ATUAL MENU \"RELACIONAMENTO DAS TABELAS\", \"RELACIONAMENTO DA RECEITA ORÇAMENTÁRIA\"";

void gerar009(ContextoGeracao& ctx, SaidaArquivo<Linha009>& arq) {
    const Comum comum = Comum::de(ctx);
    // The court table is read only when the unit has revenue items.
    const TabelaTce* receitas = nullptr;
    Linha009 l;
    l.c = &comum;
    percorrer(ctx, arq, arq.selecao(), l, [&](Linha009& l) {
        if (!receitas) receitas = &tabelaReceitaTce(ctx);
        const std::string codTce = l.COD_TCE.texto();
        l.tipoItem = tipoItemReceita(*receitas, codTce);
        arq.detalhe(l);

        // The record stays either way; the user relates the item to a valid court code.
        if (codigoReceitaInvalido(*receitas, codTce))
            arq.erro(TIPO_ESPECIFICACAO_RECEITA, codTce, "CODIGO INVALIDO", SOLUCAO_RELACIONAMENTO_RECEITA);
        if (receitaNaoRecebeLancamento(*receitas, codTce))
            arq.erro(TIPO_ESPECIFICACAO_RECEITA, codTce, "CODIGO NÃO RECEBE LANÇAMENTO",
                     SOLUCAO_RELACIONAMENTO_RECEITA);
    });
}

Passo passo009() {
    using C = Campo<Linha009>;
    return produzido<Linha009>({
        .numero = 9, .rotulo = "009. ITENS DA RECEITA", .nomeArquivo = "EspRec.txt", .tag = "EspRec",
        .inicial = INICIAL, .comprimentoRegistro = 86,
        .campos = {
            C::tipoRegistro(),
            C::numero("Unidade Gestora", 4, [](const Linha009& l) { return l.c->unidade; }),
            {"Item da Receita", 8, [](const Linha009& l) { return itemDeReceita(l.CODRE.texto(), 8); }},
            {"Nome do Item", 50, [](const Linha009& l) { return LIMPA_TEXTO(l.NOMRE.texto()); }},
            {"Item da Receita do TCE", 8, [](const Linha009& l) { return l.COD_TCE.texto(); }},
            C::numero("Exercício", 4, [](const Linha009& l) { return l.c->ano; }),
            {"Tipo do Item", 1, [](const Linha009& l) { return l.tipoItem; }},
            C::sequencia(),
        },
        .chave = [](const Linha009& l) { return "RECEITA " + l.CODRE.texto(); },
        .selecoes = {selecao<Linha009>(SQL_009, unidade)},
        .gerar = gerar009,
    });
}

// ---------------------------------------------------------------------------------------
// 010. ITENS DESPESA

struct Linha010 : LinhaSelecao {
    Col CATEC{this, "CATEC"}, NOME{this, "NOME"}, TIPO{this, "TIPO"};
    std::string itemTce;  // DEVOLVE_DESDIS of CATEC
    std::string tipoItem;
};

// "2" for an item whose account is synthetic ("S", or no account at all), "1" otherwise;
// an item detailed beyond the element (characters 10 and 11 not "00") is always "1".
std::string tipoItemDespesa(std::string_view tipoConta, std::string_view catec) {
    if (format::subtexto(catec, 9, 2) != "00") return "1";
    return format::apara(tipoConta) == "S" ? "2" : "1";
}

const char* const SQL_010 =
    "SELECT DISTINCT A.CATEC, A.NOME, COALESCE(C.TIPO, 'S') AS TIPO FROM TABCATEC A LEFT JOIN CONPLA_TCE C "
    "ON C.BALCO = (3||A.CATEGORIA||A.GRUPO||A.MODALIDADE||A.ELEMENTO||A.DESDOBRO)";

const char* const SOLUCAO_FICHA_DESPESA =
    "INFORME NO MODULO CONTAS MENU \"DESPESA\" - \"FICHA DA DESPESA\" - \"MANUTENCAO DAS FICHAS\", ORCAMENTARIO";

void gerar010(ContextoGeracao& ctx, SaidaArquivo<Linha010>& arq) {
    paraCadaLinha(ctx, arq, [&](Linha010& l) {
        const std::string catec = l.CATEC.texto();
        l.itemTce = DEVOLVE_DESDIS(catec, ctx.CdsEspDesp);
        // An item the court does not know, even by a parent code, cannot be sent.
        if (!ctx.CdsEspDesp.contem(oitoPrimeirosDigitos(l.itemTce))) {
            arq.erro("ESPECIFICACAO DA DESPESA", l.itemTce + " - (" + catec + ")", "CODIGO INVALIDO",
                     SOLUCAO_FICHA_DESPESA);
            arq.avancar();
            return;
        }
        l.tipoItem = tipoItemDespesa(l.TIPO.texto(), catec);
        arq.detalhe(l);
    });
}

Passo passo010() {
    using C = Campo<Linha010>;
    return produzido<Linha010>({
        .numero = 10, .rotulo = "010. ITENS DESPESA", .nomeArquivo = "EspDesp.txt", .tag = "EspDesp",
        .inicial = INICIAL, .comprimentoRegistro = 136,
        .campos = {
            C::tipoRegistro(),
            C::numero("Unidade Gestora", 4, [](const Linha010& l) { return l.c->unidade; }),
            C::numero("Elemento de Despesa", 8,
                      [](const Linha010& l) { return oitoPrimeirosDigitos(l.CATEC.texto()); }),
            C::numero("Elemento de Despesa do TCE", 8, [](const Linha010& l) { return l.itemTce; }),
            {"Nome do Item", 100, [](const Linha010& l) { return LIMPA_TEXTO(l.NOME.texto()); }},
            C::numero("Exercício", 4, [](const Linha010& l) { return l.c->ano; }),
            {"Tipo do Item", 1, [](const Linha010& l) { return l.tipoItem; }},
            C::sequencia(),
        },
        .chave = [](const Linha010& l) { return "ITEM " + l.CATEC.texto(); },
        .selecoes = {selecao<Linha010>(SQL_010, semParametros)},
        .gerar = gerar010,
    });
}

// ---------------------------------------------------------------------------------------
// 011. FONTE DE RECURSO

struct Linha011 : LinhaSelecao {
    Col FONCODIGO{this, "FONCODIGO"}, FONCODIGODESC{this, "FONCODIGODESC"}, FONCODIGOTCE{this, "FONCODIGOTCE"};
};

bool fonteSemRelacionamento(const Linha011& l) { return format::EM_BRANCO(l.FONCODIGOTCE.texto()); }

const char* const SQL_011 = "SELECT * FROM FONCODIGO";

void gerar011(ContextoGeracao& ctx, SaidaArquivo<Linha011>& arq) {
    paraCadaLinha(ctx, arq, [&](Linha011& l) {
        arq.detalhe(l);
        if (fonteSemRelacionamento(l))
            arq.erro("FONTE DE RECURSO", l.FONCODIGO.texto(),
                     "NÃO EXISTE RELACIONAMENTO ENTRE OS COGIDOS DO \"ORLA\" COM O \"SIGFIS\"",
                     "INFORME NO MODULO ATUAL MENU \"RELACIONAMENTO DAS TABELAS\", "
                     "\"RELACIONAMENTO DAS FONTES DE RECURSO\"");
    });
}

Passo passo011() {
    using C = Campo<Linha011>;
    return produzido<Linha011>({
        .numero = 11, .rotulo = "011. FONTE DE RECURSO", .nomeArquivo = "Fonte.txt", .tag = "Fonte",
        .inicial = INICIAL, .comprimentoRegistro = 107,
        .campos = {
            C::tipoRegistro(),
            C::numero("Unidade Gestora", 4, [](const Linha011& l) { return l.c->unidade; }),
            C::numero("Código da Fonte do TCE", 4, [](const Linha011& l) { return l.FONCODIGOTCE.texto(); }),
            C::numero("Fonte de Recurso", 4, [](const Linha011& l) { return l.FONCODIGO.texto(); }),
            {"Descrição da Fonte", 80, [](const Linha011& l) { return LIMPA_TEXTO(l.FONCODIGODESC.texto()); }},
            C::numero("Exercício", 4, [](const Linha011& l) { return l.c->ano; }),
            C::sequencia(),
        },
        .chave = [](const Linha011& l) { return "FONTE " + l.FONCODIGO.texto(); },
        .selecoes = {selecao<Linha011>(SQL_011, semParametros)},
        .gerar = gerar011,
    });
}

// ---------------------------------------------------------------------------------------
// 012. PREVISÃO DE RECEITA

struct Linha012 : LinhaSelecao {
    Col CODRE{this, "CODRE"}, TOTOR{this, "TOTOR"};
};

const char* const SQL_012 =
    "SELECT B.CODRE, SUM(B.TOTOR) AS TOTOR FROM RECDIS B INNER JOIN TABEMPRESA Z ON Z.EMPRESA = B.EMPRESA "
    "WHERE Z.CODAUDESP = ? AND B.EXTRA = 'N' GROUP BY B.CODRE";

Passo passo012() {
    using C = Campo<Linha012>;
    return produzido<Linha012>({
        .numero = 12, .rotulo = "012. PREVISÃO DE RECEITA", .nomeArquivo = "PrevRec.txt", .tag = "PrevRec",
        .inicial = INICIAL, .comprimentoRegistro = 43,
        .campos = {
            C::tipoRegistro(),
            C::numero("Exercício", 4, [](const Linha012& l) { return l.c->ano; }),
            C::numero("Unidade Gestora", 4, [](const Linha012& l) { return l.c->unidade; }),
            {"Item da Receita", 8, [](const Linha012& l) { return itemDeReceita(l.CODRE.texto(), 8); }},
            // The forecast goes as a positive amount: a negative sum is negated.
            C::quantia("Valor Previsto", 16, [](const Linha012& l) { return valorAbsoluto(l.TOTOR.valor()); },
                       "PREVISÃO DA RECEITA"),
            C::sequencia(),
        },
        .chave = [](const Linha012& l) { return "RECEITA " + l.CODRE.texto(); },
        .selecoes = {selecao<Linha012>(SQL_012, unidade)},
        .gerar = registroPorLinha<Linha012>,
    });
}

// ---------------------------------------------------------------------------------------
// 013. DOTAÇÃO ORÇAMENTÁRIA

struct Linha013 : LinhaSelecao {
    Col CATEC{this, "CATEC"}, UNIDADE{this, "UNIDADE"}, PROJATIV{this, "PROJATIV"}, FONCODIGO{this, "FONCODIGO"},
        FUNCAO{this, "FUNCAO"}, SUBFUNCAO{this, "SUBFUNCAO"}, PROGRAMA{this, "PROGRAMA"}, ORGAO{this, "ORGAO"},
        DOTAC{this, "DOTAC"};
};

// A line of the selection kept until the end of it: whether the file goes in parts
// depends on how many there are.
struct Registro013 {
    const Comum* c = nullptr;
    std::string CATEC, UNIDADE, PROJATIV, FONCODIGO, FUNCAO, SUBFUNCAO, PROGRAMA, ORGAO;
    Valor DOTAC;
    std::string fonte;    // FONTE_TCE of FONCODIGO
};

std::string chave013(const Registro013& r) {
    return r.CATEC + " UO " + r.UNIDADE + " PA " + r.PROJATIV + " FT " + r.FONCODIGO;
}

// January: every budgetary distribution line of the unit, plus a zero line for each local
// item under an analytic account whose ancestor is the expense code of one of those lines.
// The ancestors (N1 to N6) of the accounts under the local items, one row each, are joined
// to the lines by equality: the lines met through any of the six columns are the same, and
// the union removes a line met twice. Compared column by column with OR, each of those
// accounts would walk every line of the unit, and the file would cost the number of lines
// times the number of accounts.
const char* const SQL_013_JANEIRO =
    "WITH CONTAS AS (SELECT T.CATEC, X.TIPO, X.N1, X.N2, X.N3, X.N4, X.N5, X.N6 FROM TABCATEC T "
    "INNER JOIN CONPLA_TCE X ON SUBSTRING(X.BALCO FROM 1 FOR 7) = (3||T.CATEGORIA||T.GRUPO||T.MODALIDADE||T.ELEMENTO) "
    "WHERE (X.TIPO <> 'S')), "
    "ANCESTRAIS AS (SELECT CATEC, TIPO, N6 AS ANCESTRAL FROM CONTAS UNION ALL SELECT CATEC, TIPO, N5 FROM CONTAS "
    "UNION ALL SELECT CATEC, TIPO, N4 FROM CONTAS UNION ALL SELECT CATEC, TIPO, N3 FROM CONTAS "
    "UNION ALL SELECT CATEC, TIPO, N2 FROM CONTAS UNION ALL SELECT CATEC, TIPO, N1 FROM CONTAS) "
    "SELECT DISTINCT A.EMPRESA, A.CATEC, A.CODLO, A.PROJATIV, A.FONCODIGO, A.FUNCAO, A.SUBFUNCAO, A.PROGRAMA, "
    "A.DOTAC,(A.PODER||A.ORGAO) AS ORGAO, A.UNIDADE, C.TIPO FROM DESDIS A INNER JOIN TABEMPRESA Z ON "
    "Z.EMPRESA = A.EMPRESA INNER JOIN CONPLA_TCE C ON C.BALCO = "
    "(3||A.CATEGORIA||A.GRUPO||A.MODALIDADE||A.ELEMENTO||A.DESDOBRO) WHERE (Z.CODAUDESP = ?) AND (A.EXTRA = 'N') "
    "UNION "
    "SELECT DISTINCT Y.EMPRESA, N.CATEC, Y.CODLO, Y.PROJATIV, Y.FONCODIGO, Y.FUNCAO, Y.SUBFUNCAO, Y.PROGRAMA, "
    "0 AS DOTAC,(Y.PODER||Y.ORGAO) AS ORGAO, Y.UNIDADE, N.TIPO FROM ANCESTRAIS N INNER JOIN DESDIS Y ON "
    "(3||Y.CATEGORIA||Y.GRUPO||Y.MODALIDADE||Y.ELEMENTO||Y.DESDOBRO) = N.ANCESTRAL "
    "INNER JOIN TABEMPRESA Z ON Z.EMPRESA = Y.EMPRESA WHERE (Z.CODAUDESP = ?) ORDER BY 1";
bool ehJaneiro(const ContextoGeracao& ctx) { return ctx.periodo.mes == "01"; }

// Other months: the lines added during the month.
const char* const SQL_013_MENSAL =
    "SELECT DISTINCT A.EMPRESA, A.CATEC, A.CODLO, A.PROJATIV, A.FONCODIGO, A.FUNCAO, A.SUBFUNCAO, A.PROGRAMA, "
    "A.DOTAC,(A.PODER||A.ORGAO) AS ORGAO, A.UNIDADE, C.TIPO FROM DESDIS A INNER JOIN TABEMPRESA Z ON "
    "Z.EMPRESA = A.EMPRESA INNER JOIN CONPLA_TCE C ON C.BALCO = "
    "(3||A.CATEGORIA||A.GRUPO||A.MODALIDADE||A.ELEMENTO||A.DESDOBRO) WHERE (Z.CODAUDESP = ?) AND "
    "(A.DT_INSERIR>= ? AND A.DT_INSERIR<= ?) AND (A.EXTRA = 'N') ORDER BY 1";
bool naoEhJaneiro(const ContextoGeracao& ctx) { return !ehJaneiro(ctx); }

// The court takes at most this many appropriation records per file; a longer file goes
// in parts Dotacao_1.txt, Dotacao_2.txt ...
constexpr std::size_t REGISTROS_POR_PARTE = 4900;

const char* const NOME_013 = "Dotacao.txt";

std::string nomeParte(std::size_t numero) { return nomeDaParte(NOME_013, numero); }

// "Dotacao_<n>.txt" exactly, n a part number as this file writes it (1, 2, ... 10 ...).
bool ehNomeDeParte(const std::string& nome) { return parteDoNome(NOME_013, nome) != 0; }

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
        if (ehNomeDeParte(settings::utf8DeCaminho(it->path().filename()))) antigas.push_back(it->path());
    }
    if (ec)
        throw ErroArquivoTce(pasta, "Não foi possível ler a pasta de saída \"" + settings::utf8DeCaminho(pasta) +
                                        "\": " + causaDoErro(ec.value()) + ".");
    for (const auto& p : antigas) {
        std::error_code ecRemove;
        if (!fs::remove(p, ecRemove) && ecRemove)
            throw ErroArquivoTce(p, "Não foi possível excluir o arquivo antigo \"" + settings::utf8DeCaminho(p) +
                                        "\": " + causaDoErro(ecRemove.value()) + ".");
    }
}

// Every line of the month's selection, copied: the walk cannot start the file at its
// first row, as the number of parts is known only at the end. A deque, so that a large
// municipality's tens of thousands of lines are never copied whole to grow the list.
std::deque<Registro013> lerLinhas013(ContextoGeracao& ctx, SaidaArquivo<Registro013>& arq, const Selecao& s,
                                      const Comum& comum) {
    std::deque<Registro013> registros;
    Linha013 linha;
    lerSelecao(ctx, arq, s, linha, [&](const Linha013& l) {
        Registro013 r;
        r.c = &comum;
        r.CATEC = l.CATEC.texto();
        r.UNIDADE = l.UNIDADE.texto();
        r.PROJATIV = l.PROJATIV.texto();
        r.FONCODIGO = l.FONCODIGO.texto();
        r.FUNCAO = l.FUNCAO.texto();
        r.SUBFUNCAO = l.SUBFUNCAO.texto();
        r.PROGRAMA = l.PROGRAMA.texto();
        r.ORGAO = l.ORGAO.texto();
        r.DOTAC = l.DOTAC.valor();
        r.fonte = ctx.fontes.FONTE_TCE(r.FONCODIGO);
        registros.push_back(std::move(r));
    });
    return registros;
}

void gerar013(ContextoGeracao& ctx, SaidaArquivo<Registro013>& arq) {
    apagaPartesAntigas(ctx.pastaSaida);

    const Comum comum = Comum::de(ctx);
    // Its two selections, January's first: each says whether it serves the run's month.
    const Selecao& s = arq.selecao(0).vale(ctx) ? arq.selecao(0) : arq.selecao(1);
    std::deque<Registro013> registros = lerLinhas013(ctx, arq, s, comum);
    if (registros.empty()) return;

    if (registros.size() <= REGISTROS_POR_PARTE) {
        arq.iniciar(static_cast<int>(registros.size()));
        for (const auto& r : registros) arq.detalhe(r);
        return;
    }
    // Each part is a file of its own; the first takes over the status row of Dotacao.txt.
    for (std::size_t inicio = 0, parte = 1; inicio < registros.size(); inicio += REGISTROS_POR_PARTE, ++parte) {
        const std::size_t fim = std::min(inicio + REGISTROS_POR_PARTE, registros.size());
        arq.novaParte(nomeParte(parte));
        arq.iniciar(static_cast<int>(fim - inicio));
        for (std::size_t i = inicio; i < fim; ++i) arq.detalhe(registros[i]);
    }
}

Passo passo013() {
    using C = Campo<Registro013>;
    return produzido<Registro013>({
        .numero = 13, .rotulo = "013. DOTAÇÃO ORÇAMENTÁRIA", .nomeArquivo = NOME_013, .tag = "Dotacao",
        .inicial = SEMPRE, .comprimentoRegistro = 83,
        .campos = {
            C::tipoRegistro(),
            C::numero("Unidade Gestora", 4, [](const Registro013& r) { return r.c->unidade; }),
            C::numero("Elemento de Despesa", 8, [](const Registro013& r) { return oitoPrimeirosDigitos(r.CATEC); }),
            C::numero("Unidade Orçamentária", 4, [](const Registro013& r) { return quatroPrimeiros(r.UNIDADE); }),
            // The year goes as typed, without the number framing.
            {"Exercício", 4, [](const Registro013& r) { return r.c->ano; }},
            {"Tipo da Ação", 1, [](const Registro013& r) { return tipoProjetoAtividade(r.PROJATIV); }},
            C::numero("Projeto/Atividade", 4, [](const Registro013& r) { return r.PROJATIV; }),
            C::numero("Fonte de Recurso", 4, [](const Registro013& r) { return r.fonte; }),
            C::numero("Função", 2, [](const Registro013& r) { return r.FUNCAO; }),
            C::numero("Subfunção", 4, [](const Registro013& r) { return r.SUBFUNCAO; }),
            C::numero("Programa", 4, [](const Registro013& r) { return r.PROGRAMA; }),
            C::quantia("Valor da Dotação", 16, [](const Registro013& r) { return r.DOTAC; }, "DOTAÇÃO"),
            C::brancos("Brancos", 1),
            C::fixo("Código Fixo", 6, "000000"),
            C::fixo("Código Fixo", 6, "000000"),
            C::numero("Órgão", 4, [](const Registro013& r) { return r.ORGAO; }),
            C::sequencia(),
        },
        .chave = chave013,
        .selecoes = {selecao<Linha013>(SQL_013_JANEIRO, unidadeDuasVezes, ehJaneiro),
                     selecao<Linha013>(SQL_013_MENSAL, unidadeEPeriodo, naoEhJaneiro)},
        .gerar = gerar013,
        .emPartes = true,
    });
}

}  // namespace

std::vector<Passo> passos_009_014() {
    return {
        passo009(),
        passo010(),
        passo011(),
        passo012(),
        passo013(),
        naoProduzido(14, "014. LIMITES PARA ALTERAÇÃO DE CRÉDITOS", "LimiteCred.txt", INICIAL),
    };
}

}  // namespace siga::generation::layouts
