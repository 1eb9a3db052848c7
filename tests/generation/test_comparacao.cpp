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
#include "generation/comparacao.h"

using namespace siga;
using namespace siga::teste;
using namespace siga::generation;
namespace fs = std::filesystem;

namespace siga::generation {
bool operator==(const CampoDiferente& a, const CampoDiferente& b) {
    return a.campo == b.campo && a.antes == b.antes && a.depois == b.depois;
}
void PrintTo(const CampoDiferente& c, std::ostream* o) { *o << c.campo << ": " << c.antes << " -> " << c.depois; }
}  // namespace siga::generation

namespace {

std::string ler(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void grava(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

std::vector<std::string> linhasCrLf(const std::string& bytes) {
    std::vector<std::string> v;
    for (std::size_t i = 0; i < bytes.size();) {
        const auto fim = bytes.find("\r\n", i);
        v.push_back(bytes.substr(i, fim - i));
        i = fim + 2;
    }
    return v;
}

std::string juntaCrLf(const std::vector<std::string>& linhas) {
    std::string s;
    for (const auto& l : linhas) s += l + "\r\n";
    return s;
}

// The line (from 1) of a file holding `trecho`; 0 when none does.
int linhaCom(const fs::path& arquivo, const std::string& trecho) {
    const auto v = linhasCrLf(ler(arquivo));
    for (std::size_t i = 0; i < v.size(); ++i)
        if (v[i].find(trecho) != std::string::npos) return static_cast<int>(i) + 1;
    return 0;
}

std::string aDireita(const std::string& s, std::size_t largura) { return std::string(largura - s.size(), ' ') + s; }
std::string aEsquerda(const std::string& s, std::size_t largura) { return s + std::string(largura - s.size(), ' '); }
std::string seq(int n) { return aDireita(std::to_string(n), 10); }

std::string header(const std::string& tag, const std::string& data = "12/12/2026", const std::string& hora = "10:20:30",
                   const std::string& nome = "PREFEITURA MUNICIPAL") {
    return "0" + aEsquerda(tag, 15) + data + hora + "   1" + aEsquerda("SIGA", 10) + "1234" + aEsquerda(nome, 100) + seq(1);
}

// A whole file: the header, the records (without their sequence number) and the trailer.
std::string arquivo(const std::string& cabecalho, const std::vector<std::string>& corpos) {
    std::vector<std::string> linhas{cabecalho};
    int n = 1;
    for (const auto& c : corpos) linhas.push_back(c + seq(++n));
    linhas.push_back("9" + seq(n + 1));
    return juntaCrLf(linhas);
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

// ---------------------------------------------------------------------------------------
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
