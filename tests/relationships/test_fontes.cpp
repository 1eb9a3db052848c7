// The resource-source relationship: the court code of each local source, typed or picked
// from the court's table, saved in one transaction only while nobody else changed the
// row; the court's sources and a court table that is missing or damaged.
#include <fstream>

#include <gtest/gtest.h>

#include "banco_teste.h"
#include "courttables/datapacket.h"
#include "relationships/fontes.h"
#include "relationships/tabelas_tce.h"

namespace siga::relationships {
namespace {

using database::Conexao;
using database::Transacao;
using database::Valor;
namespace fs = std::filesystem;

// Writes a court source table to the file name that lerTabelaTce looks for with FONTE_RECURSO in
// the same folder. Its fields are ANO (text, 4), CODIGO (integer) and DESCRICAO (text, 80). Every
// row's year is fixed at "2012", and each code is stored as its decimal text, so 7 becomes "7".
void gravarFontesTce(const fs::path& pasta, const std::vector<std::pair<int, std::string>>& fontes) {
    courttables::PacoteDados p;
    p.campos = {courttables::campoTexto("ANO", 4), courttables::campoInteiro("CODIGO"),
                courttables::campoTexto("DESCRICAO", 80)};
    for (const auto& [codigo, descricao] : fontes) p.linhas.push_back({"2012", std::to_string(codigo), descricao});
    courttables::gravarPacoteDados(p, pasta / "FONTE_RECURSO_2012_BA.XML");
}

// Each test gets its own temporary folder and its own copy of the empty database. SetUp stores the
// court code in three states: "0" for 0001, NULL for 0019 and an empty string for 0014. They are
// inserted in the order 0001, 0019, 0014, yet the list test expects 0001, 0014, 0019, so the
// loaded list is ordered by source code rather than by insertion.
class Fontes : public ::testing::Test {
protected:
    teste::PastaTemporaria pasta{"siga-fontes"};
    // Members are initialised in declaration order, so the folder exists before the database copy
    // is placed inside it.
    Conexao con{teste::copiaDoBancoVazio(pasta / "ORLA2012.FDB")};

