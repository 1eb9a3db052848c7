// The database layer on a real embedded database created from the schema.
#include <gtest/gtest.h>

#include "banco_teste.h"
#include "database/conexao.h"
#include "database/script.h"
#include "format/win1252.h"

using namespace siga::database;
using siga::format::Data;
using siga::format::Decimal;
using siga::teste::PastaTemporaria;

namespace {

class BancoTeste : public ::testing::Test {
protected:
    void SetUp() override {
        param_ = siga::teste::copiaDoBancoVazio(pasta_ / "ORLA2012.FDB");
        con_ = std::make_unique<Conexao>(param_);
        // A table of every kind of column the accounting database uses.
        Transacao t(*con_);
        t.executar(
            "CREATE TABLE T_TIPOS (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(60), SIGLA CHAR(4), "
            "VALOR NUMERIC(15,2), QTD NUMERIC(15,3), GRANDE NUMERIC(18,2), PEQUENO SMALLINT, "
            "REAL_ DOUBLE PRECISION, DIA DATE, MOMENTO TIMESTAMP, TEXTO BLOB SUB_TYPE TEXT)");
        t.commit();
    }

    PastaTemporaria pasta_;
    ParametrosConexao param_;
    std::unique_ptr<Conexao> con_;
};

TEST_F(BancoTeste, ValoresTipadosENulosIdaEVolta) {
    {
        Transacao t(*con_);
        t.executar("INSERT INTO T_TIPOS (ID, NOME, SIGLA, VALOR, QTD, GRANDE, PEQUENO, REAL_, DIA, MOMENTO, TEXTO) "
                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                   {1, "JOSÉ DA CONCEIÇÃO", "AB", Decimal{-123450, 2}, Decimal{1500, 3},
                    Decimal{1234567890123456LL, 2}, 7, 0.25, Data(2012, 2, 29),
                    DataHora{Data(2012, 12, 31), Hora{23, 59, 58, 0}}, "Texto longo com ç e ã"});
        t.executar("INSERT INTO T_TIPOS (ID) VALUES (?)", {2});
        t.commit();
    }
    Transacao t(*con_);
    Comando q(t, "SELECT * FROM T_TIPOS ORDER BY ID");
    q.abrir();
    ASSERT_TRUE(q.proxima());
    EXPECT_EQ(q["nome"].texto(), "JOSÉ DA CONCEIÇÃO");
    EXPECT_EQ(q["SIGLA"].texto(), "AB  ");  // CHAR keeps its padding
    EXPECT_EQ(q["VALOR"].tipo(), Valor::Tipo::Decimal);
    EXPECT_EQ(q["VALOR"].decimal(), (Decimal{-123450, 2}));
    EXPECT_EQ(q["VALOR"].texto(), "-1234,5");
    EXPECT_EQ(q["QTD"].decimal(), (Decimal{1500, 3}));
    EXPECT_EQ(q["GRANDE"].decimal(), (Decimal{1234567890123456LL, 2}));  // beyond a double's exactness
    EXPECT_EQ(q["PEQUENO"].inteiro(), 7);
    EXPECT_DOUBLE_EQ(q["REAL_"].real(), 0.25);
    EXPECT_EQ(q["DIA"].data(), Data(2012, 2, 29));
    EXPECT_EQ(q["MOMENTO"].dataHora(), (DataHora{Data(2012, 12, 31), Hora{23, 59, 58, 0}}));
    EXPECT_EQ(q["TEXTO"].texto(), "Texto longo com ç e ã");

    ASSERT_TRUE(q.proxima());
    for (const char* coluna : {"NOME", "SIGLA", "VALOR", "QTD", "PEQUENO", "REAL_", "DIA", "MOMENTO", "TEXTO"}) {
        EXPECT_TRUE(q[coluna].nulo()) << coluna;
    }
    // A null reads as empty, zero or no date, as the accounting system's fields do.
    EXPECT_EQ(q["NOME"].texto(), "");
    EXPECT_EQ(q["VALOR"].decimal(), (Decimal{0, 0}));
    EXPECT_TRUE(q["DIA"].data().vazia());
    EXPECT_FALSE(q.proxima());
}

TEST_F(BancoTeste, TextoLongoEmBlobLidoInteiro) {
    std::string longo;
    for (int i = 0; i < 5000; ++i) longo += "Ação " + std::to_string(i) + "; ";
    {
        Transacao t(*con_);
        t.executar("INSERT INTO T_TIPOS (ID, TEXTO) VALUES (1, ?)", {longo});
        t.commit();
    }
    Transacao t(*con_);
    Comando q(t, "SELECT TEXTO, CAST(SUBSTRING(TEXTO FROM 1 FOR 9) AS VARCHAR(9)) AS INICIO FROM T_TIPOS");
    q.abrir();
    ASSERT_TRUE(q.proxima());
    EXPECT_EQ(q["TEXTO"].texto(), longo);
    EXPECT_EQ(q["INICIO"].texto(), "Ação 0; A");
}

TEST_F(BancoTeste, ParametrosLigadosNuncaAlteramOComando) {
    {
        Transacao t(*con_);
        t.executar("INSERT INTO T_TIPOS (ID, NOME) VALUES (1, 'A')");
        t.executar("INSERT INTO T_TIPOS (ID, NOME) VALUES (2, 'B')");
        t.commit();
    }
    Transacao t(*con_);
    Comando q(t, "SELECT COUNT(*) AS TOT FROM T_TIPOS WHERE NOME = ?");
    q.abrir({"A' OR '1'='1"});
    ASSERT_TRUE(q.proxima());
    EXPECT_EQ(q["TOT"].inteiro(), 0);
    q.abrir({"B"});
    ASSERT_TRUE(q.proxima());
    EXPECT_EQ(q["TOT"].inteiro(), 1);
}

TEST_F(BancoTeste, AtualizacaoDevolveLinhasAfetadasERollbackDesfaz) {
    {
        Transacao t(*con_);
        for (int i = 1; i <= 3; ++i) t.executar("INSERT INTO T_TIPOS (ID, VALOR) VALUES (?, ?)", {i, Decimal{100, 2}});
        t.commit();
    }
    {
        Transacao t(*con_);
        EXPECT_EQ(t.executar("UPDATE T_TIPOS SET VALOR = ? WHERE ID >= ?", {Decimal{999, 2}, 2}), 2u);
        // destroyed without commit: nothing changes
    }
    Transacao t(*con_);
    Comando q(t, "SELECT SUM(VALOR) AS S FROM T_TIPOS");
    q.abrir();
    ASSERT_TRUE(q.proxima());
    EXPECT_EQ(q["S"].decimal(), (Decimal{300, 2}));
}

TEST_F(BancoTeste, TextoForaDoWindows1252ERecusadoSemGravarNada) {
    Transacao t(*con_);
    EXPECT_THROW(t.executar("INSERT INTO T_TIPOS (ID, NOME) VALUES (1, ?)", {"Preço 😀"}), ErroBanco);
    Comando q(t, "SELECT COUNT(*) FROM T_TIPOS");
    q.abrir();
    ASSERT_TRUE(q.proxima());
    EXPECT_EQ(q[0].inteiro(), 0);
}

// Each kind of column the engine hands back, read as the expression's value: exact
// numbers keep their scale whatever integer carries them, dates and times keep every part,
// texts come back from Windows-1252 as UTF-8.
TEST_F(BancoTeste, CadaTipoDeColunaLidoComoOMotorODevolve) {
    struct Caso {
        const char* expressao;
        Valor esperado;
    };
    const Caso casos[] = {
        {"CAST(-1.05 AS NUMERIC(4,2))", Decimal{-105, 2}},  // SMALLINT underneath
        {"CAST(123456.7891 AS NUMERIC(9,4))", Decimal{1234567891, 4}},  // INTEGER
        {"CAST(-98765432109876.54 AS NUMERIC(18,2))", Decimal{-9876543210987654LL, 2}},  // BIGINT
        {"CAST(12.5 AS DECIMAL(15,3))", Decimal{12500, 3}},
        {"CAST(-32768 AS SMALLINT)", -32768},
        {"CAST(-2147483648 AS INTEGER)", -2147483648LL},
        {"CAST(9223372036854775807 AS BIGINT)", 9223372036854775807LL},
        {"CAST(0.5 AS DOUBLE PRECISION)", 0.5},
        {"CAST(0.25 AS FLOAT)", 0.25},
        {"DATE '2012-02-29'", Data(2012, 2, 29)},
        {"DATE '1858-11-17'", Data(1858, 11, 17)},  // the engine's day 0
        {"DATE '1858-11-16'", Data(1858, 11, 16)},
        {"DATE '1899-12-30'", Data(1899, 12, 30)},
        {"DATE '1900-03-01'", Data(1900, 3, 1)},
        {"DATE '2000-02-29'", Data(2000, 2, 29)},
        {"DATE '0001-01-01'", Data(1, 1, 1)},
        {"DATE '9999-12-31'", Data(9999, 12, 31)},
        {"TIMESTAMP '2012-12-31 23:59:58.1234'", DataHora{Data(2012, 12, 31), Hora{23, 59, 58, 1234}}},
        {"TIMESTAMP '1858-11-17 00:00:00'", DataHora{Data(1858, 11, 17), Hora{0, 0, 0, 0}}},
        {"TIME '13:14:15.5'", Hora{13, 14, 15, 5000}},
        {"TRUE", true},
        {"FALSE", false},
        {"CAST('Ação' AS VARCHAR(10))", "Ação"},
        {"CAST('Ção' AS CHAR(5))", "Ção  "},
        {"CAST('€ “aspas” – ™' AS VARCHAR(20))", "€ “aspas” – ™"},  // the bytes 80-9F
        {"CAST('Observação em blob' AS BLOB SUB_TYPE TEXT)", "Observação em blob"},
        {"CAST(NULL AS INTEGER)", Valor()},
        {"CAST(NULL AS NUMERIC(15,2))", Valor()},
        {"CAST(NULL AS DATE)", Valor()},
        {"CAST(NULL AS VARCHAR(5))", Valor()},
        {"CAST(NULL AS BLOB SUB_TYPE TEXT)", Valor()},
    };
    Transacao t(*con_);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.expressao);
        Comando q(t, std::string("SELECT ") + c.expressao + " AS V FROM RDB$DATABASE");
        q.abrir();
        ASSERT_TRUE(q.proxima());
        EXPECT_EQ(q["V"], c.esperado);
        // Decimal equality is by value: the scale is checked apart.
        if (c.esperado.tipo() == Valor::Tipo::Decimal) {
            EXPECT_EQ(q["V"].decimal().escala, c.esperado.decimal().escala);
        }
    }
}

