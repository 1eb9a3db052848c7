// Files 001 to 008 as a generation run writes them: the chart of accounts of the month,
// the plan's programmes and indicators, and the budget structure of the managing unit.
// Every expected record is written out field by field from the court's layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "apoio_geracao.h"
#include "registros_esperados.h"

using namespace siga;
using namespace siga::teste;
namespace fs = std::filesystem;

namespace {

const std::string SOLUCAO_RELACIONAMENTO =
    "INFORME NO MODULO ATUAL MENU \"RELACIONAMENTO DAS TABELAS\" - \"RELACIONAMENTO DO PLANO DE CONTAS\"";
const std::string SOLUCAO_CONTA_CORRENTE =
    "INFORME NO MODULO CONTAS MENU \"CONTA CORRENTE\" - \"MANUTENCAOO\", ORCAMENTARIO";

// The court's chart of accounts: sequences 10 and 30 to 34 are accounts the court takes
// (TIPO "S"), 20 is not.
void planoDeContasTce(CenarioGeracao& c) {
    // Each row gives code, title, TIPO and sequence. The records of ContaCont carry the sequence
    // right-aligned in four places, so 10 becomes "  10", while a related row with TIPO "A", such
    // as 20, keeps its account out of the file.
    c.tabelaTce(courttables::PLANO_CONTAS, {
                                               {"1.1.1.1.1.01", "BANCOS CONTA MOVIMENTO", "S", 10},
                                               {"1.1.1.1.1.02", "BANCOS CONTA VINCULADA", "S", 11},
                                               {"1.1.1.1.1.03", "BANCOS APLICACAO", "S", 12},
                                               {"1.1.2.1", "CREDITOS", "S", 13},
                                               {"1.1.2", "APLICACOES", "A", 20},
                                               {"2.1.1", "FORNECEDORES", "S", 30},
                                               {"3.1.1", "PESSOAL", "S", 31},
                                               {"4.1.1", "TRIBUTARIA", "S", 32},
                                               {"1", "ATIVO", "S", 33},
                                               {"5.1.1", "VARIACOES", "S", 34},
                                           });
}

// Empty optionals are bound as SQL NULL. An empty string is a different value and is stored as it
// is; the refusal test uses both forms to show that each counts as having no court sequence.
void conta(CenarioGeracao& c, const char* balco, const char* titulo, std::optional<std::string> seqTce,
           const char* tipo, std::optional<std::string> dc) {
    c.sql("INSERT INTO CONPLA_TCE (BALCO, TITCO, SEQ_TCE, TIPO, D_C) VALUES (?, ?, ?, ?, ?)",
          {balco, titulo, seqTce ? database::Valor(*seqTce) : database::Valor(nullptr), tipo,
           dc ? database::Valor(*dc) : database::Valor(nullptr)});
}

// Each movement is a fixed debit of 10 on UG 1, so only the account and the date matter. The date
// decides which month first moves the account, and that decides whether the account is new in the
// generated month.
void movimento(CenarioGeracao& c, const char* balco, const char* data) {
    c.sql("INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, DEBIT, CREDI) VALUES (1, ?, ?, 10, 0)", {balco, data});
}

}  // namespace

// ---------------------------------------------------------------------------------------
// 001 and 002

