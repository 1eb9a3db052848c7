// The chart-of-accounts relationship: which accounts each list holds, typing the court
// code, F2 with the court chart, saving only while nobody else changed the accounts, the
// court chart pick list's filters, the maintenance import, and the relationship file:
// export, import, round trips and the files an import refuses whole.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>

#include "banco_teste.h"
#include "courttables/datapacket.h"
#include "relationships/arquivo_relacionamento.h"
#include "relationships/plano_contas.h"

namespace siga::relationships {
namespace {

namespace fs = std::filesystem;
using database::Conexao;
using database::Transacao;
using database::Valor;

// BALCO -> "CODIGO_TCE|SEQ_TCE" ("" for null), the state an import must leave alone.
using Retrato = std::map<std::string, std::string>;

// Ten local accounts are set up, and only 1, 111110100, 211110100 and 311110100 have a court code
// and sequence. N1 to N3 name each account's title accounts. Journal entries in CONDIA_TCE mark
// accounts as moved, and DESCON ties a bank account to 111110300. The court chart file has seven
// rows and is loaded once per test into elenco.
class PlanoContas : public ::testing::Test {
protected:
    teste::PastaTemporaria pasta{"siga-plano"};
    Conexao con{teste::copiaDoBancoVazio(pasta / "ORLA2012.FDB")};
    fs::path tabelas = pasta / "TABELAS";
    // Held as an optional because it is filled in SetUp. Each list gets a pointer into its table,
    // so it must outlive every list of the test.
    std::optional<ElencoTce> elenco;

