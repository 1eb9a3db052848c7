// Two users of one database, and a statement stopped from another thread.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <firebird/Interface.h>
#include <thread>

#include "banco_teste.h"
#include "database/conexao.h"

using namespace siga::database;
using siga::teste::PastaTemporaria;
using Relogio = std::chrono::steady_clock;

namespace {

double segundosDesde(Relogio::time_point inicio) {
    return std::chrono::duration<double>(Relogio::now() - inicio).count();
}

class Concorrencia : public ::testing::Test {
protected:
    void SetUp() override {
        param_ = siga::teste::copiaDoBancoVazio(pasta_ / "ORLA2012.FDB");
        Conexao c(param_);
        Transacao t(c);
        t.executar("CREATE TABLE T_SALDO (ID INTEGER NOT NULL PRIMARY KEY, VALOR NUMERIC(15,2))");
        t.commit();
        Transacao t2(c);
        t2.executar("INSERT INTO T_SALDO (ID, VALOR) VALUES (1, 10)");
        t2.commit();
    }

    PastaTemporaria pasta_;
    ParametrosConexao param_;
};

// One user holds a row; the other, waiting at most one second, gets a lock error the
// screen can tell apart, and succeeds once the first is done.
TEST_F(Concorrencia, EsperaLimitadaPorLinhaPresaTerminaEmErroDeBloqueio) {
    Conexao primeiro(param_);
    Conexao segundo(param_);
    Transacao prende(primeiro);
    EXPECT_EQ(prende.executar("UPDATE T_SALDO SET VALOR = 20 WHERE ID = 1"), 1u);

    Transacao espera(segundo, Transacao::EsperaBloqueio{1});
    const auto inicio = Relogio::now();
    try {
        espera.executar("UPDATE T_SALDO SET VALOR = 30 WHERE ID = 1");
        FAIL() << "deveria falhar";
    } catch (const ErroBanco& e) {
        EXPECT_TRUE(e.bloqueio()) << e.what();
        EXPECT_NE(e.codigoSql(), 0) << e.what();
        // The engine counts the wait in whole-second ticks: well under the default ten.
        EXPECT_LT(segundosDesde(inicio), 5.0);
    }
    prende.rollback();
    Transacao denovo(segundo, Transacao::EsperaBloqueio{1});
    EXPECT_EQ(denovo.executar("UPDATE T_SALDO SET VALOR = 30 WHERE ID = 1"), 1u);
    denovo.commit();
}

// A long count interrupted from another thread ends in ErroBanco; the connection goes on.
TEST_F(Concorrencia, CancelarOperacaoInterrompeOComandoEmCurso) {
    Conexao c(param_);
    std::atomic<bool> terminou{false};
    // Asked again and again: a request made before the statement starts has nothing to stop.
    std::thread cancelador([&] {
        while (!terminou) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            if (!terminou) c.cancelarOperacao();
        }
    });
    const auto inicio = Relogio::now();
    try {
        Transacao t(c);
        // Minutes of work without the cancel.
        Comando q(t,
                  "SELECT COUNT(*) FROM RDB$FIELDS A CROSS JOIN RDB$FIELDS B CROSS JOIN RDB$FIELDS C "
                  "CROSS JOIN RDB$FIELDS D");
        q.abrir();
        q.proxima();
        ADD_FAILURE() << "deveria ter sido interrompido";
    } catch (const ErroBanco& e) {
        EXPECT_EQ(e.codigoGds(), isc_cancelled) << e.what();
        EXPECT_FALSE(e.bloqueio());
    }
    terminou = true;
    cancelador.join();
    EXPECT_LT(segundosDesde(inicio), 10.0);

    Transacao t(c);
    Comando q(t, "SELECT VALOR FROM T_SALDO WHERE ID = 1");
    q.abrir();
    ASSERT_TRUE(q.proxima());
    EXPECT_EQ(q[0].texto(), "10");
}

}  // namespace