TEST(Arquivo002, ContasNovasDoMesComContaBancariaEmDuasLinhas) {
    CenarioGeracao c;
    planoDeContasTce(c);
    // Source 01 maps to court code 0102, which the numbered bank record writes as " 102".
    c.sql("INSERT INTO FONCODIGO (FONCODIGO, FONCODIGODESC, FONCODIGOTCE) VALUES ('01', 'Recursos Ordinarios', '0102')");
    // A bank account first moved in January, sent before the period.
    conta(c, "111110100", "Banco do Brasil Movimento", "10", "A", "D");
    // Though inserted before January, this row still gives the second, numbered record. Its title,
    // agency and number come from here after cleaning: '1234-5' becomes 12345 and '12345-6'
    // becomes 123456, while the code keeps the hyphen, 111110100-12345-6.
    c.sql("INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA, NOME_COMPLETO, BALCO_TCE, FONCODIGO, DT_INSERIR) "
          "VALUES ('12345-6', 1, '001', '1234-5', 'BB c/c 12345-6 Movimento', '111110100', '01', '2011-12-01')");
    movimento(c, "111110100", "2012-01-15");
    // A second movement in the same month adds no record. The account still yields one bare line,
    // and the sequence rises by one only.
    movimento(c, "111110100", "2012-01-16");
    // Related to a court row the court does not take.
    conta(c, "112000000", "Aplicacoes", "20", "A", "D");
    movimento(c, "112000000", "2012-01-20");
    // Natures C, other, none.
    conta(c, "211000000", "Fornecedores a pagar", "30", "A", "C");
    movimento(c, "211000000", "2012-01-05");
    // Natures C and D pass through as they are. X here and the NULL nature below are both written
    // as M.
    conta(c, "311000000", "Pessoal e encargos", "31", "A", "X");
    movimento(c, "311000000", "2012-01-31");
    conta(c, "411000000", "Receita tributária", "32", "A", std::nullopt);
    movimento(c, "411000000", "2012-01-02");
    // A synthetic account is never sent, moved or not.
    conta(c, "100000000", "Ativo", "33", "S", "D");
    movimento(c, "100000000", "2012-01-10");
    // First moved in February: not new in January.
    conta(c, "511000000", "Variacoes", "34", "A", "D");
    movimento(c, "511000000", "2012-02-10");

    // The default parameters give reference period 201201 and managing unit 1234, as every
    // expected record shows.
    c.gerar(c.parametros());

    const auto linhas = c.linhas("ContaCont.txt");
    // The header adds up to 162 characters: 1 + 15 + 10 + 8 + 4 + 10 + 4 + 100 + 10. A detail
    // record's fields before the sequence add up to 174, so seq fills the last 10 of its 184.
    const std::vector<std::string> esperado = {
        "0"                                   // record type
            + std::string("ContaCont      ")  // file tag, 15
            + "12/12/2026"                    // generation date
            + "10:20:30"                      // generation time
            + "   1"                          // constant
            + "SIGA      "                    // system
            + "1234"                          // managing unit
            + esq("PREFEITURA MUNICIPAL", 100)  // entity name
            + "         1",                   // sequence number
        // The bare bank account: class 4, no source, no bank data.
        "1"                                      // record type
            + std::string("2012")                // exercise year
            + "1234"                             // managing unit
            + esq("111110100", 34)               // account code
            + "4"                                // account class
            + "201201"                           // reference period
            + brancos(34)                        // blank
            + "  10"                             // court sequence
            + "   0"                             // resource source
            + esq("BANCO DO BRASIL MOVIMENTO", 50)  // account title
            + "S   "                             // fixed code
            + "D"                                // nature
            + "1"                                // court type
            + brancos(4)                         // bank
            + brancos(12)                        // agency
            + brancos(10)                        // bank account number
            + seq(2),
        // The bank account with its number and bank data.
        "1" + std::string("2012") + "1234"
            + esq("111110100-12345-6", 34)       // account code with the account number
            + "1"                                // class of a 1111 account
            + "201201" + brancos(34)
            + "  10"                             // court sequence
            + " 102"                             // court code of source 01
            + esq("BB CC 123456 MOVIMENTO", 50)  // full title, cleaned
            + "S   " + "D" + "1"
            + " 001"                             // bank
            + esq("12345", 12)                   // agency, cleaned
            + esq("123456", 10)                  // account number, cleaned
            + seq(3),
        // 112000000 is skipped without taking a number.
        "1" + std::string("2012") + "1234" + esq("211000000", 34)
            + "6"                                // class of a 2 account
            + "201201" + brancos(34) + "  30" + "   0" + esq("FORNECEDORES A PAGAR", 50) + "S   "
            + "C"                                // nature C
            + "1" + brancos(26) + seq(4),
        "1" + std::string("2012") + "1234" + esq("311000000", 34)
            + "2"                                // class of a 3 account
            + "201201" + brancos(34) + "  31" + "   0" + esq("PESSOAL E ENCARGOS", 50) + "S   "
            + "M"                                // nature X
            + "1" + brancos(26) + seq(5),
        "1" + std::string("2012") + "1234" + esq("411000000", 34)
            + "3"                                // class of a 4 account
            + "201201" + brancos(34) + "  32" + "   0" + esq("RECEITA TRIBUTARIA", 50) + "S   "
            + "M"                                // no nature
            + "1" + brancos(26) + seq(6),
        trailer(7),
    };
    EXPECT_EQ(linhas, esperado);
    // Only body lines are measured: i starts after the header and stops before the trailer. The
    // form i + 1 < size keeps the loop empty, with no unsigned wrap, when fewer than three lines
    // come back.
    for (std::size_t i = 1; i + 1 < linhas.size(); ++i) EXPECT_EQ(linhas[i].size(), 184u) << i;
    // This must come before front(), which is undefined on an empty vector.
    ASSERT_FALSE(linhas.empty());
    EXPECT_EQ(linhas.front().size(), 162u);

    const auto* s = c.status("ContaCont.txt");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(codigoSituacao(s->status), "1");
    // The status counts the five body records, not the seven lines that include header and
    // trailer.
    EXPECT_EQ(s->linhas, "5");
    // Status 1 goes with an empty error list for file 2; the next test shows status 0 once errors
    // are logged.
    EXPECT_TRUE(errosDoArquivo(c, 2).empty());
}