// Dates and times sent as parameters reach the engine as the same calendar parts.
TEST_F(BancoTeste, DatasEHorasLigadasChegamAoMotorComAsMesmasPartes) {
    struct Caso {
        Data data;
        std::optional<std::int64_t> diasDesde1858;  // the engine's own count of the date
    };
    const Caso casos[] = {
        {Data(1858, 11, 17), 0},
        {Data(1858, 11, 18), 1},
        {Data(1858, 11, 16), -1},
        {Data(1970, 1, 1), 40587},
        {Data(2000, 1, 1), 51544},
        {Data(2012, 2, 29), 55986},  // 51544 + 12 * 365 + 3 leap days + 31 + 28
        {Data(1900, 2, 28), std::nullopt},
        {Data(1, 1, 1), std::nullopt},
        {Data(9999, 12, 31), std::nullopt},
    };
    Transacao t(*con_);
    Comando q(t,
              "SELECT EXTRACT(YEAR FROM CAST(? AS DATE)), EXTRACT(MONTH FROM CAST(? AS DATE)), "
              "EXTRACT(DAY FROM CAST(? AS DATE)), DATEDIFF(DAY FROM DATE '1858-11-17' TO CAST(? AS DATE)) "
              "FROM RDB$DATABASE");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.data.texto());
        q.abrir({c.data, c.data, c.data, c.data});
        ASSERT_TRUE(q.proxima());
        EXPECT_EQ(q[0].inteiro(), c.data.ano());
        EXPECT_EQ(q[1].inteiro(), c.data.mes());
        EXPECT_EQ(q[2].inteiro(), c.data.dia());
        if (c.diasDesde1858) {
            EXPECT_EQ(q[3].inteiro(), *c.diasDesde1858);
        }
    }

    Comando h(t,
              "SELECT EXTRACT(HOUR FROM CAST(? AS TIME)), EXTRACT(MINUTE FROM CAST(? AS TIME)), "
              "EXTRACT(SECOND FROM CAST(? AS TIME)), CAST(? AS TIMESTAMP) FROM RDB$DATABASE");
    const Hora hora{13, 4, 59, 125};
    const DataHora momento{Data(2012, 12, 31), Hora{23, 59, 58, 9999}};
    h.abrir({hora, hora, hora, momento});
    ASSERT_TRUE(h.proxima());
    EXPECT_EQ(h[0].inteiro(), 13);
    EXPECT_EQ(h[1].inteiro(), 4);
    EXPECT_EQ(h[2].decimal(), (Decimal{590125, 4}));  // seconds with their ten-thousandths
    EXPECT_EQ(h[3].dataHora(), momento);

    // A date or time the engine would shift or cannot hold is refused, not sent altered.
    EXPECT_THROW(q.abrir({Data(2012, 2, 30), Data(2012, 2, 30), Data(2012, 2, 30), Data(2012, 2, 30)}), ErroBanco);
    EXPECT_THROW(h.abrir({Hora{24, 0, 0, 0}, hora, hora, momento}), ErroBanco);
}

