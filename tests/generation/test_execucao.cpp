// The run as the screen drives it: on a worker thread, cancelled from another thread,
// inside a long file, waiting for budget lines another user holds, writing into a folder
// named with accents, and replacing or removing the files of an earlier run.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include "apoio_geracao.h"
#include "registros_esperados.h"
#include "settings/caminhos_utf8.h"

using namespace siga::generation;
using siga::teste::CenarioGeracao;
using siga::teste::FrenteTeste;
using namespace siga::teste;
namespace fs = std::filesystem;

namespace {

// A front end the run reaches from its own thread; the test thread waits on it.
class FrenteEmOutraThread : public FrenteGeracao {
public:
    void rotuloStatus(std::string r) override {
        std::lock_guard<std::mutex> t(m_);
        if (!r.empty()) ++arquivosIniciados_;
        rotulos_.push_back(std::move(r));
        cv_.notify_all();
    }
    void statusAlterado(std::optional<std::size_t> i, std::optional<LinhaStatus> l) override {
        std::lock_guard<std::mutex> t(m_);
        if (i && l) {
            if (linhas_.size() <= *i) linhas_.resize(*i + 1);
            linhas_[*i] = std::move(*l);
        }
    }
    void progresso(Progresso p) override {
        std::lock_guard<std::mutex> t(m_);
        ++progressos_;
        ultimo_ = p;
    }
    void mensagem(Mensagem m) override {
        std::lock_guard<std::mutex> t(m_);
        mensagens_.push_back(std::move(m));
    }
    void esperaArquivos(int n) {
        std::unique_lock<std::mutex> t(m_);
        cv_.wait(t, [&] { return arquivosIniciados_ >= n; });
    }
    std::vector<Mensagem> mensagens() {
        std::lock_guard<std::mutex> t(m_);
        return mensagens_;
    }

private:
    std::mutex m_;
    std::condition_variable cv_;
    int arquivosIniciados_ = 0;
    int progressos_ = 0;
    Progresso ultimo_;
    std::vector<std::string> rotulos_;
    std::vector<LinhaStatus> linhas_;
    std::vector<Mensagem> mensagens_;
};

// Organs of unit 1234, a hundred per power, each power with a budget line: file 005
// gets one record per organ.
void orgaos(CenarioGeracao& c, int n) {
    c.sql("EXECUTE BLOCK AS DECLARE i INTEGER = 0; DECLARE p VARCHAR(2); BEGIN WHILE (i < " + std::to_string(n) +
          ") DO BEGIN p = LPAD(i / 100, 2, '0'); "
          "INSERT INTO TABORGAO (PODER, ORGAO, NOME) VALUES (:p, LPAD(MOD(:i, 100), 2, '0'), 'ORGAO ' || :i); "
          "IF (MOD(i, 100) = 0) THEN INSERT INTO DESORC (EMPRESA, PODER, ORGAO, UNIDADE, CODLO, DOTAC) "
          "VALUES (1, :p, '00', '001', :p || '00001', 10); "
          "i = i + 1; END END");
}

std::vector<fs::path> temporarios(const fs::path& pasta) {
    std::vector<fs::path> v;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(pasta, ec))
        if (e.path().filename().string().find(".tmp") != std::string::npos) v.push_back(e.path());
    return v;
}

}  // namespace

// "Cancelar" pressed on the screen's thread while the run writes on its own.
TEST(GeracaoConcorrente, CanceladaDeOutraThread) {
    CenarioGeracao c;
    orgaos(c, 20);
    FrenteEmOutraThread frente;
    GeracaoTxt g(c.ambiente(), frente);
    ResultadoGeracao r;
    {
        std::jthread execucao([&](std::stop_token parada) { r = g.gerar(c.parametros(), parada); });
        frente.esperaArquivos(2);
        execucao.request_stop();
    }
    EXPECT_EQ(r.desfecho, DesfechoGeracao::Cancelado);
    EXPECT_EQ(r.mensagem.texto, "Operação Cancelada!!");
    const auto mensagens = frente.mensagens();
    ASSERT_FALSE(mensagens.empty());
    EXPECT_EQ(mensagens.back().texto, "Operação Cancelada!!");
    // It stopped early: the last step of the stage never ran.
    EXPECT_EQ(g.status().linhas().back().numero < 99, true);
    EXPECT_TRUE(temporarios(c.saida).empty());
}

