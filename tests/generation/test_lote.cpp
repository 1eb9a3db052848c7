// Batches of generation runs: several units and months, each unit-month in its own folder,
// nothing half-written, the settings and the program folder's log left alone, the court
// tables read once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "apoio_geracao.h"
#include "generation/lote.h"

namespace fs = std::filesystem;
using namespace siga;
using namespace siga::generation;
using siga::teste::CenarioGeracao;

namespace {

// Turns a refused text (nullopt) into an empty vector, so a refusal compares unequal to any
// expected list; a list holding March and May gives {3, 5}.
std::vector<int> numeros(const std::optional<std::vector<Mes>>& v) {
    std::vector<int> n;
    if (v)
        for (const Mes& m : *v) n.push_back(m.numero());
    return n;
}

// The cases fix the parser's output as well as its input forms: months come back ascending with
// each one once, so "12,01,03,01" gives {1, 3, 12} and the overlapping "02-04,03" gives {2, 3, 4}.
// Spaces around the numbers and the hyphen are accepted, and a one-month range such as "12-12" is
// valid.
TEST(LerMesesLote, IntervalosListasEUmMes) {
    struct Caso {
        const char* texto;
        std::vector<int> meses;
    };
    const Caso casos[] = {
        {"01-03", {1, 2, 3}},
        {"01,03,12", {1, 3, 12}},
        {"3", {3}},
        {"03", {3}},
        {" 03 - 05 ", {3, 4, 5}},
        {"12,01,03,01", {1, 3, 12}},  // ascending, each once
        {"1-3,5", {1, 2, 3, 5}},
        {"02-04,03", {2, 3, 4}},
        {"12-12", {12}},
    };
    // ASSERT_TRUE ends the test at the first refused text, before numeros would turn the refusal
    // into an empty vector and report a second, misleading mismatch.
    for (const auto& c : casos) {
        const auto lidos = lerMesesLote(c.texto);
        ASSERT_TRUE(lidos) << c.texto;
        EXPECT_EQ(numeros(lidos), c.meses) << c.texto;
    }
}

// Each of these texts is refused as a whole: empty or blank text, month 0 or 13, a reversed range
// ("03-01"), an empty item, a dangling separator, a three-part range, a three-digit number, and
// separators other than comma and hyphen (space, semicolon, dot).
TEST(LerMesesLote, TextosRecusados) {
    for (const char* texto : {"", " ", "00", "13", "03-01", "01,,03", "01,", "01-", "-03", "a", "01-02-03", "1.5",
                              "001", "01 03", "01;03"})
        EXPECT_FALSE(lerMesesLote(texto)) << '"' << texto << '"';
}

// Builds a result with only its outcome set; the exit-code cases below vary nothing else.
ResultadoUnidadeMes com(DesfechoGeracao d) {
    ResultadoUnidadeMes r;
    r.desfecho = d;
    return r;
}

// The worst outcome picks the code, whatever its position: Cancelado gives 130 above everything,
// Recusado or Falhou give 2, ComErros gives 1, and all Sucesso gives 0. For example {Sucesso,
// Cancelado, Recusado} gives 130 even though Recusado comes last.
TEST(CodigoSaidaLote, OPiorDesfechoDecide) {
    using D = DesfechoGeracao;
    struct Caso {
        std::vector<D> desfechos;
        int codigo;
    };
    const Caso casos[] = {
        {{D::Sucesso}, 0},
        {{D::Sucesso, D::Sucesso}, 0},
        {{D::Sucesso, D::ComErros, D::Sucesso}, 1},
        {{D::ComErros, D::Recusado}, 2},
        {{D::Falhou, D::Sucesso}, 2},
        {{D::Recusado, D::ComErros}, 2},
        {{D::Sucesso, D::Cancelado, D::Recusado}, 130},
        {{D::Recusado, D::Falhou, D::Cancelado}, 130},
    };
    for (const auto& c : casos) {
        std::vector<ResultadoUnidadeMes> v;
        for (D d : c.desfechos) v.push_back(com(d));
        EXPECT_EQ(codigoSaidaLote(v), c.codigo) << v.size();
    }
}

// Records the batch's calls, and can act when a unit-month starts or ends.
class FrenteLoteTeste : public FrenteLote {
public:
    std::vector<std::string> iniciadas;  // "unidade/MM i/total"
    // Holds the indexes passed to unidadeMesConcluida, in call order. The cancel test shows that
    // unit-months which never started are reported here too.
    std::vector<std::size_t> concluidas;
    std::vector<Mensagem> mensagens;
    // Its token is what the fixture's gerar hands to the batch, so a hook that calls request_stop
    // acts like the screen's Cancel.
    std::stop_source parada;
    // Each hook receives the unit-month index. The tests use them to do something at the start or
    // the end of a given unit-month.
    std::function<void(std::size_t)> aoIniciar, aoConcluir;

