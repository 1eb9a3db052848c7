// Every court file registration: widths that add up to the record length, the sequence
// number last, and every statement prepared against the schema with every column its
// file reads resolved, before any row exists.
#include <gtest/gtest.h>

#include "banco_teste.h"
#include "database/conexao.h"
#include "generation/layouts/layouts.h"
#include "generation/passos.h"

using namespace siga::generation;

namespace {

TEST(RegistrosDosArquivos, DescricoesSaoSas) {
    EXPECT_TRUE(problemasRegistros(PASSOS()).empty());
    for (const Passo& p : PASSOS()) {
        if (p.tipo != TipoPasso::Produzido) continue;
        int soma = 0;
        for (const auto& c : p.campos) soma += c.largura;
        EXPECT_EQ(soma, p.comprimentoRegistro) << p.nomeArquivo;
        const auto problemas = problemasDescricao(p.forma());
        EXPECT_TRUE(problemas.empty()) << p.nomeArquivo << ": " << (problemas.empty() ? "" : problemas.front());
    }
}

TEST(RegistrosDosArquivos, DefeitosDoRegistroSaoApontados) {
    std::vector<Passo> v = {PASSOS()[1], PASSOS()[1]};
    v[1].gerar = nullptr;
    const auto problemas = problemasRegistros(v);
    ASSERT_EQ(problemas.size(), 2u);
    EXPECT_NE(problemas[0].find("mais de uma vez"), std::string::npos) << problemas[0];
    EXPECT_NE(problemas[1].find("sem código"), std::string::npos) << problemas[1];
}

// A misspelt column fails when the statement is prepared, on an empty database.
TEST(RegistrosDosArquivos, CadaSelecaoPreparaEResolveSuasColunasSemLinhas) {
    siga::teste::PastaTemporaria pasta("siga-selecoes");
    siga::database::Conexao con(siga::teste::copiaDoBancoVazio(pasta / "ORLA2012.FDB"));
    siga::database::Transacao t(con);
    int selecoes = 0;
    for (const Passo& p : PASSOS()) {
        for (const Selecao& s : p.selecoes) {
            EXPECT_EQ(s.numero, p.numero) << p.nomeArquivo;
            ASSERT_TRUE(s.vincular) << p.nomeArquivo;
            try {
                siga::database::Comando q(t, s.sql);
                s.vincular(q);
            } catch (const std::exception& e) {
                ADD_FAILURE() << p.nomeArquivo << ": " << e.what();
            }
            ++selecoes;
        }
    }
    EXPECT_GT(selecoes, 0);
}

}  // namespace
