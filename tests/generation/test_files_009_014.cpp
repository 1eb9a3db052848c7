// Files 009 to 014 as a generation run writes them: the revenue and expense items with
// their court codes, the resource sources, the revenue forecast and the appropriation
// file with its split in parts. Every expected record is written out field by field from
// the court's layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "apoio_geracao.h"
#include "registros_esperados.h"

using namespace siga;
using namespace siga::teste;
namespace fs = std::filesystem;

namespace {

// The log rows of one file, by key: the order of the rows follows the selection's.
std::vector<generation::LinhaErro> errosPorChave(const CenarioGeracao& c, int arquivo) {
    auto v = errosDoArquivo(c, arquivo);
    std::sort(v.begin(), v.end(), [](const auto& a, const auto& b) { return a.ID < b.ID; });
    return v;
}

const std::string SOLUCAO_RECEITA =
    "INFORME NO MODULO ATUAL MENU \"RELACIONAMENTO DAS TABELAS\", \"RELACIONAMENTO DA RECEITA ORÇAMENTÁRIA\"";
const std::string SOLUCAO_DESPESA =
    "INFORME NO MODULO CONTAS MENU \"DESPESA\" - \"FICHA DA DESPESA\" - \"MANUTENCAO DAS FICHAS\", ORCAMENTARIO";
const std::string SOLUCAO_FONTE =
    "INFORME NO MODULO ATUAL MENU \"RELACIONAMENTO DAS TABELAS\", \"RELACIONAMENTO DAS FONTES DE RECURSO\"";

void receita(CenarioGeracao& c, int ficha, int empresa, const char* codre, const char* codTce, const char* extra,
             database::Valor totor) {
    c.sql("INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, COD_TCE, EXTRA, TOTOR) VALUES (?, ?, ?, ?, ?, ?)",
          {ficha, empresa, codre, codTce, extra, totor});
}

// ---------------------------------------------------------------------------------------
// 009

TEST(Arquivo009, ItensDaReceitaComOTipoDoTceEAsDuasVerificacoes) {
    CenarioGeracao c;
    outraUnidade(c);
    c.tabelaTce(courttables::ESP_RECEITA, {
                                              {"11120200", "IPTU", "S", 1},
                                              {"11120000", "IMPOSTOS SOBRE O PATRIMONIO", "N", 2},
                                              {"111202", "IPTU (CODIGO CURTO)", "S", 3},
                                          });
    c.sql("INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('1.1.1.2.02.00', 'Imposto Predial e Territorial Urbano')");
    c.sql("INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('1.1.1.2.00.00', 'Impostos sobre o Patrimônio')");
    c.sql("INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('1.1.1.3.05.00', 'Imposto s/ Serviços - ISS')");
    c.sql("INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('01.99', 'Receita sem correspondência')");
    c.sql("INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('1.1.1.2.99.00', 'Outros')");
    c.sql("INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('9.9.9.9', 'Extra')");
    // Two budget lines of one item give one record.
    receita(c, 1, 1, "1.1.1.2.02.00", "11120200", "N", 100);
    receita(c, 2, 1, "1.1.1.2.02.00", "11120200", "N", 200);
    receita(c, 3, 1, "1.1.1.2.00.00", "11120000", "N", 100);
    receita(c, 4, 1, "1.1.1.3.05.00", "1112.02.00", "N", 100);
    receita(c, 5, 1, "01.99", "19999999", "N", 100);
    receita(c, 6, 1, "1.1.1.2.99.00", "11120000-1", "N", 100);
    // Extra-budgetary, and another unit's: left out.
    receita(c, 7, 1, "9.9.9.9", "99999999", "S", 100);
    receita(c, 8, 2, "9.9.9.9", "99999999", "N", 100);

    const auto r = c.gerar(c.parametros());
    ASSERT_EQ(r.desfecho, generation::DesfechoGeracao::ComErros) << r.mensagem.texto;

    confereArquivo(c, "EspRec.txt", "EspRec",
                   {
                       // A code the court takes entries on: kind 1, no log row.
                       "1"                                                  // record type
                           + std::string("1234")                            // managing unit
                           + "11120200"                                     // local item, digits
                           + esq("IMPOSTO PREDIAL E TERRITORIAL URBANO", 50)  // name, clean
                           + "11120200"                                     // court item as stored
                           + "2012"                                         // exercise year
                           + "1",                                           // court item kind
                       // A heading of the court table (TIPO N): kind 2.
                       "1" + std::string("1234") + "11120000" + esq("IMPOSTOS SOBRE O PATRIMONIO", 50) + "11120000" +
                           "2012" + "2",
                       // Stored with separators: its first eight characters as they are; kind by
                       // the digits of those eight (111202, TIPO S).
                       "1" + std::string("1234") + "11130500" + esq("IMPOSTO S SERVICOS ISS", 50) + "1112.02." +
                           "2012" + "1",
                       // Not in the court table: kind 2; the local code loses its leading zero.
                       "1" + std::string("1234") + dir("199", 8) + esq("RECEITA SEM CORRESPONDENCIA", 50) +
                           "19999999" + "2012" + "2",
                       // Longer than the court's code: cut to eight; kind of 11120000 (N).
                       "1" + std::string("1234") + "11129900" + esq("OUTROS", 50) + "11120000" + "2012" + "2",
                   });

    // "11120000-1" fails both checks under one key: the log keeps the first.
    EXPECT_EQ(errosPorChave(c, 9),
              (std::vector<generation::LinhaErro>{
                  linhaErro(9, "ESPECIFICACAO DA RECEITA", "1112.02.00", "CODIGO INVALIDO", SOLUCAO_RECEITA),
                  linhaErro(9, "ESPECIFICACAO DA RECEITA", "11120000", "CODIGO NÃO RECEBE LANÇAMENTO",
                            SOLUCAO_RECEITA),
                  linhaErro(9, "ESPECIFICACAO DA RECEITA", "11120000-1", "CODIGO INVALIDO", SOLUCAO_RECEITA),
                  linhaErro(9, "ESPECIFICACAO DA RECEITA", "19999999", "CODIGO INVALIDO", SOLUCAO_RECEITA),
              }));
    EXPECT_EQ(statusDe(c, "EspRec.txt"), "0");
}

TEST(Arquivo009, CodigosValidosGeramSemErroESemDadosNaoHaArquivo) {
    CenarioGeracao c;
    c.tabelaTce(courttables::ESP_RECEITA, {{"11120200", "IPTU", "S", 1}});
    c.gerar(c.parametros());
    semArquivo(c, "EspRec.txt");

    c.sql("INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('1.1.1.2.02.00', 'IPTU')");
    receita(c, 1, 1, "1.1.1.2.02.00", "11120200", "N", 100);
    c.gerar(c.parametros());
    confereArquivo(c, "EspRec.txt", "EspRec",
                   {"1" + std::string("1234") + "11120200" + esq("IPTU", 50) + "11120200" + "2012" + "1"});
    EXPECT_TRUE(errosPorChave(c, 9).empty());
    EXPECT_EQ(statusDe(c, "EspRec.txt"), "1");
}

// Names typed in the accounting system: accents go, and a line break typed inside a
// name goes before the name is cleaned, so the two spaces around it become one.
TEST(Arquivo009, NomeSemAcentosESemQuebraDeLinha) {
    CenarioGeracao c;
    c.tabelaTce(courttables::ESP_RECEITA, {
                                              {"11120200", "IPTU", "S", 1},
                                              {"11222900", "TAXA DE LIMPEZA", "S", 2},
                                          });
    c.sql("INSERT INTO RECTAB (CODRE, NOMRE) VALUES (?, ?)", {"1.1.1.2.02.00", "Arrecadação de Água"});
    c.sql("INSERT INTO RECTAB (CODRE, NOMRE) VALUES (?, ?)", {"1.1.2.2.29.00", "Taxa de \r\n Limpeza"});
    receita(c, 1, 1, "1.1.1.2.02.00", "11120200", "N", 100);
    receita(c, 2, 1, "1.1.2.2.29.00", "11222900", "N", 100);

    const auto r = c.gerar(c.parametros());
    ASSERT_EQ(r.desfecho, generation::DesfechoGeracao::Sucesso) << r.mensagem.texto;

    confereArquivo(c, "EspRec.txt", "EspRec",
                   {
                       "1" + std::string("1234") + "11120200" + esq("ARRECADACAO DE AGUA", 50) + "11120200" +
                           "2012" + "1",
                       "1" + std::string("1234") + "11222900" + esq("TAXA DE LIMPEZA", 50) + "11222900" + "2012" +
                           "1",
                   });
    EXPECT_EQ(statusDe(c, "EspRec.txt"), "1");
}

// ---------------------------------------------------------------------------------------
// 010

void itemDespesa(CenarioGeracao& c, const char* catec, const char* nome, const char* categoria, const char* grupo,
                 const char* modalidade, const char* elemento, const char* desdobro) {
    c.sql("INSERT INTO TABCATEC (CATEC, NOME, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO) "
          "VALUES (?, ?, ?, ?, ?, ?, ?)",
          {catec, nome, categoria, grupo, modalidade, elemento, desdobro});
}

TEST(Arquivo010, ItensDaDespesaPeloCodigoDoTce) {
    CenarioGeracao c;
    c.tabelaTce(courttables::ESP_DESPESA, {
                                              {"33903000", "MATERIAL DE CONSUMO", "S", 1},
                                              {"33903001", "COMBUSTIVEIS", "S", 2},
                                              {"31901100", "VENCIMENTOS", "S", 3},
                                          });
    // Accounts of the court-related chart: an analytic one and a synthetic one.
    c.sql("INSERT INTO CONPLA_TCE (BALCO, TITCO, SEQ_TCE, TIPO) VALUES ('333903001', 'COMBUSTIVEIS', '1', 'A')");
    c.sql("INSERT INTO CONPLA_TCE (BALCO, TITCO, SEQ_TCE, TIPO) VALUES ('333903011', 'GENEROS', '2', 'S')");
    itemDespesa(c, "339030010000", "Combustíveis e lubrificantes", "3", "3", "90", "30", "01");
    itemDespesa(c, "339030110000", "Gêneros de alimentação", "3", "3", "90", "30", "11");
    itemDespesa(c, "319011000000", "Vencimentos", "3", "1", "90", "11", "00");
    itemDespesa(c, "319011000100", "Vencimentos - gratificação", "3", "1", "90", "11", "00");
    itemDespesa(c, "329021000000", "Juros da dívida", "3", "2", "90", "21", "00");

    c.gerar(c.parametros());

    confereArquivo(c, "EspDesp.txt", "EspDesp",
                   {
                       // Its own code is the court's; analytic account: kind 1.
                       "1"                                              // record type
                           + std::string("1234")                        // managing unit
                           + "33903001"                                 // local item, first 8 digits
                           + "33903001"                                 // court item
                           + esq("COMBUSTIVEIS E LUBRIFICANTES", 100)   // name, clean
                           + "2012"                                     // exercise year
                           + "1",                                       // item kind
                       // 33903011 and 33903010 unknown: the court's 33903000; synthetic account: 2.
                       "1" + std::string("1234") + "33903011" + "33903000" + esq("GENEROS DE ALIMENTACAO", 100) +
                           "2012" + "2",
                       // No account in the chart counts as synthetic: kind 2.
                       "1" + std::string("1234") + "31901100" + "31901100" + esq("VENCIMENTOS", 100) + "2012" + "2",
                       // Characters 10 and 11 are "10": kind 1 whatever the account.
                       "1" + std::string("1234") + "31901100" + "31901100" + esq("VENCIMENTOS GRATIFICACAO", 100) +
                           "2012" + "1",
                   });
    // No parent of 32902100 is known down to 30000000: no record (the others keep
    // consecutive numbers) and one log row with the last code tried.
    EXPECT_EQ(errosPorChave(c, 10), (std::vector<generation::LinhaErro>{linhaErro(
                                         10, "ESPECIFICACAO DA DESPESA", "30000000 - (329021000000)",
                                         "CODIGO INVALIDO", SOLUCAO_DESPESA)}));
    EXPECT_EQ(statusDe(c, "EspDesp.txt"), "0");
}

// ---------------------------------------------------------------------------------------
// 011

TEST(Arquivo011, FontesDeRecursoESemRelacionamento) {
    CenarioGeracao c;
    c.sql("INSERT INTO FONCODIGO (FONCODIGO, FONCODIGODESC, FONCODIGOTCE) VALUES ('01', 'Recursos Ordinários', '0102')");
    c.sql("INSERT INTO FONCODIGO (FONCODIGO, FONCODIGODESC, FONCODIGOTCE) VALUES ('99', 'Fonte não relacionada', NULL)");
    c.sql("INSERT INTO FONCODIGO (FONCODIGO, FONCODIGODESC, FONCODIGOTCE) VALUES ('98', 'Convênio - saúde', '  ')");

    c.gerar(c.parametros());

    confereArquivo(c, "Fonte.txt", "Fonte",
                   {
                       "1"                                      // record type
                           + std::string("1234")                // managing unit
                           + " 102"                             // court source
                           + "   1"                             // local source
                           + esq("RECURSOS ORDINARIOS", 80)     // description, clean
                           + "2012",                            // exercise year
                       // Not related: four spaces, record kept.
                       "1" + std::string("1234") + "    " + "  99" + esq("FONTE NAO RELACIONADA", 80) + "2012",
                       "1" + std::string("1234") + "    " + "  98" + esq("CONVENIO SAUDE", 80) + "2012",
                   });
    const std::string erro = "NÃO EXISTE RELACIONAMENTO ENTRE OS COGIDOS DO \"ORLA\" COM O \"SIGFIS\"";
    EXPECT_EQ(errosPorChave(c, 11), (std::vector<generation::LinhaErro>{
                                         linhaErro(11, "FONTE DE RECURSO", "98", erro, SOLUCAO_FONTE),
                                         linhaErro(11, "FONTE DE RECURSO", "99", erro, SOLUCAO_FONTE),
                                     }));
    EXPECT_EQ(statusDe(c, "Fonte.txt"), "0");
}

// ---------------------------------------------------------------------------------------
// 012

TEST(Arquivo012, PrevisaoPorItemEmValorAbsoluto) {
    CenarioGeracao c;
    outraUnidade(c);
    receita(c, 1, 1, "1.1.1.2.02.00", "11120200", "N", format::Decimal{100050, 2});
    receita(c, 2, 1, "1.1.1.2.02.00", "11120200", "N", format::Decimal{25025, 2});
    receita(c, 3, 1, "1.7.2.1.01.02", "17210102", "N", format::Decimal{-15000, 2});
    receita(c, 4, 1, "1.9.1.0.99.00", "19109900", "N", nullptr);
    receita(c, 5, 1, "9.9.9.9", "99999999", "S", 700);
    receita(c, 6, 2, "1.1.1.2.02.00", "11120200", "N", 900);

    c.gerar(c.parametros());

    confereArquivo(c, "PrevRec.txt", "PrevRec",
                   {
                       "1"                          // record type
                           + std::string("2012")    // exercise year
                           + "1234"                 // managing unit
                           + "11120200"             // revenue item, digits
                           + centavos(125075),      // 1000.50 + 250.25
                       // A sum of -150.00 goes as 150.00.
                       "1" + std::string("2012") + "1234" + "17210102" + centavos(15000),
                       // No forecast at all: zero, and the log says so.
                       "1" + std::string("2012") + "1234" + "19109900" + ZERO_16,
                   });
    EXPECT_EQ(errosPorChave(c, 12), (std::vector<generation::LinhaErro>{valorAusente(
                                        12, "PrevRec.txt RECEITA 1.9.1.0.99.00", "PREVISÃO DA RECEITA")}));
    EXPECT_EQ(statusDe(c, "PrevRec.txt"), "0");
}

// ---------------------------------------------------------------------------------------
// 013 and 014

// A budgetary distribution line of entity 1 (unit 1234) unless told otherwise.
struct Dotacao {
    int ficha;
    const char* catec;
    const char* categoria;
    const char* grupo;
    const char* modalidade;
    const char* elemento;
    const char* desdobro;
    const char* poder;
    const char* orgao;
    const char* unidade;
    const char* funcao;
    const char* subfuncao;
    const char* programa;
    database::Valor projativ;
    const char* fonte;
    database::Valor dotac;
    const char* dtInserir;
    int empresa = 1;
    const char* extra = "N";
};

void dotacao(CenarioGeracao& c, const Dotacao& d) {
    c.sql("INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, "
          "CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, FONCODIGO, DOTAC, EXTRA, DT_INSERIR) "
          "VALUES (?, ?, ?, ?, ?, '0001', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
          {d.ficha, d.empresa, d.poder, d.orgao, d.unidade, d.funcao, d.subfuncao, d.programa, d.projativ, d.catec,
           d.categoria, d.grupo, d.modalidade, d.elemento, d.desdobro, d.fonte, d.dotac, d.extra,
           std::string(d.dtInserir)});
}

void contaTce(CenarioGeracao& c, const char* balco, const char* tipo, database::Valor n6 = nullptr) {
    c.sql("INSERT INTO CONPLA_TCE (BALCO, TITCO, SEQ_TCE, TIPO, N6) VALUES (?, 'CONTA', '1', ?, ?)",
          {balco, tipo, n6});
}

// The budget of these tests: material de consumo at element level (a synthetic account
// with two analytic accounts under it), salaries and services.
void orcamento(CenarioGeracao& c) {
    outraUnidade(c);
    c.sql("INSERT INTO FONCODIGO (FONCODIGO, FONCODIGODESC, FONCODIGOTCE) VALUES ('01', 'Recursos Ordinarios', '0102')");
    contaTce(c, "333903000", "S");
    contaTce(c, "333903001", "A", "333903000");
    contaTce(c, "333903002", "A", "333903000");
    contaTce(c, "331901100", "A");
    contaTce(c, "333903900", "A");
    itemDespesa(c, "339030010000", "Combustíveis", "3", "3", "90", "30", "01");
    itemDespesa(c, "339030020000", "Gêneros alimentícios", "3", "3", "90", "30", "02");
}

// The record of a line of the budget (unit 1234, 2012).
std::string registro013(const std::string& item, const std::string& unidade, const std::string& tipoAcao,
                        const std::string& projativ, const std::string& fonte, const std::string& funcao,
                        const std::string& subfuncao, const std::string& programa, const std::string& valor,
                        const std::string& orgao) {
    return "1"                  // record type
           + std::string("1234")  // managing unit
           + item               // expense item, first 8 digits
           + dir(unidade, 4)    // budget unit
           + "2012"             // exercise year
           + tipoAcao           // action type
           + dir(projativ, 4)   // project/activity
           + dir(fonte, 4)      // court source
           + dir(funcao, 2)     // function
           + dir(subfuncao, 4)  // subfunction
           + dir(programa, 4)   // programme
           + valor              // appropriation
           + " "                // blank
           + "000000"           // fixed code
           + "000000"           // fixed code
           + dir(orgao, 4);     // power and organ
}

TEST(Arquivo013, JaneiroLevaTodasAsLinhasEOsItensAnaliticosComZero) {
    CenarioGeracao c;
    orcamento(c);
    dotacao(c, {1, "339030000000", "3", "3", "90", "30", "00", "02", "03", "0301", "12", "361", "0015", "2005", "01",
                format::Decimal{1500000, 2}, "10.10.2011"});
    // An operação especial without appropriation and from a source the system does not know.
    dotacao(c, {2, "319011000000", "3", "1", "90", "11", "00", "02", "02", "0201", "04", "122", "0001", "0012", "77",
                nullptr, "10.10.2011"});
    // No project/activity.
    dotacao(c, {3, "339039000000", "3", "3", "90", "39", "00", "02", "03", "0301", "12", "365", "0016", nullptr, "01",
                0, "10.10.2011"});
    // Left out: extra-budgetary, another unit's, an element without account in the chart.
    dotacao(c, {4, "339039000000", "3", "3", "90", "39", "00", "02", "03", "0301", "12", "365", "0016", "2010", "01",
                500, "10.10.2011", 1, "S"});
    dotacao(c, {5, "339039000000", "3", "3", "90", "39", "00", "01", "01", "0101", "01", "031", "0002", "2001", "01",
                500, "10.10.2011", 2});
    dotacao(c, {6, "449052000000", "4", "4", "90", "52", "00", "02", "03", "0301", "12", "365", "0016", "1001", "01",
                500, "10.10.2011"});

    c.gerar(c.parametros());

    confereArquivo(c, "Dotacao.txt", "Dotacao",
                   {
                       registro013("33903000", "301", "2", "2005", "102", "12", "361", "15", centavos(1500000), "203"),
                       // Code 0012: action type 3; unknown source: 0; null appropriation: zero.
                       registro013("31901100", "201", "3", "12", "0", "4", "122", "1", ZERO_16, "202"),
                       // No project/activity: blank type and code.
                       registro013("33903900", "301", " ", "", "102", "12", "365", "16", ZERO_16, "203"),
                       // The local items under the analytic accounts of 333903000, with line 1's
                       // budget data and appropriation 0.
                       registro013("33903001", "301", "2", "2005", "102", "12", "361", "15", ZERO_16, "203"),
                       registro013("33903002", "301", "2", "2005", "102", "12", "361", "15", ZERO_16, "203"),
                   });
    EXPECT_EQ(errosPorChave(c, 13), (std::vector<generation::LinhaErro>{valorAusente(
                                        13, "Dotacao.txt 319011000000 UO 0201 PA 0012 FT 77", "DOTAÇÃO")}));
    EXPECT_EQ(statusDe(c, "Dotacao.txt"), "0");

    // 014 is listed and never written.
    arquivoNuncaProduzido(c, "LimiteCred.txt");
}

TEST(Arquivo013, MesSemArquivosIniciaisLevaSoAsLinhasIncluidasNoMes) {
    CenarioGeracao c;
    orcamento(c);
    c.sql("INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('1.1.1.2.02.00', 'IPTU')");
    receita(c, 1, 1, "1.1.1.2.02.00", "11120200", "N", 100);
    const auto linha = [&](int ficha, const char* projativ, const char* data) {
        dotacao(c, {ficha, "339030000000", "3", "3", "90", "30", "00", "02", "03", "0301", "12", "361", "0015",
                    projativ, "01", ficha * 100, data});
    };
    linha(1, "2001", "29.02.2012");
    linha(2, "2002", "01.03.2012");
    linha(3, "2003", "31.03.2012");
    linha(4, "2004", "01.04.2012");

    generation::ParametrosGeracao p = c.lidos(c.parametros("03 - Março"));
    p.naoExportarIniciais = false;  // the run decides it from the month
    const auto r = c.gerar(p);
    ASSERT_EQ(r.desfecho, generation::DesfechoGeracao::Sucesso) << r.mensagem.texto;

    // Only the lines added in March, and no zero lines for the local items.
    confereArquivo(c, "Dotacao.txt", "Dotacao",
                   {
                       registro013("33903000", "301", "2", "2002", "102", "12", "361", "15", centavos(20000), "203"),
                       registro013("33903000", "301", "2", "2003", "102", "12", "361", "15", centavos(30000), "203"),
                   });
    EXPECT_EQ(statusDe(c, "Dotacao.txt"), "1");
    for (const auto& s : c.ultimoStatus)
        EXPECT_TRUE(s.numero < 9 || s.numero > 14 || s.numero == 13) << s.nomeArquivo;
    for (const char* nome : {"EspRec.txt", "EspDesp.txt", "Fonte.txt", "PrevRec.txt", "LimiteCred.txt"}) {
        EXPECT_EQ(c.status(nome), nullptr) << nome;
        EXPECT_FALSE(fs::exists(c.saida / nome)) << nome;
    }
}

// Budget lines of March, each with its own appropriation (1.00, 2.00 ...), made in the
// database in one statement.
void linhasDoMes(CenarioGeracao& c, int quantidade) {
    c.sql("EXECUTE BLOCK (N INTEGER = ?) AS DECLARE I INTEGER = 0; BEGIN WHILE (I < N) DO BEGIN I = I + 1; "
          "INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, "
          "CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, FONCODIGO, DOTAC, EXTRA, DT_INSERIR) VALUES "
          "(:I, 1, '02', '03', '0301', '0001', '12', '361', '0015', '2005', '339030000000', '3', '3', '90', '30', "
          "'00', '01', :I, 'N', '10.03.2012'); END END",
          {quantidade});
}

void grava(const fs::path& arquivo, const std::string& texto) {
    std::ofstream(arquivo, std::ios::binary) << texto;
}

TEST(Arquivo013, DivididoEmPartesDe4900Registros) {
    struct Caso {
        int linhas;
        std::vector<int> partes;  // records of each part; empty: one Dotacao.txt
    } casos[] = {
        {0, {}},
        {4900, {}},
        {4901, {4900, 1}},
        {9800, {4900, 4900}},
    };
    // Files of an earlier run, and files that only look like parts.
    const std::vector<std::string> antigas = {"Dotacao.txt", "Dotacao_1.txt", "Dotacao_3.txt", "Dotacao_12.txt"};
    const std::vector<std::string> alheias = {"Dotacao_.txt", "Dotacao_1.txt.bak", "Dotacao_x.txt",
                                              "MinhaDotacao_1.txt", "Dotacao_2"};

    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.linhas);
        CenarioGeracao c;
        orcamento(c);
        linhasDoMes(c, caso.linhas);
        fs::create_directories(c.saida);
        for (const auto& n : antigas) grava(c.saida / n, "antigo\r\n");
        for (const auto& n : alheias) grava(c.saida / n, "alheio\r\n");

