/*
 * Tests for the generation status list, which keeps one row per output file as it moves from being
 * filled to a final situation. Each ListaStatus gets a temporary folder and a lambda returning a
 * fixed Data, so dates and file paths in the rows are predictable. The tests check the labels and
 * codes of each Situacao and the Kb size text. They also check that a final status fills in line
 * count, date, size and path from the file on disk, and that the show-only-filled option drops
 * rows without data. Failure messages and a missing output file are covered too.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "generation/arquivo_tce.h"
#include "generation/lista_status.h"
#include "banco_teste.h"

using namespace siga::generation;
using siga::format::Data;

namespace {

// Writes detalhes + 2 CRLF-terminated lines of bytesPorLinha bytes each, so bytesPorLinha must be
// at least 2. The tests expect the reported line count to be detalhes, leaving the two extra lines
// out.
void escreveArquivo(const std::filesystem::path& p, int detalhes, std::size_t bytesPorLinha = 5) {
    std::ofstream f(p, std::ios::binary);
    const std::string linha(bytesPorLinha - 2, 'x');
    for (int i = 0; i < detalhes + 2; ++i) f << linha << "\r\n";
}

}  // namespace

TEST(ListaStatus, LegendasDosCodigos) {
    EXPECT_EQ(legendaStatus(Situacao::DadosIncorretos), "Dados incorretos no arquivo");
    EXPECT_EQ(legendaStatus(Situacao::Gerado), "Gerado com Sucesso");
    EXPECT_EQ(legendaStatus(Situacao::SendoPreenchido), "Sendo Preenchido");
    EXPECT_EQ(legendaStatus(Situacao::SemInformacao), "Nenhuma Informação Encontrada");
    EXPECT_EQ(legendaStatus(Situacao::NaoGerado), "Não Gerado");
    EXPECT_EQ(codigoSituacao(Situacao::DadosIncorretos), "0");
    EXPECT_EQ(codigoSituacao(Situacao::NaoGerado), "4");
}

TEST(ListaStatus, TamanhoEmKb) {
    struct Caso {
        std::uintmax_t bytes;
        const char* texto;
    };
    // The expected texts round to two decimals, use a comma, and drop trailing zeros. For example,
    // 1029 bytes is 1.0049, which rounds to 1.00 and is shown as "1 Kb". 6 bytes is 0.0059, which
    // rounds up to "0,01 Kb".
    const Caso casos[] = {
        {0, "0 Kb"},         {1024, "1 Kb"},          {1536, "1,5 Kb"},
        {100, "0,1 Kb"},     // 0.09765625
        {1029, "1 Kb"},      // 1.0048828125
        {1030, "1,01 Kb"},   // 1.005859375
        {5, "0 Kb"},         // 0.0048828125
        {6, "0,01 Kb"},      // 0.005859375
        {1048576, "1024 Kb"}, {1127, "1,1 Kb"},  // 1.1005859375
    };
    for (const auto& c : casos) EXPECT_EQ(textoTamanhoKb(c.bytes), c.texto) << c.bytes;
}

TEST(ListaStatus, ArquivoGeradoPreencheAsColunas) {
    siga::teste::PastaTemporaria pasta("siga-status");
    // The injected clock fixes the date that a final status writes into the row.
    ListaStatus lista(pasta.caminho(), [] { return Data(2012, 1, 5); });
    lista.ESCREVE_ESTATUS("ContaCont.txt", Situacao::SendoPreenchido, 2, "002. CONTA CONTÁBIL");
    ASSERT_EQ(lista.linhas().size(), 1u);
    EXPECT_EQ(codigoSituacao(lista.linhas()[0].status), "2");
    EXPECT_EQ(lista.linhas()[0].nomeArquivo, "ContaCont.txt");
    EXPECT_EQ(lista.linhas()[0].rotulo, "002. CONTA CONTÁBIL");
    EXPECT_EQ(lista.linhas()[0].numero, 2);

    escreveArquivo(pasta / "ContaCont.txt", 3, 512);  // five lines of 512 bytes: 2,5 Kb
    // This call updates the row opened by SendoPreenchido instead of adding one, taking the line
    // count, size and path from the file written above.
    lista.ESCREVE_ESTATUS("ContaCont.txt", Situacao::Gerado);
    const auto& l = lista.linhas()[0];
    EXPECT_EQ(codigoSituacao(l.status), "1");
    EXPECT_EQ(l.linhas, "3");
    EXPECT_EQ(l.data, "05/01/2012");
    EXPECT_EQ(l.tamanho, "2,5 Kb");
    EXPECT_EQ(l.caminho, (pasta / "ContaCont.txt").string());
}

TEST(ListaStatus, DadosIncorretosTambemPreenche) {
    siga::teste::PastaTemporaria pasta("siga-status");
    ListaStatus lista(pasta.caminho(), [] { return Data(2012, 2, 29); });
    lista.ESCREVE_ESTATUS("A.txt", Situacao::SendoPreenchido);
    // With zero detail lines the file still has its two extra lines, and the expected count is
    // "0".
    escreveArquivo(pasta / "A.txt", 0);
    lista.ESCREVE_ESTATUS("A.txt", Situacao::DadosIncorretos);
    EXPECT_EQ(codigoSituacao(lista.linhas()[0].status), "0");
    EXPECT_EQ(lista.linhas()[0].linhas, "0");
    // The date text is day/month/year, checked here on a leap day.
    EXPECT_EQ(lista.linhas()[0].data, "29/02/2012");
}

TEST(ListaStatus, SemInformacaoENaoGeradoConformeAOpcao) {
    siga::teste::PastaTemporaria pasta("siga-status");
    // The same folder serves both passes, and A.txt is rewritten before each one. With the option
    // on, only A's generated row survives. With it off, B and C keep rows with empty line count
    // and path.
    for (const bool somentePreenchidos : {false, true}) {
        ListaStatus lista(pasta.caminho(), [] { return Data(2012, 1, 5); });
        lista.setMostrarSomentePreenchidos(somentePreenchidos);
        escreveArquivo(pasta / "A.txt", 1);
        lista.ESCREVE_ESTATUS("A.txt", Situacao::SendoPreenchido);
        lista.ESCREVE_ESTATUS("A.txt", Situacao::Gerado);
        lista.ESCREVE_ESTATUS("B.txt", Situacao::SendoPreenchido);
        lista.ESCREVE_ESTATUS("B.txt", Situacao::SemInformacao);
        lista.ESCREVE_ESTATUS("C.txt", Situacao::SendoPreenchido);
        lista.ESCREVE_ESTATUS("C.txt", Situacao::NaoGerado);
        if (somentePreenchidos) {
            ASSERT_EQ(lista.linhas().size(), 1u);
            EXPECT_EQ(lista.linhas()[0].nomeArquivo, "A.txt");
            EXPECT_EQ(codigoSituacao(lista.linhas()[0].status), "1");
        } else {
            ASSERT_EQ(lista.linhas().size(), 3u);
            EXPECT_EQ(codigoSituacao(lista.linhas()[1].status), "3");
            EXPECT_EQ(lista.linhas()[1].linhas, "");
            EXPECT_EQ(lista.linhas()[1].caminho, "");
            EXPECT_EQ(codigoSituacao(lista.linhas()[2].status), "4");
        }
    }
}

TEST(ListaStatus, StatusDeOutroArquivoNaoApagaLinhaAlheia) {
    // Only the row of the file being reported may be removed: a "3" that reaches the
    // list without its "2" leaves the finished file's row alone.
    siga::teste::PastaTemporaria pasta("siga-status");
    ListaStatus lista(pasta.caminho(), [] { return Data(2012, 1, 5); });
    lista.setMostrarSomentePreenchidos(true);
    escreveArquivo(pasta / "A.txt", 1);
    lista.ESCREVE_ESTATUS("A.txt", Situacao::SendoPreenchido);
    lista.ESCREVE_ESTATUS("A.txt", Situacao::Gerado);
    // B never had a SendoPreenchido row, so this status must not touch A's finished row.
    lista.ESCREVE_ESTATUS("B.txt", Situacao::SemInformacao);
    ASSERT_EQ(lista.linhas().size(), 1u);
    EXPECT_EQ(lista.linhas()[0].nomeArquivo, "A.txt");
    EXPECT_EQ(codigoSituacao(lista.linhas()[0].status), "1");
}

TEST(ListaStatus, FalhaFicaNaLinhaSendoPreenchida) {
    siga::teste::PastaTemporaria pasta("siga-status");
    ListaStatus lista(pasta.caminho(), [] { return Data(2012, 1, 5); });
    lista.ESCREVE_ESTATUS("A.txt", Situacao::SendoPreenchido);
    // A failure is recorded on the row still in the filling state, so the status stays "2" and the
    // message is stored as given.
    lista.registraFalha("A.txt", "Falha ao gravar o arquivo \"A.txt\": disco cheio.");
    EXPECT_EQ(codigoSituacao(lista.linhas()[0].status), "2");
    EXPECT_EQ(lista.linhas()[0].falha, "Falha ao gravar o arquivo \"A.txt\": disco cheio.");
}

TEST(ListaStatus, ArquivoSumido) {
    siga::teste::PastaTemporaria pasta("siga-status");
    ListaStatus lista(pasta.caminho(), [] { return Data(2012, 1, 5); });
    lista.ESCREVE_ESTATUS("A.txt", Situacao::SendoPreenchido);
    // No file was written, so reading its details for a Gerado status is expected to throw
    // ErroArquivoTce.
    EXPECT_THROW(lista.ESCREVE_ESTATUS("A.txt", Situacao::Gerado), ErroArquivoTce);
    // The size helper is expected to give "1 Kb" for a path that does not exist.
    EXPECT_EQ(tamanhoDoArquivoKb(pasta / "A.txt"), "1 Kb");
}
