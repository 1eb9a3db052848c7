// The comparison of two sends on files written by hand against a layout: how records are
// paired, a file in parts, how contents are shown, the identifying fields of real layouts.
// No database: this program also runs under Wine.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "apoio_comparacao.h"
#include "generation/comparacao.h"
#include "pasta_temporaria.h"

using namespace siga;
using namespace siga::teste;
using namespace siga::teste::comparacao;
using namespace siga::generation;
namespace fs = std::filesystem;

namespace {

// Records written by hand against a small layout: type 1, unit 2-5 (number), amount 6-21,
// date 22-29, competence 30-35 (number), sequence 36-45. Key: unit, date, competence.

Passo passoDeTeste() {
    Passo p;
    p.numero = 99;
    p.rotulo = "099. TESTE";
    p.nomeArquivo = "Teste.txt";
    p.tag = "Teste";
    p.comprimentoRegistro = 45;
    p.campos = {
        FormaCampo{"Tipo de Registro", 1, true, false, Formato::Texto},
        FormaCampo{"Unidade Gestora", 4, true, false, Formato::Numero},
        FormaCampo{"Valor Pago", 16, true, false, Formato::ValorEscrito},
        FormaCampo{"Data do Pagamento", 8, true, false, Formato::Data},
        FormaCampo{"Competência", 6, true, false, Formato::Numero},
        FormaCampo{"Sequencial", 10, false, true, Formato::Texto},
    };
    return p;
}

std::string pagamento(const std::string& valor, const std::string& data = "05032012") {
    return "1" "1234" + valor + data + "201203";
}

TEST(Comparacao, IguaisEmTudoMenosNaSequenciaSeCasamPrimeiro) {
    const Passo p = passoDeTeste();
    const auto um = pagamento("0000000000000100"), dois = pagamento("0000000000000200"),
               tres = pagamento("0000000000000300");
    // Both records share the key; in file order the first of A would meet the unchanged
    // one of B and make two changes out of one.
    const auto r = compararConteudo(p, arquivo(header("Teste"), {um, dois}), arquivo(header("Teste"), {dois, tres}));
    ASSERT_EQ(r.registros.size(), 1u);
    const auto& d = r.registros[0];
    EXPECT_EQ(d.mudanca, Mudanca::Alterado);
    EXPECT_EQ(d.linhaA, 2);
    EXPECT_EQ(d.linhaB, 3);
    EXPECT_EQ(d.campos, (std::vector<CampoDiferente>{{"Valor Pago", "1,00", "3,00"}}));
    // No identifying field tells the records apart: the key shows them all.
    EXPECT_EQ(d.chave, "Unidade Gestora 1234, Data do Pagamento 05/03/2012, Competência 201203");
}

TEST(Comparacao, RepetidosNovasChavesEOrdem) {
    const Passo p = passoDeTeste();
    const auto a = pagamento("0000000000000100", "01032012"), b = pagamento("0000000000000200", "02032012"),
               c = pagamento("0000000000000300", "03032012");
    // A record twice in A, once in B: one removed, the second.
    {
        const auto r = compararConteudo(p, arquivo(header("Teste"), {a, a, b}), arquivo(header("Teste"), {a, b}));
        ASSERT_EQ(r.registros.size(), 1u);
        EXPECT_EQ(r.registros[0].mudanca, Mudanca::Removido);
        EXPECT_EQ(r.registros[0].linhaA, 3);
        EXPECT_EQ(r.registros[0].chave, "Data do Pagamento 01/03/2012");
    }
    // A date is part of the key: a record whose date changes is another record. The
    // differences come in the order of B, the removed one where it was.
    {
        const auto c2 = pagamento("0000000000000300", "04032012");
        const auto r = compararConteudo(p, arquivo(header("Teste"), {a, c, b}), arquivo(header("Teste"), {a, b, c2}));
        ASSERT_EQ(r.registros.size(), 2u);
        EXPECT_EQ(r.registros[0].mudanca, Mudanca::Removido);
        EXPECT_EQ(r.registros[0].chave, "Data do Pagamento 03/03/2012");
        EXPECT_EQ(r.registros[0].linhaA, 3);
        EXPECT_EQ(r.registros[1].mudanca, Mudanca::Incluido);
        EXPECT_EQ(r.registros[1].chave, "Data do Pagamento 04/03/2012");
        EXPECT_EQ(r.registros[1].linhaB, 4);
    }
    // LF line ends and a last line without its end hold the same records.
    {
        std::string soLf = arquivo(header("Teste"), {a, b});
        soLf.erase(std::remove(soLf.begin(), soLf.end(), '\r'), soLf.end());
        soLf.pop_back();
        EXPECT_TRUE(compararConteudo(p, arquivo(header("Teste"), {a, b}), soLf).igual());
    }
}

// A file in parts on one side and whole on the other is compared as one file.
TEST(Comparacao, ArquivoEmPartes) {
    PastaTemporaria pasta("siga-comparacao");
    const auto a = pasta / "a", b = pasta / "b";
    fs::create_directories(a);
    fs::create_directories(b);
    // Dotacao.txt, 83 characters: type 1, unit 2-5, expense element 6-13, budget unit
    // 14-17, exercise 18-21, action type 22, project 23-26, source 27-30, function 31-32,
    // subfunction 33-36, programme 37-40, allotment 41-56, blank, 000000, 000000, body
    // 70-73, sequence 74-83.
    auto dotacao = [](const std::string& elemento, const std::string& valor) {
        return "1" "1234" + elemento + " 301" "2012" "2" "2005" " 102" "12" " 361" "  15" + valor + " " "000000000000" "   3";
    };
    const auto r1 = dotacao("33903000", "0000000000100000"), r2 = dotacao("33903900", "0000000000250050"),
               r3 = dotacao("44905200", "0000000001000000"), r3b = dotacao("44905200", "0000000001234500");
    grava(a / "Dotacao.txt", arquivo(header("Dotacao"), {r1, r2, r3}));
    grava(b / "Dotacao_1.txt", arquivo(header("Dotacao"), {r1, r2}));
    grava(b / "Dotacao_2.txt", arquivo(header("Dotacao"), {r3b}));

    const auto r = compararPastas(a, b);
    ASSERT_EQ(r.arquivos.size(), 1u);
    const auto& f = r.arquivos[0];
    EXPECT_EQ(f.nome, "Dotacao.txt");
    EXPECT_EQ(f.numero, 13);
    EXPECT_EQ(f.descricao(), "Dotacao.txt (A: Dotacao.txt; B: Dotacao_1.txt, Dotacao_2.txt)");
    EXPECT_EQ(f.registrosA, 3u);
    EXPECT_EQ(f.registrosB, 3u);
    ASSERT_EQ(f.registros.size(), 1u);
    const auto& d = f.registros[0];
    EXPECT_EQ(d.chave, "Elemento de Despesa 44905200");
    EXPECT_EQ(d.arquivoA, "Dotacao.txt");
    EXPECT_EQ(d.linhaA, 4);
    EXPECT_EQ(d.arquivoB, "Dotacao_2.txt");
    EXPECT_EQ(d.linhaB, 2);
    EXPECT_EQ(d.campos, (std::vector<CampoDiferente>{{"Valor da Dotação", "10.000,00", "12.345,00"}}));

    // Whole and in parts in the same folder: which is the file?
    fs::copy_file(a / "Dotacao.txt", b / "Dotacao.txt");
    EXPECT_THROW(compararPastas(a, b), ErroComparacao);
}

TEST(Comparacao, ValoresComoSeLeem) {
    struct Caso {
        Formato formato;
        std::string conteudo;
        std::string legivel;
    } casos[] = {
        {Formato::ValorEscrito, "0000000000123456", "1.234,56"},
        {Formato::Valor, "0000001234567890", "12.345.678,90"},
        {Formato::ValorEscrito, "0000000000000005", "0,05"},
        {Formato::ValorEscrito, "0000000000000000", "0,00"},
        {Formato::ValorEscrito, "0000000000099999", "999,99"},
        {Formato::ValorEscrito, "   12,5", "12,5"},  // out of form: as it is, trimmed
        {Formato::Data, "05032012", "05/03/2012"},
        {Formato::Data, "        ", ""},
        {Formato::Numero, "  42", "42"},
        {Formato::Numero, "    ", ""},
        {Formato::Texto, "RECURSOS ORDIN\xC1RIOS   ", "RECURSOS ORDINÁRIOS"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.conteudo);
        const FormaCampo campo{"Campo", static_cast<int>(caso.conteudo.size()), true, false, caso.formato};
        EXPECT_EQ(valorLegivel(campo, caso.conteudo), caso.legivel);
    }
}

// The identifying fields of real layouts: numbers and dates, plus the codes the layouts
// keep as text, less what a record gets or changes later.
TEST(Comparacao, CamposDaChaveDosLeiautes) {
    struct Caso {
        int numero;
        std::vector<std::string> chave;
    } casos[] = {
        {11, {"Unidade Gestora", "Código da Fonte do TCE", "Fonte de Recurso", "Exercício"}},
        {12, {"Exercício", "Unidade Gestora", "Item da Receita"}},
        {25, {"Unidade Gestora", "Placa", "Tipo do Veículo", "Marca", "Combustível", "Renavam", "Ano do Modelo",
              "Data de Aquisição"}},
    };
    for (const Caso& caso : casos) {
        const Passo* p = passoDoArquivo(caso.numero);
        ASSERT_NE(p, nullptr);
        std::vector<std::string> nomes;
        for (const auto i : camposDaChave(*p)) nomes.push_back(p->campos[i].nome);
        EXPECT_EQ(nomes, caso.chave) << p->nomeArquivo;
    }
}

}  // namespace