TEST(Arquivo002, ContasBancariasComFalhasFicamNoArquivoENoLog) {
    CenarioGeracao c;
    planoDeContasTce(c);
    // Bank accounts sent in January and never moved: the check before the run does not
    // look at them, so an unrelated one reaches the file.
    conta(c, "111110200", "Caixa Economica", std::nullopt, "A", "D");
    conta(c, "111110300", "Bradesco", "11", "A", "D");
    conta(c, "111110400", "Itau", "12", "A", "D");
    // Its source '77' is absent from FONCODIGO, so the source is written as '   0', unlike source
    // 02, whose NULL court code leaves four blanks.
    conta(c, "121000000", "Creditos a receber", "13", "A", "D");
    // This account shares sequence 10 with the January bank account of the first test. It stays
    // out of the file because it has no movement and its only bank row is dated after January.
    conta(c, "111110500", "Santander", "10", "A", "D");
    c.sql("INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA, BALCO_TCE, DT_INSERIR) VALUES "
          "('777-1', 1, '104', '0001', '111110200', '2012-01-10')");
    c.sql("INSERT INTO FONCODIGO (FONCODIGO, FONCODIGODESC, FONCODIGOTCE) VALUES ('02', 'Sem codigo do TCE', NULL)");
    // A NULL agency on a 1111 account keeps the record, with a blank agency field, and logs an
    // agency error under ID 111110300-888-888.
    c.sql("INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA, BALCO_TCE, FONCODIGO, DT_INSERIR) VALUES "
          "('888', 1, '237', NULL, '111110300', '02', '2012-01-31')");
    // An empty account number gives the code 111110400- with a trailing hyphen, a blank number
    // field and an account error.
    c.sql("INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA, BALCO_TCE, DT_INSERIR) VALUES "
          "('', 1, '341', '0500', '111110400', '2012-01-01')");
    // Not a 1111 account: its bank data are not checked.
    c.sql("INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA, BALCO_TCE, FONCODIGO, DT_INSERIR) VALUES "
          "('999', 1, '001', NULL, '121000000', '77', '2012-01-20')");
    // Sent in February.
    c.sql("INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA, BALCO_TCE, DT_INSERIR) VALUES "
          "('555', 1, '033', '0100', '111110500', '2012-02-01')");

    // ComErros means the run went on and wrote the file although errors were logged.
    const auto r = c.gerar(c.parametros());
    EXPECT_EQ(r.desfecho, generation::DesfechoGeracao::ComErros);

    const std::string inicio = "1" + std::string("2012") + "1234";
    const std::vector<std::string> esperado = {
        header("ContaCont"),
        inicio + esq("111110200-777-1", 34) + "1" + "201201" + brancos(34)
            + brancos(4)                        // no court sequence
            + "   0" + esq("CAIXA ECONOMICA", 50) + "S   " + "D" + "1"
            + " 104" + esq("0001", 12) + esq("7771", 10) + seq(2),
        inicio + esq("111110300-888", 34) + "1" + "201201" + brancos(34) + "  11"
            + brancos(4)                        // source without a court code
            + esq("BRADESCO", 50) + "S   " + "D" + "1"
            + " 237" + brancos(12)              // no agency
            + esq("888", 10) + seq(3),
        inicio + esq("111110400-", 34) + "1" + "201201" + brancos(34) + "  12" + "   0"
            + esq("ITAU", 50) + "S   " + "D" + "1"
            + " 341" + esq("0500", 12) + brancos(10)  // no account number
            + seq(4),
        inicio + esq("121000000-999", 34)
            + "5"                               // class of a 1 account other than 1111
            + "201201" + brancos(34) + "  13"
            + "   0"                              // source unknown to the chart of sources
            + esq("CREDITOS A RECEBER", 50) + "S   " + "D" + "1"
            + " 001" + brancos(12) + esq("999", 10) + seq(5),
        trailer(6),
    };
    // Only four bodies appear, and none of these accounts needs a movement: each reaches the file
    // through a DESCON row dated in January.
    EXPECT_EQ(c.linhas("ContaCont.txt"), esperado);

    // Error lines are compared exactly, field by field. The first subject carries an accent and
    // the other two do not, so a change to either spelling breaks the comparison.
    const std::vector<generation::LinhaErro> erros = {
        linhaErro(2, "CONTA CONTÁBIL", "777-1", "INFORMAÇÃO DE RELACIONAMENTO DE CODIGO DO TCE INVÁLIDO",
                  SOLUCAO_RELACIONAMENTO),
        linhaErro(2, "CONTA CONTABIL", "111110300-888-888", "INFORMAÇÃO DE AGENCIA INVÁLIDO",
                  SOLUCAO_CONTA_CORRENTE),
        linhaErro(2, "CONTA CONTABIL", "111110400--", "INFORMAÇÃO DE CONTA INVÁLIDO", SOLUCAO_CONTA_CORRENTE),
    };
    EXPECT_EQ(errosDoArquivo(c, 2), erros);

    const auto* s = c.status("ContaCont.txt");
    ASSERT_NE(s, nullptr);
    // A logged error sets the file's status to 0, while its four body records are still counted.
    EXPECT_EQ(codigoSituacao(s->status), "0");
    EXPECT_EQ(s->linhas, "4");
}

// Accounts without a bank reach the file only through a movement, and an account with
// movements and no court sequence stops the run before any file.
TEST(Arquivo002, ContasMovimentadasSemRelacionamentoRecusamAGeracao) {
    CenarioGeracao c;
    planoDeContasTce(c);
    // Both nullopt here and the empty string below count as having no court sequence. Either one,
    // on an account moved in the month, refuses the whole run.
    conta(c, "211000000", "Fornecedores a pagar", std::nullopt, "A", "C");
    movimento(c, "211000000", "2012-01-05");
    conta(c, "311000000", "Pessoal e encargos", "", "A", "D");
    movimento(c, "311000000", "2012-01-06");

    const auto r = c.gerar(c.parametros());
    // A refusal stops everything before writing: no ContaCont file, no status row and nothing in
    // the last log.
    EXPECT_EQ(r.desfecho, generation::DesfechoGeracao::Recusado);
    // The lines of the message are separated by a bare \r, and the comparison is exact.
    EXPECT_EQ(r.mensagem.texto,
              "Existem Contas não relacionadas!\rCorrija o Relacionamento Acessando o Menu: \r\r"
              ">\"Relacionamento das Tabelas\"\r>>\"Relacionamento do Plano de Contas\", antes de Continuar!");
    EXPECT_FALSE(fs::exists(c.saida / "ContaCont.txt"));
    EXPECT_EQ(c.status("ContaCont.txt"), nullptr);
    EXPECT_TRUE(c.ultimoLog.empty());
}