TEST_F(BancoTeste, ColunaAusenteFalhaAoSerResolvidaAntesDeQualquerLinha) {
    {
        Transacao t(*con_);
        t.executar("INSERT INTO T_TIPOS (ID, NOME, VALOR) VALUES (7, 'CREDOR', 12.5)");
        t.commit();
    }
    Transacao t(*con_);
    Comando q(t, "SELECT ID, NOME AS Nome_Do_Credor, VALOR FROM T_TIPOS");
    try {
        q.coluna("SIGLA");
        FAIL() << "deveria falhar";
    } catch (const ErroBanco& e) {
        const std::string m = e.what();
        EXPECT_NE(m.find("\"SIGLA\""), std::string::npos) << m;
        EXPECT_NE(m.find("SELECT ID, NOME"), std::string::npos) << m;
    }
    EXPECT_FALSE(q.colunaOpcional("SIGLA").has_value());
    ASSERT_EQ(q.colunas(), 3u);
    EXPECT_EQ(q.nomeColuna(1), "NOME_DO_CREDOR");
    // Names compare without regard to case.
    const Coluna nome = q.coluna("nome_do_credor");
    const Coluna valor = q.coluna("Valor");
    EXPECT_EQ(nome.indice(), 1u);
    EXPECT_EQ(q.linha().indice("id"), 0);
    EXPECT_EQ(q.linha().indice("NOME"), -1);  // the alias replaces the name

    // Before the first row every value reads as null.
    EXPECT_TRUE(q[nome].nulo());
    q.abrir();
    ASSERT_TRUE(q.proxima());
    EXPECT_EQ(q[nome].texto(), "CREDOR");
    EXPECT_EQ(q[valor].decimal(), (Decimal{1250, 2}));
    EXPECT_EQ(q["NOME_DO_CREDOR"].texto(), "CREDOR");
    EXPECT_THROW(q["SIGLA"], ErroBanco);
    EXPECT_THROW(q[3], std::out_of_range);
    EXPECT_FALSE(q.proxima());
}

