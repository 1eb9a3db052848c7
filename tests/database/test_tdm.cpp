// The shared session and the start-up check, on an installation laid out as orla.ini says.
#include <gtest/gtest.h>

#include <fstream>

#include "banco_teste.h"
#include "database/tdm.h"
#include "settings/orla_ini.h"

using namespace siga::database;
using siga::teste::PastaTemporaria;
namespace fs = std::filesystem;

namespace {

// An installation in local mode: orla.ini with "Ano" and the base folder, the exercise's
// database in ARQ<ano>. The database keeps only what each test inserts.
class Instalacao : public ::testing::Test {
protected:
    // Writes in binary mode so the CRLF line endings reach the file unchanged; `extra` is appended
    // after the last key, as the client library test does with its DLL line.
    void escreverOrlaIni(const std::string& ano, const std::string& extra = "") {
        // The trailing slash lets the folder name follow directly: the missing-database test
        // expects this folder joined with ARQ2012/ORLA2012.FDB.
        std::string base = pasta_.caminho().string() + "/";
        std::ofstream f(pasta_ / "orla.ini", std::ios::binary);
        f << "[ORLA]\r\nAno=" << ano << "\r\nCaminho_Base_Dados=" << base << "\r\n" << extra;
    }
    // The ARQ<ano> folder must exist before the empty database is copied into it; the returned
    // connection parameters are dropped because the code under test finds the file through
    // orla.ini.
    void criarBanco(const std::string& ano) {
        fs::create_directories(pasta_ / ("ARQ" + ano));
        siga::teste::copiaDoBancoVazio(pasta_ / ("ARQ" + ano) / ("ORLA" + ano + ".FDB"));
    }
    // Reads orla.ini afresh on each call, so it must come after escreverOrlaIni.
    siga::settings::OrlaIni ini() { return siga::settings::OrlaIni::ler(pasta_ / "orla.ini"); }

    PastaTemporaria pasta_;
};

TEST_F(Instalacao, TestaConexaoVerdadeiroComABaseDoExercicio) {
    escreverOrlaIni("2012");
    criarBanco("2012");
    EXPECT_TRUE(TESTA_CONEXAO(ini(), "ORLA2012.FDB", "D"));
    // "DA" looks in the previous exercise's folder, which has no database.
    EXPECT_FALSE(TESTA_CONEXAO(ini(), "ORLA2012.FDB", "DA"));
}

// Ano says 2013 but only ARQ2012 exists: the check must fail with a cause and must not create the
// missing exercise folder.
TEST_F(Instalacao, TestaConexaoFalsoSemABaseEDeixaTudoComoEstava) {
    escreverOrlaIni("2013");
    criarBanco("2012");
    std::string causa;
    EXPECT_FALSE(TESTA_CONEXAO(ini(), "ORLA2013.FDB", "D", &causa));
    EXPECT_FALSE(causa.empty());
    EXPECT_FALSE(fs::exists(pasta_ / "ARQ2013"));
}

// A year that is not a number comes back as false with a cause naming the Ano key, not as an
// exception.
TEST_F(Instalacao, AnoInvalidoEUmaFalhaDoTesteNaoUmaQueda) {
    escreverOrlaIni("20x2");
    std::string causa;
    EXPECT_FALSE(TESTA_CONEXAO(ini(), "ORLA20x2.FDB", "D", &causa));
    EXPECT_NE(causa.find("Ano"), std::string::npos) << causa;
}

TEST_F(Instalacao, InicioSemBaseDaAMensagemDeFinalizacao) {
    escreverOrlaIni("2012");
    // Building Tdm opens nothing; the database is looked for on the first conexao().
    Tdm dm(ini());
    try {
        dm.conexao();
        FAIL() << "deveria falhar";
    } catch (const ErroBaseNaoEncontrada& e) {
        EXPECT_STREQ(e.what(), "Base de Dados do sistema não encontrada !!! O Sistema será finalizado.");
        EXPECT_EQ(e.banco(), (pasta_.caminho() / "ARQ2012" / "ORLA2012.FDB").string());
    }
    // A failed first opening leaves the session closed.
    EXPECT_FALSE(dm.aberta());
}

TEST_F(Instalacao, SessaoAbreNoPrimeiroUsoELeClienteEEntidades) {
    escreverOrlaIni("2012");
    criarBanco("2012");
    Tdm dm(ini());
    // The entities below are inserted out of order, one without CODAUDESP: CdsEntidade returns
    // them by EMPRESA, the numeric CODAUDESP as text and a null one as an empty string.
    EXPECT_FALSE(dm.aberta());
    {
        Transacao t(dm.conexao());
        t.executar("INSERT INTO CADCLI (MEXER, CLNT1) VALUES ('2012', 'PREFEITURA MUNICIPAL DE SÃO JOSÉ')");
        t.executar("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (2, 'CÂMARA', 1235)");
        t.executar("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (1, 'PREFEITURA', 1234)");
        t.executar("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (3, 'FUNDO')");
        t.commit();
    }
    EXPECT_TRUE(dm.aberta());
    Cliente c = dm.qrCliente();
    EXPECT_EQ(c.mexer, "2012");
    EXPECT_EQ(c.clnt1, "PREFEITURA MUNICIPAL DE SÃO JOSÉ");

    std::vector<Entidade> es = dm.CdsEntidade();
    ASSERT_EQ(es.size(), 3u);
    EXPECT_EQ(es[0].empresa, 1);
    EXPECT_EQ(es[0].codaudesp, "1234");
    EXPECT_EQ(es[1].nome, "CÂMARA");
    EXPECT_EQ(es[2].codaudesp, "");  // not related yet

    auto e = dm.qrEntidade(2);
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->nome, "CÂMARA");
    // An unknown company code gives an empty optional, not an error.
    EXPECT_FALSE(dm.qrEntidade(9).has_value());
}