// A long file looks at "Cancelar" every few hundred rows: the file is not left behind
// half-written, nor is an old file of its name.
TEST(GeracaoConcorrente, CanceladaNoMeioDeUmArquivoLongo) {
    CenarioGeracao c;
    orgaos(c, 1500);
    fs::create_directories(c.saida);
    std::ofstream(c.saida / "Orgao.txt") << "arquivo do mês passado\r\n";
    struct Frente : FrenteTeste {
        // "Cancelar" pressed as file 005 starts: its 1500 rows are still to be read.
        void rotuloStatus(std::string r) override {
            if (r == "005. ORGÃO") parada.request_stop();
            FrenteTeste::rotuloStatus(std::move(r));
        }
    } f;
    const auto r = c.gerar(c.parametros(), f);
    EXPECT_EQ(r.desfecho, DesfechoGeracao::Cancelado);
    EXPECT_FALSE(fs::exists(c.saida / "Orgao.txt"));
    EXPECT_TRUE(temporarios(c.saida).empty());
    const LinhaStatus* s = c.status("Orgao.txt");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->falha, "Cancelado antes do fim: o arquivo não foi gravado.");
    // Files finished before it stay.
    EXPECT_EQ(statusDe(c, "ContaCont.txt"), "3");
}

// Another user holds a budget line: the January update waits a bounded time, asks, and
// on "Cancelar" the run ends without writing anything.
TEST(GeracaoConcorrente, DotacoesPresasPorOutroUsuario) {
    CenarioGeracao c;
    c.sql("INSERT INTO DESDIS (FICHA, EMPRESA, DT_INSERIR) VALUES (1, 1, '15.03.2012')");
    siga::database::Transacao outroUsuario(c.con);
    outroUsuario.executar("UPDATE DESDIS SET DT_INSERIR = '20.03.2012'");

    FrenteTeste f;
    f.resposta = 1;  // "Cancelar"
    auto amb = c.ambiente();
    amb.esperaBloqueioSegundos = 1;
    GeracaoTxt g(amb, f);
    const auto r = g.gerar(c.parametros(), f.parada.get_token());
    EXPECT_EQ(r.desfecho, DesfechoGeracao::Falhou);
    EXPECT_EQ(r.mensagem.texto, "A geração não foi feita: as dotações (DESDIS) estão em uso por outro usuário.");
    ASSERT_EQ(f.perguntas.size(), 1u);
    EXPECT_EQ(f.perguntas[0].texto,
              "As dotações (DESDIS) estão em uso por outro usuário e não puderam ser marcadas para envio.\r"
              "Peça que ele conclua ou saia da tela de dotações e tente de novo.");
    EXPECT_EQ(f.perguntas[0].opcoes, (std::vector<std::string>{"Tentar de Novo", "Cancelar"}));
    EXPECT_FALSE(fs::exists(c.saida / "Cargos.txt"));
    EXPECT_TRUE(g.status().linhas().empty());
}

// A folder named with accents, as users name them on Windows.
TEST(Execucao, PastaComAcentos) {
    CenarioGeracao c;
    orgaos(c, 2);
    c.saida = c.pasta / "Prestação de Contas – Março";
    const auto r = c.gerar(c.parametros());
    EXPECT_EQ(r.desfecho, DesfechoGeracao::Sucesso) << r.mensagem.texto;
    const fs::path orgao = c.saida / "Orgao.txt";
    EXPECT_TRUE(fs::exists(orgao));
    const LinhaStatus* s = c.status("Orgao.txt");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->caminho, siga::settings::utf8DeCaminho(c.pasta.caminho()) + "/Prestação de Contas – Março/Orgao.txt");
    EXPECT_EQ(c.linhas("Orgao.txt").size(), 4u);
}

// Every produced file with an empty selection: an old file of its name from an earlier
// run is removed and its row says "3"; a file this layout never produces is left alone.
TEST(Execucao, SelecaoVaziaApagaOArquivoAntigoDeCadaArquivo) {
    CenarioGeracao c;
    fs::create_directories(c.saida);
    for (const Passo& p : PASSOS()) std::ofstream(c.saida / p.nomeArquivo) << "arquivo antigo\r\n";
    auto p = c.parametros();
    const auto r = c.gerar(p);
    EXPECT_EQ(r.desfecho, DesfechoGeracao::Sucesso) << r.mensagem.texto;
    for (const Passo& passo : PASSOS()) {
        const bool existe = fs::exists(c.saida / passo.nomeArquivo);
        if (passo.tipo == TipoPasso::Produzido) {
            EXPECT_FALSE(existe) << passo.nomeArquivo;
            EXPECT_EQ(statusDe(c, passo.nomeArquivo), "3") << passo.nomeArquivo;
        } else {
            EXPECT_TRUE(existe) << passo.nomeArquivo;
            EXPECT_EQ(statusDe(c, passo.nomeArquivo), "4") << passo.nomeArquivo;
        }
    }
}

