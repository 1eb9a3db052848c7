// Files 034 to 039 as a generation run writes them: the budget alterations with the
// court's alteration types, the step that writes nothing, the revenue collected by
// account, the forecast updates, the monthly movement of the accounts with its movement
// types, and the bank reconciliation items. Every expected record is written out field
// by field from the court's layout.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "apoio_geracao.h"
#include "registros_esperados.h"

using namespace siga;
using namespace siga::teste;
using database::Valor;
using format::Data;
namespace fs = std::filesystem;

namespace {

// ---------------------------------------------------------------------------------------
// 034

// An expense budget line of entity 1 unless told otherwise.
struct Ficha {
    int ficha = 0;
    int empresa = 1;
    Valor projativ = "2004";
    Valor dotac = reais(100000);
    const char* poder = "02";
    const char* orgao = "03";
    const char* unidade = "0301";
    const char* funcao = "12";
    const char* subfuncao = "361";
    const char* programa = "0003";
    const char* catec = "3.3.90.30.01";
    const char* fonte = "0001";
};

void inserir(CenarioGeracao& c, const Ficha& f) {
    c.sql("INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEC, "
          "FONCODIGO, DOTAC, EXTRA) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'N')",
          {f.ficha, f.empresa, f.poder, f.orgao, f.unidade, f.funcao, f.subfuncao, f.programa, f.projativ, f.catec,
           f.fonte, f.dotac});
}

void fontes(CenarioGeracao& c) {
    c.sql("INSERT INTO FONCODIGO (FONCODIGO, FONCODIGODESC, FONCODIGOTCE) VALUES ('0001', 'EDUCACAO', '1')");
    c.sql("INSERT INTO FONCODIGO (FONCODIGO, FONCODIGODESC, FONCODIGOTCE) VALUES ('0042', 'ROYALTIES', '42')");
    c.sql("INSERT INTO FONCODIGO (FONCODIGO, FONCODIGODESC, FONCODIGOTCE) VALUES ('0099', 'A CLASSIFICAR', NULL)");
}

void decreto(CenarioGeracao& c, const char* numero, Data data, const char* historico = "SUPLEMENTACAO") {
    c.sql("INSERT INTO CADDECRETO (DECRETO, DTLAN, HISTORICO) VALUES (?, ?, ?)", {numero, data, historico});
}

void alteracao(CenarioGeracao& c, int ficha, const char* ie, const char* decreto, Data data, Valor valor) {
    c.sql("INSERT INTO DESALD (FICHA, IE, DECRETO, DTLAN, VALOR) VALUES (?, ?, ?, ?, ?)",
          {ficha, ie, decreto, data, valor});
}

TEST(Arquivo034, RegistroCampoACampo) {
    CenarioGeracao c;
    fontes(c);
    inserir(c, Ficha{.ficha = 12});
    decreto(c, "015/2012", Data(2012, 1, 5), "Abre crédito suplementar\r\nà Secretaria de Educação");
    // Two entries of one kind, decree and day: one record with their sum.
    alteracao(c, 12, "1", "015/2012", Data(2012, 1, 10), reais(30000));
    alteracao(c, 12, "1", "015/2012", Data(2012, 1, 10), reais(20050));

    c.gerarArquivo(34);

    confereArquivo(c, "AltOrc.txt", "AltOrc",
                   {
                       "1"                                   // record type
                       + std::string("1234")                 // managing unit
                       + "2004"                              // project/activity number
                       + "2"                                 // its kind: first character
                       + "1"                                 // fixed code
                       + " 6"                                // kind 1, appropriation, sum above 0
                       + dir("152012", 16)                   // decree number, digits
                       + " 301"                              // budget unit, as a number
                       + "33903001"                          // expense nature, first 8 digits
                       + "   1"                              // court source of 0001
                       + "12"                                // function
                       + "2012"                              // year of the alteration
                       + " 361"                              // subfunction
                       + "   3"                              // programme
                       + "10012012"                          // alteration date
                       + centavos(50050)                     // 300.00 + 200.50
                       + "201201"                            // competence
                       + "05012012"                          // decree date
                       // the line break goes first, then the text is cleaned
                       + esq("ABRE CREDITO SUPLEMENTARA SECRETARIA DE EDUCACAO", 100)
                       + dir("152012", 10)                   // law number, digits
                       + "10012012"                          // law date (the alteration's)
                       + " 203"                              // organ: power and organ
                       + "05012012",                         // publication date (the decree's)
                   });
    EXPECT_TRUE(errosDoArquivo(c, 34).empty());
    EXPECT_EQ(statusDe(c, "AltOrc.txt"), "1");
}

// The alteration type by kind, initial appropriation and sign of the sum; the amount
// always as its magnitude. Each case has its own decree, which names its record.
TEST(Arquivo034, TipoDeAlteracaoPorTipoDotacaoESinal) {
    CenarioGeracao c;
    fontes(c);
    inserir(c, Ficha{.ficha = 1, .dotac = reais(100000)});
    inserir(c, Ficha{.ficha = 2, .dotac = reais(0)});
    inserir(c, Ficha{.ficha = 3, .dotac = Valor()});  // no appropriation typed: none
    struct Caso {
        const char* decreto;
        int ficha;
        const char* ie;
        std::vector<long long> valores;  // centavos of each entry
        std::string tipo;
        long long magnitude;
    };
    const Caso casos[] = {
        {"1", 1, "1", {10000}, " 6", 10000},
        {"2", 1, "1", {5000, -5000}, "19", 0},  // a sum of exactly 0
        {"3", 1, "1", {-7525}, "19", 7525},
        {"4", 2, "1", {10000}, " 4", 10000},
        {"5", 2, "1", {0}, "19", 0},
        {"6", 2, "1", {-1000}, "19", 1000},
        {"7", 1, "2", {20000}, " 9", 20000},
        {"8", 2, "2", {20000}, " 7", 20000},
        {"9", 1, "2", {-3000}, " 9", 3000},  // the sign chooses only for 1, 8 and 9
        {"10", 1, "3", {100}, "12", 100},
        {"11", 2, "3", {100}, "10", 100},
        {"12", 1, "4", {100}, "15", 100},
        {"13", 2, "4", {100}, "13", 100},
        {"14", 1, "5", {100}, "12", 100},
        {"15", 2, "5", {100}, "12", 100},
        {"16", 1, "8", {100}, "20", 100},
        {"17", 2, "8", {100}, "20", 100},
        {"18", 1, "8", {-100}, "19", 100},
        {"19", 2, "9", {100}, "20", 100},
        {"20", 1, "9", {0}, "19", 0},
        {"21", 1, "6", {100}, "  ", 100},
        {"22", 2, "7", {100}, "  ", 100},
        {"23", 1, "10", {100}, "  ", 100},
        {"24", 3, "2", {100}, " 7", 100},
        {"25", 3, "1", {100}, " 4", 100},
    };
    std::map<std::string, std::pair<std::string, std::string>> esperado;
    for (const Caso& k : casos) {
        decreto(c, k.decreto, Data(2012, 1, 2));
        for (long long v : k.valores) alteracao(c, k.ficha, k.ie, k.decreto, Data(2012, 1, 20), reais(v));
        esperado[dir(k.decreto, 16)] = {k.tipo, centavos(k.magnitude)};
    }

    c.gerarArquivo(34);

    const auto linhas = c.linhas("AltOrc.txt");
    ASSERT_EQ(linhas.size(), std::size(casos) + 2);
    std::map<std::string, std::pair<std::string, std::string>> obtido;
    for (std::size_t i = 1; i + 1 < linhas.size(); ++i) {
        ASSERT_EQ(linhas[i].size(), 237u) << linhas[i];
        obtido[campo(linhas[i], 14, 16)] = {campo(linhas[i], 12, 2), campo(linhas[i], 68, 16)};
    }
    EXPECT_EQ(obtido, esperado);
    EXPECT_EQ(statusDe(c, "AltOrc.txt"), "1");
}

// The kind of the action is the first character of its cleaned code, "3" for a special
// operation (0...); the number is its digits.
TEST(Arquivo034, NumeroETipoDoProjetoAtividade) {
    CenarioGeracao c;
    fontes(c);
    struct Caso {
        int ficha;
        Valor projativ;
        std::string campos;  // number (4) and kind (1)
    };
    const Caso casos[] = {
        {1, "0001", "   13"},
        {2, "1002", "10021"},
        {3, "2004", "20042"},
        {4, " 501", " 5015"},   // spaces go with the cleaning
        {5, "X12", "  12 "},    // a letter is no kind
        {6, Valor(), "     "},
    };
    std::map<std::string, std::string> esperado;
    for (const Caso& k : casos) {
        inserir(c, Ficha{.ficha = k.ficha, .projativ = k.projativ});
        const std::string d = std::to_string(k.ficha);
        decreto(c, d.c_str(), Data(2012, 1, 2));
        alteracao(c, k.ficha, "2", d.c_str(), Data(2012, 1, 3), reais(100));
        esperado[dir(d, 16)] = k.campos;
    }

    c.gerarArquivo(34);

    const auto linhas = c.linhas("AltOrc.txt");
    ASSERT_EQ(linhas.size(), std::size(casos) + 2);
    std::map<std::string, std::string> obtido;
    for (std::size_t i = 1; i + 1 < linhas.size(); ++i) obtido[campo(linhas[i], 14, 16)] = campo(linhas[i], 6, 5);
    EXPECT_EQ(obtido, esperado);
}

// Only the unit's budget lines and the month's alterations; a source the court code of
// which is not known goes as the number FONTE_TCE gives.
TEST(Arquivo034, OutraEntidadeEOutroMesFicamDeForaEFonteSemCodigo) {
    CenarioGeracao c;
    outraUnidade(c);
    fontes(c);
    inserir(c, Ficha{.ficha = 1, .fonte = "0500"});  // not among the sources: "0"
    inserir(c, Ficha{.ficha = 2, .fonte = "0099"});  // a source not related: no code
    inserir(c, Ficha{.ficha = 3, .empresa = 2});
    decreto(c, "7/2012", Data(2012, 1, 2));
    alteracao(c, 1, "3", "7/2012", Data(2012, 1, 31), reais(100));
    alteracao(c, 2, "4", "7/2012", Data(2012, 1, 1), reais(100));
    alteracao(c, 3, "3", "7/2012", Data(2012, 1, 15), reais(100));  // another unit's line
    alteracao(c, 1, "3", "7/2012", Data(2012, 2, 1), reais(100));   // February

    c.gerarArquivo(34);

    const auto linhas = c.linhas("AltOrc.txt");
    ASSERT_EQ(linhas.size(), 4u);
    std::map<std::string, std::string> fontePorTipo;
    for (std::size_t i = 1; i + 1 < linhas.size(); ++i)
        fontePorTipo[campo(linhas[i], 12, 2)] = campo(linhas[i], 42, 4) + campo(linhas[i], 60, 8);
    EXPECT_EQ(fontePorTipo, (std::map<std::string, std::string>{{"12", "   031012012"}, {"15", "    01012012"}}));
}

// Entries whose amounts are all missing: the record goes with zero, type 19 (nothing is
// greater than 0), and the log names the budget line, the decree, the kind and the day.
// A group with some amounts sums the others.
TEST(Arquivo034, ValorAusenteGravaZeroERegistraNoLog) {
    CenarioGeracao c;
    fontes(c);
    inserir(c, Ficha{.ficha = 12});
    decreto(c, "9/2012", Data(2012, 1, 5));
    alteracao(c, 12, "1", "9/2012", Data(2012, 1, 10), Valor());
    alteracao(c, 12, "1", "9/2012", Data(2012, 1, 10), Valor());
    alteracao(c, 12, "2", "9/2012", Data(2012, 1, 10), Valor());
    alteracao(c, 12, "2", "9/2012", Data(2012, 1, 10), reais(4000));

    c.gerarArquivo(34);

    const auto linhas = c.linhas("AltOrc.txt");
    ASSERT_EQ(linhas.size(), 4u);
    std::map<std::string, std::string> valorPorTipo;
    for (std::size_t i = 1; i + 1 < linhas.size(); ++i) valorPorTipo[campo(linhas[i], 12, 2)] = campo(linhas[i], 68, 16);
    EXPECT_EQ(valorPorTipo, (std::map<std::string, std::string>{{"19", ZERO_16}, {" 9", centavos(4000)}}));
    EXPECT_EQ(errosDoArquivo(c, 34),
              (std::vector<generation::LinhaErro>{valorAusente(34, "AltOrc.txt FICHA 12 DECRETO 9/2012 IE 1 DATA 10/01/2012",
                                                               "VALOR DA ALTERAÇÃO ORÇAMENTÁRIA")}));
    EXPECT_EQ(statusDe(c, "AltOrc.txt"), "0");
}

// ---------------------------------------------------------------------------------------
// 035

// The step writes nothing and leaves a file of its name alone, with either setting of
// "Mostrar Somente os Itens Preenchidos".
TEST(Arquivo035, DispensaNuncaEGravadaNemApagada) {
    for (const bool somentePreenchidos : {false, true}) {
        CenarioGeracao c;
        fs::create_directories(c.saida);
        const std::string antigo = "0Dispensa      de outro programa\r\n9         2\r\n";
        std::ofstream(c.saida / "Dispensa.txt", std::ios::binary) << antigo;
        auto p = c.parametros("03 - Março");
        p.somentePreenchidos = somentePreenchidos;

        const auto r = c.gerar(p);
        EXPECT_EQ(r.desfecho, generation::DesfechoGeracao::Sucesso) << r.mensagem.texto;

        std::ifstream in(c.saida / "Dispensa.txt", std::ios::binary);
        std::stringstream conteudo;
        conteudo << in.rdbuf();
        EXPECT_EQ(conteudo.str(), antigo) << somentePreenchidos;
        EXPECT_EQ(statusDe(c, "Dispensa.txt"), somentePreenchidos ? "(sem linha)" : "4");
    }
}

// ---------------------------------------------------------------------------------------
// 036

void itemReceita(CenarioGeracao& c, int ficha, int empresa, const char* codre, const char* codTce,
                 const char* extra = "N") {
    c.sql("INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, COD_TCE, EXTRA) VALUES (?, ?, ?, ?, ?)",
          {ficha, empresa, codre, codTce, extra});
}

void contaCorrente(CenarioGeracao& c, const char* conta, int empresa, Valor banco, const char* balcoTce,
                   const char* balco = "111110") {
    c.sql("INSERT INTO DESCON (CONTA, EMPRESA, BANCO, BALCO, BALCO_TCE) VALUES (?, ?, ?, ?, ?)",
          {conta, empresa, banco, balco, balcoTce});
}

void arrecadacao(CenarioGeracao& c, int ficha, const char* conta, Data data, long long centavos) {
    c.sql("INSERT INTO RECEIT (FICHA, CONTA, DTLAN, VAREC) VALUES (?, ?, ?, ?)", {ficha, conta, data, reais(centavos)});
}

TEST(Arquivo036, ReceitaPorContaItemEDia) {
    CenarioGeracao c;
    outraUnidade(c);
    itemReceita(c, 1, 1, "1112020000", "11120200");
    itemReceita(c, 2, 1, "1.7.2.1.01.02", "17210102");
    itemReceita(c, 3, 1, "1.9.9.9.99.99", "19999999", "S");  // extra-budgetary
    itemReceita(c, 4, 2, "1112020000", "11120200");          // another unit's
    contaCorrente(c, "10000-1", 1, "001", "111110100");
    contaCorrente(c, "CX-1", 1, Valor(), "111110500");  // cash: no bank
    contaCorrente(c, "CX-3", 1, Valor(), "111110500");
    contaCorrente(c, "CX-2", 1, "000", "111110600");    // cash: bank 000

    arrecadacao(c, 1, "10000-1", Data(2012, 1, 10), 10000);
    arrecadacao(c, 1, "10000-1", Data(2012, 1, 10), 5025);
    arrecadacao(c, 1, "10000-1", Data(2012, 1, 11), -3000);  // deductions beyond the day's collection
    // Two cash accounts under one court account: one account for the court, one sum.
    arrecadacao(c, 1, "CX-1", Data(2012, 1, 10), 2000);
    arrecadacao(c, 1, "CX-3", Data(2012, 1, 10), 500);
    arrecadacao(c, 2, "CX-2", Data(2012, 1, 15), 1000);
    // Left out: a sum of zero, extra-budgetary revenue, another unit, February.
    arrecadacao(c, 2, "10000-1", Data(2012, 1, 16), 4000);
    arrecadacao(c, 2, "10000-1", Data(2012, 1, 16), -4000);
    arrecadacao(c, 3, "10000-1", Data(2012, 1, 16), 700);
    arrecadacao(c, 4, "10000-1", Data(2012, 1, 16), 800);
    arrecadacao(c, 1, "10000-1", Data(2012, 2, 1), 900);

    c.gerarArquivo(36);

    auto registro = [](const std::string& item, const std::string& conta, long long valor, const std::string& data) {
        return "1"                     // record type
               + std::string("1234")   // managing unit
               + "1"                   // revenue type, whatever the sign
               + item                  // revenue item
               + "201201"              // competence of the period
               + esq(conta, 34)        // account
               + brancos(34) + brancos(34)
               + item                  // revenue item again
               + brancos(8) + brancos(8)
               + "2"                   // fixed code
               + " " + " "
               + centavos(valor)       // magnitude of the sum
               + ZERO_16 + ZERO_16
               + data;                 // entry date
    };
    confereArquivo(c, "RecLanc2.txt", "RecLanc2",
                   {
                       // A local code longer than the court's item: its first eight digits.
                       registro("11120200", "111110100-10000-1", 15025, "10012012"),
                       registro("11120200", "111110100-10000-1", 3000, "11012012"),
                       registro("11120200", "111110500", 2500, "10012012"),
                       registro("17210102", "111110600", 1000, "15012012"),
                   });
    EXPECT_TRUE(errosDoArquivo(c, 36).empty());
    EXPECT_EQ(statusDe(c, "RecLanc2.txt"), "1");
}

// ---------------------------------------------------------------------------------------
// 037

void atualizacaoPrevisao(CenarioGeracao& c, int ficha, Data data, Valor valor) {
    c.sql("INSERT INTO RECALP (FICHA, DTLAN, VALOR) VALUES (?, ?, ?)", {ficha, data, valor});
}

TEST(Arquivo037, AtualizacoesDaPrevisaoComTipoPeloSinal) {
    CenarioGeracao c;
    outraUnidade(c);
    itemReceita(c, 1, 1, "1112020000", "1112.02.00");
    itemReceita(c, 2, 1, "1721010200", "172101020099");
    itemReceita(c, 3, 1, "1325000000", "1325");
    itemReceita(c, 4, 2, "1112020000", "11120200");
    atualizacaoPrevisao(c, 1, Data(2012, 1, 10), reais(50000));
    atualizacaoPrevisao(c, 2, Data(2012, 1, 20), reais(-12050));
    atualizacaoPrevisao(c, 3, Data(2012, 1, 31), reais(0));
    atualizacaoPrevisao(c, 1, Data(2012, 1, 5), Valor());        // no amount typed
    atualizacaoPrevisao(c, 4, Data(2012, 1, 10), reais(100));    // another unit
    atualizacaoPrevisao(c, 1, Data(2012, 2, 1), reais(100));     // February

    c.gerarArquivo(37);

    confereArquivo(c, "APrevRec.txt", "APrevRec",
                   {
                       "1"                        // record type
                           + std::string("2012")  // exercise year
                           + "1234"               // managing unit
                           + "11120200"           // court code, digits
                           + "1"                  // an increase
                           + centavos(50000)      // amount
                           + "201201",            // competence of the entry
                       // A reduction: kind 2 and its magnitude; a longer code: its first 8 digits.
                       "1" + std::string("2012") + "1234" + "17210102" + "2" + centavos(12050) + "201201",
                       // Exactly zero: kind 2; a short code goes left-aligned.
                       "1" + std::string("2012") + "1234" + esq("1325", 8) + "2" + ZERO_16 + "201201",
                       // No amount: zero, kind 2, and the log says so.
                       "1" + std::string("2012") + "1234" + "11120200" + "2" + ZERO_16 + "201201",
                   });
    EXPECT_EQ(errosDoArquivo(c, 37),
              (std::vector<generation::LinhaErro>{valorAusente(37, "APrevRec.txt FICHA 1 RECEITA 1112.02.00 DATA 05/01/2012",
                                                               "VALOR DA ATUALIZAÇÃO DA PREVISÃO")}));
    EXPECT_EQ(statusDe(c, "APrevRec.txt"), "0");
}

// ---------------------------------------------------------------------------------------
// 038

void contaTce(CenarioGeracao& c, const char* balco, const char* tipo = "A") {
    c.sql("INSERT INTO CONPLA_TCE (BALCO, TITCO, SEQ_TCE, TIPO) VALUES (?, ?, '1', ?)", {balco, balco, tipo});
}

void movimento(CenarioGeracao& c, int ug, const char* balco, Data data, int ie, Valor debito, Valor credito) {
    c.sql("INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, IE, DEBIT, CREDI) VALUES (?, ?, ?, ?, ?, ?)",
          {ug, balco, data, ie, debito, credito});
}

TEST(Arquivo038, MovimentoPorContaETipo) {
    CenarioGeracao c;
    outraUnidade(c);
    for (const char* conta : {"111110100", "522110100", "622110100"}) contaTce(c, conta);
    contaTce(c, "111", "S");
    const Valor zero = reais(0);
    movimento(c, 1, "111110100", Data(2012, 1, 3), 0, reais(500), zero);
    movimento(c, 1, "111110100", Data(2012, 1, 2), 1, reais(10000), zero);
    movimento(c, 1, "111110100", Data(2012, 1, 15), 1, reais(5000), zero);
    movimento(c, 1, "111110100", Data(2012, 1, 4), 2, reais(1000), zero);
    movimento(c, 1, "111110100", Data(2012, 1, 5), 31, zero, reais(2000));
    movimento(c, 1, "111110100", Data(2012, 1, 6), 32, zero, reais(3000));
    movimento(c, 1, "111110100", Data(2012, 1, 7), 45, reais(100), reais(-200));  // a reversal
    movimento(c, 1, "522110100", Data(2012, 1, 8), 1, reais(7000), zero);
    movimento(c, 1, "622110100", Data(2012, 1, 8), 1, zero, reais(7000));
    movimento(c, 1, "622110100", Data(2012, 1, 9), 40, zero, reais(500));
    // Left out: a synthetic account, another unit, February.
    movimento(c, 1, "111", Data(2012, 1, 9), 1, reais(100), zero);
    movimento(c, 2, "111110100", Data(2012, 1, 9), 1, reais(100), zero);
    movimento(c, 1, "111110100", Data(2012, 2, 1), 1, reais(100), zero);

    c.gerarArquivo(38);

    auto registro = [](const std::string& conta, const std::string& tipo, long long debitos, long long creditos) {
        return "1"                     // record type
               + std::string("2012")   // year of the movement
               + "1234"                // managing unit
               + esq(conta, 34)        // court account
               + tipo                  // movement type
               + "201201"              // competence
               + centavos(debitos) + centavos(creditos);
    };
    // In account and kind order.
    const std::vector<std::string> esperado = {
        header("MovConta"),
        registro("111110100", "1", 500, 0) + seq(2),     // IE 0: below 2
        registro("111110100", "1", 15000, 0) + seq(3),   // IE 1, two entries
        registro("111110100", "3", 1000, 0) + seq(4),    // IE 2
        registro("111110100", "3", 0, 2000) + seq(5),    // IE 31
        registro("111110100", "2", 0, 3000) + seq(6),    // IE 32
        registro("111110100", "2", 100, 200) + seq(7),   // IE 45; a negative sum as its magnitude
        registro("522110100", "3", 7000, 0) + seq(8),    // class 5, even with IE 1
        registro("622110100", "3", 0, 7000) + seq(9),    // class 6, IE 1
        registro("622110100", "3", 0, 500) + seq(10),    // class 6, IE 40
        trailer(11),
    };
    EXPECT_EQ(c.linhas("MovConta.txt"), esperado);
    EXPECT_EQ(statusDe(c, "MovConta.txt"), "1");
}

// A group whose debits, or credits, or both, are all missing: zeros, a log row for each.
TEST(Arquivo038, ValorAusenteGravaZeroERegistraNoLog) {
    CenarioGeracao c;
    contaTce(c, "111110200");
    movimento(c, 1, "111110200", Data(2012, 1, 3), 1, Valor(), reais(1000));
    movimento(c, 1, "111110200", Data(2012, 1, 4), 1, Valor(), reais(500));
    movimento(c, 1, "111110200", Data(2012, 1, 5), 2, Valor(), Valor());

    c.gerarArquivo(38);

    const std::string inicio = "1" + std::string("2012") + "1234" + esq("111110200", 34);
    EXPECT_EQ(c.linhas("MovConta.txt"),
              (std::vector<std::string>{header("MovConta"),
                                        inicio + "1" + "201201" + ZERO_16 + centavos(1500) + seq(2),
                                        inicio + "3" + "201201" + ZERO_16 + ZERO_16 + seq(3), trailer(4)}));
    EXPECT_EQ(errosDoArquivo(c, 38),
              (std::vector<generation::LinhaErro>{
                  valorAusente(38, "MovConta.txt CONTA 111110200 IE 1 DEBITOS", "DÉBITOS"),
                  valorAusente(38, "MovConta.txt CONTA 111110200 IE 2 DEBITOS", "DÉBITOS"),
                  valorAusente(38, "MovConta.txt CONTA 111110200 IE 2 CREDITOS", "CRÉDITOS"),
              }));
    EXPECT_EQ(statusDe(c, "MovConta.txt"), "0");
}

// ---------------------------------------------------------------------------------------
// 039

void lancamentoCaixa(CenarioGeracao& c, int reg, const char* conta, Data data, Valor cheque, const char* nome,
                     long long debito, long long credito, Valor conciliado = Valor(), Valor dataConciliacao = Valor()) {
    c.sql("INSERT INTO ORDCAI (REG, CONTA, DTLAN, CHEQN, NOME, DEBIT, CREDI, CONCILIADO, DTCONCILIA) "
          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
          {reg, conta, data, cheque, nome, reais(debito), reais(credito), conciliado, dataConciliacao});
}

void linhaExtrato(CenarioGeracao& c, int id, const char* conta, Data data, Valor documento, const char* nome,
                  long long debito, long long credito, Valor conciliado = Valor()) {
    c.sql("INSERT INTO EXTRATO_BANCARIO (ID, CONTA, DTLAN, DOCUMENTO, NOME, DEBIT, CREDI, CONCILIADO) "
          "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
          {id, conta, data, documento, nome, reais(debito), reais(credito), conciliado});
}

// The unit's bank account 10000-1 and accounts whose items never reach the file.
void contasDaConciliacao(CenarioGeracao& c) {
    outraUnidade(c);
    contaTce(c, "111110100");
    contaCorrente(c, "10000-1", 1, "001", "111110100");
    contaCorrente(c, "20000-2", 2, "104", "111110100");              // another unit
    contaCorrente(c, "30000-3", 1, "237", "111110100", "311110");    // local account 3111...
    contaCorrente(c, "40000-4", 1, "001", "999999999");              // court account not in the chart
    contaCorrente(c, "CX-1", 1, Valor(), "111110100");               // cash: no reconciliation
    int reg = 900;
    for (const char* conta : {"20000-2", "30000-3", "40000-4", "CX-1"})
        lancamentoCaixa(c, ++reg, conta, Data(2012, 3, 2), Valor(), "OUTRA CONTA", 100, 0);
}

// Every group the reconciliation gives, from the cash book and the bank statement of the
// account, at the end of March.
TEST(Arquivo039, ItensDaConciliacaoDoFimDoMes) {
    CenarioGeracao c;
    contasDaConciliacao(c);
    // Reconciled in January: counts in the balance only.
    lancamentoCaixa(c, 1, "10000-1", Data(2012, 1, 5), Valor(), "DEPOSITO FPM", 100000, 0, "S", Data(2012, 1, 10));
    // A cheque of February the bank had not paid by the end of March.
    lancamentoCaixa(c, 2, "10000-1", Data(2012, 2, 20), "CH-850123", "Pagamento a fornecedor", 0, 30000);
    // A deposit of March reconciled only in April.
    lancamentoCaixa(c, 3, "10000-1", Data(2012, 3, 10), Valor(), "DEPOSITO ISS", 25000, 0, "S", Data(2012, 4, 5));
    // A payment without a cheque number.
    lancamentoCaixa(c, 4, "10000-1", Data(2012, 3, 15), "DOC", "TRANSFERENCIA A CONTA VINCULADA", 0, 8000);
    // After the month, and without amount: no item.
    lancamentoCaixa(c, 5, "10000-1", Data(2012, 4, 1), Valor(), "ABRIL", 500, 0);
    lancamentoCaixa(c, 6, "10000-1", Data(2012, 3, 12), Valor(), "SEM VALOR", 0, 0);
    // Lines of the bank statement not in the cash book, and one that is.
    linhaExtrato(c, 501, "10000-1", Data(2012, 3, 18), Valor(), "TARIFA BANCARIA", 0, 1250);
    linhaExtrato(c, 502, "10000-1", Data(2012, 3, 25), "123", "RENDIMENTO DE APLICAÇÃO", 340, 0);
    linhaExtrato(c, 503, "10000-1", Data(2012, 3, 26), Valor(), "DEPOSITO ISS", 25000, 0, "S");

    c.gerarArquivo(39, c.parametros("03 - Março"));

    auto registro = [](const std::string& tipo, const std::string& nome, const std::string& data, long long valor,
                       const std::string& reg, const std::string& documento, const std::string& numero) {
        return "1"                           // record type
               + data.substr(4, 4)           // year of the item date
               + "1234"                      // managing unit
               + esq("111110100-10000-1", 34)  // court account, hyphen, bank account
               + data.substr(4, 4) + data.substr(2, 2)  // competence of the item date
               + "0"                         // fixed code
               + tipo                        // item type
               + esq(nome, 100)              // description
               + data                        // item date
               + centavos(valor)             // amount
               + dir(reg, 8)                 // entry number
               + documento                   // document kind
               + dir(numero, 8);             // document number
    };
    confereArquivo(c, "Concilia.txt", "Concilia",
                   {
                       // The book balance: 1000.00 + 250.00 - 300.00 - 80.00, as of the last day.
                       registro("3", "SALDO CONTABIL", "31032012", 87000, "0", "5", "0"),
                       registro("2", "DEPOSITO ISS", "10032012", 25000, "3", "5", "3"),
                       // Older than the month: dated its first day; the cheque's digits.
                       registro("1", "PAGAMENTO A FORNECEDOR", "01032012", 30000, "2", "1", "850123"),
                       registro("1", "TRANSFERENCIA A CONTA VINCULADA", "15032012", 8000, "4", "5", "4"),
                       registro("4", "TARIFA BANCARIA", "18032012", 1250, "501", "5", "501"),
                       registro("8", "RENDIMENTO DE APLICACAO", "25032012", 340, "502", "1", "123"),
                   });
    EXPECT_TRUE(errosDoArquivo(c, 39).empty());
    EXPECT_EQ(statusDe(c, "Concilia.txt"), "1");

    // At the end of January only the balance of the reconciled deposit.
    c.gerarArquivo(39, c.parametros("01 - Janeiro"));
    confereArquivo(c, "Concilia.txt", "Concilia",
                   {registro("3", "SALDO CONTABIL", "31012012", 100000, "0", "5", "0")});
}

// What an installation's own reconciliation may return beyond what the accounting
// system's does: a group outside 0 to 4, no date or the zero date, no entry number, a
// cheque number of letters and digits, balances of zero or none.
TEST(Arquivo039, ValoresIncomunsDoProcedimento) {
    CenarioGeracao c;
    contasDaConciliacao(c);
    c.sql("CREATE OR ALTER PROCEDURE CONCILIA_TC (DATA DATE) RETURNS (CONTA VARCHAR(12), REG INTEGER, "
          "GRUPO INTEGER, NOME VARCHAR(150), DTLAN DATE, CHEQN VARCHAR(20), CREDI NUMERIC(15,2), "
          "DEBIT NUMERIC(15,2), SALDO NUMERIC(15,2), ORIGEM_LANCAMENTO VARCHAR(20)) AS BEGIN "
          "CONTA = '10000-1'; ORIGEM_LANCAMENTO = 'TESTE'; "
          "REG = NULL; GRUPO = -1; NOME = 'GRUPO NEGATIVO'; DTLAN = NULL; CHEQN = ''; CREDI = 5; DEBIT = 0; "
          "SALDO = 7; SUSPEND; "
          "REG = 11; GRUPO = 1; NOME = 'DATA ZERO'; DTLAN = '30.12.1899'; CHEQN = NULL; CREDI = 0; DEBIT = 4; "
          "SALDO = 4; SUSPEND; "
          "REG = 12; GRUPO = 2; NOME = 'ANO ANTERIOR'; DTLAN = '28.12.2011'; CHEQN = 'AB-12/34'; CREDI = 9; "
          "DEBIT = 0; SALDO = -9; SUSPEND; "
          "REG = 13; GRUPO = 5; NOME = 'GRUPO 5'; DTLAN = '10.03.2012'; CHEQN = NULL; SALDO = -1; SUSPEND; "
          "REG = 14; GRUPO = 3; NOME = 'SALDO ZERO'; SALDO = 0; SUSPEND; "
          "REG = 15; GRUPO = 4; NOME = 'SEM SALDO'; SALDO = NULL; SUSPEND; "
          "REG = 16; GRUPO = 1; NOME = 'OUTRA UNIDADE'; CONTA = '20000-2'; SALDO = 3; SUSPEND; "
          "END");

    c.gerarArquivo(39, c.parametros("03 - Março"));

    const std::string inicio = "1" + std::string("2012") + "1234" + esq("111110100-10000-1", 34) + "201203" + "0";
    confereArquivo(c, "Concilia.txt", "Concilia",
                   {
                       // No item type; no date: the month's last day; the balance, as the
                       // group is not above 0; no entry number and no cheque: kind 5, 0.
                       inicio + " " + esq("GRUPO NEGATIVO", 100) + "31032012" + centavos(700) + dir("0", 8) + "5" +
                           dir("0", 8),
                       // The zero date is no date.
                       inicio + "2" + esq("DATA ZERO", 100) + "31032012" + centavos(400) + dir("11", 8) + "5" +
                           dir("11", 8),
                       // Another year: the month's first day; the cheque's digits, right-aligned.
                       inicio + "1" + esq("ANO ANTERIOR", 100) + "01032012" + centavos(900) + dir("12", 8) + "1" +
                           dir("1234", 8),
                   });
}

// A cheque number longer than the document's eight places: its first eight digits are
// written and the cut goes to the error log under the record's key and the field's name.
TEST(Arquivo039, ChequeLongoCortadoVaiAoLog) {
    CenarioGeracao c;
    contasDaConciliacao(c);
    lancamentoCaixa(c, 1, "10000-1", Data(2012, 3, 5), "CH 1234-5678-9012", "PAGAMENTO", 0, 100);

    c.gerarArquivo(39, c.parametros("03 - Março"));

    std::vector<std::string> documentos;
    for (const auto& l : c.linhas("Concilia.txt"))
        if (l.size() == 202u && l.substr(183, 1) == "1") documentos.push_back(l.substr(184, 8));
    EXPECT_EQ(documentos, std::vector<std::string>{"12345678"});
    const auto erros = errosDoArquivo(c, 39);
    ASSERT_EQ(erros.size(), 1u);
    EXPECT_EQ(erros[0].TIPO, "TAMANHO DO CAMPO EXCEDIDO");
    // The key is cut at sixty characters.
    EXPECT_EQ(erros[0].ID, "Concilia.txt CONTA 111110100-10000-1 REG 1 Número do Documen");
    EXPECT_EQ(erros[0].ERRO,
              "O CAMPO \"Número do Documento\" COMPORTA 8 DÍGITOS E O VALOR 123456789012 TEM 12 - GRAVADO CORTADO, "
              "COMO O LEIAUTE MANDA");
    EXPECT_EQ(erros[0].SOLUCAO,
              "CORRIJA O VALOR NO SISTEMA CONTÁBIL: O LEIAUTE DO TCM NÃO COMPORTA MAIS DÍGITOS NESTE CAMPO");
    EXPECT_EQ(statusDe(c, "Concilia.txt"), "0");
}

// The screen's counter goes from 1 to the number of rows handled.
class FrenteContadora : public FrenteTeste {
public:
    std::vector<int> contagens;
    void linhasTratadas(int n) override { contagens.push_back(n); }
};

TEST(Arquivo039, ContadorDeLinhasDaTela) {
    CenarioGeracao c;
    contasDaConciliacao(c);
    for (int reg = 1; reg <= 5; ++reg)
        lancamentoCaixa(c, reg, "10000-1", Data(2012, 3, reg), Valor(), "PAGAMENTO", 0, 100 * reg);

    FrenteContadora frente;
    const auto r = c.gerar(c.parametros("03 - Março"), frente);
    ASSERT_EQ(r.desfecho, generation::DesfechoGeracao::Sucesso) << r.mensagem.texto;

    // The balance and five payments.
    ASSERT_EQ(c.linhas("Concilia.txt").size(), 8u);
    ASSERT_FALSE(frente.contagens.empty());
    EXPECT_EQ(frente.contagens.front(), 1);
    EXPECT_EQ(frente.contagens.back(), 6);
    for (std::size_t i = 1; i < frente.contagens.size(); ++i)
        EXPECT_LT(frente.contagens[i - 1], frente.contagens[i]);
}

// ---------------------------------------------------------------------------------------
// Missing amounts do not stop the run

TEST(Arquivos034a039, ValoresAusentesNaoInterrompemAGeracao) {
    CenarioGeracao c;
    fontes(c);
    inserir(c, Ficha{.ficha = 12});
    decreto(c, "9/2012", Data(2012, 1, 5));
    alteracao(c, 12, "1", "9/2012", Data(2012, 1, 10), Valor());
    itemReceita(c, 1, 1, "1112020000", "11120200");
    atualizacaoPrevisao(c, 1, Data(2012, 1, 5), Valor());
    contaTce(c, "111110100");
    contaCorrente(c, "10000-1", 1, "001", "111110100");
    movimento(c, 1, "111110100", Data(2012, 1, 3), 1, Valor(), reais(100));
    lancamentoCaixa(c, 1, "10000-1", Data(2012, 1, 5), Valor(), "DEPOSITO", 100000, 0);

    const auto r = c.gerar(c.parametros());

    EXPECT_EQ(r.desfecho, generation::DesfechoGeracao::ComErros) << r.mensagem.texto;
    EXPECT_EQ(statusDe(c, "AltOrc.txt"), "0");
    EXPECT_EQ(statusDe(c, "APrevRec.txt"), "0");
    EXPECT_EQ(statusDe(c, "MovConta.txt"), "0");
    // The files after them are written too.
    EXPECT_EQ(statusDe(c, "Concilia.txt"), "1");
    // The balance and the deposit not yet in the bank.
    EXPECT_EQ(c.linhas("Concilia.txt").size(), 4u);
    std::vector<generation::LinhaErro> erros;
    for (int arquivo : {34, 37, 38})
        for (const auto& e : errosDoArquivo(c, arquivo)) erros.push_back(e);
    EXPECT_EQ(erros, (std::vector<generation::LinhaErro>{
                         valorAusente(34, "AltOrc.txt FICHA 12 DECRETO 9/2012 IE 1 DATA 10/01/2012",
                                      "VALOR DA ALTERAÇÃO ORÇAMENTÁRIA"),
                         valorAusente(37, "APrevRec.txt FICHA 1 RECEITA 11120200 DATA 05/01/2012",
                                      "VALOR DA ATUALIZAÇÃO DA PREVISÃO"),
                         valorAusente(38, "MovConta.txt CONTA 111110100 IE 1 DEBITOS", "DÉBITOS"),
                     }));
}

}  // namespace
