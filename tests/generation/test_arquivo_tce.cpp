/*
 * Tests the fixed-width court file machinery on a small person layout (type, a 4-wide code, a
 * 10-wide name, the sequence). The description checks (`validarDescricao`, `problemasDescricao`,
 * `problemasRegistros`) must name the fault and the file. `montaRegistro` must build records of
 * exactly the declared length and report fields that did not fit as `Estouro` entries.
 * `EscritorArquivoTce` writes the header, then the details, then the trailer on `concluir`, into a
 * temporary file in the same folder; only a finished file takes the real name. Dropped, refused or
 * failing files must leave neither the temporary file nor an old file of that name.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#ifdef __linux__
#include <csignal>
#include <sys/resource.h>
#endif

#include "format/funcoes.h"
#include "format/utf8.h"
#include "generation/arquivo_tce.h"
#include "generation/passos.h"
#include "banco_teste.h"

using namespace siga::generation;
using siga::format::Data;
namespace fs = std::filesystem;

namespace {

// The row the small layout reads: both fields are text, so a test can hand the code field digits
// with zeros, separators or too many digits.
struct Pessoa {
    std::string codigo;
    std::string nome;
};

// A small layout: type 1, code 4 (FORMATA_NUMERO), name 10 (clean text), sequence 10.

DescricaoArquivo<Pessoa> descricaoPessoas() {
    using Campo = CampoTce<Pessoa>;
    // 25 is the record length, 1 + 4 + 10 + 10; the last function gives each record its key, e.g.
    // "PESSOA 007" for code "007".
    return DescricaoArquivo<Pessoa>{
        25,
        {
            Campo::tipoRegistro(),
            Campo::numero("Código", 4, [](const Pessoa& p) { return p.codigo; }),
            Campo{"Nome", 10, [](const Pessoa& p) { return p.nome; }},
            Campo::sequencia(),
        },
        [](const Pessoa& p) { return "PESSOA " + p.codigo; }};
}

// Wraps a description as a step-like FormaDescricao (number 99, "Pessoas.txt"), so the validator
// runs without a registered step; the default tag fits the 15-character header field.
FormaDescricao forma(const DescricaoArquivo<Pessoa>& d, std::string tag = "Pessoas") {
    return FormaDescricao{99, "Pessoas.txt", std::move(tag), d.comprimentoRegistro, formaDosCampos(d)};
}

// Builds one record and drops the overflow list, for tests that look only at the text; no framing
// function is passed, so a layout with amount fields would throw here.
std::string monta(const DescricaoArquivo<Pessoa>& d, const Pessoa& p, int sequencia) {
    std::vector<Estouro> estouros;
    return montaRegistro(d, p, sequencia, "Pessoas.txt", estouros);
}

// Reads the whole file in binary mode, so CR LF pairs and single Windows-1252 bytes are compared
// exactly as written.
std::string leBytes(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

// A fixed clock: the header shows it as "05/01/2012" and "09:07:03".
const Relogio kAgora{Data(2012, 1, 5), 9, 7, 3};

std::string espacos(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

bool contem(const std::string& texto, const std::string& parte) {
    return texto.find(parte) != std::string::npos;
}

// The names in a folder. The tests compare lists of at most one name, so the unspecified order of
// directory_iterator does not matter; an empty list means no temporary file was left.
std::vector<std::string> entradas(const fs::path& pasta) {
    std::vector<std::string> nomes;
    for (const auto& e : fs::directory_iterator(pasta)) nomes.push_back(e.path().filename().string());
    return nomes;
}

}  // namespace

// The untouched layout passes both the throwing check and the one that lists problems.
TEST(DescricaoArquivo, DescricaoSaEhAceita) {
    EXPECT_NO_THROW(validarDescricao(forma(descricaoPessoas())));
    EXPECT_TRUE(problemasDescricao(forma(descricaoPessoas())).empty());
}

// Each case breaks one rule of a valid layout and expects the message to contain both a text about
// that rule and the file name.
TEST(DescricaoArquivo, DefeitosSaoApontados) {
    struct Caso {
        const char* nome;
        void (*estraga)(DescricaoArquivo<Pessoa>&);
        const char* trecho;
    };
    // Worked sums: name width 9 gives 1 + 4 + 9 + 10 = 24; length 184 against fields that sum to
    // 25; pop_back drops the sequence; the swap moves the sequence into third place.
    const Caso casos[] = {
        {"larguras não somam", [](DescricaoArquivo<Pessoa>& d) { d.campos[2].largura = 9; },
         "soma das larguras (24)"},
        {"comprimento errado", [](DescricaoArquivo<Pessoa>& d) { d.comprimentoRegistro = 184; },
         "comprimento do registro (184)"},
        {"sem sequência", [](DescricaoArquivo<Pessoa>& d) { d.campos.pop_back(); },
         "sequência deve aparecer uma vez"},
        {"sequência fora do fim",
         [](DescricaoArquivo<Pessoa>& d) { std::swap(d.campos[2], d.campos[3]); },
         "não é o último campo"},
        {"campo sem conteúdo", [](DescricaoArquivo<Pessoa>& d) { d.campos[1].valor = nullptr; },
         "sem conteúdo definido"},
        {"largura zero",
         [](DescricaoArquivo<Pessoa>& d) {
             // The name widened to 14 keeps the sum at 1 + 0 + 14 + 10 = 25, so the zero width is
             // the only fault.
             d.campos[1].largura = 0;
             d.campos[2].largura = 14;
         },
         "com largura 0"},
        {"tag longa", nullptr, "tag"},
    };
    for (const auto& c : casos) {
        auto d = descricaoPessoas();
        if (c.estraga) c.estraga(d);
        try {
            // The case without a breaker gets the tag "UmaTagComMaisDe15", 17 characters against
            // the header's 15, which is its only fault.
            validarDescricao(forma(d, c.estraga ? "Pessoas" : "UmaTagComMaisDe15"));
            // Reached only when the broken layout was accepted; the loop goes on to the next case.
            ADD_FAILURE() << c.nome << ": aceita";
        } catch (const ErroDescricaoTce& e) {
            EXPECT_TRUE(contem(e.what(), c.trecho)) << c.nome << ": " << e.what();
            EXPECT_TRUE(contem(e.what(), "Pessoas.txt")) << e.what();
        }
    }
}

// "007" loses its leading zeros and sits right-aligned in 4 ("   7"); "Ana" takes 7 spaces to fill
// 10; sequence 2 is right-aligned in 10.
TEST(MontaRegistro, CamposNaOrdemComSequencia) {
    const auto r = monta(descricaoPessoas(), Pessoa{"007", "Ana"}, 2);
    EXPECT_EQ(r, "1   7Ana       " + espacos(9) + "2");
}

TEST(MontaRegistro, QuebraDeLinhaNoCampoNaoChegaAoRegistro) {
    // The CR, LF and CR LF inside the name are removed, not replaced: "RuaABC" plus 4 spaces fills
    // the width of 10.
    const auto r = monta(descricaoPessoas(), Pessoa{"1", "Rua\r\nA\nB\rC"}, 3);
    EXPECT_EQ(r, "1   1RuaABC    " + espacos(9) + "3");
    EXPECT_EQ(r.find_first_of("\r\n"), std::string::npos);
}

TEST(MontaRegistro, TextoLongoCortadoNaLarguraEmCaracteres) {
    // Twelve "Ç", each two bytes in UTF-8, are cut to 10 characters, so the record has 25
    // characters though it holds more bytes.
    const auto r = monta(descricaoPessoas(), Pessoa{"12345", "ÇÇÇÇÇÇÇÇÇÇÇÇ"}, 2);
    EXPECT_EQ(siga::format::comprimento(r), 25u);
    // FORMATA_NUMERO of width 4 keeps the first four characters of "12345".
    EXPECT_EQ(r.substr(0, 5), "11234");
}

// Each case gives the code field's text and the digits an overflow must report; an empty code
// becomes four spaces and reports nothing.
TEST(MontaRegistro, NumeroMaiorQueOCampoSegueOLeiauteEEhApontado) {
    const auto d = descricaoPessoas();
    struct Caso {
        std::string codigo;
        std::string campo;    // the record's code field
        std::string alem;     // the digits reported, "" when it fits
    } casos[] = {
        {"1234", "1234", ""},
        {"0001234", "1234", ""},        // leading zeros are not digits of the number
        {"12.345", "1234", "12345"},    // separators are not digits either
        {"123456", "1234", "123456"},
        {"", "    ", ""},
    };
    for (const auto& c : casos) {
        std::vector<Estouro> estouros;
        const auto r = montaRegistro(d, Pessoa{c.codigo, "A"}, 2, "Pessoas.txt", estouros);
        // The code field occupies characters 1 to 4, right after the one-character record type.
        EXPECT_EQ(r.substr(1, 4), c.campo) << c.codigo;
        if (c.alem.empty()) {
            EXPECT_TRUE(estouros.empty()) << c.codigo;
        } else {
            // An overflow is one entry naming the field, its width and the number's digits without
            // separators or leading zeros.
            ASSERT_EQ(estouros.size(), 1u) << c.codigo;
            EXPECT_EQ(estouros[0].campo, "Código");
            EXPECT_EQ(estouros[0].largura, 4);
            EXPECT_EQ(estouros[0].digitos, c.alem);
        }
    }
}

// An amount field hands the row's amount to the writer's framing, with its width, the
// name the log gives it and the record's key (its own, or the description's); the framing's
// text goes into the record. Fields a rule of their own cut report the digits cut.
TEST(MontaRegistro, ValoresEnquadradosPeloEscritor) {
    using siga::database::Valor;
    // A row with two amounts that may be null, a code, and a cheque number longer than its field.
    struct Linha {
        std::string codigo;
        Valor a, b;
        std::string cheque;
    };
    using Campo = CampoTce<Linha>;
    // 29 = 1 + 3 + 4 + 4 + 7 + 10. "Valor A" has a fixed log name and uses the description's key;
    // "Valor B" computes both its name and its own key from the row.
    DescricaoArquivo<Linha> d{
        29,
        {
            Campo::tipoRegistro(),
            Campo::quantia("Valor A", 3, [](const Linha& l) { return l.a; }, "VALOR A"),
            Campo::quantia("Valor B", 4, [](const Linha& l) { return l.b; },
                           [](const Linha& l) { return "B" + l.codigo; },
                           [](const Linha& l) { return "CODIGO " + l.codigo + " B"; }),
            Campo::numero("Código", 4, [](const Linha& l) { return l.codigo; }),
            Campo{"Cheque", 7, [](const Linha& l) { return l.cheque.substr(0, 7); }},
            Campo::sequencia(),
        },
        [](const Linha& l) { return "CODIGO " + l.codigo; }};
    // The cheque's own cut rule: it returns the whole text when more than 7 characters were cut
    // away, and the empty string when nothing was cut.
    d.campos[4].cortado = [](const Linha& l) { return l.cheque.size() > 7 ? l.cheque : std::string(); };

    // One call of the framing function, with the amount as text or "(nulo)".
    struct Chamada {
        std::string valor;
        int largura;
        std::string rotulo, chave;
        bool operator==(const Chamada&) const = default;
    };
    std::vector<Chamada> chamadas;
    // Stands in for the writer's framing: it records its arguments and returns `largura` copies of
    // 'a' for "VALOR A", 'b' otherwise, so the record shows where each framed text landed.
    const auto enquadra = [&](const Valor& v, int largura, const std::string& rotulo, const std::string& chave) {
        chamadas.push_back({v.nulo() ? "(nulo)" : v.texto(), largura, rotulo, chave});
        return std::string(static_cast<std::size_t>(largura), rotulo == "VALOR A" ? 'a' : 'b');
    };
    std::vector<Estouro> estouros;
    // Amount a is null and b is "7"; code "12345" is too wide for 4 and the 9-digit cheque is cut
    // to 7, giving two overflows.
    const Linha l{"12345", Valor(), Valor(std::string("7")), "123456789"};
    const auto r = montaRegistro(d, l, 3, "Linhas.txt", estouros, enquadra);

    // Type "1", three 'a', four 'b', the code cut to "1234", the cheque cut to "1234567", then
    // sequence 3 right-aligned in 10.
    EXPECT_EQ(r, "1" + std::string("aaa") + "bbbb" + "1234" + "1234567" + "         3");
    // The calls follow field order; a null amount still reaches the framing, which decides what to
    // write.
    EXPECT_EQ(chamadas, (std::vector<Chamada>{{"(nulo)", 3, "VALOR A", "CODIGO 12345"},
                                              {"7", 4, "B12345", "CODIGO 12345 B"}}));
    // The code wider than its field, then the cheque its rule cut: in the order of the fields.
    ASSERT_EQ(estouros.size(), 2u);
    EXPECT_EQ(estouros[0].campo, "Código");
    EXPECT_EQ(estouros[0].digitos, "12345");
    EXPECT_EQ(estouros[1].campo, "Cheque");
    EXPECT_EQ(estouros[1].largura, 7);
    EXPECT_EQ(estouros[1].digitos, "123456789");

    // Without a key of its own, a record is named by its sequence number.
    d.chave = {};
    chamadas.clear();
    estouros.clear();
    // Field B keeps its own key function, so only field A falls back; code "1" and cheque "1" fit,
    // so no overflow is reported.
    montaRegistro(d, Linha{"1", Valor(), Valor(), "1"}, 8, "Linhas.txt", estouros, enquadra);
    ASSERT_EQ(chamadas.size(), 2u);
    EXPECT_EQ(chamadas[0].chave, "REGISTRO 8");
    EXPECT_EQ(chamadas[1].chave, "CODIGO 1 B");
    EXPECT_TRUE(estouros.empty());

    // The amount fields are amounts with a content, for the checks of the description.
    const auto forma = formaDosCampos(d);
    EXPECT_TRUE(forma[1].temValor);
    EXPECT_EQ(forma[1].formato, Formato::ValorEscrito);
    EXPECT_TRUE(forma[2].temValor);
    EXPECT_EQ(forma[2].formato, Formato::ValorEscrito);
    // Without the writer, an amount field cannot be framed.
    EXPECT_THROW(montaRegistro(d, l, 1, "Linhas.txt", estouros), ErroDescricaoTce);
}

// The digits of an amount text that do not fit the width, or "" when they do; the comma is no
// digit, so "1234,56" has six and fits 6.
TEST(MontaRegistro, ValorMaiorQueOCampo) {
    struct Caso {
        const char* texto;
        int largura;
        const char* alem;
    } casos[] = {
        {"1234,56", 6, ""},
        {"12345,67", 6, "1234567"},
        {"-1234,56", 7, ""},          // the sign takes one place: 6 digits fit in 7
        {"-12345,67", 7, "1234567"},
        {"0,00", 2, ""},
    };
    // "0,00" counts as fitting width 2 though it has three digit characters, as leading zeros do
    // for the code.
    for (const auto& c : casos) EXPECT_EQ(digitosDoValorAlemDaLargura(c.texto, c.largura), c.alem) << c.texto;
}

TEST(MontaRegistro, ComprimentoErradoEhRecusadoComArquivoERegistro) {
    auto d = descricaoPessoas();
    d.comprimentoRegistro = 26;  // the fields give 25
    try {
        // Fields summing to 25 against a declared 26 are refused when the record is built, with
        // the sequence kept in the exception.
        monta(d, Pessoa{"1", "A"}, 7);
        FAIL() << "aceito";
    } catch (const ErroRegistroTce& e) {
        EXPECT_EQ(e.sequencia(), 7);
        EXPECT_TRUE(contem(e.what(), "Pessoas.txt")) << e.what();
        EXPECT_TRUE(contem(e.what(), "Registro 7")) << e.what();
    }
}

// Header 162 = 1 + 15 + 10 + 8 + 4 + 10 + 4 + 100 + 10; each line gets CR LF; the trailer is "9"
// plus the line count right-aligned in 10.
TEST(EscritorArquivoTce, ArquivoDeDoisDetalhesByteABytes) {
    siga::teste::PastaTemporaria pasta("siga-arquivo");
    const auto d = descricaoPessoas();
    {
        EscritorArquivoTce escritor(pasta.caminho(), "Pessoas.txt", d.comprimentoRegistro);
        escritor.escreveHeader("Pessoas", kAgora, "1234", "Câmara");
        escritor.escreveDetalhe(monta(d, Pessoa{"1", "AÇO"}, escritor.proximaSequencia()));
        escritor.escreveDetalhe(monta(d, Pessoa{"22", "x😀y"}, escritor.proximaSequencia()));
        // Before `concluir` the count holds the header and the details; the trailer adds the
        // fourth line, and its sequence is that count.
        EXPECT_EQ(escritor.linhas(), 3);
        // Nothing under the real name until the file is complete.
        EXPECT_FALSE(fs::exists(pasta / "Pessoas.txt"));
        // The temporary file sits in the output folder itself, so finishing means renaming within
        // one folder.
        EXPECT_EQ(escritor.caminhoTemporario().parent_path(), pasta.caminho());
        EXPECT_TRUE(fs::exists(escritor.caminhoTemporario()));
        escritor.concluir();
        EXPECT_EQ(escritor.linhas(), 4);
        EXPECT_EQ(escritor.detalhes(), 2);
        EXPECT_EQ(escritor.tamanho(), 162u + 2 + 2 * (25 + 2) + 11 + 2);
    }
    // The entity name "Câmara" is written as "CAMARA" in the header, padded to 100.
    const std::string header = std::string("0") + "Pessoas" + espacos(8) + "05/01/2012" +
                               "09:07:03" + "   1" + "SIGA" + espacos(6) + "1234" + "CAMARA" +
                               espacos(94) + espacos(9) + "1";
    // In the details "Ç" becomes the single Windows-1252 byte 0xC7, and the emoji, which
    // Windows-1252 lacks, becomes "?".
    const std::string esperado = header + "\r\n" +
                                 "1   1A\xC7O" + espacos(7) + espacos(9) + "2\r\n" +
                                 "1  22x?y" + espacos(7) + espacos(9) + "3\r\n" +
                                 "9" + espacos(9) + "4\r\n";
    EXPECT_EQ(leBytes(pasta / "Pessoas.txt"), esperado);
    EXPECT_EQ(entradas(pasta.caminho()), std::vector<std::string>{"Pessoas.txt"});
    EXPECT_EQ(CONTA_LINHAS(pasta / "Pessoas.txt"), 3);
}

// An old file and a reader opened on it before the new file exists: both must see only the old
// bytes until `concluir`.
TEST(EscritorArquivoTce, ArquivoAntigoFicaInteiroAteAConclusao) {
    siga::teste::PastaTemporaria pasta("siga-arquivo");
    const std::string antigo = "arquivo de uma geração anterior\n";
    std::ofstream(pasta / "Pessoas.txt", std::ios::binary) << antigo;
    // Someone reading the old file while the new one is written.
    std::ifstream leitor(pasta / "Pessoas.txt", std::ios::binary);
    const auto d = descricaoPessoas();
    EscritorArquivoTce escritor(pasta.caminho(), "Pessoas.txt", d.comprimentoRegistro);
    escritor.escreveHeader("Pessoas", kAgora, "1", "E");
    // 5000 records of 27 bytes come to about 135 KB, more than any stream buffer holds, so data
    // really reaches the disk before the check.
    for (int i = 0; i < 5000; ++i) escritor.escreveDetalhe(monta(d, Pessoa{"1", "A"}, escritor.proximaSequencia()));  // past any buffer
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(leitor), {}), antigo);
    EXPECT_EQ(leBytes(pasta / "Pessoas.txt"), antigo);
    leitor.close();
    escritor.concluir();
    const auto bytes = leBytes(pasta / "Pessoas.txt");
    // Header 164 bytes, 5000 details of 27, and a trailer whose count is 1 + 5000 + 1 = 5002.
    EXPECT_EQ(bytes.size(), 162u + 2 + 5000 * (25 + 2) + 11 + 2);
    EXPECT_EQ(bytes.substr(bytes.size() - 13), "9" + espacos(6) + "5002\r\n");
    EXPECT_EQ(entradas(pasta.caminho()), std::vector<std::string>{"Pessoas.txt"});
}

TEST(EscritorArquivoTce, RegistroRecusadoNaoEhGravado) {
    siga::teste::PastaTemporaria pasta("siga-arquivo");
    const auto d = descricaoPessoas();
    EscritorArquivoTce escritor(pasta.caminho(), "Pessoas.txt", d.comprimentoRegistro);
    escritor.escreveHeader("Pessoas", kAgora, "1", "E");
    // "1   1curto" plus ten characters is 20 long against 25, so the writer refuses it: no line is
    // added and the next sequence is still 2.
    EXPECT_THROW(escritor.escreveDetalhe("1   1curto" + espacos(9) + "2"), ErroRegistroTce);
    EXPECT_EQ(escritor.linhas(), 1);
    escritor.escreveDetalhe(monta(d, Pessoa{"1", "A"}, escritor.proximaSequencia()));  // still sequence 2
    escritor.concluir();
    const auto bytes = leBytes(pasta / "Pessoas.txt");
    // Offset 164 skips the 162-character header and its CR LF.
    EXPECT_EQ(bytes.substr(164), "1   1A" + espacos(9) + espacos(9) + "2\r\n9" + espacos(9) + "3\r\n");
}

TEST(EscritorArquivoTce, PastaInexistenteNaoDeixaArquivoEDizQualArquivo) {
    siga::teste::PastaTemporaria pasta("siga-arquivo");
    try {
        // The constructor opens the file at once, so a missing folder fails there; the error names
        // the file and the folder is not created.
        EscritorArquivoTce escritor(pasta / "naoexiste", "Pessoas.txt", 25);
        FAIL() << "aberto";
    } catch (const ErroArquivoTce& e) {
        EXPECT_TRUE(contem(e.what(), "Pessoas.txt")) << e.what();
        EXPECT_TRUE(contem(e.what(), "não existe")) << e.what();
    }
    EXPECT_FALSE(fs::exists(pasta / "naoexiste"));
}

TEST(EscritorArquivoTce, DescarteEDestrutorRemovemTemporarioEArquivoAntigo) {
    // A file dropped midway leaves neither its temporary file nor an old file of its
    // name, which would pass for this run's.
    siga::teste::PastaTemporaria pasta("siga-arquivo");
    const auto d = descricaoPessoas();
    std::ofstream(pasta / "Pessoas.txt", std::ios::binary) << "antigo\n";
    {
        // Destroying the writer without `concluir` drops the run's file: the temporary file and
        // the old "antigo" file both go.
        EscritorArquivoTce escritor(pasta.caminho(), "Pessoas.txt", d.comprimentoRegistro);
        escritor.escreveHeader("Pessoas", kAgora, "1", "E");
        escritor.escreveDetalhe(monta(d, Pessoa{"1", "A"}, escritor.proximaSequencia()));
        // a failure of the run leaves the writer unconcluded
    }
    EXPECT_EQ(entradas(pasta.caminho()), std::vector<std::string>{});

    std::ofstream(pasta / "Pessoas.txt", std::ios::binary) << "antigo\n";
    EscritorArquivoTce escritor(pasta.caminho(), "Pessoas.txt", d.comprimentoRegistro);
    escritor.escreveHeader("Pessoas", kAgora, "1", "E");
    // Discarding explicitly has the same effect, and afterwards `concluir` is refused as a misuse.
    escritor.descartar();
    EXPECT_EQ(entradas(pasta.caminho()), std::vector<std::string>{});
    EXPECT_FALSE(escritor.concluido());
    EXPECT_THROW(escritor.concluir(), std::logic_error);
}

TEST(EscritorArquivoTce, DescartarDepoisDeConcluirNaoApagaNada) {
    siga::teste::PastaTemporaria pasta("siga-arquivo");
    const auto d = descricaoPessoas();
    EscritorArquivoTce escritor(pasta.caminho(), "Pessoas.txt", d.comprimentoRegistro);
    escritor.escreveHeader("Pessoas", kAgora, "1", "E");
    escritor.concluir();
    // After `concluir` the file belongs to the run, so discarding leaves it: 162 + 2 + 11 + 2
    // bytes, header and trailer.
    escritor.descartar();
    EXPECT_EQ(leBytes(pasta / "Pessoas.txt").size(), 162u + 2 + 11 + 2);
    EXPECT_EQ(entradas(pasta.caminho()), std::vector<std::string>{"Pessoas.txt"});
}

TEST(EscritorArquivoTce, SelecaoVaziaApagaArquivoAntigo) {
    siga::teste::PastaTemporaria pasta("siga-arquivo");
    std::ofstream(pasta / "Pessoas.txt", std::ios::binary) << "antigo\n";
    std::ofstream(pasta / "Outro.txt", std::ios::binary) << "fica\n";
    EscritorArquivoTce escritor(pasta.caminho(), "Pessoas.txt", 25);
    // For a selection with no rows only the old file of this name goes; other files in the folder
    // stay.
    escritor.removerAntigo();
    EXPECT_EQ(entradas(pasta.caminho()), std::vector<std::string>{"Outro.txt"});
}

// A registration whose description does not add up never reaches a run: the step table
// refuses it when it is built.
TEST(EscritorArquivoTce, DescricaoInvalidaEhRecusadaNoRegistro) {
    auto d = descricaoPessoas();
    d.comprimentoRegistro = 30;
    Passo p;
    p.numero = 99;
    p.rotulo = "099. PESSOAS";
    p.nomeArquivo = "Pessoas.txt";
    p.tag = "Pessoas";
    p.comprimentoRegistro = d.comprimentoRegistro;
    p.campos = formaDosCampos(d);
    p.gerar = [](ContextoGeracao&, ArquivoEmGeracao&) {};
    const auto problemas = problemasRegistros({p});
    ASSERT_EQ(problemas.size(), 1u);
    EXPECT_TRUE(contem(problemas[0], "comprimento do registro (30)")) << problemas[0];
}

#ifdef __linux__
// A limit of this process on system resources while it lives, to make a file operation
// fail even for a user who may write anywhere.
class LimiteTemporario {
public:
    // Keeps the previous limit and SIGXFSZ handler so the destructor can restore both; only the
    // soft limit is lowered.
    LimiteTemporario(int recurso, rlim_t limite) : recurso_(recurso) {
        ::getrlimit(recurso_, &anterior_);
        // Past the file size limit a write fails (EFBIG) instead of ending the process.
        sinal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit novo = anterior_;
        novo.rlim_cur = limite;
        ::setrlimit(recurso_, &novo);
    }
    // Restoring here matters: the following checks and tests open files and write normally again.
    ~LimiteTemporario() {
        ::setrlimit(recurso_, &anterior_);
        std::signal(SIGXFSZ, sinal_);
    }

private:
    int recurso_;
    rlimit anterior_{};
    void (*sinal_)(int) = SIG_DFL;
};

TEST(EscritorArquivoTce, TemporarioImpossivelDeCriarNaoDeixaArquivoAntigo) {
    siga::teste::PastaTemporaria pasta("siga-arquivo");
    std::ofstream(pasta / "Pessoas.txt", std::ios::binary) << "antigo\n";
    try {
        // With no file descriptors allowed the temporary file cannot be created; the limit object
        // dies during unwinding, before the catch block lists the folder.
        LimiteTemporario semDescritores(RLIMIT_NOFILE, 0);
        EscritorArquivoTce escritor(pasta.caminho(), "Pessoas.txt", 25);
        FAIL() << "aberto";
    } catch (const ErroArquivoTce& e) {
        EXPECT_EQ(e.arquivo(), pasta / "Pessoas.txt");
        EXPECT_EQ(std::string(e.what()), "Não foi possível criar o arquivo \"" +
                                             (pasta / "Pessoas.txt").string() +
                                             "\": arquivos abertos demais.");
    }
    // The failed open also removes the old file, so a stale file cannot pass for this run's.
    EXPECT_EQ(entradas(pasta.caminho()), std::vector<std::string>{});
}

TEST(EscritorArquivoTce, FalhaAoGravarNaoDeixaTemporarioNemArquivoAntigo) {
    // The file may not grow past 4 KB: with many rows the details fail as the buffer
    // goes to the disk, with few the conclusion does.
    for (const int detalhes : {5000, 200}) {
        siga::teste::PastaTemporaria pasta("siga-arquivo");
        std::ofstream(pasta / "Pessoas.txt", std::ios::binary) << "antigo\n";
        const auto d = descricaoPessoas();
        fs::path temporario;
        {
            // The inner scope ends both the limit and the writer before the folder is checked; 200
            // details already make 164 + 5400 bytes, past the 4096 limit.
            LimiteTemporario limite(RLIMIT_FSIZE, 4096);
            EscritorArquivoTce escritor(pasta.caminho(), "Pessoas.txt", d.comprimentoRegistro);
            temporario = escritor.caminhoTemporario();
            try {
                escritor.escreveHeader("Pessoas", kAgora, "1", "E");
                for (int i = 0; i < detalhes; ++i) escritor.escreveDetalhe(monta(d, Pessoa{"1", "A"}, escritor.proximaSequencia()));
                escritor.concluir();
                ADD_FAILURE() << detalhes << ": concluído";
            } catch (const ErroArquivoTce& e) {
                // The error names the final file name, not the temporary file, for either failure
                // point.
                EXPECT_EQ(e.arquivo(), pasta / "Pessoas.txt");
                EXPECT_EQ(std::string(e.what()), "Falha ao gravar o arquivo \"" +
                                                     (pasta / "Pessoas.txt").string() +
                                                     "\": o arquivo excede o tamanho permitido.")
                    << detalhes;
            }
            // A failed write leaves the writer unfinished for good: a later `concluir` is a misuse
            // and throws.
            EXPECT_FALSE(escritor.concluido());
            EXPECT_THROW(escritor.concluir(), std::logic_error);
        }
        // The temporary path was saved before the failure, because the writer is gone by now.
        EXPECT_FALSE(fs::exists(temporario)) << detalhes;
        EXPECT_EQ(entradas(pasta.caminho()), std::vector<std::string>{}) << detalhes;
    }
}
#endif
