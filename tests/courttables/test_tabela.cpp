/*
 * Tests for Tabela, a table of named fields that is either loaded from an XML fixture or built
 * from field definitions. The tests cover typed reads by field name, with a null kept apart from
 * empty text, and errors that name the field and the source file. They also cover adding, editing
 * and deleting rows, with text cut to the field's width, and looking rows up and filtering them.
 * Sorting is checked on one or several fields, along with a save and reload round trip and the
 * free text-to-number helpers. Each test loads or builds its own table, so none depends on
 * another.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "courttables/tabela.h"
#include "pasta_temporaria.h"

namespace siga::courttables {
namespace {

using teste::fixture;
using teste::PastaTemporaria;

// The error log's shape: the table later work appends to, dedups and saves.
Tabela tabelaDeErros() {
    // STATUS has width 1, TIPO and ID 60, ERRO 256, and SOLUCAO is a memo with no width, which the
    // truncation checks below rely on.
    return Tabela({campoInteiro("SEQ"), campoTexto("STATUS", 1), campoTexto("TIPO", 60),
                   campoTexto("ID", 60), campoTexto("ERRO", 256), campoMemo("SOLUCAO")});
}

// Reads a whole column as text, writing nulls as "<nulo>" so that a null and an empty text compare
// differently in the sort checks.
std::vector<std::string> coluna(const Tabela& t, std::string_view campo) {
    std::vector<std::string> valores;
    for (std::size_t l = 0; l < t.tamanho(); ++l)
        valores.push_back(t.nulo(l, campo) ? "<nulo>" : t.texto(l, campo));
    return valores;
}

TEST(Tabela, AcessoTipadoPorNomeDeCampo) {
    const Tabela t = Tabela::carregar(fixture("plano_contas.xml"));
    ASSERT_EQ(t.tamanho(), 11u);
    ASSERT_EQ(t.campos().size(), 6u);

    EXPECT_EQ(t.texto(0, "CODIGO"), "1111101");
    EXPECT_EQ(t.texto(0, "codigo"), "1111101");  // field names ignore letter case
    EXPECT_EQ(t.inteiro(0, "SEQ"), 3);
    EXPECT_EQ(t.inteiro(0, "NIVEL"), 7);
    EXPECT_EQ(t.texto(3, "DESCRICAO"), "Caixa Econômica - Aplicação");
    EXPECT_EQ(t.texto(5, "DESCRICAO"), "CONSIGNAÇÕES & RETENÇÕES");

    // Row 8 (index 7) has no description, row 11 (index 10) no code and no level.
    EXPECT_TRUE(t.nulo(7, "DESCRICAO"));
    // Through texto a null reads as empty text, so only nulo tells the two apart.
    EXPECT_EQ(t.texto(7, "DESCRICAO"), "");
    EXPECT_TRUE(t.nulo(10, "CODIGO"));
    // A null integer gives nullopt, not an error.
    EXPECT_EQ(t.inteiro(10, "NIVEL"), std::nullopt);
    // real also reads an integer field: row 2 holds SEQ 2, which reads as 2.0.
    EXPECT_EQ(t.real(2, "SEQ"), 2.0);
}

TEST(Tabela, CampoInexistenteOuValorNaoNumericoFalhaComMensagem) {
    const Tabela t = Tabela::carregar(fixture("plano_contas.xml"));
    try {
        // An unknown field throws ErroTabela, and the message names both the field and the file
        // the table was loaded from.
        t.texto(0, "CODIGO_TCE");
        FAIL();
    } catch (const ErroTabela& e) {
        const std::string m = e.what();
        EXPECT_NE(m.find("Campo \"CODIGO_TCE\" não existe na tabela"), std::string::npos) << m;
        EXPECT_NE(m.find("plano_contas.xml"), std::string::npos) << m;
    }
    try {
        // Row 0's description is "CAIXA", which is not numeric, so inteiro throws instead of
        // returning nullopt as it does for a null.
        t.inteiro(0, "DESCRICAO");
        FAIL();
    } catch (const ErroTabela& e) {
        EXPECT_NE(std::string(e.what()).find("Valor \"CAIXA\" do campo \"DESCRICAO\" não é um "
                                             "número inteiro"),
                  std::string::npos)
            << e.what();
    }
    // There are 11 rows, so index 11 is one past the end; this throws std::out_of_range, not
    // ErroTabela.
    EXPECT_THROW(t.texto(11, "CODIGO"), std::out_of_range);
}

TEST(Tabela, AdicionarEditarExcluirComoOLogDeErros) {
    Tabela log = tabelaDeErros();
    const std::string tipoLongo(70, 'T');
    std::string idAcentuado;
    // Each "Ç" is two bytes in UTF-8, so 70 of them make 140 bytes. Cutting to width 60 keeps 60
    // characters, which is 120 bytes, and never splits a character.
    for (int i = 0; i < 70; ++i) idAcentuado += "Ç";
    // 300 characters is longer than ERRO's 256, but it goes into the memo and is kept whole.
    const std::string solucao(300, 'S');

    const auto a = log.adicionarLinha();
    log.definirInteiro(a, "SEQ", 2);
    log.definir(a, "STATUS", "E");
    log.definir(a, "TIPO", tipoLongo);
    log.definir(a, "ID", idAcentuado);
    log.definir(a, "SOLUCAO", solucao);
    const auto b = log.adicionarLinha();
    // Text stored in an integer field is trimmed and checked: " 49 " becomes "49".
    log.definir(b, "SEQ", " 49 ");
    log.definir(b, "TIPO", "CONTA CONTÁBIL");

    ASSERT_EQ(log.tamanho(), 2u);
    // Text fields keep at most their width in characters; the memo keeps everything.
    EXPECT_EQ(log.texto(a, "TIPO"), std::string(60, 'T'));
    std::string sessentaCedilhas;
    for (int i = 0; i < 60; ++i) sessentaCedilhas += "Ç";
    EXPECT_EQ(log.texto(a, "ID"), sessentaCedilhas);
    EXPECT_EQ(log.texto(a, "SOLUCAO"), solucao);
    EXPECT_EQ(log.texto(b, "SEQ"), "49");
    EXPECT_TRUE(log.nulo(b, "ERRO"));

    // "dois" is not an integer, so the write is refused and the old value 49 stays.
    EXPECT_THROW(log.definir(b, "SEQ", "dois"), ErroTabela);
    EXPECT_EQ(log.inteiro(b, "SEQ"), 49);  // unchanged by the refused value

    log.definir(a, "ERRO", "CODIGO INVALIDO");
    // Writing nullopt sets the field back to null, not to empty text.
    log.definir(a, "ERRO", std::nullopt);
    EXPECT_TRUE(log.nulo(a, "ERRO"));

    // Removing row 0 moves row b down to index 0.
    log.excluirLinha(a);
    ASSERT_EQ(log.tamanho(), 1u);
    EXPECT_EQ(log.texto(0, "TIPO"), "CONTA CONTÁBIL");

    // esvaziar drops every row but keeps all six fields.
    log.esvaziar();
    EXPECT_TRUE(log.vazia());
    EXPECT_EQ(log.campos().size(), 6u);
}

TEST(Tabela, LocalizarEFiltrar) {
    const Tabela t = Tabela::carregar(fixture("plano_contas.xml"));
    EXPECT_EQ(t.localizar("CODIGO", "1111101"), 0u);
    // Row 0 has TIPO "S", so the first "N" row is index 1.
    EXPECT_EQ(t.localizar("TIPO", "N"), 1u);
    EXPECT_EQ(t.localizar("CODIGO", "1111104"), std::nullopt);
    EXPECT_EQ(t.localizar("DESCRICAO", ""), std::nullopt);  // a null is not an empty text

    // The predicate gets each row index, and the matching indices come back in ascending order.
    const auto sinteticas = t.filtrar([&](std::size_t l) { return t.texto(l, "TIPO") == "N"; });
    EXPECT_EQ(sinteticas, (std::vector<std::size_t>{1, 2, 4, 6, 7}));
}

TEST(Tabela, OrdenarPorTextoNumeroEVariosCampos) {
    Tabela t({campoTexto("TIPO", 60), campoTexto("ID", 60), campoInteiro("SEQ")});
    const std::vector<std::vector<Valor>> linhas = {
        {"B", "2", "10"}, {"A", "9", "9"}, {std::nullopt, "1", std::nullopt},
        {"B", "1", "2"},  {"A", "9", "1"}, {"a", "0", "100"},
    };
    for (const auto& valores : linhas) {
        const auto l = t.adicionarLinha();
        // Values are written by column position, in the order the fields were given to the
        // constructor.
        for (std::size_t c = 0; c < valores.size(); ++c) t.definir(l, c, valores[c]);
    }

    t.ordenarPor("SEQ");  // as numbers, nulls first
    // Ordered as numbers, 2 comes before 10 and 10 before 100; as text, "10" would come before
    // "2".
    EXPECT_EQ(coluna(t, "SEQ"), (std::vector<std::string>{"<nulo>", "1", "2", "9", "10", "100"}));

    t.ordenarPor("TIPO");  // as text; equal rows keep their order (SEQ 1 before 9)
    // The text comparison is case sensitive: "a" sorts after "B".
    EXPECT_EQ(coluna(t, "TIPO"), (std::vector<std::string>{"<nulo>", "A", "A", "B", "B", "a"}));
    EXPECT_EQ(coluna(t, "SEQ"), (std::vector<std::string>{"<nulo>", "1", "9", "2", "10", "100"}));

    // Rows tied on TIPO are broken by ID. Both A rows have ID 9 and keep SEQ 1 before 9, and the B
    // rows order as ID 1 (SEQ 2) then ID 2 (SEQ 10), so SEQ stays as it was.
    t.ordenarPor(std::vector<std::string>{"TIPO", "ID"});
    EXPECT_EQ(coluna(t, "ID"), (std::vector<std::string>{"1", "9", "9", "1", "2", "0"}));
    EXPECT_EQ(coluna(t, "SEQ"), (std::vector<std::string>{"<nulo>", "1", "9", "2", "10", "100"}));
}

TEST(Tabela, GravarECarregarMantemColunasExtrasENulos) {
    PastaTemporaria pasta;
    Tabela original = Tabela::carregar(fixture("plano_contas.xml"));
    const auto nova = original.adicionarLinha();
    original.definir(nova, "CODIGO", "9999999");
    // Quotes, angle brackets, an ampersand and an apostrophe must survive escaping when the XML is
    // written.
    original.definir(nova, "DESCRICAO", "DESCRIÇÃO \"NOVA\" <TESTE> & 'CIA'");
    original.definirInteiro(nova, "NIVEL", 2);

    const auto arquivo = pasta / "PLANO_CONTAS_2012_BA.XML";
    original.gravar(arquivo);
    const Tabela lida = Tabela::carregar(arquivo);

    EXPECT_EQ(lida.campos(), original.campos());
    EXPECT_EQ(lida.parametros(), original.parametros());
    // Comparing the raw rows checks that extra columns and nulls survive the round trip.
    EXPECT_EQ(lida.pacote().linhas, original.pacote().linhas);
    EXPECT_EQ(lida.texto(11, "DESCRICAO"), "DESCRIÇÃO \"NOVA\" <TESTE> & 'CIA'");
    // SEQ was never set on the new row, so it is still null after reloading.
    EXPECT_TRUE(lida.nulo(11, "SEQ"));
    EXPECT_EQ(lida.origem(), textoCaminho(arquivo));
}

TEST(Tabela, ConversaoDeTextoEmNumero) {
    struct Caso {
        const char* texto;
        std::optional<std::int64_t> inteiro;
        std::optional<double> real;
    };
    // Integers accept a sign and surrounding spaces. Reals also accept a decimal comma and an
    // exponent. Blank text, trailing letters and the thousands form "1.000,50" give nullopt.
    const Caso casos[] = {
        {"12", 12, 12.0},          {" -3 ", -3, -3.0},        {"+7", 7, 7.0},
        {"", std::nullopt, std::nullopt}, {"   ", std::nullopt, std::nullopt},
        {"1.5", std::nullopt, 1.5}, {"1,5", std::nullopt, 1.5}, {"2E3", std::nullopt, 2000.0},
        {"12a", std::nullopt, std::nullopt}, {"1.000,50", std::nullopt, std::nullopt},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(inteiroDeTexto(c.texto), c.inteiro) << c.texto;
        EXPECT_EQ(realDeTexto(c.texto), c.real) << c.texto;
    }
}

}  // namespace
}  // namespace siga::courttables
