// The revenue relationship: the entity list, the budget revenue items of one entity or of
// all, the automatic classification, marking for export, saving only what changed while
// nobody else changed it, and how an item stands towards the court's revenue table.
#include <gtest/gtest.h>

#include "banco_teste.h"
#include "courttables/datapacket.h"
#include "relationships/receitas.h"
#include "relationships/tabelas_tce.h"

namespace siga::relationships {
namespace {

using courttables::TabelaTce;
using database::Conexao;
using database::Transacao;
using database::Valor;
namespace fs = std::filesystem;

// The court's revenue items (CODIGO, TIPO), in the order given (not the code's).
TabelaTce tabelaReceita(const std::vector<std::pair<std::string, std::string>>& itens) {
    // Every row gets year 2012 and the description "ITEM " plus its code; the panel texts expected
    // further down end with that description.
    courttables::PacoteDados p;
    p.campos = {courttables::campoTexto("ANO", 4), courttables::campoTexto("CODIGO", 30),
                courttables::campoTexto("DESCRICAO", 255), courttables::campoTexto("TIPO", 1)};
    for (const auto& [codigo, tipo] : itens) p.linhas.push_back({"2012", codigo, "ITEM " + codigo, tipo});
    return TabelaTce(courttables::Tabela(std::move(p)));
}

// Each test works on its own database file copied into a temporary folder and seeded by SetUp.
// pasta is declared before con, so the folder exists before the connection opens the file inside
// it.
class Receitas : public ::testing::Test {
protected:
    teste::PastaTemporaria pasta{"siga-receitas"};
    Conexao con{teste::copiaDoBancoVazio(pasta / "ORLA2012.FDB")};