// ---------------------------------------------------------------------------------------
// 003 and 004

namespace {

// A plan in force since 2010: programme key 7 shows code 0012 and has two indicators;
// programme 9 (code 0020) has only an excluded action; programme key 12 (code 0007) is not
// in the plan, and its indicator must not be taken for programme 0012.
void planoPpa(CenarioGeracao& c) {
    // The LDO row (CODLEI 0) is not used as the plan. The plan years 2010 and 2013 come from the
    // PPA row CODLEI 1, which every programme and indicator below references.
    c.sql("INSERT INTO PPA_CADASTRO (CODLEI, MODULO, TIPO_LANC, LEI, ANOINI, ANOFIM, DTINIALT) "
          "VALUES (0, 'LDO', 'NV', '90/2010', 2011, 2011, '2010-06-01')");
    c.sql("INSERT INTO PPA_CADASTRO (CODLEI, MODULO, TIPO_LANC, LEI, ANOINI, ANOFIM, DTINIALT) "
          "VALUES (1, 'PPA', 'NV', '100/2009', 2010, 2013, '2010-01-01')");
    // CODLEI 2 is a later law; here it only carries the exclusion of action 71.
    c.sql("INSERT INTO PPA_CADASTRO (CODLEI, MODULO, TIPO_LANC, LEI, ANOINI, ANOFIM, DTINIALT) "
          "VALUES (2, 'PPA', 'IN', '150/2011', 2014, 2017, '2011-06-01')");
    // The objective holds a double space, CR LF, accents and a doubled quote. The expected record
    // reduces it to AMPLIAR O ACESSO A ESCOLA DOESTE in one 120-character field.
    c.sql("INSERT INTO TABPROGRAMA (PROGRAMA, NOME, OBJETIVO) VALUES ('0012', 'Educação Básica', "
          "'Ampliar  o acesso' || ASCII_CHAR(13) || ASCII_CHAR(10) || ' à escola d''Oeste')");
    c.sql("INSERT INTO TABPROGRAMA (PROGRAMA, NOME) VALUES ('0020', 'Gestão Administrativa')");
    c.sql("INSERT INTO TABPROGRAMA (PROGRAMA, NOME) VALUES ('0007', 'Saúde')");
    c.sql("INSERT INTO PPA_PROGRAMA (CODPROG, PROGRAMA, TIPO_LANC, CODLEI, PPA, LDO, LOA) "
          "VALUES (7, '0012', 'NV', 1, 'S', 'S', 'S')");
    c.sql("INSERT INTO PPA_PROGRAMA (CODPROG, PROGRAMA, TIPO_LANC, CODLEI, PPA, LDO, LOA) "
          "VALUES (9, '0020', 'NV', 1, 'S', 'N', 'N')");
    // PPA 'N' keeps programme 0007 out of ProgramaPPA, and with it indicator 99.
    c.sql("INSERT INTO PPA_PROGRAMA (CODPROG, PROGRAMA, TIPO_LANC, CODLEI, PPA, LDO, LOA) "
          "VALUES (12, '0007', 'NV', 1, 'N', 'N', 'N')");
    // The four yearly values of action 70 sum to 1000.50 + 2000 + 3000 + 4000 = 10000.50. This is
    // written in 16 digits with no point: 0000000001000050.
    c.sql("INSERT INTO PPA_ACOES (CODACAO, CODPROG, PROJATIV, EMPRESA, PODER, ORGAO, UNIDADE, TIPO_LANC, CODLEI, "
          "ANO1, ANO2, ANO3, ANO4) VALUES (70, 7, '2001', 1, '02', '01', '0101', 'NV', 1, 1000.50, 2000, 3000, 4000)");
    c.sql("INSERT INTO PPA_ACOES (CODACAO, CODPROG, PROJATIV, EMPRESA, PODER, ORGAO, UNIDADE, TIPO_LANC, CODLEI, "
          "ANO1, ANO2, ANO3, ANO4) VALUES (71, 9, '2002', 1, '02', '01', '0101', 'NV', 1, 5000, 5000, 5000, 5000)");
    // Marked EX under law 2, action 71 drops out of programme 0020's total, which leaves that
    // total at zero.
    c.sql("INSERT INTO PPA_ACAOALT (CODACAO, CODLEI, SITUACAO) VALUES (71, 2, 'EX')");
    c.sql("INSERT INTO PPA_METAS (CODMETA, CODPROG, DESCRICAO, UNIDADE, TIPO_LANC, CODLEI, INDICER, INDICEF) "
          "VALUES (31, 7, 'Taxa de matrícula (%)', '%', 'NV', 1, 85.50, 95.00)");
    // An index of 0 is written as ZERO_16 in the final index field of indicator 32.
    c.sql("INSERT INTO PPA_METAS (CODMETA, CODPROG, DESCRICAO, UNIDADE, TIPO_LANC, CODLEI, INDICER, INDICEF) "
          "VALUES (32, 7, 'Índice de evasão', '%', 'NV', 1, 12.25, 0)");
    c.sql("INSERT INTO PPA_METAS (CODMETA, CODPROG, DESCRICAO, UNIDADE, TIPO_LANC, CODLEI, INDICER, INDICEF) "
          "VALUES (99, 12, 'Indicador de outro programa', '%', 'NV', 1, 1, 2)");
}

}  // namespace

