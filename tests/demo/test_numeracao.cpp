// The demo's key numbering: the keys of the smaller scales keep their numbers, and up to
// the largest scale no two sections' keys meet, nor does a key outgrow its court field.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <unordered_set>

#include "demo.h"
#include "numeracao.h"
#include "pasta_temporaria.h"

namespace {

using namespace siga::demo;
using namespace siga::demo::numeracao;

constexpr int E = kEscalaMaxima;

// Adds every key to `vistos`; fails on the first one already there.
template <class Chave>
class SemRepeticao {
public:
    bool operator()(const Chave& c, const std::string& origem) {
        if (vistos_.insert(c).second) return true;
        ADD_FAILURE() << "repetido: " << c << " (" << origem << ")";
        return false;
    }

private:
    std::unordered_set<Chave> vistos_;
};

TEST(NumeracaoDemo, NumerosQueCabemNasFaixasNaoMudam) {
    // The first and last number of each range as the smaller scales have always had them,
    // and the first of its overflow.
    struct Caso {
        const char* nome;
        std::string obtido, esperado;
    };
    const Caso casos[] = {
        {"empenho comum 1", std::to_string(nempgComum(1)), "1"},
        {"empenho comum 49999", std::to_string(nempgComum(49999)), "49999"},
        {"empenho comum 50000", std::to_string(nempgComum(50000)), "2050000"},
        {"empenho pago 1", std::to_string(nempgPagamentos(1)), "50001"},
        {"empenho pago 49999", std::to_string(nempgPagamentos(49999)), "99999"},
        {"empenho pago 50000", std::to_string(nempgPagamentos(50000)), "3050000"},
        {"empenho da folha 1", std::to_string(nempgFolha(1)), "100001"},
        {"empenho da folha 19999", std::to_string(nempgFolha(19999)), "119999"},
        {"empenho da folha 20000", std::to_string(nempgFolha(20000)), "4020000"},
        {"credor 0", std::to_string(codifCredor(0)), "100"},
        {"credor 9898", std::to_string(codifCredor(9898)), "9998"},
        {"credor 9899", std::to_string(codifCredor(9899)), "209899"},
        {"fornecedor 0", std::to_string(codifFornecedor(0)), "50006"},
        {"fornecedor 9993", std::to_string(codifFornecedor(9993)), "59999"},
        {"fornecedor 9994", std::to_string(codifFornecedor(9994)), "309994"},
        {"participante 0", std::to_string(codifParticipante(0)), "75000"},
        {"participante 4998", std::to_string(codifParticipante(4998)), "79998"},
        {"participante 4999", std::to_string(codifParticipante(4999)), "404999"},
        {"cheque da ordem 1", chequeOrdem(1), "850001"},
        {"cheque da ordem 9999", chequeOrdem(9999), "859999"},
        {"cheque da ordem 10000", chequeOrdem(10000), "85010000"},
        {"cheque da folha 920000 jan k 0", chequeFolha(920000, 1, 0), "921000"},
        {"cheque da folha 924000 dez k 999", chequeFolha(924000, 12, 999), "936999"},
        {"cheque da folha 920000 mar k 1000", chequeFolha(920000, 3, 1000), "20031000"},
        {"cheque da câmara jan k 0", chequeCamara(1, 0), "990000"},
        {"cheque da câmara dez k 999", chequeCamara(12, 999), "2090999"},
        {"cheque da câmara dez k 1000", chequeCamara(12, 1000), "89121000"},
        {"contrato jan k 0", sufixoContrato(1, 0), "0100"},
        {"contrato dez k 99", sufixoContrato(12, 99), "1299"},
        {"contrato fev k 100", sufixoContrato(2, 100), "020100"},
        {"processo 7", numeroProcesso(7), "007"},
        {"processo 42", numeroProcesso(42), "042"},
        {"processo 9000", numeroProcesso(9000), "9000"},
        {"processo 9001", numeroProcesso(9001), "99001"},
    };
    for (const Caso& c : casos) EXPECT_EQ(c.obtido, c.esperado) << c.nome;
}

TEST(NumeracaoDemo, NumerosDeEmpenhoNaoSeRepetemAteAEscalaMaxima) {
    // No section draws more than 200 commitment numbers per scale step; the payables' go
    // on from their first number, one by one.
    const int n = 200 * E;
    SemRepeticao<long> unico;
    for (int i = 1; i <= n; ++i) {
        ASSERT_TRUE(unico(nempgComum(i), "comum " + std::to_string(i)));
        ASSERT_TRUE(unico(nempgPagamentos(i), "pago " + std::to_string(i)));
        ASSERT_TRUE(unico(nempgFolha(i), "folha " + std::to_string(i)));
        ASSERT_TRUE(unico(kPrimeiroNempgRestos + i - 1, "restos " + std::to_string(i)));
        ASSERT_EQ(ordinalNempgComum(nempgComum(i)), i);
        // Ten places in the court's files.
        ASSERT_LE(std::to_string(nempgFolha(i)).size(), 10u);
    }
}

TEST(NumeracaoDemo, CodigosDeCredorNaoSeRepetem) {
    SemRepeticao<int> unico;
    const std::set<int> fixos = {1,     2,     3,     4,     5,     6,     7,     50000, 50001, 50002, 50003, 50004,
                                 50005, 60001, 60002, 60003, 60004, 60005, 60006, 60007, 60008, 70001, 70002, 70003,
                                 79999, 80000};
    for (int c : fixos) unico(c, "fixo");
    // Ten creditors and ten suppliers per scale step, three participants and three more.
    for (int i = 0; i < 10 * E; ++i) {
        ASSERT_TRUE(unico(codifCredor(i), "credor " + std::to_string(i)));
        ASSERT_TRUE(unico(codifFornecedor(i), "fornecedor " + std::to_string(i)));
    }
    for (int i = 0; i < 3 * E + 3; ++i) ASSERT_TRUE(unico(codifParticipante(i), "participante " + std::to_string(i)));
}

TEST(NumeracaoDemo, ChequesDoMesNaoSeRepetemECabemNoCampo) {
    // The cash book's cheques of the year: 860000 and on, at most fourteen per scale step.
    std::unordered_set<std::string> caixa;
    for (int r = 1; r <= 14 * E; ++r) caixa.insert(std::to_string(860000 + r));
    for (int mes = 1; mes <= 12; ++mes) {
        SemRepeticao<std::string> unico;
        auto cheque = [&](const std::string& c, const std::string& origem) {
            EXPECT_LE(c.size(), 8u) << origem;  // eight places in the court's files
            return unico(c, origem + " no mês " + std::to_string(mes));
        };
        for (int k = 0; k < E; ++k) {
            const std::string passo = " k " + std::to_string(k);
            for (long serie = 920000; serie <= 924000; serie += 1000)
                ASSERT_TRUE(cheque(chequeFolha(serie, mes, k), "folha " + std::to_string(serie) + passo));
            ASSERT_TRUE(cheque(chequeCamara(mes, k), "câmara" + passo));
            // The payments' other series of the month, which keep their numbers.
            for (long serie : {850000L, 860000L, 870000L, 891000L})
                ASSERT_TRUE(cheque(std::to_string(serie + 100000L * mes + k), std::to_string(serie) + passo));
        }
        // The payroll's cheques of the month's first step only.
        ASSERT_TRUE(cheque(std::to_string(925000 + mes * 1000), "consignações"));
        ASSERT_TRUE(cheque(std::to_string(926000 + mes * 1000), "serviço"));
        // The month's payment orders: three per scale step.
        for (int ordem = (mes - 1) * 3 * E + 1; ordem <= mes * 3 * E; ++ordem) {
            const std::string c = chequeOrdem(ordem);
            ASSERT_TRUE(cheque(c, "ordem " + std::to_string(ordem)));
            ASSERT_EQ(caixa.count(c), 0u) << "a ordem " << ordem << " tem um cheque do livro caixa";
        }
    }
}

TEST(NumeracaoDemo, ContratosDaFolhaEProcessosDoAnoNaoSeRepetem) {
    SemRepeticao<std::string> contratos;
    for (int mes = 1; mes <= 12; ++mes)
        for (int k = 0; k < E; ++k) {
            const std::string codigo = "CT5-" + sufixoContrato(mes, k) + "A/2012";
            ASSERT_TRUE(contratos(codigo, "mês " + std::to_string(mes) + " k " + std::to_string(k)));
            ASSERT_LE(codigo.size(), 16u) << codigo;  // the court's sixteen places
        }
    // The processes the commitments cite (9001 on, two more than the scale), then the
    // year's: three a month per scale step.
    SemRepeticao<std::string> processos;
    for (int i = 0; i < E + 2; ++i) processos(std::to_string(9001 + i), "citado pelos empenhos");
    for (int numlic = 1; numlic <= 36 * E; ++numlic)
        ASSERT_TRUE(processos(numeroProcesso(numlic), "licitação " + std::to_string(numlic)));
}

TEST(NumeracaoDemo, EscalaAcimaDaMaximaRecusadaSemCriarNada) {
    siga::teste::PastaTemporaria tmp("siga-demo-escala");
    OpcoesDemo op;
    op.escala = E + 1;
    try {
        construirDemo(tmp / "demo", op);
        FAIL() << "a escala " << E + 1 << " foi aceita";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("vai até " + std::to_string(E)), std::string::npos) << e.what();
    }
    EXPECT_FALSE(std::filesystem::exists(tmp / "demo"));
}

}  // namespace
