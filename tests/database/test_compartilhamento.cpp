// Two programs on one database file at the same time (the desktop open while the command
// line runs): each process opens the file through its own embedded engine, and both see
// what the other commits. When a program that keeps the file to itself holds it, the
// refusal says so and names the file, instead of calling the database missing.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#ifndef _WIN32
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
extern char** environ;
#endif

#include "banco_teste.h"
#include "database/motor_embutido.h"
#include "database/tdm.h"
#include "settings/orla_ini.h"

using namespace siga::database;
using siga::teste::PastaTemporaria;
namespace fs = std::filesystem;

namespace {

const char* const kVarBanco = "SIGA_TESTE_OUTRO_PROCESSO_BANCO";
const char* const kVarAcao = "SIGA_TESTE_OUTRO_PROCESSO_ACAO";
const char* const kVarPasta = "SIGA_TESTE_OUTRO_PROCESSO_PASTA";

std::string primeiro(Conexao& c, const std::string& sql) {
    Transacao t(c);
    Comando q(t, sql);
    q.abrir();
    return q.proxima() ? q[std::size_t{0}].texto() : std::string();
}

bool esperarArquivo(const fs::path& p, int segundos) {
    for (int i = 0; i < segundos * 20; ++i) {
        if (fs::exists(p)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

#ifndef _WIN32
// This test program again, running only the other process's part, with these variables
// added to the environment. Returns its process id.
pid_t outroProcesso(const std::vector<std::string>& variaveis) {
    std::vector<std::string> ambiente;
    for (char** e = environ; *e; ++e) ambiente.emplace_back(*e);
    for (const std::string& v : variaveis) {
        const std::string nome = v.substr(0, v.find('=') + 1);
        std::erase_if(ambiente, [&](const std::string& a) { return a.rfind(nome, 0) == 0; });
        ambiente.push_back(v);
    }
    std::vector<char*> env;
    for (std::string& a : ambiente) env.push_back(a.data());
    env.push_back(nullptr);
    std::string programa = fs::read_symlink("/proc/self/exe").string();
    std::string filtro = "--gtest_filter=OutroProcesso.Executa";
    char* argv[] = {programa.data(), filtro.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, programa.c_str(), nullptr, nullptr, argv, env.data()) != 0) return -1;
    return pid;
}

int esperarFim(pid_t pid) {
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
#endif

}  // namespace

// The other process's part; skipped when this program runs as the tests.
//  "gravar": attaches, checks the row the first process committed, adds its own, commits.
//  "segurar": attaches, says so with the file "pronto", keeps the attachment until the file
//  "soltar" appears.
TEST(OutroProcesso, Executa) {
    const char* banco = std::getenv(kVarBanco);
    if (!banco) GTEST_SKIP() << "só no processo que os testes de compartilhamento iniciam";
    const std::string acao = std::getenv(kVarAcao) ? std::getenv(kVarAcao) : "";
    const fs::path pasta = std::getenv(kVarPasta) ? std::getenv(kVarPasta) : "";
    Conexao c(siga::teste::parametros(banco));
    if (acao == "gravar") {
        ASSERT_EQ(primeiro(c, "SELECT NOME FROM TABEMPRESA WHERE EMPRESA = 1"), "PRIMEIRO PROCESSO");
        Transacao t(c);
        t.executar("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (2, 'SEGUNDO PROCESSO')");
        t.commit();
    } else {
        std::ofstream(pasta / "pronto") << "1";
        ASSERT_TRUE(esperarArquivo(pasta / "soltar", 120));
    }
}

#ifndef _WIN32

TEST(Compartilhamento, DoisProcessosUsamAMesmaBaseAoMesmoTempo) {
    PastaTemporaria pasta;
    const fs::path arquivo = pasta / "ORLA2012.FDB";
    siga::teste::copiaDoBancoVazio(arquivo);
    // This process keeps its attachment open, as the desktop does, and has a transaction
    // running while the other one works.
    Conexao aqui(siga::teste::parametros(arquivo));
    {
        Transacao t(aqui);
        t.executar("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'PRIMEIRO PROCESSO')");
        t.commit();
    }
    Transacao aberta(aqui);
    ASSERT_EQ(primeiro(aqui, "SELECT COUNT(*) FROM TABEMPRESA"), "1");

    const pid_t pid = outroProcesso({std::string(kVarBanco) + "=" + arquivo.string(), std::string(kVarAcao) + "=gravar"});
    ASSERT_GT(pid, 0);
    ASSERT_EQ(esperarFim(pid), 0) << "o outro processo não conseguiu usar a base aberta por este";

    // What the other process committed is seen here, on the attachment that stayed open.
    EXPECT_EQ(primeiro(aqui, "SELECT NOME FROM TABEMPRESA WHERE EMPRESA = 2"), "SEGUNDO PROCESSO");
    EXPECT_EQ(primeiro(aqui, "SELECT COUNT(*) FROM TABEMPRESA"), "2");
    aberta.rollback();
}

TEST(Compartilhamento, TambemQuandoOOutroProcessoAbriuPrimeiro) {
    PastaTemporaria pasta;
    const fs::path arquivo = pasta / "ORLA2012.FDB";
    siga::teste::copiaDoBancoVazio(arquivo);
    const pid_t pid = outroProcesso({std::string(kVarBanco) + "=" + arquivo.string(), std::string(kVarAcao) + "=segurar",
                                     std::string(kVarPasta) + "=" + pasta.caminho().string()});
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(esperarArquivo(pasta / "pronto", 60));
    bool funcionou = false;
    std::string erro;
    try {
        Conexao c(siga::teste::parametros(arquivo));
        Transacao t(c);
        t.executar("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (3, 'COM O OUTRO ABERTO')");
        t.commit();
        funcionou = primeiro(c, "SELECT NOME FROM TABEMPRESA WHERE EMPRESA = 3") == "COM O OUTRO ABERTO";
    } catch (const std::exception& e) {
        erro = e.what();
    }
    std::ofstream(pasta / "soltar") << "1";
    EXPECT_EQ(esperarFim(pid), 0);
    EXPECT_TRUE(funcionou) << erro;
}

// A program whose engine keeps the file to itself (Firebird's default mode) holds the
// database: the attachment and the start-up check say another program holds it, and
// which file, and never that it is missing.
TEST(Compartilhamento, BaseSeguradaPorOutroProgramaDizQuemENomeiaOArquivo) {
    // An attachment of this process first: the engine's configuration is prepared then.
    PastaTemporaria pasta;
    fs::create_directories(pasta / "ARQ2012");
    const fs::path arquivo = pasta / "ARQ2012" / "ORLA2012.FDB";
    siga::teste::copiaDoBancoVazio(arquivo);
    { Conexao c(siga::teste::parametros(arquivo)); }
    const std::string nossa = pastaMotorEmbutido();
    if (nossa.empty()) GTEST_SKIP() << "sem a configuração do motor embutido (pasta do Firebird do sistema não achada)";

    // The other program: the same engine in the default, exclusive mode.
    const fs::path exclusivo = pasta / "motor-exclusivo";
    fs::create_directories(exclusivo / "intl");
    for (const char* f : {"intl/fbintl.conf", "intl/libfbintl.so"}) fs::copy_file(fs::path(nossa) / f, exclusivo / f);
    std::ofstream(exclusivo / "firebird.conf") << "ServerMode = Super\n";
    const pid_t pid = outroProcesso({std::string(kVarBanco) + "=" + arquivo.string(), std::string(kVarAcao) + "=segurar",
                                     std::string(kVarPasta) + "=" + pasta.caminho().string(),
                                     "FIREBIRD=" + exclusivo.string()});
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(esperarArquivo(pasta / "pronto", 60));

    std::string direto, tipo;
    try {
        Conexao c(siga::teste::parametros(arquivo));
    } catch (const ErroBancoEmUso& e) {
        tipo = "em uso";
        direto = e.what();
        EXPECT_EQ(e.banco(), arquivo.string());
    } catch (const std::exception& e) {
        tipo = "outro";
        direto = e.what();
    }

    std::ofstream(pasta / "orla.ini", std::ios::binary)
        << "[ORLA]\r\nAno=2012\r\nCaminho_Base_Dados=" << pasta.caminho().string() << "/\r\n";
    Tdm dm(siga::settings::OrlaIni::ler(pasta / "orla.ini"));
    std::string inicio;
    bool inicioEmUso = false;
    try {
        dm.conexao();
    } catch (const ErroBaseEmUso& e) {
        inicioEmUso = true;
        inicio = e.what();
        EXPECT_EQ(e.banco(), arquivo.string());
    } catch (const std::exception& e) {
        inicio = e.what();
    }
    std::ofstream(pasta / "soltar") << "1";
    EXPECT_EQ(esperarFim(pid), 0);

    EXPECT_EQ(tipo, "em uso") << direto;
    EXPECT_TRUE(inicioEmUso) << inicio;
    for (const std::string& m : {direto, inicio}) {
        EXPECT_NE(m.find("está aberta por outro programa"), std::string::npos) << m;
        EXPECT_NE(m.find(arquivo.string()), std::string::npos) << m;
        EXPECT_EQ(m.find("não encontrada"), std::string::npos) << m;
    }
    // Once the other program has let it go, the same session opens it.
    EXPECT_NO_THROW(dm.conexao());
}

#endif