TEST(Arquivo003, ProgramasDoPlanoComTotalEAnos) {
    CenarioGeracao c;
    planoPpa(c);
    c.gerar(c.parametros());

    const std::vector<std::string> esperado = {
        header("ProgramaPPA"),
        "1"                                                 // record type
            + std::string("  12")                           // programme code
            + "  "                                          // blank
            + esq("EDUCACAO BASICA", 50)                    // programme name
            + "1234"                                        // managing unit
            + "    "                                        // blank
            + esq("AMPLIAR O ACESSO A ESCOLA DOESTE", 120)  // objective, one line, cleaned
            + "0000000001000050"                            // 1000.50 + 2000 + 3000 + 4000
            + "2010"                                        // plan first year
            + "2013"                                        // plan last year
            + seq(2),
        "1" + std::string("  20") + "  " + esq("GESTAO ADMINISTRATIVA", 50) + "1234" + "    "
            + brancos(120)                                  // no objective
            + ZERO_16                                       // no valid action
            + "2010" + "2013" + seq(3),
        trailer(4),
    };
    EXPECT_EQ(c.linhas("ProgramaPPA.txt"), esperado);
    EXPECT_EQ(statusDe(c, "ProgramaPPA.txt"), "1");
}

TEST(Arquivo004, IndicadoresPelaChaveComOCodigoDoPrograma) {
    CenarioGeracao c;
    planoPpa(c);
    c.gerar(c.parametros());

    // Indicator 31 writes 85.50 as 0000000000008550 and 95.00 as 0000000000009500, two implied
    // decimals in 16 digits.
    const std::vector<std::string> esperado = {
        header("IndProg"),
        "1"                                        // record type
            + std::string("    31")                // indicator code
            + "1234"                               // managing unit
            + "  12"                               // programme code, not its key 7
            + esq("TAXA DE MATRICULA (%)", 120)    // indicator
            + "0000000000008550"                   // reference index
            + "0000000000009500"                   // final index
            + "2010"                               // plan first year
            + "2013"                               // plan last year
            + seq(2),
        "1" + std::string("    32") + "1234" + "  12" + esq("INDICE DE EVASAO", 120)
            + "0000000000001225" + ZERO_16 + "2010" + "2013" + seq(3),
        trailer(4),
    };
    EXPECT_EQ(c.linhas("IndProg.txt"), esperado);
    EXPECT_EQ(statusDe(c, "IndProg.txt"), "1");
}

// A plan without its law row and without indicators: blank plan years, and an indicator
// file of header and trailer only.
TEST(Arquivo003, PlanoSemLeiNemIndicadores) {
    CenarioGeracao c;
    c.sql("INSERT INTO TABPROGRAMA (PROGRAMA, NOME) VALUES ('0040', 'Saneamento')");
    // Without a CODLEI no law row supplies the plan years, so both year fields are written as four
    // blanks.
    c.sql("INSERT INTO PPA_PROGRAMA (CODPROG, PROGRAMA, TIPO_LANC, PPA) VALUES (4, '0040', 'NV', 'S')");
    c.gerar(c.parametros());

    const std::vector<std::string> programas = {
        header("ProgramaPPA"),
        "1" + std::string("  40") + "  " + esq("SANEAMENTO", 50) + "1234" + "    " + brancos(120) + ZERO_16
            + brancos(4)   // plan first year
            + brancos(4)   // plan last year
            + seq(2),
        trailer(3),
    };
    EXPECT_EQ(c.linhas("ProgramaPPA.txt"), programas);
    // With no indicators the file is still written, with header and trailer only, and its status
    // reports 0 records.
    EXPECT_EQ(c.linhas("IndProg.txt"), (std::vector<std::string>{header("IndProg"), trailer(2)}));
    const auto* s = c.status("IndProg.txt");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(codigoSituacao(s->status), "1");
    EXPECT_EQ(s->linhas, "0");
}

// ---------------------------------------------------------------------------------------
// 005 to 008