TEST_F(Instalacao, CodigosTceComecamComoCopiaEnquantoNenhumFoiInformado) {
    escreverOrlaIni("2012");
    criarBanco("2012");
    Tdm dm(ini());
    {
        Transacao t(dm.conexao());
        t.executar("INSERT INTO DESDIS (FICHA, BALCO_TCE) VALUES (1, '3.3.90.30.00')");
        t.executar("INSERT INTO DESDIS (FICHA, BALCO_TCE, COD_TCE) VALUES (2, '3.3.90.39.00', '')");
        // One revenue item already related: the revenue items stay as they are.
        t.executar("INSERT INTO RECDIS (FICHA, BALCO_TCE, COD_TCE) VALUES (1, '1112.02.00', '1112.02.99')");
        t.executar("INSERT INTO RECDIS (FICHA, BALCO_TCE) VALUES (2, '1113.05.00')");
        t.commit();
    }
    // Both expense rows get their BALCO_TCE copied, the null COD_TCE and the empty one alike; the
    // revenue table is left alone because one of its rows already has a code, so the 2 counts
    // expense rows only.
    EXPECT_EQ(dm.preencherCodigosTce(), 2u);
    // The check reads in a new transaction, so preencherCodigosTce must already have committed the
    // copied codes.
    Transacao t(dm.conexao());
    Comando d(t, "SELECT FICHA, COD_TCE FROM DESDIS ORDER BY FICHA");
    d.abrir();
    ASSERT_TRUE(d.proxima());
    EXPECT_EQ(d["COD_TCE"].texto(), "3.3.90.30.00");
    ASSERT_TRUE(d.proxima());
    EXPECT_EQ(d["COD_TCE"].texto(), "3.3.90.39.00");
    Comando r(t, "SELECT FICHA, COD_TCE FROM RECDIS ORDER BY FICHA");
    r.abrir();
    ASSERT_TRUE(r.proxima());
    EXPECT_EQ(r["COD_TCE"].texto(), "1112.02.99");
    ASSERT_TRUE(r.proxima());
    EXPECT_TRUE(r["COD_TCE"].nulo());
    t.commit();
    // A second opening changes nothing: codes are set now.
    EXPECT_EQ(dm.preencherCodigosTce(), 0u);
}

TEST_F(Instalacao, BibliotecaClienteInexistenteEUmErroClaro) {
    // DLL names a client library that does not exist; the failure must be reported in the cause
    // under that name.
    escreverOrlaIni("2012", "DLL=libnao-existe-fbclient.so\r\n");
    criarBanco("2012");
    std::string causa;
    EXPECT_FALSE(TESTA_CONEXAO(ini(), "ORLA2012.FDB", "D", &causa));
    EXPECT_NE(causa.find("libnao-existe-fbclient.so"), std::string::npos) << causa;
}

}  // namespace