// Values read on one row never leak into the next, nor into a selection opened again.
TEST_F(BancoTeste, ValoresDeUmaLinhaNaoPassamParaAProxima) {
    {
        Transacao t(*con_);
        t.executar("INSERT INTO T_TIPOS (ID, NOME, VALOR) VALUES (1, 'PRIMEIRO', 1)");
        t.executar("INSERT INTO T_TIPOS (ID, NOME, VALOR) VALUES (2, NULL, 2)");
        t.executar("INSERT INTO T_TIPOS (ID, NOME, VALOR) VALUES (3, 'TERCEIRO', NULL)");
        t.commit();
    }
    Transacao t(*con_);
    Comando q(t, "SELECT ID, NOME, VALOR FROM T_TIPOS WHERE ID >= ? ORDER BY ID");
    q.abrir({1});
    std::vector<std::string> lidos;
    while (q.proxima()) lidos.push_back(q["NOME"].texto() + "|" + q["VALOR"].texto());
    EXPECT_EQ(lidos, (std::vector<std::string>{"PRIMEIRO|1", "|2", "TERCEIRO|"}));

    q.abrir({3});
    ASSERT_TRUE(q.proxima());
    EXPECT_EQ(q["NOME"].texto(), "TERCEIRO");
    q.abrir({2});
    ASSERT_TRUE(q.proxima());
    EXPECT_TRUE(q["NOME"].nulo());
    EXPECT_EQ(q[0].inteiro(), 2);
}