namespace {

// The budget of entity 1 (unit 1234) and of entity 2 (unit 9999, never sent here).
void orcamento(CenarioGeracao& c) {
    // Entity 2 owns unit 9999. Its organ 01/01, unit 010101, programme 0040 and action 2100 appear
    // in none of the files, which carry unit 1234 only.
    c.sql("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (2, 'CAMARA MUNICIPAL', 9999, '2')");
    c.sql("INSERT INTO TABORGAO (PODER, ORGAO, NOME) VALUES ('02', '01', 'Secretaria de Educação')");
    c.sql("INSERT INTO TABORGAO (PODER, ORGAO, NOME) VALUES ('01', '01', 'Câmara de Vereadores')");
    c.sql("INSERT INTO TABUNIDADE (CODLO, PODER, ORGAO, UNIDADE, NOME) "
          "VALUES ('020101', '02', '01', '0101', 'Fundo Municipal de Educação')");
    c.sql("INSERT INTO TABUNIDADE (CODLO, PODER, ORGAO, UNIDADE, NOME) "
          "VALUES ('010101', '01', '01', '0101', 'Secretaria da Câmara')");
    // Names reach the files in upper case without accents, so 'Gestão Administrativa' becomes
    // GESTAO ADMINISTRATIVA.
    for (const char* p : {"('0012', 'Educação Básica')", "('0020', 'Gestão Administrativa')",
                          "('0030', 'Encargos Especiais')", "('0040', 'Legislativo')"})
        c.sql(std::string("INSERT INTO TABPROGRAMA (PROGRAMA, NOME) VALUES ") + p);
    // The TIPO column drives the action type in ProjAtv: 1 and 2 are kept, 3 and 4 are both
    // written as 3, and 5 as a blank.
    for (const char* a : {"('2001', 'Manutenção do Ensino', '2')", "('1001', 'Construção de Escola', '1')",
                          "('0001', 'Encargos da Dívida', '4')", "('0002', 'Reserva de Contingência', '3')",
                          "('5001', 'Ação sem tipo', '5')", "('1002', 'Reforma de Creche', '1')",
                          "('1003', 'Obra Extra', '1')", "('1004', 'Obra com Dotação', '1')",
                          "('2100', 'Manutenção da Câmara', '2')"})
        c.sql(std::string("INSERT INTO TABPROJATIV (PROJATIV, NOME, TIPO) VALUES ") + a);
    const std::string desorc =
        "INSERT INTO DESORC (EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, DOTAC) "
        "VALUES ";
    // Programme 0012 totals 1500.00 + 250.75 = 1750.75 in the budget table.
    c.sql(desorc + "(1, '02', '01', '0101', '020101', '12', '361', '0012', '2001', 1500.00)");
    c.sql(desorc + "(1, '02', '01', '0101', '020101', '12', '365', '0012', '1001', 250.75)");
    c.sql(desorc + "(1, '02', '01', '0101', '020101', '04', '122', '0020', '0001', 500.00)");
    // Both rows of programme 0030 have a NULL appropriation. This gives its zero value and the
    // VALOR NÃO INFORMADO error checked in the Programa test.
    c.sql(desorc + "(1, '02', '01', '0101', '020101', '28', '846', '0030', '0002', NULL)");
    c.sql(desorc + "(1, '02', '01', '0101', '020101', '28', '846', '0030', '5001', NULL)");
    c.sql(desorc + "(2, '01', '01', '0101', '010101', '01', '031', '0040', '2100', 900.00)");
    const std::string desdis =
        "INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, "
        "DOTAC, EXTRA) VALUES ";
    // Programme 0012 in the distribution table sums 1000 + 0 + 0 + 100 = 1100. Because this
    // differs from 1750.75, it gives a second Programa record.
    c.sql(desdis + "(1, 1, '02', '01', '0101', '020101', '12', '361', '0012', '2001', 1000.00, 'N')");
    c.sql(desdis + "(2, 1, '02', '01', '0101', '020101', '04', '122', '0020', '0001', 500.00, 'N')");
    c.sql(desdis + "(3, 1, '02', '01', '0101', '020101', '12', '365', '0012', '1002', 0, 'N')");
    // With EXTRA 'S', action 1003 is absent from ProjAtv, while 1002, with the same zero value and
    // 'N', is present. Action 1004, at 100.00 here, is absent too.
    c.sql(desdis + "(4, 1, '02', '01', '0101', '020101', '12', '365', '0012', '1003', 0, 'S')");
    c.sql(desdis + "(5, 1, '02', '01', '0101', '020101', '12', '365', '0012', '1004', 100.00, 'N')");
    c.sql(desdis + "(6, 2, '01', '01', '0101', '010101', '01', '031', '0040', '2100', 0, 'N')");
}

}  // namespace

// All tests of the fixture read the results of one generation run over orcamento, made once in
// SetUpTestSuite. A test that changed the scenario or ran gerar again would alter what the others
// see.
class Arquivo005a008 : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        cenario = new CenarioGeracao;
        orcamento(*cenario);
        cenario->gerar(cenario->parametros());
    }
    static void TearDownTestSuite() {
        delete cenario;
        cenario = nullptr;
    }
    static CenarioGeracao* cenario;
};
// The static pointer needs this definition outside the class, as a non-inline static data member
// does.
CenarioGeracao* Arquivo005a008::cenario = nullptr;

TEST_F(Arquivo005a008, Orgao) {
    const std::vector<std::string> esperado = {
        header("Orgao"),
        "1"                                       // record type
            + std::string("2012")                 // exercise year
            + "1234"                              // managing unit
            + " 201"                              // power 02 and organ 01
            + esq("SECRETARIA DE EDUCACAO", 50)   // organ name
            + "     1"                            // entity type
            + "52998224725"                       // CPF digits
            + "1"                                 // fixed code
            + "01012009"                          // mandate start date
            + " 1"                                // fixed code
            + seq(2),
        trailer(3),
    };
    // Only organ 02/01 appears: organ 01/01 is budgeted only by entity 2.
    EXPECT_EQ(cenario->linhas("Orgao.txt"), esperado);
    EXPECT_EQ(statusDe(*cenario, "Orgao.txt"), "1");
}

