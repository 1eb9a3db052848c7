// What changed between two sends: two folders written by real runs (or files written by
// hand against a layout) compared record by record. The keys, field names and values
// expected come from the layouts: PrevRec.txt is type 1, exercise 2-5, unit 6-9, revenue
// item 10-17 (text), forecast 18-33 (amount, cents), sequence 34-43; Fonte.txt is type 1,
// unit 2-5, court source 6-9, local source 10-13, description 14-93, exercise 94-97,
// sequence 98-107.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "apoio_geracao.h"
#include "apoio_comparacao.h"
#include "generation/comparacao.h"

using namespace siga;
using namespace siga::teste;
using namespace siga::generation;
namespace fs = std::filesystem;

namespace {

using namespace siga::teste::comparacao;

// The line (from 1) of a file holding `trecho`; 0 when none does.
int linhaCom(const fs::path& arquivo, const std::string& trecho) {
    const auto v = linhasCrLf(ler(arquivo));
    for (std::size_t i = 0; i < v.size(); ++i)
        if (v[i].find(trecho) != std::string::npos) return static_cast<int>(i) + 1;
    return 0;
}

const ArquivoComparado* achar(const ResultadoComparacao& r, const std::string& nome) {
    for (const auto& a : r.arquivos)
        if (a.nome == nome) return &a;
    return nullptr;
}

// The files that differ, by name.
std::vector<std::string> diferentes(const ResultadoComparacao& r) {
    std::vector<std::string> v;
    for (const auto& a : r.arquivos)
        if (!a.igual()) v.push_back(a.nome);
    return v;
}

// A January run with two resource sources (Fonte.txt) and three revenue forecasts
// (PrevRec.txt), copied aside as the send "before".
class ComparacaoDeDuasGeracoes : public ::testing::Test {
protected:
    void SetUp() override {
        c.sql("INSERT INTO FONCODIGO (FONCODIGO, FONCODIGODESC, FONCODIGOTCE) VALUES ('01', 'Recursos Ordinarios', '0102')");
        c.sql("INSERT INTO FONCODIGO (FONCODIGO, FONCODIGODESC, FONCODIGOTCE) VALUES ('02', 'Recursos Vinculados', '0103')");
        receita(1, "1.1.1.2.02.00", "11120200", "1000.5");
        receita(2, "1.1.1.3.05.00", "11130500", "250");
        receita(3, "1.7.2.1.01.02", "17210102", "3000");
        gerar();
        antes = c.pasta / "antes";
        fs::copy(c.saida, antes);
        ASSERT_TRUE(fs::exists(antes / "PrevRec.txt"));
        ASSERT_EQ(linhasCrLf(ler(antes / "PrevRec.txt")).size(), 5u);
    }

    void receita(int ficha, const std::string& codigo, const std::string& tce, const std::string& valor) {
        c.sql("INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, COD_TCE, EXTRA, TOTOR) VALUES (" + std::to_string(ficha) +
              ", 1, '" + codigo + "', '" + tce + "', 'N', " + valor + ")");
    }

    void gerar() {
        const auto r = c.gerar(c.parametros());
        ASSERT_NE(r.desfecho, DesfechoGeracao::Falhou) << r.mensagem.texto;
    }

    // A copy of the "before" folder to edit by hand.
    fs::path copia(const std::string& nome) {
        const auto p = c.pasta / nome;
        fs::copy(antes, p);
        return p;
    }

    CenarioGeracao c;
    fs::path antes;
};

TEST_F(ComparacaoDeDuasGeracoes, ValorAlteradoNaBase) {
    c.sql("UPDATE RECDIS SET TOTOR = 1234.56 WHERE FICHA = 2");
    gerar();
    const auto r = compararPastas(antes, c.saida);
    EXPECT_FALSE(r.semDiferencas());
    EXPECT_EQ(diferentes(r), std::vector<std::string>{"PrevRec.txt"});
    const auto* f = achar(r, "PrevRec.txt");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->numero, 12);
    EXPECT_TRUE(f->cabecalho.empty());
    ASSERT_EQ(f->registros.size(), 1u);
    const auto& d = f->registros[0];
    EXPECT_EQ(d.mudanca, Mudanca::Alterado);
    // Exercise and unit are the same in every record: the item alone tells them apart.
    EXPECT_EQ(d.chave, "Item da Receita 11130500");
    EXPECT_EQ(d.camposChave, (std::vector<std::pair<std::string, std::string>>{
                                 {"Exercício", "2012"}, {"Unidade Gestora", "1234"}, {"Item da Receita", "11130500"}}));
    EXPECT_EQ(d.campos, (std::vector<CampoDiferente>{{"Valor Previsto", "250,00", "1.234,56"}}));
    EXPECT_EQ(d.arquivoA, "PrevRec.txt");
    EXPECT_EQ(d.linhaA, linhaCom(antes / "PrevRec.txt", "11130500"));
    EXPECT_EQ(d.linhaB, linhaCom(c.saida / "PrevRec.txt", "11130500"));
    EXPECT_EQ(f->contar(Mudanca::Alterado), 1u);
    EXPECT_EQ(resumoComparacao(r).find("1 com diferenças (1 registro alterado)") != std::string::npos, true)
        << resumoComparacao(r);
}