        const auto r = c.gerar(c.parametros("03 - Março"));
        ASSERT_EQ(r.desfecho, generation::DesfechoGeracao::Sucesso) << r.mensagem.texto;

        // Every line once, whatever the part it went to.
        std::vector<std::string> esperados;
        for (int i = 1; i <= caso.linhas; ++i)
            esperados.push_back(
                registro013("33903000", "301", "2", "2005", "102", "12", "361", "15", centavos(i * 100LL), "203"));

        std::vector<std::string> escritos;
        if (caso.linhas == 0) {
            semArquivo(c, "Dotacao.txt");
        } else if (caso.partes.empty()) {
            const auto linhas = c.linhas("Dotacao.txt");
            ASSERT_EQ(linhas.size(), static_cast<std::size_t>(caso.linhas) + 2);
            EXPECT_EQ(linhas.front(), header("Dotacao"));
            EXPECT_EQ(linhas.back(), trailer(caso.linhas + 2));
            escritos = corposOrdenados(linhas);
            EXPECT_EQ(statusDe(c, "Dotacao.txt"), "1");
            EXPECT_EQ(c.status("Dotacao.txt")->linhas, std::to_string(caso.linhas));
        } else {
            // The parts take over from Dotacao.txt: no file and no status row of that name.
            EXPECT_FALSE(fs::exists(c.saida / "Dotacao.txt"));
            EXPECT_EQ(c.status("Dotacao.txt"), nullptr);
            for (std::size_t i = 0; i < caso.partes.size(); ++i) {
                const std::string nome = "Dotacao_" + std::to_string(i + 1) + ".txt";
                const int n = caso.partes[i];
                const auto linhas = c.linhas(nome);
                ASSERT_EQ(linhas.size(), static_cast<std::size_t>(n) + 2) << nome;
                // Each part a file of its own: header, numbers from 2, trailer.
                EXPECT_EQ(linhas.front(), header("Dotacao")) << nome;
                EXPECT_EQ(linhas.back(), trailer(n + 2)) << nome;
                const auto corpos = corposOrdenados(linhas);
                escritos.insert(escritos.end(), corpos.begin(), corpos.end());
                const auto* s = c.status(nome);
                ASSERT_NE(s, nullptr) << nome;
                EXPECT_EQ(codigoSituacao(s->status), "1") << nome;
                EXPECT_EQ(s->numero, 13) << nome;
                EXPECT_EQ(s->linhas, std::to_string(n)) << nome;
            }
        }
        EXPECT_EQ(ordenados(escritos), ordenados(esperados));

        // No empty part, and nothing left of the earlier run but what this run wrote.
        const std::size_t partes = caso.partes.size();
        for (std::size_t i = partes + 1; i <= 12; ++i) {
            const std::string nome = "Dotacao_" + std::to_string(i) + ".txt";
            EXPECT_FALSE(fs::exists(c.saida / nome)) << nome;
            EXPECT_EQ(c.status(nome), nullptr) << nome;
        }
        for (const auto& n : alheias) EXPECT_TRUE(fs::exists(c.saida / n)) << n;
    }
}

}  // namespace