    void SetUp() override {
        struct C {
            const char *balco, *titco, *codigo, *seq, *tipo, *grupo, *n1, *n2, *n3;
        };
        const C contas[] = {
            {"1", "ATIVO", "1.0.0.0.0.00.00", "1", "S", "F", nullptr, nullptr, nullptr},
            {"11", "ATIVO CIRCULANTE", nullptr, nullptr, "S", "F", "1", nullptr, nullptr},
            {"111", "CAIXA E EQUIVALENTES", nullptr, nullptr, "S", "F", "1", "11", nullptr},
            {"111110100", "BANCOS CONTA MOVIMENTO", "1.1.1.1.1.01.00", "6", "A", "F", "1", "11", "111"},
            {"111110200", "BANCOS CONTA VINCULADA", nullptr, nullptr, "A", "F", "1", "11", "111"},
            {"111110300", "APLICACOES FINANCEIRAS", nullptr, nullptr, "A", "F", "1", "11", "111"},
            {"2", "PASSIVO", nullptr, nullptr, "S", "F", nullptr, nullptr, nullptr},
            {"211110100", "SALARIOS A PAGAR", "2.1.1.1.1.01.00", "18", "A", "F", "2", nullptr, nullptr},
            {"3", "VARIACAO DIMINUTIVA", nullptr, nullptr, "S", "O", nullptr, nullptr, nullptr},
            {"311110100", "VENCIMENTOS E SALARIOS", "3.1.1.1.1.01.00", "26", "A", "O", "3", nullptr, nullptr},
        };
        // A null pointer becomes a null Valor, so the absent columns are stored as SQL NULL rather
        // than as text.
        auto v = [](const char* s) { return s ? Valor(s) : Valor(); };
        for (const C& c : contas)
            sql("INSERT INTO CONPLA_TCE (BALCO, TITCO, CODIGO_TCE, SEQ_TCE, TIPO, GRUPO, N1, N2, N3) VALUES (?, ?, ?, ?, "
                "?, ?, ?, ?, ?)",
                {v(c.balco), v(c.titco), v(c.codigo), v(c.seq), v(c.tipo), v(c.grupo), v(c.n1), v(c.n2), v(c.n3)});
        // Moved: 111110100, 111110200 (financial group) and 311110100 (group O); 111110300
        // only has a bank account; 211110100 neither.
        for (const char* b : {"111110100", "111110200", "311110100", "111110100"})
            sql("INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, IE, DEBIT, CREDI) VALUES (1, ?, DATE '2012-01-05', 1, 10, 0)",
                {Valor(b)});
        // This bank account is the only reason 111110300 appears in the opening list, because
        // 111110300 has no journal entries.
        sql("INSERT INTO DESCON (CONTA, EMPRESA, BALCO_TCE) VALUES ('1234-5', 1, '111110300')");

        // The folder must exist before the packet is written into it.
        fs::create_directories(tabelas);
        courttables::PacoteDados p;
        p.campos = {courttables::campoTexto("ANO", 4), courttables::campoTexto("CODIGO", 30),
                    courttables::campoTexto("DESCRICAO", 255), courttables::campoInteiro("SEQ"),
                    courttables::campoTexto("TIPO", 1)};
        // TIPO "N" marks court accounts that take no entries (1.0.0.0.0.00.00 and
        // 1.1.1.0.0.00.00); "S" marks those that do. Relating an account or typing a code is
        // refused for "N".
        p.linhas = {
            {"2012", "1.0.0.0.0.00.00", "ATIVO", "1", "N"},
            {"2012", "1.1.1.0.0.00.00", "Caixa e Equivalentes de Caixa", "3", "N"},
            {"2012", "1.1.1.1.1.01.00", "Bancos Conta Movimento", "6", "S"},
            {"2012", "1.1.1.1.1.02.00", "Bancos Conta Vinculada", "7", "S"},
            {"2012", "1.1.1.1.1.05.00", "CAIXA", "38", "S"},
            {"2012", "2.1.1.1.1.01.00", "Salários a Pagar", "18", "S"},
            {"2012", "3.1.1.1.1.01.00", "Vencimentos e Salários", "26", "S"},
        };
        courttables::gravarPacoteDados(p, tabelas / "PLANO_CONTAS_2012_BA.XML");
        // Loads by folder, finding the file by the name written above. The ASSERT stops the test
        // at once if loading failed.
        elenco = carregarElencoTce(tabelas);
        ASSERT_TRUE(elenco->carregado()) << elenco->erro;
    }
    void sql(const std::string& s, const std::vector<Valor>& p = {}) {
        Transacao t(con);
        t.executar(s, p);
        t.commit();
    }
    // Loads the chosen view, commits, then attaches the court chart. Lists loaded with carregar
    // alone, as in the tests that build semElenco, have no chart attached.
    RelacionamentoPlanoContas carregado(ExibicaoPlano e = ExibicaoPlano::Inicial) {
        RelacionamentoPlanoContas r;
        Transacao t(con);
        r.carregar(t, e);
        t.commit();
        r.definirElenco(&*elenco->tabela);
        return r;
    }
    // Account codes in row order, for comparing whole lists.
    static std::vector<std::string> contas(const RelacionamentoPlanoContas& r) {
        std::vector<std::string> v;
        for (std::size_t l = 0; l < r.linhas(); ++l) v.push_back(r.balco(l));
        return v;
    }
    // A missing account fails the check but returns row 0, so the test goes on instead of reading
    // an empty optional.
    static std::size_t linha(const RelacionamentoPlanoContas& r, const char* balco) {
        const auto l = r.linhaDaConta(balco);
        EXPECT_TRUE(l) << balco;
        return l.value_or(0);
    }
    // Read on an attachment of its own.
    Retrato naBase() {
        // Reads committed rows on a second connection, mapping BALCO to "code|sequence" with
        // "<nulo>" for NULL. Comparing whole maps shows that nothing else moved.
        Conexao outra(teste::parametros(pasta / "ORLA2012.FDB"));
        Transacao t(outra);
        database::Comando c(t, "SELECT BALCO, CODIGO_TCE, SEQ_TCE FROM CONPLA_TCE");
        c.abrir();
        Retrato r;
        while (c.proxima()) {
            auto txt = [&](const char* n) { return c[n].nulo() ? std::string("<nulo>") : c[n].texto(); };
            r[c["BALCO"].texto()] = txt("CODIGO_TCE") + "|" + txt("SEQ_TCE");
        }
        return r;
    }
    void escrever(const fs::path& p, const std::string& conteudo) {
        // Binary and truncating, so the file holds exactly the given bytes and replaces any
        // earlier content.
        std::ofstream(p, std::ios::binary | std::ios::trunc) << conteudo;
    }
    // With comElenco false, no chart is passed and "SEM ELENCO" is given as the text. The refusal
    // test without a chart checks that the message starts with it.
    ResultadoImportacao importar(RelacionamentoPlanoContas& r, const fs::path& arquivo, bool comElenco = true) {
        Transacao t(con);
        ResultadoImportacao res =
            importarRelacionamento(r, arquivo, t, comElenco ? &*elenco->tabela : nullptr, comElenco ? "" : "SEM ELENCO");
        t.commit();
        return res;
    }
};

// The opening list holds 111110100 once, although it has two journal entries. Titles 1, 11 and 111
// appear because moved accounts of group F sit under them. Bank-only 111110300 appears, while
// 211110100, which has neither entries nor a bank account, does not. SemRelacionamento keeps only
// 111110200, because 111110100 (seq 6) and 311110100 (seq 26) already have a sequence.
TEST_F(PlanoContas, CadaExibicaoListaAsContasDaSuaSelecao) {
    // Opening: the moved accounts, the account with a bank account, and the title accounts
    // above the moved accounts of the groups F and P (not "3", of group O, nor "2").
    EXPECT_EQ(contas(carregado()), (std::vector<std::string>{"1", "11", "111", "111110100", "111110200", "111110300",
                                                             "311110100"}));
    // Without relationship: moved accounts without sequence, and every title account.
    EXPECT_EQ(contas(carregado(ExibicaoPlano::SemRelacionamento)),
              (std::vector<std::string>{"1", "11", "111", "111110200", "2", "3"}));
    // Unticked again: every moved account and every title account (no bank-only account).
    EXPECT_EQ(contas(carregado(ExibicaoPlano::Todas)),
              (std::vector<std::string>{"1", "11", "111", "111110100", "111110200", "2", "3", "311110100"}));
    // Only the court code and the sequence are written back.
    const RelacionamentoPlanoContas r = carregado();
    // Only the court code and sequence columns can be edited; BALCO and TITCO cannot.
    EXPECT_TRUE(r.lista().editavel(r.colunaCodigo()));
    EXPECT_TRUE(r.lista().editavel(r.colunaSeq()));
    EXPECT_FALSE(r.lista().editavel(r.colunaBalco()));
    EXPECT_FALSE(r.lista().editavel(r.colunaTitco()));
}

// With no journal entries and no bank links, no account qualifies. Titles appear only above moved
// accounts, so the opening list is empty.
TEST_F(PlanoContas, SemLancamentosNoDiarioAListaFicaVazia) {
    sql("DELETE FROM CONDIA_TCE");
    sql("DELETE FROM DESCON");
    EXPECT_EQ(carregado().linhas(), 0u);
}

TEST_F(PlanoContas, OCodigoDigitadoTrazASuaSequenciaDoElencoOuERecusado) {
    // 111110100 is related to 1.1.1.1.1.01.00, sequence 6. A typed court code takes the
    // sequence the court chart gives it, never keeps the one of the code it replaced.
    const std::string foraDoElenco =
        "O Código TCM \"9.9.9\" não existe no Elenco de Contas do TCM.\rA conta continua com o relacionamento que "
        "tinha. Use F2 para localizar a conta do TCM.";
    const struct {
        const char* nome;
        std::string digitado;
        bool aceito;
        std::string codigo, seq;  // in the list afterwards
        std::string mensagem;
    } casos[] = {
        {"conta do elenco", " 1.1.1.1.1.02.00 ", true, "1.1.1.1.1.02.00", "7", ""},
        {"outra conta do elenco", "1.1.1.1.1.05.00", true, "1.1.1.1.1.05.00", "38", ""},
        {"o mesmo código", "1.1.1.1.1.01.00", true, "1.1.1.1.1.01.00", "6", ""},
        {"célula esvaziada", "  ", true, "", "", ""},
        {"fora do elenco", "9.9.9", false, "1.1.1.1.1.01.00", "6", foraDoElenco},
        {"conta do TCM sem lançamento", "1.1.1.0.0.00.00", false, "1.1.1.1.1.01.00", "6",
         "CONTAS do Tipo \"N\" não podem Receber Lançamento.!"},
        {"mais largo que a coluna", std::string(31, '1'), false, "1.1.1.1.1.01.00", "6",
         "O Código TCM tem no máximo 30 caracteres."},
    };
    // Each case loads afresh, so only that case's edit is judged.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        RelacionamentoPlanoContas r = carregado();
        const std::size_t mov = linha(r, "111110100");
        const CodigoDigitado d = r.definirCodigo(mov, c.digitado);
        EXPECT_EQ(d.aceito, c.aceito);
        EXPECT_EQ(d.mensagem, c.mensagem);
        EXPECT_EQ(r.codigo(mov), c.codigo);
        EXPECT_EQ(r.seq(mov), c.seq);
        // An accepted retype of the loaded code is no change, so only accepted, different codes
        // leave something pending.
        EXPECT_EQ(r.alteracoesPendentes(), c.aceito && c.codigo != "1.1.1.1.1.01.00");
    }