// One revenue item more, in the middle of the file: one record added, and the records
// after it (their sequence numbers moved by one) are not changes.
TEST_F(ComparacaoDeDuasGeracoes, RegistroIncluidoNoMeio) {
    receita(4, "1.1.1.2.08.00", "11120800", "75.25");
    gerar();
    const int linha = linhaCom(c.saida / "PrevRec.txt", "11120800");
    const auto linhas = linhasCrLf(ler(c.saida / "PrevRec.txt"));
    ASSERT_EQ(linhas.size(), 6u);
    ASSERT_GT(linha, 1);
    ASSERT_LT(linha, 5) << "o registro novo não ficou no meio do arquivo";

    const auto r = compararPastas(antes, c.saida);
    EXPECT_EQ(diferentes(r), std::vector<std::string>{"PrevRec.txt"});
    const auto* f = achar(r, "PrevRec.txt");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->registros.size(), 1u);
    const auto& d = f->registros[0];
    EXPECT_EQ(d.mudanca, Mudanca::Incluido);
    EXPECT_EQ(d.chave, "Item da Receita 11120800");
    EXPECT_EQ(d.arquivoB, "PrevRec.txt");
    EXPECT_EQ(d.linhaB, linha);
    EXPECT_EQ(d.linhaA, 0);
    EXPECT_TRUE(d.campos.empty());
    EXPECT_EQ(f->registrosA, 3u);
    EXPECT_EQ(f->registrosB, 4u);

    // The other way round, the same record removed.
    const auto inversa = compararPastas(c.saida, antes);
    const auto* g = achar(inversa, "PrevRec.txt");
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->registros.size(), 1u);
    EXPECT_EQ(g->registros[0].mudanca, Mudanca::Removido);
    EXPECT_EQ(g->registros[0].chave, "Item da Receita 11120800");
    EXPECT_EQ(g->registros[0].linhaA, linha);
}

TEST_F(ComparacaoDeDuasGeracoes, ArquivoSoNumaPasta) {
    const auto depois = copia("depois");
    fs::remove(depois / "Fonte.txt");
    fs::remove(antes / "PrevRec.txt");
    const auto r = compararPastas(antes, depois);
    EXPECT_EQ(diferentes(r), (std::vector<std::string>{"Fonte.txt", "PrevRec.txt"}));
    const auto* f = achar(r, "Fonte.txt");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->presenca, Presenca::SoEmA);
    EXPECT_EQ(f->registrosA, 2u);
    EXPECT_TRUE(f->registros.empty());
    const auto* p = achar(r, "PrevRec.txt");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->presenca, Presenca::SoEmB);
    EXPECT_EQ(p->registrosB, 3u);
    EXPECT_NE(resumoComparacao(r).find("1 só na pasta A; 1 só na pasta B"), std::string::npos) << resumoComparacao(r);
}

TEST_F(ComparacaoDeDuasGeracoes, APastaContraElaMesma) {
    const auto r = compararPastas(antes, antes);
    EXPECT_TRUE(r.semDiferencas());
    std::size_t arquivos = 0;
    for (const auto& e : fs::directory_iterator(antes)) arquivos += e.is_regular_file() ? 1 : 0;
    EXPECT_EQ(r.arquivos.size(), arquivos);
    for (const auto& a : r.arquivos) {
        EXPECT_EQ(a.presenca, Presenca::Ambas) << a.nome;
        EXPECT_EQ(a.registrosA, a.registrosB) << a.nome;
    }
    EXPECT_NE(resumoComparacao(r).find("nenhuma diferença"), std::string::npos);
}

