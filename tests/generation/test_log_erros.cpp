/*
 * Tests LogErros, an error log that keeps one row per kind of error and key and can be written to
 * and read back from LOG_ERROS.XML. Keys are TIPO plus ID, compared without regard to case after
 * each is cut to 60 characters, and only the first report of a key is kept. The houveErro flag
 * rises only when a row is added, and limparErro lowers it. reiniciar must run before salvar. It
 * empties the log and writes an empty file in the given folder, or in the user's data folder when
 * that folder cannot be written. carregar reads a file back and rejects any file whose field list
 * differs.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#ifndef _WIN32
#include <unistd.h>
#endif

#include "banco_teste.h"
#include "courttables/datapacket.h"
#include "generation/log_erros.h"

namespace siga::generation {
namespace {

namespace fs = std::filesystem;
using courttables::Campo;
using courttables::ErroPacoteDados;
using teste::PastaTemporaria;

// Builds a string of pedaco repeated vezes times; with multi-byte letters this makes texts whose
// character count differs from their byte count.
std::string repetir(std::string_view pedaco, int vezes) {
    std::string s;
    for (int i = 0; i < vezes; ++i) s += pedaco;
    return s;
}

// Binary mode writes the bytes unchanged; the tests use it to leave a stale or non-log file where
// the log will go.
void gravarBytes(const fs::path& arquivo, const std::string& bytes) {
    std::ofstream saida(arquivo, std::ios::binary);
    saida << bytes;
}

// ---------------------------------------------------------------------------
// One row per kind of error and key; the first report is kept.

TEST(LogErros, MesmaChaveNoMesmoTipoGuardaSoAPrimeiraOcorrencia) {
    LogErros log;
    // ESCREVE_ERRO returns true only when it adds a row; the repeated key below returns false and
    // leaves every field of the first row, SEQ included, as it was.
    EXPECT_TRUE(log.ESCREVE_ERRO(2, "CONTA CONTÁBIL", "1.1.1.01", "Conta sem natureza",
                                 "Informe a natureza"));
    EXPECT_FALSE(log.ESCREVE_ERRO(9, "CONTA CONTÁBIL", "1.1.1.01", "Outro erro", "Outra solução"));

    ASSERT_EQ(log.tamanho(), 1u);
    const LinhaErro& l = log.linhas()[0];
    EXPECT_EQ(l.SEQ, 2);
    // STATUS is always "E" here, and CORRIGIR starts as a copy of SOLUCAO (cut at 250 characters,
    // as a later test shows).
    EXPECT_EQ(l.STATUS, "E");
    EXPECT_EQ(l.TIPO, "CONTA CONTÁBIL");
    EXPECT_EQ(l.ID, "1.1.1.01");
    EXPECT_EQ(l.ERRO, "Conta sem natureza");
    EXPECT_EQ(l.SOLUCAO, "Informe a natureza");
    EXPECT_EQ(l.CORRIGIR, "Informe a natureza");
}

TEST(LogErros, MesmaChaveEmDoisTiposDaDuasLinhasNaOrdemEmQueVieram) {
    LogErros log;
    EXPECT_TRUE(log.ESCREVE_ERRO(40, "CREDOR", "123", "CPF inválido", "Corrija o CPF"));
    // Same ID under another TIPO is a new key; rows stay in arrival order (SEQ 40 before 15), not
    // sorted by SEQ.
    EXPECT_TRUE(log.ESCREVE_ERRO(15, "PROCESSO_LDO", "123", "Lei não informada", "Informe a lei"));

    ASSERT_EQ(log.tamanho(), 2u);
    EXPECT_EQ(log.linhas()[0].TIPO, "CREDOR");
    EXPECT_EQ(log.linhas()[0].SEQ, 40);
    EXPECT_EQ(log.linhas()[1].TIPO, "PROCESSO_LDO");
    EXPECT_EQ(log.linhas()[1].SEQ, 15);
}

// One pair of reports; repetida says the second should be rejected as the same key.
struct ParDeChaves {
    const char* nome;
    std::string tipo1, id1, tipo2, id2;
    bool repetida;
};

class ComparacaoDeChaves : public ::testing::TestWithParam<ParDeChaves> {};

TEST_P(ComparacaoDeChaves, SegundaOcorrenciaSoEntraQuandoAChaveDifere) {
    const ParDeChaves& p = GetParam();
    LogErros log;
    ASSERT_TRUE(log.ESCREVE_ERRO(2, p.tipo1, p.id1, "primeiro", "s1"));
    EXPECT_EQ(log.ESCREVE_ERRO(2, p.tipo2, p.id2, "segundo", "s2"), !p.repetida);
    EXPECT_EQ(log.tamanho(), p.repetida ? 1u : 2u);
    // Whatever the outcome, the first row keeps its own text.
    EXPECT_EQ(log.linhas()[0].ERRO, "primeiro");
}

INSTANTIATE_TEST_SUITE_P(
    LogErros, ComparacaoDeChaves,
    ::testing::Values(
        ParDeChaves{"CaixaComAcento", "conta contábil", "abc", "CONTA CONTÁBIL", "ABC", true},
        ParDeChaves{"CedilhaETil", "AÇÃO", "x", "ação", "X", true},
        ParDeChaves{"LetrasDoWindows1252", "ŠŽŒŸ", "Ñ", "šžœÿ", "ñ", true},
        ParDeChaves{"AcentoNaoEIgnorado", "CONTA CONTABIL", "1", "CONTA CONTÁBIL", "1", false},
        ParDeChaves{"IdDiferente", "CREDOR", "ABC", "CREDOR", "ABD", false},
        // The boundary between TIPO and ID is part of the key.
        ParDeChaves{"FronteiraEntreTipoEId", "AB", "C", "A", "BC", false},
        // Compared as stored: values that differ only after the 60th character match.
        ParDeChaves{"TipoIgualAteOCorte", repetir("T", 60) + "1", "k", repetir("t", 60) + "2", "k",
                    true},
        ParDeChaves{"IdIgualAteOCorte", "CREDOR", repetir("9", 60) + "A", "CREDOR",
                    repetir("9", 60) + "B", true}),
    [](const auto& info) { return std::string(info.param.nome); });

// 6000 calls over 3000 distinct IDs: the second round is rejected entirely, so every row keeps SEQ
// 1 from the first round, in insertion order.
TEST(LogErros, MilharesDeLinhasComRepeticoesGuardamUmaPorChaveNaOrdem) {
    LogErros log;
    for (int volta = 0; volta < 2; ++volta)
        for (int i = 0; i < 3000; ++i)
            log.ESCREVE_ERRO(volta + 1, "EMPENHO", std::to_string(i), "erro", "solução");
    ASSERT_EQ(log.tamanho(), 3000u);
    for (int i = 0; i < 3000; ++i) {
        ASSERT_EQ(log.linhas()[i].ID, std::to_string(i));
        ASSERT_EQ(log.linhas()[i].SEQ, 1);
    }
}

// ---------------------------------------------------------------------------
// Field sizes, counted in characters.

TEST(LogErros, CamposLongosSaoCortadosNoTamanhoEmCaracteres) {
    LogErros log;
    const std::string solucao = repetir("é", 300);
    // TIPO has 61 characters and is cut to 60, ID goes from 70 to 60, and ERRO from 300 to 256.
    // SOLUCAO is stored whole, while CORRIGIR is cut to 250.
    log.ESCREVE_ERRO(3, repetir("Á", 60) + "Z", repetir("ç", 70), repetir("õ", 300), solucao);

    const LinhaErro& l = log.linhas().at(0);
    EXPECT_EQ(l.TIPO, repetir("Á", 60));
    EXPECT_EQ(l.ID, repetir("ç", 60));
    EXPECT_EQ(l.ERRO, repetir("õ", 256));
    EXPECT_EQ(l.SOLUCAO, solucao);
    EXPECT_EQ(l.CORRIGIR, repetir("é", 250));
}

TEST(LogErros, TextoQueNaoEUtf8NaoImpedeDeGravar) {
    PastaTemporaria pasta;
    LogErros log;
    log.reiniciar(pasta.caminho());
    // The length 4 keeps the embedded NUL; the lone byte 0xE7 is not valid UTF-8.
    log.ESCREVE_ERRO(2, "CONTA", std::string("A\xE7\x00" "B", 4), "erro", "sol");
    // The stray byte and the NUL after it come out as one U+FFFD replacement character between A
    // and B.
    EXPECT_EQ(log.linhas().at(0).ID, "A\xEF\xBF\xBD" "B");
    EXPECT_NO_THROW(log.salvar());
}

// ---------------------------------------------------------------------------
// The run's error flag.

TEST(LogErros, SinalDeErroLigaComLinhaNovaEDesligaNoInicioDaExecucao) {
    LogErros log;
    // A new log starts with the flag down.
    EXPECT_FALSE(log.houveErro());
    log.ESCREVE_ERRO(2, "CONTA", "1", "erro", "sol");
    EXPECT_TRUE(log.houveErro());
    // limparErro lowers the flag without removing rows.
    log.limparErro();
    EXPECT_FALSE(log.houveErro());
    // A repeated key adds nothing, so it raises nothing.
    log.ESCREVE_ERRO(2, "conta", "1", "erro", "sol");
    EXPECT_FALSE(log.houveErro());
    log.ESCREVE_ERRO(2, "CONTA", "2", "erro", "sol");
    EXPECT_TRUE(log.houveErro());
}

// ---------------------------------------------------------------------------
// LOG_ERROS.XML

std::vector<Campo> camposEsperados() {
    Campo seq{"SEQ", "i4", std::nullopt, std::nullopt, "", {}};
    Campo status{"STATUS", "string", 1, std::nullopt, "", {}};
    Campo tipo{"TIPO", "string", 60, std::nullopt, "", {}};
    Campo id{"ID", "string", 60, std::nullopt, "", {}};
    Campo erro{"ERRO", "string", 256, std::nullopt, "", {}};
    Campo solucao{"SOLUCAO", "bin.hex", std::nullopt, std::nullopt, "Text", {}};
    return {seq, status, tipo, id, erro, solucao};
}

TEST(LogErros, ReiniciarDeixaUmLogVazioELegivelNaPastaDoPrograma) {
    PastaTemporaria pasta;
    const fs::path arquivo = pasta / "LOG_ERROS.XML";
    // A leftover file that is not a valid packet must simply be overwritten.
    gravarBytes(arquivo, "resto de uma execução antiga");

    LogErros log;
    log.ESCREVE_ERRO(2, "CONTA", "1", "erro", "sol");
    // reiniciar also drops the row added just above, which is why the same key is accepted again
    // at the end.
    log.reiniciar(pasta.caminho());

    EXPECT_TRUE(log.vazio());
    EXPECT_EQ(log.arquivo(), arquivo);
    const courttables::PacoteDados lido = courttables::lerPacoteDados(arquivo);
    EXPECT_EQ(lido.campos, camposEsperados());
    EXPECT_TRUE(lido.linhas.empty());
    // carregar is static and reads any log file, here the empty one just written.
    EXPECT_TRUE(LogErros::carregar(arquivo).vazio());

    // The same key can be reported again in the new run.
    EXPECT_TRUE(log.ESCREVE_ERRO(2, "CONTA", "1", "erro", "sol"));
}

TEST(LogErros, GravarECarregarDevolvemAsMesmasLinhas) {
    PastaTemporaria pasta;
    LogErros log;
    log.reiniciar(pasta.caminho());
    // Seven characters that need care in XML, then 260 accented letters.
    const std::string solucao = "<&>\"'\r\n" + repetir("ã", 260);
    const std::string erro = "Acesse o menu \"Relacionamento das Tabelas\" > 'Contas' & corrija";
    log.ESCREVE_ERRO(2, "CONTA CONTÁBIL", "1.1 <&> \"x\"", erro, solucao);
    log.ESCREVE_ERRO(49, "NOTA FISCAL", "Nº 0012/2012", "Valor em branco", "Informe o valor");
    log.salvar();

    const LogErros lido = LogErros::carregar(log.arquivo());
    ASSERT_EQ(lido.tamanho(), 2u);
    EXPECT_EQ(lido.linhas()[0].SEQ, 2);
    EXPECT_EQ(lido.linhas()[0].STATUS, "E");
    EXPECT_EQ(lido.linhas()[0].TIPO, "CONTA CONTÁBIL");
    EXPECT_EQ(lido.linhas()[0].ID, "1.1 <&> \"x\"");
    EXPECT_EQ(lido.linhas()[0].ERRO, erro);
    EXPECT_EQ(lido.linhas()[0].SOLUCAO, solucao);
    EXPECT_EQ(lido.linhas()[0].CORRIGIR, "<&>\"'\r\n" + repetir("ã", 243));
    EXPECT_EQ(lido.linhas()[1].SEQ, 49);
    EXPECT_EQ(lido.linhas()[1].ID, "Nº 0012/2012");
    // After the round trip the rows compare equal field by field, CORRIGIR included, even though
    // no column stores it.
    EXPECT_EQ(lido.linhas(), log.linhas());
    EXPECT_EQ(lido.arquivo(), log.arquivo());
    // The flag is not saved: a loaded log starts with it down even though it holds rows.
    EXPECT_FALSE(lido.houveErro());
}

TEST(LogErros, GravarSemArquivoFalhaComMensagem) {
    LogErros log;
    log.ESCREVE_ERRO(2, "CONTA", "1", "erro", "sol");
    // Without reiniciar there is no file path, so salvar throws rather than writing anywhere.
    EXPECT_THROW(log.salvar(), ErroPacoteDados);
}

TEST(LogErros, CarregarArquivoQueNaoELogDeErrosFalhaNomeandoOArquivo) {
    PastaTemporaria pasta;
    courttables::PacoteDados outro;
    // A valid packet whose field list differs from the log's.
    outro.campos = {courttables::campoTexto("CODIGO", 10)};
    const fs::path arquivo = pasta / "OUTRO.XML";
    courttables::gravarPacoteDados(outro, arquivo);

    try {
        LogErros::carregar(arquivo);
        FAIL() << "deveria falhar";
    } catch (const ErroPacoteDados& e) {
        // The message must name the offending file.
        EXPECT_NE(std::string(e.what()).find("OUTRO.XML"), std::string::npos) << e.what();
    }
    EXPECT_THROW(LogErros::carregar(pasta / "NAO_EXISTE.XML"), ErroPacoteDados);
}

TEST(LogErros, PastaDoProgramaInexistenteNaoDesviaParaOutraPasta) {
    PastaTemporaria pasta;
    LogErros log;
    // A missing folder is an error, not a reason to fall back to the user's data folder as the
    // read-only case does; the path stays empty.
    EXPECT_THROW(log.reiniciar(pasta / "nao_existe"), ErroPacoteDados);
    EXPECT_TRUE(log.arquivo().empty());
}

#ifndef _WIN32

// Sets an environment variable for the life of the object.
class VariavelTemporaria {
public:
    // Saves any current value before changing it; nullopt unsets the variable. nome is kept as a
    // pointer, so it must outlive the object; the tests pass literals.
    VariavelTemporaria(const char* nome, std::optional<std::string> valor) : nome_(nome) {
        if (const char* antigo = std::getenv(nome)) antigo_ = antigo;
        if (valor)
            ::setenv(nome, valor->c_str(), 1);
        else
            ::unsetenv(nome);
    }
    // Restores the saved value, or unsets the variable if it had none before.
    ~VariavelTemporaria() {
        if (antigo_)
            ::setenv(nome_, antigo_->c_str(), 1);
        else
            ::unsetenv(nome_);
    }
    // Copying is deleted so that only one object restores the variable.
    VariavelTemporaria(const VariavelTemporaria&) = delete;
    VariavelTemporaria& operator=(const VariavelTemporaria&) = delete;

private:
    const char* nome_;
    std::optional<std::string> antigo_;
};

// Makes a folder read-only for the life of the object.
class PastaSomenteLeitura {
public:
    explicit PastaSomenteLeitura(fs::path pasta) : pasta_(std::move(pasta)) {
        // permissions replaces the whole mode: the owner keeps read and list access but loses
        // write.
        fs::permissions(pasta_, fs::perms::owner_read | fs::perms::owner_exec);
    }
    // Gives the owner full access back so the temporary folder can be removed afterwards.
    ~PastaSomenteLeitura() { fs::permissions(pasta_, fs::perms::owner_all); }

private:
    fs::path pasta_;
};

// Values for XDG_DATA_HOME and HOME (nullopt unsets them) and the folder expected from them.
struct CasoPastaUsuario {
    const char* nome;
    std::optional<std::string> xdg, home;
    std::string esperada;
};

class PastaDadosUsuario : public ::testing::TestWithParam<CasoPastaUsuario> {};

TEST_P(PastaDadosUsuario, SegueAsVariaveisDoAmbiente) {
    const CasoPastaUsuario& c = GetParam();
    VariavelTemporaria xdg("XDG_DATA_HOME", c.xdg);
    VariavelTemporaria home("HOME", c.home);
    EXPECT_EQ(LogErros::pastaDadosUsuario(), fs::path(c.esperada));
}

// An absolute XDG_DATA_HOME is used with orla8 appended. A relative or empty one falls back to
// HOME/.local/share/orla8, and with neither variable set the result is an empty path.
INSTANTIATE_TEST_SUITE_P(
    LogErros, PastaDadosUsuario,
    ::testing::Values(
        CasoPastaUsuario{"XdgDataHome", "/dados/ana", "/home/ana", "/dados/ana/orla8"},
        CasoPastaUsuario{"XdgRelativoEIgnorado", "dados", "/home/ana", "/home/ana/.local/share/orla8"},
        CasoPastaUsuario{"XdgVazio", "", "/home/ana", "/home/ana/.local/share/orla8"},
        CasoPastaUsuario{"SoHome", std::nullopt, "/home/ana", "/home/ana/.local/share/orla8"},
        CasoPastaUsuario{"Nenhuma", std::nullopt, std::nullopt, ""}),
    [](const auto& info) { return std::string(info.param.nome); });

// The effective root user ignores permission bits, so the read-only tests would not see a refusal.
bool root() { return ::geteuid() == 0; }

TEST(LogErros, PastaDoProgramaSomenteLeituraLevaOLogParaOsDadosDoUsuario) {
    if (root()) GTEST_SKIP() << "root grava em qualquer pasta";
    PastaTemporaria tmp;
    const fs::path programa = tmp / "programa";
    fs::create_directory(programa);
    gravarBytes(programa / "LOG_ERROS.XML", "antigo");
    // Points the user data folder inside tmp so the fallback does not touch the real home.
    VariavelTemporaria xdg("XDG_DATA_HOME", (tmp / "dados").string());

    LogErros log;
    {
        // The folder is read-only only while reiniciar runs; leaving the block makes it writable
        // again before the later reiniciar.
        PastaSomenteLeitura protegida(programa);
        log.reiniciar(programa);
    }
    const fs::path esperado = tmp / "dados" / "orla8" / "LOG_ERROS.XML";
    EXPECT_EQ(log.arquivo(), esperado);
    // The fallback file is created empty, just as in the program folder.
    EXPECT_TRUE(LogErros::carregar(esperado).vazio());

    log.ESCREVE_ERRO(2, "CONTA", "1", "erro", "sol");
    log.salvar();
    EXPECT_EQ(LogErros::carregar(esperado).tamanho(), 1u);

    // With the folder writable again, the next run uses it.
    log.reiniciar(programa);
    // The fallback is not remembered: each reiniciar tries the program folder first.
    EXPECT_EQ(log.arquivo(), programa / "LOG_ERROS.XML");
    EXPECT_TRUE(LogErros::carregar(programa / "LOG_ERROS.XML").vazio());
}

TEST(LogErros, SemPastaDoUsuarioAFaltaDePermissaoChegaAoUsuario) {
    if (root()) GTEST_SKIP() << "root grava em qualquer pasta";
    PastaTemporaria tmp;
    VariavelTemporaria xdg("XDG_DATA_HOME", std::nullopt);
    VariavelTemporaria home("HOME", std::nullopt);

    LogErros log;
    // Declared after tmp, so it is destroyed first and write access returns before the temporary
    // folder is removed.
    PastaSomenteLeitura protegida(tmp.caminho());
    try {
        log.reiniciar(tmp.caminho());
        FAIL() << "deveria falhar";
    } catch (const ErroPacoteDados& e) {
        const std::string mensagem = e.what();
        EXPECT_NE(mensagem.find("LOG_ERROS.XML"), std::string::npos) << mensagem;
        // With no user folder to fall back to, the refusal reaches the caller naming the file and
        // the lack of permission, and the path stays empty.
        EXPECT_NE(mensagem.find("sem permissão de acesso"), std::string::npos) << mensagem;
    }
    EXPECT_TRUE(log.arquivo().empty());
}

#endif

}  // namespace
}  // namespace siga::generation