// A blob is read when its column is, not when the row is fetched: a copy of the row made
// before reading it can no longer read it once the transaction has ended, while a copy made
// after keeps the text.
TEST_F(BancoTeste, BlobLidoSoQuandoSuaColunaEPedida) {
    {
        Transacao t(*con_);
        t.executar(
            "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 3000) DO BEGIN "
            "INSERT INTO T_TIPOS (ID, TEXTO) VALUES (:I, 'Observação da linha ' || :I); I = I + 1; END END");
        t.commit();
    }
    Linha semLer, lida;
    {
        Transacao t(*con_);
        Comando q(t, "SELECT * FROM T_TIPOS ORDER BY ID");
        q.abrir();
        std::int64_t linhas = 0, soma = 0;
        while (q.proxima()) {
            ++linhas;
            soma += q["ID"].inteiro();
            if (linhas == 1500) {
                EXPECT_EQ(q["TEXTO"].texto(), "Observação da linha 1500");
            }
            if (linhas == 2000) semLer = q.linha();
            if (linhas == 2001) {
                EXPECT_EQ(q["texto"].texto(), "Observação da linha 2001");
                lida = q.linha();
            }
        }
        EXPECT_EQ(linhas, 3000);
        EXPECT_EQ(soma, 3000 * 3001 / 2);
        EXPECT_EQ(semLer["TEXTO"].texto(), "Observação da linha 2000");  // still readable here
        semLer = Linha();
        Comando q2(t, "SELECT ID, TEXTO FROM T_TIPOS WHERE ID = 2500");
        q2.abrir();
        ASSERT_TRUE(q2.proxima());
        semLer = q2.linha();
        t.commit();
    }
    EXPECT_EQ(semLer["ID"].inteiro(), 2500);
    EXPECT_THROW(semLer["TEXTO"], ErroBanco);
    EXPECT_EQ(lida["TEXTO"].texto(), "Observação da linha 2001");
    EXPECT_EQ(lida["ID"].inteiro(), 2001);
}