// A number wider than its field is written as the layout says (its first digits for a
// number field, its last ones for an amount), and never silently: the log names the file,
// the record and the field.
TEST(CampoExcedido, UnidadeGestoraDeCincoDigitos) {
    CenarioGeracao c;
    c.sql("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (2, 'CAMARA MUNICIPAL', 12345, '2')");
    c.sql("INSERT INTO TABORGAO (PODER, ORGAO, NOME) VALUES ('01', '01', 'Câmara de Vereadores')");
    c.sql("INSERT INTO DESORC (EMPRESA, PODER, ORGAO, UNIDADE, CODLO, DOTAC) VALUES (2, '01', '01', '001', '0101001', 10)");
    auto p = c.parametros();
    p.unidade = "12345";
    p.entidade = "2";
    c.gerarArquivo(5, p);
    const auto linhas = c.linhas("Orgao.txt");
    ASSERT_EQ(linhas.size(), 3u);
    EXPECT_EQ(linhas[1], "1"                                       // record type
                         "2012"                                    // exercise year
                         "1234"                                    // managing unit, first four digits
                         " 101"                                    // organ, as a number
                         + esq("CAMARA DE VEREADORES", 50)         // name, without accents
                         + "     2"                                // entity type
                         + "52998224725"                           // CPF
                         + "1"                                     // fixed
                         + "01012009"                              // mandate start
                         + " 1"                                    // fixed
                         + seq(2));
    const auto erros = errosDoArquivo(c, 5);
    ASSERT_EQ(erros.size(), 1u);
    EXPECT_EQ(erros[0], linhaErro(5, "TAMANHO DO CAMPO EXCEDIDO", "Orgao.txt ORGAO 0101 Unidade Gestora",
                                  "O CAMPO \"Unidade Gestora\" COMPORTA 4 DÍGITOS E O VALOR 12345 TEM 5 - GRAVADO "
                                  "CORTADO, COMO O LEIAUTE MANDA",
                                  "CORRIJA O VALOR NO SISTEMA CONTÁBIL: O LEIAUTE DO TCM NÃO COMPORTA MAIS DÍGITOS "
                                  "NESTE CAMPO"));
    EXPECT_EQ(statusDe(c, "Orgao.txt"), "0");
}

TEST(CampoExcedido, ValorDoProgramaDeDezesseteDigitos) {
    CenarioGeracao c;
    c.sql("INSERT INTO TABPROGRAMA (PROGRAMA, NOME) VALUES ('0001', 'Obras')");
    // Twenty lines of 9 trillion: 180 trillion, 17 digits with the cents.
    c.sql("EXECUTE BLOCK AS DECLARE i INTEGER = 0; BEGIN WHILE (i < 20) DO BEGIN "
          "INSERT INTO DESORC (EMPRESA, PROGRAMA, DOTAC) VALUES (1, '0001', 9000000000000.00); i = i + 1; END END");
    c.gerarArquivo(7);
    const auto linhas = c.linhas("Programa.txt");
    ASSERT_EQ(linhas.size(), 3u);
    // FORMATA_VALOR keeps the rightmost 16 digits of 18000000000000000.
    EXPECT_EQ(linhas[1].substr(185, 16), "8000000000000000");
    const auto erros = errosDoArquivo(c, 7);
    ASSERT_EQ(erros.size(), 1u);
    EXPECT_EQ(erros[0].TIPO, "TAMANHO DO CAMPO EXCEDIDO");
    EXPECT_EQ(erros[0].ID, "Programa.txt PROGRAMA 0001 VALOR DO PROGRAMA");
    EXPECT_EQ(erros[0].ERRO, "O CAMPO \"VALOR DO PROGRAMA\" COMPORTA 16 DÍGITOS E O VALOR 18000000000000000 TEM 17 - "
                             "GRAVADO CORTADO, COMO O LEIAUTE MANDA");
}

// The court's revenue item is the first eight digits of the local code: a ten-digit local
// code is cut by the layout's own rule, which is not an amount out of range.
TEST(CampoExcedido, ItemDeReceitaLocalMaiorQueOCampoNaoEhErro) {
    CenarioGeracao c;
    c.sql("INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, COD_TCE, EXTRA, TOTOR) "
          "VALUES (1, 1, '1112.02.00.00', '11120200', 'N', 1500.25)");
    c.gerarArquivo(12);
    const auto linhas = c.linhas("PrevRec.txt");
    ASSERT_EQ(linhas.size(), 3u);
    EXPECT_EQ(linhas[1], "1" "2012" "1234" "11120200" "0000000000150025" + seq(2));
    EXPECT_TRUE(errosDoArquivo(c, 12).empty());
}
