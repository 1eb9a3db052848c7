// Files 045 to 049 as a generation run writes them: the payments of commitments, the
// extra-budgetary payments, the retentions, the payments of retentions and the invoices.
// Every expected record is written out field by field from the court's layout.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "apoio_geracao.h"
#include "registros_esperados.h"

using namespace siga;
using namespace siga::teste;
using database::Valor;
using format::Data;
namespace fs = std::filesystem;

namespace {

// The fixed description of every record of file 046.
const std::string DESCRICAO_046 = esq("PAGAMENTO DE DESPESA EXTRA-ORÇAMENTARIA", 255);

// The accounting data every test starts from. Unit 1234 is entity 1; entity 2 is another
// managing unit whose rows never reach unit 1234's files.
//   budget lines: 1 (budget, organ 02.03, unit 0301), 2 (extra, account 3211..., unit 0501),
//   3 (extra, 3237..., unit 0201), 4 (extra, 218810, organ 02.02, unit 0201), 9 (entity 2);
//   bank and cash accounts: "12345-6" (bank 001), "CX01" (no bank), "777" (bank "000");
//   creditors: 1 a company, 2 a person, 3 without document.
void base(CenarioGeracao& c) {
    outraUnidade(c);
    auto linha = [&](int ficha, int empresa, const char* poder, const char* orgao, const char* unidade,
                     const char* extra, Valor balco) {
        c.sql("INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, EXTRA, BALCO) VALUES (?, ?, ?, ?, ?, ?, ?)",
              {ficha, empresa, poder, orgao, unidade, extra, balco});
    };
    linha(1, 1, "02", "03", "0301", "N", "332110");
    linha(2, 1, "02", "05", "0501", "S", "321101");
    linha(3, 1, "02", "02", "0201", "S", "323701");
    linha(4, 1, "02", "02", "0201", "S", "218810");
    linha(9, 2, "01", "01", "0101", "N", "332110");
    c.sql("INSERT INTO DESCON (CONTA, EMPRESA, BANCO, BALCO_TCE) VALUES ('12345-6', 1, '001', '111110100')");
    c.sql("INSERT INTO DESCON (CONTA, EMPRESA, BANCO, BALCO_TCE) VALUES ('CX01', 1, NULL, '111110200')");
    c.sql("INSERT INTO DESCON (CONTA, EMPRESA, BANCO, BALCO_TCE) VALUES ('777', 1, '000', '111110300')");
    c.sql("INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (1, 'Papelaria Central Ltda', '12.345.678/0001-95')");
    c.sql("INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (2, 'José da Silva', '529.982.247-25')");
    c.sql("INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (3, 'Maria d''Ávila-Souza', NULL)");
}

void empenho(CenarioGeracao& c, int pkemp, int nempg, int ficha, int codif, Data datae, long long vadem,
             const char* tpem, Valor codloAnt = Valor(), Valor subem = Valor()) {
    c.sql("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, TPEM, CODLO_ANT, SUBEM) "
          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
          {pkemp, nempg, ficha, codif, datae, reais(vadem), tpem, codloAnt, subem});
}

// A payment share; the shares are entered in the order of the calls.
void rateio(CenarioGeracao& c, int ordpgseq, int pkemp, int nempg, Valor numsub, Data dtlan, Valor valor,
            const char* conta, Valor cheqn) {
    c.sql("INSERT INTO RATEIO_PAGAMENTO (ORDPG, ORDPGSEQ, PKEMP, NEMPG, NUMSUB, DTLAN, VALOR, CONTA, CHEQN) "
          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
          {ordpgseq, ordpgseq, pkemp, nempg, numsub, dtlan, valor, conta, cheqn});
}

// ---------------------------------------------------------------------------------------
// 045

TEST(Arquivo045, PagamentosDeEmpenhosDasDotacoesEDaConta3211) {
    CenarioGeracao c;
    base(c);
    empenho(c, 10, 101, 1, 1, Data(2011, 12, 20), 100000, "OR");
    empenho(c, 11, 102, 1, 2, jan(5), 500000, "GL", nulo(), 9);
    empenho(c, 12, 103, 2, 1, jan(3), 80000, "OR", "060123");
    empenho(c, 13, 104, 1, 1, jan(3), 0, "OR");       // no positive amount
    empenho(c, 14, 105, 3, 1, jan(3), 90000, "OR");   // extra-budgetary 3237: file 046
    empenho(c, 15, 106, 4, 1, jan(3), 90000, "OR");   // extra-budgetary, other account: file 048
    empenho(c, 16, 107, 9, 1, jan(3), 90000, "OR");   // entity 2

    // Two shares of one payment, summed; the payment order is the first share's.
    rateio(c, 5010, 10, 101, nulo(), jan(10), reais(30000), "12345-6", "000123");
    rateio(c, 5001, 10, 101, nulo(), jan(10), reais(20050), "12345-6", "000123");
    // A discount is no payment.
    rateio(c, 5011, 10, 101, nulo(), jan(10), reais(5000), "12345-6", "DESCON 15");
    // A global commitment: one record per sub-commitment; a cheque text longer than eight
    // characters gives the digits of its first eight; a share without cheque text is paid.
    rateio(c, 5003, 11, 102, 2, jan(15), reais(100000), "CX01", "CH-98765432101");
    rateio(c, 5004, 11, 102, 3, jan(15), reais(25000), "CX01", nulo());
    // Account 3211 of an extra-budgetary line: type 2, organ from the former location.
    rateio(c, 5005, 12, 103, nulo(), jan(20), reais(80000), "777", "4567");
    // Left out: no positive commitment amount, extra lines, another entity, another month,
    // an account that does not exist.
    rateio(c, 5006, 13, 104, nulo(), jan(10), reais(1000), "12345-6", "1");
    rateio(c, 5007, 14, 105, nulo(), jan(10), reais(1000), "12345-6", "2");
    rateio(c, 5008, 15, 106, nulo(), jan(10), reais(1000), "12345-6", "3");
    rateio(c, 5009, 16, 107, nulo(), jan(10), reais(1000), "12345-6", "4");
    rateio(c, 5012, 10, 101, nulo(), Data(2012, 2, 1), reais(1000), "12345-6", "5");
    rateio(c, 5013, 10, 101, nulo(), jan(11), reais(1000), "SEM-CONTA", "6");

    c.gerarArquivo(45);

    confereArquivo(c, "PagEmp2.txt", "PagEmp2",
                   {
                       "1"                                       // record type
                           + std::string("1234")                 // managing unit
                           + " 301"                              // budget unit 0301
                           + dir("101", 10)                      // commitment
                           + "10012012"                          // payment date
                           + "2011"                              // commitment year
                           + centavos(50050)                     // 300,00 + 200,50
                           + esq("111110100-12345-6", 34)        // court account, "-", bank account
                           + "2"                                 // fixed code
                           + dir("123", 8)                       // cheque 000123
                           + dir("5010", 20)                     // payment order of the first share
                           + "201201"                            // competence
                           + " 203"                              // organ 02 03
                           + dir("101", 10)                      // sub-commitment: the commitment
                           + "1",                                // payment type
                       "1" + std::string("1234") + " 301" + dir("102", 10) + "15012012" + "2012" +
                           centavos(100000)                      //
                           + esq("111110200", 34)                // no bank: the court account alone
                           + "2" + dir("98765", 8)               // digits of "CH-98765"
                           + dir("5003", 20) + "201201" + " 203" //
                           + dir("2", 10)                        // the share's sub-commitment
                           + "1",
                       "1" + std::string("1234") + " 301" + dir("102", 10) + "15012012" + "2012" + centavos(25000) +
                           esq("111110200", 34) + "2"            //
                           + brancos(8)                          // no cheque
                           + dir("5003", 20)                     // first share of the commitment that day
                           + "201201" + " 203" + dir("3", 10) + "1",
                       "1" + std::string("1234") + " 501" + dir("103", 10) + "20012012" + "2012" + centavos(80000) +
                           esq("111110300", 34)                  // bank "000": the court account alone
                           + "2" + dir("4567", 8) + dir("5005", 20) + "201201" //
                           + " 601"                              // first four of the former location 060123
                           + dir("103", 10)                      //
                           + "2",                                // account 3211
                   });
    EXPECT_EQ(statusDe(c, "PagEmp2.txt"), "1");
    EXPECT_TRUE(c.ultimoLog.empty());
}

// The cheque field: the digits of the first eight characters of the text.
TEST(Arquivo045, NumeroDoCheque) {
    struct Caso {
        Valor cheqn;
        std::string campo;
    };
    const std::vector<Caso> casos = {
        {"000123", dir("123", 8)},
        {"12345678", "12345678"},
        {"123456789012", "12345678"},   // the first eight characters
        {"CH-98765432101", dir("98765", 8)},
        {"TRANSF", brancos(8)},
        {"", brancos(8)},
        {nulo(), brancos(8)},
        {"DESCONTO", brancos(8)},       // "DESCONTO" begins with DESCON: no payment
    };
    CenarioGeracao c;
    base(c);
    empenho(c, 10, 101, 1, 1, jan(2), 10000000, "OR");
    // One payment day per case, so each case is one record (or none).
    for (std::size_t i = 0; i < casos.size(); ++i)
        rateio(c, 6000 + static_cast<int>(i), 10, 101, nulo(), jan(static_cast<int>(i) + 2), reais(100), "12345-6",
               casos[i].cheqn);
    c.gerarArquivo(45);

    std::map<std::string, std::string> porData;
    const auto linhas = c.linhas("PagEmp2.txt");
    for (std::size_t i = 1; i + 1 < linhas.size(); ++i) porData[linhas[i].substr(19, 8)] = linhas[i].substr(82, 8);
    for (std::size_t i = 0; i < casos.size(); ++i) {
        const std::string data = (i + 2 < 10 ? "0" : "") + std::to_string(i + 2) + "012012";
        if (i + 1 == casos.size()) {
            EXPECT_EQ(porData.count(data), 0U) << "DESCON";
            continue;
        }
        ASSERT_EQ(porData.count(data), 1U) << casos[i].cheqn.texto();
        EXPECT_EQ(porData[data], casos[i].campo) << casos[i].cheqn.texto();
    }
}

// Payment amounts are currency: a payment whose shares hold no amount goes as zero,
// with nothing to log, in every payment file.
TEST(Arquivos045a048, PagamentoSemValorSaiComoZero) {
    CenarioGeracao c;
    base(c);
    empenho(c, 10, 101, 1, 1, jan(2), 100000, "OR");
    empenho(c, 20, 201, 3, 1, jan(2), 100000, "OR");
    empenho(c, 30, 301, 4, 1, jan(2), 100000, "OR");
    rateio(c, 5001, 10, 101, nulo(), jan(10), nulo(), "CX01", "7");
    rateio(c, 5002, 20, 201, nulo(), jan(10), nulo(), "CX01", "7");
    rateio(c, 5003, 30, 301, nulo(), jan(10), nulo(), "CX01", "7");
    for (int n : {45, 46, 48}) {
        c.gerarArquivo(n);
        EXPECT_TRUE(c.ultimoLog.empty()) << n;
        ASSERT_EQ(c.ultimoStatus.size(), 1U) << n;
        EXPECT_EQ(generation::codigoSituacao(c.ultimoStatus[0].status), "1") << n;
    }

    confereArquivo(c, "PagEmp2.txt", "PagEmp2",
                   {"1" + std::string("1234") + " 301" + dir("101", 10) + "10012012" + "2012" + ZERO_16 +
                    esq("111110200", 34) + "2" + dir("7", 8) + dir("5001", 20) + "201201" + " 203" + dir("101", 10) +
                    "1"});
    confereArquivo(c, "PagExtraorc.txt", "PagExtraorc",
                   {"1" + std::string("1234") + "3" + dir("5002", 10) + "10012012" + "2012" + ZERO_16 + DESCRICAO_046 +
                    esq("PAPELARIA CENTRAL LTDA", 50) + esq("12345678000195", 14) + "2" + esq("111110200", 34) + "1" +
                    dir("7", 8) + dir("5002", 20) + "201201"});
    confereArquivo(c, "PagRetencao.txt", "PagRetencao",
                   {"1" + std::string("1234") + " 201" + " 202" + dir("301", 10) + dir("301", 10) +
                    esq("111110200", 34) + ZERO_16 + "201201" + "10012012" + esq("111110200", 34) + brancos(68) + "1" +
                    "  " + dir("7", 8) + brancos(16) + ZERO_16 + ZERO_16 + ZERO_16 + "2012"});
}

TEST(Arquivo045, SemPagamentosNoMesNaoHaArquivo) {
    CenarioGeracao c;
    base(c);
    empenho(c, 10, 101, 1, 1, jan(2), 100000, "OR");
    rateio(c, 5001, 10, 101, nulo(), Data(2012, 3, 1), reais(1000), "12345-6", "1");
    c.gerarArquivo(45);
    semArquivo(c, "PagEmp2.txt");
}

// ---------------------------------------------------------------------------------------
// 046

TEST(Arquivo046, PagamentosExtraOrcamentariosDaConta3237) {
    CenarioGeracao c;
    base(c);
    c.sql("INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, EXTRA, BALCO) "
          "VALUES (8, 2, '01', '01', '0101', 'S', '323701')");
    empenho(c, 20, 201, 3, 1, jan(2), 90000, "OR");
    empenho(c, 21, 202, 3, 2, jan(2), 90000, "OR");
    empenho(c, 22, 203, 3, 3, jan(2), 90000, "OR");
    empenho(c, 23, 204, 3, 1, jan(2), -100, "OR");  // no positive amount
    empenho(c, 24, 205, 8, 1, jan(2), 90000, "OR");  // entity 2
    empenho(c, 25, 206, 1, 1, jan(2), 90000, "OR");  // budget line: file 045
    empenho(c, 26, 207, 4, 1, jan(2), 90000, "OR");  // other extra account: file 048

    // Summed per payment order, date, creditor, account and cheque.
    rateio(c, 7001, 20, 201, nulo(), jan(12), reais(10000), "12345-6", "001234");
    rateio(c, 7001, 20, 201, nulo(), jan(12), reais(5025), "12345-6", "001234");
    rateio(c, 7002, 21, 202, nulo(), jan(13), reais(7500), "CX01", "");
    rateio(c, 7003, 22, 203, nulo(), jan(31), reais(1000), "777", nulo());
    rateio(c, 7004, 23, 204, nulo(), jan(12), reais(1000), "12345-6", "1");
    rateio(c, 7005, 24, 205, nulo(), jan(12), reais(1000), "12345-6", "1");
    rateio(c, 7006, 25, 206, nulo(), jan(12), reais(1000), "12345-6", "1");
    rateio(c, 7007, 26, 207, nulo(), jan(12), reais(1000), "12345-6", "1");
    rateio(c, 7008, 20, 201, nulo(), Data(2011, 12, 31), reais(1000), "12345-6", "1");

    c.gerarArquivo(46);

    confereArquivo(c, "PagExtraorc.txt", "PagExtraorc",
                   {
                       "1"                                      // record type
                           + std::string("1234")                // managing unit
                           + "3"                                // payment type
                           + dir("7001", 10)                    // payment order
                           + "12012012"                         // payment date
                           + "2012"                             // year
                           + centavos(15025)                    // 100,00 + 50,25
                           + DESCRICAO_046                      // fixed description
                           + esq("PAPELARIA CENTRAL LTDA", 50)  // creditor, clean
                           + esq("12345678000195", 14)          // its document, digits
                           + "2"                                // 14 digits: a company
                           + esq("111110100-12345-6", 34)       // account
                           + "1"                                // a cheque
                           + dir("1234", 8)                     // its number
                           + dir("7001", 20)                    // payment order again
                           + "201201",                          // competence
                       "1" + std::string("1234") + "3" + dir("7002", 10) + "13012012" + "2012" + centavos(7500) +
                           DESCRICAO_046 + esq("JOSE DA SILVA", 50) + esq("52998224725", 14) + "1" +
                           esq("111110200", 34)                 //
                           + "5" + "0" + brancos(7)             // no cheque: kind 5, "0" and seven spaces
                           + dir("7002", 20) + "201201",
                       "1" + std::string("1234") + "3" + dir("7003", 10) + "31012012" + "2012" + centavos(1000) +
                           DESCRICAO_046                        //
                           + esq("MARIA DAVILASOUZA", 50)       // apostrophe and dash removed
                           + brancos(14)                        // no document
                           + "1"                                // anything but 14 digits
                           + esq("111110300", 34) + "5" + "0" + brancos(7) + dir("7003", 20) + "201201",
                   });
    EXPECT_EQ(statusDe(c, "PagExtraorc.txt"), "1");
    EXPECT_TRUE(c.ultimoLog.empty());
}

// The document of a payment of files 046 and 048, and the creditor's person type of 046.
TEST(Arquivos046e048, DocumentoDoPagamentoPeloCheque) {
    struct Caso {
        Valor cheqn;
        std::string tipo, numero046, numero048;
    };
    const std::vector<Caso> casos = {
        {"001234", "1", dir("1234", 8), dir("1234", 8)},
        {"CH 0042-7", "1", dir("427", 8), dir("427", 8)},       // digits of the cleaned text
        {"123456789012", "1", "12345678", "12345678"},          // eight places: the first eight
        {" 99 ", "1", dir("99", 8), dir("99", 8)},
        {"TRANSF", "5", "0" + brancos(7), brancos(8)},
        {"", "5", "0" + brancos(7), brancos(8)},
        {nulo(), "5", "0" + brancos(7), brancos(8)},
    };
    CenarioGeracao c;
    base(c);
    empenho(c, 20, 201, 3, 1, jan(2), 10000000, "OR");  // 3237: file 046
    empenho(c, 30, 301, 4, 1, jan(2), 10000000, "OR");  // other extra: file 048
    for (std::size_t i = 0; i < casos.size(); ++i) {
        const int dia = static_cast<int>(i) + 2;
        rateio(c, 8000 + dia, 20, 201, nulo(), jan(dia), reais(100), "12345-6", casos[i].cheqn);
        rateio(c, 9000 + dia, 30, 301, nulo(), jan(dia), reais(100), "12345-6", casos[i].cheqn);
    }
    c.gerarArquivo(46);
    c.gerarArquivo(48);

    std::map<std::string, std::string> tipo046, numero046, tipo048, numero048;
    const auto l46 = c.linhas("PagExtraorc.txt");
    for (std::size_t i = 1; i + 1 < l46.size(); ++i) {
        ASSERT_EQ(caracteres(l46[i]), 443U);
        // Positions count characters: the description holds one two-byte letter.
        const std::string data = l46[i].substr(16, 8);
        const std::string resto = l46[i].substr(l46[i].size() - 45);  // from position 399
        tipo046[data] = resto.substr(0, 1);
        numero046[data] = resto.substr(1, 8);
    }
    const auto l48 = c.linhas("PagRetencao.txt");
    for (std::size_t i = 1; i + 1 < l48.size(); ++i) {
        ASSERT_EQ(l48[i].size(), 288U);
        const std::string data = l48[i].substr(89, 8);
        tipo048[data] = l48[i].substr(199, 1);
        EXPECT_EQ(l48[i].substr(200, 2), "  ");
        numero048[data] = l48[i].substr(202, 8);
    }
    for (std::size_t i = 0; i < casos.size(); ++i) {
        const int dia = static_cast<int>(i) + 2;
        const std::string data = (dia < 10 ? "0" : "") + std::to_string(dia) + "012012";
        const std::string nome = casos[i].cheqn.nulo() ? "(nulo)" : "\"" + casos[i].cheqn.texto() + "\"";
        EXPECT_EQ(tipo046[data], casos[i].tipo) << nome;
        EXPECT_EQ(numero046[data], casos[i].numero046) << nome;
        EXPECT_EQ(tipo048[data], casos[i].tipo) << nome;
        EXPECT_EQ(numero048[data], casos[i].numero048) << nome;
    }
}

// A cheque number longer than the eight places is written cut, as the layout says, and
// the cut goes to the error log as any number too wide for its field: under the record's
// key and the field's name. A number of eight digits after its leading zeros fits.
TEST(Arquivos046e048, ChequeLongoCortadoVaiAoLog) {
    CenarioGeracao c;
    base(c);
    empenho(c, 20, 201, 3, 1, jan(2), 10000000, "OR");  // 3237: file 046
    empenho(c, 30, 301, 4, 1, jan(2), 10000000, "OR");  // other extra: file 048
    rateio(c, 8002, 20, 201, nulo(), jan(2), reais(100), "12345-6", "CH 1234-5678-9012");
    rateio(c, 9002, 30, 301, nulo(), jan(2), reais(100), "12345-6", "CH 1234-5678-9012");
    rateio(c, 8003, 20, 201, nulo(), jan(3), reais(100), "12345-6", "0012345678");
    rateio(c, 9003, 30, 301, nulo(), jan(3), reais(100), "12345-6", "0012345678");

    const std::string erro =
        "O CAMPO \"Número do Documento\" COMPORTA 8 DÍGITOS E O VALOR 123456789012 TEM 12 - GRAVADO CORTADO, "
        "COMO O LEIAUTE MANDA";
    const std::string solucao =
        "CORRIJA O VALOR NO SISTEMA CONTÁBIL: O LEIAUTE DO TCM NÃO COMPORTA MAIS DÍGITOS NESTE CAMPO";

    c.gerarArquivo(46);
    const auto l46 = c.linhas("PagExtraorc.txt");
    ASSERT_EQ(l46.size(), 4U);
    EXPECT_EQ(l46[1].substr(l46[1].size() - 44, 8), "12345678");
    EXPECT_EQ(l46[2].substr(l46[2].size() - 44, 8), "12345678");
    ASSERT_EQ(c.ultimoLog.size(), 1U);
    EXPECT_EQ(c.ultimoLog[0].SEQ, 46);
    EXPECT_EQ(c.ultimoLog[0].TIPO, "TAMANHO DO CAMPO EXCEDIDO");
    // The key is cut at sixty characters.
    EXPECT_EQ(c.ultimoLog[0].ID, "PagExtraorc.txt PAGAMENTO 8002 DE 02/01/2012 Número do Docum");
    EXPECT_EQ(c.ultimoLog[0].ERRO, erro);
    EXPECT_EQ(c.ultimoLog[0].SOLUCAO, solucao);
    EXPECT_EQ(statusDe(c, "PagExtraorc.txt"), "0");

    c.gerarArquivo(48);
    const auto l48 = c.linhas("PagRetencao.txt");
    ASSERT_EQ(l48.size(), 4U);
    EXPECT_EQ(l48[1].substr(202, 8), "12345678");
    EXPECT_EQ(l48[2].substr(202, 8), "12345678");
    ASSERT_EQ(c.ultimoLog.size(), 1U);
    EXPECT_EQ(c.ultimoLog[0].SEQ, 48);
    EXPECT_EQ(c.ultimoLog[0].TIPO, "TAMANHO DO CAMPO EXCEDIDO");
    EXPECT_EQ(c.ultimoLog[0].ID, "PagRetencao.txt EMPENHO 301 PAGO EM 02/01/2012 Número do Doc");
    EXPECT_EQ(c.ultimoLog[0].ERRO, erro);
    EXPECT_EQ(c.ultimoLog[0].SOLUCAO, solucao);
}

TEST(Arquivo046, TipoDePessoaPeloDocumentoDoCredor) {
    struct Caso {
        Valor insmf;
        std::string documento, tipo;
    };
    const std::vector<Caso> casos = {
        {"12.345.678/0001-95", "12345678000195", "2"},
        {"12345678000195", "12345678000195", "2"},
        {"529.982.247-25", "52998224725", "1"},
        {"1234567800019", "1234567800019", "1"},  // thirteen digits
        {"", "", "1"},
        {nulo(), "", "1"},
    };
    CenarioGeracao c;
    base(c);
    for (std::size_t i = 0; i < casos.size(); ++i) {
        const int n = static_cast<int>(i);
        c.sql("INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (?, 'CREDOR', ?)", {100 + n, casos[i].insmf});
        empenho(c, 100 + n, 1000 + n, 3, 100 + n, jan(2), 90000, "OR");
        rateio(c, 100 + n, 100 + n, 1000 + n, nulo(), jan(n + 2), reais(100), "CX01", nulo());
    }
    c.gerarArquivo(46);
    const auto linhas = c.linhas("PagExtraorc.txt");
    ASSERT_EQ(linhas.size(), casos.size() + 2);
    std::map<std::string, std::string> porData;
    for (std::size_t i = 1; i + 1 < linhas.size(); ++i) {
        // Creditor document and person type: the 15 characters after position 349.
        const std::string resto = linhas[i].substr(linhas[i].size() - 94);
        porData[linhas[i].substr(16, 8)] = resto.substr(0, 15);
    }
    for (std::size_t i = 0; i < casos.size(); ++i) {
        const std::string data = "0" + std::to_string(i + 2) + "012012";
        EXPECT_EQ(porData[data], esq(casos[i].documento, 14) + casos[i].tipo) << casos[i].insmf.texto();
    }
}

// ---------------------------------------------------------------------------------------
// 047

// Revenue items of the retentions: 50 with its court account, 51 without one, 52 of entity 2.
void itensDeRetencao(CenarioGeracao& c) {
    c.sql("INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, BALCO_TCE, EXTRA) VALUES (50, 1, '1112.04.31', '218810200', 'S')");
    c.sql("INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, BALCO_TCE, EXTRA) VALUES (51, 1, '1113.05.01', NULL, 'S')");
    c.sql("INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, BALCO_TCE, EXTRA) VALUES (52, 2, '1112.04.31', '218810200', 'S')");
}

void retencao(CenarioGeracao& c, int ficha, const char* conta, Data dtlan, Valor varec, Valor pkemp,
              Valor numsub = Valor()) {
    c.sql("INSERT INTO RECEIT (FICHA, CONTA, DTLAN, VAREC, PKEMP, NUMSUB) VALUES (?, ?, ?, ?, ?, ?)",
          {ficha, conta, dtlan, varec, pkemp, numsub});
}

TEST(Arquivo047, RetencoesDosEmpenhos) {
    CenarioGeracao c;
    base(c);
    itensDeRetencao(c);
    empenho(c, 10, 101, 1, 1, Data(2011, 12, 20), 100000, "OR");
    empenho(c, 11, 102, 1, 2, jan(5), 500000, "GL", nulo(), 9);
    empenho(c, 15, 106, 4, 1, jan(3), 90000, "OR");

    // Summed per commitment, date and account.
    retencao(c, 50, "12345-6", jan(10), reais(3000), 10);
    retencao(c, 50, "CX01", jan(10), reais(1234), 10);
    // An item without court account: "4" and characters 1-4, 6-7 and 9-10 of its code.
    retencao(c, 51, "CX01", jan(10), reais(500), 10);
    // A global commitment: the entry's sub-commitment.
    retencao(c, 50, "12345-6", jan(15), reais(2000), 11, 2);
    // A commitment of an extra-budgetary line: the organ and unit of its line.
    retencao(c, 50, "777", jan(31), reais(-700), 15);
    // Left out: no commitment, another month, another entity's item, an account that
    // does not exist.
    retencao(c, 50, "12345-6", jan(10), reais(100), nulo());
    retencao(c, 50, "12345-6", Data(2012, 2, 1), reais(100), 10);
    retencao(c, 52, "12345-6", jan(10), reais(100), 10);
    retencao(c, 50, "SEM-CONTA", jan(11), reais(100), 10);

    c.gerarArquivo(47);

    confereArquivo(c, "Retencao.txt", "Retencao",
                   {
                       "1"                                 // record type
                           + std::string("1234")           // managing unit
                           + " 301"                        // budget unit
                           + dir("101", 10)                // commitment
                           + "2012"                        // year of the retention
                           + "2012"                        // exercise: the same year
                           + "10012012"                    // retention date
                           + esq("218810200", 34)          // the item's court account
                           + centavos(4234)                // 30,00 + 12,34
                           + "201201"                      // competence
                           + " 203"                        // organ 0203
                           + dir("101", 10),               // sub-commitment: the commitment
                       "1" + std::string("1234") + " 301" + dir("101", 10) + "2012" + "2012" + "10012012" +
                           esq("411130501", 34)            // "4" + 1113 + 05 + 01
                           + centavos(500) + "201201" + " 203" + dir("101", 10),
                       "1" + std::string("1234") + " 301" + dir("102", 10) + "2012" + "2012" + "15012012" +
                           esq("218810200", 34) + centavos(2000) + "201201" + " 203" + dir("2", 10),
                       "1" + std::string("1234") + " 201" + dir("106", 10) + "2012" + "2012" + "31012012" +
                           esq("218810200", 34) + centavos(700)  // a deduction: its magnitude
                           + "201201" + " 202" + dir("106", 10),
                   });
    EXPECT_EQ(statusDe(c, "Retencao.txt"), "1");
    EXPECT_TRUE(c.ultimoLog.empty());
}

// A group whose entries have no amount is written with zero and logged under a key that
// names it; the run goes on to the next files.
TEST(Arquivo047, RetencaoSemValorGravaZeroRegistraOErroESegue) {
    CenarioGeracao c;
    base(c);
    itensDeRetencao(c);
    empenho(c, 11, 102, 1, 2, jan(5), 500000, "GL", nulo(), 9);
    retencao(c, 50, "12345-6", jan(20), nulo(), 11, 3);
    retencao(c, 50, "12345-6", jan(20), nulo(), 11, 3);
    retencao(c, 51, "12345-6", jan(20), reais(150), 11, 3);
    // A payment and an invoice of the same commitment, for the files after it.
    rateio(c, 5001, 11, 102, 3, jan(20), reais(10000), "12345-6", "55");
    c.sql("INSERT INTO NOTA (PKEMP, NOTA, SERIE, DTLAN, VALOR) VALUES (11, '000000000077', '1', ?, ?)",
          {jan(19), reais(10000)});

    const auto r = c.gerar(c.parametros());
    ASSERT_EQ(r.desfecho, generation::DesfechoGeracao::ComErros) << r.mensagem.texto;

    confereArquivo(c, "Retencao.txt", "Retencao",
                   {
                       "1" + std::string("1234") + " 301" + dir("102", 10) + "2012" + "2012" + "20012012" +
                           esq("218810200", 34) + ZERO_16 + "201201" + " 203" + dir("3", 10),
                       "1" + std::string("1234") + " 301" + dir("102", 10) + "2012" + "2012" + "20012012" +
                           esq("411130501", 34) + centavos(150) + "201201" + " 203" + dir("3", 10),
                   });
    EXPECT_EQ(errosDoArquivo(c, 47),
              (std::vector<generation::LinhaErro>{valorAusente(
                  47, "Retencao.txt EMPENHO 102 SUB 3 20/01/2012 CONTA 218810200", "Valor da Retenção")}));
    EXPECT_EQ(statusDe(c, "Retencao.txt"), "0");
    EXPECT_EQ(statusDe(c, "PagEmp2.txt"), "1");
    EXPECT_EQ(statusDe(c, "NotaFisc.txt"), "1");
    EXPECT_EQ(c.linhas("NotaFisc.txt").size(), 3U);
}

// ---------------------------------------------------------------------------------------
// 048

TEST(Arquivo048, PagamentosDasOutrasContasExtraOrcamentarias) {
    CenarioGeracao c;
    base(c);
    // An extra-budgetary line without an account: neither 3211 nor 3237.
    c.sql("INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, EXTRA, BALCO) "
          "VALUES (5, 1, '02', '06', '0601', 'S', NULL)");
    c.sql("INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, EXTRA, BALCO) "
          "VALUES (8, 2, '01', '01', '0101', 'S', '218810')");
    empenho(c, 30, 301, 4, 1, Data(2011, 11, 30), 90000, "OR");
    empenho(c, 31, 302, 4, 2, jan(2), 90000, "GL", nulo(), 7);
    empenho(c, 32, 303, 5, 3, jan(2), 90000, "OR");
    empenho(c, 33, 304, 2, 1, jan(2), 90000, "OR");  // 3211: file 045
    empenho(c, 34, 305, 3, 1, jan(2), 90000, "OR");  // 3237: file 046
    empenho(c, 35, 306, 1, 1, jan(2), 90000, "OR");  // budget line
    empenho(c, 36, 307, 8, 1, jan(2), 90000, "OR");  // entity 2
    empenho(c, 37, 308, 4, 1, jan(2), 0, "OR");      // no positive amount

    rateio(c, 9001, 30, 301, nulo(), jan(25), reais(4000), "12345-6", "CH 0042-7");
    rateio(c, 9002, 30, 301, nulo(), jan(25), reais(2000), "12345-6", "CH 0042-7");
    rateio(c, 9003, 31, 302, 4, jan(26), reais(4000), "777", nulo());
    rateio(c, 9004, 32, 303, nulo(), jan(27), reais(1500), "CX01", "TRANSF");
    rateio(c, 9005, 33, 304, nulo(), jan(25), reais(100), "12345-6", "1");
    rateio(c, 9006, 34, 305, nulo(), jan(25), reais(100), "12345-6", "1");
    rateio(c, 9007, 35, 306, nulo(), jan(25), reais(100), "12345-6", "1");
    rateio(c, 9008, 36, 307, nulo(), jan(25), reais(100), "12345-6", "1");
    rateio(c, 9009, 37, 308, nulo(), jan(25), reais(100), "12345-6", "1");

    c.gerarArquivo(48);

    const std::string meio = brancos(34) + brancos(34);  // fields 12 and 13
    confereArquivo(c, "PagRetencao.txt", "PagRetencao",
                   {
                       "1"                                 // record type
                           + std::string("1234")           // managing unit
                           + " 201"                        // budget unit 0201
                           + " 202"                        // organ 02 02
                           + dir("301", 10)                // commitment
                           + dir("301", 10)                // sub-commitment: the commitment
                           + esq("111110100-12345-6", 34)  // account
                           + centavos(6000)                // 40,00 + 20,00
                           + "201201"                      // competence
                           + "25012012"                    // payment date
                           + esq("111110100-12345-6", 34)  // paying account: the same
                           + meio                          //
                           + "1"                           // a cheque
                           + " " + " "                     //
                           + dir("427", 8)                 // digits of "CH 00427"
                           + brancos(8) + brancos(8)       //
                           + centavos(6000)                // the amount again
                           + ZERO_16 + ZERO_16             //
                           + "2011",                       // commitment year
                       "1" + std::string("1234") + " 201" + " 202" + dir("302", 10) //
                           + dir("4", 10)                  // the share's sub-commitment
                           + esq("111110300", 34) + centavos(4000) + "201201" + "26012012" + esq("111110300", 34) +
                           meio + "5" + "  " + brancos(8)  // no cheque: kind 5, eight spaces
                           + brancos(16) + centavos(4000) + ZERO_16 + ZERO_16 + "2012",
                       "1" + std::string("1234") + " 601" + " 206" + dir("303", 10) + dir("303", 10) +
                           esq("111110200", 34) + centavos(1500) + "201201" + "27012012" + esq("111110200", 34) +
                           meio + "5" + "  " + brancos(8) + brancos(16) + centavos(1500) + ZERO_16 + ZERO_16 + "2012",
                   });
    EXPECT_EQ(statusDe(c, "PagRetencao.txt"), "1");
    EXPECT_TRUE(c.ultimoLog.empty());
}

// ---------------------------------------------------------------------------------------
// 049

const std::string SOLUCAO_NOTA = "INFORME NO MODULO CONTAS MENU \"DESPESA\", \"EMPENHOS\", NA ABA \"NOTA\"";

void nota(CenarioGeracao& c, int pkemp, Valor numero, const char* serie, Data dtlan, Valor valor) {
    c.sql("INSERT INTO NOTA (PKEMP, NOTA, SERIE, DTLAN, VALOR) VALUES (?, ?, ?, ?, ?)",
          {pkemp, numero, serie, dtlan, valor});
}

TEST(Arquivo049, NotasFiscaisDosEmpenhosPagosNoMes) {
    CenarioGeracao c;
    base(c);
    empenho(c, 10, 101, 1, 1, Data(2011, 12, 20), 100000, "OR");
    empenho(c, 11, 102, 1, 2, jan(5), 500000, "GL", nulo(), 9);
    empenho(c, 14, 105, 3, 1, jan(3), 90000, "OR");  // extra-budgetary
    empenho(c, 16, 107, 9, 1, jan(3), 90000, "OR");  // entity 2
    empenho(c, 17, 108, 1, 3, jan(3), 90000, "OR");  // paid next month only

    // Commitment 101 paid in two shares on one day: its invoice counts once.
    rateio(c, 5001, 10, 101, nulo(), jan(10), reais(30000), "12345-6", "1");
    rateio(c, 5002, 10, 101, nulo(), jan(10), reais(20050), "12345-6", "2");
    // Commitment 102 paid on two days: one record per day.
    rateio(c, 5003, 11, 102, 2, jan(15), reais(5000), "CX01", nulo());
    rateio(c, 5004, 11, 102, 3, jan(16), reais(5000), "CX01", nulo());
    rateio(c, 5005, 14, 105, nulo(), jan(10), reais(1000), "12345-6", "3");
    rateio(c, 5006, 16, 107, nulo(), jan(10), reais(1000), "12345-6", "4");
    rateio(c, 5007, 17, 108, nulo(), Data(2012, 2, 3), reais(1000), "12345-6", "5");

    nota(c, 10, "AB12-3456789", "A-1", jan(8), reais(50050));
    nota(c, 10, "000000000000", "A", jan(8), reais(99900));  // never sent
    // The same invoice entered in two rows: the group sums them.
    nota(c, 11, "000000004322", "U", jan(14), reais(8000));
    nota(c, 11, "000000004322", "U", jan(14), reais(2000));
    nota(c, 14, "000000000001", "1", jan(8), reais(1000));
    nota(c, 16, "000000000002", "1", jan(8), reais(1000));
    nota(c, 17, "000000000003", "1", jan(8), reais(1000));

    c.gerarArquivo(49);

    const std::string fim = brancos(16) + brancos(120) + "201201" + " 203";  // fields 15 to 18
    const std::string nota102 = esq("0000004322", 10) + "2012" + esq("U", 3) + brancos(3) +
                                esq("52998224725", 14) + esq("JOSE DA SILVA", 50) + "1" + "14012012" +
                                centavos(10000) + fim + dir("9", 10);
    confereArquivo(c, "NotaFisc.txt", "NotaFisc",
                   {
                       "1"                                    // record type
                           + std::string("1234")              // managing unit
                           + " 301"                           // budget unit
                           + dir("101", 10)                   // commitment
                           + "10012012"                       // payment date
                           + esq("123456789", 10)             // characters 3 to 12, "-" removed
                           + "2012"                           // year of the payment
                           + esq("A1", 3)                     // series, clean
                           + brancos(3)                       //
                           + esq("12345678000195", 14)        // issuer document
                           + esq("PAPELARIA CENTRAL LTDA", 50)  // issuer name
                           + "2"                              // a company
                           + "08012012"                       // invoice date
                           + centavos(50050)                  // once, not once per share
                           + fim                              //
                           + dir("101", 10),                  // sub-commitment: the commitment
                       "1" + std::string("1234") + " 301" + dir("102", 10) + "15012012" + nota102,
                       "1" + std::string("1234") + " 301" + dir("102", 10) + "16012012" + nota102,
                   });
    EXPECT_EQ(statusDe(c, "NotaFisc.txt"), "1");
    EXPECT_TRUE(c.ultimoLog.empty());
}

TEST(Arquivo049, NotaSemValorGravaZeroERegistraUmErroPorEmpenho) {
    CenarioGeracao c;
    base(c);
    empenho(c, 11, 102, 1, 2, jan(5), 500000, "GL", nulo(), 9);
    rateio(c, 5003, 11, 102, 2, jan(15), reais(5000), "CX01", nulo());
    rateio(c, 5004, 11, 102, 3, jan(16), reais(5000), "CX01", nulo());
    nota(c, 11, "000000004321", "U", jan(14), nulo());
    nota(c, 11, "000000004323", "U", jan(14), reais(700));

    c.gerarArquivo(49);

    const std::string inicio = "1" + std::string("1234") + " 301" + dir("102", 10);
    const std::string emitente = "2012" + esq("U", 3) + brancos(3) + esq("52998224725", 14) +
                                 esq("JOSE DA SILVA", 50) + "1" + "14012012";
    const std::string fim = brancos(16) + brancos(120) + "201201" + " 203" + dir("9", 10);
    confereArquivo(c, "NotaFisc.txt", "NotaFisc",
                   {
                       inicio + "15012012" + esq("0000004321", 10) + emitente + ZERO_16 + fim,
                       inicio + "16012012" + esq("0000004321", 10) + emitente + ZERO_16 + fim,
                       inicio + "15012012" + esq("0000004323", 10) + emitente + centavos(700) + fim,
                       inicio + "16012012" + esq("0000004323", 10) + emitente + centavos(700) + fim,
                   });
    // Two groups without amount, one commitment: one row.
    EXPECT_EQ(errosDoArquivo(c, 49),
              (std::vector<generation::LinhaErro>{linhaErro(
                  49, "NOTA FISCAL", "102", "O VALOR DA NOTA FISCAL ESTA VÁZIO PARA O EMPRENHO", SOLUCAO_NOTA)}));
    EXPECT_EQ(c.ultimoLog.size(), 1U);
    EXPECT_EQ(statusDe(c, "NotaFisc.txt"), "0");
}

TEST(Arquivo049, SoANotaZeradaNaoHaArquivo) {
    CenarioGeracao c;
    base(c);
    empenho(c, 10, 101, 1, 1, jan(2), 100000, "OR");
    rateio(c, 5001, 10, 101, nulo(), jan(10), reais(1000), "12345-6", "1");
    nota(c, 10, "000000000000", "A", jan(8), reais(1000));
    c.gerarArquivo(49);
    semArquivo(c, "NotaFisc.txt");
}

// ---------------------------------------------------------------------------------------
// The five files in a March run: only March's payments, retentions and invoices.

TEST(Arquivos045a049, MarcoTomaSoOsMovimentosDeMarco) {
    CenarioGeracao c;
    base(c);
    itensDeRetencao(c);
    empenho(c, 10, 101, 1, 1, jan(2), 100000, "OR");
    empenho(c, 20, 201, 3, 1, jan(2), 100000, "OR");
    empenho(c, 30, 301, 4, 1, jan(2), 100000, "OR");
    for (int mes : {1, 3}) {
        const Data dia(2012, mes, 9);
        rateio(c, 100 * mes + 1, 10, 101, nulo(), dia, reais(100 * mes), "12345-6", "11");
        rateio(c, 100 * mes + 2, 20, 201, nulo(), dia, reais(100 * mes), "12345-6", "12");
        rateio(c, 100 * mes + 3, 30, 301, nulo(), dia, reais(100 * mes), "12345-6", "13");
        retencao(c, 50, "12345-6", dia, reais(10 * mes), 10);
    }
    nota(c, 10, "000000000042", "1", jan(8), reais(100));

    auto p = c.parametros("03 - Março");
    for (int n : {45, 46, 47, 48, 49}) c.gerarArquivo(n, p);

    confereArquivo(c, "PagEmp2.txt", "PagEmp2",
                   {"1" + std::string("1234") + " 301" + dir("101", 10) + "09032012" + "2012" + centavos(300) +
                    esq("111110100-12345-6", 34) + "2" + dir("11", 8) + dir("301", 20) + "201203" + " 203" +
                    dir("101", 10) + "1"});
    confereArquivo(c, "PagExtraorc.txt", "PagExtraorc",
                   {"1" + std::string("1234") + "3" + dir("302", 10) + "09032012" + "2012" + centavos(300) +
                    DESCRICAO_046 + esq("PAPELARIA CENTRAL LTDA", 50) + esq("12345678000195", 14) + "2" +
                    esq("111110100-12345-6", 34) + "1" + dir("12", 8) + dir("302", 20) + "201203"});
    confereArquivo(c, "Retencao.txt", "Retencao",
                   {"1" + std::string("1234") + " 301" + dir("101", 10) + "2012" + "2012" + "09032012" +
                    esq("218810200", 34) + centavos(30) + "201203" + " 203" + dir("101", 10)});
    confereArquivo(c, "PagRetencao.txt", "PagRetencao",
                   {"1" + std::string("1234") + " 201" + " 202" + dir("301", 10) + dir("301", 10) +
                    esq("111110100-12345-6", 34) + centavos(300) + "201203" + "09032012" +
                    esq("111110100-12345-6", 34) + brancos(68) + "1" + "  " + dir("13", 8) + brancos(16) +
                    centavos(300) + ZERO_16 + ZERO_16 + "2012"});
    // The invoice goes with each month its commitment is paid in.
    confereArquivo(c, "NotaFisc.txt", "NotaFisc",
                   {"1" + std::string("1234") + " 301" + dir("101", 10) + "09032012" + esq("0000000042", 10) +
                    "2012" + esq("1", 3) + brancos(3) + esq("12345678000195", 14) +
                    esq("PAPELARIA CENTRAL LTDA", 50) + "2" + "08012012" + centavos(100) + brancos(136) + "201203" +
                    " 203" + dir("101", 10)});
}

}  // namespace
