/*
 * Tests for TabelaTce, a court reference table on top of Tabela that is keyed by its CODIGO
 * column. The tests cover exact code lookup, which returns the first matching row, and the named
 * column readers. They also cover filtering by code prefix, by description substring with or
 * without letter-case folding (accented capitals included), and by SEQ, where every criterion that
 * is set must hold. Other checks cover sorting by code, after which lookups and filters follow the
 * new row positions, numeric codes, load errors, the list of court files, and lookup in a
 * 40000-row table. Most tests share one loaded fixture through plano(), while tests that sort load
 * their own copy.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "courttables/tabela_tce.h"
#include "pasta_temporaria.h"

namespace siga::courttables {
namespace {

using teste::fixture;
using Linhas = std::vector<std::size_t>;

// The court chart fixture, rows by index:
//  0 1111101  CAIXA                          S  SEQ 3
//  1 1000000  ATIVO                          N  SEQ 1
//  2 1110000  ATIVO CIRCULANTE               N  SEQ 2
//  3 1111102  Caixa Econômica - Aplicação    S  SEQ 4
//  4 2110000  OBRIGAÇÕES A PAGAR             N  SEQ 10
//  5 2111101  CONSIGNAÇÕES & RETENÇÕES       S  SEQ 11
//  6 1111101  CAIXA (REPETIDA)               N  SEQ 99   (same code as row 0)
//  7 3000000  (no description)               N  SEQ 20
//  8 1111103  BANCOS CONTA MOVIMENTO         S  SEQ 4    (same SEQ as row 3)
//  9 "1111104 " BANCOS - APLICAÇÃO           S  SEQ 5    (code with a trailing space)
// 10 (no code) SEM CÓDIGO                    S  SEQ 30
const TabelaTce& plano() {
    // A static local is loaded on the first call and then shared by every test here, so tests that
    // change the table must load their own copy.
    static const TabelaTce tabela = TabelaTce::carregar(fixture("plano_contas.xml"));
    return tabela;
}

struct CasoLocalizar {
    const char* codigo;
    std::optional<std::size_t> linha;
};

class LocalizarCodigo : public ::testing::TestWithParam<CasoLocalizar> {};

TEST_P(LocalizarCodigo, AchaAPrimeiraLinhaDoCodigoExato) {
    // The code is printed in quotes so that a trailing space shows up in a failure message.
    EXPECT_EQ(plano().localizar(GetParam().codigo), GetParam().linha)
        << "\"" << GetParam().codigo << "\"";
    EXPECT_EQ(plano().contem(GetParam().codigo), GetParam().linha.has_value());
}

INSTANTIATE_TEST_SUITE_P(
    PlanoContas, LocalizarCodigo,
    ::testing::Values(CasoLocalizar{"1111101", 0},           // first of two rows wins
                      CasoLocalizar{"1000000", 1}, CasoLocalizar{"2111101", 5},
                      CasoLocalizar{"1111104 ", 9},          // the code as stored
                      CasoLocalizar{"1111104", std::nullopt},  // no trimming
                      CasoLocalizar{" 1111101", std::nullopt},
                      CasoLocalizar{"111110", std::nullopt},   // a prefix is not a code
                      CasoLocalizar{"9999999", std::nullopt},
                      CasoLocalizar{"", std::nullopt}));

TEST(TabelaTce, ColunasNomeadasDaLinha) {
    const TabelaTce& t = plano();
    ASSERT_EQ(t.tamanho(), 11u);
    EXPECT_EQ(t.codigo(3), "1111102");
    EXPECT_EQ(t.descricao(3), "Caixa Econômica - Aplicação");
    EXPECT_EQ(t.tipo(3), "S");
    EXPECT_EQ(t.seq(3), 4);
    EXPECT_EQ(t.ano(3), "2012");
    // A missing description or code reads as an empty string.
    EXPECT_EQ(t.descricao(7), "");
    EXPECT_EQ(t.codigo(10), "");
    // Columns the system does not use are kept.
    EXPECT_EQ(t.tabela().inteiro(0, "NIVEL"), 7);
}

struct CasoFiltro {
    const char* nome;
    FiltroTce filtro;
    Linhas linhas;
};

// Each helper sets one criterion. Criteria left unset impose nothing, as the "sem_filtro" case
// shows by keeping all 11 rows.
FiltroTce porPrefixo(std::string prefixo) {
    FiltroTce f;
    f.prefixoCodigo = std::move(prefixo);
    return f;
}

// ignorarCaixa defaults to true here, which matches the one-argument filtrarPorDescricao in
// AtalhosDeFiltro.
FiltroTce porDescricao(std::string texto, bool ignorarCaixa = true) {
    FiltroTce f;
    f.descricaoContem = std::move(texto);
    f.ignorarCaixa = ignorarCaixa;
    return f;
}

FiltroTce porSeq(std::int64_t seq) {
    FiltroTce f;
    f.seq = seq;
    return f;
}

// An empty prefix or text passed here restricts nothing: "seq_e_descricao" uses an empty prefix
// and still finds row 8.
FiltroTce combinado(std::string prefixo, std::string texto, std::optional<std::int64_t> seq = {}) {
    FiltroTce f;
    f.prefixoCodigo = std::move(prefixo);
    f.descricaoContem = std::move(texto);
    f.seq = seq;
    return f;
}

class FiltrarTabela : public ::testing::TestWithParam<CasoFiltro> {};

TEST_P(FiltrarTabela, DeixaAsLinhasQueAtendem) {
    // The expected result is row indices in ascending table order.
    EXPECT_EQ(plano().filtrar(GetParam().filtro), GetParam().linhas);
}

// With case folding, "ção" finds rows 3 and 9 ("Aplicação", "APLICAÇÃO"), but typed as is it finds
// only row 3. Accents are not stripped, so "codigo" misses "CÓDIGO", and "%" is taken literally
// rather than as a wildcard. The lambda turns each nome into the test name.
INSTANTIATE_TEST_SUITE_P(
    PlanoContas, FiltrarTabela,
    ::testing::Values(
        CasoFiltro{"sem_filtro", FiltroTce{}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        // " SEQ = n"
        CasoFiltro{"seq_4_duas_linhas", porSeq(4), {3, 8}},
        CasoFiltro{"seq_99", porSeq(99), {6}},
        CasoFiltro{"seq_30_sem_codigo", porSeq(30), {10}},
        CasoFiltro{"seq_ausente", porSeq(7), {}},
        // "CODIGO = 'prefixo*'"
        CasoFiltro{"prefixo_1111", porPrefixo("1111"), {0, 3, 6, 8, 9}},
        CasoFiltro{"prefixo_2", porPrefixo("2"), {4, 5}},
        CasoFiltro{"prefixo_codigo_inteiro", porPrefixo("1111101"), {0, 6}},
        CasoFiltro{"prefixo_com_espaco", porPrefixo("1111104 "), {9}},
        CasoFiltro{"prefixo_ausente", porPrefixo("9"), {}},
        // "UPPER(DESCRICAO) LIKE '%texto%'"
        CasoFiltro{"caixa_minusculas", porDescricao("caixa"), {0, 3, 6}},
        CasoFiltro{"cao_acentuado", porDescricao("ção"), {3, 9}},
        CasoFiltro{"coes_acentuado", porDescricao("ções"), {4, 5}},
        CasoFiltro{"circunflexo", porDescricao("econômica"), {3}},
        CasoFiltro{"circunflexo_maiusculo", porDescricao("ECONÔMICA"), {3}},
        CasoFiltro{"e_comercial", porDescricao("&"), {5}},
        CasoFiltro{"acento_agudo", porDescricao("código"), {10}},
        CasoFiltro{"sem_acento_nao_acha_acentuado", porDescricao("codigo"), {}},
        CasoFiltro{"curinga_literal", porDescricao("%"), {}},
        // "DESCRICAO LIKE '%texto%'": the text as typed
        CasoFiltro{"caixa_exato", porDescricao("Caixa", false), {3}},
        CasoFiltro{"caixa_minusculas_exato", porDescricao("caixa", false), {}},
        CasoFiltro{"cao_exato", porDescricao("ção", false), {3}},
        // combined
        CasoFiltro{"prefixo_e_caixa", combinado("1111", "caixa"), {0, 3, 6}},
        CasoFiltro{"prefixo_e_aplicacao", combinado("1111", "APLICAÇÃO"), {3, 9}},
        CasoFiltro{"prefixo_2_e_caixa", combinado("2", "caixa"), {}},
        CasoFiltro{"seq_e_descricao", combinado("", "bancos", 4), {8}},
        CasoFiltro{"seq_e_prefixo", combinado("1111102", "", 4), {3}}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(TabelaTce, AtalhosDeFiltro) {
    EXPECT_EQ(plano().filtrarPorSeq(4), (Linhas{3, 8}));
    // localizarPorSeq gives the first row that filtrarPorSeq would return.
    EXPECT_EQ(plano().localizarPorSeq(4), 3u);
    EXPECT_EQ(plano().localizarPorSeq(7), std::nullopt);
    EXPECT_EQ(plano().filtrarPorPrefixo("2"), (Linhas{4, 5}));
    EXPECT_EQ(plano().filtrarPorDescricao("caixa"), (Linhas{0, 3, 6}));
    EXPECT_EQ(plano().filtrarPorDescricao("caixa", false), Linhas{});
}

TEST(TabelaTce, OrdenarPorCodigoMantemAsBuscas) {
    // This test loads its own copy because sorting changes the table.
    TabelaTce t = TabelaTce::carregar(fixture("plano_contas.xml"));
    t.ordenarPorCodigo();

    std::vector<std::string> codigos;
    for (std::size_t l = 0; l < t.tamanho(); ++l) codigos.push_back(t.codigo(l));
    // The row with no code sorts first, and "1111104 " lands after "1111103".
    EXPECT_EQ(codigos, (std::vector<std::string>{"", "1000000", "1110000", "1111101", "1111101",
                                                 "1111102", "1111103", "1111104 ", "2110000",
                                                 "2111101", "3000000"}));
    // The first of the two 1111101 rows is still the one found.
    const auto caixa = t.localizar("1111101");
    ASSERT_TRUE(caixa);
    // The sort is stable: the original row 0 (CAIXA) now sits at index 3, ahead of its duplicate,
    // and lookup follows the new positions.
    EXPECT_EQ(*caixa, 3u);
    EXPECT_EQ(t.descricao(*caixa), "CAIXA");
    // The SEQ 4 rows that were at 3 and 8 are now at 5 and 6.
    EXPECT_EQ(t.filtrarPorSeq(4), (Linhas{5, 6}));
    EXPECT_EQ(t.filtrar(porDescricao("caixa")), (Linhas{3, 4, 5}));
}

TEST(TabelaTce, CodigoInteiroComoNaTabelaDeFontes) {
    TabelaTce fontes = TabelaTce::carregar(fixture("fonte_recurso.xml"));
    ASSERT_EQ(fontes.tamanho(), 3u);
    // In this table codes match by numeric value, so "1" and "01" find the same row.
    EXPECT_EQ(fontes.localizar("1"), 2u);
    EXPECT_EQ(fontes.localizar("01"), 2u);
    EXPECT_EQ(fontes.localizar("10"), 1u);
    EXPECT_EQ(fontes.localizar("x"), std::nullopt);
    // No SEQ or TIPO column in this table.
    EXPECT_EQ(fontes.seq(0), std::nullopt);
    EXPECT_EQ(fontes.tipo(0), "");
    EXPECT_EQ(fontes.filtrarPorSeq(1), Linhas{});

    fontes.ordenarPorCodigo();  // as numbers: 1, 2, 10
    EXPECT_EQ(fontes.codigo(0), "1");
    EXPECT_EQ(fontes.codigo(1), "2");
    EXPECT_EQ(fontes.codigo(2), "10");
    // Lookup follows the new order after sorting.
    EXPECT_EQ(fontes.localizar("10"), 2u);
}

TEST(TabelaTce, ArquivoSemColunaCodigoOuAusenteFalhaNomeandoArquivo) {
    const auto semCodigo = fixture("sem_codigo.xml");
    try {
        // A table without a CODIGO column is refused at load time, and the message names the file.
        TabelaTce::carregar(semCodigo);
        FAIL();
    } catch (const ErroTabela& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Arquivo \"" + textoCaminho(semCodigo) + "\" inválido: falta a coluna CODIGO");
    }
    const auto ausente = fixture("FONTE_RECURSO_2012_BA.XML");
    try {
        // A file that does not exist raises ErroPacoteDados, a different type from the ErroTabela
        // raised for a bad file.
        TabelaTce::carregar(ausente);
        FAIL();
    } catch (const ErroPacoteDados& e) {
        EXPECT_EQ(std::string(e.what()), "Arquivo \"" + textoCaminho(ausente) + "\" não encontrado");
    }
}

TEST(TabelaTce, NomesDosArquivosNaOrdemDaVerificacao) {
    ASSERT_EQ(ARQUIVOS_TCE.size(), 4u);
    EXPECT_EQ(ARQUIVOS_TCE[0].arquivo, "FONTE_RECURSO_2012_BA.XML");
    EXPECT_EQ(ARQUIVOS_TCE[0].nome, "FONTE DE RECURSO");
    EXPECT_EQ(ARQUIVOS_TCE[1].arquivo, "ESP_DESPESA_2012_BA.XML");
    EXPECT_EQ(ARQUIVOS_TCE[1].nome, "ESPECIFICAÇÃO DA DESPESA");
    EXPECT_EQ(ARQUIVOS_TCE[2].arquivo, "ESP_RECEITA_2012_BA.XML");
    EXPECT_EQ(ARQUIVOS_TCE[2].nome, "ESPECIFICAÇÃO DA RECEITA");
    EXPECT_EQ(ARQUIVOS_TCE[3].arquivo, "PLANO_CONTAS_2012_BA.XML");
    EXPECT_EQ(ARQUIVOS_TCE[3].nome, "ELENCO DE CONTA CONTÁBIL");
}

TEST(TabelaTce, TabelaGrandeAchaCadaCodigo) {
    // Each code appears twice; the lookup must give the first row of each.
    constexpr std::size_t codigos = 20000;
    Tabela t({campoTexto("CODIGO", 30), campoTexto("DESCRICAO", 255), campoInteiro("SEQ")});
    char codigo[16];
    for (int volta = 0; volta < 2; ++volta) {
        for (std::size_t i = 0; i < codigos; ++i) {
            // The codes are multiples of 7 padded to eight digits; for example, i = 3 gives
            // "00000021".
            std::snprintf(codigo, sizeof codigo, "%08zu", i * 7);
            const auto l = t.adicionarLinha();
            t.definir(l, "CODIGO", std::string(codigo));
            t.definir(l, "DESCRICAO", volta == 0 ? "PRIMEIRA" : "SEGUNDA");
            t.definirInteiro(l, "SEQ", static_cast<std::int64_t>(i));
        }
    }
    const TabelaTce tce(std::move(t));

    for (std::size_t i = 0; i < codigos; ++i) {
        std::snprintf(codigo, sizeof codigo, "%08zu", i * 7);
        const auto l = tce.localizar(codigo);
        ASSERT_TRUE(l) << codigo;
        // In the first pass row i holds code i*7, so the match must be row i and not its copy at i
        // + 20000.
        ASSERT_EQ(*l, i) << codigo;
        // i*7 + 3 is never a multiple of 7 (for i = 3 it is 24), so that code must be absent.
        std::snprintf(codigo, sizeof codigo, "%08zu", i * 7 + 3);
        ASSERT_FALSE(tce.contem(codigo)) << codigo;
        // Both passes wrote SEQ i, so exactly rows i and i + codigos match.
        ASSERT_EQ(tce.filtrarPorSeq(static_cast<std::int64_t>(i)), (Linhas{i, i + codigos}));
    }
}

}  // namespace
}  // namespace siga::courttables