    void SetUp() override {
        sql("INSERT INTO FONCODIGO (FONCODIGO, FONCODIGODESC, TIPO, FONCODIGOTCE) VALUES ('0001', 'RECURSOS "
            "ORDINARIOS', 'O', '0')");
        sql("INSERT INTO FONCODIGO (FONCODIGO, FONCODIGODESC, TIPO, FONCODIGOTCE) VALUES ('0019', 'FUNDEB', 'V', "
            "NULL)");
        sql("INSERT INTO FONCODIGO (FONCODIGO, FONCODIGODESC, TIPO, FONCODIGOTCE) VALUES ('0014', 'SAUDE', 'V', '')");
    }
    // Runs one statement in its own transaction and commits it at once. The tests use it to play
    // another user, whose change is already committed when a relationship loaded earlier tries to
    // save.
    void sql(const std::string& s, const std::vector<Valor>& p = {}) {
        Transacao t(con);
        t.executar(s, p);
        t.commit();
    }
    // A column of a source as stored ("<null>" for null), read on an attachment of its own.
    std::string naBase(const std::string& fonte, const std::string& coluna = "FONCODIGOTCE") {
        // Reads on a second connection, so it sees only what has been committed. "<null>" keeps a
        // NULL court code (0019) apart from an empty one (0014).
        Conexao outra(teste::parametros(pasta / "ORLA2012.FDB"));
        Transacao t(outra);
        database::Comando c(t, "SELECT " + coluna + " FROM FONCODIGO WHERE FONCODIGO = ?");
        c.abrir({Valor(fonte)});
        EXPECT_TRUE(c.proxima());
        return c[std::size_t{0}].nulo() ? "<null>" : c[std::size_t{0}].texto();
    }
    // The load transaction is committed before returning, so the relationship keeps its rows
    // without an open transaction. Its edits reach the database only through salvar(con).
    RelacionamentoFontes carregado() {
        RelacionamentoFontes r;
        Transacao t(con);
        r.carregar(t);
        t.commit();
        return r;
    }
};

TEST_F(Fontes, ListaTodasAsFontesPeloCodigoEOCodigoLocalNaoSeEdita) {
    const RelacionamentoFontes r = carregado();
    ASSERT_EQ(r.linhas(), 3u);
    EXPECT_EQ(r.fonte(0), "0001");
    EXPECT_EQ(r.fonte(1), "0014");
    EXPECT_EQ(r.fonte(2), "0019");
    EXPECT_EQ(r.descricao(2), "FUNDEB");
    EXPECT_EQ(r.tipo(2), "V");
    // The NULL code of 0019 reads as "" in the list, the same as the empty code of 0014.
    EXPECT_EQ(r.codigoTce(0), "0");
    EXPECT_EQ(r.codigoTce(2), "");
    // The source code is the row's key and cannot be edited; the other three columns can.
    EXPECT_FALSE(r.lista().editavel(r.coluna("FONCODIGO")));
    for (const char* c : {"FONCODIGODESC", "TIPO", "FONCODIGOTCE"}) EXPECT_TRUE(r.lista().editavel(r.coluna(c))) << c;
}

// Limits shown by the cases: the court code takes at most 4 characters after trimming (" 102 "
// gives "102", "12345" is refused), TIPO takes 1 and the description takes up to 250 (251 is
// refused). A refused text leaves the cell at its loaded value and nothing pending.
TEST_F(Fontes, OQueSeDigitaCabeNaColunaOuERecusadoSemMudarNada) {
    struct Caso {
        const char* coluna;
        std::string texto;
        bool aceito;
        const char* naLista;  // the cell afterwards
    };
    const Caso casos[] = {
        {"FONCODIGOTCE", "7", true, "7"},
        {"FONCODIGOTCE", " 102 ", true, "102"},
        {"FONCODIGOTCE", "1234", true, "1234"},
        {"FONCODIGOTCE", "12345", false, ""},
        {"FONCODIGOTCE", "1' OR '1'='1", false, ""},
        {"TIPO", "X", true, "X"},
        {"TIPO", "XY", false, "V"},
        {"FONCODIGODESC", "FUNDEB 40%", true, "FUNDEB 40%"},
        {"FONCODIGODESC", std::string(251, 'A'), false, "FUNDEB"},
        {"FONCODIGO", "0099", false, "0019"},
    };
    // Each case loads afresh, so an accepted edit from one case never carries into the next.
    for (const Caso& c : casos) {
        RelacionamentoFontes r = carregado();
        const std::size_t l = *r.linhaDaFonte("0019");
        // An empty string means the text was accepted; otherwise it holds the reason for the
        // refusal.
        const std::string recusa = r.definir(l, c.coluna, c.texto);
        EXPECT_EQ(recusa.empty(), c.aceito) << c.coluna << " " << c.texto << ": " << recusa;
        EXPECT_EQ(r.lista().valor(l, r.coluna(c.coluna)).texto(), c.naLista) << c.coluna << " " << c.texto;
        EXPECT_EQ(r.pendente(), c.aceito) << c.coluna << " " << c.texto;
    }
}

// The picked code is an integer stored as its digits: 7 gives "7". 12345 has five digits, more
// than the column holds, so 0001 keeps "0".
TEST_F(Fontes, OCodigoEscolhidoNaListaDoTcmEGravadoComoOsDigitosDoInteiro) {
    RelacionamentoFontes r = carregado();
    ASSERT_TRUE(r.escolherCodigoTce(*r.linhaDaFonte("0019"), 7));
    ASSERT_TRUE(r.escolherCodigoTce(*r.linhaDaFonte("0014"), 102));
    EXPECT_FALSE(r.escolherCodigoTce(*r.linhaDaFonte("0001"), 12345));  // does not fit the column
    // Both picks are written in one save, and afterwards nothing is pending.
    const ResultadoSalvarFontes res = r.salvar(con);
    EXPECT_TRUE(res.salvo);
    EXPECT_EQ(res.mensagem, "Alteração Salva Com Sucesso!");
    EXPECT_EQ(naBase("0019"), "7");
    EXPECT_EQ(naBase("0014"), "102");
    EXPECT_EQ(naBase("0001"), "0");
    EXPECT_FALSE(r.pendente());
}

// Only the edited column of the edited row is written. The other user's new description on 0019
// survives, and 0014, which was not edited here, keeps the other user's '14'. A change to an
// unedited column of the same row does not block the save.
TEST_F(Fontes, SalvarGravaSoAsColunasAlteradasEDeixaOQueOutroUsuarioMudouNoResto) {
    RelacionamentoFontes r = carregado();
    ASSERT_TRUE(r.definir(*r.linhaDaFonte("0019"), "FONCODIGOTCE", "19").empty());
    // Meanwhile another user renames the same source and changes another one.
    sql("UPDATE FONCODIGO SET FONCODIGODESC = 'FUNDEB 60' WHERE FONCODIGO = '0019'");
    sql("UPDATE FONCODIGO SET FONCODIGOTCE = '14' WHERE FONCODIGO = '0014'");
    EXPECT_TRUE(r.salvar(con).salvo);
    EXPECT_EQ(naBase("0019"), "19");
    EXPECT_EQ(naBase("0019", "FONCODIGODESC"), "FUNDEB 60");
    EXPECT_EQ(naBase("0014"), "14");
}

// Typing "  " on 0014 trims to "", which equals the stored empty code, so nothing is pending. A
// save with nothing to write still reports success.
TEST_F(Fontes, SalvarSemAlteracaoConfirmaEDizQueSalvou) {
    RelacionamentoFontes r = carregado();
    // An empty cell typed empty again is no change.
    ASSERT_TRUE(r.definir(*r.linhaDaFonte("0014"), "FONCODIGOTCE", "  ").empty());
    EXPECT_FALSE(r.pendente());
    const ResultadoSalvarFontes res = r.salvar(con);
    EXPECT_TRUE(res.salvo);
    EXPECT_EQ(res.mensagem, "Alteração Salva Com Sucesso!");
    EXPECT_EQ(naBase("0014"), "");
}

// Another user changed 0019's court code from NULL to '99' after the load. The save refuses
// everything, including the unrelated edit of 0001. It reports each conflict as "code -
// description (agora: current value)" and leaves the edits pending. The second call then writes
// over the other user's 99.
TEST_F(Fontes, OutroUsuarioAlterouAFonteNadaEGravadoEASegundaTentativaGravaPorCima) {
    RelacionamentoFontes r = carregado();
    ASSERT_TRUE(r.definir(*r.linhaDaFonte("0019"), "FONCODIGOTCE", "19").empty());
    ASSERT_TRUE(r.definir(*r.linhaDaFonte("0001"), "FONCODIGOTCE", "1").empty());
    sql("UPDATE FONCODIGO SET FONCODIGOTCE = '99' WHERE FONCODIGO = '0019'");
    const ResultadoSalvarFontes res = r.salvar(con);
    EXPECT_FALSE(res.salvo);
    ASSERT_EQ(res.conflitos.size(), 1u);
    EXPECT_EQ(res.conflitos[0], "0019 - FUNDEB (agora: 99)");
    EXPECT_NE(res.mensagem.find("outro usuário"), std::string::npos);
    // Nothing at all was written, the other edit neither.
    EXPECT_EQ(naBase("0019"), "99");
    EXPECT_EQ(naBase("0001"), "0");
    EXPECT_TRUE(r.pendente());
    const ResultadoSalvarFontes segunda = r.salvar(con);
    EXPECT_TRUE(segunda.salvo);
    EXPECT_EQ(naBase("0019"), "19");
    EXPECT_EQ(naBase("0001"), "1");
}

// The relationship is destroyed without salvar, so the database keeps 0019's NULL and 0001's TIPO
// "O".
TEST_F(Fontes, EdicoesNaoSalvasNaoChegamABase) {
    {
        RelacionamentoFontes r = carregado();
        ASSERT_TRUE(r.escolherCodigoTce(*r.linhaDaFonte("0019"), 7));
        ASSERT_TRUE(r.definir(*r.linhaDaFonte("0001"), "TIPO", "Z").empty());
    }  // "&Voltar": the screen and its list go away unsaved
    EXPECT_EQ(naBase("0019"), "<null>");
    EXPECT_EQ(naBase("0001", "TIPO"), "O");
}

// The table holds codes 0, 7 and 19. 0001 has "0" and is Relacionada. 0019 has no code and is
// SemCodigo. 0014 was edited, unsaved, to "55", which is not in the table, so it is ForaDaTabela:
// the judgement uses the list's value, not the stored one.
TEST_F(Fontes, SituacaoDeCadaFonteFrenteATabelaDoTcm) {
    gravarFontesTce(pasta.caminho(), {{0, "RECURSOS ORDINARIOS"}, {7, "OUTRAS"}, {19, "FUNDEB"}});
    const TabelaLida lida = lerTabelaTce(pasta.caminho(), courttables::FONTE_RECURSO);
    ASSERT_TRUE(lida.tabela) << lida.erro;
    // The integer CODIGO comes back as text, and the rows keep their order in the file, so v[1] is
    // the second row written.
    const std::vector<FonteTce> v = fontesTce(*lida.tabela);
    ASSERT_EQ(v.size(), 3u);
    EXPECT_EQ(v[1].CODIGO, "7");
    EXPECT_EQ(v[1].DESCRICAO, "OUTRAS");
    EXPECT_EQ(v[1].ANO, "2012");

    RelacionamentoFontes r = carregado();
    ASSERT_TRUE(r.definir(*r.linhaDaFonte("0014"), "FONCODIGOTCE", "55").empty());
    EXPECT_EQ(r.situacao(*r.linhaDaFonte("0001"), &*lida.tabela), SituacaoFonte::Relacionada);
    EXPECT_EQ(r.situacao(*r.linhaDaFonte("0019"), &*lida.tabela), SituacaoFonte::SemCodigo);
    EXPECT_EQ(r.situacao(*r.linhaDaFonte("0014"), &*lida.tabela), SituacaoFonte::ForaDaTabela);
    // Without the table, a code cannot be judged.
    EXPECT_EQ(r.situacao(*r.linhaDaFonte("0014"), nullptr), SituacaoFonte::Relacionada);
}

// The file name in each message is built from the table kind. A missing file sets ausente and
// names the table ("FONTE DE RECURSO"). A file that exists but cannot be parsed leaves ausente
// false and says it could not be read.
TEST(TabelaTceDasTelas, ArquivoAusenteOuDanificadoViraMensagemComONomeDoArquivo) {
    teste::PastaTemporaria pasta{"siga-tabelas-tela"};
    const TabelaLida ausente = lerTabelaTce(pasta.caminho(), courttables::FONTE_RECURSO);
    EXPECT_FALSE(ausente.tabela);
    EXPECT_TRUE(ausente.ausente);
    EXPECT_NE(ausente.erro.find("FONTE_RECURSO_2012_BA.XML"), std::string::npos) << ausente.erro;
    EXPECT_NE(ausente.erro.find("FONTE DE RECURSO"), std::string::npos) << ausente.erro;

    // A header and an opening METADATA tag with nothing after it: the file exists but is not
    // complete XML.
    std::ofstream(pasta / "ESP_RECEITA_2012_BA.XML") << "<?xml version=\"1.0\"?><DATAPACKET><METADATA>";
    const TabelaLida danificada = lerTabelaTce(pasta.caminho(), courttables::ESP_RECEITA);
    EXPECT_FALSE(danificada.tabela);
    EXPECT_FALSE(danificada.ausente);
    EXPECT_NE(danificada.erro.find("ESP_RECEITA_2012_BA.XML"), std::string::npos) << danificada.erro;
    EXPECT_NE(danificada.erro.find("não pôde ser lida"), std::string::npos) << danificada.erro;
}

}  // namespace
}  // namespace siga::relationships
