/*
 * Tests the settings-file reader and writer against the forms installation files arrive in:
 * Windows-1252 or UTF-8 with or without the byte-order mark, CR LF or bare LF, padded names,
 * quoted values and comments. ArquivoIni is tied to a path, and each ler or gravar goes through
 * that file, while ConteudoIni parses and serializes text in memory. Files are built byte by byte
 * with gravarBytes and checked with lerBytes. Writes must land in place and append new keys and
 * sections, using Windows-1252 with CR LF unless the text needs UTF-8. Files that fail to parse
 * must raise ErroArquivoConfiguracao on both read and write, and must stay unchanged.
 */
#include <gtest/gtest.h>

#include "apoio_settings.h"
#include "settings/ini_file.h"

namespace siga::settings {
namespace {

using teste::gravarBytes;
using teste::lerBytes;
using teste::PastaTemporaria;

// --- Reading ------------------------------------------------------------------------

struct CasoLeitura {
    // Becomes the instantiation's name through the lambda at the end of INSTANTIATE_TEST_SUITE_P,
    // so it must be a valid test-name identifier.
    const char* descricao;
    // The exact file contents; every case encodes the same settings, so one test body checks them
    // all.
    std::string bytes;
};

class LeituraIni : public ::testing::TestWithParam<CasoLeitura> {};

// The same settings written in the ways the installation's files turn up.
TEST_P(LeituraIni, LeValoresSemDiferencaDeCaixaNemFinalDeLinha) {
    PastaTemporaria pasta;
    const auto arquivo = pasta / "orla.ini";
    gravarBytes(arquivo, GetParam().bytes);
    // The file is written before ArquivoIni is built, and each ler below must see the same values
    // whatever the case's encoding and line endings.
    ArquivoIni ini(arquivo);

    EXPECT_EQ(ini.ler("ORLA", "Ano"), "2012");
    // Section and key names match regardless of letter case, so all three spellings find the value
    // stored under Ano.
    EXPECT_EQ(ini.ler("orla", "ANO"), "2012");
    EXPECT_EQ(ini.ler("Orla", "caminho_base_dados"), "C:\\ORLA_8\\");
    // A key with nothing after '=' reads as empty, the same result as a missing key with no
    // fallback.
    EXPECT_EQ(ini.ler("ORLA", "Servidor"), "");
    // Accented values come back as UTF-8 whether the file held them as single Windows-1252 bytes
    // or as UTF-8 sequences.
    EXPECT_EQ(ini.ler("TCMBA", "NOME"), "JOSÉ");
    // In the last case this value is written in double quotes, and reading strips them.
    EXPECT_EQ(ini.ler("TCMBA", "PERIODO"), "03 - Março");
    EXPECT_EQ(ini.ler("TCMBA", "Ausente"), "");
    // The third argument is the fallback for a missing section or a missing key.
    EXPECT_EQ(ini.ler("Ausente", "Ano", "padrão"), "padrão");
    EXPECT_EQ(ini.ler("ORLA", "Ausente", "padrão"), "padrão");
}

// Four forms of the same settings: Windows-1252 with CR LF and a ';' comment, Windows-1252 with LF
// and no final newline, UTF-8 with the mark, and UTF-8 without it, with padding around brackets,
// names and values, a '#' comment and lowercase names.
INSTANTIATE_TEST_SUITE_P(
    Formatos, LeituraIni,
    ::testing::Values(
        CasoLeitura{"win1252_crlf",
                    "; instalação\r\n[ORLA]\r\nAno=2012\r\nServidor=\r\nCaminho_Base_Dados=C:\\ORLA_8\\\r\n"
                    "\r\n[TCMBA]\r\nNOME=JOS\xC9\r\nPERIODO=03 - Mar\xE7o\r\n"},
        CasoLeitura{"win1252_lf_sem_fim_de_linha",
                    "[ORLA]\nAno=2012\nServidor=\nCaminho_Base_Dados=C:\\ORLA_8\\\n"
                    "[TCMBA]\nNOME=JOS\xC9\nPERIODO=03 - Mar\xE7o"},
        CasoLeitura{"utf8_com_bom",
                    "\xEF\xBB\xBF[ORLA]\r\nAno=2012\r\nServidor=\r\nCaminho_Base_Dados=C:\\ORLA_8\\\r\n"
                    "[TCMBA]\r\nNOME=JOS\xC3\x89\r\nPERIODO=03 - Mar\xC3\xA7o\r\n"},
        CasoLeitura{"utf8_sem_bom_com_espacos",
                    "  [ ORLA ]  \n  Ano  =  2012  \n\tServidor =\nCaminho_Base_Dados= C:\\ORLA_8\\\n"
                    "# outro comentário\n[tcmba]\nnome=JOS\xC3\x89\nperiodo=\"03 - Mar\xC3\xA7o\"\n"}),
    [](const auto& info) { return std::string(info.param.descricao); });

// A missing file is not an error: reads give empty text and carregar yields content with no
// sections.
TEST(ArquivoIni, ArquivoAusenteLeVazio) {
    PastaTemporaria pasta;
    ArquivoIni ini(pasta / "nao_existe.ini");
    EXPECT_EQ(ini.ler("ORLA", "Ano"), "");
    EXPECT_TRUE(ini.carregar().secoes().empty());
}

TEST(ArquivoIni, PrimeiraOcorrenciaDaChaveValeEListasMantemAOrdem) {
    // A and a are one section, so z joins A's keys; x and X are one key, and the first occurrence,
    // x=1, wins.
    const auto c = ConteudoIni::analisar("[A]\nx=1\ny=2\nX=3\n[B]\nx=9\n[a]\nz=4\n", "t.ini");
    EXPECT_EQ(c.ler("A", "x"), "1");
    EXPECT_EQ(c.ler("A", "z"), "4");
    EXPECT_EQ(c.ler("B", "X"), "9");
    // secoes keeps first-seen order and spelling and lists a merged section once, while chaves
    // keeps every key line in file order, duplicates and spellings included.
    EXPECT_EQ(c.secoes(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(c.chaves("a"), (std::vector<std::string>{"x", "y", "X", "z"}));
    // A value keeps any "=" after the first one.
    EXPECT_EQ(ConteudoIni::analisar("[S]\nk=a=b\n", "t.ini").ler("S", "k"), "a=b");
}

// --- Writing ------------------------------------------------------------------------

TEST(ArquivoIni, GravarAtualizaNoLugarMantendoOResto) {
    PastaTemporaria pasta;
    const auto arquivo = pasta / "TCMBAPARAM.ini";
    // Besides the keys, the file has a lowercase key, a padded key, a blank line and comments,
    // which the writes must keep apart from line endings and encoding.
    gravarBytes(arquivo,
                "; parâmetros\n"
                "[Tcmba]\n"
                "nome=MARIA\n"
                "  Cpf = 123  \n"
                "\n"
                "; editor\n"
                "[PCMBA]\n"
                "BLOCO_NOTAS=C:\\windows\\notepad.exe\n");
    ArquivoIni ini(arquivo);

    ini.gravar("TCMBA", "NOME", "JOSÉ");                     // existing key, other spelling
    ini.gravar("tcmba", "PERIODO", "03 - Março");           // new key of an existing section
    ini.gravar("NOVA", "Chave", "valor");                    // new section

    // Windows-1252, CR LF; the key keeps its spelling; the new key follows the section's
    // last key; the new section goes at the end after a blank line.
    EXPECT_EQ(lerBytes(arquivo),
              "; par\xE2metros\r\n"
              "[Tcmba]\r\n"
              "nome=JOS\xC9\r\n"
              "  Cpf = 123  \r\n"
              "PERIODO=03 - Mar\xE7o\r\n"
              "\r\n"
              "; editor\r\n"
              "[PCMBA]\r\n"
              "BLOCO_NOTAS=C:\\windows\\notepad.exe\r\n"
              "\r\n"
              "[NOVA]\r\n"
              "Chave=valor\r\n");
    // These reads go back through the rewritten file, and the padded Cpf line still parses to 123.
    EXPECT_EQ(ini.ler("TCMBA", "nome"), "JOSÉ");
    EXPECT_EQ(ini.ler("TCMBA", "CPF"), "123");
    EXPECT_EQ(ini.ler("TCMBA", "PERIODO"), "03 - Março");
    EXPECT_EQ(ini.ler("pcmba", "bloco_notas"), "C:\\windows\\notepad.exe");
}

// An absent file is created holding just the new section and key.
TEST(ArquivoIni, GravarEmSecaoVaziaEArquivoNovo) {
    PastaTemporaria pasta;
    const auto arquivo = pasta / "novo.ini";
    ArquivoIni ini(arquivo);
    ini.gravar("S", "A", "1");
    EXPECT_EQ(lerBytes(arquivo), "[S]\r\nA=1\r\n");

    // [S] has no keys here, so the new key goes right after its header, before [T].
    gravarBytes(arquivo, "[S]\r\n[T]\r\nB=2\r\n");
    ini.gravar("s", "A", "1");
    EXPECT_EQ(lerBytes(arquivo), "[S]\r\nA=1\r\n[T]\r\nB=2\r\n");
}

// Two writes into a new file; each accented character is stored as one Windows-1252 byte and
// decoded back to UTF-8 on read.
TEST(ArquivoIni, AcentosEmWindows1252IdaEVolta) {
    PastaTemporaria pasta;
    const auto arquivo = pasta / "a.ini";
    ArquivoIni ini(arquivo);
    ini.gravar("TCMBA", "PERIODO", "03 - Março");
    ini.gravar("TCMBA", "NOME", "JOSÉ ANTÔNIO DA CONCEIÇÃO");
    EXPECT_EQ(lerBytes(arquivo),
              "[TCMBA]\r\nPERIODO=03 - Mar\xE7o\r\nNOME=JOS\xC9 ANT\xD4NIO DA CONCEI\xC7\xC3O\r\n");
    EXPECT_EQ(ini.ler("TCMBA", "PERIODO"), "03 - Março");
    EXPECT_EQ(ini.ler("TCMBA", "NOME"), "JOSÉ ANTÔNIO DA CONCEIÇÃO");
}

// Any write rewrites a UTF-8 file with the mark as Windows-1252 with CR LF, so the existing value
// is converted as well.
TEST(ArquivoIni, ArquivoUtf8ReescritoEmWindows1252) {
    PastaTemporaria pasta;
    const auto arquivo = pasta / "u.ini";
    gravarBytes(arquivo, "\xEF\xBB\xBF[S]\nNOME=JOS\xC3\x89\n");
    ArquivoIni(arquivo).gravar("S", "PERIODO", "03 - Março");
    EXPECT_EQ(lerBytes(arquivo), "[S]\r\nNOME=JOS\xC9\r\nPERIODO=03 - Mar\xE7o\r\n");
}

// A value with characters Windows-1252 cannot hold makes the whole file UTF-8 with the mark, so
// the value reads back unchanged.
TEST(ArquivoIni, TextoForaDoWindows1252NaoSePerde) {
    PastaTemporaria pasta;
    const auto arquivo = pasta / "u.ini";
    ArquivoIni ini(arquivo);
    ini.gravar("S", "NOME", "Ștefan → José");
    EXPECT_EQ(ini.ler("S", "NOME"), "Ștefan → José");
    EXPECT_EQ(lerBytes(arquivo), "\xEF\xBB\xBF[S]\r\nNOME=Ștefan → José\r\n");
}

// CR and LF are dropped from the value rather than written, so its text can never start a line of
// its own and become a section or key.
TEST(ArquivoIni, ValorComQuebraDeLinhaNaoCriaOutrasLinhas) {
    PastaTemporaria pasta;
    const auto arquivo = pasta / "q.ini";
    ArquivoIni ini(arquivo);
    ini.gravar("S", "NOME", "JOSÉ\r\n[OUTRA]\nX=1");
    EXPECT_EQ(ini.ler("S", "NOME"), "JOSÉ[OUTRA]X=1");
    EXPECT_FALSE(ini.carregar().temSecao("OUTRA"));
    EXPECT_EQ(lerBytes(arquivo), "[S]\r\nNOME=JOS\xC9[OUTRA]X=1\r\n");
}

TEST(ArquivoIni, ValorEntreAspasIdaEVolta) {
    PastaTemporaria pasta;
    ArquivoIni ini(pasta / "q.ini");
    // Reading strips enclosing quotes, so these values, including a lone quote and one in the
    // middle, check that writing keeps quotes that are part of the data.
    for (std::string v : {"\"C:\\Arquivos de Programas\\ed.exe\"", "'x'", "\"", "a\"b"}) {
        ini.gravar("S", "K", v);
        EXPECT_EQ(ini.ler("S", "K"), v);
    }
}

// definir throws std::invalid_argument for an empty section, a ']' in a section name, an '=' or
// line break in a key, or a key starting with ';', each of which would read back as something
// else.
TEST(ArquivoIni, NomesInvalidosSaoRecusados) {
    ConteudoIni c;
    EXPECT_THROW(c.definir("", "K", "v"), std::invalid_argument);
    EXPECT_THROW(c.definir("S]", "K", "v"), std::invalid_argument);
    EXPECT_THROW(c.definir("S", "K=1", "v"), std::invalid_argument);
    EXPECT_THROW(c.definir("S", "K\n", "v"), std::invalid_argument);
    EXPECT_THROW(c.definir("S", ";K", "v"), std::invalid_argument);
}

// After three writes in a row the folder must hold only the target file, so nothing used while
// saving is left behind, and the last value wins.
TEST(ArquivoIni, GravacaoNaoDeixaArquivoTemporario) {
    PastaTemporaria pasta;
    const auto arquivo = pasta / "p.ini";
    ArquivoIni ini(arquivo);
    for (int i = 0; i < 3; ++i) ini.gravar("S", "K", std::to_string(i));
    std::vector<std::string> nomes;
    for (const auto& e : std::filesystem::directory_iterator(pasta.caminho()))
        nomes.push_back(e.path().filename().string());
    EXPECT_EQ(nomes, (std::vector<std::string>{"p.ini"}));
    EXPECT_EQ(ini.ler("S", "K"), "2");
}

#ifndef _WIN32
TEST(ArquivoIni, GravacaoMantemAsPermissoes) {
    PastaTemporaria pasta;
    const auto arquivo = pasta / "p.ini";
    gravarBytes(arquivo, "[S]\n");
    namespace fs = std::filesystem;
    fs::permissions(arquivo, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ArquivoIni(arquivo).gravar("S", "K", "1");
    // Masking with fs::perms::all drops bits outside the permission set before comparing.
    EXPECT_EQ(fs::status(arquivo).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}
#endif

// A write into a missing folder throws ErroArquivoConfiguracao whose message names the file in
// UTF-8, and leaves no file.
TEST(ArquivoIni, GravarEmPastaInexistenteFalhaComMensagem) {
    PastaTemporaria pasta;
    const auto arquivo = pasta / "nao_existe" / "p.ini";
    try {
        ArquivoIni(arquivo).gravar("S", "K", "1");
        // FAIL returns from the test, so the existence check after the try block runs only after a
        // throw.
        FAIL() << "deveria falhar";
    } catch (const ErroArquivoConfiguracao& e) {
        const std::string m = e.what();
        EXPECT_NE(m.find("Não foi possível gravar o arquivo de configurações"), std::string::npos) << m;
        EXPECT_NE(m.find(utf8DeCaminho(arquivo)), std::string::npos) << m;
    }
    EXPECT_FALSE(std::filesystem::exists(arquivo));
}

// --- Files that are not settings files ----------------------------------------------

struct CasoInvalido {
    const char* descricao;
    std::string bytes;
    const char* causa;  // part of the message
};

class ArquivoInvalido : public ::testing::TestWithParam<CasoInvalido> {};

// Each invalid file must fail on both read and write with a message that names the path and a
// cause; a failed write also says the file was not changed, and the bytes are compared to prove
// it.
TEST_P(ArquivoInvalido, RecusadoComMensagemENuncaSobrescrito) {
    PastaTemporaria pasta;
    const auto arquivo = pasta / "TCMBAPARAM.ini";
    gravarBytes(arquivo, GetParam().bytes);
    ArquivoIni ini(arquivo);

    auto confere = [&](const std::string& m) {
        EXPECT_NE(m.find("O arquivo \"" + utf8DeCaminho(arquivo) +
                         "\" não é um arquivo de configurações válido"),
                  std::string::npos)
            << m;
        EXPECT_NE(m.find(GetParam().causa), std::string::npos) << m;
    };
    try {
        ini.ler("S", "K");
        // ADD_FAILURE, unlike FAIL, lets the test continue to the write attempt and the byte
        // check.
        ADD_FAILURE() << "a leitura deveria falhar";
    } catch (const ErroArquivoConfiguracao& e) {
        confere(e.what());
    }
    try {
        ini.gravar("S", "K", "1");
        ADD_FAILURE() << "a gravação deveria falhar";
    } catch (const ErroArquivoConfiguracao& e) {
        confere(e.what());
        EXPECT_NE(std::string(e.what()).find("O arquivo não foi alterado."), std::string::npos);
    }
    EXPECT_EQ(lerBytes(arquivo), GetParam().bytes);
}

// The explicit lengths keep the embedded NUL bytes that would otherwise end the literals; the
// causes number lines from 1.
INSTANTIATE_TEST_SUITE_P(
    Casos, ArquivoInvalido,
    ::testing::Values(
        CasoInvalido{"binario", std::string("MZ\x90\0\x03\0\0\0[S]\nK=1\n", 16), "dados binários"},
        CasoInvalido{"texto_comum", "[S]\nK=1\nisto não é um arquivo de configurações\n",
                     "a linha 3 (\"isto não é um arquivo de configurações\") não é uma seção"},
        CasoInvalido{"secao_sem_fechar", "[S\nK=1\n", "a linha 1 (\"[S\") abre uma seção"},
        CasoInvalido{"utf16", std::string("\xFF\xFE[\0S\0]\0", 8), "UTF-16"}),
    [](const auto& info) { return std::string(info.param.descricao); });

// A first key that begins with "ï»¿" (the UTF-8 mark's bytes read as ANSI) keeps its
// name: written back in ANSI those bytes would be taken for the mark and lost, and the
// line would read as a section.
TEST(ConteudoIni, TextoQueComecaComOsBytesDaMarcaUtf8VoltaIgual) {
    const std::string original = "\xC3\xAF\xC2\xBB\xC2\xBF[\xC3\xA7] A=1\r\n";
    const ConteudoIni ini = ConteudoIni::analisar(original, "orla.ini");
    // The line has bytes before '[', so it is not a section header but a key line with "=".
    ASSERT_TRUE(ini.secoes().empty());
    const ConteudoIni relido = ConteudoIni::analisar(ini.serializar(), "orla.ini");
    EXPECT_EQ(relido.secoes(), ini.secoes());
    // Comparing the serialized text of both rounds shows the output is stable, not merely
    // readable.
    EXPECT_EQ(relido.serializar(), ini.serializar());
}

}  // namespace
}  // namespace siga::settings
