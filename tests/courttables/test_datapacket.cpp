/*
 * Checks the reader and writer of DATAPACKET XML tables: lerPacoteDados and lerPacoteDadosMemoria
 * turn a file or a byte string into a PacoteDados of fields, parameters and rows, and
 * gravarPacoteDados or gerarXmlPacoteDados turn one back into XML. Parameterized suites push the
 * same expectations through several encodings of one table and through many damaged inputs, each
 * of which must throw ErroPacoteDados naming the file and the cause. The writing tests build one
 * packet holding nulls, markup characters, control characters and extreme numbers, then check the
 * round trip, the bytes written, the replacement of an existing file and that a failed write
 * leaves the old file untouched. Fixtures come from the court tables' folder; written files go to
 * a temporary folder of each test.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "courttables/datapacket.h"
#include "pasta_temporaria.h"

namespace siga::courttables {
namespace {

using teste::fixture;
using teste::PastaTemporaria;

// Reads the whole file as raw bytes; binary mode stops any newline conversion, and a file that
// cannot be opened gives an empty string.
std::string lerBytes(const std::filesystem::path& arquivo) {
    std::ifstream entrada(arquivo, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(entrada)), std::istreambuf_iterator<char>());
}

// Writes the bytes unchanged; the file is closed when saida goes out of scope at the end of the
// function.
void gravarBytes(const std::filesystem::path& arquivo, const std::string& bytes) {
    std::ofstream saida(arquivo, std::ios::binary);
    saida << bytes;
}

// ---------------------------------------------------------------------------
// Encodings: every way the same two rows can be stored reads as the same UTF-8 text.

class CodificacaoDoArquivo : public ::testing::TestWithParam<const char*> {};

// Every fixture listed below must give the same two fields and two rows, with text in UTF-8
// whatever the file's encoding.
TEST_P(CodificacaoDoArquivo, DaOsMesmosValoresEmUtf8) {
    const PacoteDados pacote = lerPacoteDados(fixture(GetParam()));

    ASSERT_EQ(pacote.campos.size(), 2u);
    EXPECT_EQ(pacote.campos[0].nome, "CODIGO");
    EXPECT_EQ(pacote.campos[0].tipo, "string");
    EXPECT_EQ(pacote.campos[0].largura, 30);
    EXPECT_EQ(pacote.campos[1].nome, "DESCRICAO");
    EXPECT_EQ(pacote.campos[1].largura, 255);

    ASSERT_EQ(pacote.linhas.size(), 2u);
    EXPECT_EQ(pacote.linhas[0][0], Valor("1100000"));
    EXPECT_EQ(pacote.linhas[0][1], Valor("ESPECIFICA\xC3\x87\xC3\x83O"));  // ESPECIFICAÇÃO
    // The literal in this source is UTF-8, the form the reader must return.
    EXPECT_EQ(pacote.linhas[1][1], Valor("Órgão & Função"));
}

// Declared UTF-8, Windows-1252 and ISO-8859-1, then undeclared Windows-1252, UTF-8 and UTF-8 with
// a BOM; the undeclared ones need the reader to tell the encoding from the bytes.
INSTANTIATE_TEST_SUITE_P(Pacote, CodificacaoDoArquivo,
                         ::testing::Values("utf8_declarado.xml", "win1252_declarado.xml",
                                           "iso88591_declarado.xml", "win1252_sem_declaracao.xml",
                                           "utf8_sem_declaracao.xml",
                                           "utf8_bom_sem_declaracao.xml"));

TEST(PacoteMemoria, ReferenciasNumericasEBytesWindows1252) {
    // A Windows-1252 packet whose accents come partly as bytes, partly as references.
    const std::string bytes =
        "<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
        "<FIELD attrname=\"D\" fieldtype=\"string\" WIDTH=\"20\"/></FIELDS><PARAMS/></METADATA>"
        "<ROWDATA><ROW D=\"A\xC7\xC3O &#199;&#195;O &#x20AC; \x80\"/></ROWDATA></DATAPACKET>";
    // The second argument is the name used in error messages, as the path is for lerPacoteDados.
    const PacoteDados pacote = lerPacoteDadosMemoria(bytes, "memoria");
    ASSERT_EQ(pacote.linhas.size(), 1u);
    // Raw bytes and numeric references, decimal or hexadecimal, decode to the same UTF-8: \x80 in
    // Windows-1252 and &#x20AC; both end as €.
    EXPECT_EQ(pacote.linhas[0][0], Valor("AÇÃO ÇÃO € €"));
}

TEST(PacoteMemoria, NuloVazioAtributosDesconhecidosERowStateInserida) {
    const std::string xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<DATAPACKET Version="2.0"><METADATA><FIELDS>
<FIELD attrname="A" fieldtype="string" WIDTH="5" required="true"/>
<FIELD attrname="B" fieldtype="i4"/>
<FIELD attrname="M" fieldtype="bin.hex" SUBTYPE="Text"/>
<FIELD attrname="V" fieldtype="fixed" DECIMALS="2" WIDTH="15"/>
</FIELDS><PARAMS CHANGE_LOG="1 0 4 2 0 4" LCID="1046"/></METADATA>
<ROWDATA>
<ROW RowState="4" A="" B="7" XPTO="ignorado"/>
<ROW RowState="4" M="linha 1&#13;&#10;linha 2" V="12.50"/>
</ROWDATA></DATAPACKET>)";
    const PacoteDados pacote = lerPacoteDadosMemoria(xml, "memoria");

    ASSERT_EQ(pacote.campos.size(), 4u);
    // Attributes the field has no member for are kept in outrosAtributos, here required.
    EXPECT_EQ(pacote.campos[0].outrosAtributos,
              (Atributos{{"required", "true"}}));
    // A field with no WIDTH has no largura at all, not zero.
    EXPECT_FALSE(pacote.campos[1].largura.has_value());
    EXPECT_EQ(pacote.campos[2].tipo, "bin.hex");
    EXPECT_EQ(pacote.campos[2].subtipo, "Text");
    EXPECT_EQ(pacote.campos[3].decimais, 2);
    EXPECT_EQ(pacote.campos[3].largura, 15);
    // The change log no longer applies once the rows are read.
    EXPECT_EQ(pacote.parametros, (Atributos{{"LCID", "1046"}}));

    // One value per field, in field order: an attribute present but empty gives "", an absent one
    // nullopt; unknown row attributes such as XPTO are dropped, and RowState 4 rows are kept as
    // plain rows.
    ASSERT_EQ(pacote.linhas.size(), 2u);
    EXPECT_EQ(pacote.linhas[0], (std::vector<Valor>{"", "7", std::nullopt, std::nullopt}));
    // &#13;&#10; inside an attribute comes back as a real CR LF.
    EXPECT_EQ(pacote.linhas[1],
              (std::vector<Valor>{std::nullopt, std::nullopt, "linha 1\r\nlinha 2", "12.50"}));
}

// An empty ROWDATA is a valid empty table, unlike a missing one, which the invalid cases reject.
TEST(PacoteMemoria, RowDataVaziaEUmaTabelaVazia) {
    const PacoteDados pacote = lerPacoteDadosMemoria(
        "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS><FIELD attrname=\"A\" fieldtype=\"i4\"/>"
        "</FIELDS><PARAMS/></METADATA><ROWDATA/></DATAPACKET>",
        "memoria");
    EXPECT_EQ(pacote.campos.size(), 1u);
    EXPECT_TRUE(pacote.linhas.empty());
}

// ---------------------------------------------------------------------------
// Damaged files: an error naming the file and the cause, never an empty table.

struct CasoInvalido {
    const char* arquivo;
    const char* causa;
};

class ArquivoInvalido : public ::testing::TestWithParam<CasoInvalido> {};

// Each bad file must throw ErroPacoteDados whose message holds the quoted path and the case's
// cause; returning normally fails the test.
TEST_P(ArquivoInvalido, FalhaNomeandoArquivoECausa) {
    const auto caminho = fixture(GetParam().arquivo);
    try {
        lerPacoteDados(caminho);
        FAIL() << "nenhum erro para " << GetParam().arquivo;
    } catch (const ErroPacoteDados& e) {
        const std::string mensagem = e.what();
        // textoCaminho gives the form of the path the reader puts in its message.
        EXPECT_NE(mensagem.find("Arquivo \"" + textoCaminho(caminho) + "\""), std::string::npos)
            << mensagem;
        EXPECT_NE(mensagem.find(GetParam().causa), std::string::npos) << mensagem;
    }
}

// The last case has an empty name, so the path is the fixture folder itself.
INSTANTIATE_TEST_SUITE_P(
    Pacote, ArquivoInvalido,
    ::testing::Values(CasoInvalido{"inexistente.xml", "não encontrado"},
                      CasoInvalido{"vazio.xml", "inválido: arquivo vazio"},
                      CasoInvalido{"truncado.xml", "truncado"},
                      CasoInvalido{"nao_xml.xml", "não é um documento XML"},
                      CasoInvalido{"sem_fields.xml", "falta o elemento FIELDS"},
                      CasoInvalido{"sem_datapacket.xml", "<TABELA>, e não <DATAPACKET>"},
                      CasoInvalido{"sem_rowdata.xml", "falta o elemento ROWDATA"},
                      CasoInvalido{"utf8_declarado_bytes_win1252.xml",
                                   "declarado como UTF-8, mas com bytes inválidos em UTF-8 na "
                                   "linha 2"},
                      CasoInvalido{"", "é uma pasta"}));

// ErroPacoteDados is caught as std::runtime_error, so callers catching the standard type also see
// it.
TEST(PacoteInvalido, ErroEhRuntimeError) {
    EXPECT_THROW(lerPacoteDados(fixture("vazio.xml")), std::runtime_error);
}

TEST(PacoteInvalido, XmlMalformadoDizLinhaEColuna) {
    const std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS></FIELDS></METADATA>\n"
        "<ROWDATA><ROW A=\"1\"></ROWDATA></DATAPACKET>\n";
    try {
        lerPacoteDadosMemoria(xml, "LOG_ERROS.XML");
        FAIL();
    } catch (const ErroPacoteDados& e) {
        // Line 3: the name of the </ROWDATA> that closes nothing is at column 23.
        EXPECT_STREQ(e.what(),
                     "Arquivo \"LOG_ERROS.XML\" inválido: XML malformado na linha 3, coluna 23 "
                     "(marca de fechamento não corresponde à de abertura)");
    }
}

struct CasoMemoriaInvalida {
    const char* nome;
    std::string xml;
    const char* causa;
};

class PacoteMemoriaInvalido : public ::testing::TestWithParam<CasoMemoriaInvalida> {};

// Same check as ArquivoInvalido, on strings given the fixed name X.XML.
TEST_P(PacoteMemoriaInvalido, FalhaComACausa) {
    try {
        lerPacoteDadosMemoria(GetParam().xml, "X.XML");
        FAIL() << GetParam().nome;
    } catch (const ErroPacoteDados& e) {
        EXPECT_NE(std::string(e.what()).find("Arquivo \"X.XML\" inválido: "), std::string::npos);
        EXPECT_NE(std::string(e.what()).find(GetParam().causa), std::string::npos) << e.what();
    }
}

// Opening shared by most cases, ending just inside FIELDS.
const std::string kMeta = "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>";

// The last argument names each case by its nome, so a failure shows which case broke; the names
// must be unique and valid test names.
INSTANTIATE_TEST_SUITE_P(
    Pacote, PacoteMemoriaInvalido,
    ::testing::Values(
        CasoMemoriaInvalida{"so_espacos", "  \r\n ", "arquivo vazio"},
        CasoMemoriaInvalida{"sem_metadata", "<DATAPACKET><ROWDATA/></DATAPACKET>",
                            "falta o elemento METADATA"},
        CasoMemoriaInvalida{"campo_sem_nome",
                            kMeta + "<FIELD fieldtype=\"i4\"/></FIELDS></METADATA><ROWDATA/></DATAPACKET>",
                            "sem o atributo attrname"},
        CasoMemoriaInvalida{"campo_repetido",
                            kMeta + "<FIELD attrname=\"A\" fieldtype=\"i4\"/><FIELD attrname=\"A\" "
                                    "fieldtype=\"i4\"/></FIELDS></METADATA><ROWDATA/></DATAPACKET>",
                            "campo \"A\" repetido"},
        CasoMemoriaInvalida{"largura_invalida",
                            kMeta + "<FIELD attrname=\"A\" fieldtype=\"string\" WIDTH=\"x\"/>"
                                    "</FIELDS></METADATA><ROWDATA/></DATAPACKET>",
                            "WIDTH \"x\" inválido no campo \"A\""},
        CasoMemoriaInvalida{"codificacao_desconhecida",
                            "<?xml version=\"1.0\" encoding=\"KOI8-R\"?>" + kMeta +
                                "</FIELDS></METADATA><ROWDATA/></DATAPACKET>",
                            "codificação \"KOI8-R\" não suportada"},
        CasoMemoriaInvalida{"truncado_apos_linha_completa",
                            kMeta + "<FIELD attrname=\"A\" fieldtype=\"i4\"/></FIELDS></METADATA>"
                                    "<ROWDATA><ROW A=\"1\"/>",
                            "está truncado"},
        CasoMemoriaInvalida{"truncado_no_nome_da_marca",
                            kMeta + "<FIELD attrname=\"A\" fieldtype=\"i4\"/></FIELDS></METADATA>"
                                    "<ROWDATA><ROW A=\"1\"/><RO",
                            "está truncado"},
        // A row deleted or replaced in a pending change log must not come back as a row.
        CasoMemoriaInvalida{"linha_modificada_pendente",
                            kMeta + "<FIELD attrname=\"A\" fieldtype=\"i4\"/></FIELDS></METADATA>"
                                    "<ROWDATA><ROW A=\"1\"/><ROW RowState=\"8\" A=\"2\"/></ROWDATA>"
                                    "</DATAPACKET>",
                            "a linha 2 traz alterações pendentes"},
        CasoMemoriaInvalida{"linha_excluida_pendente",
                            kMeta + "<FIELD attrname=\"A\" fieldtype=\"i4\"/></FIELDS></METADATA>"
                                    "<ROWDATA><ROW RowState=\"2\" A=\"1\"/></ROWDATA></DATAPACKET>",
                            "RowState=\"2\""}),
    [](const auto& info) { return std::string(info.param.nome); });

// ---------------------------------------------------------------------------
// Writing.

PacoteDados pacoteCompleto() {
    // Covers every kind of field the helpers build plus a fixed field with decimals and an extra
    // attribute, so the round trip touches every field member.
    PacoteDados p;
    p.campos = {campoTexto("CODIGO", 30), campoInteiro("SEQ"), campoReal("VANO1"),
                campoMemo("SOLUCAO")};
    Campo fixo;
    fixo.nome = "VALOR";
    fixo.tipo = "fixed";
    fixo.largura = 15;
    fixo.decimais = 2;
    fixo.outrosAtributos = {{"required", "true"}};
    p.campos.push_back(fixo);
    p.parametros = {{"LCID", "1046"}};
    // Rows hold an empty string next to nulls, XML markup and quotes, CR LF and tab, signed and
    // extreme numbers, and spaces at both ends; a writer that stored "" and null alike would fail
    // the round trip.
    p.linhas = {
        {"1100000", "1", "1500000.25", "INFORME NO MODULO \"RELACIONAMENTO\"", "10.00"},
        {"", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"ESPECIFICAÇÃO & <RECEITA> 'única' \"aspas\"", "-3", "0", "linha 1\r\nlinha 2\tfim",
         "-0.50"},
        {"  espaços nas pontas  ", "2147483647", "1e-05", "", std::nullopt},
    };
    return p;
}

TEST(GravarPacote, IdaEVoltaMantemCamposLinhasNulosETexto) {
    PastaTemporaria pasta;
    const auto arquivo = pasta / "LOG_ERROS.XML";
    const PacoteDados original = pacoteCompleto();

    gravarPacoteDados(original, arquivo);
    const PacoteDados lido = lerPacoteDados(arquivo);

    // Equality covers field definitions, parameters and every value, nulls included.
    EXPECT_EQ(lido, original);
}

TEST(GravarPacote, EscreveUtf8ComDeclaracaoESemArquivoTemporarioSobrando) {
    PastaTemporaria pasta;
    const auto arquivo = pasta / "ESP_RECEITA_2012_BA.XML";
    gravarPacoteDados(pacoteCompleto(), arquivo);

    const std::string bytes = lerBytes(arquivo);
    // rfind from position 0 checks that the file begins with this exact declaration.
    EXPECT_EQ(bytes.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>", 0), 0u);
    // Non-ASCII letters are written as raw UTF-8, while &, < and > are escaped.
    EXPECT_NE(bytes.find("ESPECIFICA\xC3\x87\xC3\x83O &amp; &lt;RECEITA&gt;"), std::string::npos);
    // CR, LF and tab become numeric references, so they survive inside an attribute value.
    EXPECT_NE(bytes.find("linha 1&#13;&#10;linha 2&#9;fim"), std::string::npos);

    // Only the target may be left in the folder after writing; a leftover temporary file would
    // raise the count.
    std::size_t arquivos = 0;
    for (const auto& entrada : std::filesystem::directory_iterator(pasta.caminho())) {
        (void)entrada;
        ++arquivos;
    }
    EXPECT_EQ(arquivos, 1u);
}

// A smaller packet written over a larger one leaves nothing of the old one.
TEST(GravarPacote, SubstituiArquivoExistenteInteiro) {
    PastaTemporaria pasta;
    const auto arquivo = pasta / "REL.XML";
    gravarPacoteDados(pacoteCompleto(), arquivo);

    PacoteDados menor;
    menor.campos = {campoTexto("BALCO", 20)};
    menor.linhas = {{"111"}};
    gravarPacoteDados(menor, arquivo);

    EXPECT_EQ(lerPacoteDados(arquivo), menor);
}

TEST(GravarPacote, PastaInexistenteFalhaNomeandoArquivo) {
    PastaTemporaria pasta;
    // The parent folder does not exist, so the write must fail and say so.
    const auto arquivo = pasta / "nao_existe" / "LOG_ERROS.XML";
    try {
        gravarPacoteDados(pacoteCompleto(), arquivo);
        FAIL();
    } catch (const ErroPacoteDados& e) {
        EXPECT_NE(std::string(e.what()).find("Não foi possível gravar o arquivo \"" +
                                             textoCaminho(arquivo) + "\""),
                  std::string::npos)
            << e.what();
        EXPECT_NE(std::string(e.what()).find("não existe"), std::string::npos) << e.what();
    }
}

TEST(GravarPacote, ValorInvalidoNaoTocaNoArquivoExistente) {
    PastaTemporaria pasta;
    const auto arquivo = pasta / "REL.XML";
    gravarPacoteDados(pacoteCompleto(), arquivo);
    const std::string antes = lerBytes(arquivo);

    PacoteDados ruim;
    ruim.campos = {campoTexto("A", 10)};
    ruim.linhas = {{std::string("\xC7\xC3O")}};  // Windows-1252 bytes, not UTF-8
    // The write fails on the invalid UTF-8, and the check below proves the existing file is
    // unchanged.
    EXPECT_THROW(gravarPacoteDados(ruim, arquivo), ErroPacoteDados);

    EXPECT_EQ(lerBytes(arquivo), antes);
}

// One value for two fields is rejected while the XML is generated, before any file is involved.
TEST(GravarPacote, LinhaComNumeroErradoDeValoresFalha) {
    PacoteDados ruim;
    ruim.campos = {campoTexto("A", 10), campoTexto("B", 10)};
    ruim.linhas = {{"so um"}};
    EXPECT_THROW(gerarXmlPacoteDados(ruim), ErroPacoteDados);
}

TEST(GravarPacote, LeOQueEscreveuEmWindows1252SemDeclaracao) {
    // An installation may hand back a table saved by an older program: the same rows in
    // the Windows code page, no declaration.
    PastaTemporaria pasta;
    const auto arquivo = pasta / "ANTIGO.XML";
    // The fixture is copied so that rewriting does not change it.
    gravarBytes(arquivo, lerBytes(fixture("win1252_sem_declaracao.xml")));
    const PacoteDados antigo = lerPacoteDados(arquivo);
    // Writes over the same file it was read from.
    gravarPacoteDados(antigo, arquivo);
    // After the rewrite the file reads the same as the declared UTF-8 fixture.
    EXPECT_EQ(lerPacoteDados(arquivo), lerPacoteDados(fixture("utf8_declarado.xml")));
}

}  // namespace
}  // namespace siga::courttables
