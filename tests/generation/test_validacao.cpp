// The check of a folder before it is sent: what a real run writes passes, and each way a
// file gets broken on its way (an edited byte, a deleted line, an editor that saves LF
// or UTF-8, a cut record, a file of another unit, year or month, a stray file) is told
// at its line and column. Positions come from the court's layouts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "apoio_geracao.h"
#include "generation/validacao.h"
#include "registros_esperados.h"

using namespace siga;
using namespace siga::teste;
using namespace siga::generation;
namespace fs = std::filesystem;

namespace {

// Reads the whole file as bytes; binary mode keeps CR LF and any UTF-8 or stray byte exactly as on
// disk.
std::string ler(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Overwrites the file with exactly these bytes, so each case starts from its own content alone.
void grava(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

// Compares the messages as the user reads them, "file:line:column: field: message", through
// textoProblema.
std::vector<std::string> textos(const std::vector<ProblemaValidacao>& ps) {
    std::vector<std::string> v;
    for (const auto& p : ps) v.push_back(textoProblema(p));
    return v;
}

// Splits a file written with CR LF into its lines without terminators; juntaCrLf puts them back,
// so an edited copy differs from the run's file only by the edit.
std::vector<std::string> linhasCrLf(const std::string& bytes) {
    std::vector<std::string> v;
    std::size_t i = 0;
    while (i < bytes.size()) {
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

// An empty option turns that comparison off: without a month, for example, any competence passes.
OpcoesValidacao opcoes(std::optional<std::string> unidade, std::optional<int> ano, std::optional<int> mes) {
    OpcoesValidacao o;
    o.unidade = std::move(unidade);
    o.ano = ano;
    o.mes = mes;
    return o;
}

// Unit 1234, January of 2012: what the fixture's run writes, so a clean run reports nothing with
// these options.
const OpcoesValidacao DE_1234_JANEIRO = opcoes("1234", 2012, 1);

// A January run with two related resource sources (Fonte.txt: two records, four lines)
// and a revenue forecast (PrevRec.txt).
class ValidacaoDeUmaGeracao : public ::testing::Test {
protected:
    // Two sources give Fonte.txt two detail records between header and trailer, four lines; the
    // revenue row makes PrevRec.txt, so the folder holds more than the file under test.
    void SetUp() override {
        c.sql("INSERT INTO FONCODIGO (FONCODIGO, FONCODIGODESC, FONCODIGOTCE) VALUES ('01', 'Recursos Ordinarios', '0102')");
        c.sql("INSERT INTO FONCODIGO (FONCODIGO, FONCODIGODESC, FONCODIGOTCE) VALUES ('02', 'Recursos Vinculados', '0103')");
        c.sql("INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, COD_TCE, EXTRA, TOTOR) VALUES (1, 1, '1.1.1.2.02.00', "
              "'11120200', 'N', 1000.5)");
        c.gerar(c.parametros());
        ASSERT_TRUE(fs::exists(c.saida / "Fonte.txt"));
        ASSERT_TRUE(fs::exists(c.saida / "PrevRec.txt"));
        fonte = ler(c.saida / "Fonte.txt");
        // Fonte.txt, 107 characters a record: type 1, unit 2-5, court source 6-9, local
        // source 10-13, description 14-93, exercise 94-97, sequence 98-107.
        ASSERT_EQ(linhasCrLf(fonte).size(), 4u);
    }

    // Validates the whole folder; the cases below break only Fonte.txt, so every expected message
    // is about it.
    std::vector<std::string> problemas(const OpcoesValidacao& o = DE_1234_JANEIRO) {
        return textos(validarPasta(c.saida, o).problemas);
    }

    CenarioGeracao c;
    std::string fonte;
};

// A nonzero number means the file name was matched to a layout; Fonte.txt is file 11, and its line
// count includes header and trailer.
TEST_F(ValidacaoDeUmaGeracao, OQueAGeracaoEscreveEstaLimpo) {
    const auto r = validarPasta(c.saida, DE_1234_JANEIRO);
    EXPECT_TRUE(r.limpo()) << ::testing::PrintToString(textos(r.problemas));
    bool viuFonte = false;
    for (const auto& a : r.arquivos) {
        EXPECT_EQ(a.problemas, 0u) << a.nome;
        EXPECT_NE(a.numero, 0) << a.nome;
        if (a.nome == "Fonte.txt") {
            viuFonte = true;
            EXPECT_EQ(a.numero, 11);
            EXPECT_EQ(a.linhas, 4);
        }
    }
    EXPECT_TRUE(viuFonte);
    // Without options, the same.
    EXPECT_TRUE(validarPasta(c.saida, {}).limpo());
}

// Each case rewrites Fonte.txt with a broken copy of the run's own file and expects exactly the
// listed messages, in that order.
TEST_F(ValidacaoDeUmaGeracao, CadaEstragoDoArquivoNaSuaLinhaEColuna) {
    auto linhas = linhasCrLf(fonte);
    struct Caso {
        const char* nome;
        std::string bytes;
        std::vector<std::string> esperado;
    };
    // Line and column are 1-based, as in the messages, so trocaByte(2, 4, 'X') changes the fourth
    // column of the first detail, inside the unit field 2-5.
    auto trocaByte = [&](int linha, int coluna, char c) {
        auto v = linhas;
        v[static_cast<std::size_t>(linha - 1)][static_cast<std::size_t>(coluna - 1)] = c;
        return juntaCrLf(v);
    };
    auto semLinha = [&](int linha) {
        auto v = linhas;
        v.erase(v.begin() + linha - 1);
        return juntaCrLf(v);
    };
    auto cortada = [&](int linha, std::size_t n) {
        auto v = linhas;
        v[static_cast<std::size_t>(linha - 1)].resize(n);
        return juntaCrLf(v);
    };
    std::string soLf;
    for (const auto& l : linhas) soLf += l + "\n";
    // "RECURSOS ..." with its E (column 15) as É in UTF-8: one character, two bytes.
    auto utf8 = linhas;
    // Offset 14 is column 15; the two-byte É is reported at the character's column, 15.
    utf8[1].replace(14, 1, "\xC3\x89");
    std::string tagErrada = linhas[0];
    // The tag fills columns 2-16, 15 wide, so the padded "Fonte" becomes a padded "Fontes".
    tagErrada.replace(1, 15, "Fontes         ");
    auto comTag = linhas;
    comTag[0] = tagErrada;

    const Caso casos[] = {
        {"letra no número", trocaByte(2, 4, 'X'),
         {"Fonte.txt:2:4: Unidade Gestora: \"12X4\" não é número: só algarismos, alinhados à direita com espaços à "
          "esquerda"}},
        {"linha apagada", semLinha(2),
         {"Fonte.txt:2:98: Sequencial: é 3, mas a linha 2 deve ter 2 (linha apagada, repetida ou fora de ordem?)",
          "Fonte.txt:3:2: Sequencial: o trailer informa 4 linhas, mas o arquivo tem 3"}},
        {"header apagado", semLinha(1),
         {"Fonte.txt:1:1: Tipo de Registro: a primeira linha deve ser o header (tipo 0), mas é do tipo \"1\"",
          "Fonte.txt:3:2: Sequencial: o trailer informa 4 linhas, mas o arquivo tem 3"}},
        {"trailer apagado", semLinha(4),
         {"Fonte.txt:3:1: Tipo de Registro: a última linha deve ser o trailer (tipo 9), mas é do tipo \"1\"; o "
          "arquivo parece cortado"}},
        {"só LF", soLf,
         {"Fonte.txt:1:163: Fim de Linha: linha terminada só com LF, sem CR; o SIGA espera CR LF (4 linhas assim no "
          "arquivo)"}},
        {"UTF-8", juntaCrLf(utf8), {"Fonte.txt:2:15: Codificação: texto em UTF-8 (É); o SIGA espera Windows-1252"}},
        {"marca de UTF-8", "\xEF\xBB\xBF" + fonte,
         {"Fonte.txt:1:1: Codificação: o arquivo começa com a marca de UTF-8 (BOM); o SIGA espera texto em "
          "Windows-1252"}},
        {"registro cortado", cortada(3, 50),
         {"Fonte.txt:3:51: Registro: registro com 50 caracteres; o leiaute exige 107 (registro cortado)"}},
        {"header cortado", cortada(1, 100),
         {"Fonte.txt:1:101: Registro: header com 100 caracteres; o leiaute exige 162 (registro cortado)"}},
        {"registro com um caractere a mais", [&] {
             auto v = linhas;
             // One blank past the 107 columns, so the record is flagged at column 108.
             v[2] += " ";
             return juntaCrLf(v);
         }(),
         {"Fonte.txt:3:108: Registro: registro com 108 caracteres; o leiaute exige 107"}},
        {"sem CR LF no fim", fonte.substr(0, fonte.size() - 2),
         {"Fonte.txt:4:12: Fim de Linha: a última linha não termina com CR LF"}},
        {"tag de outro arquivo", juntaCrLf(comTag),
         {"Fonte.txt:1:2: Tag do Arquivo: \"Fontes         \" no header; o arquivo Fonte.txt leva a tag \"Fonte\""}},
        {"tipo de registro trocado", trocaByte(3, 1, '2'),
         {"Fonte.txt:3:1: Tipo de Registro: registro de detalhe deve ser do tipo 1, mas é do tipo \"2\""}},
        {"byte que Windows-1252 não tem", trocaByte(2, 20, '\x81'),
         {"Fonte.txt:2:20: Codificação: byte 81 não é caractere de Windows-1252"}},
        {"linha em branco depois do trailer", fonte + "\r\n",
         {"Fonte.txt:4:1: Tipo de Registro: trailer (tipo 9) antes do fim do arquivo",
          "Fonte.txt:5:0: Registro: linha vazia"}},
        {"vazio", "", {"Fonte.txt:0:0: Arquivo: arquivo vazio; todo arquivo tem header, registros e trailer"}},
    };
    // SCOPED_TRACE names the failing case, since the same file is rewritten for each one.
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        grava(c.saida / "Fonte.txt", caso.bytes);
        EXPECT_EQ(problemas(), caso.esperado);
    }
}

// Column 49 is the header's unit, offset 48; details carry their unit at column 2, and no message
// names the trailer.
TEST_F(ValidacaoDeUmaGeracao, UnidadeAnoEMesDaPasta) {
    // Another unit: the header (column 49) and each record's unit (column 2).
    const std::vector<std::string> outraUnidade = {
        "Fonte.txt:1:49: Unidade Gestora: é 1234, mas a pasta é da Unidade Gestora 999",
        "Fonte.txt:2:2: Unidade Gestora: é 1234, mas a pasta é da Unidade Gestora 999",
        "Fonte.txt:3:2: Unidade Gestora: é 1234, mas a pasta é da Unidade Gestora 999",
    };
    std::vector<std::string> soFonte;
    // rfind at position 0 is a prefix test that keeps only Fonte.txt's messages, since the run's
    // other file reports its own.
    for (const auto& p : problemas(opcoes("999", std::nullopt, std::nullopt)))
        if (p.rfind("Fonte.txt:", 0) == 0) soFonte.push_back(p);
    EXPECT_EQ(soFonte, outraUnidade);
    // The unit as typed with a leading zero is the same unit.
    EXPECT_EQ(problemas(opcoes("01234", 2012, 1)).size(), 0u);

    // Another year: the exercise fields (column 94); the header's generation date
    // (2026) is not before it.
    soFonte.clear();
    for (const auto& p : problemas(opcoes(std::nullopt, 2013, std::nullopt)))
        if (p.rfind("Fonte.txt:", 0) == 0) soFonte.push_back(p);
    EXPECT_EQ(soFonte, (std::vector<std::string>{
                           "Fonte.txt:2:94: Exercício: é 2012, mas a pasta é do exercício 2013",
                           "Fonte.txt:3:94: Exercício: é 2012, mas a pasta é do exercício 2013",
                       }));
    // A file generated before its exercise began.
    soFonte.clear();
    // A year later than the header's generation date flags that date at column 17.
    for (const auto& p : problemas(opcoes(std::nullopt, 2027, std::nullopt)))
        if (p.rfind("Fonte.txt:1:", 0) == 0) soFonte.push_back(p);
    EXPECT_EQ(soFonte, (std::vector<std::string>{
                           "Fonte.txt:1:17: Data de Geração: \"12/12/2026\" é anterior ao exercício 2027"}));
    // Resource sources are an initial file: another month changes nothing in it.
    for (const auto& p : problemas(opcoes(std::nullopt, std::nullopt, 7))) EXPECT_NE(p.rfind("Fonte.txt", 0), 0u) << p;
}

// Unknown names, a name that differs only in case, and a file of a layout this version does not
// generate are each reported; a batch's log and report, and anything inside a subfolder, are not.
TEST_F(ValidacaoDeUmaGeracao, NomesQueOSigaNaoConhece) {
    grava(c.saida / "Fontes.txt", fonte);
    grava(c.saida / "fonte.TXT", fonte);
    grava(c.saida / "Diaria.txt", "x\r\n");
    grava(c.saida / ".Fonte.txt.ab12.tmp", fonte);
    // A batch's error log and report beside the files are the run's, not strangers.
    grava(c.saida / "LOG_ERROS.XML", "<xml/>");
    grava(c.saida / "erros.PDF", "%PDF");
    fs::create_directories(c.saida / "antigos");  // a folder is not looked into
    grava(c.saida / "antigos" / "qualquer.txt", "x");
    // The expected messages come in byte order of the names, so ".Fonte..." comes first and
    // lower-case "fonte.TXT" last.
    const auto r = validarPasta(c.saida, DE_1234_JANEIRO);
    EXPECT_EQ(textos(r.problemas),
              (std::vector<std::string>{
                  ".Fonte.txt.ab12.tmp:0:0: Arquivo: nome de arquivo desconhecido; não é arquivo do SIGA",
                  "Diaria.txt:0:0: Arquivo: arquivo 051. DIÁRIAS DE EMPENHO não é gerado nesta versão do leiaute; não "
                  "o envie",
                  "Fontes.txt:0:0: Arquivo: nome de arquivo desconhecido; não é arquivo do SIGA",
                  "fonte.TXT:0:0: Arquivo: nome com maiúsculas e minúsculas trocadas; o nome do arquivo é Fonte.txt",
              }));
    // Stray files alone make the folder unclean, even though every known file is right.
    EXPECT_FALSE(r.limpo());
}

// A missing path and a path that is a file both throw rather than report; an empty folder returns
// no files and is not clean.
TEST(Validacao, PastaQueNaoSeLe) {
    PastaTemporaria p{"siga-validacao"};
    EXPECT_THROW(validarPasta(p.caminho() / "nao-existe", {}), ErroPastaValidacao);
    grava(p.caminho() / "arquivo.txt", "x");
    EXPECT_THROW(validarPasta(p.caminho() / "arquivo.txt", {}), ErroPastaValidacao);
    // An empty folder has nothing to send: not clean.
    fs::create_directories(p.caminho() / "vazia");
    const auto r = validarPasta(p.caminho() / "vazia", {});
    EXPECT_TRUE(r.arquivos.empty());
    EXPECT_FALSE(r.limpo());
}

// ---------------------------------------------------------------------------------------
// The kinds of field, on a small description: type 1, unit 2-5 (number), amount 6-21,
// date 22-29, competence 30-35 (number, yyyymm), sequence 36-45.

Passo passoDeTeste(bool inicial = false) {
    // A 45-column layout: widths 1 + 4 + 16 + 8 + 6 + 10 add up to comprimentoRegistro, giving
    // field columns 1, 2, 6, 22, 30 and 36.
    Passo p;
    p.numero = 99;
    p.rotulo = "099. TESTE";
    p.nomeArquivo = "Teste.txt";
    p.tag = "Teste";
    p.inicial = inicial;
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

std::string arquivoDeTeste(const std::vector<std::string>& corpos, const std::string& cabecalho = header("Teste")) {
    std::vector<std::string> linhas{cabecalho};
    int n = 1;
    for (const auto& c : corpos) linhas.push_back(c + seq(++n));
    linhas.push_back(trailer(n + 1));
    return juntaCrLf(linhas);
}

// validarConteudo checks bytes against one layout without a folder; inicial marks the layout as an
// initial file, whose competence is never compared.
std::vector<std::string> problemasDoTeste(const std::string& bytes, const OpcoesValidacao& o, bool inicial = false) {
    return textos(validarConteudo("Teste.txt", bytes, passoDeTeste(inicial), o));
}

TEST(Validacao, CamposDeNumeroValorEData) {
    const OpcoesValidacao marco = opcoes("1234", 2012, 3);
    // The folder is for March 2012, and each bad case reports the column of the first offending
    // character. 29022012 passes because 2012 is a leap year. In "0503201A" the A is at 22 + 7 =
    // 29, and in "5/3/2012" the slash is at 23. The amount's comma is 13 past column 6, at 19. A
    // blank-led amount fails at its first column, 6, and "12  " fails at its first trailing blank,
    // column 4.
    struct Caso {
        std::string corpo;
        std::vector<std::string> esperado;
    } casos[] = {
        {"1" "1234" "0000000000012345" "05032012" "201203", {}},
        {"1" "1234" "0000000000000000" "        " "201203", {}},  // no date: blank
        {"1" "  12" "0000000000012345" "29022012" "201203",
         {"Teste.txt:2:2: Unidade Gestora: é 12, mas a pasta é da Unidade Gestora 1234"}},
        {"1" "1234" "0000000000012345" "31022012" "201203",
         {"Teste.txt:2:22: Data do Pagamento: \"31022012\" não é uma data que exista (ddmmaaaa)"}},
        {"1" "1234" "0000000000012345" "0503201A" "201203",
         {"Teste.txt:2:29: Data do Pagamento: \"0503201A\" não é data: ddmmaaaa só com algarismos, ou em branco"}},
        {"1" "1234" "0000000000012345" "5/3/2012" "201203",
         {"Teste.txt:2:23: Data do Pagamento: \"5/3/2012\" não é data: ddmmaaaa só com algarismos, ou em branco"}},
        {"1" "1234" "0000000000123,45" "05032012" "201203",
         {"Teste.txt:2:19: Valor Pago: \"0000000000123,45\" não é valor: só algarismos, com os centavos e zeros à "
          "esquerda"}},
        {"1" "1234" "           12345" "05032012" "201203",
         {"Teste.txt:2:6: Valor Pago: \"           12345\" não é valor: só algarismos, com os centavos e zeros à "
          "esquerda"}},
        {"1" "12  " "0000000000012345" "05032012" "201203",
         {"Teste.txt:2:4: Unidade Gestora: \"12  \" não é número: só algarismos, alinhados à direita com espaços à "
          "esquerda"}},
        {"1" "1234" "0000000000012345" "05032012" "201202",
         {"Teste.txt:2:30: Competência: é 201202, mas a pasta é da competência 201203 (aaaamm)"}},
        {"1" "1234" "0000000000012345" "05032012" "201103",
         {"Teste.txt:2:30: Competência: é 201103, mas a pasta é da competência 201203 (aaaamm)"}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.corpo);
        EXPECT_EQ(problemasDoTeste(arquivoDeTeste({caso.corpo}), marco), caso.esperado);
    }
    // Without a month, any competence; an initial file's competence is never compared.
    const std::string deFevereiro = arquivoDeTeste({"1" "1234" "0000000000012345" "05032012" "201202"});
    // Without a month, the February competence passes in a March-dated folder.
    EXPECT_TRUE(problemasDoTeste(deFevereiro, opcoes("1234", 2012, std::nullopt)).empty());
    // The same file marked initial passes the March options, since its competence is skipped.
    EXPECT_TRUE(problemasDoTeste(deFevereiro, marco, true).empty());
    // Only the month, or only the year, named.
    EXPECT_EQ(problemasDoTeste(deFevereiro, opcoes(std::nullopt, std::nullopt, 3)),
              std::vector<std::string>{"Teste.txt:2:30: Competência: é 201202, mas a pasta é do mês 03"});
    // With only month 2 named, 201202 matches and nothing is reported.
    EXPECT_TRUE(problemasDoTeste(deFevereiro, opcoes(std::nullopt, std::nullopt, 2)).empty());
    EXPECT_EQ(problemasDoTeste(deFevereiro, opcoes(std::nullopt, 2013, std::nullopt)),
              std::vector<std::string>{"Teste.txt:2:30: Competência: é 201202, mas a pasta é do exercício 2013"});
}

// inicio is a 0-based offset; the messages give it as a 1-based column, so offset 16 becomes
// column 17.
TEST(Validacao, CamposDoHeader) {
    struct Caso {
        std::size_t inicio;  // 0-based
        std::string texto;
        std::string esperado;
    } casos[] = {
        {16, "31/02/2026", "Teste.txt:1:17: Data de Geração: \"31/02/2026\" não é uma data DD/MM/AAAA"},
        {16, "2026-12-12", "Teste.txt:1:17: Data de Geração: \"2026-12-12\" não é uma data DD/MM/AAAA"},
        {26, "24:00:00", "Teste.txt:1:27: Hora de Geração: \"24:00:00\" não é uma hora HH:MM:SS"},
        {34, "0001", "Teste.txt:1:35: Constante: \"0001\"; o header leva \"   1\""},
        {38, "SIGB", "Teste.txt:1:39: Sistema: \"SIGB      \"; o header leva \"SIGA\""},
        {48, "    ", "Teste.txt:1:49: Unidade Gestora: \"    \" não é um código de Unidade Gestora"},
        {152, "         2",
         "Teste.txt:1:153: Sequencial: é 2, mas a linha 1 deve ter 1 (linha apagada, repetida ou fora de ordem?)"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.esperado);
        std::string h = header("Teste");
        // Only the replaced bytes change, so each case yields exactly one problem.
        h.replace(caso.inicio, caso.texto.size(), caso.texto);
        // No options are given, yet four blanks are still flagged because they are not a unit code
        // at all.
        EXPECT_EQ(problemasDoTeste(arquivoDeTeste({"1" "1234" "0000000000012345" "05032012" "201203"}, h), {}),
                  std::vector<std::string>{caso.esperado});
    }
}

// Every record has the invalid date 99999999, one problem each.
TEST(Validacao, UmArquivoTodoErradoNaoEnterraOsOutros) {
    std::vector<std::string> corpos(LIMITE_PROBLEMAS_POR_ARQUIVO + 50,
                                    "1" "1234" "0000000000012345" "99999999" "201203");
    std::size_t naoListados = 0;
    int linhas = 0;
    const auto ps = validarConteudo("Teste.txt", arquivoDeTeste(corpos), passoDeTeste(), {}, &linhas, &naoListados);
    // The list stops at LIMITE_PROBLEMAS_POR_ARQUIVO and the 50 left over are only counted; the
    // line count still takes every record plus header and trailer.
    EXPECT_EQ(ps.size(), LIMITE_PROBLEMAS_POR_ARQUIVO);
    EXPECT_EQ(naoListados, 50u);
    EXPECT_EQ(linhas, static_cast<int>(corpos.size()) + 2);
    EXPECT_EQ(ps.front().linha, 2);
    EXPECT_EQ(ps.back().linha, static_cast<int>(LIMITE_PROBLEMAS_POR_ARQUIVO) + 1);
}

// nomeDaParte puts _n before the extension; parteDoNome returns n only for exactly base_n.txt with
// n positive and without a leading zero, and 0 for anything else, the whole name included.
TEST(Validacao, NomesDasPartes) {
    EXPECT_EQ(nomeDaParte("Dotacao.txt", 1), "Dotacao_1.txt");
    EXPECT_EQ(nomeDaParte("Dotacao.txt", 12), "Dotacao_12.txt");
    struct Caso {
        const char* nome;
        std::size_t parte;
    } casos[] = {
        {"Dotacao_1.txt", 1}, {"Dotacao_12.txt", 12}, {"Dotacao.txt", 0},       {"Dotacao_.txt", 0},
        {"Dotacao_01.txt", 0}, {"Dotacao_x.txt", 0},  {"Dotacao_1.txt.bak", 0}, {"MinhaDotacao_1.txt", 0},
        {"Dotacao_2", 0},      {"Dotacao_0.txt", 0},
    };
    for (const Caso& caso : casos) EXPECT_EQ(parteDoNome("Dotacao.txt", caso.nome), caso.parte) << caso.nome;
}

// A March run with 4901 budget lines: Dotacao_1.txt (4900 records) and Dotacao_2.txt.
TEST(Validacao, ArquivoEmPartes) {
    // 4901 budget lines split into a first part of 4900 records and a second part of one; the
    // whole name is not written.
    CenarioGeracao c;
    c.sql("INSERT INTO FONCODIGO (FONCODIGO, FONCODIGODESC, FONCODIGOTCE) VALUES ('01', 'Recursos Ordinarios', '0102')");
    c.sql("INSERT INTO CONPLA_TCE (BALCO, TITCO, SEQ_TCE, TIPO) VALUES ('333903000', 'CONTA', '1', 'S')");
    // The block inserts N rows numbered 1 to N in FICHA and DOTAC, all else equal, inserted within
    // March.
    c.sql("EXECUTE BLOCK (N INTEGER = ?) AS DECLARE I INTEGER = 0; BEGIN WHILE (I < N) DO BEGIN I = I + 1; "
          "INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, "
          "CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, FONCODIGO, DOTAC, EXTRA, DT_INSERIR) VALUES "
          "(:I, 1, '02', '03', '0301', '0001', '12', '361', '0015', '2005', '339030000000', '3', '3', '90', '30', "
          "'00', '01', :I, 'N', '10.03.2012'); END END",
          {4901});
    const auto r = c.gerar(c.parametros("03 - Março"));
    ASSERT_EQ(r.desfecho, DesfechoGeracao::Sucesso) << r.mensagem.texto;
    ASSERT_TRUE(fs::exists(c.saida / "Dotacao_1.txt"));
    ASSERT_TRUE(fs::exists(c.saida / "Dotacao_2.txt"));
    ASSERT_FALSE(fs::exists(c.saida / "Dotacao.txt"));

    const auto limpo = validarPasta(c.saida, opcoes("1234", 2012, 3));
    EXPECT_TRUE(limpo.limpo()) << ::testing::PrintToString(textos(limpo.problemas));
    for (const auto& a : limpo.arquivos)
        if (a.nome == "Dotacao_1.txt") {
            EXPECT_EQ(a.numero, 13);
            // 4900 records plus header and trailer give 4902 lines.
            EXPECT_EQ(a.linhas, 4902);
        }

    // A part missing in the numbering, and the whole file beside its parts.
    fs::rename(c.saida / "Dotacao_2.txt", c.saida / "Dotacao_3.txt");
    fs::copy_file(c.saida / "Dotacao_1.txt", c.saida / "Dotacao.txt");
    EXPECT_EQ(textos(validarPasta(c.saida, opcoes("1234", 2012, 3)).problemas),
              (std::vector<std::string>{
                  "Dotacao.txt:0:0: Arquivo: a pasta tem também Dotacao_1.txt; o arquivo vai inteiro ou em partes, "
                  "não dos dois jeitos",
                  "Dotacao_3.txt:0:0: Arquivo: falta a parte Dotacao_2.txt",
              }));
}

// The check reads what each field holds from its description: a date field declared as
// plain text would pass unchecked.
TEST(Validacao, CamposDeDataDeclaradosComoData) {
    // Only produced steps are checked: every 8-wide field whose name starts with "Data " must be
    // declared with a format other than Texto.
    for (const Passo& p : PASSOS()) {
        if (p.tipo != TipoPasso::Produzido) continue;
        for (const FormaCampo& c : p.campos) {
            if (c.largura == 8 && c.nome.rfind("Data ", 0) == 0) {
                EXPECT_NE(c.formato, Formato::Texto) << p.nomeArquivo << ": " << c.nome;
            }
        }
    }
}

}  // namespace
