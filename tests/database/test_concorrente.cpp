// The embedded engine used from several threads: a statement interrupted from another
// thread, as the generation screen's "Cancelar" does, and two connections reading at
// once. Suites whose name ends in "Concorrente" also run in the ThreadSanitizer build
// (scripts/tsan.sh).
#include <gtest/gtest.h>
#include <ibase.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <latch>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>

#include "banco_teste.h"
#include "database/conexao.h"

using namespace siga::database;
using namespace std::chrono_literals;
using siga::teste::PastaTemporaria;
using Relogio = std::chrono::steady_clock;

namespace {

// 985 x 687 x 254 rows in the model database, some 170 million: tens of seconds of work
// for the engine, far beyond the wait before the cancel.
constexpr const char* kContagemLonga =
    "SELECT COUNT(*) FROM RDB$RELATION_FIELDS A, RDB$FIELDS B, RDB$TYPES C";

// Stops the canceller and waits until it no longer touches the connection, so the
// connection is never destroyed or reused under it.
class PararCancelador {
public:
    PararCancelador(std::jthread& cancelador, std::latch& parou) : cancelador_(cancelador), parou_(parou) {}
    ~PararCancelador() {
        cancelador_.request_stop();
        parou_.wait();
    }
    PararCancelador(const PararCancelador&) = delete;
    PararCancelador& operator=(const PararCancelador&) = delete;

private:
    std::jthread& cancelador_;
    std::latch& parou_;
};

}  // namespace

TEST(BancoConcorrente, CancelaDeOutraThread) {
    PastaTemporaria pasta("siga-concorrente");
    const ParametrosConexao p = siga::teste::copiaDoBancoVazio(pasta / "ORLA2012.FDB");

    // Published by the reader right before its statement starts.
    std::atomic<Conexao*> emExecucao{nullptr};
    std::latch canceladorParou(1);
    // What the reader saw; the main thread reads it after the join.
    std::optional<ErroBanco> erro;
    std::string falha;
    bool contouTudo = false;
    bool seguiuUsavel = false;
    Relogio::duration ateOErro{};

    std::jthread cancelador([&](std::stop_token fim) {
        Conexao* c = nullptr;
        while (!fim.stop_requested() && (c = emExecucao.load()) == nullptr)
            std::this_thread::sleep_for(1ms);
        if (c) {
            std::this_thread::sleep_for(200ms);
            c->cancelarOperacao();
        }
        canceladorParou.count_down();
    });
    std::jthread leitor([&] {
        try {
            Conexao c(p);
            {
                PararCancelador parar(cancelador, canceladorParou);
                Transacao t(c);
                Comando q(t, kContagemLonga);
                const auto inicio = Relogio::now();
                emExecucao.store(&c);
                try {
                    q.abrir();
                    contouTudo = q.proxima();
                } catch (const ErroBanco& e) {
                    ateOErro = Relogio::now() - inicio;
                    erro = e;
                }
            }
            // The attachment outlives its interrupted statement.
            Transacao t(c);
            Comando q(t, "SELECT COUNT(*) FROM RDB$DATABASE");
            q.abrir();
            seguiuUsavel = q.proxima() && q[0].inteiro() == 1;
        } catch (const std::exception& e) {
            falha = e.what();
        }
        cancelador.request_stop();  // when the connection itself failed
    });
    leitor.join();
    cancelador.join();

    ASSERT_EQ(falha, "");
    EXPECT_FALSE(contouTudo);
    ASSERT_TRUE(erro.has_value()) << "the count was not interrupted";
    EXPECT_EQ(erro->codigoGds(), isc_cancelled) << erro->what();
    EXPECT_FALSE(erro->bloqueio());
    // The cancel came 0.2 s in; uninterrupted, the count runs far longer.
    EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(ateOErro).count(), 10000);
    EXPECT_TRUE(seguiuUsavel);
}

TEST(BancoConcorrente, DuasConexoesLeemAoMesmoTempo) {
    PastaTemporaria pasta("siga-concorrente");
    const ParametrosConexao p = siga::teste::copiaDoBancoVazio(pasta / "ORLA2012.FDB");
    {
        Conexao c(p);
        Transacao t(c);
        t.executar("CREATE TABLE T_LEITURA (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(20))");
        t.commit();
        Transacao u(c);
        // IDs 1 to 2000, each named "AÇÃO <id>" (WIN1252 in the database).
        u.executar(
            "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN "
            "WHILE (I <= 2000) DO BEGIN "
            "INSERT INTO T_LEITURA (ID, NOME) VALUES (:I, 'AÇÃO ' || :I); I = I + 1; END END");
        u.commit();
    }

    constexpr int kPassadas = 5;
    struct Leitura {
        std::string falha;
        int passadas = 0;
        std::int64_t linhas = 0;
        std::int64_t somaIds = 0;
        std::int64_t nomesErrados = 0;
    };
    Leitura leituras[2];
    std::latch largada(2);  // both connections open before either reads

    auto ler = [&](Leitura& r) {
        bool largou = false;
        try {
            Conexao c(p);
            largada.arrive_and_wait();
            largou = true;
            for (int i = 0; i < kPassadas; ++i) {
                Transacao t(c, Transacao::Instantaneo{});
                Comando q(t, "SELECT ID, NOME FROM T_LEITURA");
                const Coluna id = q.coluna("ID");
                const Coluna nome = q.coluna("NOME");
                q.abrir();
                while (q.proxima()) {
                    ++r.linhas;
                    r.somaIds += q[id].inteiro();
                    if (q[nome].texto() != "AÇÃO " + std::to_string(q[id].inteiro())) ++r.nomesErrados;
                }
                ++r.passadas;
            }
        } catch (const std::exception& e) {
            r.falha = e.what();
            if (!largou) largada.count_down();  // a failed open must not hold the other reader
        }
    };
    {
        std::jthread a(ler, std::ref(leituras[0]));
        std::jthread b(ler, std::ref(leituras[1]));
    }

    for (const Leitura& r : leituras) {
        EXPECT_EQ(r.falha, "");
        EXPECT_EQ(r.passadas, kPassadas);
        EXPECT_EQ(r.linhas, 2000 * kPassadas);
        EXPECT_EQ(r.somaIds, 2001000LL * kPassadas);  // 1 + 2 + ... + 2000 each pass
        EXPECT_EQ(r.nomesErrados, 0);
    }
}
