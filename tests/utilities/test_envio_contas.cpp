// The send dates of the bank and cash accounts and of the accounting accounts: the entity
// list and its filter, "Alterar Todas", "Filtrar", "Corrigir Datas" and "&Salvar".
#include <gtest/gtest.h>

#include <algorithm>

#include "banco_teste.h"
#include "utilities/envio_contas.h"

namespace siga::utilities {
namespace {

using database::Conexao;
using database::Transacao;
using database::Valor;
using format::Data;

// Same layout as the adjustment fixture: the folder is declared first, so the database copy exists
// before the connection opens and outlives it.
class EnvioContas : public ::testing::Test {
protected:
    teste::PastaTemporaria pasta{"siga-envio"};
    Conexao con{teste::copiaDoBancoVazio(pasta / "ORLA2012.FDB")};

    // Only account 0012-1 starts with a send date. In CONPLA_ORLA, the two 111101 rows belong to
    // entities 3 and 12 with different dates, and 211101 has no date, so the date filter and the
    // date fix each have a row to skip.
    void SetUp() override {
        sql("INSERT INTO CADCLI (MEXER, CLNT1) VALUES ('2012', 'MUNICIPIO DE TESTE')");
        for (int e : {3, 12, 123}) sql("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (?, ?)", {e, "ENTIDADE " + std::to_string(e)});
        sql("INSERT INTO DESCON (CONTA, EMPRESA, BANCO, RECUR, BALCO) VALUES ('0003-1', 3, '001', 'BB MOVIMENTO', '111201')");
        sql("INSERT INTO DESCON (CONTA, EMPRESA, BANCO, RECUR, BALCO, DT_INSERIR) "
            "VALUES ('0012-1', 12, '104', 'CEF FUNDO', '111201', '2012-02-01')");
        sql("INSERT INTO DESCON (CONTA, EMPRESA, BANCO, RECUR, BALCO) VALUES ('0123-1', 123, '001', 'BB INSTITUTO', '111201')");
        sql("INSERT INTO DESCON (CONTA, EMPRESA, BANCO, RECUR, BALCO) VALUES ('0123-2', 123, '237', 'BRADESCO', '111202')");

        sql("INSERT INTO CONPLA_ORLA (EMPRESA, BALCO, TITCO, D_C, DT_INSERIR) VALUES (3, '111101', 'CAIXA', 'D', '2012-01-15')");
        sql("INSERT INTO CONPLA_ORLA (EMPRESA, BALCO, TITCO, D_C, DT_INSERIR) VALUES (12, '111101', 'CAIXA', 'D', '2011-03-03')");
        sql("INSERT INTO CONPLA_ORLA (EMPRESA, BALCO, TITCO, D_C, DT_INSERIR) VALUES (3, '111201', 'BANCOS', 'D', '2012-02-01')");
        sql("INSERT INTO CONPLA_ORLA (EMPRESA, BALCO, TITCO, D_C) VALUES (3, '211101', 'FORNECEDORES', 'C')");
    }
    void sql(const std::string& s, const std::vector<Valor>& p = {}) {
        Transacao t(con);
        t.executar(s, p);
        t.commit();
    }
    // A column of the database as text, read on an attachment of its own.
    std::string naBase(const std::string& consulta, const std::vector<Valor>& p) {
        Conexao outra(teste::parametros(pasta / "ORLA2012.FDB"));
        Transacao t(outra);
        database::Comando c(t, consulta);
        c.abrir(p);
        EXPECT_TRUE(c.proxima());
        return c[std::size_t{0}].texto();
    }
    std::string dataConta(const std::string& conta) {
        return naBase("SELECT DT_INSERIR FROM DESCON WHERE CONTA = ?", {conta});
    }
    std::string dataElenco(int empresa, const std::string& balco) {
        return naBase("SELECT DT_INSERIR FROM CONPLA_ORLA WHERE EMPRESA = ? AND BALCO = ?", {empresa, balco});
    }
    std::vector<std::string> contas(const ContasCorrentes& c) {
        std::vector<std::string> v;
        for (std::size_t l = 0; l < c.linhas(); ++l) v.push_back(c.texto(l, "CONTA"));
        return v;
    }
    // The transaction is committed before returning, and the object is used afterwards. salvar
    // gets the connection, not this transaction.
    ContasCorrentes contasCorrentes(std::optional<std::int64_t> empresa = std::nullopt) {
        ContasCorrentes c;
        Transacao t(con);
        c.carregar(t, empresa);
        t.commit();
        return c;
    }
    ElencoContabil elenco() {
        ElencoContabil e;
        Transacao t(con);
        e.carregar(t);
        t.commit();
        return e;
    }
    // The list is sorted so the comparison does not depend on the order in which rows are shown.
    std::vector<std::string> contasVisiveis(const ElencoContabil& e) {
        std::vector<std::string> v;
        for (std::size_t l : e.visiveis()) v.push_back(e.conta(l));
        std::sort(v.begin(), v.end());
        return v;
    }
};

// Numbers are padded to two digits ("3" becomes "03", 123 stays "123") after the "00 -
// CONSOLIDADO" entry. empresaDaEntrada reads the number back, and gives nullopt for an empty entry
// or one that does not start with a number.
TEST(EntidadesEnvio, ListaComeca00ConsolidadoEOFiltroLeONumeroInteiro) {
    const std::vector<std::string> e = entradasEntidades({{3, "FUNDO", ""}, {123, "INSTITUTO", ""}});
    EXPECT_EQ(e, (std::vector<std::string>{"00 - CONSOLIDADO", "03 - FUNDO", "123 - INSTITUTO"}));
    EXPECT_EQ(empresaDaEntrada("00 - CONSOLIDADO"), 0);
    EXPECT_EQ(empresaDaEntrada("03 - FUNDO"), 3);
    EXPECT_EQ(empresaDaEntrada("123 - INSTITUTO"), 123);
    EXPECT_EQ(empresaDaEntrada(""), std::nullopt);
    EXPECT_EQ(empresaDaEntrada("X - NADA"), std::nullopt);
}

TEST_F(EnvioContas, AplicarConsolidadoOuUmaEntidadeComparandoONumeroInteiro) {
    EXPECT_EQ(contas(contasCorrentes()), (std::vector<std::string>{"0003-1", "0012-1", "0123-1", "0123-2"}));
    // Both no entity and entity 0 (the consolidated entry) list the accounts of every entity.
    EXPECT_EQ(contas(contasCorrentes(0)), (std::vector<std::string>{"0003-1", "0012-1", "0123-1", "0123-2"}));
    EXPECT_EQ(contas(contasCorrentes(3)), (std::vector<std::string>{"0003-1"}));
    // Entity 12 is not the first two digits of 123, nor the other way round.
    EXPECT_EQ(contas(contasCorrentes(12)), (std::vector<std::string>{"0012-1"}));
    EXPECT_EQ(contas(contasCorrentes(123)), (std::vector<std::string>{"0123-1", "0123-2"}));
    const ContasCorrentes c = contasCorrentes(12);
    // NOME is the entity's name from TABEMPRESA, and the date shows as dd/mm/aaaa. Of the two
    // columns checked, only the date is editable.
    EXPECT_EQ(c.texto(0, "NOME"), "ENTIDADE 12");
    EXPECT_EQ(c.texto(0, "DT_INSERIR"), "01/02/2012");
    EXPECT_TRUE(c.lista().editavel(static_cast<std::size_t>(c.lista().indiceColuna("DT_INSERIR"))));
    EXPECT_FALSE(c.lista().editavel(static_cast<std::size_t>(c.lista().indiceColuna("CONTA"))));
}

TEST_F(EnvioContas, AlterarTodasESalvarGravaAsDatasDasContasListadas) {
    ContasCorrentes c = contasCorrentes(123);
    // Only the loaded rows of entity 123 change, and only in memory; pendente reports the unsaved
    // change.
    c.alterarTodas(Data(2012, 4, 1));
    EXPECT_TRUE(c.pendente());
    EXPECT_EQ(dataConta("0123-1"), "");  // nothing written before "&Salvar"
    const ResultadoSalvarEnvio r = c.salvar(con);
    EXPECT_TRUE(r.salvo);
    EXPECT_EQ(r.mensagem, "Informações Salvas Com Sucesso!");
    EXPECT_EQ(dataConta("0123-1"), "01/04/2012");
    EXPECT_EQ(dataConta("0123-2"), "01/04/2012");
    EXPECT_EQ(dataConta("0003-1"), "");
    EXPECT_EQ(dataConta("0012-1"), "01/02/2012");
    EXPECT_FALSE(c.pendente());
}

TEST_F(EnvioContas, DataDigitadaNaGrade) {
    ContasCorrentes c = contasCorrentes(3);
    // An impossible date and plain text are both refused without marking anything pending.
    EXPECT_FALSE(c.definirData(0, "31/02/2012"));
    EXPECT_FALSE(c.definirData(0, "abril"));
    EXPECT_FALSE(c.pendente());
    EXPECT_TRUE(c.definirData(0, "05/06/2012"));
    EXPECT_TRUE(c.salvar(con).salvo);
    EXPECT_EQ(dataConta("0003-1"), "05/06/2012");
    // An empty cell takes the date away.
    EXPECT_TRUE(c.definirData(0, ""));
    EXPECT_TRUE(c.salvar(con).salvo);
    EXPECT_EQ(dataConta("0003-1"), "");
}

// With nothing to save, both lists still report success.
TEST_F(EnvioContas, SalvarSemAlteracoesTambemDizQueSalvou) {
    ContasCorrentes c = contasCorrentes();
    EXPECT_EQ(c.salvar(con).mensagem, "Informações Salvas Com Sucesso!");
    ElencoContabil e = elenco();
    EXPECT_TRUE(e.salvar(con).salvo);
}

TEST_F(EnvioContas, ContaAlteradaPorOutroUsuarioNaoESobrescritaSemAviso) {
    ContasCorrentes c = contasCorrentes();
    c.alterarTodas(Data(2012, 5, 1));
    sql("UPDATE DESCON SET DT_INSERIR = '2012-07-01' WHERE CONTA = '0012-1'");
    // The save compares each row against the value read at load. Account 0012-1 changed in the
    // database after loading, so it is listed as account plus the RECUR description.
    ResultadoSalvarEnvio r = c.salvar(con);
    EXPECT_FALSE(r.salvo);
    ASSERT_EQ(r.conflitos.size(), 1u);
    EXPECT_EQ(r.conflitos[0], "0012-1 - CEF FUNDO");
    EXPECT_NE(r.mensagem.find("outro usuário alterou"), std::string::npos);
    // The whole save was rolled back; the edits stay.
    EXPECT_EQ(dataConta("0003-1"), "");
    EXPECT_EQ(dataConta("0012-1"), "01/07/2012");
    EXPECT_TRUE(c.pendente());
    // A second save writes over the other user's date knowingly.
    r = c.salvar(con);
    EXPECT_TRUE(r.salvo);
    EXPECT_EQ(dataConta("0012-1"), "01/05/2012");
    EXPECT_EQ(dataConta("0003-1"), "01/05/2012");
}

// The account shown is BALCO followed by the two-digit entity: BALCO 111101 with entity 3 gives
// "11110103", and with entity 12 gives "11110112".
TEST_F(EnvioContas, ElencoCalculaAContaEFiltraPelasLinhasLidas) {
    ElencoContabil e = elenco();
    ASSERT_EQ(e.linhas(), 4u);
    EXPECT_EQ(contasVisiveis(e), (std::vector<std::string>{"11110103", "11110112", "11120103", "21110103"}));
    // The account text keeps the accounts that begin with it, in every entity.
    e.filtrar("1111", Data());
    EXPECT_EQ(contasVisiveis(e), (std::vector<std::string>{"11110103", "11110112"}));
    // The text is trimmed. With the date 01/01/2012 the entity 3 row (15/01/2012) stays, and the
    // entity 12 row (03/03/2011) goes.
    e.filtrar("  1111 ", Data(2012, 1, 1));
    EXPECT_EQ(contasVisiveis(e), (std::vector<std::string>{"11110103"}));
    // Only a date: later than it (an account without date is not later than anything).
    e.filtrar("", Data(2012, 1, 15));
    // The comparison is strict: 15/01/2012 itself is dropped, and only 01/02/2012 remains.
    EXPECT_EQ(contasVisiveis(e), (std::vector<std::string>{"11120103"}));
    // An empty text together with an empty Data() clears the filter.
    e.filtrar("", Data());
    EXPECT_EQ(e.visiveis().size(), 4u);
}

TEST_F(EnvioContas, AlterarTodasDepoisDeFiltrarSoMudaAsFiltradas) {
    ElencoContabil e = elenco();
    e.filtrar("1111", Data());
    // Only the two visible 111101 rows change. The 111201 row keeps 01/02/2012, and 211101 stays
    // null.
    e.alterarTodas(Data(2012, 6, 1));
    EXPECT_TRUE(e.salvar(con).salvo);
    EXPECT_EQ(dataElenco(3, "111101"), "01/06/2012");
    EXPECT_EQ(dataElenco(12, "111101"), "01/06/2012");
    EXPECT_EQ(dataElenco(3, "111201"), "01/02/2012");
    EXPECT_EQ(dataElenco(3, "211101"), "");
}

TEST_F(EnvioContas, ElencoEditaTituloEDebitoCredito) {
    ElencoContabil e = elenco();
    std::size_t l = 0;
    while (e.conta(l) != "21110103") ++l;
    // A 51-character title and a two-letter debit/credit value are both refused. Then valid values
    // are set and saved.
    EXPECT_FALSE(e.definirTitulo(l, std::string(51, 'X')));
    EXPECT_FALSE(e.definirDC(l, "DC"));
    EXPECT_TRUE(e.definirTitulo(l, "FORNECEDORES A PAGAR"));
    EXPECT_TRUE(e.definirDC(l, "D"));
    EXPECT_TRUE(e.salvar(con).salvo);
    // The two columns are joined so that one read checks both the title and D_C.
    EXPECT_EQ(naBase("SELECT TITCO || D_C FROM CONPLA_ORLA WHERE EMPRESA = 3 AND BALCO = '211101'", {}),
              "FORNECEDORES A PAGARD");
}

TEST_F(EnvioContas, CorrigirDatasLevaAs31DeJaneiroOuAntesPara1DeJaneiro) {
    ElencoContabil e = elenco();
    e.filtrar("1111", Data());
    std::uint64_t n = 0;
    // The dates are fixed directly in the database, and n receives the number of rows changed: 2
    // here, the two 111101 rows dated 15/01/2012 and 03/03/2011. 01/02/2012 is after the cut-off,
    // and a null date is left as it is.
    EXPECT_EQ(e.corrigirDatas(con, &n), "Foi Corrigido as Datas Anteriores à 31/01/2012");
    EXPECT_EQ(n, 2u);
    EXPECT_EQ(dataElenco(3, "111101"), "01/01/2012");   // 15/01/2012
    EXPECT_EQ(dataElenco(12, "111101"), "01/01/2012");  // 03/03/2011
    EXPECT_EQ(dataElenco(3, "111201"), "01/02/2012");
    EXPECT_EQ(dataElenco(3, "211101"), "");
    // Read again, without the filter.
    EXPECT_EQ(e.visiveis().size(), 4u);
    // After the reload, no edit is pending.
    EXPECT_FALSE(e.pendente());
}

}  // namespace
}  // namespace siga::utilities