    void mensagem(Mensagem m) override { mensagens.push_back(std::move(m)); }
    void unidadeMesIniciada(std::size_t i, std::size_t total, const UnidadeLote& u, const Mes& m) override {
        // Unit "1234", month 3 and index 1 of 4 give "1234/03 1/4".
        iniciadas.push_back(u.unidade + "/" + m.doisDigitos() + " " + std::to_string(i) + "/" + std::to_string(total));
        // The label is recorded before the hook runs, so a hook already sees the current
        // unit-month in iniciadas.
        if (aoIniciar) aoIniciar(i);
    }
    void unidadeMesConcluida(std::size_t i, const ResultadoUnidadeMes&) override {
        concluidas.push_back(i);
        if (aoConcluir) aoConcluir(i);
    }
};

class Lote : public ::testing::Test {
protected:
    CenarioGeracao c;

    void SetUp() override {
        // Adds a second entity, 2 with court unit 5678, so that a batch can cover two units.
        // Entity 1 with unit 1234 is expected from CenarioGeracao.
        c.sql("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (2, 'CAMARA MUNICIPAL', 5678, '2')");
    }

    // Each UnidadeLote holds court unit, entity code and entity name, matching the TABEMPRESA
    // rows.
    UnidadeLote prefeitura() const { return {"1234", "1", "PREFEITURA MUNICIPAL"}; }
    UnidadeLote camara() const { return {"5678", "2", "CAMARA MUNICIPAL"}; }

    // Starts from the scenario's single-run inputs and clears month, unit, entity and entity name,
    // because the batch fills them in for each unit-month. *Mes::de assumes every month given is
    // 1–12.
    PedidoLote pedido(std::vector<UnidadeLote> unidades, std::vector<int> meses) {
        PedidoLote p;
        p.unidades = std::move(unidades);
        for (int m : meses) p.meses.push_back(*Mes::de(m));
        p.comuns = c.parametros();
        p.comuns.mes.clear();
        p.comuns.unidade.clear();
        p.comuns.entidade.clear();
        p.comuns.nomeEntidade.clear();
        return p;
    }

    // Uses a new GeracaoLote for each call. It reads the shared state's table count into criados
    // before lote goes out of scope, for the read-once test.
    std::vector<ResultadoUnidadeMes> gerar(const PedidoLote& p, FrenteLoteTeste& f) {
        GeracaoLote lote(c.ambiente(), f);
        auto r = lote.gerar(p, f.parada.get_token());
        criados = lote.compartilhado().criados();
        return r;
    }

    // Every hidden entry (a staging folder) under the output folder.
    std::vector<std::string> ocultos() const {
        std::vector<std::string> v;
        std::error_code ec;
        // A missing output folder means there is nothing to report; the error_code form keeps
        // exists from throwing.
        if (!fs::exists(c.saida, ec)) return v;
        // Any name starting with a dot counts as hidden. A leftover one means a staging folder was
        // neither renamed nor removed.
        for (const auto& e : fs::recursive_directory_iterator(c.saida))
            if (e.path().filename().string().front() == '.') v.push_back(e.path().string());
        return v;
    }