    // What is saved is the typed code with its own sequence; an emptied cell saves neither.
    RelacionamentoPlanoContas r = carregado();
    const std::size_t mov = linha(r, "111110100");
    ASSERT_TRUE(r.definirCodigo(mov, "1.1.1.1.1.02.00").aceito);
    // The relationship stays usable after a save: the next edit and save are applied on top of it.
    EXPECT_TRUE(r.salvar(con).salvo);
    EXPECT_EQ(naBase().at("111110100"), "1.1.1.1.1.02.00|7");
    ASSERT_TRUE(r.definirCodigo(mov, "").aceito);
    EXPECT_TRUE(r.salvar(con).salvo);
    // An emptied cell is written as NULL in both the code and the sequence.
    EXPECT_EQ(naBase().at("111110100"), "<nulo>|<nulo>");

    // A title account takes no typing; without the court chart no code can be checked.
    const std::size_t titulo = linha(r, "11");
    // Account "11" is a title account, so typing is refused and its empty code stays.
    const CodigoDigitado t = r.definirCodigo(titulo, "1.1.0.0.0.00.00");
    EXPECT_FALSE(t.aceito);
    EXPECT_EQ(r.codigo(titulo), "");
    RelacionamentoPlanoContas semElenco;
    {
        // This list is never given a chart by definirElenco, so no typed code can be checked.
        Transacao tr(con);
        semElenco.carregar(tr);
        tr.commit();
    }
    const std::size_t l = linha(semElenco, "111110200");
    const CodigoDigitado s = semElenco.definirCodigo(l, "1.1.1.1.1.02.00");
    EXPECT_FALSE(s.aceito);
    // The refusal adds no pending change.
    EXPECT_EQ(s.mensagem, textos_plano::DIGITADO_SEM_ELENCO);
    EXPECT_FALSE(semElenco.alteracoesPendentes());
}

// F2 on title "1" clears its code and sequence in the list only. The database keeps
// "1.0.0.0.0.00.00|1" until a save.
TEST_F(PlanoContas, F2NumaContaTituloEsvaziaOsCodigosSemElencoNadaFaz) {
    RelacionamentoPlanoContas r = carregado();
    const std::size_t titulo = linha(r, "1");
    ASSERT_EQ(r.codigo(titulo), "1.0.0.0.0.00.00");
    EXPECT_EQ(r.f2(titulo), AcaoF2::ContaTitulo);
    EXPECT_EQ(r.codigo(titulo), "");
    EXPECT_EQ(r.seq(titulo), "");
    EXPECT_TRUE(r.alteracoesPendentes());
    EXPECT_EQ(naBase().at("1"), "1.0.0.0.0.00.00|1");  // only "&Salvar" writes it

    const std::size_t mov = linha(r, "111110200");
    // On a moved account F2 asks for the court chart to be opened. The chart window's title is
    // "BALCO - TITCO", and the class prefix "1" matches the leading digit of the account.
    EXPECT_EQ(r.f2(mov), AcaoF2::AbrirElenco);
    EXPECT_EQ(r.tituloElenco(mov), "111110200 - BANCOS CONTA VINCULADA");
    EXPECT_EQ(r.prefixoClasse(mov), "1");

    RelacionamentoPlanoContas semElenco;
    {
        Transacao t(con);
        semElenco.carregar(t);
        t.commit();
    }
    // Without a chart, F2 does nothing, even on a title account.
    EXPECT_EQ(semElenco.f2(linha(semElenco, "1")), AcaoF2::SemElenco);
    EXPECT_FALSE(semElenco.alteracoesPendentes());
}

// localizar finds a chart row by its code. Relating to a "N" row is refused and leaves the row
// unchanged, with nothing pending. An "S" row sets both the code and its sequence (7).
TEST_F(PlanoContas, AContaEscolhidaSoRelacionaQuandoRecebeLancamento) {
    RelacionamentoPlanoContas r = carregado();
    const auto& tce = *elenco->tabela;
    const std::size_t mov = linha(r, "111110200");
    EXPECT_FALSE(r.relacionar(mov, *tce.localizar("1.1.1.0.0.00.00")));  // TIPO "N"
    EXPECT_EQ(r.codigo(mov), "");
    EXPECT_FALSE(r.alteracoesPendentes());
    ASSERT_TRUE(r.relacionar(mov, *tce.localizar("1.1.1.1.1.02.00")));
    EXPECT_EQ(r.codigo(mov), "1.1.1.1.1.02.00");
    EXPECT_EQ(r.seq(mov), "7");
    EXPECT_TRUE(r.salvar(con).salvo);
    EXPECT_EQ(naBase().at("111110200"), "1.1.1.1.1.02.00|7");
}

TEST_F(PlanoContas, BarraDoTcmELinhasPendentes) {
    RelacionamentoPlanoContas r = carregado();
    const std::size_t mov = linha(r, "111110100");
    // The bar is 17 spaces, the court code, two spaces and the chart description.
    EXPECT_EQ(r.barraTce(mov), std::string(17, ' ') + "1.1.1.1.1.01.00  Bancos Conta Movimento");
    EXPECT_FALSE(r.pendente(mov));
    // A row is pending when it is a moved account with no code or sequence, or when it is related
    // to a court account that takes no entries.
    EXPECT_TRUE(r.pendente(linha(r, "111110200")));  // no code, no sequence
    EXPECT_FALSE(r.pendente(linha(r, "11")));        // title accounts are never pending
    // definirRelacao sets the code and sequence without the typing checks, so it can store a "N"
    // account or a code the chart lacks. The latter empties the bar.
    r.definirRelacao(mov, "1.1.1.0.0.00.00", "3");  // as a relationship file may bring it
    EXPECT_TRUE(r.pendente(mov));  // related to a court account without entries
    r.definirRelacao(mov, "9.9.9", "1");
    EXPECT_EQ(r.barraTce(mov), "");
}

// A save with no edits reports success and writes nothing.
TEST_F(PlanoContas, SalvarSemAlteracaoDizQueSalvou) {
    RelacionamentoPlanoContas r = carregado();
    const Retrato antes = naBase();
    const ResultadoSalvarPlano s = r.salvar(con);
    EXPECT_TRUE(s.salvo);
    EXPECT_EQ(s.mensagem, "Alteração Salva Com Sucesso!");
    EXPECT_EQ(naBase(), antes);
}

// Only 111110100 was changed by the other user, and the conflict shows its current code and
// sequence as "code / seq". The edit to 111110200 has no conflict, yet it is not written either.
TEST_F(PlanoContas, OutroUsuarioAlterouAContaNadaESalvoEASegundaTentativaGrava) {
    RelacionamentoPlanoContas r = carregado();
    ASSERT_TRUE(r.definirCodigo(linha(r, "111110200"), "1.1.1.1.1.02.00").aceito);
    ASSERT_TRUE(r.definirCodigo(linha(r, "111110100"), "1.1.1.1.1.05.00").aceito);
    sql("UPDATE CONPLA_TCE SET CODIGO_TCE = '1.1.1.1.1.03.00', SEQ_TCE = '8' WHERE BALCO = '111110100'");
    const ResultadoSalvarPlano s = r.salvar(con);
    EXPECT_FALSE(s.salvo);
    ASSERT_EQ(s.conflitos.size(), 1u);
    EXPECT_EQ(s.conflitos[0], "111110100 - BANCOS CONTA MOVIMENTO (agora: 1.1.1.1.1.03.00 / 8)");
    // All or nothing.
    EXPECT_EQ(naBase().at("111110200"), "<nulo>|<nulo>");
    // The retry writes both edits, replacing the other user's 1.1.1.1.1.03.00 and 8 with
    // 1.1.1.1.1.05.00 and 38.
    EXPECT_TRUE(r.salvar(con).salvo);
    EXPECT_EQ(naBase().at("111110200"), "1.1.1.1.1.02.00|7");
    EXPECT_EQ(naBase().at("111110100"), "1.1.1.1.1.05.00|38");
}

// The cases show how each filter part behaves. The class (first value) applies only when the third
// value is true; otherwise every class is listed. The text matches a code's start, its digits
// without dots, or the description regardless of case and accents. When the fourth value is true,
// the second is ignored and the fifth is matched against codes only, with an empty fifth value
// matching all rows.
TEST_F(PlanoContas, FiltrosDoElencoDoTcm) {
    const auto& tce = *elenco->tabela;
    // Turns the filtered row indexes into their codes, in chart order.
    auto codigos = [&](const FiltroElenco& f) {
        std::vector<std::string> v;
        for (std::size_t l : filtrarElenco(tce, f)) v.push_back(tce.codigo(l));
        return v;
    };
    struct Caso {
        const char* nome;
        FiltroElenco filtro;
        std::vector<std::string> esperado;
    };
    const Caso casos[] = {
        {"sem filtro", {"1", "", false, false, ""}, {"1.0.0.0.0.00.00", "1.1.1.0.0.00.00", "1.1.1.1.1.01.00",
                                                      "1.1.1.1.1.02.00", "1.1.1.1.1.05.00", "2.1.1.1.1.01.00",
                                                      "3.1.1.1.1.01.00"}},
        {"caixa em minúsculas acha CAIXA e Caixa", {"1", "caixa", false, false, ""}, {"1.1.1.0.0.00.00", "1.1.1.1.1.05.00"}},
        {"acentos sem caixa", {"1", "salários", false, false, ""}, {"2.1.1.1.1.01.00", "3.1.1.1.1.01.00"}},
        {"sem os acentos", {"1", "SALARIOS", false, false, ""}, {"2.1.1.1.1.01.00", "3.1.1.1.1.01.00"}},
        {"o começo do código", {"1", "1.1.1.1", false, false, ""},
         {"1.1.1.1.1.01.00", "1.1.1.1.1.02.00", "1.1.1.1.1.05.00"}},
        {"o código sem os pontos", {"1", "1111102", false, false, ""}, {"1.1.1.1.1.02.00"}},
        {"código ou descrição", {"1", "3", false, false, ""}, {"3.1.1.1.1.01.00"}},
        {"usar filtro: só a classe", {"3", "", true, false, ""}, {"3.1.1.1.1.01.00"}},
        {"usar filtro com texto", {"2", "SALÁRIOS", true, false, ""}, {"2.1.1.1.1.01.00"}},
        {"filtrar por conta", {"1", "ignorado", false, true, "1.1.1.1"},
         {"1.1.1.1.1.01.00", "1.1.1.1.1.02.00", "1.1.1.1.1.05.00"}},
        {"filtrar por conta não olha a descrição", {"1", "", false, true, "caixa"}, {}},
        {"filtrar por conta vazio", {"1", "", false, true, ""}, {"1.0.0.0.0.00.00", "1.1.1.0.0.00.00", "1.1.1.1.1.01.00",
                                                                  "1.1.1.1.1.02.00", "1.1.1.1.1.05.00",
                                                                  "2.1.1.1.1.01.00", "3.1.1.1.1.01.00"}},
        // Quotes and wildcards are plain characters, never part of a filter expression.
        {"aspas", {"1", "' OR ''='", false, false, ""}, {}},
        {"curinga", {"1", "%", false, false, ""}, {}},
        {"asterisco", {"1", "", false, true, "*"}, {}},
    };
    for (const Caso& c : casos) EXPECT_EQ(codigos(c.filtro), c.esperado) << c.nome;
    // True for a "S" court account and false for a "N" one.
    EXPECT_TRUE(recebeLancamento(tce, *tce.localizar("1.1.1.1.1.05.00")));
    EXPECT_FALSE(recebeLancamento(tce, *tce.localizar("1.0.0.0.0.00.00")));
}

// A missing folder gives the exact message, with \r between parts and ending with the expected
// file path. A damaged file gives a message with the same opening that still names the file.
TEST_F(PlanoContas, ElencoAusenteOuDanificadoDizQualArquivo) {
    const ElencoTce ausente = carregarElencoTce(pasta / "NENHUMA");
    EXPECT_FALSE(ausente.carregado());
    const std::string arquivoAusente = courttables::textoCaminho(pasta / "NENHUMA" / "PLANO_CONTAS_2012_BA.XML");
    EXPECT_EQ(ausente.erro, "Tabdef está desatualizado! Atualize o Modulo \"Definição das Tabelas\"!\rO seguinte erro "
                            "ocorreu: Arquivo XML não Encontrado\r" + arquivoAusente);

    // The chart loaded in SetUp is unaffected; only this new load reads the damaged file.
    escrever(tabelas / "PLANO_CONTAS_2012_BA.XML", "<DATAPACKET Version=\"2.0\"><METADATA><FIE");
    const ElencoTce danificado = carregarElencoTce(tabelas);
    EXPECT_FALSE(danificado.carregado());
    // rfind from position 0 is a prefix test.
    EXPECT_EQ(danificado.erro.rfind("Tabdef está desatualizado!", 0), 0u);
    EXPECT_NE(danificado.erro.find(courttables::textoCaminho(tabelas / "PLANO_CONTAS_2012_BA.XML")), std::string::npos);
}

// Only rows with a court code go to the file: 1, 111110100 and 311110100 of the opening list. The
// fields are BALCO (20), SIGFIS (30) and SEQTCE (10), and the file is replaced rather than
// appended.
TEST_F(PlanoContas, ExportarGravaAsContasRelacionadasNaOrdemDaLista) {
    RelacionamentoPlanoContas r = carregado();
    const fs::path arq = pasta / "rel.xml";
    escrever(arq, "antigo");  // an existing file is replaced
    // Returns the number of rows written.
    EXPECT_EQ(exportarRelacionamento(r, arq), 3u);
    const courttables::PacoteDados p = courttables::lerPacoteDados(arq);
    ASSERT_EQ(p.campos.size(), 3u);
    EXPECT_EQ(p.campos[0], courttables::campoTexto("BALCO", 20));
    EXPECT_EQ(p.campos[1], courttables::campoTexto("SIGFIS", 30));
    EXPECT_EQ(p.campos[2], courttables::campoTexto("SEQTCE", 10));
    using L = std::vector<courttables::Valor>;
    EXPECT_EQ(p.linhas, (std::vector<L>{{"1", "1.0.0.0.0.00.00", "1"},
                                        {"111110100", "1.1.1.1.1.01.00", "6"},
                                        {"311110100", "3.1.1.1.1.01.00", "26"}}));
    EXPECT_EQ(mensagemExportado(arq), "Arquivo:\r\r" + courttables::textoCaminho(arq) + "\r\rSalvo com Sucesso!");

    // No related account: a valid, empty packet.
    sql("UPDATE CONPLA_TCE SET CODIGO_TCE = NULL");
    // A blank code counts as none, so the file gets the three fields and no rows.
    sql("UPDATE CONPLA_TCE SET CODIGO_TCE = '   ' WHERE BALCO = '1'");  // blank counts as none
    RelacionamentoPlanoContas vazia = carregado();
    EXPECT_EQ(exportarRelacionamento(vazia, arq), 0u);
    const courttables::PacoteDados pv = courttables::lerPacoteDados(arq);
    EXPECT_EQ(pv.campos.size(), 3u);
    EXPECT_TRUE(pv.linhas.empty());
}

// With a transaction, the export covers more than the rows shown. Accounts absent from the list
// come from the database, and unsaved list edits win for rows in the list. In these cases the rows
// are in BALCO text order, so "2" comes between 111110300 and 311110100. 211110100 is related in
// the database but neither moved nor tied to a bank account, and it is in none of the files.
TEST_F(PlanoContas, ExportarComAListaParcialGravaORelacionamentoInteiro) {
    // 111110300 (only a bank account) is related in the database: the opening list shows
    // it, the other two lists do not.
    sql("UPDATE CONPLA_TCE SET CODIGO_TCE = '1.1.1.1.1.05.00', SEQ_TCE = '38' WHERE BALCO = '111110300'");
    using L = std::vector<courttables::Valor>;
    const struct {
        const char* nome;
        ExibicaoPlano exibicao;
        std::function<void(RelacionamentoPlanoContas&)> editar;
        std::vector<L> esperado;
    } casos[] = {
        {"sem relacionamento, sem edição", ExibicaoPlano::SemRelacionamento, [](RelacionamentoPlanoContas&) {},
         {{"1", "1.0.0.0.0.00.00", "1"},
          {"111110100", "1.1.1.1.1.01.00", "6"},
          {"111110300", "1.1.1.1.1.05.00", "38"},
          {"311110100", "3.1.1.1.1.01.00", "26"}}},
        // The list's edits, not yet saved, win: 111110200 related, the title "1" emptied.
        {"sem relacionamento, com edições", ExibicaoPlano::SemRelacionamento,
         [this](RelacionamentoPlanoContas& r) {
             ASSERT_TRUE(r.relacionar(linha(r, "111110200"), *elenco->tabela->localizar("1.1.1.1.1.02.00")));
             // F2 empties title "1", so it drops out of the file.
             ASSERT_EQ(r.f2(linha(r, "1")), AcaoF2::ContaTitulo);
         },
         {{"111110100", "1.1.1.1.1.01.00", "6"},
          {"111110200", "1.1.1.1.1.02.00", "7"},
          {"111110300", "1.1.1.1.1.05.00", "38"},
          {"311110100", "3.1.1.1.1.01.00", "26"}}},
        // Unticked afterwards the list lacks the bank-only account and holds every title.
        {"todas, com o título 2 relacionado", ExibicaoPlano::Todas,
         [](RelacionamentoPlanoContas& r) { r.definirRelacao(*r.linhaDaConta("2"), "2.0.0.0.0.00.00", "15"); },
         {{"1", "1.0.0.0.0.00.00", "1"},
          {"111110100", "1.1.1.1.1.01.00", "6"},
          {"111110300", "1.1.1.1.1.05.00", "38"},
          {"2", "2.0.0.0.0.00.00", "15"},
          {"311110100", "3.1.1.1.1.01.00", "26"}}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        RelacionamentoPlanoContas r = carregado(c.exibicao);
        c.editar(r);
        const fs::path arq = pasta / "rel.xml";
        Transacao t(con);
        EXPECT_EQ(exportarRelacionamento(r, arq, t), c.esperado.size());
        t.commit();
        EXPECT_EQ(courttables::lerPacoteDados(arq).linhas, c.esperado);
    }
    // The opening list is the whole relationship already.
    RelacionamentoPlanoContas r = carregado();
    Transacao t(con);
    // The opening list already holds the whole relationship, so both packets match.
    EXPECT_EQ(pacoteRelacionamentoCompleto(r, t).linhas, pacoteRelacionamento(r).linhas);
    t.commit();
    // When the list is partial, the message adds how many related accounts the file carries (4
    // here).
    EXPECT_EQ(mensagemExportadoCompleto(pasta / "rel.xml", 4),
              "Arquivo:\r\r" + courttables::textoCaminho(pasta / "rel.xml") +
                  "\r\rSalvo com Sucesso!\r\rA lista mostra só parte das contas, mas o arquivo leva o relacionamento "
                  "de todas: 4 conta(s) relacionada(s).");
}

// Round trip on the same database. The account's own file sets each list row to its current
// values, so nothing is pending and saving leaves the database as it was.
TEST_F(PlanoContas, ExportarEImportarNoutraInstalacaoRelacionaAsMesmasContasSoAoSalvar) {
    const Retrato original = naBase();
    const fs::path arq = pasta / "rel.xml";
    {
        RelacionamentoPlanoContas r = carregado();
        exportarRelacionamento(r, arq);
    }
    // Unchanged database: importing its own file leaves everything as it was.
    {
        RelacionamentoPlanoContas r = carregado();
        const ResultadoImportacao res = importar(r, arq);
        EXPECT_TRUE(res.importado) << res.mensagem;
        EXPECT_EQ(res.mensagem, "Operação Concluída com Sucesso!");
        EXPECT_FALSE(r.alteracoesPendentes());
        EXPECT_TRUE(r.salvar(con).salvo);
        EXPECT_EQ(naBase(), original);
    }
    // "Another installation": the relationship is gone; the import brings it back, and
    // nothing is written until it is saved.
    // (211110100 is not in the list, so not in the file: it keeps its relation.)
    sql("UPDATE CONPLA_TCE SET CODIGO_TCE = NULL, SEQ_TCE = NULL WHERE BALCO <> '211110100'");
    // After the relationship is cleared, the import applies three rows to the list only. The
    // database stays cleared until salvar writes them, and then matches the original again.
    const Retrato limpo = naBase();
    RelacionamentoPlanoContas r = carregado();
    const ResultadoImportacao res = importar(r, arq);
    ASSERT_TRUE(res.importado) << res.mensagem;
    EXPECT_EQ(res.aplicadas, 3u);
    EXPECT_EQ(r.codigo(linha(r, "111110100")), "1.1.1.1.1.01.00");
    EXPECT_EQ(r.seq(linha(r, "111110100")), "6");
    EXPECT_EQ(naBase(), limpo);
    EXPECT_TRUE(r.salvar(con).salvo);
    EXPECT_EQ(naBase(), original);
}

// The file row for 211110100, which is not in the opening list, is counted as ignored. The import
// still succeeds with the other row applied.
TEST_F(PlanoContas, ContaForaDaListaEIgnoradaEAImportacaoAindaConclui) {
    // 211110100 exists in the chart but is not in the opening list.
    const fs::path arq = pasta / "fora.xml";
    courttables::PacoteDados p;
    p.campos = {courttables::campoTexto("BALCO", 20), courttables::campoTexto("SIGFIS", 30),
                courttables::campoTexto("SEQTCE", 10)};
    p.linhas = {{"211110100", "1.1.1.1.1.05.00", "38"}, {"111110200", "1.1.1.1.1.02.00", "7"}};
    courttables::gravarPacoteDados(p, arq);
    RelacionamentoPlanoContas r = carregado();
    const ResultadoImportacao res = importar(r, arq);
    ASSERT_TRUE(res.importado) << res.mensagem;
    EXPECT_EQ(res.aplicadas, 1u);
    EXPECT_EQ(res.ignoradas, 1u);
    EXPECT_TRUE(r.salvar(con).salvo);
    // 211110100 keeps its own 2.1.1.1.1.01.00|18, not the file's 1.1.1.1.1.05.00.
    EXPECT_EQ(naBase().at("211110100"), "2.1.1.1.1.01.00|18");
    EXPECT_EQ(naBase().at("111110200"), "1.1.1.1.1.02.00|7");
}

// Each bad file is made from a good export by changing one attribute. Rows are counted from 1 in
// file order, so "Linha 2" is 111110100, after account "1". Every refusal says "Nada foi
// importado".
TEST_F(PlanoContas, ArquivoRuimNaoMudaNadaEDizOQueEstaErrado) {
    const fs::path bom = pasta / "bom.xml";
    {
        RelacionamentoPlanoContas r = carregado();
        exportarRelacionamento(r, bom);
    }
    std::string xml;
    {
        std::ifstream in(bom, std::ios::binary);
        // Reads the whole exported file as bytes.
        xml.assign(std::istreambuf_iterator<char>(in), {});
    }
    // Copies the good XML and replaces the first occurrence. The EXPECT flags a pattern that is
    // missing from the file.
    auto trocar = [&](const std::string& de, const std::string& para) {
        std::string s = xml;
        const auto i = s.find(de);
        EXPECT_NE(i, std::string::npos) << de;
        return s.replace(i, de.size(), para);
    };
    struct Caso {
        const char* nome;
        std::string conteudo;  // empty: the file is not there
        std::string trecho;    // part of the message
    };
    const Caso casos[] = {
        {"truncado", xml.substr(0, xml.size() / 2), "O arquivo de relacionamento não pôde ser lido."},
        {"não é XML", "BALCO;SIGFIS;SEQTCE\n1;1.0;1\n", "O arquivo de relacionamento não pôde ser lido."},
        {"vazio", " ", "O arquivo de relacionamento não pôde ser lido."},
        {"campos errados", trocar("attrname=\"SIGFIS\"", "attrname=\"CODIGO\""),
         "Relacionamento do Plano de Contas (campos BALCO, SIGFIS e SEQTCE). Falta: SIGFIS."},
        {"conta desconhecida", trocar("BALCO=\"111110100\"", "BALCO=\"888\""),
         "Linha 2: a conta 888 não existe no Plano de Contas."},
        {"código fora do elenco", trocar("SIGFIS=\"1.1.1.1.1.01.00\"", "SIGFIS=\"9.9.9.9\""),
         "Linha 2: conta 111110100: o código TCM 9.9.9.9 não existe no Elenco de Contas do TCM."},
        {"sequência não numérica", trocar("SEQTCE=\"6\"", "SEQTCE=\"6a\""),
         "Linha 2: conta 111110100: a sequência TCM \"6a\" deve ter só dígitos (no máximo 10)."},
    };
    // Each bad file comes after an edit of the user's own: it stays, and nothing else moves.
    const Retrato antes = naBase();
    // The user's edit to 111110300 stays the only changed row after each refused import, and the
    // database stays as it was.
    for (const Caso& c : casos) {
        RelacionamentoPlanoContas r = carregado();
        ASSERT_TRUE(r.definirCodigo(linha(r, "111110300"), "1.1.1.1.1.05.00").aceito);
        const fs::path arq = pasta / "ruim.xml";
        escrever(arq, c.conteudo);
        const ResultadoImportacao res = importar(r, arq);
        EXPECT_FALSE(res.importado) << c.nome;
        EXPECT_NE(res.mensagem.find(c.trecho), std::string::npos) << c.nome << ": " << res.mensagem;
        EXPECT_NE(res.mensagem.find("Nada foi importado"), std::string::npos) << c.nome << ": " << res.mensagem;
        for (std::size_t l = 0; l < r.linhas(); ++l)
            EXPECT_EQ(r.lista().alterada(l), r.balco(l) == "111110300") << c.nome << " " << r.balco(l);
        EXPECT_EQ(naBase(), antes) << c.nome;
    }
    // Without the court chart the codes cannot be checked: refused, saying why.
    RelacionamentoPlanoContas r = carregado();
    // Without a chart, the good file is refused too, and no row is touched.
    const ResultadoImportacao res = importar(r, bom, false);
    EXPECT_FALSE(res.importado);
    EXPECT_EQ(res.mensagem.rfind("SEM ELENCO", 0), 0u);
    EXPECT_FALSE(r.alteracoesPendentes());
}

// Adds local accounts for the chosen chart rows that are missing. In these rows the new BALCO is
// the code's digits without dots: 1.1.1.1.1.05.00 becomes 111110500 and 1.1.1.0.0.00.00 becomes
// 111000000. 1.1.1.1.1.01.00 already exists as 111110100 and is not counted. TITCO is taken from
// the description, and TIPO "N" becomes "S" while "S" becomes "A".
TEST_F(PlanoContas, ImportacaoDoElencoIncluiAsContasQueFaltam) {
    const auto& tce = *elenco->tabela;
    const std::vector<std::size_t> linhas = {*tce.localizar("1.1.1.1.1.01.00"), *tce.localizar("1.1.1.1.1.05.00"),
                                             *tce.localizar("1.1.1.0.0.00.00")};
    const ResultadoImportacaoElenco r = importarElenco(con, tce, linhas);
    EXPECT_TRUE(r.importado);
    EXPECT_EQ(r.mensagem, "Importado Com Sucesso!!!...");
    EXPECT_EQ(r.incluidas, 2u);  // 111110100 exists already
    Transacao t(con);
    database::Comando c(t, "SELECT BALCO, TITCO, TIPO FROM CONPLA_TCE WHERE BALCO IN ('111110500', '111000000') "
                           "ORDER BY BALCO");
    c.abrir();
    ASSERT_TRUE(c.proxima());
    EXPECT_EQ(c["BALCO"].texto(), "111000000");
    EXPECT_EQ(c["TITCO"].texto(), "Caixa e Equivalentes de Caixa");
    EXPECT_EQ(c["TIPO"].texto(), "S");  // the court account takes no entries
    ASSERT_TRUE(c.proxima());
    EXPECT_EQ(c["BALCO"].texto(), "111110500");
    EXPECT_EQ(c["TIPO"].texto(), "A");
}

// The chart is built in memory from a packet without ANO or SEQ. The second code is rejected, and
// the import fails with a message starting "Deu Erro...". 7.7.7 would become BALCO 777, and it was
// not created either, so nothing is added.
TEST_F(PlanoContas, ImportacaoDoElencoComErroNaoIncluiNenhuma) {
    courttables::PacoteDados p;
    p.campos = {courttables::campoTexto("CODIGO", 30), courttables::campoTexto("DESCRICAO", 255),
                courttables::campoTexto("TIPO", 1)};
    p.linhas = {{"7.7.7", "NOVA", "S"}, {"1.2.3.4.5.6.7.8.9.0.1.2.3.4.5.6.7.8.9", "LONGA DEMAIS", "S"}};
    const courttables::TabelaTce tce{courttables::Tabela(p)};
    const ResultadoImportacaoElenco r = importarElenco(con, tce, {0, 1});
    EXPECT_FALSE(r.importado);
    EXPECT_EQ(r.mensagem.rfind("Deu Erro...", 0), 0u);
    EXPECT_EQ(naBase().count("777"), 0u);
}

}  // namespace
}  // namespace siga::relationships
