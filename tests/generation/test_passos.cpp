#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <string_view>

#include "generation/passos.h"

using namespace siga::generation;

namespace {

// Numbers that this layout version has no step for.
const std::set<int> SEM_PASSO = {42, 43, 54, 55, 56, 57, 58, 59, 60, 77};

std::set<int> intervalo(int de, int ate) {
    std::set<int> s;
    for (int n = de; n <= ate; ++n) s.insert(n);
    return s;
}

std::set<int> uniao(std::initializer_list<std::set<int>> partes) {
    std::set<int> s;
    for (const auto& p : partes) s.insert(p.begin(), p.end());
    return s;
}

bool terminaCom(std::string_view texto, std::string_view fim) {
    return texto.size() >= fim.size() && texto.substr(texto.size() - fim.size()) == fim;
}

}  // namespace

TEST(Passos, NumerosEmOrdemDeUmANoventaENove) {
    const auto& passos = PASSOS();
    ASSERT_FALSE(passos.empty());
    EXPECT_EQ(passos.front().numero, 1);
    EXPECT_EQ(passos.back().numero, 99);
    for (std::size_t i = 1; i < passos.size(); ++i) {
        EXPECT_LT(passos[i - 1].numero, passos[i].numero) << "posição " << i;
    }
}

TEST(Passos, NumerosSemPassoFicamDeFora) {
    for (int n = 1; n <= 99; ++n) {
        const Passo* p = passoDoArquivo(n);
        if (SEM_PASSO.count(n)) {
            EXPECT_EQ(p, nullptr) << n;
        } else {
            ASSERT_NE(p, nullptr) << n;
            EXPECT_EQ(p->numero, n);
        }
    }
    for (int n : {-1, 0, 100, 999}) EXPECT_EQ(passoDoArquivo(n), nullptr) << n;
}

TEST(Passos, BuscaDevolveALinhaDaTabela) {
    for (const auto& passo : PASSOS()) EXPECT_EQ(passoDoArquivo(passo.numero), &passo);
}

TEST(Passos, ArquivosNuncaProduzidos) {
    const std::set<int> esperado = uniao({
        {1, 14, 16, 17, 26, 32, 35},
        {51, 52, 53, 62, 64, 65, 66, 67},
        {68, 69, 73, 74, 75, 76, 78, 79, 80, 85},
        {88, 89, 90, 94, 96, 97, 98, 99},
    });
    std::set<int> naoProduzidos;
    for (const auto& passo : PASSOS()) {
        if (passo.tipo == TipoPasso::NaoProduzido) naoProduzidos.insert(passo.numero);
    }
    EXPECT_EQ(naoProduzidos, esperado);
}

TEST(Passos, ArquivosIniciais) {
    const std::set<int> esperado = uniao({intervalo(3, 12), intervalo(14, 23), {26, 92}});
    std::set<int> iniciais;
    for (const auto& passo : PASSOS()) {
        if (passo.inicial) iniciais.insert(passo.numero);
    }
    EXPECT_EQ(iniciais, esperado);
}

TEST(Passos, RotuloComecaPeloNumero) {
    for (const auto& passo : PASSOS()) {
        char prefixo[8];
        std::snprintf(prefixo, sizeof prefixo, "%03d. ", passo.numero);
        EXPECT_TRUE(passo.rotulo.starts_with(prefixo)) << passo.rotulo;
        EXPECT_GT(passo.rotulo.size(), 5u) << passo.numero;
    }
}

TEST(Passos, NomeEEtiquetaDoArquivo) {
    std::set<std::string_view> nomes, etiquetas;
    for (const auto& passo : PASSOS()) {
        EXPECT_TRUE(terminaCom(passo.nomeArquivo, ".txt")) << passo.numero;
        EXPECT_GT(passo.nomeArquivo.size(), 4u) << passo.numero;
        // Two steps writing the same file would overwrite one another.
        EXPECT_TRUE(nomes.insert(passo.nomeArquivo).second) << passo.nomeArquivo;
        if (passo.tipo == TipoPasso::Produzido) {
            // The header keeps 15 characters for the tag.
            EXPECT_GE(passo.tag.size(), 1u) << passo.numero;
            EXPECT_LE(passo.tag.size(), 15u) << passo.numero;
            EXPECT_TRUE(etiquetas.insert(passo.tag).second) << passo.tag;
        } else {
            EXPECT_TRUE(passo.tag.empty()) << passo.numero;
        }
    }
}

