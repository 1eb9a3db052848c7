// The entity relationship: the court codes typed for each entity and saved in one
// transaction, only while nobody else changed them; the pick list.
#include <gtest/gtest.h>

#include "banco_teste.h"
#include "database/entidades.h"
#include "relationships/entidades.h"

namespace siga::relationships {
namespace {

using database::Conexao;
using database::Transacao;
using database::Valor;

class Entidades : public ::testing::Test {
protected:
    teste::PastaTemporaria pasta{"siga-entidades"};
    Conexao con{teste::copiaDoBancoVazio(pasta / "ORLA2012.FDB")};

    void SetUp() override {
        sql("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (3, 'PREFEITURA MUNICIPAL', 1234)");
        sql("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (1, 'CAMARA MUNICIPAL', 1235)");
        sql("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (2, 'FUNDO DE SAUDE', NULL)");
    }
    void sql(const std::string& s, const std::vector<Valor>& p = {}) {
        Transacao t(con);
        t.executar(s, p);
        t.commit();
    }
    // CODAUDESP as stored ("" for null), read on an attachment of its own.
    std::string codigoNaBase(int empresa) {
        Conexao outra(teste::parametros(pasta / "ORLA2012.FDB"));
        Transacao t(outra);
        database::Comando c(t, "SELECT CODAUDESP FROM TABEMPRESA WHERE EMPRESA = ?");
        c.abrir({Valor(empresa)});
        EXPECT_TRUE(c.proxima());
        return c["CODAUDESP"].nulo() ? "" : c["CODAUDESP"].texto();
    }
    RelacionamentoEntidades carregado() {
        RelacionamentoEntidades r;
        Transacao t(con);
        r.carregar(t);
        t.commit();
        return r;
    }
};

TEST_F(Entidades, ListaTodasAsEntidadesPelaOrdemDoCodigoComOSeuCodigoSiga) {
    const RelacionamentoEntidades r = carregado();
    ASSERT_EQ(r.linhas(), 3u);
    EXPECT_EQ(r.empresa(0), "1");
    EXPECT_EQ(r.nome(0), "CAMARA MUNICIPAL");
    EXPECT_EQ(r.codigo(0), "1235");
    EXPECT_EQ(r.empresa(1), "2");
    EXPECT_EQ(r.codigo(1), "");
    EXPECT_EQ(r.empresa(2), "3");
    EXPECT_EQ(r.codigo(2), "1234");
    // Only the court code may be edited.
    EXPECT_TRUE(r.lista().editavel(r.colunaCodigo()));
    EXPECT_FALSE(r.lista().editavel(r.colunaEmpresa()));
    EXPECT_FALSE(r.lista().editavel(r.colunaNome()));
}

TEST_F(Entidades, OCodigoDigitadoSoAceitaDigitosQueCabemNaColunaInteira) {
    struct Caso {
        const char* texto;
        bool aceito;
        const char* valor;  // as the list then shows it
    };
    const Caso casos[] = {
        {"1240", true, "1240"},      {"  77 ", true, "77"},          {"", true, ""},
        {"   ", true, ""},           {"2147483647", true, "2147483647"}, {"2147483648", false, nullptr},
        {"12a", false, nullptr},     {"-5", false, nullptr},         {"1.5", false, nullptr},
        {"1234 OR 1=1", false, nullptr}, {"99999999999", false, nullptr},
    };
    for (const Caso& c : casos) {
        RelacionamentoEntidades r = carregado();
        EXPECT_EQ(r.definirCodigo(0, c.texto), c.aceito) << c.texto;
        if (c.aceito)
            EXPECT_EQ(r.codigo(0), c.valor) << c.texto;
        else
            EXPECT_EQ(r.codigo(0), "1235") << c.texto;  // refused: nothing changed
    }
}

TEST_F(Entidades, SalvarGravaSoOsCodigosAlteradosEConfirma) {
    RelacionamentoEntidades r = carregado();
    ASSERT_TRUE(r.definirCodigo(1, "1236"));  // entity 2, had none
    ASSERT_TRUE(r.definirCodigo(0, ""));      // entity 1 loses its code
    // Another user renames entity 1 meanwhile: only the code is compared and written.
    sql("UPDATE TABEMPRESA SET NOME = 'CAMARA DE VEREADORES' WHERE EMPRESA = 1");
    const ResultadoSalvar res = r.salvar(con);
    EXPECT_TRUE(res.salvo);
    EXPECT_EQ(res.mensagem, "Alteração Salva Com Sucesso!");
    EXPECT_EQ(codigoNaBase(2), "1236");
    EXPECT_EQ(codigoNaBase(1), "");
    EXPECT_EQ(codigoNaBase(3), "1234");
    EXPECT_FALSE(r.pendente());
    // Two entities may share a court code.
    ASSERT_TRUE(r.definirCodigo(2, "1236"));
    EXPECT_TRUE(r.salvar(con).salvo);
    EXPECT_EQ(codigoNaBase(3), "1236");
}

TEST_F(Entidades, SalvarSemAlteracaoConfirmaEDizQueSalvou) {
    RelacionamentoEntidades r = carregado();
    const ResultadoSalvar res = r.salvar(con);
    EXPECT_TRUE(res.salvo);
    EXPECT_EQ(res.mensagem, "Alteração Salva Com Sucesso!");
    EXPECT_EQ(codigoNaBase(1), "1235");
}

TEST_F(Entidades, OutroUsuarioAlterouOCodigoNadaESalvoEASegundaTentativaGravaPorCima) {
    RelacionamentoEntidades r = carregado();
    ASSERT_TRUE(r.definirCodigo(0, "2001"));  // entity 1
    ASSERT_TRUE(r.definirCodigo(2, "2003"));  // entity 3
    sql("UPDATE TABEMPRESA SET CODAUDESP = 9999 WHERE EMPRESA = 3");

    const ResultadoSalvar res = r.salvar(con);
    EXPECT_FALSE(res.salvo);
    // All or nothing: entity 1, not in conflict, is not written either.
    EXPECT_EQ(codigoNaBase(1), "1235");
    EXPECT_EQ(codigoNaBase(3), "9999");
    ASSERT_EQ(res.conflitos.size(), 1u);
    EXPECT_EQ(res.conflitos[0], "3 - PREFEITURA MUNICIPAL (agora: 9999)");
    EXPECT_EQ(res.mensagem,
              "A alteração não foi salva: outro usuário alterou o Código SIGA destas entidades depois que a lista foi "
              "lida:\r\r3 - PREFEITURA MUNICIPAL (agora: 9999)\r\rOs valores atuais foram lidos. Confira e clique em "
              "OK de novo para gravar os seus, ou em Voltar para desistir.");
    // The user's edits stay; the second "OK" writes over what the other user wrote.
    EXPECT_EQ(r.codigo(2), "2003");
    EXPECT_TRUE(r.pendente());
    EXPECT_TRUE(r.salvar(con).salvo);
    EXPECT_EQ(codigoNaBase(1), "2001");
    EXPECT_EQ(codigoNaBase(3), "2003");
}

TEST_F(Entidades, EntidadeExcluidaPorOutroUsuarioPerdeAEdicaoEORestoGrava) {
    RelacionamentoEntidades r = carregado();
    ASSERT_TRUE(r.definirCodigo(0, "2001"));  // entity 1
    ASSERT_TRUE(r.definirCodigo(1, "2002"));  // entity 2, deleted meanwhile
    sql("DELETE FROM TABEMPRESA WHERE EMPRESA = 2");
    const ResultadoSalvar res = r.salvar(con);
    EXPECT_FALSE(res.salvo);
    ASSERT_EQ(res.conflitos.size(), 1u);
    EXPECT_EQ(res.conflitos[0], "2 - FUNDO DE SAUDE (excluída por outro usuário)");
    EXPECT_EQ(codigoNaBase(1), "1235");
    // Nothing is left to write for the deleted entity: the next "OK" saves the rest.
    EXPECT_TRUE(r.salvar(con).salvo);
    EXPECT_EQ(codigoNaBase(1), "2001");
}

TEST_F(Entidades, APesquisaDeEmpresasVemPelaOrdemDoNome) {
    Transacao t(con);
    const std::vector<database::EntidadeContabil> v = database::listaEntidades(t);
    const std::vector<database::EntidadeContabil> esperado = {{"1", "CAMARA MUNICIPAL", "1235"},
                                                   {"2", "FUNDO DE SAUDE", ""},
                                                   {"3", "PREFEITURA MUNICIPAL", "1234"}};
    EXPECT_EQ(v, esperado);
}

}  // namespace
}  // namespace siga::relationships
