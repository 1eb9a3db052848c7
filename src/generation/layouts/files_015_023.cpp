// Files 015 to 023: the budget guidelines law (LDO), the physical targets of the plan's
// actions, the law's annexes (fiscal risks, revenue waivers, annual targets) kept as data
// packets in the exercise's data folder, the monthly revenue targets and the monthly
// disbursement schedule. Files 016 and 017 are never written: their steps need no code.
#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "courttables/datapacket.h"
#include "courttables/tabela.h"
#include "format/funcoes.h"
#include "generation/layouts/layouts.h"
#include "generation/layouts/layouts_comum.h"
#include "generation/listas_ppa.h"

namespace siga::generation::layouts {

using database::Comando;
using database::Valor;
using format::FORMATA_NUMERO;
using format::LIMPA_TEXTO;

namespace {

// The statements of these files take nothing from the run.
std::vector<Valor> semParametros(const ContextoGeracao&) { return {}; }

// A date field: ddmmyyyy, or nothing (eight spaces once framed) when there is no date.
std::string dataTce(const format::Data& d) { return format::FORMATA_DATA(d); }

// The column's text, trimmed, is empty (a null reads as the empty text).
bool semTexto(const Valor& v) { return format::apara(v.texto()).empty(); }

int anoDoExercicio(const ContextoGeracao& ctx) {
    return static_cast<int>(inteiroDeTexto(ctx.periodo.ano).value_or(0));
}

// The month pairs of files 022 and 023: the month number, then the month's amount.
constexpr std::array<const char*, 12> MESES_LAYOUT = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};
constexpr std::array<const char*, 12> COLUNAS_MESES = {
    "VJANEIRO", "VFEVEREIRO", "VMARCO",    "VABRIL",   "VMAIO",     "VJUNHO",
    "VJULHO",   "VAGOSTO",    "VSETEMBRO", "VOUTUBRO", "VNOVEMBRO", "VDEZEMBRO"};

using ValoresMensais = std::array<std::string, 12>;  // the twelve amount fields, encoded

template <class Linha>
void camposMensais(std::vector<CampoTce<Linha>>& campos) {
    for (std::size_t m = 0; m < 12; ++m) {
        const std::string numero = (m < 9 ? "0" : "") + std::to_string(m + 1);
        campos.push_back({std::string("Month number (") + MESES_LAYOUT[m] + ")", 2,
                          [numero](const Linha&) { return FORMATA_NUMERO(numero, 2); }});
        campos.push_back({std::string(MESES_LAYOUT[m]) + " amount", 16,
                          [m](const Linha& l) { return l.valores[m]; }});
    }
}

// The twelve monthly amounts of a row; a null one is written as zero and logged.
ValoresMensais valoresMensais(ArquivoEmGeracao& arq, const Comando& q, const std::string& chave) {
    ValoresMensais v;
    for (std::size_t m = 0; m < 12; ++m)
        v[m] = arq.valor(q[COLUNAS_MESES[m]], 16, COLUNAS_MESES[m], chave + " " + COLUNAS_MESES[m]);
    return v;
}

// ---------------------------------------------------------------------------------------
// The budget-law annexes: data packets of the exercise's data folder

const char* const ANEXO_RISCOS = "LDORISCO.XML";
const char* const ANEXO_RENUNCIA = "LDORENUNCIA.XML";
const char* const ANEXO_METAS = "LDOMETAS.XML";

// A field of an annex that cannot be read: the whole annex is refused, naming its file.
[[noreturn]] void anexoDanificado(const std::filesystem::path& arquivo, const std::exception& e) {
    throw ErroArquivoTce(arquivo, "O anexo da LDO \"" + arquivo.filename().string() +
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

struct Linha015 {
    const Comum* c = nullptr;
    int ano = 0;
    std::string LEI;
    format::Data DTENVIO, DTAPROV, DTPUBL;
};

const DescricaoArquivo<Linha015>& descricao015() {
    using C = CampoTce<Linha015>;
    static const DescricaoArquivo<Linha015> d{
        15, "015. DIRETRIZES ORÇAMENTÁRIAS", "Processo_LDO.txt", "Processo_LDO", 95,
        {
            C::tipoRegistro(),
            {"Managing unit", 4, [](const Linha015& l) { return FORMATA_NUMERO(l.c->unidade, 4); }},
            {"Exercise year", 4, [](const Linha015& l) { return FORMATA_NUMERO(l.c->ano, 4); }},
            // The period is the exercise's whole year, whatever the law's own years.
            {"Period start", 8, [](const Linha015& l) { return dataTce(format::Data(l.ano, 1, 1)); }},
            {"Period end", 8, [](const Linha015& l) { return dataTce(format::Data(l.ano, 12, 31)); }},
            {"Date sent to the legislature", 8, [](const Linha015& l) { return dataTce(l.DTENVIO); }},
            {"Date of approval", 8, [](const Linha015& l) { return dataTce(l.DTAPROV); }},
            {"Law number", 36, [](const Linha015& l) { return FORMATA_NUMERO(l.LEI, 36); }},
            {"Date of publication", 8, [](const Linha015& l) { return dataTce(l.DTPUBL); }},
            C::sequencia(),
        }};
    return d;
}

const char* const SQL_015 =
    "SELECT LEI, ANOINI, DTENVIO, DTAPROV, DTPUBL FROM PPA_CADASTRO WHERE MODULO = 'LDO' AND TIPO_LANC = 'NV'";
const Selecao SELECAO_015{15, SQL_015, semParametros};

const char* const TIPO_PROCESSO_LDO = "PROCESSO_LDO";
const char* const SOLUCAO_LEI_LDO = "INFORME NO MODULO PPA/LDO MENU \"PROGRAMAS LDO\" - \"LEI LDO\"";

// The law's particulars the court requires; every missing one is logged (under one TIPO
// and ID, so the log keeps the first). The record is written all the same.
void verificarLei015(ArquivoEmGeracao& arq, const Comando& q) {
    static const struct {
        const char* coluna;
        const char* erro;
    } checagens[] = {
        {"DTENVIO", "DATA ENVIO LEGIS, NÃO PREENCHIDA"},
        {"DTAPROV", "DATA APROVAÇÃO LEGIS, NÃO PREENCHIDA"},
        {"LEI", "NÚMERO DA LEI, NÃO PREENCHIDO"},
        {"DTPUBL", "DATA PUBLICAÇÃO, NÃO PREENCHIDA"},
    };
    for (const auto& ch : checagens)
        if (semTexto(q[ch.coluna])) arq.erro(TIPO_PROCESSO_LDO, "0", ch.erro, SOLUCAO_LEI_LDO);
}

void gerar015(ContextoGeracao& ctx, ArquivoEmGeracao& arq) {
    const Comum comum = Comum::de(ctx);
    const int ano = anoDoExercicio(ctx);
    percorrerSelecao(ctx, arq, SELECAO_015, [&](const Comando& q) {
        Linha015 l{&comum, ano, q["LEI"].texto(), q["DTENVIO"].data(), q["DTAPROV"].data(), q["DTPUBL"].data()};
        arq.detalhe(descricao015(), l);
        verificarLei015(arq, q);
    });
}

// ---------------------------------------------------------------------------------------
// 018. METAS FÍSICAS

struct Linha018 {
    const Comum* c = nullptr;
    const AcaoPpa* a = nullptr;
};

const DescricaoArquivo<Linha018>& descricao018() {
    using C = CampoTce<Linha018>;
    static const DescricaoArquivo<Linha018> d{
        18, "018. METAS FÍSICAS", "MetasFisicas.txt", "MetasFisicas", 630,
        {
            C::tipoRegistro(),
            {"Managing unit", 4, [](const Linha018& l) { return FORMATA_NUMERO(l.c->unidade, 4); }},
            {"Exercise year", 4, [](const Linha018& l) { return FORMATA_NUMERO(l.c->ano, 4); }},
            {"Action key", 6, [](const Linha018& l) { return FORMATA_NUMERO(std::to_string(l.a->CODACAO), 6); }},
            {"Action name", 250, [](const Linha018& l) { return LIMPA_TEXTO(l.a->NOME); }},
            // The plan keeps no product apart from the action: its name stands for it.
            {"Product", 250, [](const Linha018& l) { return LIMPA_TEXTO(l.a->NOME); }},
            {"Indicator", 50, [](const Linha018& l) { return LIMPA_TEXTO(l.a->INDICADOR); }},
            {"Unit of measure", 50, [](const Linha018& l) { return LIMPA_TEXTO(l.a->UNIDADEMEDIDA); }},
            {"Action type", 1, [](const Linha018& l) { return FORMATA_NUMERO(l.a->TIPOACAO, 1); }},
            {"Project/activity code", 4, [](const Linha018& l) { return FORMATA_NUMERO(l.a->PROJATIV, 4); }},
            C::sequencia(),
        }};
    return d;
}

void gerar018(ContextoGeracao& ctx, ArquivoEmGeracao& arq) {
    const Comum comum = Comum::de(ctx);
    ListasPpa listas(ctx.transacao);
    listas.CARREGA_ACOES_PPA();
    const auto& acoes = listas.CdsAcao();
    if (acoes.empty()) return;
    arq.iniciar(static_cast<int>(acoes.size()));
    for (const auto& a : acoes) arq.detalhe(descricao018(), Linha018{&comum, &a});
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
    std::string COD, DESC1, DESC2, VANO1, VANO2;
};

const DescricaoArquivo<Linha019>& descricao019() {
    using C = CampoTce<Linha019>;
    static const DescricaoArquivo<Linha019> d{
        19, "019. RISCOS FISCAIS", "RiscosFiscais.txt", "RiscosFiscais", 561,
        {
            C::tipoRegistro(),
            {"Managing unit", 4, [](const Linha019& l) { return FORMATA_NUMERO(l.c->unidade, 4); }},
            {"Exercise year", 4, [](const Linha019& l) { return FORMATA_NUMERO(l.c->ano, 4); }},
            {"Risk code", 6, [](const Linha019& l) { return FORMATA_NUMERO(l.COD, 6); }},
            {"Risk code", 4, [](const Linha019& l) { return FORMATA_NUMERO(l.COD, 4); }},
            {"Risk description", 250, [](const Linha019& l) { return LIMPA_TEXTO(l.DESC1); }},
            {"Risk amount", 16, [](const Linha019& l) { return l.VANO1; }},
            {"Measure description", 250, [](const Linha019& l) { return LIMPA_TEXTO(l.DESC2); }},
            {"Measure amount", 16, [](const Linha019& l) { return l.VANO2; }},
            C::sequencia(),
        }};
    return d;
}

// The risks of the exercise ("ANO = year"), in code order.
std::vector<Risco> riscosDoAno(const Anexo& a, int ano) {
    auto v = linhasDoAnexo<Risco>(a, lerRisco);
    std::erase_if(v, [ano](const Risco& r) { return r.ANO != ano; });
    ordenarPorCodigo(v);
    return v;
}

void gerar019(ContextoGeracao& ctx, ArquivoEmGeracao& arq) {
    const auto anexo = carregarAnexo(ctx, ANEXO_RISCOS);
    if (!anexo) return;
    const auto riscos = riscosDoAno(*anexo, anoDoExercicio(ctx));
    if (riscos.empty()) return;
    const Comum comum = Comum::de(ctx);
    arq.iniciar(static_cast<int>(riscos.size()));
    for (const auto& r : riscos) {
        Linha019 l{&comum, textoCodigo(r.COD), r.DESC1, r.DESC2, {}, {}};
        const std::string chave = "RISCO " + l.COD;
        l.VANO1 = arq.valor(valorDoAnexo(r.VANO1), 16, "VANO1", chave + " VANO1");
        l.VANO2 = arq.valor(valorDoAnexo(r.VANO2), 16, "VANO2", chave + " VANO2");
        arq.detalhe(descricao019(), l);
    }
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
    std::string COD, SETOR, COMPE, VANO1;
};

const DescricaoArquivo<Linha020>& descricao020() {
    using C = CampoTce<Linha020>;
    static const DescricaoArquivo<Linha020> d{
        20, "020. RENUNCIA DE RECEITA", "RenunciaReceita.txt", "RenunciaReceita", 557,
        {
            C::tipoRegistro(),
            {"Managing unit", 4, [](const Linha020& l) { return FORMATA_NUMERO(l.c->unidade, 4); }},
            {"Exercise year", 4, [](const Linha020& l) { return FORMATA_NUMERO(l.c->ano, 4); }},
            {"Waiver code", 6, [](const Linha020& l) { return FORMATA_NUMERO(l.COD, 6); }},
            {"Sector", 250, [](const Linha020& l) { return LIMPA_TEXTO(l.SETOR); }},
            {"Waiver amount", 16, [](const Linha020& l) { return l.VANO1; }},
            {"Compensation", 250, [](const Linha020& l) { return LIMPA_TEXTO(l.COMPE); }},
            {"Fixed amount", 16, [](const Linha020&) { return std::string(16, '0'); }},
            C::sequencia(),
        }};
    return d;
}

// The waivers of the exercise with an amount ("ANO = year AND VANO1 > 0"), in code order.
std::vector<Renuncia> renunciasDoAno(const Anexo& a, int ano) {
    auto v = linhasDoAnexo<Renuncia>(a, lerRenuncia);
    std::erase_if(v, [ano](const Renuncia& r) { return r.ANO != ano || !(r.VANO1 && *r.VANO1 > 0); });
    ordenarPorCodigo(v);
    return v;
}

void gerar020(ContextoGeracao& ctx, ArquivoEmGeracao& arq) {
    const auto anexo = carregarAnexo(ctx, ANEXO_RENUNCIA);
    if (!anexo) return;
    const auto renuncias = renunciasDoAno(*anexo, anoDoExercicio(ctx));
    if (renuncias.empty()) return;
    const Comum comum = Comum::de(ctx);
    arq.iniciar(static_cast<int>(renuncias.size()));
    for (const auto& r : renuncias) {
        Linha020 l{&comum, textoCodigo(r.COD), r.SETOR, r.COMPE, {}};
        l.VANO1 = arq.valor(valorDoAnexo(r.VANO1), 16, "VANO1", "RENUNCIA " + l.COD + " VANO1");
        arq.detalhe(descricao020(), l);
    }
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

std::string valorMeta(double v) { return format::FORMATA_VALOR(format::VALOR_TEXTO(2, v), 16); }

const DescricaoArquivo<Linha021>& descricao021() {
    using C = CampoTce<Linha021>;
    static const DescricaoArquivo<Linha021> d = [] {
        DescricaoArquivo<Linha021> d{21, "021. METAS ANUAIS", "MetasAnuais.txt", "MetasAnuais", 195, {}};
        d.campos.push_back(C::tipoRegistro());
        d.campos.push_back({"Managing unit", 4, [](const Linha021& l) { return FORMATA_NUMERO(l.c->unidade, 4); }});
        d.campos.push_back({"Exercise year", 4, [](const Linha021& l) { return FORMATA_NUMERO(l.c->ano, 4); }});
        for (std::size_t k = 0; k < NUMERO_METAS; ++k)
            d.campos.push_back({"Target " + std::to_string(k + 1), 16,
                                [k](const Linha021& l) { return valorMeta(l.metas[k]); }});
        for (int i = 0; i < 3; ++i)
            d.campos.push_back({"Fixed amount", 16, [](const Linha021&) { return std::string(16, '0'); }});
        d.campos.push_back(C::sequencia());
        return d;
    }();
    return d;
}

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

void gerar021(ContextoGeracao& ctx, ArquivoEmGeracao& arq) {
    const auto anexo = carregarAnexo(ctx, ANEXO_METAS);
    if (!anexo) return;
    const auto metas = metasDoAno(*anexo, anoDoExercicio(ctx));
    if (!metas) return;
    const Comum comum = Comum::de(ctx);
    arq.iniciar(1);
    arq.detalhe(descricao021(), Linha021{&comum, *metas});
}

// ---------------------------------------------------------------------------------------
// 022. METAS DE ARRECADAÇÃO

struct Linha022 {
    const Comum* c = nullptr;
    std::string CODRE;
    ValoresMensais valores;
};

const DescricaoArquivo<Linha022>& descricao022() {
    using C = CampoTce<Linha022>;
    static const DescricaoArquivo<Linha022> d = [] {
        DescricaoArquivo<Linha022> d{22, "022. METAS DE ARRECADAÇÃO", "MetasArrecada.txt", "MetasArrecada", 243, {}};
        d.campos.push_back(C::tipoRegistro());
        d.campos.push_back({"Managing unit", 4, [](const Linha022& l) { return FORMATA_NUMERO(l.c->unidade, 4); }});
        d.campos.push_back({"Exercise year", 4, [](const Linha022& l) { return FORMATA_NUMERO(l.c->ano, 4); }});
        d.campos.push_back({"Revenue item", 8,
                            [](const Linha022& l) { return FORMATA_NUMERO(format::SO_NUMEROS(l.CODRE), 8); }});
        camposMensais(d.campos);
        d.campos.push_back(C::sequencia());
        return d;
    }();
    return d;
}

// The monthly schedule of every revenue record, once per distribution row of its item:
// neither entity nor year narrows it.
const char* const SQL_022 =
    "SELECT R.CODRE, P.TOTAL, P.TOTALCALC, P.PJANEIRO, P.VJANEIRO, P.PFEVEREIRO, P.VFEVEREIRO, P.PMARCO, "
    "P.VMARCO, P.PABRIL, P.VABRIL, P.PMAIO, P.VMAIO, P.PJUNHO, P.VJUNHO, P.PJULHO, P.VJULHO, P.PAGOSTO, "
    "P.VAGOSTO, P.PSETEMBRO, P.VSETEMBRO, P.POUTUBRO, P.VOUTUBRO, P.PNOVEMBRO, P.VNOVEMBRO, P.PDEZEMBRO, "
    "P.VDEZEMBRO, P.ANO, P.FICHA FROM PREREC P INNER JOIN RECDIS R ON P.CODRE = R.CODRE";
const Selecao SELECAO_022{22, SQL_022, semParametros};

void gerar022(ContextoGeracao& ctx, ArquivoEmGeracao& arq) {
    const Comum comum = Comum::de(ctx);
    percorrerSelecao(ctx, arq, SELECAO_022, [&](const Comando& q) {
        Linha022 l{&comum, q["CODRE"].texto(), {}};
        l.valores = valoresMensais(arq, q, "RECEITA " + l.CODRE);
        arq.detalhe(descricao022(), l);
    });
}

// ---------------------------------------------------------------------------------------
// 023. CRONOGRAMA DE DESEMBOLSO

struct Linha023 {
    const Comum* c = nullptr;
    std::string ORGAO;  // power and organ
    ValoresMensais valores;
};

const DescricaoArquivo<Linha023>& descricao023() {
    using C = CampoTce<Linha023>;
    static const DescricaoArquivo<Linha023> d = [] {
        DescricaoArquivo<Linha023> d{23, "023. CRONOGRAMA DE DESEMBOLSO", "CronoDesemb.txt", "CronoDesemb", 239, {}};
        d.campos.push_back(C::tipoRegistro());
        d.campos.push_back({"Managing unit", 4, [](const Linha023& l) { return FORMATA_NUMERO(l.c->unidade, 4); }});
        d.campos.push_back({"Exercise year", 4, [](const Linha023& l) { return FORMATA_NUMERO(l.c->ano, 4); }});
        d.campos.push_back({"Organ", 4, [](const Linha023& l) { return FORMATA_NUMERO(l.ORGAO, 4); }});
        camposMensais(d.campos);
        d.campos.push_back(C::sequencia());
        return d;
    }();
    return d;
}

// Every schedule row with an appropriation; the statement turns null amounts into 0.
// The first ORGAO column (power and organ) is the one the record takes.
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
const Selecao SELECAO_023{23, SQL_023, semParametros};

void gerar023(ContextoGeracao& ctx, ArquivoEmGeracao& arq) {
    const Comum comum = Comum::de(ctx);
    percorrerSelecao(ctx, arq, SELECAO_023, [&](const Comando& q) {
        Linha023 l{&comum, q["ORGAO"].texto(), {}};
        l.valores = valoresMensais(arq, q, "ORGAO " + l.ORGAO + " PROJATIV " + q["PROJATIV"].texto());
        arq.detalhe(descricao023(), l);
    });
}

}  // namespace

std::vector<std::pair<int, GeradorArquivo>> geradores_015_023() {
    return {{15, gerar015}, {18, gerar018}, {19, gerar019}, {20, gerar020},
            {21, gerar021}, {22, gerar022}, {23, gerar023}};
}

std::vector<Selecao> selecoes_015_023() { return {SELECAO_015, SELECAO_022, SELECAO_023}; }

std::vector<FormaDescricao> descricoes_015_023() {
    return {formaDe(descricao015()), formaDe(descricao018()), formaDe(descricao019()),
            formaDe(descricao020()), formaDe(descricao021()), formaDe(descricao022()),
            formaDe(descricao023())};
}

}  // namespace siga::generation::layouts