TEST(Passos, ConferenciaDeAlgunsArquivos) {
    struct Caso {
        int numero;
        std::string_view rotulo, nome, tag;
        TipoPasso tipo;
    };
    const auto G = TipoPasso::Produzido;
    const auto N = TipoPasso::NaoProduzido;
    const Caso casos[] = {
        {1, "001. CARGOS", "Cargos.txt", "", N},
        {2, "002. CONTA CONTÁBIL", "ContaCont.txt", "ContaCont", G},
        {5, "005. ORGÃO", "Orgao.txt", "Orgao", G},
        {13, "013. DOTAÇÃO ORÇAMENTÁRIA", "Dotacao.txt", "Dotacao", G},
        {14, "014. LIMITES PARA ALTERAÇÃO DE CRÉDITOS", "LimiteCred.txt", "", N},
        {15, "015. DIRETRIZES ORÇAMENTÁRIAS", "Processo_LDO.txt", "Processo_LDO", G},
        {17, "017. APLICAÇÃO DO BEM ALIENADO", "Aplicacao_Alienacao.txt", "", N},
        {20, "020. RENUNCIA DE RECEITA", "RenunciaReceita.txt", "RenunciaReceita", G},
        {27, "027. PRCESSO LICITARIO", "Licitaca.txt", "Licitaca", G},
        {33, "033. COTAÇÃO - PARTICIPANTES DA LICITAÇÃO", "Cotacao.txt", "Cotacao", G},
        {35, "035. PROJETO ATIVIDADE", "Dispensa.txt", "", N},
        {41, "041. MOVIMENTAÇÃO DE EMPENHOS", "MovEmp.txt", "MovEmp", G},
        {44, "044. LIQUIDAÇÃO DESPESA", "LiqEmp.txt", "LiqEmp", G},
        {46, "046. PAGAMENTO EXTRA-ORÇAMENTÁRIO", "PagExtraorc.txt", "PagExtraorc", G},
        {51, "051. DIÁRIAS DE EMPENHO", "Diaria.txt", "", N},
        {61, "061. CONTRATOS", "Contrato.txt", "Contrato", G},
        {68, "068. INSCRIÇÃO OPERAÇÃO DE CRÉDITO - DIVIDA FUNDADA", "DivFunda.txt", "", N},
        {84, "084. OBRA MEDIÇÃO", "ObraMed.txt", "ObraMed", G},
        {86, "086. OBRA CONTRATO", "ObraContrato.txt", "ObraContrato", G},
        {92, "092. RESTOS A PAGAR", "RestoPagar.txt", "RestoPagar", G},
        {95, "095. MOVIEMTAÇÃO BANCÁRIA", "MovBancaria.txt", "MovBancaria", G},
        {99, "099. EXERCUTOR DA PUBLICIDADE-EMPRESA", "ExecPublEmp.txt", "", N},
    };
    for (const auto& c : casos) {
        const Passo* p = passoDoArquivo(c.numero);
        ASSERT_NE(p, nullptr) << c.numero;
        EXPECT_EQ(p->rotulo, c.rotulo) << c.numero;
        EXPECT_EQ(p->nomeArquivo, c.nome) << c.numero;
        EXPECT_EQ(p->tag, c.tag) << c.numero;
        EXPECT_EQ(p->tipo, c.tipo) << c.numero;
    }
}

TEST(Passos, SoOCargosAvancaDoisPassos) {
    for (const auto& passo : PASSOS()) {
        EXPECT_EQ(passo.avancoGeral, passo.numero == 1 ? 2 : 1) << passo.numero;
    }
}

TEST(Passos, MaximoDoProgressoGeral) {
    // 89 steps, the Cargos step counting twice.
    EXPECT_EQ(maximoProgressoGeral(false), 90);
    // Without the initial files the 22 steps of 003-012, 014-023, 026 and 092 drop out.
    EXPECT_EQ(maximoProgressoGeral(true), 68);
}
