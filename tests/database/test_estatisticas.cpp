// Index statistics left as they were on the empty tables of a new exercise: found, and
// refreshed.
#include <gtest/gtest.h>

#include <algorithm>

#include "banco_teste.h"
#include "database/estatisticas.h"

using namespace siga::database;
using siga::teste::PastaTemporaria;

namespace {

bool contem(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}

TEST(EstatisticasDosIndices, SoAsDeTabelasComLinhasEAtualizadasSomem) {
    PastaTemporaria pasta;
    Conexao con(siga::teste::copiaDoBancoVazio(pasta / "ORLA2012.FDB"));
    // Every table is empty: no index is stale yet, whatever its statistics say.
    EXPECT_TRUE(indicesComEstatisticaVelha(con).empty());

    {
        Transacao t(con);
        for (int i = 1; i <= 20; ++i)
            t.executar("INSERT INTO ORDCAI (REG, CONTA, DTLAN, DEBIT, CREDI) VALUES (?, ?, ?, 10, 0)",
                       {Valor(i), Valor(std::string(i % 2 ? "1001-1" : "1002-2")),
                        Valor(siga::format::Data(2012, 1, 1 + i % 28))});
        t.commit();
    }
    const auto velhos = indicesComEstatisticaVelha(con);
    // The cash book's indexes, and nothing of the tables still empty.
    EXPECT_TRUE(contem(velhos, "IX_ORDCAI_CONTA"));
    EXPECT_TRUE(contem(velhos, "IX_ORDCAI_DTLAN"));
    EXPECT_FALSE(contem(velhos, "IX_DESPES_FICHA"));
    EXPECT_TRUE(std::is_sorted(velhos.begin(), velhos.end()));

    atualizarEstatisticas(con, velhos);
    EXPECT_TRUE(indicesComEstatisticaVelha(con).empty());
    // Two accounts in the account index: one in two keys distinct.
    Transacao t(con, Transacao::Instantaneo{});
    Comando q(t, "SELECT RDB$STATISTICS AS S FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IX_ORDCAI_CONTA'");
    q.abrir();
    ASSERT_TRUE(q.proxima());
    EXPECT_DOUBLE_EQ(q["S"].real(), 0.5);
}

// The model database is created by KVTRMBQ5, as a real installation's is by its user.
TEST(EstatisticasDosIndices, SoODonoSysdbaOuAdministradorPodemAtualizar) {
    PastaTemporaria pasta;
    const ParametrosConexao base = siga::teste::copiaDoBancoVazio(pasta / "ORLA2012.FDB");
    {
        ParametrosConexao dono = base;
        dono.usuario = "KVTRMBQ5";
        Conexao con(dono);
        Transacao t(con);
        t.executar("INSERT INTO ORDCAI (REG, CONTA, DTLAN, DEBIT, CREDI) VALUES (1, '1001-1', '2012-01-02', 10, 0)");
        t.executar("GRANT SELECT ON ORDCAI TO CONTADOR");
        t.executar("GRANT RDB$ADMIN TO GERENTE");
        t.commit();
    }
    struct Caso {
        const char* usuario;
        const char* papel;
        const char* usuarioLido;
        bool pode;
    };
    for (const Caso& c : {Caso{"KVTRMBQ5", "", "KVTRMBQ5", true}, Caso{"SYSDBA", "", "SYSDBA", true},
                          Caso{"gerente", "RDB$ADMIN", "GERENTE", true}, Caso{"contador", "", "CONTADOR", false},
                          Caso{"gerente", "", "GERENTE", false}}) {
        SCOPED_TRACE(std::string(c.usuario) + " " + c.papel);
        ParametrosConexao p = base;
        p.usuario = c.usuario;
        p.papel = c.papel;
        Conexao con(p);
        const PermissaoEstatisticas perm = permissaoEstatisticas(con);
        EXPECT_EQ(perm.dono, "KVTRMBQ5");
        EXPECT_EQ(perm.usuario, c.usuarioLido);
        EXPECT_EQ(perm.pode, c.pode);
        // What the answer stands for: the engine refuses the refresh to anyone else.
        if (c.pode) EXPECT_NO_THROW(atualizarEstatisticas(con, {"IX_ORDCAI_CONTA"}));
        else EXPECT_THROW(atualizarEstatisticas(con, {"IX_ORDCAI_CONTA"}), ErroBanco);
    }
}

TEST(EstatisticasDosIndices, IdentificadorEntreAspas) {
    EXPECT_EQ(identificadorSql("IX_A"), "\"IX_A\"");
    EXPECT_EQ(identificadorSql("IX\"; DROP"), "\"IX\"\"; DROP\"");
}

}  // namespace
