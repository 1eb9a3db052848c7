// The entity of a run: found from the managing unit code, or chosen in the pick list.
#include <gtest/gtest.h>

#include "banco_teste.h"
#include "generation/entidades.h"
#include "generation/geracao.h"

using namespace siga::generation;

namespace {

// pasta is declared before con, so the folder exists when con's initializer copies the empty
// database into it; each test gets its own copy.
class Entidades : public ::testing::Test {
protected:
    siga::teste::PastaTemporaria pasta;
    siga::database::Conexao con{siga::teste::copiaDoBancoVazio(pasta / "ORLA2012.FDB")};
    // Entities 1 and 4 share unit code 1234, and entity 3 has a NULL code. The commit makes these
    // rows visible to each test's own transaction.
    void SetUp() override {
        siga::database::Transacao t(con);
        t.executar("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (1, 'PREFEITURA MUNICIPAL', 1234)");
        t.executar("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (2, 'CAMARA MUNICIPAL', 1235)");
        t.executar("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (3, 'ASSOCIACAO', NULL)");
        t.executar("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (4, 'FUNDO DE SAUDE', 1234)");
        t.commit();
    }
};

TEST_F(Entidades, PelaUnidadeGestora) {
    siga::database::Transacao t(con);
    auto e = entidadeDaUnidade(t, "1235");
    ASSERT_TRUE(e);
    EXPECT_EQ(*e, (EntidadeContabil{"2", "CAMARA MUNICIPAL", "1235"}));
    // Two entities under one code: the first by entity code.
    EXPECT_EQ(entidadeDaUnidade(t, " 1234 ")->EMPRESA, "1");
    // Empty, blank, unknown, non-numeric and injection-shaped codes all yield no entity rather
    // than an error.
    for (const char* nada : {"", "   ", "9999", "12a", "1234 OR 1=1"})
        EXPECT_FALSE(entidadeDaUnidade(t, nada)) << nada;
}

TEST_F(Entidades, ListaPorNome) {
    siga::database::Transacao t(con);
    const auto v = listaEntidades(t);
    // All four rows come back, sorted by NOME, including the one without a unit code.
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(v[0].NOME, "ASSOCIACAO");
    // A NULL CODAUDESP is read as an empty string.
    EXPECT_EQ(v[0].CODAUDESP, "");
    EXPECT_EQ(v[1].NOME, "CAMARA MUNICIPAL");
    EXPECT_EQ(v[2].NOME, "FUNDO DE SAUDE");
    EXPECT_EQ(v[3].NOME, "PREFEITURA MUNICIPAL");
}

TEST_F(Entidades, EscolhaSemCodigoAvisaENaoMudaUnidade) {
    const auto com = escolherEntidade({"2", "CAMARA MUNICIPAL", "1235"});
    EXPECT_EQ(com.entidade, "2");
    EXPECT_EQ(com.nomeEntidade, "CAMARA MUNICIPAL");
    EXPECT_EQ(com.unidade, std::optional<std::string>("1235"));
    EXPECT_FALSE(com.aviso);
    // An empty unit code leaves unidade unset, so the run's unit is not changed, and aviso carries
    // the warning with \r line breaks.
    const auto sem = escolherEntidade({"3", "ASSOCIACAO", ""});
    EXPECT_EQ(sem.entidade, "3");
    EXPECT_EQ(sem.nomeEntidade, "ASSOCIACAO");
    EXPECT_FALSE(sem.unidade);
    ASSERT_TRUE(sem.aviso);
    EXPECT_EQ(*sem.aviso,
              "Antes de Gerar os Arquivos Certifique-se que os Relacionamentos da \"Unidade Gestora\"\r"
              "Estão Corretos e de Acordo Com os Códigos do S I G A!\r\rPara isso Utilize o Menu:\r"
              "   >Relacionamento das Tabelas\r   >    >Relacionamento das Entidades Contábeis (ORLA - SIGFIS)");
}

}  // namespace