    void SetUp() override {
        // The entities are inserted neither in name nor in code order, and their codes have one to
        // four digits, so the list test shows the real ordering.
        for (const char* e : {"(1, 'PREFEITURA MUNICIPAL')", "(12, 'FUNDO DE SAUDE')", "(123, 'CAMARA MUNICIPAL')",
                              "(1000, 'AUTARQUIA DE AGUA')"})
            sql(std::string("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES ") + e);
        // The local code ".." has no digits; ficha 6 uses it to show classification with nothing
        // to search by.
        for (const char* r : {"('1112.02.00', 'IPTU')", "('1113.05.00', 'ISS')", "('1722.01.01', 'ICMS')",
                              "('9999.99.99', 'SEM PAR')", "('..', 'SEM CODIGO')", "('1911.38.00', 'MULTAS')"})
            sql(std::string("INSERT INTO RECTAB (CODRE, NOMRE) VALUES ") + r);
        // FICHA, EMPRESA, CODRE, COD_TCE, EXP_TCE, EXTRA
        ficha(5, 1, "1112.02.00", Valor(), "N", "N");
        // Ficha 2 stores three blanks, not null. Later tests treat it as having no code, yet a
        // rollback must bring the three blanks back.
        ficha(2, 12, "1113.05.00", Valor("   "), "N", "N");
        // Ficha 3 is the only item that starts with a court code and is marked for export.
        ficha(3, 1, "1722.01.01", Valor("17220101"), "S", "N");
        ficha(4, 123, "9999.99.99", Valor(), "N", "N");
        ficha(6, 1, "..", Valor(), "N", "N");
        ficha(7, 1, "1911.38.00", Valor(), "N", "S");  // extra-budgetary: not listed
    }
    void ficha(int f, int empresa, const char* codre, Valor cod, const char* exp, const char* extra) {
        // The values are bound as parameters, so a null Valor stays null and the blanks are stored
        // as they are.
        sql("INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, COD_TCE, EXP_TCE, EXTRA) VALUES (?, ?, ?, ?, ?, ?)",
            {f, empresa, codre, std::move(cod), exp, extra});
    }
    // Each call commits its own transaction, so to an already loaded RelacionamentoReceitas these
    // changes look like another user's.
    void sql(const std::string& s, const std::vector<Valor>& p = {}) {
        Transacao t(con);
        t.executar(s, p);
        t.commit();
    }
    // A second connection sees only committed data, not what the object holds or has left
    // uncommitted. Null is reported as "<null>" to keep it apart from "" and blanks.
    std::string naBase(int f, const std::string& coluna = "COD_TCE") {
        Conexao outra(teste::parametros(pasta / "ORLA2012.FDB"));
        Transacao t(outra);
        database::Comando c(t, "SELECT " + coluna + " FROM RECDIS WHERE FICHA = ?");
        c.abrir({Valor(f)});
        EXPECT_TRUE(c.proxima());
        return c[std::size_t{0}].nulo() ? "<null>" : c[std::size_t{0}].texto();
    }
    // The load transaction is committed before returning; salvar later uses its own connection, so
    // the object must not depend on this transaction.
    RelacionamentoReceitas carregado(std::optional<long long> empresa = std::nullopt) {
        RelacionamentoReceitas r;
        Transacao t(con);
        r.carregar(t, empresa);
        t.commit();
        return r;
    }
    static std::vector<std::string> fichas(const RelacionamentoReceitas& r) {
        std::vector<std::string> v;
        for (std::size_t l = 0; l < r.linhas(); ++l) v.push_back(r.ficha(l));
        return v;
    }
};

// Sorted by name, the codes come out as 1000, 123, 12, 1. So the codes are neither sorted nor
// padded to a fixed width.
TEST_F(Receitas, ListaDeEntidadesComecaPeloConsolidadoETemCodigosDeQualquerTamanho) {
    Transacao t(con);
    const std::vector<EntradaEntidade> v = entidadesReceita(t);
    ASSERT_EQ(v.size(), 5u);
    EXPECT_EQ(v[0].texto, "<CONSOLIDADO>");
    EXPECT_FALSE(v[0].empresa);
    // By name.
    EXPECT_EQ(v[1].texto, "1000 - AUTARQUIA DE AGUA");
    EXPECT_EQ(v[1].empresa, 1000);
    EXPECT_EQ(v[2].texto, "123 - CAMARA MUNICIPAL");
    EXPECT_EQ(v[2].empresa, 123);
    EXPECT_EQ(v[3].texto, "12 - FUNDO DE SAUDE");
    EXPECT_EQ(v[4].texto, "1 - PREFEITURA MUNICIPAL");
}

TEST_F(Receitas, ConsolidadoListaAsReceitasOrcamentariasDeTodasAsEntidadesPelaFicha) {
    struct Caso {
        std::optional<long long> empresa;
        std::vector<std::string> fichas;
    };
    // Fichas were inserted starting with 5 but come out as 2 to 6. Ficha 7 (EXTRA = 'S') never
    // appears, and entity 1000 has no items, so its list is empty.
    const Caso casos[] = {
        {std::nullopt, {"2", "3", "4", "5", "6"}},
        {0, {"2", "3", "4", "5", "6"}},  // entity 0: no filter
        {12, {"2"}},
        {123, {"4"}},
        {1, {"3", "5", "6"}},
        {1000, {}},
    };
    for (const Caso& c : casos) {
        const RelacionamentoReceitas r = carregado(c.empresa);
        EXPECT_EQ(fichas(r), c.fichas) << (c.empresa ? *c.empresa : -1);
    }
    // In the full list, row 0 is ficha 2 and row 1 is ficha 3.
    const RelacionamentoReceitas r = carregado();
    EXPECT_EQ(r.codre(0), "1113.05.00");
    EXPECT_EQ(r.nomre(0), "ISS");
    EXPECT_EQ(r.codTce(1), "17220101");
    EXPECT_EQ(r.expTce(1), "S");
    // Only COD_TCE and EXP_TCE are editable in the list.
    EXPECT_TRUE(r.lista().editavel(r.coluna("COD_TCE")));
    EXPECT_TRUE(r.lista().editavel(r.coluna("EXP_TCE")));
    for (const char* c : {"FICHA", "CODRE", "NOMRE", "BALCO"}) EXPECT_FALSE(r.lista().editavel(r.coluna(c))) << c;
}

TEST_F(Receitas, ClassificacaoAutomaticaTomaOPrimeiroCodigoDoTcmQueComecaPelaChave) {
    // Out of code order in the file: the first in code order wins.
    const TabelaTce tce = tabelaReceita({{"11130500", "S"},
                                         {"1112020002", "S"},
                                         {"11120000", "N"},
                                         {"1112020001", "S"},
                                         {"17220101", "S"},
                                         {"17220199", "S"}});
    // Ficha 3's row is cleared and retyped, so it ends with a typed code. Its own key would match
    // "17220101", yet classification must leave the typed code alone.
    RelacionamentoReceitas r = carregado();
    ASSERT_TRUE(r.definirCodTce(1, "").empty());  // ficha 3 loses its code in the list...
    ASSERT_TRUE(r.definirCodTce(1, "17220199").empty());  // ...and gets another typed
    // The count is the items that received a code: ficha 2 ("1113.05.00" gives 11130500) and ficha
    // 5 ("1112.02.00" gives 11120200, whose first match in code order is 1112020001, before
    // ...002).
    EXPECT_EQ(r.classificar(tce), 2u);
    EXPECT_EQ(r.codTce(0), "11130500");    // ficha 2, code blank
    EXPECT_EQ(r.codTce(1), "17220199");    // ficha 3 keeps the code it has
    EXPECT_EQ(r.codTce(2), "");            // ficha 4: no court code begins with 99999999
    EXPECT_EQ(r.codTce(3), "1112020001");  // ficha 5
    EXPECT_EQ(r.codTce(4), "");            // ficha 6: its local code has nothing to search by
    // Only in the list until saved.
    EXPECT_EQ(naBase(5), "<null>");
    EXPECT_TRUE(r.salvar(con).salvo);
    EXPECT_EQ(naBase(5), "1112020001");
    EXPECT_EQ(naBase(2), "11130500");
    EXPECT_EQ(naBase(4), "<null>");
}

// Loaded for entity 1 only, so the list holds fichas 3, 5 and 6. "All" means the listed ones;
// fichas 2 and 4 of other entities in the same table stay N.
TEST_F(Receitas, MarcarTodosGravaOsItensListadosENadaMais) {
    RelacionamentoReceitas r = carregado(1);
    r.marcarTodos(true);
    EXPECT_TRUE(r.salvar(con).salvo);
    for (int f : {3, 5, 6}) EXPECT_EQ(naBase(f, "EXP_TCE"), "S") << f;
    for (int f : {2, 4}) EXPECT_EQ(naBase(f, "EXP_TCE"), "N") << f;
    // After a successful save the same object can be edited and saved again.
    r.marcarTodos(false);
    EXPECT_TRUE(r.salvar(con).salvo);
    for (int f : {3, 5, 6}) EXPECT_EQ(naBase(f, "EXP_TCE"), "N") << f;
}

// Only ficha 5's COD_TCE was edited. The concurrent commits touch ficha 2, which was not edited,
// and ficha 5's EXP_TCE, which this save does not write. Neither counts as a conflict, and both
// survive.
TEST_F(Receitas, SalvarGravaSoOQueMudouLocalizandoPelaFicha) {
    RelacionamentoReceitas r = carregado();
    ASSERT_TRUE(r.definirCodTce(3, "11120200").empty());  // ficha 5
    // Another user changes another item and another column meanwhile.
    sql("UPDATE RECDIS SET COD_TCE = '11130599' WHERE FICHA = 2");
    sql("UPDATE RECDIS SET EXP_TCE = 'S' WHERE FICHA = 5");
    const ResultadoSalvarReceitas res = r.salvar(con);
    EXPECT_TRUE(res.salvo);
    EXPECT_EQ(res.mensagem, "Informações Salvas Com Sucesso!");
    EXPECT_EQ(naBase(5), "11120200");
    EXPECT_EQ(naBase(5, "EXP_TCE"), "S");
    EXPECT_EQ(naBase(2), "11130599");
}

// The other user changes the very column edited on ficha 5, so the whole save is refused and
// nothing is written, not even ficha 2's unrelated edit. The edits stay in the object: a second
// salvar writes both over the other user's value.
TEST_F(Receitas, OutroUsuarioAlterouAFichaTudoVoltaAtrasEASegundaTentativaGrava) {
    RelacionamentoReceitas r = carregado();
    ASSERT_TRUE(r.definirCodTce(0, "11130500").empty());  // ficha 2
    ASSERT_TRUE(r.definirCodTce(3, "11120200").empty());  // ficha 5
    sql("UPDATE RECDIS SET COD_TCE = '11120299' WHERE FICHA = 5");
    const ResultadoSalvarReceitas res = r.salvar(con);
    EXPECT_FALSE(res.salvo);
    ASSERT_EQ(res.conflitos.size(), 1u);
    // Each conflict line gives the ficha, the local code, the name, and the code and export flag
    // now in the database.
    EXPECT_EQ(res.conflitos[0], "5 - 1112.02.00 - IPTU (agora: 11120299, exportar N)");
    EXPECT_EQ(naBase(2), "   ");  // rolled back with the rest
    EXPECT_EQ(naBase(5), "11120299");
    EXPECT_TRUE(r.salvar(con).salvo);
    EXPECT_EQ(naBase(2), "11130500");
    EXPECT_EQ(naBase(5), "11120200");
}

// The edit on ficha 3 was never saved, so the database keeps its old code. Reloading keeps entity
// 1 as the filter and clears the pending edit.
TEST_F(Receitas, RecarregarDescartaAsEdicoesESeguraAEntidade) {
    RelacionamentoReceitas r = carregado(1);
    ASSERT_TRUE(r.definirCodTce(0, "1").empty());
    {
        // The transaction is never committed; it ends with the block.
        Transacao t(con);
        r.recarregar(t);
    }
    EXPECT_FALSE(r.pendente());
    EXPECT_EQ(fichas(r), (std::vector<std::string>{"3", "5", "6"}));
    EXPECT_EQ(naBase(3), "17220101");
}

TEST_F(Receitas, CodigoDigitadoAteDezoitoCaracteresEVazioSobreVazioNaoEAlteracao) {
    RelacionamentoReceitas r = carregado();
    // Two blanks typed over three blanks read is no change, since both count as an empty code.
    EXPECT_TRUE(r.definirCodTce(0, "  ").empty());  // ficha 2 was read as blanks
    EXPECT_FALSE(r.pendente());
    // A 19-character code is refused with a message and leaves nothing pending; 18 characters are
    // accepted.
    EXPECT_FALSE(r.definirCodTce(0, std::string(19, '1')).empty());
    EXPECT_FALSE(r.pendente());
    EXPECT_TRUE(r.definirCodTce(0, std::string(18, '1')).empty());
    EXPECT_TRUE(r.pendente());
    // An empty code on an item that had one is a change, and it is saved as null.
    EXPECT_TRUE(r.definirCodTce(1, "").empty());  // ficha 3 loses its code: null
    // Whatever is typed is a value, never part of the statement.
    const std::string aspas = "1' OR '1'='1";
    EXPECT_TRUE(r.definirCodTce(3, aspas).empty());  // ficha 5
    EXPECT_TRUE(r.salvar(con).salvo);
    EXPECT_EQ(naBase(3), "<null>");
    EXPECT_EQ(naBase(2), std::string(18, '1'));
    EXPECT_EQ(naBase(5), aspas);
    // Ficha 4 was never touched, so it stays null.
    EXPECT_EQ(naBase(4), "<null>");
}

// In this table 11120000 has type N, while 11120200 and 1112020001 have type S. A code found with
// type S is Relacionada and not red; one found with type N is SemLancamento and red. The panel
// shows 17 blanks, the code, two blanks and the description, and only when the code itself is in
// the table.
TEST(SituacaoReceita, VermelhoPainelESituacaoFrenteATabelaDoTcm) {
    const TabelaTce tce = tabelaReceita({{"11120000", "N"}, {"11120200", "S"}, {"1112020001", "S"}});
    struct Caso {
        const char* cod;
        bool vermelho;
        SituacaoReceita situacao;
        const char* painel;
    };
    // "1112000099" is not itself in the table, but its first eight characters, 11120000, are an N
    // item. So it is red and SemLancamento, with an empty panel.
    const Caso casos[] = {
        {"", true, SituacaoReceita::SemCodigo, ""},
        {"   ", true, SituacaoReceita::SemCodigo, ""},
        {"11120200", false, SituacaoReceita::Relacionada, "                 11120200  ITEM 11120200"},
        {"11120000", true, SituacaoReceita::SemLancamento, "                 11120000  ITEM 11120000"},
        // The first 8 characters, digits only, decide the colour.
        {"1112.000", false, SituacaoReceita::ForaDaTabela, ""},
        {"1112000099", true, SituacaoReceita::SemLancamento, ""},
        {"1112020001", false, SituacaoReceita::Relacionada, "                 1112020001  ITEM 1112020001"},
        {"55555555", false, SituacaoReceita::ForaDaTabela, ""},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(receitaEmVermelho(&tce, c.cod), c.vermelho) << c.cod;
        EXPECT_EQ(situacaoReceita(&tce, c.cod), c.situacao) << c.cod;
        EXPECT_EQ(textoPainel(&tce, c.cod), c.painel) << c.cod;
    }
    // Without the court table only an empty code is red, and the panel stays empty.
    EXPECT_TRUE(receitaEmVermelho(nullptr, ""));
    EXPECT_FALSE(receitaEmVermelho(nullptr, "11120000"));
    EXPECT_EQ(textoPainel(nullptr, "11120200"), "");
}

TEST(SituacaoReceita, PrefixoDoCodigoFiltraOsItensDoTcm) {
    // Sorted by code text: 11120000, 11120200, 1113, 17220101. "1112" then matches the first two,
    // and "111" also matches "1113".
    const TabelaTce tce = ordenadaPorCodigo(
        tabelaReceita({{"17220101", "S"}, {"11120200", "S"}, {"11120000", "N"}, {"1113", "N"}}));
    // After sorting, row 0 is the third item given.
    EXPECT_EQ(tce.codigo(0), "1112" "0000");
    EXPECT_EQ(itensComPrefixo(tce, "1112").size(), 2u);
    EXPECT_EQ(itensComPrefixo(tce, "111").size(), 3u);
    EXPECT_EQ(itensComPrefixo(tce, "").size(), 4u);
    EXPECT_TRUE(itensComPrefixo(tce, "' OR '1'='1").empty());
    EXPECT_TRUE(itensComPrefixo(tce, "1112*").empty());  // the text is taken literally
}

// A row matches when its code starts with the text, with points removed, or when its description
// holds the text, ignoring case and accents. Results keep table order. That is why "1112" also
// finds 19990000 through its description.
TEST(SituacaoReceita, PesquisaPeloCodigoOuPelaDescricaoSemCaixaNemAcentos) {
    courttables::PacoteDados p;
    p.campos = {courttables::campoTexto("ANO", 4), courttables::campoTexto("CODIGO", 30),
                courttables::campoTexto("DESCRICAO", 255), courttables::campoTexto("TIPO", 1)};
    p.linhas = {{"2012", "11120200", "Imposto Predial e Territorial Urbano", "S"},
                {"2012", "11130500", "IMPOSTO SOBRE SERVIÇOS", "S"},
                {"2012", "17210102", "Cota-Parte do FPM", "S"},
                {"2012", "19990000", "OUTRAS RECEITAS - SERVIÇO 1112", "N"}};
    const TabelaTce tce(courttables::Tabela(std::move(p)));
    // Turns the row indexes returned by the search into their codes, in the order returned.
    auto codigos = [&](std::string_view texto) {
        std::vector<std::string> v;
        for (std::size_t l : itensDaPesquisa(tce, texto)) v.push_back(tce.codigo(l));
        return v;
    };
    using V = std::vector<std::string>;
    const struct {
        const char* texto;
        V esperado;
    } casos[] = {
        {"", {"11120200", "11130500", "17210102", "19990000"}},
        {"1113", {"11130500"}},                              // the beginning of a code
        {"1112", {"11120200", "19990000"}},                  // or a description that holds it
        {"servico", {"11130500", "19990000"}},               // accents and case aside
        {"  SERVIÇOS ", {"11130500"}},                       // blanks around the text
        {"cota-parte", {"17210102"}},
        {"1721.01", {"17210102"}},                           // a code typed with its points
        {"130500", {}},                                      // a code's middle is not its beginning
        {"' OR '1'='1", {}},
        {"%", {}},
    };
    // Each case is labelled with its search text on failure.
    for (const auto& c : casos) EXPECT_EQ(codigos(c.texto), c.esperado) << c.texto;
}

}  // namespace
}  // namespace siga::relationships