TEST_F(BancoTeste, CodigoSqlDoErroPreenchido) {
    {
        Transacao t(*con_);
        t.executar("INSERT INTO T_TIPOS (ID) VALUES (1)");
        t.commit();
    }
    struct Caso {
        const char* sql;
        int codigoSql;
    };
    const Caso casos[] = {
        {"SELEC 1 FROM RDB$DATABASE", -104},                 // syntax
        {"SELECT COLUNA_QUE_NAO_EXISTE FROM T_TIPOS", -206},  // unknown column
        {"SELECT * FROM TABELA_QUE_NAO_EXISTE", -204},        // unknown table
        {"INSERT INTO T_TIPOS (ID) VALUES (1)", -803},        // duplicate key
        {"INSERT INTO T_TIPOS (NOME) VALUES ('SEM CHAVE')", -625},  // NOT NULL
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.sql);
        Transacao t(*con_);
        try {
            t.executar(c.sql);
            ADD_FAILURE() << "deveria falhar";
        } catch (const ErroBanco& e) {
            EXPECT_EQ(e.codigoSql(), c.codigoSql) << e.what();
            EXPECT_NE(e.codigoGds(), 0) << e.what();
            EXPECT_FALSE(e.bloqueio());
        }
    }
}

// A text longer than its place in the statement is refused in the user's words before the
// engine sees it; trailing blanks do not count, as for the engine. Nothing is stored cut.
TEST_F(BancoTeste, TextoMaiorQueSeuLugarERecusadoComMensagemClara) {
    Transacao t(*con_);
    struct Caso {
        std::size_t tamanho;
        const char* sql;
    };
    const Caso casos[] = {
        {61, "INSERT INTO T_TIPOS (ID, NOME) VALUES (1, ?)"},       // VARCHAR(60)
        {40000, "INSERT INTO T_TIPOS (ID, NOME) VALUES (1, ?)"},    // beyond any VARCHAR
        {70000, "INSERT INTO T_TIPOS (ID, NOME) VALUES (1, ?)"},    // beyond 16 bits
        {5, "INSERT INTO T_TIPOS (ID, SIGLA) VALUES (1, ?)"},       // CHAR(4)
        {61, "SELECT COUNT(*) FROM T_TIPOS WHERE NOME = ?"},
        {40000, "SELECT COUNT(*) FROM T_TIPOS WHERE ID = ?"},       // not a text place at all
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.tamanho) + " " + c.sql);
        Comando q(t, c.sql);
        try {
            if (q.colunas())
                q.abrir({std::string(c.tamanho, 'x')});
            else
                q.executar({std::string(c.tamanho, 'x')});
            ADD_FAILURE() << "deveria falhar";
        } catch (const ErroBanco& e) {
            const std::string m = e.what();
            EXPECT_EQ(m.rfind("O texto do parâmetro 1 tem " + std::to_string(c.tamanho) + " caracteres", 0), 0u) << m;
        }
    }
    // Blanks beyond the place are dropped, as the engine does.
    t.executar("INSERT INTO T_TIPOS (ID, SIGLA, NOME) VALUES (1, ?, ?)",
               {"AB" + std::string(10, ' '), "CREDOR" + std::string(40000, ' ')});
    Comando q(t, "SELECT COUNT(*), MAX(SIGLA), MAX(NOME) FROM T_TIPOS");
    q.abrir();
    ASSERT_TRUE(q.proxima());
    EXPECT_EQ(q[0].inteiro(), 1);
    EXPECT_EQ(q[1].texto(), "AB  ");
    EXPECT_EQ(q[2].texto(), "CREDOR" + std::string(54, ' '));  // VARCHAR(60) keeps 60
}

