// The database layer on a real embedded database created from the schema.
#include <gtest/gtest.h>

#include "banco_teste.h"
#include "database/conexao.h"
#include "database/script.h"

using namespace siga::database;
using siga::format::Data;
using siga::format::Decimal;
using siga::teste::PastaTemporaria;

namespace {

class BancoTeste : public ::testing::Test {
protected:
    void SetUp() override {
        param_ = siga::teste::copiaDoBancoVazio(pasta_ / "ORLA2012.FDB");
        con_ = std::make_unique<Conexao>(param_);
        // A table of every kind of column the accounting database uses.
        Transacao t(*con_);
        t.executar(
            "CREATE TABLE T_TIPOS (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(60), SIGLA CHAR(4), "
            "VALOR NUMERIC(15,2), QTD NUMERIC(15,3), GRANDE NUMERIC(18,2), PEQUENO SMALLINT, "
            "REAL_ DOUBLE PRECISION, DIA DATE, MOMENTO TIMESTAMP, TEXTO BLOB SUB_TYPE TEXT)");
        t.commit();
    }

    PastaTemporaria pasta_;
    ParametrosConexao param_;
    std::unique_ptr<Conexao> con_;
};

TEST_F(BancoTeste, ValoresTipadosENulosIdaEVolta) {
    {
        Transacao t(*con_);
        t.executar("INSERT INTO T_TIPOS (ID, NOME, SIGLA, VALOR, QTD, GRANDE, PEQUENO, REAL_, DIA, MOMENTO, TEXTO) "
                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                   {1, "JOSÉ DA CONCEIÇÃO", "AB", Decimal{-123450, 2}, Decimal{1500, 3},
                    Decimal{1234567890123456LL, 2}, 7, 0.25, Data(2012, 2, 29),
                    DataHora{Data(2012, 12, 31), Hora{23, 59, 58, 0}}, "Texto longo com ç e ã"});
        t.executar("INSERT INTO T_TIPOS (ID) VALUES (?)", {2});
        t.commit();
    }
    Transacao t(*con_);
    Comando q(t, "SELECT * FROM T_TIPOS ORDER BY ID");
    q.abrir();
    ASSERT_TRUE(q.proxima());
    EXPECT_EQ(q["nome"].texto(), "JOSÉ DA CONCEIÇÃO");
    EXPECT_EQ(q["SIGLA"].texto(), "AB  ");  // CHAR keeps its padding
    EXPECT_EQ(q["VALOR"].tipo(), Valor::Tipo::Decimal);
    EXPECT_EQ(q["VALOR"].decimal(), (Decimal{-123450, 2}));
    EXPECT_EQ(q["VALOR"].texto(), "-1234,5");
    EXPECT_EQ(q["QTD"].decimal(), (Decimal{1500, 3}));
    EXPECT_EQ(q["GRANDE"].decimal(), (Decimal{1234567890123456LL, 2}));  // beyond a double's exactness
    EXPECT_EQ(q["PEQUENO"].inteiro(), 7);
    EXPECT_DOUBLE_EQ(q["REAL_"].real(), 0.25);
    EXPECT_EQ(q["DIA"].data(), Data(2012, 2, 29));
    EXPECT_EQ(q["MOMENTO"].dataHora(), (DataHora{Data(2012, 12, 31), Hora{23, 59, 58, 0}}));
    EXPECT_EQ(q["TEXTO"].texto(), "Texto longo com ç e ã");

    ASSERT_TRUE(q.proxima());
    for (const char* coluna : {"NOME", "SIGLA", "VALOR", "QTD", "PEQUENO", "REAL_", "DIA", "MOMENTO", "TEXTO"}) {
        EXPECT_TRUE(q[coluna].nulo()) << coluna;
    }
    // A null reads as empty, zero or no date, as the accounting system's fields do.
    EXPECT_EQ(q["NOME"].texto(), "");
    EXPECT_EQ(q["VALOR"].decimal(), (Decimal{0, 0}));
    EXPECT_TRUE(q["DIA"].data().vazia());
    EXPECT_FALSE(q.proxima());
}

TEST_F(BancoTeste, TextoLongoEmBlobLidoInteiro) {
    std::string longo;
    for (int i = 0; i < 5000; ++i) longo += "Ação " + std::to_string(i) + "; ";
    {
        Transacao t(*con_);
        t.executar("INSERT INTO T_TIPOS (ID, TEXTO) VALUES (1, ?)", {longo});
        t.commit();
    }
    Transacao t(*con_);
    Comando q(t, "SELECT TEXTO, CAST(SUBSTRING(TEXTO FROM 1 FOR 9) AS VARCHAR(9)) AS INICIO FROM T_TIPOS");
    q.abrir();
    ASSERT_TRUE(q.proxima());
    EXPECT_EQ(q["TEXTO"].texto(), longo);
    EXPECT_EQ(q["INICIO"].texto(), "Ação 0; A");
}

TEST_F(BancoTeste, ParametrosLigadosNuncaAlteramOComando) {
    {
        Transacao t(*con_);
        t.executar("INSERT INTO T_TIPOS (ID, NOME) VALUES (1, 'A')");
        t.executar("INSERT INTO T_TIPOS (ID, NOME) VALUES (2, 'B')");
        t.commit();
    }
    Transacao t(*con_);
    Comando q(t, "SELECT COUNT(*) AS TOT FROM T_TIPOS WHERE NOME = ?");
    q.abrir({"A' OR '1'='1"});
    ASSERT_TRUE(q.proxima());
    EXPECT_EQ(q["TOT"].inteiro(), 0);
    q.abrir({"B"});
    ASSERT_TRUE(q.proxima());
    EXPECT_EQ(q["TOT"].inteiro(), 1);
}

TEST_F(BancoTeste, AtualizacaoDevolveLinhasAfetadasERollbackDesfaz) {
    {
        Transacao t(*con_);
        for (int i = 1; i <= 3; ++i) t.executar("INSERT INTO T_TIPOS (ID, VALOR) VALUES (?, ?)", {i, Decimal{100, 2}});
        t.commit();
    }
    {
        Transacao t(*con_);
        EXPECT_EQ(t.executar("UPDATE T_TIPOS SET VALOR = ? WHERE ID >= ?", {Decimal{999, 2}, 2}), 2u);
        // destroyed without commit: nothing changes
    }
    Transacao t(*con_);
    Comando q(t, "SELECT SUM(VALOR) AS S FROM T_TIPOS");
    q.abrir();
    ASSERT_TRUE(q.proxima());
    EXPECT_EQ(q["S"].decimal(), (Decimal{300, 2}));
}

TEST_F(BancoTeste, TextoForaDoWindows1252ERecusadoSemGravarNada) {
    Transacao t(*con_);
    EXPECT_THROW(t.executar("INSERT INTO T_TIPOS (ID, NOME) VALUES (1, ?)", {"Preço 😀"}), ErroBanco);
    Comando q(t, "SELECT COUNT(*) FROM T_TIPOS");
    q.abrir();
    ASSERT_TRUE(q.proxima());
    EXPECT_EQ(q[0].inteiro(), 0);
}

TEST_F(BancoTeste, ErroTrazAMensagemDoFirebird) {
    Transacao t(*con_);
    try {
        Comando q(t, "SELECT COLUNA_QUE_NAO_EXISTE FROM T_TIPOS");
        FAIL() << "deveria falhar";
    } catch (const ErroBanco& e) {
        std::string m = e.what();
        EXPECT_NE(m.find("COLUNA_QUE_NAO_EXISTE"), std::string::npos) << m;
    }
}

TEST_F(BancoTeste, TestarConexao) {
    EXPECT_TRUE(testarConexao(param_));
    ParametrosConexao ausente = param_;
    ausente.banco = (pasta_ / "NAO_EXISTE.FDB").string();
    std::string erro;
    EXPECT_FALSE(testarConexao(ausente, &erro));
    EXPECT_FALSE(erro.empty());
    EXPECT_FALSE(std::filesystem::exists(pasta_ / "NAO_EXISTE.FDB"));
}

TEST(Script, DivideComandosRespeitandoSetTermComentariosETextos) {
    auto s = dividirScript(
        "-- cabeçalho; com ponto e vírgula\n"
        "CREATE TABLE A (X VARCHAR(10) DEFAULT ';');\n"
        "/* bloco; */ CREATE INDEX I ON A (X);\n"
        "SET TERM ^ ;\n"
        "CREATE PROCEDURE P RETURNS (Y INTEGER) AS BEGIN Y = 1; SUSPEND; END^\n"
        "SET TERM ; ^\n"
        "CREATE VIEW V AS SELECT 'it''s;' AS T FROM RDB$DATABASE;\n");
    ASSERT_EQ(s.size(), 4u);
    EXPECT_EQ(s[0], "CREATE TABLE A (X VARCHAR(10) DEFAULT ';')");
    EXPECT_EQ(s[1].substr(s[1].find("CREATE")), "CREATE INDEX I ON A (X)");
    EXPECT_EQ(s[2], "CREATE PROCEDURE P RETURNS (Y INTEGER) AS BEGIN Y = 1; SUSPEND; END");
    EXPECT_EQ(s[3], "CREATE VIEW V AS SELECT 'it''s;' AS T FROM RDB$DATABASE");
}

}  // namespace
