/*
 * Tests that correcaoDoErro turns a logged error row (its TIPO and ID) into the screen and record
 * key that fix it, or into no screen at all, and that rows with no screen get a status text built
 * from their SOLUCAO.
 */
#include <gtest/gtest.h>

#include <string>

#include "generation/correcoes.h"

namespace siga::generation {
namespace {

// SOLUCAO defaults to empty so a row can be built without a stated solution, which is the second
// status-text case below.
LinhaErro linha(int seq, std::string tipo, std::string id, std::string solucao = "") {
    LinhaErro l;
    l.SEQ = seq;
    l.TIPO = std::move(tipo);
    l.ID = std::move(id);
    l.SOLUCAO = std::move(solucao);
    return l;
}

// nome labels the failing case through SCOPED_TRACE, since every case goes through the same
// assertion.
struct Caso {
    const char* nome;
    LinhaErro erro;
    Correcao esperada;
};

// The rows the checks write (file, TIPO, ID as logged) and the screen and record that fix them.
TEST(Correcoes, CadaTipoDeErroLevaATelaQueOCorrigeNoSeuRegistro) {
    // Expected keys are cut and trimmed: 1111102-12345-6 leads to record 1111102, and " 01 " to
    // 01. An empty Correcao ({}) means no screen of this program fixes the row.
    const Caso casos[] = {
        {"conta sem sequência do TCE", linha(2, "CONTA CONTÁBIL", "1111101"), {TelaCorrecao::PlanoContas, "1111101"}},
        {"conta bancária: BALCO-CONTA", linha(2, "CONTA CONTÁBIL", "1111102-12345-6"),
         {TelaCorrecao::PlanoContas, "1111102"}},
        {"tipo em outra caixa", linha(2, "conta contábil", "2111"), {TelaCorrecao::PlanoContas, "2111"}},
        {"receita com código inválido", linha(9, "ESPECIFICACAO DA RECEITA", "11120200"),
         {TelaCorrecao::Receita, "11120200"}},
        {"receita sem código", linha(9, "ESPECIFICACAO DA RECEITA", ""), {TelaCorrecao::Receita, ""}},
        {"fonte sem relacionamento", linha(11, "FONTE DE RECURSO", " 01 "), {TelaCorrecao::Fontes, "01"}},
        // Agency and account of a bank account are the accounting system's.
        {"agência de conta bancária", linha(2, "CONTA CONTABIL", "1111102-123"), {}},
        {"despesa: tabela do Tribunal", linha(10, "ESPECIFICACAO DA DESPESA", "3390 - (339030)"), {}},
        {"fornecedor do empenho", linha(40, "EMPENHOS", "(FORN. 12) EMP 3"), {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Correcao must support == and printing for EXPECT_EQ to compare and report it.
        EXPECT_EQ(correcaoDoErro(c.erro), c.esperada);
    }
}

TEST(Correcoes, SemTelaALinhaDeStatusDizOndeCorrigir) {
    // With a SOLUCAO the text ends in a colon followed by it; without one the sentence simply ends
    // with a period.
    EXPECT_EQ(textoSemTelaCorrecao(linha(40, "EMPENHOS", "X", "CORRIJA O FORNECEDOR NO CADASTRO")),
              "Este erro não se corrige numa tela deste programa: CORRIJA O FORNECEDOR NO CADASTRO");
    EXPECT_EQ(textoSemTelaCorrecao(linha(40, "EMPENHOS", "X")), "Este erro não se corrige numa tela deste programa.");
    EXPECT_EQ(nomeTelaCorrecao(TelaCorrecao::Receita), "Relacionamento da Receita");
    // Nenhuma has an empty name, so callers can treat it as no screen.
    EXPECT_EQ(nomeTelaCorrecao(TelaCorrecao::Nenhuma), "");
}

}  // namespace
}  // namespace siga::generation