// Beyond what a VARCHAR holds (and beyond 64 KiB, which a 16-bit length would wrap), a
// text goes whole into a blob column.
TEST_F(BancoTeste, TextoLongoChegaInteiroAUmaColunaBlob) {
    std::string longo;
    for (int i = 0; longo.size() < 100000; ++i) longo += "Linha " + std::to_string(i) + " – ação;\n";
    {
        Transacao t(*con_);
        t.executar("INSERT INTO T_TIPOS (ID, TEXTO) VALUES (1, ?)", {longo});
        t.executar("INSERT INTO T_TIPOS (ID, TEXTO) VALUES (2, ?)", {"curto"});  // same statement, short text
        t.commit();
    }
    Transacao t(*con_);
    Comando q(t, "SELECT TEXTO, CHAR_LENGTH(TEXTO) FROM T_TIPOS ORDER BY ID");
    q.abrir();
    ASSERT_TRUE(q.proxima());
    EXPECT_EQ(q[0].texto(), longo);
    EXPECT_EQ(q[1].inteiro(), static_cast<std::int64_t>(siga::format::utf8ParaWin1252(longo).size()));
    ASSERT_TRUE(q.proxima());
    EXPECT_EQ(q[0].texto(), "curto");
}

// The parameters' layout is kept while their types stay and rebuilt when they change.
TEST_F(BancoTeste, MesmoComandoComParametrosDeTiposDiferentes) {
    Transacao t(*con_);
    Comando ins(t, "INSERT INTO T_TIPOS (ID, NOME, VALOR) VALUES (?, ?, ?)");
    ins.executar({1, "A", Decimal{150, 2}});
    ins.executar({2, "um nome bem mais longo que o primeiro", Decimal{2, 0}});
    ins.executar({3, Valor(), 7});
    ins.executar({4, "B", 0.5});
    ins.executar({5, std::string(60, 'z'), Valor()});
    Comando q(t, "SELECT ID, NOME, VALOR FROM T_TIPOS ORDER BY ID");
    q.abrir();
    std::vector<std::string> lidos;
    while (q.proxima()) lidos.push_back(q[0].texto() + "|" + q[1].texto() + "|" + q[2].texto());
    EXPECT_EQ(lidos, (std::vector<std::string>{"1|A|1,5", "2|um nome bem mais longo que o primeiro|2", "3||7",
                                               "4|B|0,5", "5|" + std::string(60, 'z') + "|"}));
}

// The values a statement with output gives back are its row after executar().
TEST_F(BancoTeste, ExecutarComRetornoDeixaOsValoresNaLinha) {
    Transacao t(*con_);
    Comando ins(t, "INSERT INTO T_TIPOS (ID, NOME) VALUES (?, ?) RETURNING ID * 10 AS DEZ, NOME");
    EXPECT_EQ(ins.executar({4, "QUATRO"}), 1u);
    EXPECT_EQ(ins["DEZ"].inteiro(), 40);
    EXPECT_EQ(ins["NOME"].texto(), "QUATRO");
}

TEST_F(BancoTeste, DialetoDaConexaoUsadoAoPreparar) {
    struct Caso {
        int dialeto;
        Valor metade;  // 1/2
    };
    // Dialect 1 divides integers into a double; dialect 3 keeps an integer.
    const Caso casos[] = {{1, 0.5}, {3, 0}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.dialeto);
        ParametrosConexao p = param_;
        p.dialeto = c.dialeto;
        Conexao con(p);
        EXPECT_EQ(con.dialeto(), c.dialeto);
        Transacao t(con);
        Comando q(t, "SELECT 1/2 FROM RDB$DATABASE");
        q.abrir();
        ASSERT_TRUE(q.proxima());
        EXPECT_EQ(q[0], c.metade);
    }
    ParametrosConexao invalido = param_;
    invalido.dialeto = 0;
    EXPECT_THROW(Conexao{invalido}, ErroBanco);
}