    // Reads the file in binary so that CRLF bytes compare exactly. A missing file gives an empty
    // string.
    static std::string conteudo(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    // A payment in February with no split: the check before the run refuses February.
    void fevereiroRecusado() { c.sql("INSERT INTO ORDPAG (ORDPG, DTPAG, COMP) VALUES (1, '2012-02-10', 'S')"); }

    // Set by gerar after each batch: how many court tables the batch's shared state loaded.
    std::size_t criados = 0;
};

// The expected list follows the unit code as a number (99 before 1234, which a text sort would
// reverse). The fund with a NULL code is absent. For 1234 only entity 1 is kept, even though "AAA
// DUPLICADA" would sort first by name.
TEST_F(Lote, UnidadesDoLoteSoAsQueTemUnidadeGestoraPorCodigoNumerico) {
    c.sql("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (3, 'FUNDO SEM UNIDADE', NULL, '3')");
    c.sql("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (4, 'AUTARQUIA', 99, '3')");
    // A second entity under 1234: the single run takes the first by entity code.
    c.sql("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (7, 'AAA DUPLICADA', 1234, '3')");
    database::Transacao t(c.con);
    const std::vector<UnidadeLote> esperadas = {
        {"99", "4", "AUTARQUIA"}, {"1234", "1", "PREFEITURA MUNICIPAL"}, {"5678", "2", "CAMARA MUNICIPAL"}};
    EXPECT_EQ(unidadesDoLote(t), esperadas);
}

// Codes keep the order given, with spaces trimmed, and a repeated 5678 is kept only once. The
// unknown 4321 is kept with an empty entity and name, to be refused later per unit-month. An empty
// item or empty text refuses the whole list.
TEST_F(Lote, UnidadesDaListaNaOrdemDadaComAsDesconhecidas) {
    database::Transacao t(c.con);
    const auto lidas = unidadesDaLista(t, "5678, 4321,1234,5678");
    ASSERT_TRUE(lidas);
    const std::vector<UnidadeLote> esperadas = {camara(), {"4321", "", ""}, prefeitura()};
    EXPECT_EQ(*lidas, esperadas);
    EXPECT_FALSE(unidadesDaLista(t, "1234,,5678"));
    EXPECT_FALSE(unidadesDaLista(t, ""));
}

TEST_F(Lote, CadaUnidadeMesNaSuaPastaComOSeuLog) {
    FrenteLoteTeste f;
    const auto r = gerar(pedido({prefeitura(), camara()}, {1, 3}), f);
    ASSERT_EQ(r.size(), 4u);
    // Two units by two months give four unit-months, unit by unit: both months of 1234 come before
    // those of 5678, each labelled with its index of 4.
    const std::vector<std::string> ordem = {"1234/01 0/4", "1234/03 1/4", "5678/01 2/4", "5678/03 3/4"};
    EXPECT_EQ(f.iniciadas, ordem);
    EXPECT_EQ(f.concluidas, (std::vector<std::size_t>{0, 1, 2, 3}));
    const char* pastas[] = {"1234/01", "1234/03", "5678/01", "5678/03"};
    for (std::size_t i = 0; i < r.size(); ++i) {
        SCOPED_TRACE(pastas[i]);
        EXPECT_TRUE(r[i].iniciada);
        EXPECT_TRUE(r[i].desfecho == DesfechoGeracao::Sucesso || r[i].desfecho == DesfechoGeracao::ComErros);
        EXPECT_EQ(r[i].pasta, c.saida / pastas[i]);
        EXPECT_EQ(r[i].logErros, c.saida / pastas[i] / "LOG_ERROS.XML");
        EXPECT_TRUE(fs::is_regular_file(r[i].logErros));
        // Every file counted as written is in the folder; the empty fixture leaves most
        // selections without rows.
        int txt = 0;
        // Counts the .txt files actually present. Equality with arquivosGravados means selections
        // without rows leave no file behind.
        for (const auto& e : fs::directory_iterator(r[i].pasta)) txt += e.path().extension() == ".txt";
        EXPECT_EQ(r[i].arquivosGravados, txt);
        EXPECT_GT(r[i].arquivosSemDados, 0);
    }
    // January sends the initial files too.
    EXPECT_GT(r[0].arquivosGravados + r[0].arquivosSemDados, r[1].arquivosGravados + r[1].arquivosSemDados);
    EXPECT_TRUE(ocultos().empty());
}

TEST_F(Lote, UnidadeMesRecusadoNaoImpedeOsOutrosNemDeixaPastaProvisoria) {
    fevereiroRecusado();
    // A February of an earlier send, with a file of its own: it stays as it was.
    fs::create_directories(c.saida / "1234" / "02");
    { std::ofstream(c.saida / "1234" / "02" / "Empenho.txt") << "enviado antes"; }
    // An older January is replaced as a whole.
    fs::create_directories(c.saida / "1234" / "01");
    { std::ofstream(c.saida / "1234" / "01" / "Antigo.txt") << "velho"; }

    FrenteLoteTeste f;
    const UnidadeLote semEntidade{"4321", "", ""};
    // Units 1234 and the unknown 4321 by months 1–3 give six results: indexes 0–2 for 1234, then
    // 3–5 for 4321.
    const auto r = gerar(pedido({prefeitura(), semEntidade}, {1, 2, 3}), f);
    ASSERT_EQ(r.size(), 6u);
    EXPECT_EQ(r[1].desfecho, DesfechoGeracao::Recusado);
    EXPECT_EQ(r[1].motivo, mensagens::PAGAMENTOS_SEM_RATEIO);
    // A refused unit-month gets no folder at all.
    EXPECT_TRUE(r[1].pasta.empty());
    for (std::size_t i : {0u, 2u}) {
        EXPECT_TRUE(r[i].desfecho == DesfechoGeracao::Sucesso || r[i].desfecho == DesfechoGeracao::ComErros) << i;
        EXPECT_FALSE(r[i].pasta.empty()) << i;
    }
    for (std::size_t i : {3u, 4u, 5u}) {
        EXPECT_EQ(r[i].desfecho, DesfechoGeracao::Recusado) << i;
        EXPECT_EQ(r[i].motivo, mensagens::unidadeSemEntidade("4321")) << i;
        EXPECT_NE(r[i].motivo.find("4321"), std::string::npos);
    }
    // Recusado is the worst outcome here, so the batch exits with 2.
    EXPECT_EQ(codigoSaidaLote(r), 2);

    // The refused February never replaced its folder, so the earlier send stays byte for byte and
    // gains no log.
    EXPECT_EQ(conteudo(c.saida / "1234" / "02" / "Empenho.txt"), "enviado antes");
    EXPECT_FALSE(fs::exists(c.saida / "1234" / "02" / "LOG_ERROS.XML"));
    // January is replaced, not merged: the old file is gone and the new log is present.
    EXPECT_FALSE(fs::exists(c.saida / "1234" / "01" / "Antigo.txt"));
    EXPECT_TRUE(fs::exists(c.saida / "1234" / "01" / "LOG_ERROS.XML"));
    EXPECT_TRUE(fs::exists(c.saida / "1234" / "03" / "LOG_ERROS.XML"));
    EXPECT_FALSE(fs::exists(c.saida / "4321"));
    EXPECT_TRUE(ocultos().empty()) << ocultos().front();
}

TEST_F(Lote, ConfiguracoesELogDaPastaDoProgramaIntocados) {
    // CRLF settings text, written in binary so the comparison below sees the exact bytes.
    const std::string lembrado = "[Geracao]\r\nNome=OUTRO RESPONSAVEL\r\nPeriodo=07 - Julho\r\n";
    { std::ofstream(c.tcmbaParam, std::ios::binary) << lembrado; }
    FrenteLoteTeste f;
    const auto r = gerar(pedido({prefeitura()}, {1, 2}), f);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(conteudo(c.tcmbaParam), lembrado);
    // The batch writes each log into its unit-month folder, never into the program folder.
    EXPECT_FALSE(fs::exists(c.programa / "LOG_ERROS.XML"));
    // The single run does remember its inputs and writes its log in the program folder.
    c.gerar(c.parametros());
    EXPECT_NE(conteudo(c.tcmbaParam), lembrado);
    EXPECT_TRUE(fs::exists(c.programa / "LOG_ERROS.XML"));
}

// The screen's single run, started between two unit-months of a batch, would write in the
// middle of it: it is refused as during any run, and goes once the batch has ended.
TEST_F(Lote, GeracaoAvulsaEntreUnidadesMesRecusadaAteOFimDoLote) {
    FrenteLoteTeste f;
    std::optional<ResultadoGeracao> avulsa;
    // After unit-month 0 ends, starts a single run on another thread and waits for it. The batch
    // is therefore paused between unit-months while the other run tries to start.
    f.aoConcluir = [&](std::size_t i) {
        if (i != 0) return;
        std::thread outra([&] { avulsa = c.gerar(c.parametros()); });
        outra.join();
    };
    const auto r = gerar(pedido({prefeitura()}, {1, 2}), f);
    ASSERT_TRUE(avulsa);
    EXPECT_EQ(avulsa->desfecho, DesfechoGeracao::Recusado);
    EXPECT_EQ(avulsa->mensagem.texto, mensagens::JA_EM_ANDAMENTO);
    ASSERT_EQ(r.size(), 2u);
    // The refused single run did not take over the batch's hold, so the second unit-month still
    // runs.
    EXPECT_NE(r[1].desfecho, DesfechoGeracao::Recusado);

    // A second batch while one holds the run: every unit-month refused, nothing written.
    f.aoConcluir = nullptr;
    std::vector<ResultadoUnidadeMes> segundo;
    // Launches a second batch while the first is starting its unit-month 0.
    f.aoIniciar = [&](std::size_t i) {
        if (i != 0) return;
        std::thread outro([&] {
            FrenteLoteTeste g;
            GeracaoLote lote(c.ambiente(), g);
            segundo = lote.gerar(pedido({camara()}, {3}), g.parada.get_token());
        });
        outro.join();
    };
    gerar(pedido({prefeitura()}, {2}), f);
    ASSERT_EQ(segundo.size(), 1u);
    EXPECT_EQ(segundo[0].desfecho, DesfechoGeracao::Recusado);
    EXPECT_EQ(segundo[0].motivo, mensagens::JA_EM_ANDAMENTO);
    // The refused batch creates no folder for 5678.
    EXPECT_FALSE(fs::exists(c.saida / "5678"));

    // Once both batches have ended, the hold is released and a single run is no longer refused.
    EXPECT_NE(c.gerar(c.parametros()).desfecho, DesfechoGeracao::Recusado);
}

TEST_F(Lote, TabelasDoTribunalLidasUmaVezPorLote) {
    FrenteLoteTeste umaSo;
    gerar(pedido({prefeitura()}, {1}), umaSo);
    // The table count for one unit-month is the baseline for comparison.
    const std::size_t deUmaUnidadeMes = criados;
    EXPECT_GE(deUmaUnidadeMes, 2u);  // at least the expense table and the sources

    // Once the first unit-month has read them, the tables in TABDEF are spoilt: a
    // unit-month that read them again would fail.
    FrenteLoteTeste f;
    f.aoConcluir = [&](std::size_t i) {
        if (i != 0) return;
        // After unit-month 0, overwrites both table files in the tables folder with bytes that
        // cannot be read as tables.
        for (const auto& t : {courttables::ESP_DESPESA, courttables::PLANO_CONTAS})
            std::ofstream(c.td / std::string(t.arquivo), std::ios::binary | std::ios::trunc) << "estragado";
    };
    const auto r = gerar(pedido({prefeitura(), camara()}, {1, 2, 3}), f);
    ASSERT_EQ(r.size(), 6u);
    for (const auto& x : r)
        EXPECT_TRUE(x.desfecho == DesfechoGeracao::Sucesso || x.desfecho == DesfechoGeracao::ComErros)
            << x.unidade.unidade << "/" << x.mes.doisDigitos() << ": " << x.motivo;
    // Six unit-months loaded as many tables as one did. The tables were read once and shared, so
    // the spoilt files were never reread.
    EXPECT_EQ(criados, deUmaUnidadeMes);

    // A single run reads them itself, and now finds them spoilt.
    EXPECT_EQ(c.gerar(c.parametros()).desfecho, DesfechoGeracao::Falhou);
}

TEST_F(Lote, CanceladoNoMeioDeUmaUnidadeMesNadaDelaFicaEOsOutrosNaoComecam) {
    // An earlier March for 1234, which the cancelled unit-month must not touch.
    fs::create_directories(c.saida / "1234" / "03");
    { std::ofstream(c.saida / "1234" / "03" / "Empenho.txt") << "enviado antes"; }
    FrenteLoteTeste f;
    // "Cancelar" as the second unit-month starts: it stops after its current file.
    f.aoIniciar = [&](std::size_t i) {
        // The stop is requested as index 1 (1234/03) starts. That unit-month has already begun, so
        // it ends Cancelado with no folder. Indexes 2 and 3 never start, yet each still reaches
        // unidadeMesConcluida.
        if (i == 1) f.parada.request_stop();
    };
    const auto r = gerar(pedido({prefeitura(), camara()}, {1, 3}), f);
    ASSERT_EQ(r.size(), 4u);
    EXPECT_FALSE(r[0].pasta.empty());
    EXPECT_EQ(r[1].desfecho, DesfechoGeracao::Cancelado);
    EXPECT_TRUE(r[1].iniciada);
    EXPECT_TRUE(r[1].pasta.empty());
    EXPECT_EQ(r[1].arquivosGravados + r[1].arquivosSemDados, 0);  // nothing of it was kept
    for (std::size_t i : {2u, 3u}) {
        EXPECT_EQ(r[i].desfecho, DesfechoGeracao::Cancelado) << i;
        EXPECT_FALSE(r[i].iniciada) << i;
        EXPECT_EQ(r[i].motivo, mensagens::LOTE_NAO_INICIADO) << i;
    }
    EXPECT_EQ(f.iniciadas.size(), 2u);
    EXPECT_EQ(f.concluidas, (std::vector<std::size_t>{0, 1, 2, 3}));
    EXPECT_EQ(codigoSaidaLote(r), 130);
    // The earlier March send survives the cancelled run unchanged.
    EXPECT_EQ(conteudo(c.saida / "1234" / "03" / "Empenho.txt"), "enviado antes");
    EXPECT_FALSE(fs::exists(c.saida / "1234" / "03" / "LOG_ERROS.XML"));
    EXPECT_FALSE(fs::exists(c.saida / "5678"));
    EXPECT_TRUE(ocultos().empty());
}

TEST_F(Lote, RelatorioEmCadaPastaEntradasRecusadasComAMensagemDeSempre) {
    auto p = pedido({prefeitura()}, {1, 3});
    p.nomeRelatorio = "erros.pdf";
    FrenteLoteTeste f;
    std::vector<fs::path> pedidos;
    GeracaoLote lote(c.ambiente(), f);
    // Passes an empty stop token, a null third argument, and a callback run once per unit-month
    // with its result and log. The test writes the file at the path the batch chose, which is the
    // unit-month folder plus nomeRelatorio.
    const auto r = lote.gerar(p, {}, nullptr, [&](const ResultadoUnidadeMes& x, const LogErros&) {
        pedidos.push_back(x.relatorio);
        std::ofstream(x.relatorio) << "pdf";
    });
    ASSERT_EQ(r.size(), 2u);
    ASSERT_EQ(pedidos.size(), 2u);
    EXPECT_EQ(r[0].relatorio, c.saida / "1234" / "01" / "erros.pdf");
    EXPECT_EQ(r[1].relatorio, c.saida / "1234" / "03" / "erros.pdf");
    EXPECT_EQ(conteudo(r[1].relatorio), "pdf");

    // The checks of a single run, with their messages, for every unit-month.
    p.comuns.nome = " ";
    const auto recusados = lote.gerar(p, {});
    ASSERT_EQ(recusados.size(), 2u);
    for (const auto& x : recusados) {
        EXPECT_EQ(x.desfecho, DesfechoGeracao::Recusado);
        EXPECT_EQ(x.motivo, mensagens::NOME_VAZIO);
    }
    EXPECT_TRUE(ocultos().empty());
}

}  // namespace
