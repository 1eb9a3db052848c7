// Files 015 to 023 as a generation run writes them: the budget guidelines law and its
// checks, the physical targets of the plan's actions, the law's annexes read from the
// data folder, the monthly revenue targets and the disbursement schedule. Every expected
// record is written out field by field from the court's layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "apoio_geracao.h"
#include "registros_esperados.h"
#include "courttables/datapacket.h"

using namespace siga;
using namespace siga::teste;
namespace fs = std::filesystem;

namespace {

// Every record of these files begins with the record type, the managing unit and the
// exercise year.
const std::string INICIO = std::string("1")  // record type
                           + "1234"          // managing unit
                           + "2012";         // exercise year

using Celula = courttables::Valor;  // std::nullopt: the attribute is absent (null)

// Writes an annex packet into the data folder.
void anexo(CenarioGeracao& c, const std::string& nome, std::vector<courttables::Campo> campos,
           std::vector<std::vector<Celula>> linhas) {
    courttables::PacoteDados p;
    p.campos = std::move(campos);
    p.linhas = std::move(linhas);
    courttables::gravarPacoteDados(p, c.dados / nome);
}

// LDORISCO.XML: COD, DESC1, VANO1, DESC2, VANO2, ANO (SQL and TOT are left out: they
// are never read).
void anexoRiscos(CenarioGeracao& c, std::vector<std::vector<Celula>> linhas) {
    using namespace courttables;
    anexo(c, "LDORISCO.XML",
          {campoInteiro("COD"), campoTexto("DESC1", 50), campoReal("VANO1"), campoTexto("DESC2", 50),
           campoReal("VANO2"), campoInteiro("ANO")},
          std::move(linhas));
}

// LDORENUNCIA.XML: ANO, COD, SETOR, TRIBUTO, VANO1, VANO2, VANO3, COMPE.
void anexoRenuncia(CenarioGeracao& c, std::vector<std::vector<Celula>> linhas) {
    using namespace courttables;
    anexo(c, "LDORENUNCIA.XML",
          {campoInteiro("ANO"), campoInteiro("COD"), campoTexto("SETOR", 50), campoTexto("TRIBUTO", 50),
           campoReal("VANO1"), campoReal("VANO2"), campoReal("VANO3"), campoTexto("COMPE", 15)},
          std::move(linhas));
}

// LDOMETAS.XML: ANO, COD, ESP, VCRRA, VCSTA.
void anexoMetas(CenarioGeracao& c, std::vector<std::vector<Celula>> linhas) {
    using namespace courttables;
    anexo(c, "LDOMETAS.XML",
          {campoInteiro("ANO"), campoInteiro("COD"), campoTexto("ESP", 50), campoReal("VCRRA"), campoReal("VCSTA")},
          std::move(linhas));
}

// The month pairs of files 022 and 023 for twelve encoded amounts.
std::string meses(const std::vector<std::string>& valores) {
    EXPECT_EQ(valores.size(), 12u);
    std::string s;
    for (std::size_t m = 0; m < valores.size(); ++m)
        s += dir(std::to_string(m + 1), 2)  // month number: " 1" .. " 9", "10" .. "12"
             + valores[m];                   // the month's amount
    return s;
}

// ---------------------------------------------------------------------------------------
// 015. DIRETRIZES ORÇAMENTÁRIAS

const std::string SOLUCAO_LDO = "INFORME NO MODULO PPA/LDO MENU \"PROGRAMAS LDO\" - \"LEI LDO\"";

TEST(Ldo015Lei, RegistroDaLeiDoExercicio) {
    CenarioGeracao c;
    // The law of 2011 for the exercise 2012; the plan's law and an amendment law of the
    // LDO are not sent.
    c.sql("INSERT INTO PPA_CADASTRO (CODLEI, MODULO, TIPO_LANC, LEI, ANOINI, ANOFIM, DTENVIO, DTAPROV, DTPUBL) "
          "VALUES (1, 'LDO', 'NV', '0.123/2011', 2011, 2011, DATE '2011-04-15', DATE '2011-06-30', DATE '2011-07-01')");
    c.sql("INSERT INTO PPA_CADASTRO (CODLEI, MODULO, TIPO_LANC, LEI, DTENVIO) VALUES (2, 'PPA', 'NV', '99/2009', "
          "DATE '2009-01-01')");
    c.sql("INSERT INTO PPA_CADASTRO (CODLEI, MODULO, TIPO_LANC, LEI, DTENVIO) VALUES (3, 'LDO', 'IN', '77/2012', "
          "DATE '2012-01-01')");
    ASSERT_EQ(c.gerar(c.parametros()).desfecho, generation::DesfechoGeracao::Sucesso);

    const std::vector<std::string> esperado = {
        header("Processo_LDO"),
        INICIO                         // record type, managing unit, exercise year
            + "01012012"               // period start: 1 January of the exercise, not the law's year
            + "31122012"               // period end: 31 December of the exercise
            + "15042011"               // sent to the legislature
            + "30062011"               // approved
            + dir("1232011", 36)       // law number 0.123/2011: its digits, leading zero dropped
            + "01072011"               // published
            + seq(2),                  // sequence number
        trailer(3),
    };
    EXPECT_EQ(c.linhas("Processo_LDO.txt"), esperado);
    EXPECT_EQ(statusDe(c, "Processo_LDO.txt"), "1");
    EXPECT_TRUE(errosDoArquivo(c, 15).empty());
}

TEST(Ldo015Lei, ChecagensCompartilhamTipoEId) {
    struct Caso {
        const char* nome;
        const char* lei;       // SQL literal
        const char* dtenvio;   // SQL literal
        const char* dtaprov;
        const char* dtpubl;
        std::string campos;    // fields 6 to 9 of the record
        const char* erro;      // the one log row; nullptr: none
    } casos[] = {
        {"tudo preenchido", "'15/2011'", "DATE '2011-04-15'", "DATE '2011-06-30'", "DATE '2011-07-01'",
         "15042011" + std::string("30062011") + dir("152011", 36) + "01072011", nullptr},
        {"sem envio", "'15/2011'", "NULL", "DATE '2011-06-30'", "DATE '2011-07-01'",
         brancos(8) + "30062011" + dir("152011", 36) + "01072011", "DATA ENVIO LEGIS, NÃO PREENCHIDA"},
        {"sem aprovação", "'15/2011'", "DATE '2011-04-15'", "NULL", "DATE '2011-07-01'",
         "15042011" + brancos(8) + dir("152011", 36) + "01072011", "DATA APROVAÇÃO LEGIS, NÃO PREENCHIDA"},
        // A law number of spaces is empty once trimmed: 36 spaces in the record.
        {"sem número", "'   '", "DATE '2011-04-15'", "DATE '2011-06-30'", "DATE '2011-07-01'",
         "15042011" + std::string("30062011") + brancos(36) + "01072011", "NÚMERO DA LEI, NÃO PREENCHIDO"},
        {"número nulo", "NULL", "DATE '2011-04-15'", "DATE '2011-06-30'", "DATE '2011-07-01'",
         "15042011" + std::string("30062011") + brancos(36) + "01072011", "NÚMERO DA LEI, NÃO PREENCHIDO"},
        {"sem publicação", "'15/2011'", "DATE '2011-04-15'", "DATE '2011-06-30'", "NULL",
         "15042011" + std::string("30062011") + dir("152011", 36) + brancos(8), "DATA PUBLICAÇÃO, NÃO PREENCHIDA"},
        // Both dates of the legislature missing: the second row has the same TIPO and ID,
        // so the log keeps only the first.
        {"sem as duas datas", "'15/2011'", "NULL", "NULL", "DATE '2011-07-01'",
         brancos(8) + brancos(8) + dir("152011", 36) + "01072011", "DATA ENVIO LEGIS, NÃO PREENCHIDA"},
        {"nada preenchido", "NULL", "NULL", "NULL", "NULL", brancos(8 + 8 + 36 + 8),
         "DATA ENVIO LEGIS, NÃO PREENCHIDA"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        CenarioGeracao c;
        c.sql(std::string("INSERT INTO PPA_CADASTRO (CODLEI, MODULO, TIPO_LANC, LEI, DTENVIO, DTAPROV, DTPUBL) "
                          "VALUES (1, 'LDO', 'NV', ") +
              k.lei + ", " + k.dtenvio + ", " + k.dtaprov + ", " + k.dtpubl + ")");
        c.gerar(c.parametros());

        // The record is written whatever the checks find.
        const std::vector<std::string> esperado = {
            header("Processo_LDO"),
            INICIO + "01012012" + "31122012" + k.campos + seq(2),
            trailer(3),
        };
        EXPECT_EQ(c.linhas("Processo_LDO.txt"), esperado);

        const auto erros = errosDoArquivo(c, 15);
        if (!k.erro) {
            EXPECT_TRUE(erros.empty());
            EXPECT_EQ(statusDe(c, "Processo_LDO.txt"), "1");
            continue;
        }
        ASSERT_EQ(erros.size(), 1u);
        EXPECT_EQ(erros[0].TIPO, "PROCESSO_LDO");
        EXPECT_EQ(erros[0].ID, "0");
        EXPECT_EQ(erros[0].ERRO, k.erro);
        EXPECT_EQ(erros[0].SOLUCAO, SOLUCAO_LDO);
        EXPECT_EQ(statusDe(c, "Processo_LDO.txt"), "0");
    }
}

TEST(Ldo015Lei, SemLeiNaoHaArquivo) {
    CenarioGeracao c;
    fs::create_directories(c.saida);
    std::ofstream(c.saida / "Processo_LDO.txt") << "antigo";
    c.gerar(c.parametros());
    semArquivo(c, "Processo_LDO.txt");
}

// ---------------------------------------------------------------------------------------
// 016, 017: listed, never written

TEST(Ldo016e017, NuncaGerados) {
    CenarioGeracao c;
    c.gerar(c.parametros());
    for (const char* nome : {"AlienacaoBEM.txt", "Aplicacao_Alienacao.txt"}) arquivoNuncaProduzido(c, nome);
}

// ---------------------------------------------------------------------------------------
// 018. METAS FÍSICAS

void acoesDaLdo(CenarioGeracao& c) {
    c.sql("INSERT INTO TABPROJATIV (PROJATIV, NOME, INDICADOR, UNIDADE) VALUES ('2001', "
          "'Manutenção da Secretaria', 'Secretaria mantida', 'unidade')");
    c.sql("INSERT INTO TABPROJATIV (PROJATIV, NOME) VALUES ('0012', 'APOIO-ADMINISTRATIVO')");
    c.sql("INSERT INTO TABPROJATIV (PROJATIV, NOME, INDICADOR, UNIDADE) VALUES ('5001', 'AÇÃO SEM TIPO', "
          "'D''Ávila', 'M2')");
    c.sql("INSERT INTO TABPROJATIV (PROJATIV, NOME) VALUES ('1001', 'FORA DA LDO')");
    // Programme 10 is flagged for the budget guidelines law, programme 20 is not.
    c.sql("INSERT INTO PPA_PROGRAMA (CODPROG, PROGRAMA, TIPO_LANC, CODLEI, PPA, LDO, LOA) VALUES "
          "(10, '0001', 'NV', 1, 'S', 'S', 'N')");
    c.sql("INSERT INTO PPA_PROGRAMA (CODPROG, PROGRAMA, TIPO_LANC, CODLEI, PPA, LDO, LOA) VALUES "
          "(20, '0002', 'NV', 1, 'S', 'N', 'N')");
    c.sql("INSERT INTO PPA_ACOES (CODACAO, CODPROG, PROJATIV, TIPO_LANC) VALUES (100, 10, '2001', 'NV')");
    c.sql("INSERT INTO PPA_ACOES (CODACAO, CODPROG, PROJATIV, TIPO_LANC) VALUES (7, 10, '0012', 'NV')");
    c.sql("INSERT INTO PPA_ACOES (CODACAO, CODPROG, PROJATIV, TIPO_LANC) VALUES (123456, 10, '5001', 'NV')");
    c.sql("INSERT INTO PPA_ACOES (CODACAO, CODPROG, PROJATIV, TIPO_LANC) VALUES (300, 20, '1001', 'NV')");
}

TEST(Ldo018MetasFisicas, UmRegistroPorAcaoEmOrdemDeCodigo) {
    CenarioGeracao c;
    acoesDaLdo(c);
    c.gerar(c.parametros());

    const std::vector<std::string> esperado = {
        header("MetasFisicas"),
        INICIO                                  // record type, managing unit, exercise year
            + dir("7", 6)                       // action key
            + esq("APOIOADMINISTRATIVO", 250)   // action name, cleaned ("-" removed)
            + esq("APOIOADMINISTRATIVO", 250)   // product: the action name again
            + brancos(50)                       // no indicator
            + brancos(50)                       // no unit of measure
            + "3"                               // action type: 0 and not 9
            + dir("12", 4)                      // project/activity 0012
            + seq(2),
        INICIO                                  //
            + dir("100", 6)                     // action key
            + esq("MANUTENCAO DA SECRETARIA", 250)  // action name
            + esq("MANUTENCAO DA SECRETARIA", 250)  // product
            + esq("SECRETARIA MANTIDA", 50)     // indicator
            + esq("UNIDA", 50)                  // unit of measure: the action list keeps 5 characters
            + "2"                               // action type: activity
            + "2001"                            // project/activity
            + seq(3),
        INICIO                                  //
            + dir("123456", 6)                  // action key
            + esq("ACAO SEM TIPO", 250)         // action name
            + esq("ACAO SEM TIPO", 250)         // product
            + esq("DAVILA", 50)                 // indicator, apostrophe removed
            + esq("M2", 50)                     // unit of measure
            + " "                               // no action type for 5001: a space
            + "5001"                            // project/activity
            + seq(4),
        trailer(5),
    };
    EXPECT_EQ(c.linhas("MetasFisicas.txt"), esperado);
    EXPECT_EQ(statusDe(c, "MetasFisicas.txt"), "1");
}

// A line break typed inside the action's name or indicator goes before the text is
// cleaned: the two spaces around it are then halved to one, as in the rest of the text.
TEST(Ldo018MetasFisicas, QuebraDeLinhaSaiAntesDaLimpeza) {
    CenarioGeracao c;
    c.sql("INSERT INTO TABPROJATIV (PROJATIV, NOME, INDICADOR) VALUES ('2002', "
          "'Construção ' || ASCII_CHAR(13) || ASCII_CHAR(10) || ' de Praça', "
          "'A ' || ASCII_CHAR(13) || ASCII_CHAR(10) || ' B')");
    c.sql("INSERT INTO PPA_PROGRAMA (CODPROG, PROGRAMA, TIPO_LANC, CODLEI, PPA, LDO, LOA) VALUES "
          "(10, '0001', 'NV', 1, 'S', 'S', 'N')");
    c.sql("INSERT INTO PPA_ACOES (CODACAO, CODPROG, PROJATIV, TIPO_LANC) VALUES (55, 10, '2002', 'NV')");
    c.gerar(c.parametros());

    const std::vector<std::string> esperado = {
        header("MetasFisicas"),
        INICIO                                   // record type, managing unit, exercise year
            + dir("55", 6)                       // action key
            + esq("CONSTRUCAO DE PRACA", 250)    // action name: accents gone, one space
            + esq("CONSTRUCAO DE PRACA", 250)    // product: the action name again
            + esq("A B", 50)                     // indicator
            + brancos(50)                        // no unit of measure
            + "2"                                // action type: activity
            + "2002"                             // project/activity
            + seq(2),
        trailer(3),
    };
    EXPECT_EQ(c.linhas("MetasFisicas.txt"), esperado);
}

TEST(Ldo018MetasFisicas, SemAcoesNaoHaArquivo) {
    CenarioGeracao c;
    c.gerar(c.parametros());
    semArquivo(c, "MetasFisicas.txt");
}

// ---------------------------------------------------------------------------------------
// 019. RISCOS FISCAIS

TEST(Ldo019Riscos, RiscosDoAnoEmOrdemDeCodigo) {
    CenarioGeracao c;
    anexoRiscos(c, {
                       // COD, DESC1, VANO1, DESC2, VANO2, ANO
                       {"12", "Passivos contingentes", "", "Reserva", "10", "2012"},
                       {"3", "Demandas judiciais", "150000.5", "Reserva de contingência", "150000.5", "2012"},
                       {"2", "Risco de 2011", "1", "Medida", "1", "2011"},
                       {"1", "Frustração de arrecadação", "1234.56", "Limitação de empenho", std::nullopt, "2012"},
                       {"4", "Sem ano", "1", "Medida", "1", std::nullopt},
                   });
    c.gerar(c.parametros());

    const std::vector<std::string> esperado = {
        header("RiscosFiscais"),
        INICIO                                      // record type, managing unit, exercise year
            + dir("1", 6)                           // risk code
            + dir("1", 4)                           // risk code again, width 4
            + esq("FRUSTRACAO DE ARRECADACAO", 250) // risk description
            + "0000000000123456"                    // risk amount 1234.56
            + esq("LIMITACAO DE EMPENHO", 250)      // measure description
            + ZERO_16                               // measure amount: none, zero
            + seq(2),
        INICIO                                      //
            + dir("3", 6)                           // risk code
            + dir("3", 4)                           // risk code again
            + esq("DEMANDAS JUDICIAIS", 250)        // risk description
            + "0000000015000050"                    // 150000.50
            + esq("RESERVA DE CONTINGENCIA", 250)   // measure description
            + "0000000015000050"                    // 150000.50
            + seq(3),
        INICIO                                      // code 12 after 3: codes are numbers
            + dir("12", 6)                          // risk code
            + dir("12", 4)                          // risk code again
            + esq("PASSIVOS CONTINGENTES", 250)     // risk description
            + ZERO_16                               // risk amount: empty, zero
            + esq("RESERVA", 250)                   // measure description
            + "0000000000001000"                    // 10.00
            + seq(4),
        trailer(5),
    };
    EXPECT_EQ(c.linhas("RiscosFiscais.txt"), esperado);

    // Each empty amount: zero in the record and a row in the log.
    const auto erros = errosDoArquivo(c, 19);
    ASSERT_EQ(erros.size(), 2u);
    EXPECT_EQ(erros[0].TIPO, "VALOR NÃO INFORMADO");
    EXPECT_EQ(erros[0].ID, "RiscosFiscais.txt RISCO 1 VANO2");
    EXPECT_NE(erros[0].ERRO.find("VANO2"), std::string::npos) << erros[0].ERRO;
    EXPECT_EQ(erros[1].TIPO, "VALOR NÃO INFORMADO");
    EXPECT_EQ(erros[1].ID, "RiscosFiscais.txt RISCO 12 VANO1");
    EXPECT_NE(erros[1].ERRO.find("VANO1"), std::string::npos) << erros[1].ERRO;
    EXPECT_EQ(statusDe(c, "RiscosFiscais.txt"), "0");
}

// ---------------------------------------------------------------------------------------
// 020. RENUNCIA DE RECEITA

TEST(Ldo020Renuncia, RenunciasDoAnoComValor) {
    CenarioGeracao c;
    anexoRenuncia(c, {
                         // ANO, COD, SETOR, TRIBUTO, VANO1, VANO2, VANO3, COMPE
                         {"2012", "10", "Comércio", "ISS", "0.01", "5", "5", std::nullopt},
                         {"2012", "2", "Zero", "IPTU", "0", "5", "5", "X"},
                         {"2012", "3", "Negativo", "IPTU", "-10", "5", "5", "X"},
                         {"2012", "4", "Sem valor", "IPTU", std::nullopt, "5", "5", "X"},
                         {"2011", "1", "Outro ano", "IPTU", "99", "5", "5", "X"},
                         {"2012", "5", "Indústria", "IPTU", "2500.75", "9", "9", "Aumento do IPTU"},
                     });
    c.gerar(c.parametros());

    const std::vector<std::string> esperado = {
        header("RenunciaReceita"),
        INICIO                               // record type, managing unit, exercise year
            + dir("5", 6)                    // waiver code
            + esq("INDUSTRIA", 250)          // sector
            + "0000000000250075"             // waiver amount 2500.75
            + esq("AUMENTO DO IPTU", 250)    // compensation
            + ZERO_16                        // fixed amount
            + seq(2),
        INICIO                               //
            + dir("10", 6)                   // waiver code
            + esq("COMERCIO", 250)           // sector
            + "0000000000000001"             // waiver amount 0.01
            + brancos(250)                   // no compensation
            + ZERO_16                        // fixed amount
            + seq(3),
        trailer(4),
    };
    EXPECT_EQ(c.linhas("RenunciaReceita.txt"), esperado);
    EXPECT_TRUE(errosDoArquivo(c, 20).empty());
    EXPECT_EQ(statusDe(c, "RenunciaReceita.txt"), "1");
}

// The annexes' texts: a line break goes before the text is cleaned, so the spaces
// around it are halved to one; accents go.
TEST(Ldo019e020Anexos, QuebraDeLinhaSaiAntesDaLimpeza) {
    CenarioGeracao c;
    anexoRiscos(c, {
                       // COD, DESC1, VANO1, DESC2, VANO2, ANO
                       {"7", "Redução da \r\n arrecadação", "10", "Limitação \r\n de empenho", "20", "2012"},
                   });
    anexoRenuncia(c, {
                         // ANO, COD, SETOR, TRIBUTO, VANO1, VANO2, VANO3, COMPE
                         {"2012", "8", "Comércio \r\n varejista", "ISS", "30", "1", "1", "Aumento \n ISS"},
                     });
    c.gerar(c.parametros());

    const std::vector<std::string> riscos = {
        header("RiscosFiscais"),
        INICIO                                    // record type, managing unit, exercise year
            + dir("7", 6)                         // risk code
            + dir("7", 4)                         // risk code again
            + esq("REDUCAO DA ARRECADACAO", 250)  // risk description
            + "0000000000001000"                  // risk amount 10.00
            + esq("LIMITACAO DE EMPENHO", 250)    // measure description
            + "0000000000002000"                  // measure amount 20.00
            + seq(2),
        trailer(3),
    };
    EXPECT_EQ(c.linhas("RiscosFiscais.txt"), riscos);

    const std::vector<std::string> renuncias = {
        header("RenunciaReceita"),
        INICIO                                // record type, managing unit, exercise year
            + dir("8", 6)                     // waiver code
            + esq("COMERCIO VAREJISTA", 250)  // sector
            + "0000000000003000"              // waiver amount 30.00
            + esq("AUMENTO ISS", 250)         // compensation
            + ZERO_16                         // fixed amount
            + seq(2),
        trailer(3),
    };
    EXPECT_EQ(c.linhas("RenunciaReceita.txt"), renuncias);
    EXPECT_TRUE(errosDoArquivo(c, 19).empty());
    EXPECT_TRUE(errosDoArquivo(c, 20).empty());
}

// ---------------------------------------------------------------------------------------
// 021. METAS ANUAIS

TEST(Ldo021MetasAnuais, UmRegistroComOsCodigos1a8) {
    CenarioGeracao c;
    anexoMetas(c, {
                      // ANO, COD, ESP, VCRRA, VCSTA
                      {"2012", "3", "Resultado primário", "2000", "1"},
                      {"2011", "2", "Outro ano", "555", "1"},
                      {"2012", "9", "Fora das oito", "77", "1"},
                      {"2012", "4", "Sem valor", std::nullopt, "1"},
                      {"2012", "1", "Receita total", "1000.5", "1"},
                      {"2012", "1", "Repetida", "9999", "1"},  // the first row of a code counts
                  });
    c.gerar(c.parametros());

    const std::vector<std::string> esperado = {
        header("MetasAnuais"),
        INICIO                     // record type, managing unit, exercise year
            + "0000000000100050"   // target 1: 1000.50
            + ZERO_16              // target 2: only a row of 2011
            + "0000000000200000"   // target 3: 2000.00
            + ZERO_16              // target 4: empty amount, 0 without a log row
            + ZERO_16              // target 5: no row
            + ZERO_16              // target 6
            + ZERO_16              // target 7
            + ZERO_16              // target 8
            + ZERO_16              // fixed amount
            + ZERO_16              // fixed amount
            + ZERO_16              // fixed amount
            + seq(2),              // always 2
        trailer(3),
    };
    EXPECT_EQ(c.linhas("MetasAnuais.txt"), esperado);
    EXPECT_TRUE(errosDoArquivo(c, 21).empty());
    EXPECT_EQ(statusDe(c, "MetasAnuais.txt"), "1");
}

TEST(Ldo021MetasAnuais, SemMetaPositivaNoAnoNaoHaArquivo) {
    CenarioGeracao c;
    anexoMetas(c, {
                      {"2012", "1", "Zero", "0", "1"},
                      {"2012", "2", "Negativa", "-5", "1"},
                      {"2012", "3", "Vazia", std::nullopt, "1"},
                      {"2011", "1", "Outro ano", "100", "1"},
                  });
    c.gerar(c.parametros());
    semArquivo(c, "MetasAnuais.txt");
}

// ---------------------------------------------------------------------------------------
// The annexes: missing, of another year, damaged

TEST(Ldo019a021Anexos, AnexoAusenteOuDeOutroAnoNaoTemDados) {
    {
        SCOPED_TRACE("sem anexos");
        CenarioGeracao c;
        // An old file of each name goes away.
        fs::create_directories(c.saida);
        for (const char* nome : {"RiscosFiscais.txt", "RenunciaReceita.txt", "MetasAnuais.txt"})
            std::ofstream(c.saida / nome) << "antigo";
        EXPECT_EQ(c.gerar(c.parametros()).desfecho, generation::DesfechoGeracao::Sucesso);
        for (const char* nome : {"RiscosFiscais.txt", "RenunciaReceita.txt", "MetasAnuais.txt"}) semArquivo(c, nome);
    }
    {
        SCOPED_TRACE("anexos só de 2011");
        CenarioGeracao c;
        anexoRiscos(c, {{"1", "Risco", "10", "Medida", "10", "2011"}});
        anexoRenuncia(c, {{"2011", "1", "Setor", "IPTU", "10", "1", "1", "X"}});
        anexoMetas(c, {{"2011", "1", "Meta", "10", "1"}});
        EXPECT_EQ(c.gerar(c.parametros()).desfecho, generation::DesfechoGeracao::Sucesso);
        for (const char* nome : {"RiscosFiscais.txt", "RenunciaReceita.txt", "MetasAnuais.txt"}) semArquivo(c, nome);
    }
}

TEST(Ldo019a021Anexos, AnexoDanificadoParaAGeracaoNomeandoOArquivo) {
    struct Caso {
        const char* nome;
        const char* anexo;
        const char* arquivoTce;
        std::function<void(CenarioGeracao&)> preparar;
    } casos[] = {
        {"XML truncado", "LDORISCO.XML", "RiscosFiscais.txt",
         [](CenarioGeracao& c) {
             std::ofstream(c.dados / "LDORISCO.XML") << "<?xml version=\"1.0\"?><DATAPACKET Version=\"2.0\"><METADATA>";
         }},
        {"valor que não é número", "LDORENUNCIA.XML", "RenunciaReceita.txt",
         [](CenarioGeracao& c) {
             using namespace courttables;
             anexo(c, "LDORENUNCIA.XML",
                   {campoTexto("ANO", 4), campoTexto("COD", 4), campoTexto("SETOR", 50), campoTexto("VANO1", 20),
                    campoTexto("COMPE", 15)},
                   {{"2012", "1", "Setor", "mil reais", "X"}});
         }},
        {"campo ausente", "LDOMETAS.XML", "MetasAnuais.txt",
         [](CenarioGeracao& c) {
             using namespace courttables;
             anexo(c, "LDOMETAS.XML", {campoInteiro("ANO"), campoReal("VCRRA")}, {{"2012", "10"}});
         }},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        CenarioGeracao c;
        k.preparar(c);
        const auto r = c.gerar(c.parametros());
        EXPECT_EQ(r.desfecho, generation::DesfechoGeracao::Falhou);
        EXPECT_NE(r.mensagem.texto.find(k.anexo), std::string::npos) << r.mensagem.texto;
        EXPECT_NE(r.mensagem.texto.find("danificado"), std::string::npos) << r.mensagem.texto;
        EXPECT_FALSE(fs::exists(c.saida / k.arquivoTce));
        // The files before it stay; the run stops there.
        EXPECT_TRUE(c.status("Processo_LDO.txt"));
        EXPECT_FALSE(c.status("CronoDesemb.txt"));
    }
}

// ---------------------------------------------------------------------------------------
// 022. METAS DE ARRECADAÇÃO

void receitas(CenarioGeracao& c) {
    // Item 1112.02.00 has one distribution row, item 1113.05.00 two (one record per
    // pair); item 1999.99.00 has none and is not sent.
    c.sql("INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, TOTOR) VALUES (1, 1, '1112.02.00', 'N', 1000)");
    c.sql("INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, TOTOR) VALUES (2, 1, '1113.05.00', 'N', 10)");
    c.sql("INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, TOTOR) VALUES (3, 1, '1113.05.00', 'N', 10)");
    c.sql("INSERT INTO PREREC (FICHA, CODRE, ANO, TOTAL, VJANEIRO, VFEVEREIRO, VMARCO, VABRIL, VMAIO, VJUNHO, "
          "VJULHO, VAGOSTO, VSETEMBRO, VOUTUBRO, VNOVEMBRO, VDEZEMBRO) VALUES (1, '1112.02.00', 2012, 7800, "
          "100.5, 200, NULL, 400, 500, 600, 700, 800, 900, 1000, 1100, 1200.99)");
    c.sql("INSERT INTO PREREC (FICHA, CODRE, ANO, VJANEIRO, VFEVEREIRO, VMARCO, VABRIL, VMAIO, VJUNHO, VJULHO, "
          "VAGOSTO, VSETEMBRO, VOUTUBRO, VNOVEMBRO, VDEZEMBRO) VALUES (2, '1113.05.00', 2012, 1, 2, 3, 4, 5, 6, 7, "
          "8, 9, 10, 11, -12)");
    c.sql("INSERT INTO PREREC (FICHA, CODRE, ANO, VJANEIRO) VALUES (9, '1999.99.00', 2012, 1)");
}

TEST(Ldo022MetasArrecadacao, UmRegistroPorReceitaEDistribuicao) {
    CenarioGeracao c;
    receitas(c);
    c.gerar(c.parametros());

    const std::string item1 =
        INICIO                             // record type, managing unit, exercise year
        + "11120200"                       // revenue item: its digits
        + meses({"0000000000010050",       // January 100.50
                 "0000000000020000",       // February
                 ZERO_16,                  // March: null, zero
                 "0000000000040000", "0000000000050000", "0000000000060000", "0000000000070000",
                 "0000000000080000", "0000000000090000", "0000000000100000", "0000000000110000",
                 "0000000000120099"});     // December 1200.99
    const std::string item2 =
        INICIO + "11130500"
        + meses({"0000000000000100", "0000000000000200", "0000000000000300", "0000000000000400",
                 "0000000000000500", "0000000000000600", "0000000000000700", "0000000000000800",
                 "0000000000000900", "0000000000001000", "0000000000001100",
                 "0000000000001200"});     // December -12.00: the absolute value
    const auto linhas = c.linhas("MetasArrecada.txt");
    ASSERT_EQ(linhas.size(), 5u);
    EXPECT_EQ(linhas.front(), header("MetasArrecada"));
    EXPECT_EQ(linhas.back(), trailer(5));
    EXPECT_EQ(corposOrdenados(linhas), ordenados({item1, item2, item2}));
    // The month numbers, spelt out: a space and 1 up to a space and 9, then 10 to 12.
    EXPECT_EQ(item1.substr(17, 2), " 1");
    EXPECT_EQ(item1.substr(161, 2), " 9");
    EXPECT_EQ(item1.substr(179, 2), "10");
    EXPECT_EQ(item1.substr(215, 2), "12");

    const auto erros = errosDoArquivo(c, 22);
    ASSERT_EQ(erros.size(), 1u);
    EXPECT_EQ(erros[0].TIPO, "VALOR NÃO INFORMADO");
    EXPECT_EQ(erros[0].ID, "MetasArrecada.txt RECEITA 1112.02.00 VMARCO");
    EXPECT_NE(erros[0].ERRO.find("VMARCO"), std::string::npos) << erros[0].ERRO;
    EXPECT_EQ(statusDe(c, "MetasArrecada.txt"), "0");
}

// ---------------------------------------------------------------------------------------
// 023. CRONOGRAMA DE DESEMBOLSO

TEST(Ldo023Cronograma, LinhasComDotacao) {
    CenarioGeracao c;
    c.sql("INSERT INTO CRODES (EMPRESA, ANO, PODER, ORGAO, UNIDADE, PROJATIV, VDOTACAO, VJANEIRO, VFEVEREIRO, "
          "VMARCO, VABRIL, VMAIO, VJUNHO, VJULHO, VAGOSTO, VSETEMBRO, VOUTUBRO, VNOVEMBRO, VDEZEMBRO) VALUES "
          "(1, 2012, '02', '01', '0001', '2001', 5000, 100.1, NULL, 300, 400, 500, 600, 700, 800, 900, 1000, 1100, "
          "1200)");
    // No appropriation: left out, zero or null alike.
    c.sql("INSERT INTO CRODES (PODER, ORGAO, VDOTACAO, VJANEIRO) VALUES ('02', '02', 0, 1)");
    c.sql("INSERT INTO CRODES (PODER, ORGAO, VDOTACAO, VJANEIRO) VALUES ('02', '03', NULL, 1)");
    c.gerar(c.parametros());

    const std::vector<std::string> esperado = {
        header("CronoDesemb"),
        INICIO                              // record type, managing unit, exercise year
            + dir("201", 4)                 // organ: power 02 and organ 01, leading zero dropped
            + meses({"0000000000010010",    // January 100.10
                     ZERO_16,               // February: null, 0 by the statement
                     "0000000000030000", "0000000000040000", "0000000000050000", "0000000000060000",
                     "0000000000070000", "0000000000080000", "0000000000090000", "0000000000100000",
                     "0000000000110000", "0000000000120000"})
            + seq(2),
        trailer(3),
    };
    EXPECT_EQ(c.linhas("CronoDesemb.txt"), esperado);
    EXPECT_TRUE(errosDoArquivo(c, 23).empty());
    EXPECT_EQ(statusDe(c, "CronoDesemb.txt"), "1");
}

// ---------------------------------------------------------------------------------------
// Initial files: January only

TEST(Ldo015a023Iniciais, SoEmJaneiro) {
    CenarioGeracao c;
    c.sql("INSERT INTO PPA_CADASTRO (CODLEI, MODULO, TIPO_LANC, LEI, DTENVIO, DTAPROV, DTPUBL) VALUES "
          "(1, 'LDO', 'NV', '15/2011', DATE '2011-04-15', DATE '2011-06-30', DATE '2011-07-01')");
    acoesDaLdo(c);
    anexoRiscos(c, {{"1", "Risco", "10", "Medida", "10", "2012"}});
    anexoRenuncia(c, {{"2012", "1", "Setor", "IPTU", "10", "1", "1", "X"}});
    anexoMetas(c, {{"2012", "1", "Meta", "10", "1"}});
    receitas(c);
    c.sql("INSERT INTO CRODES (PODER, ORGAO, VDOTACAO, VJANEIRO) VALUES ('02', '01', 10, 1)");

    const std::vector<std::string> produzidos = {"Processo_LDO.txt",    "MetasFisicas.txt", "RiscosFiscais.txt",
                                                 "RenunciaReceita.txt", "MetasAnuais.txt",  "MetasArrecada.txt",
                                                 "CronoDesemb.txt"};
    const std::vector<std::string> nuncaProduzidos = {"AlienacaoBEM.txt", "Aplicacao_Alienacao.txt"};

    // January: every one of them has its row, and the produced ones their file.
    c.gerar(c.parametros("01 - Janeiro"));
    for (const auto& nome : produzidos) {
        EXPECT_TRUE(statusDe(c, nome) == "0" || statusDe(c, nome) == "1") << nome << ": " << statusDe(c, nome);
        EXPECT_TRUE(fs::exists(c.saida / nome)) << nome;
    }
    for (const auto& nome : nuncaProduzidos) EXPECT_EQ(statusDe(c, nome), "4") << nome;

    // March, even with the option unchecked by hand: the run recomputes it from the month,
    // and none of the nine steps shows a row.
    auto p = c.lidos(c.parametros("03 - Março"));
    p.naoExportarIniciais = false;
    c.gerar(p);
    ASSERT_FALSE(c.ultimoStatus.empty());
    for (const auto& nome : produzidos) EXPECT_FALSE(c.status(nome)) << nome;
    for (const auto& nome : nuncaProduzidos) EXPECT_FALSE(c.status(nome)) << nome;
    for (const auto& l : c.ultimoStatus) EXPECT_TRUE(l.numero < 15 || l.numero > 23) << l.nomeArquivo;
    for (const auto& l : c.ultimoLog) EXPECT_TRUE(l.SEQ < 15 || l.SEQ > 23) << l.ID;
}

}  // namespace