// A connection, transaction or statement may be moved: whoever holds the others keeps
// working, and what was moved from is plainly unusable.
TEST_F(BancoTeste, MoverConexaoTransacaoOuComandoNaoDeixaNadaPendurado) {
    Conexao movida = std::move(*con_);
    EXPECT_FALSE(con_->conectada());
    auto t = std::make_unique<Transacao>(movida);
    EXPECT_EQ(&t->conexao(), &movida);
    Conexao outra = std::move(movida);
    EXPECT_EQ(&t->conexao(), &outra);  // follows the connection

    Comando q(*t, "SELECT ID FROM T_TIPOS WHERE ID = ?");
    Transacao t2 = std::move(*t);
    t.reset();
    EXPECT_TRUE(t2.ativa());
    t2.executar("INSERT INTO T_TIPOS (ID) VALUES (9)");
    Comando q2 = std::move(q);
    EXPECT_THROW(q.abrir({9}), ErroBanco);
    q2.abrir({9});
    ASSERT_TRUE(q2.proxima());
    EXPECT_EQ(q2[0].inteiro(), 9);

    t2.commit();
    EXPECT_FALSE(t2.ativa());
    EXPECT_THROW(q2.abrir({9}), ErroBanco);  // its transaction has ended
    EXPECT_THROW(t2.commit(), ErroBanco);
    {
        Conexao ultima = std::move(outra);
    }
    EXPECT_THROW(t2.conexao(), ErroBanco);  // the connection object is gone
}

TEST_F(BancoTeste, ErroTrazAMensagemDoFirebird) {
    Transacao t(*con_);
    try {
        Comando q(t, "SELECT COLUNA_QUE_NAO_EXISTE FROM T_TIPOS");
        FAIL() << "deveria falhar";
    } catch (const ErroBanco& e) {
        std::string m = e.what();
        EXPECT_NE(m.find("COLUNA_QUE_NAO_EXISTE"), std::string::npos) << m;
    }
}

// Every opened selection and every executed command counts once; reading rows and
// preparing do not: a per-row lookup shows up as a count that grows with the rows.
TEST_F(BancoTeste, ContaCadaSelecaoAbertaECadaComandoExecutado) {
    Transacao t(*con_);
    const std::uint64_t antes = comandosExecutados();
    Comando ins(t, "INSERT INTO T_TIPOS (ID) VALUES (?)");
    for (int id = 1; id <= 3; ++id) ins.executar({id});
    Comando q(t, "SELECT ID FROM T_TIPOS");
    EXPECT_EQ(comandosExecutados() - antes, 3u);
    q.abrir();
    while (q.proxima()) {
    }
    q.abrir();
    EXPECT_EQ(comandosExecutados() - antes, 5u);
}

TEST_F(BancoTeste, TestarConexao) {
    EXPECT_TRUE(testarConexao(param_));
    ParametrosConexao ausente = param_;
    ausente.banco = (pasta_ / "NAO_EXISTE.FDB").string();
    std::string erro;
    EXPECT_FALSE(testarConexao(ausente, &erro));
    EXPECT_FALSE(erro.empty());
    EXPECT_FALSE(std::filesystem::exists(pasta_ / "NAO_EXISTE.FDB"));
}

TEST(Script, DivideComandosRespeitandoSetTermComentariosETextos) {
    auto s = dividirScript(
        "-- cabeçalho; com ponto e vírgula\n"
        "CREATE TABLE A (X VARCHAR(10) DEFAULT ';');\n"
        "/* bloco; */ CREATE INDEX I ON A (X);\n"
        "SET TERM ^ ;\n"
        "CREATE PROCEDURE P RETURNS (Y INTEGER) AS BEGIN Y = 1; SUSPEND; END^\n"
        "SET TERM ; ^\n"
        "CREATE VIEW V AS SELECT 'it''s;' AS T FROM RDB$DATABASE;\n");
    ASSERT_EQ(s.size(), 4u);
    EXPECT_EQ(s[0], "CREATE TABLE A (X VARCHAR(10) DEFAULT ';')");
    EXPECT_EQ(s[1].substr(s[1].find("CREATE")), "CREATE INDEX I ON A (X)");
    EXPECT_EQ(s[2], "CREATE PROCEDURE P RETURNS (Y INTEGER) AS BEGIN Y = 1; SUSPEND; END");
    EXPECT_EQ(s[3], "CREATE VIEW V AS SELECT 'it''s;' AS T FROM RDB$DATABASE");
}

}  // namespace