TEST_F(Arquivo005a008, UnidadeOrcamentaria) {
    const std::vector<std::string> esperado = {
        header("UnidOrca"),
        "1"                                            // record type
            + std::string("2012")                      // exercise year
            + "1234"                                   // managing unit
            + " 101"                                   // budget unit code
            + esq("FUNDO MUNICIPAL DE EDUCACAO", 50)   // budget unit name
            + "000000"                                 // fixed code
            + " 201"                                   // organ code
            + seq(2),
        trailer(3),
    };
    // Unit '0101' is written ' 101', followed by its organ ' 201'; unit 010101 of entity 2 is left
    // out.
    EXPECT_EQ(cenario->linhas("UnidOrca.txt"), esperado);
    EXPECT_EQ(statusDe(*cenario, "UnidOrca.txt"), "1");
}

TEST_F(Arquivo005a008, ProgramaComSomasDoOrcamentoEDaDistribuicao) {
    const auto linhas = cenario->linhas("Programa.txt");
    // The file holds a header, four bodies and a trailer; the trailer's number equals its own
    // line, 6.
    ASSERT_EQ(linhas.size(), 6u);
    EXPECT_EQ(linhas.front(), header("Programa"));
    EXPECT_EQ(linhas.back(), trailer(6));
    // The body is built without its sequence field. The records are compared as sorted lists, so
    // their order in the file is not checked.
    auto registro = [](const char* programa, const char* nome, const char* valor) {
        return "1"                     // record type
               + std::string(programa) // programme code
               + "0" + "0"             // fixed codes
               + esq(nome, 50)         // programme name
               + "1234"                // managing unit
               + "2012"                // exercise year
               + brancos(120)          // blank
               + valor;                // programme appropriation
    };
    // Programme 0012 yields two records because its budget and distribution sums differ. Programme
    // 0020, at 500.00 in both tables, yields only one.
    EXPECT_EQ(corposOrdenados(linhas),
              ordenados({
                  registro("  12", "EDUCACAO BASICA", "0000000000175075"),   // budget 1500.00 + 250.75
                  registro("  12", "EDUCACAO BASICA", "0000000000110000"),   // distribution 1000 + 0 + 0 + 100
                  registro("  20", "GESTAO ADMINISTRATIVA", "0000000000050000"),  // the same sum in both
                  registro("  30", "ENCARGOS ESPECIAIS", ZERO_16.c_str()),   // no appropriation
              }));

    // The null sum is written as zero and reported.
    const auto erros = errosDoArquivo(*cenario, 7);
    // Only programme 0030 is reported. Searching the ID for 0030 avoids pinning down the ID's full
    // format.
    ASSERT_EQ(erros.size(), 1u);
    EXPECT_EQ(erros[0].TIPO, "VALOR NÃO INFORMADO");
    EXPECT_NE(erros[0].ID.find("0030"), std::string::npos) << erros[0].ID;
    // The logged error sets Programa's status to 0.
    EXPECT_EQ(statusDe(*cenario, "Programa.txt"), "0");
}

TEST_F(Arquivo005a008, ProjetoAtividade) {
    const auto linhas = cenario->linhas("ProjAtv.txt");
    ASSERT_EQ(linhas.size(), 8u);
    EXPECT_EQ(linhas.front(), header("ProjAtv"));
    EXPECT_EQ(linhas.back(), trailer(8));
    // The 655 characters are the 645 that the lambda below builds (1 + 4 + 4 + 1 + 4 + 255 + 120 +
    // 6 + 2 + 4 + 4 + 120 + 120) plus 10 more.
    for (std::size_t i = 1; i + 1 < linhas.size(); ++i) EXPECT_EQ(linhas[i].size(), 655u) << i;
    auto registro = [](const char* tipo, const char* projativ, const char* nome, const char* funcao,
                       const char* subfuncao, const char* programa) {
        return "1"                       // record type
               + std::string("2012")     // exercise year
               + "1234"                  // managing unit
               + tipo                    // action type
               + projativ                // project/activity code
               + esq(nome, 255)          // name
               + brancos(120)            // blank
               + "000000"                // fixed code
               + funcao                  // function
               + subfuncao               // subfunction
               + programa                // programme code
               + brancos(120)            // blank
               + brancos(120);           // blank
    };
    // Project codes lose leading zeros, so '0001' becomes '   1'. Function '04' becomes ' 4', and
    // the subfunction and programme take four places each, ' 122' and '  20'.
    EXPECT_EQ(corposOrdenados(linhas),
              ordenados({
                  registro("2", "2001", "MANUTENCAO DO ENSINO", "12", " 361", "  12"),
                  registro("1", "1001", "CONSTRUCAO DE ESCOLA", "12", " 365", "  12"),
                  registro("3", "   1", "ENCARGOS DA DIVIDA", " 4", " 122", "  20"),      // TIPO 4
                  registro("3", "   2", "RESERVA DE CONTINGENCIA", "28", " 846", "  30"), // TIPO 3
                  registro(" ", "5001", "ACAO SEM TIPO", "28", " 846", "  30"),           // TIPO 5
                  // Only in the distribution, without appropriation, budgetary.
                  registro("1", "1002", "REFORMA DE CRECHE", "12", " 365", "  12"),
              }));
    EXPECT_EQ(statusDe(*cenario, "ProjAtv.txt"), "1");
}

