// Every court file description: widths that add up to the record length, the sequence
// number last, and the file's name and tag matching its step.
#include <gtest/gtest.h>

#include <set>

#include "generation/arquivo_tce.h"
#include "generation/layouts/layouts.h"
#include "generation/passos.h"

using namespace siga::generation;

namespace {

TEST(DescricoesDosArquivos, LargurasSomamOComprimentoDoRegistro) {
    const auto descricoes = layouts::todasDescricoes();
    ASSERT_FALSE(descricoes.empty());
    for (const FormaDescricao& d : descricoes) {
        int soma = 0;
        for (const auto& c : d.campos) soma += c.largura;
        EXPECT_EQ(soma, d.comprimentoRegistro) << d.nomeArquivo;
        EXPECT_TRUE(problemasDescricao(d).empty()) << d.nomeArquivo << ": " << problemasDescricao(d).front();
    }
}

TEST(DescricoesDosArquivos, ConferemComOPassoDoArquivo) {
    std::set<int> descritos;
    for (const FormaDescricao& d : layouts::todasDescricoes()) {
        const Passo* p = passoDoArquivo(d.numero);
        ASSERT_NE(p, nullptr) << d.numero;
        EXPECT_EQ(p->tipo, TipoPasso::Produzido) << d.numero;
        EXPECT_EQ(d.tag, p->tag) << d.numero;
        descritos.insert(d.numero);
    }
    // Every file this build writes has its description, and only produced files are written.
    for (const auto& [numero, gerador] : geradoresArquivos()) {
        EXPECT_TRUE(descritos.count(numero)) << numero;
        ASSERT_NE(passoDoArquivo(numero), nullptr) << numero;
        EXPECT_EQ(passoDoArquivo(numero)->tipo, TipoPasso::Produzido) << numero;
    }
}

}  // namespace
