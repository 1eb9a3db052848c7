// The shared lookups of the court files: account class, person type, expense code, sources.
#include <gtest/gtest.h>

#include "banco_teste.h"
#include "courttables/datapacket.h"
#include "courttables/tabela.h"
#include "generation/auxiliares.h"

using namespace siga::generation;
using siga::courttables::TabelaTce;

namespace {

TEST(ClasseConta, PelosPrimeirosCaracteres) {
    struct Caso {
        const char* conta;
        const char* classe;
    } casos[] = {
        {"111110100", "1"},  // cash and banks
        {"121000000", "5"},  // other assets
        {"218000000", "6"},  // liabilities
        {"311110100", "2"}, {"411120100", "3"}, {"511000000", "7"}, {"611000000", "8"},
        {"1111", "1"},       // shorter than nine characters
        {"11119999999", "1"},
        {"711000000", ""},   // outside the court's classes
        {"", ""},
    };
    for (const Caso& c : casos) EXPECT_EQ(CLASSE_CONTA(c.conta), c.classe) << c.conta;
}

TEST(TipoPessoa, CatorzeDigitosSaoPessoaJuridica) {
    EXPECT_EQ(TIPO_PESSOA("13.927.801/0001-03", "1", "2"), "2");
    EXPECT_EQ(TIPO_PESSOA("529.982.247-25", "1", "2"), "1");
    EXPECT_EQ(TIPO_PESSOA("", "1", "2"), "1");
    EXPECT_EQ(TIPO_PESSOA("1392780100010", "1", "2"), "1");  // 13 digits
}

TabelaTce tabelaDespesa(std::initializer_list<const char*> codigos) {
    siga::courttables::PacoteDados p;
    p.campos = {siga::courttables::campoTexto("CODIGO", 30), siga::courttables::campoTexto("DESCRICAO", 255)};
    for (const char* c : codigos) p.linhas.push_back({std::string(c), std::string("ELEMENTO ") + c});
    return TabelaTce(siga::courttables::Tabela(p));
}

TEST(DevolveDesdis, ElementoListadoOuSeuPaiMaisProximo) {
    EXPECT_EQ(DEVOLVE_DESDIS("3.3.90.30.01", tabelaDespesa({"33903001", "33903000"})), "33903001");
    EXPECT_EQ(DEVOLVE_DESDIS("3.3.90.30.01", tabelaDespesa({"33903000"})), "33903000");
    // Zeroing goes right to left and keeps earlier zeros: 33903099 -> 33903090 -> 33903000.
    EXPECT_EQ(DEVOLVE_DESDIS("3.3.90.30.99", tabelaDespesa({"33903000"})), "33903000");
    EXPECT_EQ(DEVOLVE_DESDIS("3.3.90.39.01", tabelaDespesa({"33900000"})), "33900000");
    // Nothing listed: the first digit followed by seven zeros.
    EXPECT_EQ(DEVOLVE_DESDIS("4.4.90.51.01", tabelaDespesa({"33903000"})), "40000000");
    // Only the first eight digits count.
    EXPECT_EQ(DEVOLVE_DESDIS("3.3.90.30.01.99", tabelaDespesa({"33903001"})), "33903001");
}

TEST(FonteTce, LidaUmaVezDaBase) {
    siga::teste::PastaTemporaria pasta;
    siga::database::Conexao con(siga::teste::copiaDoBancoVazio(pasta / "ORLA2012.FDB"));
    siga::database::Transacao t(con);
    t.executar("INSERT INTO FONCODIGO (FONCODIGO, FONCODIGODESC, FONCODIGOTCE) VALUES ('0001', 'EDUCAÇÃO', '1')");
    t.executar("INSERT INTO FONCODIGO (FONCODIGO, FONCODIGODESC, FONCODIGOTCE) VALUES ('0014', 'SUS', '14')");
    t.executar("INSERT INTO FONCODIGO (FONCODIGO, FONCODIGODESC) VALUES ('0099', 'A CLASSIFICAR')");
    FontesTce f = FontesTce::carregar(t);
    EXPECT_EQ(f.FONTE_TCE("0001"), "1");
    EXPECT_EQ(f.FONTE_TCE("0014"), "14");
    EXPECT_EQ(f.FONTE_TCE("0099"), "");   // not related: empty
    EXPECT_EQ(f.FONTE_TCE("7777"), "0");  // no such source
    EXPECT_EQ(f.FONTE_TCE(""), "0");
}

}  // namespace
