// Files 015 to 023: the budget guidelines law (LDO), the physical targets of the plan's
// actions, the law's annexes (fiscal risks, revenue waivers, annual targets) kept as data
// packets in the exercise's data folder, the monthly revenue targets and the monthly
// disbursement schedule. Files 016 and 017 are never written.
#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "courttables/tabela.h"
#include "format/funcoes.h"
#include "generation/layouts/layouts.h"
#include "generation/layouts/layouts_comum.h"
#include "generation/layouts/regras_comuns.h"
#include "generation/listas_ppa.h"
#include "settings/caminhos_utf8.h"

namespace siga::generation::layouts {

using database::Valor;
using format::LIMPA_TEXTO;
using format::TIRA_ENTER;

namespace {

// The column's text, trimmed, is empty (a null reads as the empty text).
bool semTexto(const Valor& v) { return format::apara(v.texto()).empty(); }

int anoDoExercicio(const ContextoGeracao& ctx) {
    return static_cast<int>(inteiroDeTexto(ctx.periodo.ano).value_or(0));
}

// ---------------------------------------------------------------------------------------
// The month pairs of files 022 and 023: the month number, then the month's amount.

constexpr std::array<const char*, 12> NOMES_MESES = {"Janeiro", "Fevereiro", "Março",    "Abril",
                                                     "Maio",    "Junho",     "Julho",    "Agosto",
                                                     "Setembro", "Outubro",  "Novembro", "Dezembro"};

// The twelve amount columns of a monthly schedule.
struct LinhaMensal : LinhaSelecao {
    Col VJANEIRO{this, "VJANEIRO"}, VFEVEREIRO{this, "VFEVEREIRO"}, VMARCO{this, "VMARCO"}, VABRIL{this, "VABRIL"},
        VMAIO{this, "VMAIO"}, VJUNHO{this, "VJUNHO"}, VJULHO{this, "VJULHO"}, VAGOSTO{this, "VAGOSTO"},
        VSETEMBRO{this, "VSETEMBRO"}, VOUTUBRO{this, "VOUTUBRO"}, VNOVEMBRO{this, "VNOVEMBRO"},
        VDEZEMBRO{this, "VDEZEMBRO"};
    const std::array<const Col*, 12> colunasMeses{&VJANEIRO, &VFEVEREIRO, &VMARCO,    &VABRIL,
                                                   &VMAIO,    &VJUNHO,     &VJULHO,    &VAGOSTO,
                                                   &VSETEMBRO, &VOUTUBRO,  &VNOVEMBRO, &VDEZEMBRO};
};

// The twelve month pairs; a null amount is written as zero and logged under the column's
// name, after the record's key (`chave`).
template <class L>
void camposMensais(std::vector<CampoTce<L>>& campos, std::string (*chave)(const L&)) {
    const L colunas;  // the columns' names
    for (std::size_t m = 0; m < 12; ++m) {
        const std::string numero = (m < 9 ? "0" : "") + std::to_string(m + 1);
        campos.push_back(CampoTce<L>::numero(std::string("Número do Mês (") + NOMES_MESES[m] + ")", 2,
                                             [numero](const L&) { return numero; }));
        const std::string coluna = colunas.colunasMeses[m]->nome();
        campos.push_back(CampoTce<L>::quantia(
            std::string("Valor de ") + NOMES_MESES[m], 16, [m](const L& l) { return l.colunasMeses[m]->valor(); },
            coluna, [chave, coluna](const L& l) { return chave(l) + " " + coluna; }));
    }
}

// ---------------------------------------------------------------------------------------
// The budget-law annexes: data packets of the exercise's data folder

const char* const ANEXO_RISCOS = "LDORISCO.XML";
const char* const ANEXO_RENUNCIA = "LDORENUNCIA.XML";
const char* const ANEXO_METAS = "LDOMETAS.XML";

// A field of an annex that cannot be read: the whole annex is refused, naming its file.
[[noreturn]] void anexoDanificado(const std::filesystem::path& arquivo, const std::exception& e) {
    throw ErroArquivoTce(arquivo, "O anexo da LDO \"" + settings::utf8DeCaminho(arquivo.filename()) +
                                      "\" está danificado e não pôde ser lido: " + e.what());
}

// An annex and where it came from; nullopt when the data folder does not hold it (the
// file then simply has no data).
struct Anexo {
    std::filesystem::path arquivo;
    courttables::Tabela tabela;
};

std::optional<Anexo> carregarAnexo(const ContextoGeracao& ctx, const char* nome) {
    if (ctx.pastaDados.empty()) return std::nullopt;
    const auto arquivo = ctx.pastaDados / nome;
    // Only an annex that is not there counts as no data; one that cannot be looked at
    // (no permission, a disk error) must not be skipped without a word.
    std::error_code ec;
    const auto estado = std::filesystem::status(arquivo, ec);
    if (estado.type() == std::filesystem::file_type::not_found) return std::nullopt;
    if (ec)
        throw ErroArquivoTce(arquivo, "Não foi possível ler o anexo da LDO \"" + std::string(nome) + "\": " +
                                          causaDoErro(ec.value()) + ".");
    try {
        return Anexo{arquivo, courttables::Tabela::carregar(arquivo)};
    } catch (const std::exception& e) {
        anexoDanificado(arquivo, e);
    }
}

// Reads every row of an annex into `Linha` with `ler`; a value its field cannot hold,
// or a field the annex lacks, refuses the annex.
template <class Linha, class Leitor>
std::vector<Linha> linhasDoAnexo(const Anexo& a, Leitor ler) {
    std::vector<Linha> v;
    try {
        v.reserve(a.tabela.tamanho());
        for (std::size_t i = 0; i < a.tabela.tamanho(); ++i) v.push_back(ler(a.tabela, i));
    } catch (const std::exception& e) {
        anexoDanificado(a.arquivo, e);
    }
    return v;
}

// The annex's index on COD: code order, rows without a code first, equal codes in the
// order the annex holds them.
template <class Linha>
void ordenarPorCodigo(std::vector<Linha>& v) {
    std::stable_sort(v.begin(), v.end(), [](const Linha& a, const Linha& b) { return a.COD < b.COD; });
}

// An annex amount as the records take it: blank is no value (null).
Valor valorDoAnexo(const std::optional<double>& v) { return v ? Valor(*v) : Valor(); }

std::string textoCodigo(const std::optional<std::int64_t>& cod) {
    return cod ? std::to_string(*cod) : std::string();
}

// ---------------------------------------------------------------------------------------
// 015. DIRETRIZES ORÇAMENTÁRIAS

struct Linha015 : LinhaSelecao {
    Col LEI{this, "LEI"}, DTENVIO{this, "DTENVIO"}, DTAPROV{this, "DTAPROV"}, DTPUBL{this, "DTPUBL"};
    int ano = 0;  // the exercise's year: the period is its whole year, whatever the law's own years
};

const char* const SQL_015 =
    "SELECT LEI, ANOINI, DTENVIO, DTAPROV, DTPUBL FROM PPA_CADASTRO WHERE MODULO = 'LDO' AND TIPO_LANC = 'NV'";

const char* const TIPO_PROCESSO_LDO = "PROCESSO_LDO";
const char* const SOLUCAO_LEI_LDO = "INFORME NO MODULO PPA/LDO MENU \"PROGRAMAS LDO\" - \"LEI LDO\"";

// The law's particulars the court requires; every missing one is logged (under one TIPO
// and ID, so the log keeps the first). The record is written all the same.
void verificarLei015(SaidaArquivo<Linha015>& arq, const Linha015& l) {
    const struct {
        const Col& coluna;
        const char* erro;
    } checagens[] = {
        {l.DTENVIO, "DATA ENVIO LEGIS, NÃO PREENCHIDA"},
        {l.DTAPROV, "DATA APROVAÇÃO LEGIS, NÃO PREENCHIDA"},
        {l.LEI, "NÚMERO DA LEI, NÃO PREENCHIDO"},
        {l.DTPUBL, "DATA PUBLICAÇÃO, NÃO PREENCHIDA"},
    };
    for (const auto& ch : checagens)
        if (semTexto(ch.coluna.valor())) arq.erro(TIPO_PROCESSO_LDO, "0", ch.erro, SOLUCAO_LEI_LDO);
}

void gerar015(ContextoGeracao& ctx, SaidaArquivo<Linha015>& arq) {
    const Comum comum = Comum::de(ctx);
    Linha015 l;
    l.c = &comum;
    l.ano = anoDoExercicio(ctx);
    percorrer(ctx, arq, arq.selecao(), l, [&](Linha015& l) {
        arq.detalhe(l);
        verificarLei015(arq, l);
    });
}

Passo passo015() {
    using C = Campo<Linha015>;
    return produzido<Linha015>({
        .numero = 15, .rotulo = "015. DIRETRIZES ORÇAMENTÁRIAS", .nomeArquivo = "Processo_LDO.txt",
        .tag = "Processo_LDO", .inicial = INICIAL, .comprimentoRegistro = 95,
        .campos = {
            C::tipoRegistro(),
            C::numero("Unidade Gestora", 4, [](const Linha015& l) { return l.c->unidade; }),
            C::numero("Exercício", 4, [](const Linha015& l) { return l.c->ano; }),
            C::data("Início do Período", [](const Linha015& l) { return dataTce(format::Data(l.ano, 1, 1)); }),
            C::data("Fim do Período", [](const Linha015& l) { return dataTce(format::Data(l.ano, 12, 31)); }),
            C::data("Data de Envio ao Legislativo", [](const Linha015& l) { return dataTce(l.DTENVIO); }),
            C::data("Data de Aprovação", [](const Linha015& l) { return dataTce(l.DTAPROV); }),
            C::numero("Número da Lei", 36, [](const Linha015& l) { return l.LEI.texto(); }),
            C::data("Data de Publicação", [](const Linha015& l) { return dataTce(l.DTPUBL); }),
            C::sequencia(),
        },
        .chave = [](const Linha015& l) { return "LEI " + l.LEI.texto(); },
        .selecoes = {selecao<Linha015>(SQL_015, semParametros)},
        .gerar = gerar015,
    });
}

// ---------------------------------------------------------------------------------------
// 018. METAS FÍSICAS

struct Linha018 {
    const Comum* c = nullptr;
    std::int64_t CODACAO = 0;
    std::string NOME, INDICADOR, UNIDADEMEDIDA, TIPOACAO, PROJATIV;
};

void gerar018(ContextoGeracao& ctx, SaidaArquivo<Linha018>& arq) {
    const Comum comum = Comum::de(ctx);
    ListasPpa listas(ctx.transacao);
    listas.CARREGA_ACOES_PPA();
    const auto& acoes = listas.CdsAcao();
    if (acoes.empty()) return;
    arq.iniciar(static_cast<int>(acoes.size()));
    for (const auto& a : acoes)
        arq.detalhe(Linha018{&comum, a.CODACAO, TIRA_ENTER(a.NOME), TIRA_ENTER(a.INDICADOR),
                             TIRA_ENTER(a.UNIDADEMEDIDA), a.TIPOACAO, a.PROJATIV});
}

Passo passo018() {
    using C = Campo<Linha018>;
    return produzido<Linha018>({
        .numero = 18, .rotulo = "018. METAS FÍSICAS", .nomeArquivo = "MetasFisicas.txt", .tag = "MetasFisicas",
        .inicial = INICIAL, .comprimentoRegistro = 630,
        .campos = {
            C::tipoRegistro(),
            C::numero("Unidade Gestora", 4, [](const Linha018& l) { return l.c->unidade; }),
            C::numero("Exercício", 4, [](const Linha018& l) { return l.c->ano; }),
            C::numero("Código da Ação", 6, [](const Linha018& l) { return std::to_string(l.CODACAO); }),
            {"Nome da Ação", 250, [](const Linha018& l) { return LIMPA_TEXTO(l.NOME); }},
            // The plan keeps no product apart from the action: its name stands for it.
            {"Produto", 250, [](const Linha018& l) { return LIMPA_TEXTO(l.NOME); }},
            {"Indicador", 50, [](const Linha018& l) { return LIMPA_TEXTO(l.INDICADOR); }},
            {"Unidade de Medida", 50, [](const Linha018& l) { return LIMPA_TEXTO(l.UNIDADEMEDIDA); }},
            C::numero("Tipo da Ação", 1, [](const Linha018& l) { return l.TIPOACAO; }),
            C::numero("Projeto/Atividade", 4, [](const Linha018& l) { return l.PROJATIV; }),
            C::sequencia(),
        },
        .chave = [](const Linha018& l) { return "ACAO " + std::to_string(l.CODACAO); },
        .gerar = gerar018,
    });
}

// ---------------------------------------------------------------------------------------
// 019. RISCOS FISCAIS

struct Risco {  // a row of CdsRiscos
    std::optional<std::int64_t> ANO, COD;
    std::string DESC1, DESC2;
    std::optional<double> VANO1, VANO2;
};

Risco lerRisco(const courttables::Tabela& t, std::size_t i) {
    return Risco{t.inteiro(i, "ANO"), t.inteiro(i, "COD"), t.texto(i, "DESC1"), t.texto(i, "DESC2"),
                 t.real(i, "VANO1"), t.real(i, "VANO2")};
}

struct Linha019 {
    const Comum* c = nullptr;
    std::string COD, DESC1, DESC2;
    Valor VANO1, VANO2;
};

// The risks of the exercise ("ANO = year"), in code order.
std::vector<Risco> riscosDoAno(const Anexo& a, int ano) {
    auto v = linhasDoAnexo<Risco>(a, lerRisco);
    std::erase_if(v, [ano](const Risco& r) { return r.ANO != ano; });
    ordenarPorCodigo(v);
    return v;
}

void gerar019(ContextoGeracao& ctx, SaidaArquivo<Linha019>& arq) {
    const auto anexo = carregarAnexo(ctx, ANEXO_RISCOS);
    if (!anexo) return;
    const auto riscos = riscosDoAno(*anexo, anoDoExercicio(ctx));
    if (riscos.empty()) return;
    const Comum comum = Comum::de(ctx);
    arq.iniciar(static_cast<int>(riscos.size()));
    for (const auto& r : riscos) {
        arq.detalhe(Linha019{&comum, textoCodigo(r.COD), TIRA_ENTER(r.DESC1), TIRA_ENTER(r.DESC2),
                             valorDoAnexo(r.VANO1), valorDoAnexo(r.VANO2)});
    }
}

Passo passo019() {
    using C = Campo<Linha019>;
    return produzido<Linha019>({
        .numero = 19, .rotulo = "019. RISCOS FISCAIS", .nomeArquivo = "RiscosFiscais.txt",
        .tag = "RiscosFiscais", .inicial = INICIAL, .comprimentoRegistro = 561,
        .campos = {
            C::tipoRegistro(),
            C::numero("Unidade Gestora", 4, [](const Linha019& l) { return l.c->unidade; }),
            C::numero("Exercício", 4, [](const Linha019& l) { return l.c->ano; }),
            C::numero("Código do Risco", 6, [](const Linha019& l) { return l.COD; }),
            C::numero("Código do Risco", 4, [](const Linha019& l) { return l.COD; }),
            {"Descrição do Risco", 250, [](const Linha019& l) { return LIMPA_TEXTO(l.DESC1); }},
            C::quantia("Valor do Risco", 16, [](const Linha019& l) { return l.VANO1; }, "VANO1",
                       [](const Linha019& l) { return "RISCO " + l.COD + " VANO1"; }),
            {"Descrição da Providência", 250, [](const Linha019& l) { return LIMPA_TEXTO(l.DESC2); }},
            C::quantia("Valor da Providência", 16, [](const Linha019& l) { return l.VANO2; }, "VANO2",
                       [](const Linha019& l) { return "RISCO " + l.COD + " VANO2"; }),
            C::sequencia(),
        },
        .chave = [](const Linha019& l) { return "RISCO " + l.COD; },
        .gerar = gerar019,
    });
}

// ---------------------------------------------------------------------------------------
// 020. RENUNCIA DE RECEITA

struct Renuncia {  // a row of CdsRenuncia
    std::optional<std::int64_t> ANO, COD;
    std::string SETOR, COMPE;
    std::optional<double> VANO1;
};

Renuncia lerRenuncia(const courttables::Tabela& t, std::size_t i) {
    return Renuncia{t.inteiro(i, "ANO"), t.inteiro(i, "COD"), t.texto(i, "SETOR"), t.texto(i, "COMPE"),
                    t.real(i, "VANO1")};
}

struct Linha020 {
    const Comum* c = nullptr;
    std::string COD, SETOR, COMPE;
    Valor VANO1;
};

// The waivers of the exercise with an amount ("ANO = year AND VANO1 > 0"), in code order.
std::vector<Renuncia> renunciasDoAno(const Anexo& a, int ano) {
    auto v = linhasDoAnexo<Renuncia>(a, lerRenuncia);
    std::erase_if(v, [ano](const Renuncia& r) { return r.ANO != ano || !(r.VANO1 && *r.VANO1 > 0); });
    ordenarPorCodigo(v);
    return v;
}

void gerar020(ContextoGeracao& ctx, SaidaArquivo<Linha020>& arq) {
    const auto anexo = carregarAnexo(ctx, ANEXO_RENUNCIA);
    if (!anexo) return;
    const auto renuncias = renunciasDoAno(*anexo, anoDoExercicio(ctx));
    if (renuncias.empty()) return;
    const Comum comum = Comum::de(ctx);
    arq.iniciar(static_cast<int>(renuncias.size()));
    for (const auto& r : renuncias) {
        arq.detalhe(Linha020{&comum, textoCodigo(r.COD), TIRA_ENTER(r.SETOR), TIRA_ENTER(r.COMPE),
                             valorDoAnexo(r.VANO1)});
    }
}

Passo passo020() {
    using C = Campo<Linha020>;
    return produzido<Linha020>({
        .numero = 20, .rotulo = "020. RENUNCIA DE RECEITA", .nomeArquivo = "RenunciaReceita.txt",
        .tag = "RenunciaReceita", .inicial = INICIAL, .comprimentoRegistro = 557,
        .campos = {
            C::tipoRegistro(),
            C::numero("Unidade Gestora", 4, [](const Linha020& l) { return l.c->unidade; }),
            C::numero("Exercício", 4, [](const Linha020& l) { return l.c->ano; }),
            C::numero("Código da Renúncia", 6, [](const Linha020& l) { return l.COD; }),
            {"Setor", 250, [](const Linha020& l) { return LIMPA_TEXTO(l.SETOR); }},
            C::quantia("Valor da Renúncia", 16, [](const Linha020& l) { return l.VANO1; }, "VANO1",
                       [](const Linha020& l) { return "RENUNCIA " + l.COD + " VANO1"; }),
            {"Compensação", 250, [](const Linha020& l) { return LIMPA_TEXTO(l.COMPE); }},
            C::fixo("Valor Fixo", 16, std::string(16, '0')),
            C::sequencia(),
        },
        .chave = [](const Linha020& l) { return "RENUNCIA " + l.COD; },
        .gerar = gerar020,
    });
}

// ---------------------------------------------------------------------------------------
// 021. METAS ANUAIS

struct Meta {  // a row of CdsMetas
    std::optional<std::int64_t> ANO, COD;
    std::optional<double> VCRRA;
};

Meta lerMeta(const courttables::Tabela& t, std::size_t i) {
    return Meta{t.inteiro(i, "ANO"), t.inteiro(i, "COD"), t.real(i, "VCRRA")};
}

constexpr int NUMERO_METAS = 8;

struct Linha021 {
    const Comum* c = nullptr;
    std::array<double, NUMERO_METAS> metas{};  // VCRRA of the codes 1 to 8
};

// The targets of the exercise, or nullopt when it has none with a current amount
// ("ANO = year AND VCRRA > 0"). Each code 1 to 8 takes the VCRRA of its first row of the
// year; a code without a row, or a row without an amount, counts as 0.
std::optional<std::array<double, NUMERO_METAS>> metasDoAno(const Anexo& a, int ano) {
    auto v = linhasDoAnexo<Meta>(a, lerMeta);
    ordenarPorCodigo(v);
    const auto doAno = [ano](const Meta& m) { return m.ANO == ano; };
    if (std::none_of(v.begin(), v.end(), [&](const Meta& m) { return doAno(m) && m.VCRRA && *m.VCRRA > 0; }))
        return std::nullopt;
    std::array<double, NUMERO_METAS> metas{};
    for (int k = 1; k <= NUMERO_METAS; ++k) {
        const auto it = std::find_if(v.begin(), v.end(), [&](const Meta& m) { return doAno(m) && m.COD == k; });
        if (it != v.end() && it->VCRRA) metas[static_cast<std::size_t>(k - 1)] = *it->VCRRA;
    }
    return metas;
}

void gerar021(ContextoGeracao& ctx, SaidaArquivo<Linha021>& arq) {
    const auto anexo = carregarAnexo(ctx, ANEXO_METAS);
    if (!anexo) return;
    const auto metas = metasDoAno(*anexo, anoDoExercicio(ctx));
    if (!metas) return;
    const Comum comum = Comum::de(ctx);
    arq.iniciar(1);
    arq.detalhe(Linha021{&comum, *metas});
}

std::vector<CampoTce<Linha021>> campos021() {
    using C = Campo<Linha021>;
    std::vector<C> campos = {
        C::tipoRegistro(),
        C::numero("Unidade Gestora", 4, [](const Linha021& l) { return l.c->unidade; }),
        C::numero("Exercício", 4, [](const Linha021& l) { return l.c->ano; }),
    };
    for (std::size_t k = 0; k < NUMERO_METAS; ++k)
        campos.push_back(C::monetario("Meta " + std::to_string(k + 1), 16,
                                      [k](const Linha021& l) { return format::VALOR_TEXTO(2, l.metas[k]); }));
    for (int i = 0; i < 3; ++i) campos.push_back(C::fixo("Valor Fixo", 16, std::string(16, '0')));
    campos.push_back(C::sequencia());
    return campos;
}

// One record for the exercise, its sequence always 2.
Passo passo021() {
    return produzido<Linha021>({
        .numero = 21, .rotulo = "021. METAS ANUAIS", .nomeArquivo = "MetasAnuais.txt", .tag = "MetasAnuais",
        .inicial = INICIAL, .comprimentoRegistro = 195,
        .campos = campos021(),
        .chave = [](const Linha021&) { return std::string("METAS ANUAIS"); },
        .gerar = gerar021,
    });
}

// ---------------------------------------------------------------------------------------
// 022. METAS DE ARRECADAÇÃO

struct Linha022 : LinhaMensal {
    Col CODRE{this, "CODRE"};
};

// The monthly schedule of every revenue record, once per distribution row of its item:
// neither entity nor year narrows it.
const char* const SQL_022 =
    "SELECT R.CODRE, P.TOTAL, P.TOTALCALC, P.PJANEIRO, P.VJANEIRO, P.PFEVEREIRO, P.VFEVEREIRO, P.PMARCO, "
    "P.VMARCO, P.PABRIL, P.VABRIL, P.PMAIO, P.VMAIO, P.PJUNHO, P.VJUNHO, P.PJULHO, P.VJULHO, P.PAGOSTO, "
    "P.VAGOSTO, P.PSETEMBRO, P.VSETEMBRO, P.POUTUBRO, P.VOUTUBRO, P.PNOVEMBRO, P.VNOVEMBRO, P.PDEZEMBRO, "
    "P.VDEZEMBRO, P.ANO, P.FICHA FROM PREREC P INNER JOIN RECDIS R ON P.CODRE = R.CODRE";

std::string chave022(const Linha022& l) { return "RECEITA " + l.CODRE.texto(); }

std::vector<CampoTce<Linha022>> campos022() {
    using C = Campo<Linha022>;
    std::vector<C> campos = {
        C::tipoRegistro(),
        C::numero("Unidade Gestora", 4, [](const Linha022& l) { return l.c->unidade; }),
        C::numero("Exercício", 4, [](const Linha022& l) { return l.c->ano; }),
        {"Item da Receita", 8, [](const Linha022& l) { return itemDeReceita(l.CODRE.texto(), 8); }},
    };
    camposMensais(campos, chave022);
    campos.push_back(C::sequencia());
    return campos;
}

Passo passo022() {
    return produzido<Linha022>({
        .numero = 22, .rotulo = "022. METAS DE ARRECADAÇÃO", .nomeArquivo = "MetasArrecada.txt",
        .tag = "MetasArrecada", .inicial = INICIAL, .comprimentoRegistro = 243,
        .campos = campos022(),
        .chave = chave022,
        .selecoes = {selecao<Linha022>(SQL_022, semParametros)},
        .gerar = registroPorLinha<Linha022>,
    });
}

// ---------------------------------------------------------------------------------------
// 023. CRONOGRAMA DE DESEMBOLSO

// The first ORGAO column (power and organ) is the one the record takes.
struct Linha023 : LinhaMensal {
    Col ORGAO{this, "ORGAO"}, PROJATIV{this, "PROJATIV"};
};

// Every schedule row with an appropriation; the statement turns null amounts into 0.
const char* const SQL_023 =
    "SELECT (CRODES.PODER||CRODES.ORGAO) AS ORGAO, CRODES.PODER, CRODES.ORGAO, CRODES.UNIDADE, CRODES.PROJATIV, "
    "COALESCE(CRODES.VDOTACAO,0) AS \"VDOTACAO\", COALESCE(CRODES.VJANEIRO,0) AS \"VJANEIRO\", "
    "COALESCE(CRODES.VFEVEREIRO,0) AS \"VFEVEREIRO\", COALESCE(CRODES.VMARCO,0) AS \"VMARCO\", "
    "COALESCE(CRODES.VABRIL,0) AS \"VABRIL\", COALESCE(CRODES.VMAIO,0) AS \"VMAIO\", "
    "COALESCE(CRODES.VJUNHO,0) AS \"VJUNHO\", COALESCE(CRODES.VJULHO,0) AS \"VJULHO\", "
    "COALESCE(CRODES.VAGOSTO,0) AS \"VAGOSTO\", COALESCE(CRODES.VSETEMBRO,0) AS \"VSETEMBRO\", "
    "COALESCE(CRODES.VOUTUBRO,0) AS \"VOUTUBRO\", COALESCE(CRODES.VNOVEMBRO,0) AS \"VNOVEMBRO\", "
    "COALESCE(CRODES.VDEZEMBRO,0) AS \"VDEZEMBRO\", CRODES.ANO, CRODES.TAG, CRODES.CODLO, CRODES.VINCODIGO, "
    "CRODES.VINGRUPO, CRODES.FONGRUPO, CRODES.FONCODIGO, CRODES.CATEGORIA, CRODES.GRUPO, "
    "COALESCE(CRODES.TOTAL_MES,0) AS \"TOTAL_MES\", CRODES.EMPRESA FROM CRODES WHERE CRODES.VDOTACAO <> 0";

std::string chave023(const Linha023& l) { return "ORGAO " + l.ORGAO.texto() + " PROJATIV " + l.PROJATIV.texto(); }

std::vector<CampoTce<Linha023>> campos023() {
    using C = Campo<Linha023>;
    std::vector<C> campos = {
        C::tipoRegistro(),
        C::numero("Unidade Gestora", 4, [](const Linha023& l) { return l.c->unidade; }),
        C::numero("Exercício", 4, [](const Linha023& l) { return l.c->ano; }),
        C::numero("Órgão", 4, [](const Linha023& l) { return l.ORGAO.texto(); }),
    };
    camposMensais(campos, chave023);
    campos.push_back(C::sequencia());
    return campos;
}

Passo passo023() {
    return produzido<Linha023>({
        .numero = 23, .rotulo = "023. CRONOGRAMA DE DESEMBOLSO", .nomeArquivo = "CronoDesemb.txt",
        .tag = "CronoDesemb", .inicial = INICIAL, .comprimentoRegistro = 239,
        .campos = campos023(),
        .chave = chave023,
        .selecoes = {selecao<Linha023>(SQL_023, semParametros)},
        .gerar = registroPorLinha<Linha023>,
    });
}

}  // namespace

std::vector<Passo> passos_015_023() {
    return {
        passo015(),
        naoProduzido(16, "016. ALIENAÇÃO DE BENS", "AlienacaoBEM.txt", INICIAL),
        naoProduzido(17, "017. APLICAÇÃO DO BEM ALIENADO", "Aplicacao_Alienacao.txt", INICIAL),
        passo018(),
        passo019(),
        passo020(),
        passo021(),
        passo022(),
        passo023(),
    };
}

}  // namespace siga::generation::layouts
