// The court revenue table rebuilt from a spreadsheet: the committed .xls fixture (made by
// fixtures/gerar_receitas_xls.py, a hand-written BIFF8 writer; corrompida.xls is its first
// 1500 bytes), .csv files, the end of the
// table, a damaged spreadsheet and the old table that must survive a failed import.
#include <gtest/gtest.h>

#include <algorithm>

#include <fstream>
#include <sstream>

#include "courttables/datapacket.h"
#include "pasta_temporaria.h"
#include "settings/caminhos_utf8.h"
#include "utilities/importa_receitas.h"

namespace siga::utilities {
namespace {

namespace fs = std::filesystem;
using Linhas = std::vector<std::vector<courttables::Valor>>;

// Fixture folder whose path comes in from the build as the macro SIGA_FIXTURES_UTILITARIOS; the
// .xls fixtures are read from here and never written.
const fs::path FIXTURES = SIGA_FIXTURES_UTILITARIOS;

// Writes the bytes exactly as given, truncating any old file; binary mode keeps the "\r\n" and
// non-ASCII bytes of the CSV cases from being translated.
void gravar(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}
// Reads the whole file back as raw bytes, so a byte-for-byte comparison can show that an old table
// was not touched.
std::string ler(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
// Sorted file names of one folder; sorting makes the comparison independent of directory order,
// and the lists prove that an import leaves no extra or temporary file behind.
std::vector<std::string> arquivos(const fs::path& pasta) {
    std::vector<std::string> v;
    for (const auto& e : fs::directory_iterator(pasta)) v.push_back(e.path().filename().string());
    std::sort(v.begin(), v.end());
    return v;
}

// Cells are addressed as (row, column) from 1; a cell past the used rows, such as row 9, reads as
// an empty string rather than failing.
TEST(PlanilhaXls, CelulasViramTextoSemPontoZeroEDatasComoNoBrasil) {
    const Planilha p = lerPlanilhaXls(FIXTURES / "receitas.xls");
    // Eight used rows, although the import below stops at row 7: row 8 still counts as used.
    ASSERT_EQ(p.linhasUsadas(), 8u);
    EXPECT_EQ(p.celula(1, 1), "CODIGO");
    EXPECT_EQ(p.celula(2, 1), " 11120200 ");
    EXPECT_EQ(p.celula(3, 1), "11130500");
    EXPECT_EQ(p.celula(4, 3), "");
    EXPECT_EQ(p.celula(5, 2), "2,5");
    EXPECT_EQ(p.celula(6, 2), "01/02/2012");
    EXPECT_EQ(p.celula(8, 2), "DEPOIS DO FIM");
    EXPECT_EQ(p.celula(9, 1), "");
    // Numbers drop a zero fraction (-3.0 gives "-3") and use a comma as the decimal mark (0.1
    // gives "0,1").
    EXPECT_EQ(textoNumeroCelula(-3.0), "-3");
    EXPECT_EQ(textoNumeroCelula(0.1), "0,1");
}

// The table is named ESP_RECEITA_2012_BA.XML inside the destination folder, and every row gets
// "2011" in the ANO column ahead of the three spreadsheet columns.
TEST(ImportaReceitas, TabelaDaPlanilhaXlsAteAPrimeiraLinhaSemCodigo) {
    teste::PastaTemporaria pasta("siga-importa");
    const ResultadoImportacao r = importarReceitas(FIXTURES / "receitas.xls", pasta.caminho());
    EXPECT_EQ(r.arquivo, pasta / "ESP_RECEITA_2012_BA.XML");
    // Six rows: spreadsheet rows 1 to 6, counting the heading, because row 7 ends the table.
    EXPECT_EQ(r.linhas, 6u);
    const courttables::PacoteDados t = courttables::lerPacoteDados(r.arquivo);
    // Four text fields with fixed widths: ANO 4, CODIGO 30, DESCRICAO 255 and TIPO 1.
    ASSERT_EQ(t.campos.size(), 4u);
    EXPECT_EQ(t.campos[0], courttables::campoTexto("ANO", 4));
    EXPECT_EQ(t.campos[1], courttables::campoTexto("CODIGO", 30));
    EXPECT_EQ(t.campos[2], courttables::campoTexto("DESCRICAO", 255));
    EXPECT_EQ(t.campos[3], courttables::campoTexto("TIPO", 1));
    const Linhas esperadas = {
        // The heading row is a row like the others.
        {"2011", "CODIGO", "DESCRICAO", "T"},
        // Spaces around a code are kept; a lower-case type is written in capitals.
        {"2011", " 11120200 ", "IMPOSTO PREDIAL E TERRITORIAL URBANO - IPTU", "S"},
        {"2011", "11130500", "IMPOSTO SOBRE SERVIÇOS DE QUALQUER NATUREZA - ISS", "S"},
        // An empty type cell gives an empty type.
        {"2011", "17210102", "COTA-PARTE DO FUNDO DE PARTICIPAÇÃO DOS MUNICÍPIOS", ""},
        {"2011", "17220101", "2,5", "S"},
        {"2011", "17213300", "01/02/2012", "N"},
        // Row 7 has blanks in column A: the table ends there, row 8 is not read.
    };
    EXPECT_EQ(t.linhas, esperadas);
    // Only the new table is left in the folder.
    EXPECT_EQ(arquivos(pasta.caminho()), (std::vector<std::string>{"ESP_RECEITA_2012_BA.XML"}));
}

// Each case writes its own receitas.csv and imports it into a fresh TABDEF folder.
TEST(ImportaReceitas, PlanilhasCsv) {
    const struct {
        const char* nome;
        std::string conteudo;
        Linhas esperadas;
    } casos[] = {
        {"ponto e virgula em Windows-1252",
         "1112.02.00;IMPOSTO \xC7" "ARO;s\r\n1113.05.00;ISS;\r\n",
         {{"2011", "1112.02.00", "IMPOSTO ÇARO", "S"}, {"2011", "1113.05.00", "ISS", ""}}},
        {"virgula em UTF-8 com aspas",
         "\xEF\xBB\xBF\"1112,02\",\"IPTU, \"\"URBANO\"\"\",n\n 17 ,COTA-PARTE,Sim",
         {{"2011", "1112,02", "IPTU, \"URBANO\"", "N"}, {"2011", " 17 ", "COTA-PARTE", "S"}}},
        {"código só com espaços no meio", "1;A;S\r\n   ;B;S\r\n3;C;S\r\n", {{"2011", "1", "A", "S"}}},
    };
    // The cases show several things: a trailing separator gives an empty type; doubled quotes
    // inside quotes give one quote; "Sim" gives "S"; a last line without a line break is still
    // read; and a code made only of spaces ends the table, while " 17 " with text between its
    // spaces is kept.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        teste::PastaTemporaria pasta("siga-importa-csv");
        gravar(pasta / "receitas.csv", c.conteudo);
        // The destination folder has to exist before the import; the failure test shows that a
        // missing one is refused, not created.
        fs::create_directory(pasta / "TABDEF");
        const ResultadoImportacao r = importarReceitas(pasta / "receitas.csv", pasta / "TABDEF");
        EXPECT_EQ(r.linhas, c.esperadas.size());
        EXPECT_EQ(courttables::lerPacoteDados(r.arquivo).linhas, c.esperadas);
    }
}

// An existing table with any content is replaced once the new spreadsheet has been read in full.
TEST(ImportaReceitas, SubstituiATabelaAnteriorQuandoTudoFoiLido) {
    teste::PastaTemporaria pasta("siga-importa");
    gravar(pasta / "ESP_RECEITA_2012_BA.XML", "tabela antiga");
    gravar(pasta / "nova.csv", "11120200;IPTU;S\r\n");
    importarReceitas(pasta / "nova.csv", pasta.caminho());
    EXPECT_EQ(courttables::lerPacoteDados(pasta / "ESP_RECEITA_2012_BA.XML").linhas,
              (Linhas{{"2011", "11120200", "IPTU", "S"}}));
    // The source spreadsheet stays where it was, and no backup or temporary file is left next to
    // the table.
    EXPECT_EQ(arquivos(pasta.caminho()), (std::vector<std::string>{"ESP_RECEITA_2012_BA.XML", "nova.csv"}));
}

// Each failing case must throw ErroImportacao and leave the old table unchanged, byte for byte, as
// the only file in TABDEF.
TEST(ImportaReceitas, FalhaDeixaATabelaAnteriorComoEstava) {
    teste::PastaTemporaria pasta("siga-importa");
    const fs::path td = pasta / "TABDEF";
    fs::create_directory(td);
    const std::string antiga = "<?xml version=\"1.0\"?><DATAPACKET Version=\"2.0\">antiga</DATAPACKET>";
    gravar(td / "ESP_RECEITA_2012_BA.XML", antiga);
    gravar(pasta / "texto.xls", "isto não é uma planilha");

    const struct {
        const char* nome;
        fs::path planilha;
        fs::path destino;
        const char* mensagem;
    } casos[] = {
        {"xls truncado", FIXTURES / "corrompida.xls", td, "Não foi possível abrir a planilha"},
        {"texto com extensão xls", pasta / "texto.xls", td, "Não foi possível abrir a planilha"},
        {"planilha inexistente", pasta / "nao_existe.xls", td, "Arquivo Não Localizado, Importação Cancelada!!!"},
        {"pasta de destino inexistente", FIXTURES / "receitas.xls", pasta / "SEM_PASTA",
         "A pasta onde a tabela seria gravada não existe: "},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        try {
            importarReceitas(c.planilha, c.destino);
            ADD_FAILURE() << "deveria falhar";
        } catch (const ErroImportacao& e) {
            // Matched as a substring, because the missing-folder message goes on after the given
            // prefix.
            EXPECT_NE(std::string(e.what()).find(c.mensagem), std::string::npos) << e.what();
        }
        // Checked after every case, so damage done by one case would also fail the cases after it.
        EXPECT_EQ(ler(td / "ESP_RECEITA_2012_BA.XML"), antiga);
        EXPECT_EQ(arquivos(td), (std::vector<std::string>{"ESP_RECEITA_2012_BA.XML"}));
    }
    // A failed import does not create the missing destination folder.
    EXPECT_FALSE(fs::exists(pasta / "SEM_PASTA"));
}

TEST(ImportaReceitas, PlanilhaSemNenhumItemAntesDoPrimeiroCodigoEmBrancoERecusada) {
    // Column A of row 1 blank (or nothing at all): the import would stop at once and leave
    // an empty table, and every revenue code of the run would then be invalid.
    const struct {
        const char* nome;
        const char* arquivo;
        std::string conteudo;
    } casos[] = {
        {"csv vazio", "vazia.csv", ""},
        {"csv só com quebras de linha", "linhas.csv", "\r\n\r\n"},
        {"primeira linha sem código, o resto preenchido", "sem_codigo.csv", ";VAZIA;S\r\n1112;IPTU;S\r\n"},
        {"primeira linha com o código só de espaços", "espacos.csv", "   ;IPTU;S\r\n1112;IPTU;S\r\n"},
        {"xls com a primeira linha sem código", "sem_codigo.xls", ler(FIXTURES / "sem_codigo.xls")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        teste::PastaTemporaria pasta("siga-importa-vazia");
        const fs::path td = pasta / "TABDEF";
        fs::create_directory(td);
        // The old table is arbitrary bytes, not a valid packet, so the refusal can neither depend
        // on reading it nor rewrite it.
        const std::string antiga = ler(FIXTURES / "receitas.xls") + "bytes quaisquer\r\n";
        gravar(td / "ESP_RECEITA_2012_BA.XML", antiga);
        gravar(pasta / c.arquivo, c.conteudo);
        try {
            importarReceitas(pasta / c.arquivo, td);
            ADD_FAILURE() << "deveria recusar";
        } catch (const ErroImportacao& e) {
            // The whole message is compared exactly, with the spreadsheet path converted by
            // utf8DeCaminho.
            EXPECT_EQ(std::string(e.what()),
                      "A planilha " + settings::utf8DeCaminho(pasta / c.arquivo) +
                          " não tem nenhum item de receita: a coluna A (código) da primeira linha está em branco, e a "
                          "importação para na primeira linha sem código. Importação Cancelada. A tabela anterior foi "
                          "mantida.");
        }
        EXPECT_EQ(ler(td / "ESP_RECEITA_2012_BA.XML"), antiga);
        EXPECT_EQ(arquivos(td), (std::vector<std::string>{"ESP_RECEITA_2012_BA.XML"}));
    }
}

// The table is built from a Planilha filled in memory, with no file involved; the callback gets
// rows done, a total and the column B text of that row.
TEST(ImportaReceitas, ProgressoPorLinhaSobreAsLinhasUsadasMaisUma) {
    Planilha p;
    p.linhas = {{"1", "A", "s"}, {"2", "B", "n"}, {"3", "C"}};
    std::vector<std::string> vistos;
    const courttables::PacoteDados t = tabelaDaPlanilha(p, [&](std::size_t feitas, std::size_t total, const std::string& d) {
        vistos.push_back(std::to_string(feitas) + "/" + std::to_string(total) + " " + d);
    });
    // The total is the row count plus one: three rows give 4, so the count reaches 3/4 and never
    // 4/4.
    EXPECT_EQ(vistos, (std::vector<std::string>{"1/4 A", "2/4 B", "3/4 C"}));
    // A row with only two cells gets an empty type, and ANO is still "2011".
    EXPECT_EQ(t.linhas.back(), (std::vector<courttables::Valor>{"2011", "3", "C", ""}));
}

}  // namespace
}  // namespace siga::utilities
