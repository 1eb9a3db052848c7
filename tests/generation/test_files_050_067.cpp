// Files 050 to 067 as a generation run writes them: the payroll payments, the contracts
// and the contract amendments of the month, and the numbers of the range the layout
// never writes; and the run's second stage as the user follows it: its labels, its
// status rows and when "Cancelar" takes effect. Every expected record is written out
// field by field from the court's layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "apoio_geracao.h"
#include "generation/passos.h"
#include "registros_esperados.h"

using namespace siga;
using namespace siga::teste;
using database::Valor;
using format::Data;
using generation::DesfechoGeracao;
namespace fs = std::filesystem;

namespace {

// ---------------------------------------------------------------------------------------
// The fixture: entity 1 (unit 1234) with two budget lines and an extra-budgetary one,
// entity 2 (unit 999) with a line of its own, three creditors.

constexpr int FICHA_EDUCACAO = 1;  // organ 02 03, unit 0301
constexpr int FICHA_EXTRA = 2;     // extra-budgetary line of entity 1
constexpr int FICHA_SAUDE = 3;     // organ 02 04, unit 0401
constexpr int FICHA_CAMARA = 9;    // entity 2

constexpr int CNPJ = 1, CPF = 2, SEM_DOCUMENTO = 3;

void base(CenarioGeracao& c) {
    outraUnidade(c);
    auto linha = [&](int ficha, int empresa, const char* poder, const char* orgao, const char* unidade,
                     const char* programa, const char* extra) {
        c.sql("INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, PROGRAMA, PROJATIV, FUNCAO, "
              "SUBFUNCAO, ACAO, EXTRA) VALUES (?, ?, ?, ?, ?, ?, ?, '2005', '12', '361', '2005', ?)",
              {ficha, empresa, poder, orgao, unidade, std::string(poder) + orgao + unidade, programa, extra});
    };
    linha(FICHA_EDUCACAO, 1, "02", "03", "0301", "0010", "N");
    linha(FICHA_EXTRA, 1, "02", "06", "0601", "0000", "S");
    linha(FICHA_SAUDE, 1, "02", "04", "0401", "0011", "N");
    linha(FICHA_CAMARA, 2, "01", "01", "0101", "0002", "N");
    c.sql("INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (?, ?, ?)", {CNPJ, "Papelaria Central Ltda", "12.345.678/0001-95"});
    c.sql("INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (?, ?, ?)", {CPF, "José da Silva", "529.982.247-25"});
    c.sql("INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (?, ?, ?)", {SEM_DOCUMENTO, "Maria d'Ávila-Souza", nulo()});
}

struct Empenho {
    int pkemp, nempg, ficha, codif;
    Data datae;
    const char* tpem;
    Valor catec;
    Valor produ = nulo();
    Valor contrato = nulo();
};

void empenho(CenarioGeracao& c, const Empenho& e) {
    c.sql("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, TPEM, CATEC, PRODU, CONTRATO) "
          "VALUES (?, ?, ?, ?, ?, 1000, ?, ?, ?, ?)",
          {e.pkemp, e.nempg, e.ficha, e.codif, e.datae, e.tpem, e.catec, e.produ, e.contrato});
}

// A payment share of a commitment.
void rateio(CenarioGeracao& c, int pkemp, int nempg, Valor numsub, Data dtlan, Valor valor, Valor cheqn) {
    c.sql("INSERT INTO RATEIO_PAGAMENTO (ORDPG, ORDPGSEQ, PKEMP, NEMPG, NUMSUB, DTLAN, VALOR, CONTA, CHEQN) "
          "VALUES (1, 1, ?, ?, ?, ?, ?, '12345-6', ?)",
          {pkemp, nempg, numsub, dtlan, valor, cheqn});
}

struct Contrato {
    const char* codigo;
    int empresa, codif;
    Valor nproli, objeto;
    Data dtassi, vigeni, vigenf;
    Valor veicpub;
    Data dtpubl;
    Valor valcon, tipoco, flegal;
};

void contrato(CenarioGeracao& c, const Contrato& k) {
    // A Data without a date binds as null.
    c.sql("INSERT INTO CONTRATOS (CODIGO, EMPRESA, CODIF, NPROLI, OBJETO, DTASSI, VIGENI, VIGENF, VEICPUB, DTPUBL, "
          "VALCON, TIPOCO, FLEGAL) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
          {k.codigo, k.empresa, k.codif, k.nproli, k.objeto, k.dtassi, k.vigeni, k.vigenf, k.veicpub, k.dtpubl,
           k.valcon, k.tipoco, k.flegal});
}

// A contract of unit 1234 starting in January with only what the selection needs.
void contratoSimples(CenarioGeracao& c, const std::string& codigo, int codif, Valor valcon, Valor tipoco) {
    c.sql("INSERT INTO CONTRATOS (CODIGO, EMPRESA, CODIF, VIGENI, VALCON, TIPOCO) VALUES (?, 1, ?, ?, ?, ?)",
          {codigo, codif, jan(10), valcon, tipoco});
}

void aditivo(CenarioGeracao& c, const char* contrato, Valor termo, Valor descricao, Data dtlan, Valor encerramento,
             Valor valor) {
    c.sql("INSERT INTO CONTRATOSADITAMENTO (CONTRATO, TERMO, DESCRICAO, DTLAN, DATAENCERRAMENTO, VALOR) "
          "VALUES (?, ?, ?, ?, ?, ?)",
          {contrato, termo, descricao, dtlan, encerramento, valor});
}

// A text field of the records of a file, by the key written in another field, for the
// files whose records hold one key each.
std::map<std::string, std::string> campoPorChave(const CenarioGeracao& c, const std::string& nome, std::size_t inicioChave,
                                                 std::size_t larguraChave, std::size_t inicio, std::size_t largura) {
    std::map<std::string, std::string> m;
    const auto linhas = c.linhas(nome);
    for (std::size_t i = 1; i + 1 < linhas.size(); ++i)
        m[campo(linhas[i], inicioChave, larguraChave)] = campo(linhas[i], inicio, largura);
    return m;
}

std::string conteudo(const fs::path& arquivo) {
    std::ifstream in(arquivo, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// ---------------------------------------------------------------------------------------
// 050. FOLHA DE PAGAMENTO

const std::string HISTORICO_101 = "FOLHA DE PAGAMENTODE JANEIRO SERVIDORES EFETIVOS";
// "Obrigações patronais sobre a folha de janeiro/2012 - " and 100 x: the slash and the
// hyphen go, the two spaces left by the hyphen become one, and 120 characters remain.
const std::string HISTORICO_102 = "OBRIGACOES PATRONAIS SOBRE A FOLHA DE JANEIRO2012 " + std::string(70, 'X');

TEST(Arquivo050, PagamentosDaFolhaSomadosPorEmpenhoDiaESubempenho) {
    CenarioGeracao c;
    base(c);
    empenho(c, {10, 101, FICHA_EDUCACAO, CNPJ, Data(2011, 12, 20), "OR", "3.1.90.11.00",
                "Folha de pagamento\r\nde janeiro - servidores efetivos"});
    empenho(c, {11, 102, FICHA_SAUDE, CPF, jan(5), "GL", "3.1.90.13.00",
                "Obrigações patronais sobre a folha de janeiro/2012 - " + std::string(100, 'x')});
    empenho(c, {12, 103, FICHA_EDUCACAO, CNPJ, jan(5), "OR", "3.3.90.30.00", "Material de consumo"});

    // Two shares of one day, summed; a share of zero and a discount are no payments.
    rateio(c, 10, 101, nulo(), jan(10), reais(30000), "000123");
    rateio(c, 10, 101, nulo(), jan(10), reais(20050), "000124");
    rateio(c, 10, 101, nulo(), jan(10), reais(0), "000125");
    rateio(c, 10, 101, nulo(), jan(10), reais(5000), "DESCON INSS");
    // Another day, paid by transfer (no cheque text): a record of its own.
    rateio(c, 10, 101, nulo(), jan(20), reais(10000), nulo());
    // A global commitment: one record per sub-commitment.
    rateio(c, 11, 102, 2, jan(15), reais(40000), "777");
    rateio(c, 11, 102, 3, jan(15), reais(15000), "778");
    rateio(c, 11, 102, 2, jan(15), reais(2500), "779");
    // Not personnel; not this month.
    rateio(c, 12, 103, nulo(), jan(10), reais(100000), "1");
    rateio(c, 10, 101, nulo(), Data(2012, 2, 1), reais(1000), "2");

    c.gerarArquivo(50);

    const std::string historico101 = esq(HISTORICO_101, 120);
    confereArquivo(c, "FolhaPgt.txt", "FolhaPgt",
                   {
                       "1"                            // record type
                           + std::string("1234")      // managing unit
                           + " 301"                   // budget unit 0301
                           + dir("101", 10)           // commitment
                           + "10012012"               // payment date
                           + "2011"                   // commitment year
                           + " 1"                     // payment month
                           + "2011"                   // commitment year again
                           + historico101             // commitment text, cleaned
                           + centavos(50050)          // 300,00 + 200,50
                           + "201201"                 // competence
                           + " 203"                   // organ 02 03
                           + esq("101", 10),          // sub-commitment: the commitment
                       "1" + std::string("1234") + " 301" + dir("101", 10) + "20012012" + "2011" + " 1" + "2011" +
                           historico101 + centavos(10000) + "201201" + " 203" + esq("101", 10),
                       "1" + std::string("1234") + " 401" + dir("102", 10) + "15012012" + "2012" + " 1" + "2012" +
                           HISTORICO_102                  // cut at 120 characters
                           + centavos(42500)              // 400,00 + 25,00 of sub-commitment 2
                           + "201201" + " 204"            //
                           + esq("2", 10),                // the share's sub-commitment
                       "1" + std::string("1234") + " 401" + dir("102", 10) + "15012012" + "2012" + " 1" + "2012" +
                           HISTORICO_102 + centavos(15000) + "201201" + " 204" + esq("3", 10),
                   });
    // In the order of the commitment numbers.
    const auto linhas = c.linhas("FolhaPgt.txt");
    ASSERT_EQ(linhas.size(), 6u);
    EXPECT_EQ(campo(linhas[1], 10, 10), dir("101", 10));
    EXPECT_EQ(campo(linhas[2], 10, 10), dir("101", 10));
    EXPECT_EQ(campo(linhas[3], 10, 10), dir("102", 10));
    EXPECT_EQ(campo(linhas[4], 10, 10), dir("102", 10));
    EXPECT_EQ(statusDe(c, "FolhaPgt.txt"), "1");
    EXPECT_TRUE(c.ultimoLog.empty());
}

// Which payment shares are payroll payments of the month: each case is one commitment
// paid by one share, and differs from the first only where it says.
TEST(Arquivo050, QuaisPagamentosEntram) {
    struct Caso {
        const char* descricao;
        int ficha;
        const char* catec;
        Valor valor, cheqn;
        Data dia;
        bool entra;
    };
    const Caso casos[] = {
        {"pessoal pago por cheque", FICHA_EDUCACAO, "3.1.90.11.00", reais(1000), "123", jan(5), true},
        {"pago por transferência, sem cheque", FICHA_EDUCACAO, "3.1.90.11.00", reais(1000), nulo(), jan(5), true},
        {"cheque vazio", FICHA_EDUCACAO, "3.1.90.11.00", reais(1000), "", jan(5), true},
        {"DESCON fora do início", FICHA_EDUCACAO, "3.1.90.11.00", reais(1000), "CH DESCONTO", jan(5), true},
        {"desconto", FICHA_EDUCACAO, "3.1.90.11.00", reais(1000), "DESCON IRRF", jan(5), false},
        {"valor zero", FICHA_EDUCACAO, "3.1.90.11.00", reais(0), "123", jan(5), false},
        {"valor negativo", FICHA_EDUCACAO, "3.1.90.11.00", reais(-1000), "123", jan(5), false},
        {"valor vazio", FICHA_EDUCACAO, "3.1.90.11.00", nulo(), "123", jan(5), false},
        {"linha extra-orçamentária", FICHA_EXTRA, "3.1.90.11.00", reais(1000), "123", jan(5), false},
        {"outra entidade", FICHA_CAMARA, "3.1.90.11.00", reais(1000), "123", jan(5), false},
        {"custeio", FICHA_EDUCACAO, "3.3.90.39.00", reais(1000), "123", jan(5), false},
        {"categoria escrita sem pontos", FICHA_EDUCACAO, "31901100", reais(1000), "123", jan(5), false},
        {"último dia do mês", FICHA_EDUCACAO, "3.1.90.11.00", reais(1000), "123", jan(31), true},
        {"primeiro dia do mês", FICHA_EDUCACAO, "3.1.90.11.00", reais(1000), "123", jan(1), true},
        {"mês seguinte", FICHA_EDUCACAO, "3.1.90.11.00", reais(1000), "123", Data(2012, 2, 1), false},
        {"mês anterior", FICHA_EDUCACAO, "3.1.90.11.00", reais(1000), "123", Data(2011, 12, 31), false},
    };
    CenarioGeracao c;
    base(c);
    std::set<std::string> esperados;
    int n = 0;
    for (const Caso& k : casos) {
        const int nempg = 200 + ++n;
        empenho(c, {nempg, nempg, k.ficha, CNPJ, jan(1), "OR", k.catec, "Folha"});
        rateio(c, nempg, nempg, nulo(), k.dia, k.valor, k.cheqn);
        if (k.entra) esperados.insert(dir(std::to_string(nempg), 10));
    }
    c.gerarArquivo(50);
    std::set<std::string> escritos;
    const auto linhas = c.linhas("FolhaPgt.txt");
    for (std::size_t i = 1; i + 1 < linhas.size(); ++i) escritos.insert(campo(linhas[i], 10, 10));
    EXPECT_EQ(escritos, esperados);
    n = 0;
    for (const Caso& k : casos) {
        const std::string chave = dir(std::to_string(200 + ++n), 10);
        EXPECT_EQ(escritos.count(chave) == 1, k.entra) << k.descricao;
    }
}

TEST(Arquivo050, MesSemFolhaNaoDeixaArquivo) {
    CenarioGeracao c;
    base(c);
    fs::create_directories(c.saida);
    std::ofstream(c.saida / "FolhaPgt.txt") << "folha do mês passado\r\n";
    empenho(c, {10, 101, FICHA_EDUCACAO, CNPJ, jan(2), "OR", "3.3.90.30.00", "Material"});
    rateio(c, 10, 101, nulo(), jan(10), reais(1000), "1");
    c.gerarArquivo(50);
    semArquivo(c, "FolhaPgt.txt");
}

// ---------------------------------------------------------------------------------------
// 061. CONTRATOS

TEST(Arquivo061, ContratosQueComecamNoMes) {
    CenarioGeracao c;
    base(c);
    contrato(c, {"CT-001/2012", 1, CNPJ, "PL-015/2012", "Aquisição de material de expediente para as escolas",
                 jan(5), jan(10), Data(2012, 12, 31), "Diário Oficial do Município", jan(12), reais(12500000), "1",
                 "Lei 8.666/93"});
    contrato(c, {"CT-002/2012", 1, CPF, nulo(), "Serviços de digitação", jan(31), jan(31), Data(), nulo(), Data(),
                 reais(480000), "8", nulo()});
    // Another entity, another month, the month before, no start of validity.
    contrato(c, {"CT-003/2012", 2, CNPJ, nulo(), "Da câmara", jan(5), jan(10), Data(), nulo(), Data(), reais(100),
                 "1", nulo()});
    contrato(c, {"CT-004/2012", 1, CNPJ, nulo(), "Fevereiro", jan(5), Data(2012, 2, 1), Data(), nulo(), Data(),
                 reais(100), "1", nulo()});
    contrato(c, {"CT-005/2011", 1, CNPJ, nulo(), "Dezembro", jan(5), Data(2011, 12, 31), Data(), nulo(), Data(),
                 reais(100), "1", nulo()});
    contrato(c, {"CT-006/2012", 1, CNPJ, nulo(), "Sem vigência", jan(5), Data(), Data(), nulo(), Data(), reais(100),
                 "1", nulo()});
    // CT-001's commitments lie on two budget lines (two on one of them): two records, as
    // the court receives them. CT-002 has none: one record.
    empenho(c, {10, 101, FICHA_EDUCACAO, CNPJ, jan(12), "OR", "3.3.90.30.00", nulo(), "CT-001/2012"});
    empenho(c, {11, 102, FICHA_EDUCACAO, CNPJ, jan(13), "OR", "3.3.90.30.00", nulo(), "CT-001/2012"});
    empenho(c, {12, 103, FICHA_SAUDE, CNPJ, jan(14), "OR", "3.3.90.30.00", nulo(), "CT-001/2012"});

    c.gerarArquivo(61);

    const std::string ct001 = "1"                                                   // record type
                              + std::string("1234")                                 // managing unit
                              + esq("PL0152012", 36)                                // bidding process, cleaned
                              + esq("CT-001/2012", 16)                              // contract code as typed
                              + " 1"                                                // constant
                              + esq("AQUISICAO DE MATERIAL DE EXPEDIENTE PARA AS ESCOLAS", 100)
                              + "2"                                                 // a company
                              + "12345678000195"                                    // its CNPJ, digits
                              + esq("PAPELARIA CENTRAL LTDA", 50)                   //
                              + "05012012"                                          // signed
                              + "31122012"                                          // end of validity
                              + esq("DIARIO OFICIAL DO MUNICIPIO", 50)              //
                              + "12012012"                                          // published
                              + centavos(12500000)                                  // 125.000,00
                              + "201201"                                            // competence
                              + brancos(30)                                         //
                              + "10012012"                                          // start of validity
                              + brancos(16)                                         //
                              + "1" + "2"                                           // constants
                              + " 2"                                                // type "1"
                              + "N" + "N";
    const std::string ct002 = "1" + std::string("1234") + brancos(36) + esq("CT-002/2012", 16) + " 1" +
                              esq("SERVICOS DE DIGITACAO", 100)  //
                              + "1"                              // a person
                              + esq("52998224725", 14)           // the CPF's 11 digits
                              + esq("JOSE DA SILVA", 50)         //
                              + "31012012"                       //
                              + brancos(8)                       // no end of validity
                              + brancos(50) + brancos(8)         // not published
                              + centavos(480000) + "201201" + brancos(30) + "31012012" + brancos(16) + "12" +
                              " 3"                               // type "8"
                              + "NN";
    confereArquivo(c, "Contrato.txt", "Contrato", {ct001, ct001, ct002});
    EXPECT_EQ(statusDe(c, "Contrato.txt"), "1");
    EXPECT_TRUE(c.ultimoLog.empty());
}

TEST(Arquivo061, TipoDeContrato) {
    struct Caso {
        Valor tipoco;
        std::string campo;
    };
    const std::vector<Caso> casos = {
        {"1", " 2"}, {"2", "14"}, {"3", "15"}, {"4", " 9"}, {"6", " 4"}, {"8", " 3"},
        // Any other kind, the empty one and none included.
        {"5", "17"}, {"7", "17"}, {"9", "17"}, {"", "17"}, {nulo(), "17"}, {"01", "17"}, {"10", "17"}, {"1 ", "17"},
    };
    CenarioGeracao c;
    base(c);
    for (std::size_t i = 0; i < casos.size(); ++i)
        contratoSimples(c, "CT-T" + std::to_string(i), CNPJ, reais(100), casos[i].tipoco);
    c.gerarArquivo(61);
    const auto tipos = campoPorChave(c, "Contrato.txt", 42, 16, 377, 2);
    ASSERT_EQ(tipos.size(), casos.size());
    for (std::size_t i = 0; i < casos.size(); ++i)
        EXPECT_EQ(tipos.at(esq("CT-T" + std::to_string(i), 16)), casos[i].campo) << "TIPOCO " << casos[i].tipoco.texto();
}

TEST(Arquivo061, TipoDePessoaEDocumentoDoContratado) {
    struct Caso {
        Valor insmf;
        std::string campos;  // person type and document, 15 characters
    };
    const std::vector<Caso> casos = {
        {"12.345.678/0001-95", "2" "12345678000195"},
        {"12345678000195", "2" "12345678000195"},
        {"529.982.247-25", "1" "52998224725   "},
        {"5299822472", "1" "5299822472    "},
        {"", "1" + brancos(14)},
        {nulo(), "1" + brancos(14)},
    };
    CenarioGeracao c;
    base(c);
    for (std::size_t i = 0; i < casos.size(); ++i) {
        const int codif = 100 + static_cast<int>(i);
        c.sql("INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (?, 'CONTRATADO', ?)", {codif, casos[i].insmf});
        contratoSimples(c, "CT-P" + std::to_string(i), codif, reais(100), "1");
    }
    c.gerarArquivo(61);
    const auto documentos = campoPorChave(c, "Contrato.txt", 42, 16, 160, 15);
    ASSERT_EQ(documentos.size(), casos.size());
    for (std::size_t i = 0; i < casos.size(); ++i)
        EXPECT_EQ(documentos.at(esq("CT-P" + std::to_string(i), 16)), casos[i].campos) << casos[i].insmf.texto();
}

// ---------------------------------------------------------------------------------------
// 063. ADITIVO DE CONTRATO

TEST(Arquivo063, AditivosLancadosNoMes) {
    CenarioGeracao c;
    base(c);
    contrato(c, {"CT-001/2012", 1, CNPJ, nulo(), "Material", jan(5), jan(10), Data(2012, 12, 31),
                 "Diário Oficial do Município", jan(12), reais(100000), "1", "Art. 57, § 1º, da Lei nº 8.666/93"});
    contrato(c, {"CT-004/2012", 1, CPF, nulo(), "Digitação", jan(5), jan(10), Data(), nulo(), Data(), reais(100),
                 "1", nulo()});
    contrato(c, {"CT-005/2012", 1, CPF, nulo(), "Sem empenho", jan(5), jan(10), Data(), nulo(), Data(), reais(100),
                 "1", nulo()});
    contrato(c, {"CT-006/2012", 2, CPF, nulo(), "Da câmara", jan(5), jan(10), Data(), nulo(), Data(), reais(100),
                 "1", nulo()});
    // CT-001's commitments on two budget lines: each amendment goes twice, as the court
    // receives it.
    empenho(c, {10, 101, FICHA_EDUCACAO, CNPJ, jan(12), "OR", "3.3.90.30.00", nulo(), "CT-001/2012"});
    empenho(c, {11, 102, FICHA_SAUDE, CNPJ, jan(13), "OR", "3.3.90.30.00", nulo(), "CT-001/2012"});
    empenho(c, {12, 103, FICHA_EDUCACAO, CPF, jan(13), "OR", "3.3.90.39.00", nulo(), "CT-004/2012"});
    empenho(c, {13, 104, FICHA_CAMARA, CPF, jan(13), "OR", "3.3.90.39.00", nulo(), "CT-006/2012"});

    aditivo(c, "CT-001/2012", "Aditivo nº 01/12", "Prorrogação de prazo por doze meses", jan(15),
            Data(2013, 12, 31), reais(150000));
    aditivo(c, "CT-004/2012", "2", "Acréscimo de 25% - quantitativo", jan(31), nulo(), reais(25075));
    // A contract without commitment; a contract of another entity's lines; another month.
    aditivo(c, "CT-005/2012", "1", "Sem empenho", jan(15), nulo(), reais(100));
    aditivo(c, "CT-006/2012", "1", "Da câmara", jan(15), nulo(), reais(100));
    aditivo(c, "CT-001/2012", "3", "Fevereiro", Data(2012, 2, 1), nulo(), reais(100));

    c.gerarArquivo(63);

    const std::string ct001 = "1"                                                  // record type
                              + std::string("1234")                                // managing unit
                              + esq("CT-001/2012", 16)                             // contract code as typed
                              + brancos(10)                                        //
                              + esq("ADITIVO Nº 0112", 16)                          // term, cleaned
                              + esq("PRORROGACAO DE PRAZO POR DOZE MESES", 50)     //
                              + brancos(50)                                        //
                              + "15012012"                                         // amendment date
                              + "31122013"                                         // end date
                              + esq("DIARIO OFICIAL DO MUNICIPIO", 50)             // the contract's publication
                              + "12012012"                                         //
                              + centavos(150000)                                   // 1.500,00
                              + "201201"                                           // competence
                              + "15012012"                                         // amendment date again
                              + esq("ART. 57, § 1º, DA LEI Nº 8.66693", 50)        // legal basis, cleaned
                              + "1";
    const std::string ct004 = "1" + std::string("1234") + esq("CT-004/2012", 16) + brancos(10) + esq("2", 16) +
                              esq("ACRESCIMO DE 25% QUANTITATIVO", 50) + brancos(50) + "31012012" +
                              brancos(8)                  // no end date
                              + brancos(50) + brancos(8)  // the contract was not published
                              + centavos(25075) + "201201" + "31012012" + brancos(50) + "1";
    confereArquivo(c, "AdCont.txt", "AdCont", {ct001, ct001, ct004});
    EXPECT_EQ(statusDe(c, "AdCont.txt"), "1");
    EXPECT_TRUE(c.ultimoLog.empty());
}

// ---------------------------------------------------------------------------------------
// Empty amounts: the record goes with zero, the log names the file, the record and the
// field, and the run goes on to the files after it.

TEST(Arquivos050a067, ValorVazioSaiComoZeroEEntraNoLog) {
    CenarioGeracao c;
    base(c);
    contratoSimples(c, "CT-007/2012", CNPJ, nulo(), "2");
    contratoSimples(c, "CT-008/2012", CNPJ, reais(99), "2");
    empenho(c, {10, 101, FICHA_EDUCACAO, CNPJ, jan(2), "OR", "3.3.90.30.00", nulo(), "CT-007/2012"});
    aditivo(c, "CT-007/2012", "TA-1", "Valor a definir", jan(20), nulo(), nulo());

    const auto r = c.gerar(c.parametros());
    EXPECT_EQ(r.desfecho, DesfechoGeracao::ComErros) << r.mensagem.texto;

    const auto valores = campoPorChave(c, "Contrato.txt", 42, 16, 299, 16);
    EXPECT_EQ(valores, (std::map<std::string, std::string>{{esq("CT-007/2012", 16), ZERO_16},
                                                           {esq("CT-008/2012", 16), centavos(99)}}));
    EXPECT_EQ(statusDe(c, "Contrato.txt"), "0");
    const auto aditivos = c.linhas("AdCont.txt");
    ASSERT_EQ(aditivos.size(), 3u);
    EXPECT_EQ(campo(aditivos[1], 222, 16), ZERO_16);
    EXPECT_EQ(statusDe(c, "AdCont.txt"), "0");

    EXPECT_EQ(errosDoArquivo(c, 61), (std::vector<generation::LinhaErro>{valorAusente(
                                         61, "Contrato.txt CONTRATO CT-007/2012", "Valor do Contrato")}));
    EXPECT_EQ(errosDoArquivo(c, 63), (std::vector<generation::LinhaErro>{valorAusente(
                                         63, "AdCont.txt CONTRATO CT-007/2012 TERMO TA-1", "Valor do Aditivo")}));
    // The run went on to the end.
    ASSERT_FALSE(c.ultimoStatus.empty());
    EXPECT_EQ(c.ultimoStatus.back().numero, 99);
}

// ---------------------------------------------------------------------------------------
// The second stage as the user follows it.

// Records what the run shows, in the order it shows it: "R:" a label, "S:" a status row
// with its code, "G:" the overall bar moving.
struct FrenteEventos : FrenteTeste {
    std::vector<std::string> eventos;
    fs::path saida;
    // Labels shown while the file of their step had no temporary file in the output folder.
    std::vector<std::string> semArquivoAberto;
    int geral = -1;

    void rotuloStatus(std::string r) override {
        if (!r.empty()) {
            eventos.push_back("R:" + r);
            bool aberto = false;
            std::error_code ec;
            for (const auto& e : fs::directory_iterator(saida, ec))
                aberto = aberto || e.path().extension() == ".tmp";
            if (!aberto) semArquivoAberto.push_back(r);
        }
        FrenteTeste::rotuloStatus(std::move(r));
    }
    void statusAlterado(std::optional<std::size_t> i, std::optional<generation::LinhaStatus> l) override {
        if (i && l) eventos.push_back("S:" + l->nomeArquivo + ":" + generation::codigoSituacao(l->status));
    }
    void progresso(generation::Progresso p) override {
        if (p.posicaoGeral != geral) eventos.push_back("G:" + std::to_string(p.posicaoGeral));
        geral = p.posicaoGeral;
        FrenteTeste::progresso(p);
    }
};

const std::vector<std::string> ROTULOS_050_067 = {
    "050. FOLHA DE PAGAMENTO",  "051. DIÁRIAS DE EMPENHO",          "052. EMPENHOS DIVERSOS",
    "053. PROCESSOS DE PAGAMENTO", "061. CONTRATOS",                "062. CERTIDÃO DE CONTRATO",
    "063. ADITIVO DE CONTRATO", "064. CERTIDÃO DE ADITIVOS",        "065. RESCISÃO DE CONTRATO",
    "066. TERMO DE CESSÃO DE DIREITO", "067. DOTAÇÃO DE CONTRATO",
};

std::string rotuloDe(int numero) {
    for (const auto& r : ROTULOS_050_067)
        if (std::stoi(r.substr(0, 3)) == numero) return r;
    return {};
}

struct NaoProduzido {
    int numero;
    const char* nome;
};
const std::vector<NaoProduzido> NAO_PRODUZIDOS = {
    {51, "Diaria.txt"},  {52, "DocDiver.txt"},    {53, "Processo.txt"}, {62, "CertCont.txt"},
    {64, "CertAditivo.txt"}, {65, "ResCont.txt"}, {66, "TermoCont.txt"}, {67, "DotCont.txt"},
};

TEST(SegundaEtapa, DepoisDo049OsNumerosDe050A067EmOrdem) {
    CenarioGeracao c;
    base(c);
    contratoSimples(c, "CT-001/2012", CNPJ, reais(100), "1");
    fs::create_directories(c.saida);
    FrenteEventos f;
    f.saida = c.saida;
    const auto r = c.gerar(c.parametros(), f);
    ASSERT_EQ(r.desfecho, DesfechoGeracao::Sucesso) << r.mensagem.texto;

    // The rows: right after 049, the eleven numbers, none of 054 to 060.
    std::vector<int> numeros;
    for (const auto& l : c.ultimoStatus)
        if (l.numero >= 49 && l.numero <= 68) numeros.push_back(l.numero);
    EXPECT_EQ(numeros, (std::vector<int>{49, 50, 51, 52, 53, 61, 62, 63, 64, 65, 66, 67, 68}));
    EXPECT_EQ(statusDe(c, "FolhaPgt.txt"), "3");
    EXPECT_EQ(statusDe(c, "Contrato.txt"), "1");
    EXPECT_EQ(statusDe(c, "AdCont.txt"), "3");
    for (const auto& n : NAO_PRODUZIDOS) EXPECT_EQ(statusDe(c, n.nome), "4") << n.nome;

    // The labels: every number of the range shows its own, the files it does not write
    // too, and no other label comes between 049 and 068.
    std::vector<std::string> rotulos;
    bool depoisDo049 = false;
    for (const auto& rot : f.rotulos) {
        if (rot.starts_with("068.") || rot.starts_with("070.")) break;
        if (depoisDo049 && !rot.empty()) rotulos.push_back(rot);
        depoisDo049 = depoisDo049 || rot == "049. NOTA FISCAL";
    }
    EXPECT_EQ(rotulos, ROTULOS_050_067);

    // A number the layout does not write: its label, its row "2" and at once "4", the
    // overall bar one step on, and nothing else before the next number.
    for (const auto& n : NAO_PRODUZIDOS) {
        const std::string rotulo = "R:" + rotuloDe(n.numero);
        const auto it = std::find(f.eventos.begin(), f.eventos.end(), rotulo);
        ASSERT_NE(it, f.eventos.end()) << rotulo;
        ASSERT_GE(std::distance(it, f.eventos.end()), 5) << rotulo;
        const auto antes = std::find_if(std::make_reverse_iterator(it), f.eventos.rend(),
                                        [](const std::string& e) { return e.starts_with("G:"); });
        ASSERT_NE(antes, f.eventos.rend()) << rotulo;
        const int geralAntes = std::stoi(antes->substr(2));
        EXPECT_EQ(*(it + 1), std::string("S:") + n.nome + ":2") << rotulo;
        EXPECT_EQ(*(it + 2), std::string("S:") + n.nome + ":4") << rotulo;
        EXPECT_EQ(*(it + 3), "G:" + std::to_string(geralAntes + 1)) << rotulo;
        // Then the next number: its label, or the row of the file it writes.
        const std::string& seguinte = *(it + 4);
        EXPECT_TRUE(seguinte.starts_with("R:") || (seguinte.starts_with("S:") && seguinte.ends_with(":2")))
            << rotulo << " seguido de " << seguinte;
        EXPECT_FALSE(seguinte.starts_with(std::string("S:") + n.nome)) << rotulo;
    }
    // A file it writes: its row "2" first, then its label, once the file is open.
    for (const std::string nome : {"FolhaPgt.txt", "Contrato.txt", "AdCont.txt"}) {
        const auto it = std::find(f.eventos.begin(), f.eventos.end(), "S:" + nome + ":2");
        ASSERT_NE(it, f.eventos.end()) << nome;
        ASSERT_NE(it + 1, f.eventos.end()) << nome;
        EXPECT_TRUE((it + 1)->starts_with("R:0")) << nome << " " << *(it + 1);
    }
    for (const int n : {50, 61, 63})
        EXPECT_EQ(std::count(f.semArquivoAberto.begin(), f.semArquivoAberto.end(), rotuloDe(n)), 0)
            << rotuloDe(n) << ": rótulo antes de o arquivo ser aberto";
}

// A file of a number the layout does not write is never touched, whatever it holds.
TEST(SegundaEtapa, NaoGeradoNaoTocaNoArquivoDeMesmoNome) {
    CenarioGeracao c;
    fs::create_directories(c.saida);
    for (const auto& n : NAO_PRODUZIDOS) std::ofstream(c.saida / n.nome, std::ios::binary) << n.nome << " de outro\r\n";
    auto p = c.parametros("03 - Março");
    ASSERT_EQ(c.gerar(p).desfecho, DesfechoGeracao::Sucesso);
    for (const auto& n : NAO_PRODUZIDOS) {
        EXPECT_EQ(conteudo(c.saida / n.nome), std::string(n.nome) + " de outro\r\n") << n.nome;
        EXPECT_EQ(statusDe(c, n.nome), "4") << n.nome;
    }
    // "Mostrar Somente os Itens Preenchidos": their rows go, the files stay as they were.
    p.somentePreenchidos = true;
    ASSERT_EQ(c.gerar(p).desfecho, DesfechoGeracao::Sucesso);
    for (const auto& n : NAO_PRODUZIDOS) {
        EXPECT_EQ(c.status(n.nome), nullptr) << n.nome;
        EXPECT_EQ(conteudo(c.saida / n.nome), std::string(n.nome) + " de outro\r\n") << n.nome;
    }
}

// "Cancelar" is looked at after each file the stage writes, never after a number it only
// lists: pressed while a listed number shows, it takes effect after the next written file.
TEST(SegundaEtapa, CancelarValeDepoisDoProximoArquivoGravado) {
    struct Caso {
        const char* rotulo;  // shown when "Cancelar" is pressed
        int ultimo;          // the last number listed
    };
    const Caso casos[] = {
        {"049. NOTA FISCAL", 49},          // the second stage does not start
        {"050. FOLHA DE PAGAMENTO", 50},
        {"051. DIÁRIAS DE EMPENHO", 61},
        {"053. PROCESSOS DE PAGAMENTO", 61},
        {"061. CONTRATOS", 61},
        {"062. CERTIDÃO DE CONTRATO", 63},
        {"063. ADITIVO DE CONTRATO", 63},
    };
    CenarioGeracao c;
    base(c);
    contratoSimples(c, "CT-001/2012", CNPJ, reais(100), "1");
    for (const Caso& k : casos) {
        struct Frente : FrenteTeste {
            std::string alvo;
            void rotuloStatus(std::string r) override {
                if (r == alvo) parada.request_stop();
                FrenteTeste::rotuloStatus(std::move(r));
            }
        } f;
        f.alvo = k.rotulo;
        fs::remove_all(c.saida);
        const auto r = c.gerar(c.parametros(), f);
        EXPECT_EQ(r.desfecho, DesfechoGeracao::Cancelado) << k.rotulo;
        ASSERT_EQ(f.mensagens.size(), 1u) << k.rotulo;  // no end-of-run message
        EXPECT_EQ(f.mensagens[0].texto, "Operação Cancelada!!") << k.rotulo;
        ASSERT_FALSE(c.ultimoStatus.empty()) << k.rotulo;
        EXPECT_EQ(c.ultimoStatus.back().numero, k.ultimo) << k.rotulo;
        // The file being written when "Cancelar" was pressed is finished.
        if (k.ultimo >= 61) {
            EXPECT_EQ(statusDe(c, "Contrato.txt"), "1") << k.rotulo;
            EXPECT_EQ(c.linhas("Contrato.txt").size(), 3u) << k.rotulo;
        } else {
            EXPECT_FALSE(fs::exists(c.saida / "Contrato.txt")) << k.rotulo;
        }
    }
}

}  // namespace