// Another run writes another generation date and time in every header: not a difference.
// The entity's name in the header is.
TEST_F(ComparacaoDeDuasGeracoes, DataEHoraDoHeaderNaoSaoDiferenca) {
    const auto depois = copia("depois");
    for (const auto& e : fs::directory_iterator(depois)) {
        auto linhas = linhasCrLf(ler(e.path()));
        linhas[0].replace(16, 18, "01/02/202723:59:59");
        grava(e.path(), juntaCrLf(linhas));
    }
    EXPECT_TRUE(compararPastas(antes, depois).semDiferencas());

    auto linhas = linhasCrLf(ler(depois / "Fonte.txt"));
    linhas[0].replace(52, 100, aEsquerda("CAMARA MUNICIPAL", 100));
    grava(depois / "Fonte.txt", juntaCrLf(linhas));
    const auto r = compararPastas(antes, depois);
    EXPECT_EQ(diferentes(r), std::vector<std::string>{"Fonte.txt"});
    const auto* f = achar(r, "Fonte.txt");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->cabecalho, (std::vector<CampoDiferente>{{"Nome da Entidade", "PREFEITURA MUNICIPAL", "CAMARA MUNICIPAL"}}));
    EXPECT_TRUE(f->registros.empty());
}

// The same records in another order, with their sequence numbers and the trailer as the
// new order gives them, are the same file.
TEST_F(ComparacaoDeDuasGeracoes, OrdemESequenciaNaoSaoDiferenca) {
    const auto depois = copia("depois");
    auto linhas = linhasCrLf(ler(depois / "PrevRec.txt"));
    ASSERT_EQ(linhas.size(), 5u);
    std::vector<std::string> corpos;
    for (std::size_t i = 3; i >= 1; --i) corpos.push_back(linhas[i].substr(0, 33));
    grava(depois / "PrevRec.txt", arquivo(linhas[0], corpos));
    ASSERT_NE(ler(depois / "PrevRec.txt"), ler(antes / "PrevRec.txt"));
    EXPECT_TRUE(compararPastas(antes, depois).semDiferencas());
}

TEST_F(ComparacaoDeDuasGeracoes, OQueNaoEArquivoDoSigaEErro) {
    // The run's error log and a PDF report beside the files are not court files, and not errors.
    const auto comLog = copia("com-log");
    grava(comLog / "LOG_ERROS.XML", "<xml/>");
    grava(comLog / "relatorio.pdf", "%PDF");
    EXPECT_TRUE(compararPastas(antes, comLog).semDiferencas());

    struct Caso {
        const char* nome;
        std::function<void(const fs::path&)> estraga;
        std::vector<std::string> naMensagem;
    } casos[] = {
        {"nome desconhecido", [](const fs::path& p) { grava(p / "LEIAME.txt", "texto\r\n"); },
         {"LEIAME.txt", "não é arquivo do SIGA"}},
        {"registro cortado",
         [](const fs::path& p) {
             auto l = linhasCrLf(ler(p / "Fonte.txt"));
             l[2].resize(100);
             grava(p / "Fonte.txt", juntaCrLf(l));
         },
         {"Fonte.txt", "a linha 3 tem 100 caracteres, e o registro tem 107"}},
        {"sem trailer",
         [](const fs::path& p) {
             auto l = linhasCrLf(ler(p / "PrevRec.txt"));
             l.pop_back();
             grava(p / "PrevRec.txt", juntaCrLf(l));
         },
         {"PrevRec.txt", "a última linha não é um trailer"}},
        {"outro arquivo com o nome de Fonte.txt",
         [](const fs::path& p) { fs::copy_file(p / "PrevRec.txt", p / "Fonte.txt", fs::copy_options::overwrite_existing); },
         {"Fonte.txt", "tem 43 caracteres, e o registro tem 107"}},
        {"arquivo vazio", [](const fs::path& p) { grava(p / "Fonte.txt", ""); }, {"Fonte.txt", "arquivo vazio"}},
    };
    int n = 0;
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const auto p = copia("estragada" + std::to_string(++n));
        caso.estraga(p);
        // On either side.
        for (const bool emA : {false, true}) {
            try {
                emA ? compararPastas(p, antes) : compararPastas(antes, p);
                ADD_FAILURE() << "sem erro";
            } catch (const ErroComparacao& e) {
                for (const auto& trecho : caso.naMensagem)
                    EXPECT_NE(std::string(e.what()).find(trecho), std::string::npos) << e.what();
            }
        }
    }

    const auto falta = c.pasta / "nao-existe";
    try {
        compararPastas(antes, falta);
        ADD_FAILURE() << "sem erro";
    } catch (const ErroComparacao& e) {
        EXPECT_EQ(std::string(e.what()), "A pasta \"" + settings::utf8DeCaminho(falta) + "\" não existe.");
    }
}

}  // namespace
