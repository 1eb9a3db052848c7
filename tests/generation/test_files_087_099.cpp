// Files 087 to 099 as a generation run writes them: the entries of earlier months
// reconciled in the month, the fuel consumption per vehicle, the remaining payables of
// January and their cancellations, the transfers between accounts; and the end of the
// run's second stage: the numbers never written, the status line and "Cancelar". Every
// expected record is written out field by field from the court's layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "apoio_geracao.h"
#include "registros_esperados.h"

using namespace siga;
using namespace siga::teste;
using database::Valor;
using format::Data;
using generation::DesfechoGeracao;
namespace fs = std::filesystem;

namespace {

std::string conteudo(const fs::path& arquivo) {
    std::ifstream in(arquivo, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void fontes(CenarioGeracao& c) {
    c.sql("INSERT INTO FONCODIGO (FONCODIGO, FONCODIGODESC, FONCODIGOTCE) VALUES ('0001', 'RECURSOS ORDINARIOS', '1')");
    c.sql("INSERT INTO FONCODIGO (FONCODIGO, FONCODIGODESC, FONCODIGOTCE) VALUES ('0042', 'ROYALTIES', '42')");
}

// ---------------------------------------------------------------------------------------
// 087

// The bank and cash accounts of the tests: bank account "12345-6" and cash accounts
// without a bank and with bank "000", all of entity 1 on court accounts of the chart;
// an account of entity 1 whose court account is not in the chart; entity 2's account.
void contas(CenarioGeracao& c) {
    outraUnidade(c);
    for (const char* balco : {"111110100", "111110200", "111110300"})
        c.sql("INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, SEQ_TCE) VALUES (?, 'BANCOS', 'A', '7')", {balco});
    auto conta = [&](const char* conta, int empresa, Valor banco, const char* balcoTce) {
        c.sql("INSERT INTO DESCON (CONTA, EMPRESA, BANCO, BALCO_TCE) VALUES (?, ?, ?, ?)",
              {conta, empresa, banco, balcoTce});
    };
    conta("12345-6", 1, "001", "111110100");
    conta("CX01", 1, nulo(), "111110200");
    conta("777", 1, "000", "111110300");
    conta("SEMPLANO", 1, "104", "111119999");
    conta("CAMARA-1", 2, "001", "111110100");
}

void lancamento(CenarioGeracao& c, int reg, const char* conta, Data dtlan, Valor debito, Valor credito,
                Valor dtconcilia, const char* nome = "LANCAMENTO") {
    c.sql("INSERT INTO ORDCAI (REG, CONTA, DTLAN, CHEQN, NOME, DEBIT, CREDI, CONCILIADO, DTCONCILIA) "
          "VALUES (?, ?, ?, 'CH-1', ?, ?, ?, 'S', ?)",
          {reg, conta, dtlan, nome, debito, credito, dtconcilia});
}

std::string registro087(const std::string& conta, const std::string& competenciaLanc, const std::string& dtlan,
                        const std::string& dtconcilia, const std::string& reg, const std::string& competenciaConc,
                        const std::string& nome, long long centavosValor) {
    return "1"                          // record type
           + std::string("2012")        // exercise year
           + "1234"                     // managing unit
           + esq(conta, 34)             // account
           + competenciaLanc            // entry competence
           + " "                        // one blank
           + "1"                        // always 1
           + dtlan                      // entry date
           + dtconcilia                 // reconciliation date
           + dir(reg, 8)                // entry number
           + competenciaConc            // reconciliation competence
           + esq(nome, 100)             // name, cleaned
           + centavos(centavosValor);  // debit plus credit
}

TEST(Arquivo087, LancamentosDeMesesAnterioresConciliadosNoMes) {
    CenarioGeracao c;
    contas(c);
    // Written: entered before March, reconciled in March, with a debit or a credit.
    lancamento(c, 501, "12345-6", Data(2012, 2, 20), reais(123456), reais(0), Data(2012, 3, 5),
               "Depósito  d'água - FPM\r\nJan");
    lancamento(c, 502, "CX01", Data(2011, 12, 30), reais(0), reais(7050), Data(2012, 3, 31), "Saque");
    lancamento(c, 503, "777", Data(2012, 2, 29), reais(10), reais(20), Data(2012, 3, 1), "Tarifa");
    // Not written: entered in March, reconciled in February or in April, no amount, an
    // account outside the chart, another managing unit's account.
    lancamento(c, 601, "12345-6", Data(2012, 3, 1), reais(100), reais(0), Data(2012, 3, 2));
    lancamento(c, 602, "12345-6", Data(2012, 1, 10), reais(100), reais(0), Data(2012, 2, 29));
    lancamento(c, 603, "12345-6", Data(2012, 2, 10), reais(100), reais(0), Data(2012, 4, 1));
    lancamento(c, 604, "12345-6", Data(2012, 2, 10), reais(0), reais(0), Data(2012, 3, 10));
    lancamento(c, 605, "12345-6", Data(2012, 2, 10), reais(100), reais(0), nulo());
    lancamento(c, 606, "SEMPLANO", Data(2012, 2, 10), reais(100), reais(0), Data(2012, 3, 10));
    lancamento(c, 607, "CAMARA-1", Data(2012, 2, 10), reais(100), reais(0), Data(2012, 3, 10));

    c.gerarArquivo(87, c.parametros("03 - Março"));

    confereArquivo(c, "Regulariza.txt", "Regulariza",
                   {
                       // a bank account: court account, "-" and the account number as typed
                       registro087("111110100-12345-6", "201202", "20022012", "05032012", "501", "201203",
                                   "DEPOSITO DAGUA FPMJAN", 123456),
                       // cash accounts: the court account alone
                       registro087("111110200", "201112", "30122011", "31032012", "502", "201203", "SAQUE", 7050),
                       registro087("111110300", "201202", "29022012", "01032012", "503", "201203", "TARIFA", 30),
                   });
    EXPECT_TRUE(errosDoArquivo(c, 87).empty());
    EXPECT_EQ(statusDe(c, "Regulariza.txt"), "1");
}

TEST(Arquivo087, NadaConciliadoNoMesNaoDeixaArquivo) {
    CenarioGeracao c;
    contas(c);
    fs::create_directories(c.saida);
    std::ofstream(c.saida / "Regulariza.txt") << "arquivo do mês passado\r\n";
    lancamento(c, 1, "12345-6", Data(2012, 3, 1), reais(100), reais(0), Data(2012, 3, 2));
    c.gerarArquivo(87, c.parametros("03 - Março"));
    semArquivo(c, "Regulariza.txt");
}

// A debit or a credit left empty makes the sum empty: the record goes with zero, the log
// names the entry, and the run goes on.
TEST(Arquivo087, ValorAusenteGravaZeroERegistraNoLog) {
    CenarioGeracao c;
    contas(c);
    lancamento(c, 77, "12345-6", Data(2012, 2, 20), reais(50000), nulo(), Data(2012, 3, 5), "Deposito");
    c.gerarArquivo(87, c.parametros("03 - Março"));
    confereArquivo(c, "Regulariza.txt", "Regulariza",
                   {registro087("111110100-12345-6", "201202", "20022012", "05032012", "77", "201203", "DEPOSITO",
                                0)});
    EXPECT_EQ(errosDoArquivo(c, 87),
              (std::vector<generation::LinhaErro>{
                  valorAusente(87, "Regulariza.txt CONTA 111110100-12345-6 LANCAMENTO 77", "VALOR")}));
    EXPECT_EQ(statusDe(c, "Regulariza.txt"), "0");
}

// ---------------------------------------------------------------------------------------
// 091

// The stock data every fuel test starts from: an item, a destination, a cost centre.
void estoque(CenarioGeracao& c) {
    c.sql("INSERT INTO CADEST (CADPRO, DISC1, UNID1) VALUES ('001.0001', 'COMBUSTIVEL', 'LT')");
    c.sql("INSERT INTO DESTINO (COD, NOME) VALUES (1, 'SECRETARIA DE SAUDE')");
    c.sql("INSERT INTO CENTROCUSTO (CODCCUSTO, DESCRICAO) VALUES (10, 'FROTA DA SAUDE')");
}

void veiculo(CenarioGeracao& c, const char* placa, Valor combustivel, Valor destino = 1) {
    c.sql("INSERT INTO VEICULO (PLACA, COMBUSTIVEL, DESTINO) VALUES (?, ?, ?)", {placa, combustivel, destino});
}

// A requisition paid on `dtpag` with one item for the plate.
void requisicao(CenarioGeracao& c, int requi, Data dtpag, Valor placa, Valor quantidade, Valor valor,
                const char* cadpro = "001.0001", int codccusto = 10) {
    c.sql("INSERT INTO REQUI (REQUI, DTPAG, CODCCUSTO) VALUES (?, ?, ?)", {requi, dtpag, codccusto});
    c.sql("INSERT INTO ICADREQ (REQUI, CADPRO, PLACA, CODCCUSTO, QUAN2, VATO2) VALUES (?, ?, ?, ?, ?, ?)",
          {requi, cadpro, placa, codccusto, quantidade, valor});
}

std::string registro091(const std::string& unidade, const std::string& placa, const std::string& combustivel,
                        const std::string& consumo, long long centavosValor, const std::string& competencia) {
    return "1"                         // record type
           + unidade                   // managing unit
           + esq(placa, 15)            // plate
           + combustivel               // fuel code
           + consumo                   // quantity in hundredths
           + centavos(centavosValor)  // value
           + competencia;              // reference month
}

TEST(Arquivo091, ConsumoPorPlacaEmOrdemDePlaca) {
    CenarioGeracao c;
    estoque(c);
    veiculo(c, "MNO9Z88", "D");
    veiculo(c, "ABC1D23", "G");
    // Two requisitions of March for one plate: summed.
    requisicao(c, 1, Data(2012, 3, 1), "MNO9Z88", reais(4550), reais(28000));
    requisicao(c, 2, Data(2012, 3, 31), "MNO9Z88", reais(1025), reais(6310));
    requisicao(c, 3, Data(2012, 3, 15), "ABC1D23", reais(3000), reais(8790));
    // Not counted: paid in February or April, no quantity, no plate.
    requisicao(c, 4, Data(2012, 2, 29), "ABC1D23", reais(100), reais(100));
    requisicao(c, 5, Data(2012, 4, 1), "ABC1D23", reais(100), reais(100));
    requisicao(c, 6, Data(2012, 3, 10), "ABC1D23", reais(0), reais(100));
    requisicao(c, 7, Data(2012, 3, 10), nulo(), reais(100), reais(100));

    c.gerarArquivo(91, c.parametros("03 - Março"));

    confereEmOrdem(c, "Combustivel.txt", "Combustivel",
                          {
                              registro091("1234", "ABC1D23", " 1", "0003000", 8790, "201203"),
                              registro091("1234", "MNO9Z88", " 3", "0005575", 34310, "201203"),
                          });
    EXPECT_TRUE(errosDoArquivo(c, 91).empty());
    EXPECT_EQ(statusDe(c, "Combustivel.txt"), "1");
}

// A requisition counts only with its item in stock, its vehicle's destination and its cost
// centre on file.
TEST(Arquivo091, RequisicoesSemCadastroCompletoFicamDeFora) {
    CenarioGeracao c;
    estoque(c);
    veiculo(c, "AAA1111", "G");
    veiculo(c, "BBB2222", "G", 99);  // destination not on file
    requisicao(c, 1, Data(2012, 3, 5), "AAA1111", reais(100), reais(500));
    requisicao(c, 2, Data(2012, 3, 5), "AAA1111", reais(200), reais(900), "999.9999");  // item not in stock
    requisicao(c, 3, Data(2012, 3, 5), "AAA1111", reais(300), reais(900), "001.0001", 77);  // no cost centre
    requisicao(c, 4, Data(2012, 3, 5), "BBB2222", reais(400), reais(900));
    requisicao(c, 5, Data(2012, 3, 5), "ZZZ9999", reais(500), reais(900));  // no such vehicle

    c.gerarArquivo(91, c.parametros("03 - Março"));

    confereEmOrdem(c, "Combustivel.txt", "Combustivel",
                          {registro091("1234", "AAA1111", " 1", "0000100", 500, "201203")});
}

// The requisitions have no entity: every managing unit of the database sends the same
// consumption, under its own code.
TEST(Arquivo091, TodasAsEntidadesEmCadaUnidade) {
    CenarioGeracao c;
    c.sql("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (2, 'CAMARA MUNICIPAL', 1235, '2')");
    estoque(c);
    veiculo(c, "AAA1111", "A");
    requisicao(c, 1, Data(2012, 1, 9), "AAA1111", reais(2500), reais(7500));
    for (const char* unidade : {"1234", "1235"}) {
        auto p = c.parametros();
        p.unidade = unidade;
        c.gerarArquivo(91, p);
        const auto linhas = c.linhas("Combustivel.txt");
        ASSERT_EQ(linhas.size(), 3u) << unidade;
        EXPECT_EQ(linhas[1], registro091(unidade, "AAA1111", " 2", "0002500", 7500, "201201") + seq(2)) << unidade;
    }
}

// The court's fuel codes; a fuel without one leaves the field blank and logs the vehicle.
TEST(Arquivo091, CodigoDoCombustivel) {
    const std::string SOLUCAO =
        "INFORME NO CADASTRO DO VEÍCULO O COMBUSTÍVEL G (GASOLINA), A (ÁLCOOL), D (DIESEL) OU F (FLEX) E GERE O "
        "ARQUIVO NOVAMENTE";
    struct Caso {
        Valor combustivel;
        std::string codigo;
        std::string erro;  // empty: nothing logged
    } casos[] = {
        {"G", " 1", ""},
        {"A", " 2", ""},
        {"D", " 3", ""},
        {"F", " 5", ""},
        // compared whole, letter case included
        {"g", "  ", "COMBUSTÍVEL \"g\" DO VEÍCULO NÃO TEM CÓDIGO NO TCM - CONSUMO ENVIADO SEM O CÓDIGO DO COMBUSTÍVEL"},
        {"E", "  ", "COMBUSTÍVEL \"E\" DO VEÍCULO NÃO TEM CÓDIGO NO TCM - CONSUMO ENVIADO SEM O CÓDIGO DO COMBUSTÍVEL"},
        {"", "  ", "VEÍCULO SEM COMBUSTÍVEL INFORMADO - CONSUMO ENVIADO SEM O CÓDIGO DO COMBUSTÍVEL"},
        {nulo(), "  ", "VEÍCULO SEM COMBUSTÍVEL INFORMADO - CONSUMO ENVIADO SEM O CÓDIGO DO COMBUSTÍVEL"},
    };
    for (const Caso& caso : casos) {
        const std::string nome = caso.combustivel.nulo() ? "(nulo)" : "\"" + caso.combustivel.texto() + "\"";
        CenarioGeracao c;
        estoque(c);
        veiculo(c, "CMB1A11", caso.combustivel);
        requisicao(c, 1, Data(2012, 1, 20), "CMB1A11", reais(1), reais(2));
        c.gerarArquivo(91);
        const auto linhas = c.linhas("Combustivel.txt");
        ASSERT_EQ(linhas.size(), 3u) << nome;
        EXPECT_EQ(linhas[1], registro091("1234", "CMB1A11", caso.codigo, "0000001", 2, "201201") + seq(2)) << nome;
        if (caso.erro.empty()) {
            EXPECT_TRUE(errosDoArquivo(c, 91).empty()) << nome;
            EXPECT_EQ(statusDe(c, "Combustivel.txt"), "1") << nome;
        } else {
            EXPECT_EQ(errosDoArquivo(c, 91), (std::vector<generation::LinhaErro>{linhaErro(
                                                 91, "CONSUMO DE COMBUSTÍVEL", "CMB1A11", caso.erro, SOLUCAO)}))
                << nome;
            EXPECT_EQ(statusDe(c, "Combustivel.txt"), "0") << nome;
        }
    }
}

TEST(Arquivo091, ValorAusenteGravaZeroERegistraNoLog) {
    CenarioGeracao c;
    estoque(c);
    veiculo(c, "AAA1111", "G");
    requisicao(c, 1, Data(2012, 1, 5), "AAA1111", reais(4000), nulo());
    c.gerarArquivo(91);
    confereEmOrdem(c, "Combustivel.txt", "Combustivel",
                          {registro091("1234", "AAA1111", " 1", "0004000", 0, "201201")});
    EXPECT_EQ(errosDoArquivo(c, 91), (std::vector<generation::LinhaErro>{
                                         valorAusente(91, "Combustivel.txt PLACA AAA1111", "VALOR")}));
    EXPECT_EQ(statusDe(c, "Combustivel.txt"), "0");
}

// ---------------------------------------------------------------------------------------
// 092 and 093

// Budget lines: 1 and 2 on the payables' account (3211..), 3 on an ordinary expense
// account; 9 of entity 2 on the payables' account.
void linhasDeRestos(CenarioGeracao& c) {
    outraUnidade(c);
    fontes(c);
    auto linha = [&](int ficha, int empresa, const char* balco, const char* fonte, const char* funcao,
                     const char* subfuncao) {
        c.sql("INSERT INTO DESDIS (FICHA, EMPRESA, BALCO, FONCODIGO, FUNCAO, SUBFUNCAO, EXTRA) "
              "VALUES (?, ?, ?, ?, ?, ?, 'S')",
              {ficha, empresa, balco, fonte, funcao, subfuncao});
    };
    linha(1, 1, "321101", "0001", "04", "122");
    linha(2, 1, "321102", "0042", "12", "361");
    linha(3, 1, "332110", "0001", "04", "122");
    linha(9, 2, "321101", "0001", "01", "031");
}

struct Empenho {
    int pkemp = 0;
    Valor pkempa = nulo();
    int ficha = 1;
    Data datae;
    long long vadem = 0;
    Valor anoResto = 2011;
    Valor frc = "0001";
    Valor cfproAnt = "04.122.0001";
    Valor catecAnt = "3.3.90.30";
    Valor catec = "3.3.90.39";
};

void inserir(CenarioGeracao& c, const Empenho& e) {
    c.sql("INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, FICHA, DATAE, VADEM, ANO_RESTO, FRC, CFPRO_ANT, CATEC_ANT, "
          "CATEC) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
          {e.pkemp, e.pkempa, e.pkemp, e.ficha, e.datae, reais(e.vadem), e.anoResto, e.frc, e.cfproAnt, e.catecAnt,
           e.catec});
}

void pagamento(CenarioGeracao& c, int pkemp, Data dia, long long valor) {
    c.sql("INSERT INTO RATEIO_PAGAMENTO (ORDPG, PKEMP, NEMPG, DTLAN, VALOR) VALUES (1, ?, ?, ?, ?)",
          {pkemp, pkemp, dia, reais(valor)});
}

std::string registro092(const std::string& fonte, const std::string& natureza, const std::string& ano,
                        long long centavosValor) {
    return "1"                         // record type
           + std::string("1234")       // managing unit
           + "201201"                  // reference month
           + " 1"                      // always 1
           + fonte                     // court source
           + "00"                      // function, not sent
           + "0000"                    // subfunction, not sent
           + natureza                  // third character of the former nature
           + ano                       // year of the payables
           + centavos(centavosValor)  // value
           + centavos(centavosValor)  // the same value again
           + ZERO_16;                  // zero amount
}

TEST(Arquivo092, RestosAPagarNoInicioDoAno) {
    CenarioGeracao c;
    linhasDeRestos(c);
    // Partly paid before the year: the commitment's whole amount is what the file sums.
    inserir(c, {.pkemp = 1, .datae = Data(2011, 6, 15), .vadem = 100000});
    pagamento(c, 1, Data(2011, 12, 10), 40000);
    inserir(c, {.pkemp = 2, .datae = Data(2011, 8, 1), .vadem = 25000});
    // Another entity's commitment of the same year, source and nature: summed with them.
    inserir(c, {.pkemp = 3, .ficha = 9, .datae = Data(2011, 9, 1), .vadem = 1050});
    // A record of its own: another year, source and former nature.
    inserir(c, {.pkemp = 4, .ficha = 2, .datae = Data(2010, 3, 3), .vadem = 9999, .anoResto = 2010,
                .frc = "0042", .catecAnt = "4.4.90.51"});
    // Nothing left to pay, or not a payable: left out.
    inserir(c, {.pkemp = 5, .datae = Data(2011, 5, 5), .vadem = 30000});
    pagamento(c, 5, Data(2011, 11, 30), 30000);
    inserir(c, {.pkemp = 6, .datae = Data(2011, 5, 5), .vadem = 20000});
    inserir(c, {.pkemp = 7, .pkempa = 6, .datae = Data(2011, 12, 1), .vadem = -20000});
    inserir(c, {.pkemp = 8, .ficha = 3, .datae = Data(2011, 5, 5), .vadem = 20000});
    inserir(c, {.pkemp = 9, .datae = Data(2012, 1, 2), .vadem = 20000});

    c.gerarArquivo(92);

    confereArquivo(c, "RestoPagar.txt", "RestoPagar",
                   {
                       registro092("   1", " 3", "2011", 100000 + 25000 + 1050),
                       registro092("  42", " 4", "2010", 9999),
                   });
    EXPECT_TRUE(errosDoArquivo(c, 92).empty());
    EXPECT_EQ(statusDe(c, "RestoPagar.txt"), "1");
}

std::string registro093(const std::string& competencia, const std::string& anoResto, const std::string& ano,
                        const std::string& fonte, const std::string& funcao, const std::string& subfuncao,
                        const std::string& natureza, const std::string& data, long long centavosValor) {
    return "1"                         // record type
           + std::string("1234")       // managing unit
           + competencia               // month of the cancellation
           + " 9"                      // always 9
           + anoResto                  // year of the payables
           + ano                       // year of the cancellation
           + fonte                     // court source of the budget line
           + funcao                    // function of the budget line
           + subfuncao                 // subfunction of the budget line
           + natureza                  // third character of the nature
           + data                      // date of the cancellation
           + centavos(centavosValor);  // magnitude
}

TEST(Arquivo093, CancelamentosDeRestosNoMes) {
    CenarioGeracao c;
    linhasDeRestos(c);
    // Two cancellations of one day and kind: 100.00 + 50.00.
    inserir(c, {.pkemp = 1, .datae = Data(2012, 3, 10), .vadem = -10000});
    inserir(c, {.pkemp = 2, .datae = Data(2012, 3, 10), .vadem = -5000});
    // Another day, and another line, year and nature.
    inserir(c, {.pkemp = 3, .datae = Data(2012, 3, 31), .vadem = -1});
    inserir(c, {.pkemp = 4, .ficha = 2, .datae = Data(2012, 3, 1), .vadem = -98765, .anoResto = 2009,
                .catec = "4.4.90.51"});
    // Another entity's cancellation: sent too.
    inserir(c, {.pkemp = 5, .ficha = 9, .datae = Data(2012, 3, 20), .vadem = -700});
    // Left out: an inscription, another month, an ordinary budget line.
    inserir(c, {.pkemp = 6, .datae = Data(2012, 3, 10), .vadem = 10000});
    inserir(c, {.pkemp = 7, .datae = Data(2012, 2, 29), .vadem = -10000});
    inserir(c, {.pkemp = 8, .datae = Data(2012, 4, 1), .vadem = -10000});
    inserir(c, {.pkemp = 9, .ficha = 3, .datae = Data(2012, 3, 10), .vadem = -10000});

    c.gerarArquivo(93, c.parametros("03 - Março"));

    confereArquivo(c, "MovRestoPagar.txt", "MovRestoPagar",
                   {
                       registro093("201203", "2011", "2012", "   1", " 4", " 122", " 3", "10032012", 15000),
                       registro093("201203", "2011", "2012", "   1", " 4", " 122", " 3", "31032012", 1),
                       registro093("201203", "2009", "2012", "  42", "12", " 361", " 4", "01032012", 98765),
                       registro093("201203", "2011", "2012", "   1", " 1", "  31", " 3", "20032012", 700),
                   });
    EXPECT_TRUE(errosDoArquivo(c, 93).empty());
    EXPECT_EQ(statusDe(c, "MovRestoPagar.txt"), "1");
}

// ---------------------------------------------------------------------------------------
// 095

void transferencia(CenarioGeracao& c, int ntransf, Data dtlan, const char* origem, long long valor, Valor cheqn,
                   Valor tipodocfinan, const char* nome = "TRANSFERENCIA") {
    c.sql("INSERT INTO TRANSFERENCIA (NTRANSF, DTLAN, CONTAORIGEM, CONTADESTINO, VALOR, NOME, CHEQN, TIPODOCFINAN) "
          "VALUES (?, ?, ?, 'CX01', ?, ?, ?, ?)",
          {ntransf, dtlan, origem, reais(valor), nome, cheqn, tipodocfinan});
}

std::string registro095(const std::string& conta, const std::string& competencia, const std::string& mov,
                        const std::string& nome, const std::string& data, long long centavosValor,
                        const std::string& ntransf, const std::string& tipo, const std::string& cheque) {
    return "1"                          // record type
           + std::string("2012")        // exercise year
           + "1234"                     // managing unit
           + esq(conta, 34)             // origin account
           + competencia                // month of the transfer
           + mov                        // movement type
           + "0"                        // constant
           + esq(nome, 100)             // name, cleaned
           + data                       // transfer date
           + centavos(centavosValor)    // value
           + dir(ntransf, 8)            // transfer number
           + tipo                       // document type
           + cheque;                    // cheque number, or the transfer number
}

// Each transfer gives two adjacent records, movement 8 and movement 2, in transfer order.
TEST(Arquivo095, CadaTransferenciaDuasVezesEmOrdemDeNumero) {
    CenarioGeracao c;
    contas(c);
    transferencia(c, 1002, Data(2012, 3, 31), "CX01", 70, nulo(), 2, "Sem cheque");
    transferencia(c, 1001, Data(2012, 3, 1), "12345-6", 250000, "CH-000789", 3, "Transferência p/ conta-vinculada");
    // Left out: another month, another managing unit's account.
    transferencia(c, 1003, Data(2012, 2, 29), "12345-6", 100, "1", 2);
    transferencia(c, 1004, Data(2012, 4, 1), "12345-6", 100, "1", 2);
    transferencia(c, 1005, Data(2012, 3, 15), "CAMARA-1", 100, "1", 2);

    c.gerarArquivo(95, c.parametros("03 - Março"));

    const auto linhas = c.linhas("MovBancaria.txt");
    ASSERT_EQ(linhas.size(), 6u);
    EXPECT_EQ(linhas.front(), header("MovBancaria"));
    EXPECT_EQ(linhas.back(), trailer(6));
    // The two records of a transfer differ only in the movement type; which comes first is
    // the database's choice.
    const std::string nome1001 = "TRANSFERENCIA P CONTAVINCULADA";
    const auto r1001 = [&](const char* mov) {
        return registro095("111110100-12345-6", "201203", mov, nome1001, "01032012", 250000, "1001", "2",
                           dir("789", 8));
    };
    const auto r1002 = [&](const char* mov) {
        return registro095("111110200", "201203", mov, "SEM CHEQUE", "31032012", 70, "1002", "1", dir("1002", 8));
    };
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(linhas[static_cast<std::size_t>(i)].substr(192), seq(i + 1)) << i;
    EXPECT_EQ(ordenados({linhas[1].substr(0, 192), linhas[2].substr(0, 192)}), ordenados({r1001("8"), r1001("2")}));
    EXPECT_EQ(ordenados({linhas[3].substr(0, 192), linhas[4].substr(0, 192)}), ordenados({r1002("8"), r1002("2")}));
    EXPECT_TRUE(errosDoArquivo(c, 95).empty());
    EXPECT_EQ(statusDe(c, "MovBancaria.txt"), "1");
}

// The document type the statement works out from the transfer's kind of document, and the
// cheque field from its number. A cheque number cut to the eight places goes to the error
// log, once for each of the transfer's two records.
TEST(Arquivo095, TipoDeDocumentoENumeroDoCheque) {
    struct Caso {
        Valor tipodocfinan;
        Valor cheqn;
        std::string tipo, cheque;
        std::string cortado = {};  // the cheque's digits, when they do not fit
    } casos[] = {
        {2, "123", "1", "     123"},
        {3, "123", "2", "     123"},
        {5, "123", "3", "     123"},
        {6, "123", "4", "     123"},
        {1, "123", "5", "     123"},
        {4, "123", "5", "     123"},
        {7, "123", "5", "     123"},
        {nulo(), "123", "5", "     123"},
        // the cheque's digits without leading zeros; its first eight digits when longer
        {2, "DOC 0042-7", "1", "     427"},
        {2, "1234567890", "1", "12345678", "1234567890"},
        {2, "0012345678", "1", "12345678"},
        // no cheque: the transfer number
        {2, nulo(), "1", "    5001"},
        // a cheque without digits: blank
        {2, "TED", "1", "        "},
    };
    for (const Caso& caso : casos) {
        const std::string nome = caso.tipodocfinan.texto() + "/" + caso.cheqn.texto();
        CenarioGeracao c;
        contas(c);
        transferencia(c, 5001, Data(2012, 1, 16), "12345-6", 100, caso.cheqn, caso.tipodocfinan);
        c.gerarArquivo(95);
        const auto linhas = c.linhas("MovBancaria.txt");
        ASSERT_EQ(linhas.size(), 4u) << nome;
        for (std::size_t i : {1u, 2u}) {
            EXPECT_EQ(linhas[i].substr(183, 1), caso.tipo) << nome;
            EXPECT_EQ(linhas[i].substr(184, 8), caso.cheque) << nome;
        }
        const auto erros = errosDoArquivo(c, 95);
        if (caso.cortado.empty()) {
            EXPECT_TRUE(erros.empty()) << nome;
            continue;
        }
        ASSERT_EQ(erros.size(), 2u) << nome;
        std::vector<std::string> ids;
        for (const auto& e : erros) {
            EXPECT_EQ(e.TIPO, "TAMANHO DO CAMPO EXCEDIDO") << nome;
            EXPECT_EQ(e.ERRO, "O CAMPO \"Número do Cheque\" COMPORTA 8 DÍGITOS E O VALOR " + caso.cortado + " TEM " +
                                  std::to_string(caso.cortado.size()) + " - GRAVADO CORTADO, COMO O LEIAUTE MANDA")
                << nome;
            EXPECT_EQ(e.SOLUCAO,
                      "CORRIJA O VALOR NO SISTEMA CONTÁBIL: O LEIAUTE DO TCM NÃO COMPORTA MAIS DÍGITOS NESTE CAMPO")
                << nome;
            ids.push_back(e.ID);
        }
        // The key is cut at sixty characters.
        const std::vector<std::string> esperados = {"MovBancaria.txt TRANSFERENCIA 5001 MOVIMENTO 2 Número do Che",
                                                    "MovBancaria.txt TRANSFERENCIA 5001 MOVIMENTO 8 Número do Che"};
        EXPECT_EQ(ordenados(ids), esperados) << nome;
    }
}

TEST(Arquivo095, ValorAusenteGravaZeroERegistraNoLog) {
    CenarioGeracao c;
    contas(c);
    c.sql("INSERT INTO TRANSFERENCIA (NTRANSF, DTLAN, CONTAORIGEM, NOME, CHEQN, TIPODOCFINAN) "
          "VALUES (8, '10.01.2012', '12345-6', 'X', '9', 2)");
    c.gerarArquivo(95);
    const auto linhas = c.linhas("MovBancaria.txt");
    ASSERT_EQ(linhas.size(), 4u);
    for (std::size_t i : {1u, 2u}) EXPECT_EQ(linhas[i].substr(159, 16), ZERO_16);
    // One row for each of its two records, in the order they were written.
    std::vector<std::string> ids;
    for (const auto& e : errosDoArquivo(c, 95)) {
        EXPECT_EQ(e, valorAusente(95, e.ID, "VALOR"));
        ids.push_back(e.ID);
    }
    EXPECT_EQ(ordenados(ids), (std::vector<std::string>{"MovBancaria.txt TRANSFERENCIA 8 MOVIMENTO 2",
                                                        "MovBancaria.txt TRANSFERENCIA 8 MOVIMENTO 8"}));
    EXPECT_EQ(statusDe(c, "MovBancaria.txt"), "0");
}

// ---------------------------------------------------------------------------------------
// The end of the second stage

// The numbers of the run's status rows from 087 on, in order.
std::vector<int> listadosDesde87(const CenarioGeracao& c) {
    std::vector<int> v;
    for (const auto& l : c.ultimoStatus)
        if (l.numero >= 87) v.push_back(l.numero);
    return v;
}

// The numbers never written: listed "4" with their label on the status line; a file of
// their name in the output folder keeps its bytes.
TEST(FimDaSegundaEtapa, NumerosNuncaGeradosListadosSemTocarNoArquivo) {
    CenarioGeracao c;
    const char* nunca[] = {"Termoparc.txt",    "Prorrogparc.txt", "Salarioeduc.txt", "FaixaSalario.txt",
                           "Publicidade.txt",  "Executpubli.txt", "PublicidEmp.txt", "ExecPublEmp.txt"};
    fs::create_directories(c.saida);
    for (const char* n : nunca) std::ofstream(c.saida / n, std::ios::binary) << "feito a mão\r\n" << n;
    FrenteTeste f;
    const auto r = c.gerar(c.parametros(), f);
    ASSERT_EQ(r.desfecho, DesfechoGeracao::Sucesso) << r.mensagem.texto;

    EXPECT_EQ(listadosDesde87(c), (std::vector<int>{87, 88, 89, 90, 91, 92, 93, 94, 95, 96, 97, 98, 99}));
    for (const char* n : nunca) {
        EXPECT_EQ(statusDe(c, n), "4") << n;
        EXPECT_EQ(conteudo(c.saida / n), std::string("feito a mão\r\n") + n) << n;
    }
    // Every number of the range shows its label on the status line, in order, then the
    // line is cleared.
    const std::vector<std::string> esperados = {
        "087. REGULARIZAÇÃO",
        "088. TERMO DE PARCERIA/SUBVENÇÃO/OSCIP",
        "089. PRORROGAÇÃO DE TERMO DE PARCERIA/SUBVENÇÃO/OSCIP",
        "090. FOLHA DE PAGAMENTO SALÁRIOS",
        "091. CONSUMO DE COMBUSTÍVEL",
        "092. RESTOS A PAGAR",
        "093. MOVIMENTAÇÃO DE RESTOS A PAGAR",
        "094. FAIXA SALARIAL",
        "095. MOVIEMTAÇÃO BANCÁRIA",
        "096. DESPESAS COM PUBLICIDADE",
        "097. EXECUTOR DA PUBLICIDADE",
        "098. DESPESAS COM PUBLICIDADE-EMPRESA",
        "099. EXERCUTOR DA PUBLICIDADE-EMPRESA",
        "",
    };
    ASSERT_GE(f.rotulos.size(), esperados.size());
    EXPECT_EQ(std::vector<std::string>(f.rotulos.end() - static_cast<std::ptrdiff_t>(esperados.size()), f.rotulos.end()),
              esperados);
    // The never-written numbers of the first stage keep the status line as it was.
    for (const char* r : {"001. CARGOS", "032. CERTIDÕES DE LICITAÇÃO", "035. PROJETO ATIVIDADE"})
        EXPECT_EQ(std::count(f.rotulos.begin(), f.rotulos.end(), r), 0) << r;
}

// Outside January the payables' step does not run: no row, no label, and a file of its
// name from an earlier run stays as it was.
TEST(FimDaSegundaEtapa, ForaDeJaneiroRestosAPagarNaoRoda) {
    CenarioGeracao c;
    linhasDeRestos(c);
    inserir(c, {.pkemp = 1, .datae = Data(2011, 6, 15), .vadem = 5000});
    fs::create_directories(c.saida);
    std::ofstream(c.saida / "RestoPagar.txt", std::ios::binary) << "restos de janeiro\r\n";
    FrenteTeste f;
    const auto r = c.gerar(c.parametros("03 - Março"), f);
    ASSERT_TRUE(r.desfecho == DesfechoGeracao::Sucesso || r.desfecho == DesfechoGeracao::ComErros) << r.mensagem.texto;
    EXPECT_EQ(listadosDesde87(c), (std::vector<int>{87, 88, 89, 90, 91, 93, 94, 95, 96, 97, 98, 99}));
    EXPECT_EQ(statusDe(c, "RestoPagar.txt"), "(sem linha)");
    EXPECT_EQ(conteudo(c.saida / "RestoPagar.txt"), "restos de janeiro\r\n");
    EXPECT_EQ(std::count(f.rotulos.begin(), f.rotulos.end(), "092. RESTOS A PAGAR"), 0);

    // January writes it.
    const auto j = c.gerar(c.parametros());
    ASSERT_TRUE(j.desfecho == DesfechoGeracao::Sucesso || j.desfecho == DesfechoGeracao::ComErros) << j.mensagem.texto;
    EXPECT_EQ(statusDe(c, "RestoPagar.txt"), "1");
    EXPECT_EQ(c.linhas("RestoPagar.txt").size(), 3u);
}

// "Cancelar" pressed while a number is on the status line: the run looks at it after the
// next written file only, and the listing stops there; the four advertising numbers are
// listed whatever happens while they are.
TEST(FimDaSegundaEtapa, CancelarSoDepoisDeUmArquivoGerado) {
    struct FrenteQueCancela : FrenteTeste {
        std::string rotulo;
        void rotuloStatus(std::string r) override {
            if (r == rotulo) parada.request_stop();
            FrenteTeste::rotuloStatus(std::move(r));
        }
    };
    struct Caso {
        const char* mes;
        const char* rotulo;  // on the status line when "Cancelar" is pressed
        int ultimo;          // the last number listed; 0: the run ends normally
    } casos[] = {
        {"01 - Janeiro", "087. REGULARIZAÇÃO", 87},
        {"01 - Janeiro", "088. TERMO DE PARCERIA/SUBVENÇÃO/OSCIP", 91},
        {"01 - Janeiro", "090. FOLHA DE PAGAMENTO SALÁRIOS", 91},
        {"01 - Janeiro", "091. CONSUMO DE COMBUSTÍVEL", 91},
        {"01 - Janeiro", "092. RESTOS A PAGAR", 92},
        {"03 - Março", "091. CONSUMO DE COMBUSTÍVEL", 91},
        {"01 - Janeiro", "094. FAIXA SALARIAL", 95},
        {"01 - Janeiro", "095. MOVIEMTAÇÃO BANCÁRIA", 95},
        {"01 - Janeiro", "096. DESPESAS COM PUBLICIDADE", 0},
        {"03 - Março", "098. DESPESAS COM PUBLICIDADE-EMPRESA", 0},
        {"01 - Janeiro", "099. EXERCUTOR DA PUBLICIDADE-EMPRESA", 0},
    };
    for (const Caso& caso : casos) {
        const std::string nome = std::string(caso.mes) + " " + caso.rotulo;
        CenarioGeracao c;
        FrenteQueCancela f;
        f.rotulo = caso.rotulo;
        const auto r = c.gerar(c.parametros(caso.mes), f);
        ASSERT_FALSE(c.ultimoStatus.empty()) << nome;
        if (caso.ultimo) {
            EXPECT_EQ(r.desfecho, DesfechoGeracao::Cancelado) << nome;
            EXPECT_EQ(r.mensagem.texto, "Operação Cancelada!!") << nome;
            EXPECT_EQ(c.ultimoStatus.back().numero, caso.ultimo) << nome;
        } else {
            EXPECT_EQ(r.desfecho, DesfechoGeracao::Sucesso) << nome << ": " << r.mensagem.texto;
            EXPECT_EQ(c.ultimoStatus.back().numero, 99) << nome;
            EXPECT_EQ(r.mensagem.texto, "Operação Concluida com Sucesso!\r\rArquivos Gerados em: " +
                                            c.parametros().pastaSaida)
                << nome;
        }
        ASSERT_EQ(f.mensagens.size(), 1u) << nome;  // a cancelled run shows no closing message
    }
}

}  // namespace