TEST(Arquivo005, TipoDaEntidade) {
    // tipo is the value written to TABEMPRESA.TIPO, with nullopt bound as NULL; campo is the
    // expected six-character entity-type field.
    struct Caso {
        std::optional<std::string> tipo;
        std::string campo;
    };
    // Only 1, 2 and 3 map to themselves; 4, the empty string and NULL all give 3.
    const std::vector<Caso> casos = {
        {"1", "     1"}, {"2", "     2"}, {"3", "     3"}, {"4", "     3"}, {"", "     3"}, {std::nullopt, "     3"},
    };
    for (const auto& caso : casos) {
        // Failures are labelled by case; the NULL case shows as (nulo) and the empty-string case
        // with an empty label.
        SCOPED_TRACE(caso.tipo.value_or("(nulo)"));
        // A fresh scenario per case keeps one case's TIPO from reaching the next.
        CenarioGeracao c;
        c.sql("UPDATE TABEMPRESA SET TIPO = ? WHERE EMPRESA = 1",
              {caso.tipo ? database::Valor(*caso.tipo) : database::Valor(nullptr)});
        c.sql("INSERT INTO TABORGAO (PODER, ORGAO, NOME) VALUES ('03', '02', 'Fundo de Saúde')");
        // One budget row of power 03 and organ 02 is enough to send that organ, written ' 302'.
        c.sql("INSERT INTO DESORC (EMPRESA, PODER, ORGAO, UNIDADE, PROGRAMA, PROJATIV, DOTAC) "
              "VALUES (1, '03', '02', '0001', '0010', '2001', 10)");
        c.gerar(c.parametros());
        const std::vector<std::string> esperado = {
            header("Orgao"),
            "1" + std::string("2012") + "1234" + " 302" + esq("FUNDO DE SAUDE", 50)
                + caso.campo   // entity type
                + "52998224725" + "1" + "01012009" + " 1" + seq(2),
            trailer(3),
        };
        EXPECT_EQ(c.linhas("Orgao.txt"), esperado);
    }
}

// ---------------------------------------------------------------------------------------
// Months other than January, empty selections

TEST(Arquivos001a008, MarcoSemArquivosIniciais) {
    CenarioGeracao c;
    planoDeContasTce(c);
    orcamento(c);
    // A programme and an indicator exist in the plan, yet the March run writes no ProgramaPPA or
    // IndProg.
    c.sql("INSERT INTO PPA_PROGRAMA (CODPROG, PROGRAMA, TIPO_LANC, PPA) VALUES (7, '0012', 'NV', 'S')");
    c.sql("INSERT INTO PPA_METAS (CODMETA, CODPROG, DESCRICAO, TIPO_LANC, INDICER, INDICEF) "
          "VALUES (31, 7, 'Taxa de matricula', 'NV', 85.50, 95.00)");
    conta(c, "211000000", "Fornecedores a pagar", "30", "A", "C");
    movimento(c, "211000000", "2012-03-05");
    // Moved before March: not new in March.
    conta(c, "311000000", "Pessoal e encargos", "31", "A", "D");
    movimento(c, "311000000", "2012-02-10");
    movimento(c, "311000000", "2012-03-10");

    // Naming March sets the reference period to 201203.
    auto p = c.parametros("03 - Março");
    c.gerar(p);

    arquivoNuncaProduzido(c, "Cargos.txt");
    const std::vector<std::string> contas = {
        header("ContaCont"),
        "1" + std::string("2012") + "1234" + esq("211000000", 34) + "6"
            + "201203"   // reference period
            + brancos(34) + "  30" + "   0" + esq("FORNECEDORES A PAGAR", 50) + "S   " + "C" + "1"
            + brancos(26) + seq(2),
        trailer(3),
    };
    EXPECT_EQ(c.linhas("ContaCont.txt"), contas);
    EXPECT_EQ(statusDe(c, "ContaCont.txt"), "1");
    // ProgramaPPA through ProjAtv are produced only in January here: in March none is written and
    // none gets a status.
    for (const char* nome :
         {"ProgramaPPA.txt", "IndProg.txt", "Orgao.txt", "UnidOrca.txt", "Programa.txt", "ProjAtv.txt"}) {
        EXPECT_EQ(c.status(nome), nullptr) << nome;
        EXPECT_FALSE(fs::exists(c.saida / nome)) << nome;
    }

    // Showing only the filled items, the offices file leaves no row.
    p.somentePreenchidos = true;
    c.gerar(p);
    EXPECT_EQ(c.status("Cargos.txt"), nullptr);
    EXPECT_EQ(statusDe(c, "ContaCont.txt"), "1");
}

TEST(Arquivos001a008, SelecaoVaziaApagaArquivoAntigo) {
    CenarioGeracao c;
    const std::vector<std::string> nomes = {"ContaCont.txt", "ProgramaPPA.txt", "IndProg.txt", "Orgao.txt",
                                            "UnidOrca.txt",  "Programa.txt",    "ProjAtv.txt"};
    fs::create_directories(c.saida);
    // Each stream is a temporary, closed at the end of its statement, so every old file is on disk
    // before gerar runs.
    for (const auto& nome : nomes) std::ofstream(c.saida / nome) << "arquivo do mes anterior\r\n";

    // The empty scenario selects nothing for any of the seven files.
    c.gerar(c.parametros());

    // Every old file must be gone, not left in place with last month's content.
    for (const auto& nome : nomes) semArquivo(c, nome);
    arquivoNuncaProduzido(c, "Cargos.txt");
}
